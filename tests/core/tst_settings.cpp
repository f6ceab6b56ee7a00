/*
 * Checks how typed text becomes numbers: the distance and the two sides of the settings, 16-bit
 * whole numbers, and the count and interval of a continuous run. Each row holds the text as a
 * person might type it, with full-width digits, spaces, fractions or letters, next to the value or
 * refusal expected. Refusals are encoded in the rows as plain integers, which the test slots turn
 * back into a check for a missing value.
 */
#include "core/gap.h"
#include "core/geometry.h"
#include "core/runentry.h"
#include "core/settings.h"
#include "fetch.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settings_data();
    void settings();
    void int16_data();
    void int16();
    void runEntries_data();
    void runEntries();
};

void TestSettings::settings_data()
{
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("width");
    // Otherwise the position of the entry at fault: 0 distance, 1 height, 2 width. It is compared
    // with the enum cast to int, so reordering that enum breaks these rows.
    QTest::addColumn<int>("badEntry"); // -1: usable
    // The distance expected. Rows with a bad entry hold 0.0 here, which is not compared.
    QTest::addColumn<double>("value");
    QTest::newRow("defaults") << u"300"_s << u"61"_s << u"61"_s << -1 << 300.0;
    QTest::newRow("fractional and spaces") << u" 250.5 "_s << u"61"_s << u"61"_s << -1 << 250.5;
    // Covers the full-width decimal point too, but the height is checked just for being usable;
    // its value is not compared.
    QTest::newRow("full-width digits") << u"３００"_s << u"６１．５"_s << u"61"_s << -1 << 300.0;
    QTest::newRow("ideographic space") << u"\u3000３００\u3000"_s << u"61"_s << u"61"_s << -1 << 300.0;
    QTest::newRow("empty distance") << u""_s << u"61"_s << u"61"_s << 0 << 0.0;
    QTest::newRow("letters in distance") << u"abc"_s << u"61"_s << u"61"_s << 0 << 0.0;
    QTest::newRow("zero distance") << u"0"_s << u"61"_s << u"61"_s << 0 << 0.0;
    QTest::newRow("zero height") << u"300"_s << u"0"_s << u"61"_s << 1 << 0.0;
    QTest::newRow("negative width") << u"300"_s << u"61"_s << u"-61"_s << 2 << 0.0;
    QTest::newRow("infinite width") << u"300"_s << u"61"_s << u"inf"_s << 2 << 0.0;
    QTest::newRow("comma decimal") << u"300"_s << u"6,1"_s << u"61"_s << 1 << 0.0;
}

void TestSettings::settings()
{
    QFETCH(int, badEntry);
    const core::SettingsCheck check =
        core::checkSettings({FETCH(QString, distance), FETCH(QString, height), FETCH(QString, width)});
    // A usable row ends here, since its -1 names no entry to compare below.
    if (badEntry < 0) {
        QVERIFY(check.settings);
        QCOMPARE(check.settings->distance, FETCH(double, value));
        return;
    }
    QVERIFY(!check.settings);
    QCOMPARE(int(check.entry), badEntry);
}

void TestSettings::int16_data()
{
    QTest::addColumn<QString>("text");
    // 99999 lies outside the 16-bit range, so it cannot be mistaken for a real result.
    QTest::addColumn<int>("value"); // 99999: no value
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up would
    // give 3 and 4.
    QTest::newRow("2.5 to even") << u"2.5"_s << 2;
    QTest::newRow("3.5 to even") << u"3.5"_s << 4;
    QTest::newRow("2.6 up") << u"2.6"_s << 3;
    QTest::newRow("full-width 3") << u"３"_s << 3;
    QTest::newRow("largest") << u"32767"_s << 32767;
    QTest::newRow("negative") << u"-5"_s << -5;
    QTest::newRow("too large") << u"32768"_s << 99999;
    QTest::newRow("empty") << u""_s << 99999;
    QTest::newRow("letters") << u"abc"_s << 99999;
}

void TestSettings::int16()
{
    QFETCH(int, value);
    const auto result = core::toInt16(FETCH(QString, text));
    // In the other branch a missing result turns into -1, which no row expects, so the comparison
    // fails instead of reading an empty optional.
    if (value == 99999)
        QVERIFY(!result);
    else
        QCOMPARE(result.value_or(-1), value);
}

// Lets the enum be stored in a test table column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(core::RunEntryNote)

void TestSettings::runEntries_data()
{
    QTest::addColumn<bool>("count"); // else the interval
    QTest::addColumn<QString>("text");
    QTest::addColumn<core::RunEntryNote>("note");
    // No row types a 7, so a 7 coming back shows that the earlier value was kept.
    QTest::addColumn<int>("value"); // where refused, the 7 kept
    using core::RunEntryNote;
    QTest::newRow("count 3") << true << u"3"_s << RunEntryNote::Fine << 3;
    QTest::newRow("count ３, full width") << true << u"３"_s << RunEntryNote::Fine << 3;
    QTest::newRow("count 32767") << true << u"32767"_s << RunEntryNote::Fine << 32767;
    QTest::newRow("count 32768: beyond 16 bits") << true << u"32768"_s << RunEntryNote::Refused << 7;
    QTest::newRow("count abc") << true << u"abc"_s << RunEntryNote::Refused << 7;
    QTest::newRow("count empty") << true << u""_s << RunEntryNote::Refused << 7;
    QTest::newRow("count 0") << true << u"0"_s << RunEntryNote::PresentsNothing << 0;
    // A negative count is accepted and keeps its sign, unlike a negative interval, which is
    // refused below.
    QTest::newRow("count -3") << true << u"-3"_s << RunEntryNote::PresentsNothing << -3;
    QTest::newRow("count 2.5: to even") << true << u"2.5"_s << RunEntryNote::Rounded << 2;
    // The text is rounded as well, but presenting nothing takes precedence over the rounding note.
    QTest::newRow("count 0.4: to none") << true << u"0.4"_s << RunEntryNote::PresentsNothing << 0;
    QTest::newRow("interval 32") << false << u"32"_s << RunEntryNote::Fine << 32;
    QTest::newRow("interval 33") << false << u"33"_s << RunEntryNote::Refused << 7;
    QTest::newRow("interval 40") << false << u"40"_s << RunEntryNote::Refused << 7;
    QTest::newRow("interval -1") << false << u"-1"_s << RunEntryNote::Refused << 7;
    QTest::newRow("interval 0") << false << u"0"_s << RunEntryNote::PresentsNothing << 0;
    QTest::newRow("interval 1.5") << false << u"1.5"_s << RunEntryNote::Rounded << 2;
    // The limit applies after rounding: 32.4 becomes 32 and passes, while 32.6 becomes 33 and is
    // refused.
    QTest::newRow("interval 32.4: rounded within") << false << u"32.4"_s << RunEntryNote::Rounded << 32;
    QTest::newRow("interval 32.6: rounded beyond") << false << u"32.6"_s << RunEntryNote::Refused << 7;
}

void TestSettings::runEntries()
{
    const QString text = FETCH(QString, text);
    // 32 is the largest interval allowed, and 7 stands for the value held before the typing.
    const core::RunEntry entry = FETCH(bool, count) ? core::readCount(text, 7) : core::readInterval(text, 32, 7);
    QCOMPARE(entry.note, FETCH(core::RunEntryNote, note));
    QCOMPARE(int(entry.value), FETCH(int, value));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
