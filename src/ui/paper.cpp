#include "ui/paper.h"

#include "images/landolt.h"

#include <QHash>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <array>

namespace ui {

bool drawsPixels(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

namespace {

// A push button's face as the base style draws it, kept by everything that
// shapes it: size, scale, state, features and colours. Faces are drawn over
// and over (every click presses and releases one), and the program has a
// few dozen buttons of a few colours, so the faces kept stay few; should they
// pass kMaxFaces, which the program's screens never reach, they are let go.
class ButtonFaces {
public:
    // Draws the face from the cache; false where it cannot (a painter that
    // scales or turns, or an option that is not a button's).
    bool draw(const QStyle& base, const QStyleOption& option, QPainter& painter, const QWidget* widget)
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
        if (!button || option.rect.isEmpty() || painter.deviceTransform().type() > QTransform::TxTranslate)
            return false;
        const qreal scale = painter.device()->devicePixelRatioF();
        const FaceKey key = keyOf(*button, scale);
        auto found = m_faces.constFind(key);
        if (found == m_faces.cend()) {
            if (m_faces.size() >= kMaxFaces)
                m_faces.clear();
            QPixmap face((QSizeF(option.rect.size()) * scale).toSize());
            face.setDevicePixelRatio(scale);
            face.fill(Qt::transparent);
            QStyleOptionButton atOrigin = *button;
            atOrigin.rect.moveTopLeft(QPoint());
            QPainter facePainter(&face);
            base.drawPrimitive(QStyle::PE_PanelButtonCommand, &atOrigin, &facePainter, widget);
            facePainter.end();
            found = m_faces.insert(key, face);
        }
        painter.drawPixmap(option.rect.topLeft(), *found);
        return true;
    }
    qsizetype size() const { return m_faces.size(); }

    static constexpr qsizetype kMaxFaces = 64;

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

    static FaceKey keyOf(const QStyleOptionButton& option, qreal scale)
    {
        FaceKey key{option.rect.size(), scale, uint(option.state), uint(option.features), uint(option.direction), {}};
        const QPalette::ColorGroup group = option.palette.currentColorGroup();
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            key.colours[std::size_t(role)] = option.palette.color(group, QPalette::ColorRole(role)).rgba();
        return key;
    }

    QHash<FaceKey, QPixmap> m_faces;
};

class PaperStyle final : public QProxyStyle {
public:
    explicit PaperStyle(QStyle* base) : QProxyStyle(base) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelButtonCommand && !drawsPixels(*painter))
            paintButtonFace(*painter, *option);
        else if (element != PE_PanelButtonCommand || !m_faces.draw(*baseStyle(), *option, *painter, widget))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    qsizetype keptFaces() const { return m_faces.size(); }

private:
    mutable ButtonFaces m_faces; // on the screen
    static void paintButtonFace(QPainter& painter, const QStyleOption& option)
    {
        const QColor button = option.palette.color(QPalette::Button);
        const QColor outline = option.palette.color(QPalette::Window).darker(140);
        const bool down = option.state & (State_Sunken | State_On);
        const QRectF face = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient shade(face.topLeft(), face.bottomLeft());
        shade.setColorAt(0, button.lighter(124));
        shade.setColorAt(1, button);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(outline, 1));
        painter.setBrush(down ? QBrush(button.darker(110)) : QBrush(shade));
        painter.drawRoundedRect(face, 2, 2);
        painter.restore();
    }
};

} // namespace

QStyle* paperStyle(QStyle* base) { return new PaperStyle(base); }

qsizetype keptButtonFaces(const QStyle* style)
{
    const auto* paper = dynamic_cast<const PaperStyle*>(style);
    return paper ? paper->keptFaces() : 0;
}

void paintAnswerPicture(QPainter& painter, QPointF at, int direction)
{
    painter.fillRect(QRectF(at, QSizeF(images::kAnswerPixels, images::kAnswerPixels)), Qt::white);
    paintRing(painter, images::kAnswerRing.translated(at), direction);
}

void paintRing(QPainter& painter, const QRectF& box, int direction)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(images::ringPath(box, direction));
    painter.restore();
}

} // namespace ui
