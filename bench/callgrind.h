#pragma once
// A program run under callgrind, its instructions counted only while instrumented.
#include "xsession.h"

#include <QProcess>
#include <QTemporaryDir>
#include <utility>

namespace bench {

class Counted {
public:
    Counted(const e2e::XServer& x, const QString& program);
    ~Counted();
    void instrument(bool on) const { control({on ? QStringLiteral("--instr=on") : QStringLiteral("--instr=off")}); }
    // The instructions counted so far, on the main thread and on all others:
    // callgrind writes them out when asked, a file a thread ("-01" the main
    // one), each with the total since the dump before.
    std::pair<qint64, qint64> instructions();

private:
    void control(const QStringList& args) const;
    QString folder() const { return m_keptIn.isEmpty() ? m_dir.path() : m_keptIn; } // of the profiles
    QTemporaryDir m_dir;
    QString m_keptIn;
    int m_dumps = 0;
    QProcess m_process;
};

} // namespace bench
