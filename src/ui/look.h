#pragma once
// The application's look: the design's two faces mapped to the fonts this
// system has, the style, the white palette and the icon.
#include "ui/controltable.h"

#include <QFont>

class QApplication;

namespace ui {

QFont makeFont(const Font& font);

// Font substitutes, style and default font: called once by the program and by each test.
void setUpApplication(QApplication& app);
// The design's two faces mapped to their substitutes, and the default font.
void useDesignFonts(QApplication& app);

} // namespace ui
