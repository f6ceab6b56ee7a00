/*
 * Opens and closes the manual screen twenty times and photographs four of its buttons, up and
 * pressed, first in the application's style and then in plain Fusion. The two pictures have to be
 * equal each time, and the number of faces the style keeps has to stay where the first opening
 * left it.
 */
#include "harness.h"
#include "ui/screens/manualscreen.h"
#include "ui/style/programstyle.h"

#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using testing::child;
using testing::click;

class TestStyle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void buttonFacesKeptAndExact();
};

// A click presses and releases a button: its face comes from the style's own
// small cache, pixel for pixel what Fusion draws, and the faces kept do not
// grow with openings.
void TestStyle::buttonFacesKeptAndExact()
{
    testing::Harness h;
    h.app.start();
    const auto faces = [] { return testing::programStyle().keptButtonFaces(); };
    // Setting a style on a widget does not hand over ownership, so the test keeps this one alive
    // for all the grabs and deletes it itself.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    qsizetype afterFirst = -1;
    for (int opening = 0; opening < 20; ++opening) {
        click(h.app.top(), ui::TopNames::kToManual);
        ui::ManualScreen* form = h.app.manualScreen();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        for (const char* name : {ui::ManualNames::kBigger, ui::ManualNames::kSame, ui::ManualNames::kSmaller,
                                 ui::ManualNames::kContinuous}) {
            auto* button = child<QPushButton>(form, name);
            for (bool down : {false, true}) {
                button->setDown(down);
                const QImage kept = button->grab().toImage();
                button->setStyle(fusion.get());
                const QImage drawn = button->grab().toImage();
                button->setStyle(nullptr); // the application's again
                QVERIFY2(kept == drawn, name);
            }
            button->setDown(false);
        }
        click(form, ui::ModeNames::kBackToTop);
        QTRY_VERIFY(!h.app.manualScreen());
        // Counted once the first screen has gone, with both states of all four buttons drawn.
        // Later openings ask for the same eight faces, so a higher count at the end means some
        // were stored again.
        if (opening == 0)
            afterFirst = faces();
    }
    QVERIFY(afterFirst > 0);
    QCOMPARE(faces(), afterFirst);
    qInfo("%lld button faces kept after 20 openings", qlonglong(faces()));
}

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
