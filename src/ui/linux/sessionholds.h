#pragma once
// The desktop session's own holds on idleness, beside the display's:
// org.freedesktop.ScreenSaver and the portal's Inhibit, over D-Bus.
#include <QObject>
#include <memory>

class QWidget;

namespace ui {

class SessionHolds : public QObject {
public:
    explicit SessionHolds(QObject* parent = nullptr);
    ~SessionHolds() override;
    // Asked for on behalf of `window`, never waited for; a service that is
    // missing or says no is left alone without a word.
    void take(QWidget* window);
    void drop();

private:
    struct Services;
    std::unique_ptr<Services> m_services;
};

} // namespace ui
