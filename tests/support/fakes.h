#pragma once
// Fakes for the seams of the program: a beeper that counts, dialogs that
// answer as the test says, a printer that writes PDF files, a clock that moves
// only when the test moves it, and the colour profile every monitor has.
#include "ui/platform/beeper.h"
#include "ui/platform/clock.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/windowsystem.h"
#include "ui/printing/printsink.h"

#include <QList>
#include <QPicture>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace testing {

struct CountingBeeper : ui::Beeper {
    int count = 0;
    void beep() override { ++count; }
};

// Answers every box at once, or, with `hold`, keeps the question open until the
// test answers it through `pending`.
struct ScriptedDialogs : ui::Dialogs {
    bool answer = true;    // to every question
    QString path;          // given when a file name is asked for
    QStringList paths;     // given first, one a time, before `path`
    QStringList suggested; // the names proposed, in order
    bool hold = false;
    std::function<void(bool)> pending;
    QStringList asked, told;
    QList<QPointer<QWidget>> askedOver; // each question's window
    int pathsAsked = 0;
    void ask(QWidget*, const QString& text, std::function<void(bool)> answered) override;
    void savePath(QWidget*, const QString&, std::function<void(const QString&)> chosen) override;
    void tell(QWidget*, const QString& text) override;
};

// A printer that writes each page into a PDF file, and keeps what it was told
// to say later of the last one.
struct PdfSink : ui::PrintSink {
    bool present = true;
    QString path;
    int pages = 0;
    QPicture lastPage;
    Outcome later;
    bool available() const override { return present; }
    QString name() const override { return QStringLiteral("pdf"); }
    std::optional<ui::NotSent> print(const QPicture& page, Outcome laterOutcome) override;
};

// Time that moves only when a test advances it. Its timers fire in the order
// of their deadlines, each as often as its interval fits.
class ManualClock : public ui::Clock {
public:
    ui::Timer* makeTimer(QObject* owner) override;
    void advance(int ms);
    qint64 now() const { return m_now; }

private:
    class ManualTimer;
    qint64 m_now = 0;
    qint64 m_starts = 0;
    QList<QPointer<ManualTimer>> m_timers;
};

// The colour profile every monitor has: the one a test sets, told as a
// desktop tells of a change.
class FakeProfiles : public ui::DisplayProfiles {
public:
    void setProfile(const QByteArray& profile);
    int profilesRead() const { return m_reads; }

    QByteArray displayProfile(const QScreen*, qsizetype limit) const override;
    void watchDisplayProfiles(std::function<void()> changed) override { m_changed = std::move(changed); }

private:
    QByteArray m_profile;
    std::function<void()> m_changed;
    mutable int m_reads = 0; // counted, not a state of the profiles
};

} // namespace testing
