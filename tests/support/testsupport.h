#pragma once
// Fakes for the seams of the program and a harness that runs the real
// application object with them.
#include "core/direction.h"
#include "app/application.h"
#include "ui/clock.h"
#include "ui/printing.h"
#include "ui/services.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace testing {

// Font substitutes, style, C locale: once per test program.
void initApplication();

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
    bool answer = true;  // to every question
    QString path;        // given when a file name is asked for
    bool hold = false;
    std::function<void(bool)> pending;
    QStringList asked, told;
    int pathsAsked = 0;
    void ask(QWidget*, const QString& text, std::function<void(bool)> answered) override;
    void savePath(QWidget*, const QString&, std::function<void(const QString&)> chosen) override;
    void tell(QWidget*, const QString& text) override;
};

// A printer that writes each page into a PDF file.
struct PdfSink : ui::PrintSink {
    bool present = true;
    QString path;
    int pages = 0;
    QPicture lastPage;
    bool available() const override { return present; }
    QString name() const override { return QStringLiteral("pdf"); }
    bool print(const QPicture& page) override;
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

struct Harness {
    explicit Harness(std::uint32_t seed = 20261213);
    CountingBeeper beeper;
    core::DirectionDraw draw;
    PdfSink sink;
    ScriptedDialogs dialogs;
    ManualClock clock;
    app::Application app;
};

template <typename T = QWidget>
T* child(const QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromUtf8(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

void click(const QWidget* parent, const char* name);

// The caption of a label or button, the text of a text box.
QString caption(const QWidget* control);
inline QString text(const QWidget* parent, const char* name) { return caption(child(parent, name)); }

// The logical-pixel rectangle of a control given in twips at 96 dpi (15 twips a pixel).
QRect expectedRect(int left, int top, int width, int height);

// The gap side of the ring drawn on a mode screen, read from its picture; -1 if none.
int drawnGap(QWidget* screen);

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
