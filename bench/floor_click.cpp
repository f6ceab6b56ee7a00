// The floor for a click to a ring on the screen: the least a Qt program must
// do to answer a click with a new ring. A window of the manual screen's size,
// centred, with a push button where "・" is; each click shows the next of four
// pictures of the level-1 ring, drawn before the first click, at the ring's
// exact place.
#include "core/geometry.h"
#include "core/twips.h"
#include "images/landolt.h"
#include "ui/platform/monitors.h"
#include "ui/screens/manualscreen.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <array>

namespace {

class Prepared : public QWidget {
public:
    Prepared(QWidget* parent, const QRectF& box) : QWidget(parent)
    {
        setGeometry(box.toAlignedRect());
        for (core::Gap gap : core::kGaps)
            m_rings[core::indexOf(gap)] =
                images::renderRing(size(), box.translated(-QPointF(geometry().topLeft())), gap);
    }
    void next()
    {
        m_shown = (m_shown + 1) % 4;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_rings[std::size_t(m_shown)]); }

private:
    std::array<QImage, 4> m_rings;
    int m_shown = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const double dpi = ui::logicalDpi();
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    window.resize(twips::toRect(0, 0, ui::ManualScreen::kWidth, ui::ManualScreen::kHeight, dpi).size());
    const core::Box b = core::presentationBox({300, 61, 61}, 1);
    auto* ring = new Prepared(&window, twips::toRectF(b.left, b.top, b.width, b.height, dpi));
    for (const ui::ControlRow& row : ui::ManualScreen::table()) {
        if (qstrcmp(row.name, ui::ManualNames::kSame) != 0)
            continue;
        auto* button = new QPushButton(QString::fromUtf8(row.caption), &window);
        button->setGeometry(twips::toRect(row.left, row.top, row.width, row.height, dpi));
        QObject::connect(button, &QPushButton::clicked, ring, &Prepared::next);
    }
    QRect frame(QPoint(), window.size());
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    window.move(frame.topLeft());
    window.show();
    return QApplication::exec();
}
