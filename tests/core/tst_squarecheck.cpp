/*
 * Checks the size in millimetres that a test square should have on a monitor, worked out from the
 * monitor's reported size, and the note given when the typed sides disagree with it. The first
 * table pairs monitors with a side worked out by hand, or with 0 where the report is no use. The
 * second starts from an expected size and varies the typed height and width.
 */
#include "core/squarecheck.h"
#include "fetch.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using core::Monitor;
using core::SquareNote;

// Needed for the optional to serve as a test table column; it stands at global scope, ahead of the
// first use.
Q_DECLARE_METATYPE(std::optional<QSizeF>)

namespace {

// The square: 3495 twips, 233 logical pixels at 96 dpi.
constexpr double kSquare = 233;

// A monitor of this resolution, scale and reported size.
Monitor monitor(QSize resolution, double scale, QSizeF millimetres)
{
    // The geometry is in logical pixels: 3840 x 2160 at 150 % becomes 2560 x 1440.
    const QSize logical(qRound(resolution.width() / scale), qRound(resolution.height() / scale));
    return {u"HDMI-1"_s, QRect(QPoint(), logical), resolution, scale, 96, millimetres};
}

} // namespace

class TestSquareCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expected_data();
    void expected();
    void notes_data();
    void notes();
};

void TestSquareCheck::expected_data()
{
    QTest::addColumn<Monitor>("monitor");
    QTest::addColumn<double>("side"); // mm, worked out by hand; 0: nothing to say
    const QSize hd(1920, 1080), uhd(3840, 2160);
    // 24-inch: 531 mm / 1920 px = 0.2766 mm a pixel, 233 px 64.4 mm.
    QTest::newRow("24-inch 1080p") << monitor(hd, 1, {531, 299}) << 64.4;
    // 27-inch 4K at 150 %: 349.5 device pixels of 0.1555 mm, 54.3 mm.
    QTest::newRow("27-inch 4K at 150 %") << monitor(uhd, 1.5, {597, 336}) << 54.3;
    QTest::newRow("27-inch 4K at 125 %") << monitor(uhd, 1.25, {597, 336}) << 45.3;
    QTest::newRow("27-inch 4K at 200 %") << monitor(uhd, 2, {597, 336}) << 72.5;
    // The 55-inch TV the chart is made for: 0.630 mm a pixel, 146.8 mm.
    QTest::newRow("55-inch TV 1080p") << monitor(hd, 1, {1210, 680}) << 146.8;
    // Same side as at 1080p: twice the device pixels, each half as large.
    QTest::newRow("55-inch TV 4K at 200 %") << monitor(uhd, 2, {1210, 680}) << 146.8;
    // A default QSizeF is -1 by -1, so this differs from the zero size in the next row.
    QTest::newRow("no size") << monitor(hd, 1, {}) << 0.0;
    QTest::newRow("0 x 0") << monitor(hd, 1, {0, 0}) << 0.0;
    // The proportions match the pixels here, so comparing shapes alone would let this size
    // through.
    QTest::newRow("16 x 9 cm: a shape, not a size") << monitor(hd, 1, {160, 90}) << 0.0;
    QTest::newRow("16 x 10 cm") << monitor({1920, 1200}, 1, {160, 100}) << 0.0;
    QTest::newRow("a fixed 160 x 90 cm") << monitor(hd, 1, {1600, 900}) << 0.0;
    QTest::newRow("square mm on 16:9 pixels") << monitor(hd, 1, {500, 500}) << 0.0;
    QTest::newRow("smaller than 100 mm") << monitor(hd, 1, {90, 50}) << 0.0;
    QTest::newRow("larger than 3000 mm") << monitor(hd, 1, {4000, 2250}) << 0.0;
}

void TestSquareCheck::expected()
{
    const auto m = FETCH(Monitor, monitor);
    const double side = FETCH(double, side);
    // The square is passed in device pixels, hence the scale: at 150 % 233 becomes 349.5.
    const std::optional<QSizeF> square = core::expectedSquare(m, QSizeF(kSquare, kSquare) * m.scale);
    QCOMPARE(square.has_value(), side > 0);
    if (square) {
        QVERIFY2(std::abs(square->width() - side) < 0.1, qPrintable(QString::number(square->width())));
        // Wider than for the width, because one hand-worked side serves both: on the 24-inch
        // monitor 299 mm / 1080 px gives a height of 64.5 against 64.4.
        QVERIFY2(std::abs(square->height() - side) < 0.2, qPrintable(QString::number(square->height())));
    }
}

void TestSquareCheck::notes_data()
{
    QTest::addColumn<std::optional<QSizeF>>("expected");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("width");
    QTest::addColumn<SquareNote>("note");
    // QSizeF takes the width first, whereas the rows below give the height first.
    const std::optional<QSizeF> tv = QSizeF(146.8, 146.9), pc = QSizeF(64.4, 64.5), none;
    QTest::newRow("the defaults on a TV") << tv << u"61"_s << u"61"_s << SquareNote::StillDefaults;
    // The defaults are recognised by their numeric value, not by their spelling.
    QTest::newRow("the defaults typed again, full width") << tv << u"６１"_s << u" 61.0"_s << SquareNote::StillDefaults;
    // 64.4 / 61 is about 1.06, so the defaults happen to fit this monitor.
    QTest::newRow("the defaults within a tenth: say nothing") << pc << u"61"_s << u"61"_s << SquareNote::None;
    QTest::newRow("measured on the TV") << tv << u"147"_s << u"146.5"_s << SquareNote::None;
    QTest::newRow("in cm") << tv << u"14.7"_s << u"14.7"_s << SquareNote::BothFarOff;
    QTest::newRow("one side in cm") << tv << u"147"_s << u"14.7"_s << SquareNote::WidthFarOff;
    // The limit lies between this row and the next: 218 / 146.9 is about 1.48, 222 / 146.9 about
    // 1.51.
    QTest::newRow("1.49 times: the ruler decides") << tv << u"218"_s << u"218"_s << SquareNote::None;
    QTest::newRow("1.51 times") << tv << u"222"_s << u"147"_s << SquareNote::HeightFarOff;
    // One default side beside a measured one counts as an ordinary mismatch; the defaults note
    // needs both.
    QTest::newRow("a side measured on the TV, the other the default")
        << tv << u"147"_s << u"61"_s << SquareNote::WidthFarOff;
    // The width of 61 would be far off by itself, but an unreadable side silences the note for
    // both.
    QTest::newRow("an unusable side: its own message says so") << tv << u"abc"_s << u"61"_s << SquareNote::None;
    QTest::newRow("no report: nothing to say") << none << u"61"_s << u"61"_s << SquareNote::None;
}

void TestSquareCheck::notes()
{
    QCOMPARE(core::noteOnSides(FETCH(std::optional<QSizeF>, expected), FETCH(QString, height), FETCH(QString, width)),
             FETCH(SquareNote, note));
}

QTEST_APPLESS_MAIN(TestSquareCheck)
#include "tst_squarecheck.moc"
