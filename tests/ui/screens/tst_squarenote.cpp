// The top screen weighs the sides typed against the square the monitor's
// reported size makes. The one offscreen monitor (support/dense_monitor.json)
// reports 0.254 mm a device pixel, as Qt's offscreen platform reports every
// monitor, at 250 %: the square's 582.5 device pixels make 148 mm there, as
// on a 55-inch TV.
#include "core/squarecheck.h"
#include "harness.h"
#include "ui/wording/sentences.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using namespace Qt::StringLiterals;
using testing::child;
using testing::click;

namespace {

QString message(QWidget* top)
{
    const auto* label = child<QLabel>(top, ui::TopNames::kMessage);
    return label->isVisible() ? testing::caption(label) : QString();
}

void typeSides(QWidget* top, const QString& height, const QString& width)
{
    for (auto [name, text] : {std::pair{ui::TopNames::kHeight, height}, std::pair{ui::TopNames::kWidth, width}}) {
        auto* box = child<QLineEdit>(top, name);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
}

} // namespace

class TestSquareNote : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void saysWhenTheSidesCannotBeRight();
    void givesWayToWhatMattersMore();
};

void TestSquareNote::initTestCase()
{
    testing::initApplication();
    QVERIFY2(QGuiApplication::primaryScreen()->devicePixelRatio() == 2.5, "the test runs on dense_monitor.json");
}

void TestSquareNote::saysWhenTheSidesCannotBeRight()
{
    testing::Harness h;
    h.app.start();
    ui::TopScreen* top = h.app.top();
    // The defaults, never touched: not measured yet.
    QVERIFY(QTest::qWaitFor([&] { return !message(top).isEmpty(); }));
    QCOMPARE(message(top), ui::sentences::notMeasured(QSizeF(148, 148)));
    // Measured: nothing more to say; the ruler decides within the bounds.
    typeSides(top, u"147"_s, u"149"_s);
    QCOMPARE(message(top), QString());
    typeSides(top, u"200"_s, u"200"_s);
    QCOMPARE(message(top), QString());
    // Centimetres for millimetres.
    typeSides(top, u"14.8"_s, u"14.8"_s);
    QCOMPARE(message(top), ui::sentences::squareNote(core::SquareNote::BothFarOff, QSizeF(148, 148)));
    // The defaults typed again.
    typeSides(top, u"61"_s, u"61"_s);
    QCOMPARE(message(top), ui::sentences::squareNote(core::SquareNote::StillDefaults, QSizeF(148, 148)));
    // Not a refusal: the mode screen opens with them all the same.
    click(top, ui::TopNames::kToManual);
    QVERIFY(h.app.modeScreen());
}

void TestSquareNote::givesWayToWhatMattersMore()
{
    testing::Harness h;
    h.app.start();
    ui::TopScreen* top = h.app.top();
    QVERIFY(QTest::qWaitFor([&] { return !message(top).isEmpty(); }));
    // An unusable entry, refused by a mode button, says so first.
    typeSides(top, u"14.8"_s, u"abc"_s);
    click(top, ui::TopNames::kToManual);
    QVERIFY(!h.app.modeScreen());
    QCOMPARE(message(top), ui::sentences::entryRefused(core::Entry::Width));
}

QTEST_MAIN(TestSquareNote)
#include "tst_squarenote.moc"
