#pragma once
// The application's appearance: the design's fonts, the program's style,
// the white palette and the icon.
class QApplication;
class QWidget;

namespace ui {

class ProgramStyle;

// Called once by the program and by each test, before any window is made.
// The style it returns belongs to the application.
ProgramStyle& setUpAppearance(QApplication& app);

// The program's icon, for every window, drawn once `window` (the first one
// shown) has painted itself: a title bar shows it a moment later, and the
// first window does not wait for its drawing.
void setIconOnceShown(QWidget* window);

} // namespace ui
