#pragma once
// Keeps the screen awake while rings are shown: a person watching from across
// the room touches nothing for minutes, and the screen must not blank, start
// its screen saver or lock meanwhile. Asked of every interface that is there,
// none required: the X server's screen-saver extension (through the window
// system), the session's org.freedesktop.ScreenSaver, and the desktop
// portal's Inhibit, on X11 and Wayland alike. D-Bus calls never wait for
// their answer; a service that is missing or answers with an error is left
// alone without a word.
#include <QObject>
#include <QString>
#include <QVariant>

class QDBusPendingCallWatcher;
class QWidget;

namespace ui {

class ScreenSaver;

// One D-Bus service's hold: asked for, and let go of once it is answered if
// it is no longer wanted by then.
class SessionHold : public QObject {
    Q_OBJECT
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

class ScreenAwake : public QObject {
    Q_OBJECT
public:
    explicit ScreenAwake(ScreenSaver& screenSaver, QObject* parent = nullptr);
    ~ScreenAwake() override;
    // Holds the screen awake for `window`; a hold held already stays as it is.
    void hold(QWidget* window);
    void release();
    bool held() const { return m_held; }

private:
    void takeSessionHolds();

    ScreenSaver& m_displaySaver; // the display's own, as the window system has it
    bool m_held = false;
    QString m_window; // the portal's name for the window held for
    enum class Bus { Unknown, Connecting, Ready } m_bus = Bus::Unknown;
    SessionHold m_screenSaver;
    SessionHold m_portal;
};

} // namespace ui
