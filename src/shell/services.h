#pragma once
// The seams between the screens and the platform: the system beep and the
// message boxes that must wait for the user. Tests pass in their own.
#include <QString>

class QWidget;

namespace shell {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class SystemBeeper final : public Beeper {
public:
    void beep() override;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual bool ask(QWidget* parent, const QString& text) = 0;     // yes or no
    virtual QString savePath(QWidget* parent, const QString& suggested) = 0; // empty: cancelled
    virtual void tell(QWidget* parent, const QString& text) = 0;
};

class SystemDialogs final : public Dialogs {
public:
    bool ask(QWidget* parent, const QString& text) override;
    QString savePath(QWidget* parent, const QString& suggested) override;
    void tell(QWidget* parent, const QString& text) override;
};

} // namespace shell
