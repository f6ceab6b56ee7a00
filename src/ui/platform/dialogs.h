#pragma once
// The message boxes and the file dialog, which wait for the user without
// holding up the program. Tests pass in their own.
#include <QString>
#include <functional>

class QWidget;

namespace ui {

// Boxes that wait for the user without holding up the program: each call
// returns at once and hands the answer to its callback later. A box belongs to
// its parent window: when the window closes first, the box goes with it and
// its callback is never called.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void ask(QWidget* parent, const QString& text, std::function<void(bool yes)> answered) = 0;
    // An empty path: cancelled.
    virtual void savePath(QWidget* parent, const QString& suggested, std::function<void(const QString&)> chosen) = 0;
    virtual void tell(QWidget* parent, const QString& text) = 0;
};

class SystemDialogs final : public Dialogs {
public:
    void ask(QWidget* parent, const QString& text, std::function<void(bool yes)> answered) override;
    void savePath(QWidget* parent, const QString& suggested, std::function<void(const QString&)> chosen) override;
    void tell(QWidget* parent, const QString& text) override;
};

} // namespace ui
