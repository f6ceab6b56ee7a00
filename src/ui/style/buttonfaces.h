#pragma once
// Push buttons' faces as a style draws them on the screen, kept, so that a
// click does not draw its button's face afresh.
#include <QHash>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QtGlobal>
#include <array>

class QPainter;
class QStyle;
class QStyleOption;
class QStyleOptionButton;
class QWidget;

namespace ui {

// A face is kept by everything that shapes it: size, scale, state, features
// and colours. Faces are drawn over and over (every click presses and
// releases one), and the program has a few dozen buttons of a few colours,
// so the faces kept stay few; should they pass kMaxFaces, which the
// program's screens never reach, they are let go.
class ButtonFaces {
public:
    static constexpr qsizetype kMaxFaces = 64;

    // Draws the face `base` draws for `option`, from the faces kept; false
    // where it cannot (a painter that scales or turns, or an option that is
    // not a button's).
    bool draw(const QStyle& base, const QStyleOption& option, QPainter& painter, const QWidget* widget);
    qsizetype size() const { return m_faces.size(); }

private:
    struct FaceKey {
        QSize size;
        qreal scale;
        uint state, features, direction;
        std::array<QRgb, QPalette::NColorRoles> colours; // of the palette's current group
        bool operator==(const FaceKey&) const = default;
        friend size_t qHash(const FaceKey& k, size_t seed = 0)
        {
            return qHashMulti(qHashRange(k.colours.begin(), k.colours.end(), seed), k.size.width(), k.size.height(),
                              k.scale, k.state, k.features, k.direction);
        }
    };
    using Colours = std::array<QRgb, QPalette::NColorRoles>;
    FaceKey keyOf(const QStyleOptionButton& option, qreal scale);

    QHash<FaceKey, QPixmap> m_faces;
    // The colours of the last palette a face was asked for, by its cache key
    // and group: a button's palette is the same from one paint to the next.
    qint64 m_paletteKey = 0;
    QPalette::ColorGroup m_group = QPalette::NColorGroups;
    Colours m_colours{};
};

} // namespace ui
