// Where the windows stand on Windows, as Windows itself has them: run on Qt's
// windows platform under Wine on an X display (scripts/windows.sh), not by
// ctest. Each window's whole rectangle, the frame Windows draws included
// (shownRect), is centred in its monitor's work area, or lies wholly on the
// monitor.
#include "harness.h"

#include <QtTest>
#include <algorithm>
#include <dwmapi.h>
#include <windows.h>

using namespace Qt::StringLiterals;
using testing::click;

namespace {

QRect rectOf(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// The window's whole rectangle and its monitor's, in Windows's device pixels.
struct Placed {
    QRect window;
    QRect monitor;
    QRect work;
    int slack = 0; // device pixels the frame shown may differ by on each side
};

// The window's rectangle, its frame included, as Windows shows it: DWM's
// bounds where it answers, else the window's whole rectangle (Wine 8 has no
// DWM; Wine draws no frame). Where that rectangle and the frame Qt places
// the window by disagree (the sizing borders, which Windows 10 keeps
// invisible and Wine counts in), `slack` is by how much, in device pixels:
// on a Windows whose DWM answers, none.
struct Shown {
    QRect rect;
    int slack = 0;
};

Shown shownRect(QWidget* window)
{
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    RECT r{};
    if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &r, sizeof r)))
        GetWindowRect(hwnd, &r);
    const QRect shown = rectOf(r);
    const qreal dpr = window->devicePixelRatioF();
    const QRect frame = window->frameGeometry();
    const QRect qt(QPoint(qRound(frame.left() * dpr), qRound(frame.top() * dpr)),
                   QSize(qRound(frame.width() * dpr), qRound(frame.height() * dpr)));
    const int slack = std::max({std::abs(shown.left() - qt.left()), std::abs(shown.top() - qt.top()),
                                std::abs(shown.right() - qt.right()), std::abs(shown.bottom() - qt.bottom())});
    return {shown, slack};
}

Placed placed(QWidget* window)
{
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info);
    const Shown shown = shownRect(window);
    return {shown.rect, rectOf(info.rcMonitor), rectOf(info.rcWork), shown.slack};
}

QString describe(const Placed& p)
{
    const auto rect = [](const QRect& r) {
        return u"%1x%2+%3+%4"_s.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    return u"window %1, monitor %2, work area %3, slack %4"_s.arg(rect(p.window), rect(p.monitor), rect(p.work))
        .arg(p.slack);
}

// Centred to a device pixel (a window is placed in logical pixels, which at
// 150 % are a pixel and a half), and to the borders Windows and Qt disagree
// on.
bool centred(const Placed& p)
{
    const QPoint twice = (p.window.topLeft() + p.window.bottomRight()) - (p.work.topLeft() + p.work.bottomRight());
    const int bound = 2 + 2 * p.slack;
    return std::abs(twice.x()) <= bound && std::abs(twice.y()) <= bound && p.work.contains(p.window);
}

// Lets the placement's timers run: it places a window again once Windows has
// framed it.
bool settled(testing::Harness& h, QWidget* window, const std::function<bool(const Placed&)>& good)
{
    return testing::waitFor([&] {
        h.clock.advance(25);
        return window->isVisible() && good(placed(window));
    });
}

} // namespace

class TestWindowsPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void placedAsTheDesignSays();
};

void TestWindowsPlacement::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"windows"_s,
             "run on Qt's windows platform (QT_QPA_PLATFORM=windows, under Wine on an X display)");
}

void TestWindowsPlacement::placedAsTheDesignSays()
{
    testing::Harness h;
    h.app.start();
    QWidget* top = h.app.top();
    QVERIFY2(settled(h, top, centred), qPrintable(describe(placed(top))));
    QVERIFY(placed(top).window.size() != top->size()); // the frame counted is Windows's own
    click(top, ui::TopNames::kToManual);
    QWidget* manual = h.app.modeScreen();
    QVERIFY(manual);
    QVERIFY2(settled(h, manual, centred), qPrintable(describe(placed(manual))));
    click(manual, ui::ModeNames::kToOtherMode);
    QTRY_VERIFY(h.app.measurementScreen() && h.app.measurementScreen()->isVisible());
    QWidget* measurement = h.app.measurementScreen();
    const auto onTheMonitor = [](const Placed& p) { return p.monitor.contains(p.window); };
    QVERIFY2(settled(h, measurement, onTheMonitor), qPrintable(describe(placed(measurement))));
    h.app.endProgram();
}

QTEST_MAIN(TestWindowsPlacement)
#include "tst_windowsplacement.moc"
