#pragma once
// Fakes for the seams of the program and a harness that runs the real
// application object with them.
#include "app/application.h"
#include "core/gap.h"
#include "ui/platform/beeper.h"
#include "ui/platform/clock.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/idleworker.h"
#include "ui/platform/windowsystem.h"
#include "ui/printing/printservice.h"
#include "ui/printing/printsink.h"
#include "ui/screens/manualscreen.h"
#include "ui/screens/measurementscreen.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <source_location>
#include <type_traits>

namespace ui {
class ProgramStyle;
}

namespace testing {

// Font substitutes, style, C locale: once per test program.
void initApplication();
// The style initApplication gave the application.
const ui::ProgramStyle& programStyle();

// A time limit of `ms` on a quiet machine, stretched by the factor in
// TAVIMORA_TIMEOUT_FACTOR (raised for sanitizer builds, where everything runs
// two to three times slower).
int deadline(int ms);
// Polls `done`, handling events between polls, until it holds or the
// stretched `ms` have passed; whether it held.
bool waitFor(const std::function<bool()>& done, int ms = 5000);

struct CountingBeeper : ui::Beeper {
    int count = 0;
    void beep() override { ++count; }
};

// Answers every box at once, or, with `hold`, keeps the question open until the
// test answers it through `pending`.
struct ScriptedDialogs : ui::Dialogs {
    bool answer = true; // to every question
    QString path;       // given when a file name is asked for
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
    bool print(const QPicture& page, Outcome laterOutcome) override;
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

struct Harness {
    explicit Harness(std::uint32_t seed = 20261213);
    CountingBeeper beeper;
    core::RandomDirections directions;
    PdfSink sink;
    ScriptedDialogs dialogs;
    ManualClock clock;
    std::unique_ptr<ui::WindowSystem> platform = ui::makeWindowSystem(); // frames and the screen saver
    FakeProfiles profiles;
    ui::IdleWorker worker;
    app::Application app;
};

// A widget of kind T that stands in for a control that is not there: kept
// for the whole program, so that a test goes on to its end, its later checks
// failing against it, and the test functions after it still run.
QWidget* standInParent();
template <typename T>
T* standIn()
{
    static T* w = [] {
        if constexpr (std::is_constructible_v<T, QWidget*>)
            return new T(standInParent());
        else if constexpr (std::is_constructible_v<T, core::Gap, QWidget*>)
            return new T(core::Gap::Up, standInParent()); // a ring picture
        else
            return new T(QString(), QColor(), standInParent()); // a graphical button
    }();
    return w;
}

// The control of that name and kind on `parent`; where there is none, a
// failure of the test function and a stand-in.
template <typename T = QWidget>
T* child(const QWidget* parent, const char* name, std::source_location at = std::source_location::current())
{
    if (T* w = parent->findChild<T*>(QString::fromUtf8(name)))
        return w;
    QTest::qFail(qPrintable(QStringLiteral("no control %1 of that kind").arg(QString::fromUtf8(name))), at.file_name(),
                 int(at.line()));
    return standIn<T>();
}

void click(const QWidget* parent, const char* name);

// Starts the program and opens a mode screen from the top screen's button.
ui::ManualScreen* openManual(Harness& h);
ui::MeasurementScreen* openMeasurement(Harness& h);

// The measurement screen's answer buttons, in the order of core::kGaps, and the one of a gap.
inline constexpr auto& kAnswerButtons = ui::MeasurementNames::kAnswers;
inline const char* answerButton(core::Gap gap) { return kAnswerButtons[core::indexOf(gap)]; }
// No answer waits for its delay.
bool idle(const ui::MeasurementScreen* form);
// Answers the ring on the screen and lets the delay pass. False, with the
// failure recorded, when the ring drawn is not the ring judged.
[[nodiscard]] bool answer(Harness& h, ui::MeasurementScreen* form, bool correct);
// The result is shown in place of the answer buttons.
bool resultShown(const ui::MeasurementScreen* form);

// The caption of a label or button, the text of a text box.
QString caption(const QWidget* control);
inline QString text(const QWidget* parent, const char* name) { return caption(child(parent, name)); }

// The logical-pixel rectangle of a control given in twips at 96 dpi (15 twips a pixel).
QRect expectedRect(int left, int top, int width, int height);

// The monitor `window` stands on, or, where `here` is false, one that has gone since.
core::Monitor squareMonitor(const QWidget& window, bool here);
// Tells `window` that it has moved, where it stands: where its ring stands is judged again.
void sendMove(QWidget& window);

// The place among the four (core::indexOf) of the ring drawn on a mode
// screen, read from its picture, and of the ring its stage shows; -1 if none.
// Places, not gaps, so that tests can count in quarter turns.
int drawnGap(QWidget* screen);
inline int shownIndex(const ui::RingStage& stage)
{
    const std::optional<core::Gap> gap = stage.shownGap();
    return gap ? int(core::indexOf(*gap)) : -1;
}

// Counts pixels of exactly this colour, in `area` if one is given.
int countColour(const QImage& image, QRgb colour, const QRect& area = {});

// A recorded page drawn on white at `scale` device pixels to its logical pixel, as a printer would.
QImage replayed(const QPicture& page, qreal scale = 1);

// What a recorded page draws, as a device that keeps drawing commands sees it.
struct PageContents {
    int images = 0;    // pictures of pixels, of any kind
    int shapes = 0;    // rectangles, paths, polygons, lines
    QStringList texts; // each run of text, as text
};
PageContents contentsOf(const QPicture& page);

} // namespace testing
