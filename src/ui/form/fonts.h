#pragma once
// The design's two faces, the fonts a control table asks for in them, and
// the fonts of this system that stand in for them.
#include <QFont>

class QApplication;

namespace ui {

// The design's faces, and a font of one of them as a control table gives it.
enum class Face { Default, PGothic, Gothic };

struct Font {
    Face face = Face::Default;
    double points = 0;
    bool bold = false;
    bool italic = false;
};
constexpr Font pgothic(double points, bool bold = false, bool italic = false)
{
    return {Face::PGothic, points, bold, italic};
}
constexpr Font gothic(double points, bool bold = false) { return {Face::Gothic, points, bold, false}; }

QFont makeFont(const Font& font);

// The design's two faces mapped to their substitutes, and the default font.
// Fonts in a folder "fonts" beside the program are loaded first.
void useDesignFonts(QApplication& app);

} // namespace ui
