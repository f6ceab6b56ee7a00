#include "fetch.h"
#include "harness.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <QtTest>

using namespace Qt::StringLiterals;
using testing::child;

class TestPlainControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void insideOfAShapeRepaintedExactly_data();
    void insideOfAShapeRepaintedExactly();
};

// A button pressed inside a shape repaints only the inside, which the shape
// paints without stroking its border: the pixels are those of the whole
// shape painted, for the manual screen's plain frame and the measurement
// screen's filled rounded panel, at whole and fractional scales.
void TestPlainControls::insideOfAShapeRepaintedExactly_data()
{
    QTest::addColumn<bool>("measurement");
    QTest::addColumn<QString>("button");
    QTest::addColumn<qreal>("scale");
    for (qreal scale : {1.0, 1.5, 2.0}) {
        QTest::addRow("manual screen, \"・\", ×%g", scale)
            << false << QString::fromUtf8(ui::ManualNames::kSame) << scale;
        QTest::addRow("measurement screen, \"？\", ×%g", scale)
            << true << QString::fromUtf8(ui::MeasurementNames::kDontKnow) << scale;
        QTest::addRow("measurement screen, answer up, ×%g", scale)
            << true << QString::fromUtf8(ui::MeasurementNames::kAnswerUp) << scale;
    }
}

void TestPlainControls::insideOfAShapeRepaintedExactly()
{
    const qreal scale = FETCH(qreal, scale);
    testing::Harness h;
    h.app.start();
    FETCH(bool, measurement) ? h.app.openMeasurement() : h.app.openManual();
    QWidget* form = h.app.modeScreen();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QWidget* shape = child(form, "Shape1");
    // What a press of the button exposes, in the shape's own coordinates.
    const QRect pressed = child(form, qPrintable(FETCH(QString, button)))->geometry().translated(-shape->pos());
    QVERIFY(shape->rect().contains(pressed));
    const auto painted = [&](const QRegion& region) {
        QImage image((QSizeF(shape->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        shape->render(&image, region.boundingRect().topLeft(), region); // in place
        return image.copy(QRectF(QPointF(pressed.topLeft()) * scale, QSizeF(pressed.size()) * scale).toRect());
    };
    QCOMPARE(painted(QRegion(pressed)), painted(QRegion(shape->rect())));
}

QTEST_MAIN(TestPlainControls)
#include "tst_plaincontrols.moc"
