#include "testapp.h"

#include "core/twips.h"
#include "ui/platform/monitors.h"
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
#include <QThread>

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
    static QWidget* parent = new QWidget; // never shown, never deleted: the stand-ins live as long as the program
    return parent;
}

int deadline(int ms)
{
    bool ok = false;
    const double factor = qEnvironmentVariable("TAVIMORA_TIMEOUT_FACTOR").toDouble(&ok);
    // 5000 ms with a factor of 2.5 becomes 12500; a factor that is unset, unreadable or not above
    // 1 leaves the limit as it is.
    return ok && factor > 1 ? static_cast<int>(ms * factor) : ms;
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer until(deadline(ms));
    while (!done()) {
        // One last look at the end: the condition may have come true during the latest round of
        // events and sleep.
        if (until.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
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
        // Changes the copy only; neither its name nor its place matches the window's screen any
        // more.
        monitor.name = QStringLiteral("another");
        monitor.place.translate(10000, 0);
    }
    return monitor;
}

void sendMove(QWidget& window)
{
    QMoveEvent event(window.pos(), window.pos());
    QCoreApplication::sendEvent(&window, &event);
}

} // namespace testing
