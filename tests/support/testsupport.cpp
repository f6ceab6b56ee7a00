/*
 * Runs the application object against fakes and reads back what it shows and prints. openManual()
 * and openMeasurement() start the harness's application and click their way to a screen; answer()
 * then clicks a button there and moves the ManualClock past the delay. Timers of that clock fire
 * only inside advance(), on the caller's stack, so a test decides when time passes. Recorded pages
 * are judged by playing them again with ui::playPage, into an image by replayed() or into a
 * counting device by contentsOf(). initApplication() must come before programStyle().
 */
#include "testsupport.h"

#include "core/geometry.h"
#include "core/twips.h"
#include "ringfinder.h"
#include "ui/platform/monitors.h"
#include "ui/platform/windowsystem.h"
#include "ui/printing/pagerecording.h"
#include "ui/printing/pdfpages.h"
#include "ui/rings/ringstore.h"
#include "ui/style/appearance.h"
#include "ui/style/programstyle.h"
#include "ui/wording/phrases.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMoveEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QThread>
#include <cmath>

namespace testing {

namespace {
const ui::ProgramStyle* theStyle = nullptr;
} // namespace

void initApplication()
{
    QLocale::setDefault(QLocale::c());
    theStyle = &ui::setUpAppearance(*qApp);
}

const ui::ProgramStyle& programStyle() { return *theStyle; }

QWidget* standInParent()
{
    // Made on the first call, not at program start, as a widget needs the application object to
    // exist.
    static QWidget* parent = new QWidget; // never shown, never deleted: the stand-ins live as long as the program
    return parent;
}

int deadline(int ms)
{
    bool ok = false;
    const double factor = qEnvironmentVariable("TAVIMORA_TIMEOUT_FACTOR").toDouble(&ok);
    return ok && factor > 1 ? static_cast<int>(ms * factor) : ms;
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer until(deadline(ms));
    while (!done()) {
        if (until.hasExpired())
            return done();
        // Handles events for at most about 20 ms, then sleeps, so that waiting does not keep a
        // processor busy.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

void ScriptedDialogs::ask(QWidget* parent, const QString& text, std::function<void(bool)> answered)
{
    asked << text;
    askedOver << parent;
    // Without hold the callback runs before ask() returns. With it, the callback is kept, and a
    // second question replaces one still pending.
    if (hold)
        pending = std::move(answered);
    else
        answered(answer);
}

void ScriptedDialogs::savePath(QWidget*, const QString&, std::function<void(const QString&)> chosen)
{
    ++pathsAsked;
    chosen(path);
}

void ScriptedDialogs::tell(QWidget*, const QString& text) { told << text; }

bool PdfSink::print(const QPicture& page, Outcome laterOutcome)
{
    // Kept, not called: the test decides when, and with what result, the job ends. The page is
    // counted even if writing the PDF fails.
    later = std::move(laterOutcome);
    lastPage = page;
    ++pages;
    return ui::writePdf(page, path);
}

// A repeating timer on the manual clock. It never fires by itself: advance() picks it by its
// deadline and calls fire(). It keeps a reference to its clock, which must outlive it.
class ManualClock::ManualTimer final : public ui::Timer {
public:
    ManualTimer(QObject* owner, ManualClock& clock) : ui::Timer(owner), m_clock(clock) {}
    void start(int ms) override
    {
        m_interval = ms;
        m_deadline = m_clock.now() + ms;
        // Starting again takes a new number, so a restarted timer goes behind others due at the
        // same moment.
        m_started = ++m_clock.m_starts;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }

    qint64 deadline() const { return m_deadline; }
    // Of two timers due at once, the one started first fires first.
    bool before(const ManualTimer& other) const
    {
        return std::pair(m_deadline, m_started) < std::pair(other.m_deadline, other.m_started);
    }
    void fire()
    {
        // The next deadline is set before the signal, so a slot that calls start() or stop() has
        // the last word. The step is at least 1 ms: with an interval of 0 the deadline would stand
        // still and advance() would never end.
        m_deadline += std::max(m_interval, 1);
        Q_EMIT timeout();
    }

private:
    ManualClock& m_clock;
    int m_interval = 0;
    qint64 m_started = 0;
    qint64 m_deadline = 0;
    bool m_active = false;
};

ui::Timer* ManualClock::makeTimer(QObject* owner)
{
    auto* timer = new ManualTimer(owner, *this);
    m_timers.append(timer);
    return timer;
}

// Fires what falls due within the next ms, earliest first. A 100 ms timer started at 0 fires at
// 100 and 200 during advance(250); the clock then stands at 250 and the timer is next due at 300.
void ManualClock::advance(int ms)
{
    const qint64 until = m_now + ms;
    for (;;) {
        // Timers may be deleted with their owners, even by a slot that has just run, so the list
        // is cleared and searched afresh in each round.
        m_timers.removeAll(nullptr);
        ManualTimer* next = nullptr;
        for (ManualTimer* timer : std::as_const(m_timers))
            if (timer->isActive() && timer->deadline() <= until && (!next || timer->before(*next)))
                next = timer;
        if (!next)
            break;
        // The clock stands at the deadline while the slots run, so a timer they start counts from
        // there and may still fire in this same call.
        m_now = next->deadline();
        next->fire();
    }
    m_now = until;
}

// The application is declared last in Harness: it is built after the fakes it is given and
// destroyed before them.
Harness::Harness(std::uint32_t seed)
    : directions(seed), app({beeper, directions, sink, dialogs, clock, platform->frames(), platform->screenSaver(),
                             profiles, worker.pool()})
{}

void FakeProfiles::setProfile(const QByteArray& profile)
{
    // Stored before the callback runs, so that a read made from within it gets the new profile.
    m_profile = profile;
    if (m_changed)
        m_changed();
}

QByteArray FakeProfiles::displayProfile(const QScreen*, qsizetype limit) const
{
    // A read counts even when the profile is over the limit and an empty one is returned instead.
    ++m_reads;
    return m_profile.size() <= limit ? m_profile : QByteArray();
}

void click(const QWidget* parent, const char* name) { QTest::mouseClick(child(parent, name), Qt::LeftButton); }

QString caption(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return ui::unphrased(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* box = qobject_cast<const QLineEdit*>(w))
        return box->text();
    return {};
}

QRect expectedRect(int left, int top, int width, int height) { return twips::toRect(left, top, width, height, 96); }

core::Monitor squareMonitor(const QWidget& window, bool here)
{
    core::Monitor monitor = ui::monitorOf(window.screen());
    if (!here) {
        monitor.name = QStringLiteral("another");
        monitor.place.translate(10000, 0);
    }
    return monitor;
}

void sendMove(QWidget& window)
{
    QMoveEvent event(window.pos(), window.pos());
    // Delivered directly, not queued: the window has handled the move when this returns.
    QCoreApplication::sendEvent(&window, &event);
}

int drawnGap(QWidget* screen)
{
    // The largest ring is 171 pixels across.
    const QPoint centre = twips::toRect(core::kCentreX, core::kCentreY, 0, 0, 96).topLeft();
    const QImage image = screen->grab(QRect(centre - QPoint(95, 95), QSize(190, 190))).toImage();
    const ringfinder::RingMeasure ring = ringfinder::measureRing(image, image.rect());
    return ring.found && ring.contrast > 1.5 ? ring.gap : -1;
}

int countColour(const QImage& image, QRgb colour, const QRect& area)
{
    // One format for whatever comes in, so that each pixel can be read as a QRgb. The comparison
    // below masks the alpha byte, so 0xFFFF0000 and 0x00FF0000 count as the same red.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // A null area means the whole image; one that lies wholly outside it leaves nothing to count
    // and gives 0.
    const QRect r = area.isNull() ? rgb.rect() : area.intersected(rgb.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            n += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return n;
}

QImage replayed(const QPicture& page, qreal scale)
{
    const QRect r = page.boundingRect();
    QImage image((QSizeF(r.size()) * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // At 96 dpi this is 3780 dots per metre for scale 1 and 7559 for scale 2.
    const int dotsPerMetre = qRound(page.logicalDpiX() * scale / 0.0254); // a printer's resolution
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    painter.scale(scale, scale);
    // Comes after the scaling, so it is in the page's own units and brings the page's top left
    // corner to the image's.
    painter.translate(-r.topLeft());
    ui::playPage(painter, page);
    return image;
}

namespace {

// Counts what is drawn, by kind, and keeps the texts.
class CountingEngine final : public QPaintEngine {
public:
    // Claims every feature, so that QPainter passes operations on instead of emulating them in
    // simpler ones, which would change the counts.
    CountingEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }
    // Counts calls, not figures: three rectangles handed over at once add one.
    void drawRects(const QRectF*, int) override { ++contents.shapes; }
    void drawLines(const QLineF*, int) override { ++contents.shapes; }
    void drawEllipse(const QRectF&) override { ++contents.shapes; }
    void drawPath(const QPainterPath&) override { ++contents.shapes; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++contents.shapes; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++contents.images; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        ++contents.images;
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { ++contents.images; }
    void drawTextItem(const QPointF&, const QTextItem& item) override { contents.texts << item.text(); }
    PageContents contents;
};

// A paint device without pixels, as large as the page and with 96 dpi, which feeds its engine's
// counters.
class CountingDevice final : public QPaintDevice {
public:
    explicit CountingDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const PageContents& contents() const { return m_engine.contents; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Millimetres at 96 dpi, in whole numbers: 794 pixels give 210.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDevicePixelRatioScaled:
            // Qt expects the ratio multiplied by its fixed scale here, so a ratio of 1 is the
            // scale itself.
            return static_cast<int>(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default:
            return m == PdmDevicePixelRatio ? 1 : 96;
        }
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const, yet must hand out an engine that can be changed.
    mutable CountingEngine m_engine;
};

} // namespace

PageContents contentsOf(const QPicture& page)
{
    CountingDevice device(page.boundingRect().size());
    QPainter painter(&device);
    painter.translate(-page.boundingRect().topLeft());
    ui::playPage(painter, page);
    painter.end();
    return device.contents();
}

ui::ManualScreen* openManual(Harness& h)
{
    h.app.start();
    click(h.app.top(), "Command1");
    ui::ManualScreen* form = h.app.manualScreen();
    if (form)
        form->activateWindow();
    // Null if the click opened no screen; the caller has to check.
    return form;
}

ui::MeasurementScreen* openMeasurement(Harness& h)
{
    h.app.start();
    click(h.app.top(), "Command2");
    return h.app.measurementScreen();
}

bool idle(const ui::MeasurementScreen* form)
{
    return !form->correctDelay()->isActive() && !form->wrongDelay()->isActive();
}

bool answer(Harness& h, ui::MeasurementScreen* form, bool correct)
{
    // Taken before the click, as the stage may show another ring afterwards.
    const int shown = shownIndex(form->stage());
    if (!QTest::qCompare(drawnGap(form), shown, "drawn gap", "judged gap", __FILE__, __LINE__))
        return false;
    // A wrong answer is the button a quarter turn on; from the last place, 3, it wraps round to 0.
    click(form, correct ? kAnswerButtons[shown] : kAnswerButtons[(shown + 1) % 4]);
    h.clock.advance(ui::MeasurementScreen::kDelayMs);
    return QTest::qVerify(idle(form), "idle(form)", "the answer was evaluated", __FILE__, __LINE__);
}

// A name that is not found makes child() record a failure, whatever this returns.
bool resultShown(const ui::MeasurementScreen* form)
{
    for (const char* name :
         {"Label3(0)", "Label3(1)", "Label3(2)", "Label3(3)", "Label4", "Label5", "Text1", "Command9"})
        if (!child(form, name)->isVisible())
            return false;
    for (const char* name : {"Command4", "Command5", "Command6", "Command7", "Command8"})
        if (child(form, name)->isVisible())
            return false;
    return true;
}

} // namespace testing
