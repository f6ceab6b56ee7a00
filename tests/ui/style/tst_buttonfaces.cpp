#include "ui/style/buttonfaces.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QtTest>
#include <memory>

// A push button's face is drawn once for everything that shapes it, and
// kept: drawn again from what is kept, it is the face the style draws.
class TestButtonFaces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptByWhatShapesThem();
    void drawnAsTheStyleDrawsThem();
    void notForPaintersThatScale();
    void letGoPastTheirBound();
};

namespace {

QStyleOptionButton button(QSize size, QStyle::State state = QStyle::State_Enabled | QStyle::State_Raised)
{
    QStyleOptionButton option;
    option.rect = QRect(QPoint(10, 5), size);
    option.state = state;
    option.palette = QPalette(QColor(0xC0, 0xC0, 0xC0));
    return option;
}

std::unique_ptr<QStyle> fusion() { return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion"))); }

} // namespace

void TestButtonFaces::keptByWhatShapesThem()
{
    const auto style = fusion();
    ui::ButtonFaces faces;
    QImage canvas(200, 100, QImage::Format_RGB32);
    QPainter p(&canvas);
    QVERIFY(faces.draw(*style, button({41, 25}), p, nullptr));
    QVERIFY(faces.draw(*style, button({41, 25}), p, nullptr));
    QCOMPARE(faces.size(), 1); // the same face twice: kept once
    QVERIFY(faces.draw(*style, button({41, 25}, QStyle::State_Enabled | QStyle::State_Sunken), p, nullptr));
    QVERIFY(faces.draw(*style, button({55, 25}), p, nullptr));
    QStyleOptionButton red = button({41, 25});
    red.palette.setColor(QPalette::Button, Qt::red);
    QVERIFY(faces.draw(*style, red, p, nullptr));
    QCOMPARE(faces.size(), 4); // pressed, wider, another colour: each a face of its own
}

void TestButtonFaces::drawnAsTheStyleDrawsThem()
{
    const auto style = fusion();
    ui::ButtonFaces faces;
    const QStyleOptionButton option = button({41, 25});
    QImage kept(80, 40, QImage::Format_RGB32), drawn(80, 40, QImage::Format_RGB32);
    kept.fill(Qt::white);
    drawn.fill(Qt::white);
    for (int i = 0; i < 2; ++i) { // the second from what is kept
        kept.fill(Qt::white);
        QPainter p(&kept);
        QVERIFY(faces.draw(*style, option, p, nullptr));
    }
    {
        QPainter p(&drawn);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, nullptr);
    }
    QCOMPARE(kept, drawn);
}

void TestButtonFaces::notForPaintersThatScale()
{
    const auto style = fusion();
    ui::ButtonFaces faces;
    QImage canvas(200, 100, QImage::Format_RGB32);
    QPainter p(&canvas);
    p.scale(2, 2); // a printed page: the face must be drawn at the page's resolution
    QVERIFY(!faces.draw(*style, button({41, 25}), p, nullptr));
    QCOMPARE(faces.size(), 0);
}

void TestButtonFaces::letGoPastTheirBound()
{
    const auto style = fusion();
    ui::ButtonFaces faces;
    QImage canvas(400, 100, QImage::Format_RGB32);
    QPainter p(&canvas);
    for (int width = 20; width < 20 + ui::ButtonFaces::kMaxFaces; ++width)
        QVERIFY(faces.draw(*style, button({width, 25}), p, nullptr));
    QCOMPARE(faces.size(), ui::ButtonFaces::kMaxFaces);
    QVERIFY(faces.draw(*style, button({200, 25}), p, nullptr));
    QCOMPARE(faces.size(), 1); // let go, and the new one kept
}

QTEST_MAIN(TestButtonFaces)
#include "tst_buttonfaces.moc"
