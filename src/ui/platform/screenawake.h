#pragma once
// Keeps the screen awake while rings are shown: a person watching from across
// the room touches nothing for minutes, and the screen must not blank, start
// its screen saver or lock meanwhile. Asked of every interface that is there,
// none required, through the window system's ScreenSaver.
#include <QObject>

class QWidget;

namespace ui {

class ScreenSaver;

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
    ScreenSaver& m_screenSaver;
    bool m_held = false;
};

} // namespace ui
