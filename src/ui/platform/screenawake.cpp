#include "ui/platform/screenawake.h"

#include "ui/platform/windowsystem.h"
#include "ui/wording/sentences.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QVariantMap>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

constexpr uint kInhibitIdle = 8; // the portal's flag for idleness

const QString kScreenSaver = u"org.freedesktop.ScreenSaver"_s; // its service and interface
const QString kScreenSaverPath = u"/org/freedesktop/ScreenSaver"_s;
const QString kPortal = u"org.freedesktop.portal.Desktop"_s;

// The session bus, if the session has one: without an address, libdbus would
// start a bus of its own (X11 autolaunch), which is not this program's to do.
bool sessionBusKnown()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(u"bus"_s));
}

} // namespace

SessionHold::SessionHold(Service service, QObject* parent) : QObject(parent), m_service(service) {}

void SessionHold::take(const QString& window)
{
    m_wanted = true;
    if (m_asking || m_token.isValid())
        return;
    QDBusMessage call;
    if (m_service == Service::ScreenSaver) {
        call = QDBusMessage::createMethodCall(kScreenSaver, kScreenSaverPath, kScreenSaver, u"Inhibit"_s);
        call << u"Tavimora"_s << sentences::screenAwakeReason();
    } else {
        call = QDBusMessage::createMethodCall(kPortal, u"/org/freedesktop/portal/desktop"_s,
                                              u"org.freedesktop.portal.Inhibit"_s, u"Inhibit"_s);
        call << window << kInhibitIdle << QVariantMap{{u"reason"_s, sentences::screenAwakeReason()}};
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_asking = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &SessionHold::answered);
}

void SessionHold::answered(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    m_asking = false;
    const QDBusMessage reply = call->reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return; // no such service, or it said no: the program carries on as before
    m_token = reply.arguments().first();
    if (!m_wanted)
        letGo();
}

void SessionHold::drop()
{
    m_wanted = false;
    if (m_token.isValid())
        letGo(); // one still asked for is let go of once answered
}

void SessionHold::letGo()
{
    QDBusMessage call;
    if (m_service == Service::ScreenSaver) {
        call = QDBusMessage::createMethodCall(kScreenSaver, kScreenSaverPath, kScreenSaver, u"UnInhibit"_s);
        call << m_token.toUInt();
    } else {
        call = QDBusMessage::createMethodCall(kPortal, m_token.value<QDBusObjectPath>().path(),
                                              u"org.freedesktop.portal.Request"_s, u"Close"_s);
    }
    m_token.clear();
    QDBusConnection::sessionBus().send(call); // no answer awaited
}

ScreenAwake::ScreenAwake(ScreenSaver& screenSaver, QObject* parent)
    : QObject(parent), m_displaySaver(screenSaver), m_screenSaver(SessionHold::Service::ScreenSaver, this),
      m_portal(SessionHold::Service::Portal, this)
{}

ScreenAwake::~ScreenAwake() { release(); }

void ScreenAwake::hold(QWidget* window)
{
    if (m_held)
        return;
    m_held = true;
    m_displaySaver.keepScreenAwake(true);
    // The portal's name for a window: an X11 one by its id; none elsewhere.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    m_window = x11 && window ? u"x11:%1"_s.arg(window->winId(), 0, 16) : QString();
    switch (m_bus) {
    case Bus::Ready:
        takeSessionHolds();
        break;
    case Bus::Connecting:
        break;
    case Bus::Unknown:
        if (!sessionBusKnown())
            return;
        // Connecting waits for the bus's answer: on a thread of its own, so that
        // a bus that is slow to answer never holds up the screen.
        m_bus = Bus::Connecting;
        QThread* connecting = QThread::create([] { QDBusConnection::sessionBus(); });
        connect(connecting, &QThread::finished, this, [this] {
            m_bus = Bus::Ready;
            if (m_held)
                takeSessionHolds();
        });
        connect(connecting, &QThread::finished, connecting, &QObject::deleteLater);
        connecting->start();
        break;
    }
}

void ScreenAwake::takeSessionHolds()
{
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    m_screenSaver.take({});
    m_portal.take(m_window);
}

void ScreenAwake::release()
{
    if (!m_held)
        return;
    m_held = false;
    m_displaySaver.keepScreenAwake(false);
    m_screenSaver.drop();
    m_portal.drop();
}

} // namespace ui
