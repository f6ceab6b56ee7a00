#pragma once
// The application's appearance: the design's fonts, the program's style,
// the white palette and the icon.
class QApplication;

namespace ui {

class ProgramStyle;

// Called once by the program and by each test, before any window is made.
// The style it returns belongs to the application.
ProgramStyle& setUpAppearance(QApplication& app);

} // namespace ui
