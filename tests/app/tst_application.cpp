#include "core/scale.h"
#include "fetch.h"
#include "harness.h"
#include "ui/platform/windowsystem.h"
#include "ui/wording/sentences.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using namespace Qt::StringLiterals;
using testing::child;
using testing::click;
using testing::resultShown;

class TestApplication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void placedByScreenGeometry();
    void everyCaptionHasItsGlyphs();
    void endButtonAndCloseBoxEndTheProgram_data();
    void endButtonAndCloseBoxEndTheProgram();
    void switchingModes();
};

// Without X11 (a Windows or macOS build) windows are placed by Qt's screen
// geometry alone: the top screen and the manual screen centred on the
// monitor, the measurement screen where the platform puts new windows.
void TestApplication::placedByScreenGeometry()
{
    testing::Harness h;
    if (!h.platform->frames().placesWindows())
        QSKIP("this window system places windows only on X11; the real-window tests check it there");
    h.app.start();
    ui::TopScreen* top = h.app.top();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    const QPoint centre = top->screen()->availableGeometry().center();
    const auto offCentre = [&](const QWidget* w) { return (w->frameGeometry().center() - centre).manhattanLength(); };
    QVERIFY2(offCentre(top) <= 1, qPrintable(u"Form1 at %1,%2"_s.arg(top->x()).arg(top->y())));
    testing::click(top, ui::TopNames::kToManual);
    QWidget* manual = h.app.manualScreen();
    QVERIFY(QTest::qWaitForWindowExposed(manual));
    QVERIFY2(offCentre(manual) <= 1, qPrintable(u"Form2 at %1,%2"_s.arg(manual->x()).arg(manual->y())));
}

// The fonts draw without fallbacks: every character of every caption on the
// three screens must be in the font its control resolves to.
void TestApplication::everyCaptionHasItsGlyphs()
{
    testing::Harness h;
    h.app.start();
    QList<QWidget*> screens{h.app.top()};
    testing::click(h.app.top(), ui::TopNames::kToManual);
    screens << h.app.modeScreen();
    QList<QString> captions;
    auto check = [&](QWidget* screen) {
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            const QString text = testing::caption(w);
            const QFontMetrics metrics(w->font());
            for (QChar c : text)
                QVERIFY2(c.isSpace() || metrics.inFont(c), qPrintable(w->objectName() + u": "_s + QString(c) + u" U+"_s
                                                                      + QString::number(c.unicode(), 16)));
            captions << text;
        }
    };
    check(h.app.top());
    check(h.app.modeScreen());
    h.app.openMeasurement();
    check(h.app.measurementScreen());
    // And the texts that appear later: results, messages.
    const QFont message = child(h.app.top(), ui::TopNames::kMessage)->font();
    for (const QString& text :
         {core::stopTexts(1).logmar, core::stopTexts(1).decimal, core::bestTexts().logmar, core::bestTexts().decimal,
          core::decimalText(11), ui::sentences::entryRefused(core::Entry::Distance)})
        for (QChar c : text)
            QVERIFY2(c.isSpace() || QFontMetrics(message).inFont(c), qPrintable(QString(c)));
    QVERIFY(captions.size() > 60);
}

void TestApplication::endButtonAndCloseBoxEndTheProgram_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("ＥＮＤ") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("END of a mode screen") << 2;
}

void TestApplication::endButtonAndCloseBoxEndTheProgram()
{
    QFETCH(int, way);
    testing::Harness h;
    h.app.start();
    QVERIFY(QTest::qWaitForWindowExposed(h.app.top()));
    QTimer::singleShot(0, h.app.top(), [&] {
        if (way == 0) {
            testing::click(h.app.top(), ui::TopNames::kEnd);
        } else if (way == 1) {
            h.app.top()->close();
        } else {
            testing::click(h.app.top(), ui::TopNames::kToManual);
            testing::click(h.app.modeScreen(), ui::ModeNames::kEnd);
        }
    });
    // A watchdog: an event loop that does not end fails the test instead of hanging it.
    QTimer::singleShot(testing::deadline(10000), qApp, [] { QApplication::exit(99); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!h.app.top()->isVisible());
    QVERIFY(!h.app.modeScreen() || !h.app.modeScreen()->isVisible());
}

void TestApplication::switchingModes()
{
    testing::Harness h;
    h.app.start();
    click(h.app.top(), ui::TopNames::kToMeasurement);
    for (int i = 0; i < 10; ++i) {
        ui::ModeScreen* screen = h.app.modeScreen();
        QVERIFY(screen);
        click(screen, ui::ModeNames::kToOtherMode);
        QTRY_VERIFY(h.app.modeScreen() && h.app.modeScreen() != screen);
        QTRY_COMPARE(QApplication::topLevelWidgets().size(), 2);
        int visibleModeScreens = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            visibleModeScreens += w->isVisible() && w != h.app.top();
        QCOMPARE(visibleModeScreens, 1);
        QVERIFY(h.app.top()->isVisible());
        QCOMPARE(h.app.modeScreen()->windowTitle(), i % 2 ? u"Form4"_s : u"Form2"_s);
        QVERIFY(h.app.modeScreen()->isModal());
        QVERIFY(h.app.screenHeldAwake()); // the screen stays awake across the switch
    }
    // Back to the top screen, by the button and by the close box: the screen may sleep again.
    click(h.app.modeScreen(), ui::ModeNames::kBackToTop);
    QTRY_VERIFY(!h.app.modeScreen());
    QVERIFY(!h.app.screenHeldAwake());
    click(h.app.top(), ui::TopNames::kToManual);
    QVERIFY(h.app.screenHeldAwake());
    h.app.modeScreen()->close();
    QTRY_VERIFY(!h.app.modeScreen());
    QVERIFY(!h.app.screenHeldAwake());
    click(h.app.top(), ui::TopNames::kToMeasurement);
    h.app.endProgram();
    QVERIFY(!h.app.screenHeldAwake());
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
