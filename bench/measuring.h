#pragma once
// What the figures measure with: the real program and the floors started in
// an X server, clicks timed to pixels or to a bell, statistics, memory read
// from /proc, and the table each figure adds its row to.
#include "xdriver.h"
#include "xsession.h"

#include <QProcess>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace bench {

struct Row {
    QString what, value, bound;
    bool ok;
};

// What every figure may use, and where it puts its rows.
struct Bench {
    e2e::XServer& x;
    XScreen& screen;
    std::vector<Row> rows;
    std::vector<QString> tables; // whole tables of figures, after the rows
};

double median(std::vector<double> v);
double worst(const std::vector<double>& v);

// A field of /proc/<pid>/status in KiB: VmRSS now, VmHWM the peak.
long statusKiB(qint64 pid, const char* field);
long rssKiB(qint64 pid);
// The peak resident size starts again from the present one.
void resetPeak(qint64 pid);

// A window of this client size in twips centred on the screen at 96 dpi, as
// Form1, Form2 and the floors open without a window manager.
QRect centred(const e2e::XServer& x, int width, int height);
// The pixels around the centre point of every ring, wide enough for the level-1 ring.
QRect ringSurroundings(const QRect& window, double scale = 1);
// Waits until the window with this caption has gone, at most a few seconds.
bool gone(const e2e::Program& p, const QString& caption);

// Milliseconds from exec to the first time the point shows #FFFFC0; -1 if it never does.
double startUp(const XScreen& screen, const QString& display, const QString& program, QPoint probe);
// Milliseconds from a click on `button` to a change of the pixels of `area`.
double clickToPixels(const XScreen& screen, QPoint button, const QRect& area, double timeoutMs = 3000);
// One presentation: from the click to its bell, or to the new ring on the
// screen if that comes later. A ring too small to see or larger than the
// window around the centre changes nothing there; its bell times it.
double presentation(const XScreen& screen, QPoint button, const QRect& area, double timeoutMs = 3000);

// A program and the button whose clicks bring a new ring to `area`.
struct ClickTarget {
    const XScreen& screen;
    QPoint button;
    QRect area;
};
// `n` clicks on each, taking turns, so that both meet the same machine.
std::pair<std::vector<double>, std::vector<double>> clicksInTurn(const ClickTarget& a, const ClickTarget& b, int n);

// The floor program for a click to a ring, in an X server of its own, so that
// it can take its clicks in turn with Tavimora's.
class FloorClick {
public:
    FloorClick();
    ~FloorClick();
    ClickTarget target() const { return {m_screen, m_button, m_area}; }

private:
    e2e::XServer m_x;
    XScreen m_screen;
    QTemporaryDir m_runtime;
    QProcess m_program;
    QPoint m_button;
    QRect m_area;
};

// Tavimora with a mode screen open: Form2 or, through it, Form4.
struct Opened {
    e2e::Program& p;
    QRect topWindow, screen;
};
Opened open(e2e::Program& p, const XScreen& screen, const QString& caption);

// The top screen's three entries typed in.
void enter(const e2e::Program& p, const QRect& topWindow, const QString& distance, const QString& height,
           const QString& width);

} // namespace bench
