// The session's holds on idleness over D-Bus: org.freedesktop.ScreenSaver
// and the desktop portal's Inhibit, on X11 and Wayland alike. Calls never
// wait for their answer.
#include "ui/linux/sessionholds.h"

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
#include <QVariant>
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

// One D-Bus service's hold: asked for, and let go of once it is answered if
// it is no longer wanted by then.
class SessionHold : public QObject {
public:
    enum class Service { ScreenSaver, Portal };
    SessionHold(Service service, QObject* parent);
    void take(const QString& window);
    void drop();

private:
    void answered(QDBusPendingCallWatcher* call);
    void letGo();

    Service m_service;
    bool m_wanted = false;
    bool m_asking = false;
    QVariant m_token; // the cookie or the request's path of a hold taken
};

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

struct SessionHolds::Services {
    explicit Services(QObject* owner)
        : screenSaver(SessionHold::Service::ScreenSaver, owner), portal(SessionHold::Service::Portal, owner)
    {}
    enum class Bus { Unknown, Connecting, Ready } bus = Bus::Unknown;
    bool wanted = false;
    QString window; // the portal's name for the window held for
    SessionHold screenSaver;
    SessionHold portal;

    void takeAll()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            return;
        screenSaver.take({});
        portal.take(window);
    }
};

SessionHolds::SessionHolds(QObject* parent) : QObject(parent), m_services(std::make_unique<Services>(this)) {}

SessionHolds::~SessionHolds() = default;

void SessionHolds::take(QWidget* window)
{
    Services& s = *m_services;
    s.wanted = true;
    // The portal's name for a window: an X11 one by its id; none elsewhere.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    s.window = x11 && window ? u"x11:%1"_s.arg(window->winId(), 0, 16) : QString();
    switch (s.bus) {
    case Services::Bus::Ready:
        s.takeAll();
        break;
    case Services::Bus::Connecting:
        break;
    case Services::Bus::Unknown:
        if (!sessionBusKnown())
            return;
        // Connecting waits for the bus's answer: on a thread of its own, so that
        // a bus that is slow to answer never holds up the screen.
        s.bus = Services::Bus::Connecting;
        QThread* connecting = QThread::create([] { QDBusConnection::sessionBus(); });
        connect(connecting, &QThread::finished, this, [this] {
            m_services->bus = Services::Bus::Ready;
            if (m_services->wanted)
                m_services->takeAll();
        });
        connect(connecting, &QThread::finished, connecting, &QObject::deleteLater);
        connecting->start();
        break;
    }
}

void SessionHolds::drop()
{
    m_services->wanted = false;
    m_services->screenSaver.drop();
    m_services->portal.drop();
}

} // namespace ui
