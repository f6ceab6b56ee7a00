#pragma once
// What every suite of real-window tests shares: an X server of each test's
// own, so that nothing a test leaves behind is found by the next, and waits
// that a slow build stretches. tst_e2e runs one suite: `tst_e2e SUITE [QtTest
// arguments]`.
#include "pictures.h"
#include "testapp.h"
#include "xsession.h"

#include <QtTest>
#include <memory>

// Polls until the two agree, within a deadline that a slow build stretches.
#define WAIT_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, testing::deadline(5000))
#define WAIT_VERIFY(condition) QTRY_VERIFY_WITH_TIMEOUT(condition, testing::deadline(5000))

namespace e2e {

class Suite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_x.reset(); }

protected:
    e2e::XServer& x() const { return *m_x; }

private:
    std::unique_ptr<e2e::XServer> m_x;
};

// The program is the Windows build, run under Wine (scripts/windows.sh sets
// TAVIMORA_WINE): what is Linux's alone (its desktop entry, X11's window
// class) is not looked for.
inline bool underWine() { return qEnvironmentVariableIsSet("TAVIMORA_WINE"); }

// Each suite's file defines its runner; main() picks one by name.
int runScreens(int argc, char** argv);
int runRings(int argc, char** argv);
int runPrinting(int argc, char** argv);
int runDesktops(int argc, char** argv);
int runLight(int argc, char** argv);

} // namespace e2e
