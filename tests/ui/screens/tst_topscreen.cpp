/*
 * Checks the top screen through a real widget tree: where its controls stand, their captions, tab
 * order and fonts, and what its message label and ring-light line say. Each test builds a Harness
 * of its own, takes the screen from h.app.top() and reads child widgets by object name, so nothing
 * typed in one test or data row reaches the next. Input goes in as key clicks, setText or button
 * clicks, and the outcome is read from the labels, from the focus widget and from whether
 * h.app.modeScreen() exists. The tests with a _data partner run once a row.
 */
#include "core/scale.h"
#include "fetch.h"
#include "harness.h"
#include "profiles.h"
#include "ui/platform/windowsystem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorSpace>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using namespace Qt::StringLiterals;
using testing::child;

// Qt Test runs the private slots in the order declared here, initTestCase before the rest; a slot
// ending in _data only fills the table of the slot it is named after, so the two names must stay
// in step.
class TestTopScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::initApplication(); }
    void layout_data();
    void layout();
    void window();
    void focusAndTabOrder();
    void japaneseFonts_data();
    void japaneseFonts();
    void unusableSettingsAreRefused_data();
    void unusableSettingsAreRefused();
    void notesFollowTheEntries_data();
    void notesFollowTheEntries();
    void saysWhichLightRingsAreDrawnFor();
};

void TestTopScreen::layout_data()
{
    QTest::addColumn<QString>("name");
    // Text1, for example, is placed within Frame1 and not within the window: its 3480, 720 twips
    // are 232, 48 pixels from the frame's corner.
    QTest::addColumn<QRect>("rect"); // within the parent, from twips at 15 a pixel
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    // Plain C strings and twips keep the table compact; the loop below turns them into the QString
    // and QRect columns declared above. An empty caption or tooltip is compared as well: it
    // demands that the control has none.
    struct Row {
        const char* name;
        int l, t, w, h;
        const char* caption;
        const char* tooltip;
    };
    const Row rows[] = {
        {"Label1(0)", 480, 240, 5895, 615, "Tavimora ", ""},
        {"Command3", 8160, 360, 975, 495, "ＥＮＤ", "プログラムを終了します"},
        {"Label2(1)", 6480, 480, 1455, 255, "トップ画面", ""},
        {"Label2(0)", 1440, 960, 5535, 255, "あなたの視力をlogMAR配列で測ります", ""},
        {"Label1(1)", 480, 1440, 1815, 375, "事前準備 ", "測定の前に視標サイズの調整を行います"},
        {"Shape1", 5640, 1440, 3495, 3495, "", ""},
        {"Frame1", 480, 1920, 4935, 1695, "", "測定距離による視標サイズを調整します"},
        {"Label2(3)", 240, 240, 4335, 375, "① ＴＶ画面までの距離の入力", ""},
        {"Label2(4)", 600, 600, 2415, 855, "あなたの目からＴＶ画面までの距離をメジャーで計って下さい。", ""},
        {"Text1", 3480, 720, 735, 495, "300", "画面までの距離（cm）を入力"},
        {"Label2(6)", 4320, 840, 495, 375, "ｃｍ", ""},
        {"Label2(5)", 480, 1320, 3735, 255, "（100 cm 以上が望ましい。 cm 単位）", ""},
        {"Label2(9)", 5760, 2520, 735, 255, "たて", "四角形のたての長さ（mm）を計って下さい"},
        {"Text2", 5760, 2880, 735, 495, "61", "四角形のたての長さ（mm）を計って下さい"},
        {"Label2(11)", 6600, 3000, 975, 375, "ｍｍ", ""},
        {"Frame2", 480, 3720, 4935, 1215, "", "画面の解像度による視標サイズを調整します"},
        {"Label2(7)", 240, 240, 3975, 375, "② 図形の大きさの入力", ""},
        {"Label2(8)", 600, 600, 4095, 615,
         "右の図形のたて、よこの長さを、ものさしで正確に測り入力して下さい。 （mm単位）", ""},
        {"Label2(10)", 6840, 3960, 735, 255, "よこ", "四角形のよこの長さ（mm）を計って下さい"},
        {"Text3", 6840, 4320, 735, 495, "61", "四角形のよこの長さ（mm）を計って下さい"},
        {"Label2(12)", 7680, 4440, 975, 375, "ｍｍ", ""},
        {"Label1(2)", 480, 5160, 1815, 375, "モード選択", "ⅠまたはⅡを選んで下さい"},
        {"Shape2", 2400, 5160, 6735, 855, "", ""},
        {"Label2(2)", 2520, 5280, 2775, 255, "Ⅰ マニュアルモード", ""},
        {"Command1", 6480, 5280, 2295, 615, "Ⅰ マニュアルモードへ ", "いろいろな大きさの視標を提示します"},
        {"Label2(14)", 3000, 5640, 3615, 495, "視標をマニュアルで提示します", ""},
        {"Shape3", 2400, 6000, 6735, 1095, "", ""},
        {"Label2(13)", 2520, 6120, 2775, 255, "Ⅱ 視力測定モード", ""},
        {"Command2", 6480, 6240, 2295, 615, "Ⅱ 視力測定モードへ ", "あなたの視力を測ります"},
        {"Label2(15)", 3000, 6480, 3135, 495, "視標の向きを答えることによって視力を測定します", ""},
    };
    // The control's name is also the row's tag, so a failure names the control. Shape1's 5640,
    // 1440, 3495, 3495 twips become the rectangle 376, 96, 233, 233 in pixels.
    for (const Row& r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.name) << testing::expectedRect(r.l, r.t, r.w, r.h)
                              << QString::fromUtf8(r.caption) << QString::fromUtf8(r.tooltip);
}

void TestTopScreen::layout()
{
    QFETCH(QString, name);
    testing::Harness h;
    h.app.start();
    QVERIFY(QTest::qWaitForWindowExposed(h.app.top()));
    // The search goes through all descendants, so controls inside Frame1 and Frame2 are found by
    // the same call as those placed directly on the window.
    const QWidget* w = h.app.top()->findChild<QWidget*>(name);
    // QVERIFY leaves the function on failure, so a name that is not found ends the row here and
    // the pointer is not used below.
    QVERIFY(w);
    QCOMPARE(w->geometry(), FETCH(QRect, rect));
    QCOMPARE(testing::caption(w), FETCH(QString, caption));
    QCOMPARE(w->toolTip(), FETCH(QString, tooltip));
    // True only if every ancestor is shown too, which is why the window must have been exposed
    // first.
    QVERIFY(w->isVisible());
}

void TestTopScreen::window()
{
    testing::Harness h;
    h.app.start();
    ui::TopScreen* form = h.app.top();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->windowTitle(), u"Form1"_s);
    QCOMPARE(form->size(), QSize(700, 540));
    QVERIFY(!child(form, ui::TopNames::kMessage)->isVisible());

    // The square lies beneath the labels and boxes placed on it; its fill is light yellow.
    const QImage image = form->grab().toImage();
    // The mask drops the alpha byte of the pixel. The first point is 4 pixels inside the square's
    // top left corner; the second, 580, 296, is still inside the square but just right of the mm
    // label beside Text3, which ends at 576.
    QCOMPARE(image.pixel(380, 100) & 0xFFFFFF, 0xFFFFC0u);
    QCOMPARE(image.pixel(380 + 200, 96 + 200) & 0xFFFFFF, 0xFFFFC0u);
    QCOMPARE(image.pixel(500, 10) & 0xFFFFFF, 0xFFFFFFu); // white window
    QCOMPARE(image.pixel(40, 140) & 0xFFFFFF, 0xFFE0C0u); // Frame1
    QVERIFY(child(form, ui::TopNames::kHeight)->geometry().intersects(child(form, ui::TopNames::kSquare)->geometry()));
    // Qt stacks sibling widgets in the order of the parent's child list, later ones on top. The
    // square must therefore come before the label in this list, or it would cover it.
    const QWidgetList order = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QVERIFY(order.indexOf(child(form, ui::TopNames::kSquare)) < order.indexOf(child(form, ui::TopNames::kHeightLabel)));

    // Resizing moves nothing.
    form->resize(1200, 900);
    // The same numbers as the Shape1 and Command2 rows of the layout table; a design change has to
    // be made in both places.
    QCOMPARE(child(form, ui::TopNames::kSquare)->geometry(), QRect(376, 96, 233, 233));
    QCOMPARE(child(form, ui::TopNames::kToMeasurement)->geometry(), testing::expectedRect(6480, 6240, 2295, 615));
}

void TestTopScreen::focusAndTabOrder()
{
    testing::Harness h;
    h.app.start();
    ui::TopScreen* form = h.app.top();
    // Without an active window QApplication::focusWidget() is null and the first key click below
    // would have no target.
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(QApplication::focusWidget(), child(form, ui::TopNames::kDistance));
    // The list begins with the stop after the distance box and ends with that box, so six Tabs
    // also prove that the chain closes with no further stop in it.
    const char* order[] = {ui::TopNames::kHeight,        ui::TopNames::kWidth, ui::TopNames::kToManual,
                           ui::TopNames::kToMeasurement, ui::TopNames::kEnd,   ui::TopNames::kDistance};
    for (const char* name : order) {
        // The key goes to whichever widget has the focus now, so each step starts from where the
        // last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromUtf8(name));
    }
    // No default button: Enter in a box opens nothing.
    QTest::keyClick(child(form, ui::TopNames::kDistance), Qt::Key_Return);
    QVERIFY(!h.app.modeScreen());
}

void TestTopScreen::japaneseFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::newRow("ＭＳ Ｐゴシック bold italic title") << u"Label1(0)"_s << u"IPAPGothic"_s;
    QTest::newRow("ＭＳ Ｐゴシック label") << u"Label2(4)"_s << u"IPAPGothic"_s;
    QTest::newRow("ＭＳ ゴシック button") << QString::fromUtf8(ui::TopNames::kToManual) << u"IPAGothic"_s;
}

void TestTopScreen::japaneseFonts()
{
    testing::Harness h;
    const QWidget* w = child(h.app.top(), FETCH(QString, name).toUtf8().constData());
    // QFontInfo reports the family the font system really matched, where QFont would only repeat
    // the family asked for.
    QCOMPARE(QFontInfo(w->font()).family(), FETCH(QString, family));
    const QFontMetrics metrics(w->font());
    for (QChar c : testing::caption(w))
        QVERIFY2(c.isSpace() || metrics.inFont(c), qPrintable(QString(c)));
    // Exactly 26.25 points, which is 35 pixels at 96 dpi. The font has to be set in fractional
    // points: a whole number would not match, and a font set in pixels reports -1 here.
    QCOMPARE(child(h.app.top(), "Label1(0)")->font().pointSizeF(), 26.25);
}

void TestTopScreen::unusableSettingsAreRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // The quoted box name with which the refusal must begin.
    QTest::addColumn<QString>("named");
    QTest::newRow("empty distance") << QString::fromUtf8(ui::TopNames::kDistance) << u""_s << u"「距離」"_s;
    QTest::newRow("letters in height") << QString::fromUtf8(ui::TopNames::kHeight) << u"abc"_s << u"「たて」"_s;
    QTest::newRow("zero width") << QString::fromUtf8(ui::TopNames::kWidth) << u"0"_s << u"「よこ」"_s;
    QTest::newRow("negative distance") << QString::fromUtf8(ui::TopNames::kDistance) << u"-300"_s << u"「距離」"_s;
}

void TestTopScreen::unusableSettingsAreRefused()
{
    QFETCH(QString, box);
    testing::Harness h;
    h.app.start();
    ui::TopScreen* form = h.app.top();
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto* entry = form->findChild<QLineEdit*>(box);
    entry->setText(FETCH(QString, text));
    // Both mode buttons must refuse. The second is pressed while the first refusal still stands,
    // so the message must also survive a repeated refusal.
    for (const char* button : {ui::TopNames::kToManual, ui::TopNames::kToMeasurement}) {
        testing::click(form, button);
        QVERIFY(!h.app.modeScreen());
        auto* message = child<QLabel>(form, ui::TopNames::kMessage);
        QVERIFY(message->isVisible());
        QVERIFY2(testing::caption(message).startsWith(FETCH(QString, named)), qPrintable(testing::caption(message)));
        // The focus starts in the distance box, so the height and width rows are the ones that
        // show a refusal moving it to the box to be mended.
        QCOMPARE(QApplication::focusWidget(), entry);
    }
    QCOMPARE(h.beeper.count, 0);
    // Mended with full-width digits, the message goes as it is typed, and the mode opens.
    entry->setText(box == QString::fromUtf8(ui::TopNames::kDistance) ? u"３００"_s : u"６１"_s);
    // No button has been pressed since the text changed. The mended values equal the ones the
    // boxes start with, so no other note takes the refusal's place.
    QVERIFY(!child(form, ui::TopNames::kMessage)->isVisible());
    testing::click(form, ui::TopNames::kToManual);
    QVERIFY(h.app.modeScreen());
    QVERIFY(!child(form, ui::TopNames::kMessage)->isVisible());
}

void TestTopScreen::notesFollowTheEntries_data()
{
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("said"); // empty: nothing to say
    // At 50 cm the gap of logMAR 0.0 is about half a pixel at 96 dpi.
    QTest::newRow("50 cm") << u"50"_s << u"logMAR 0.3（小数視力 0.50）"_s;
    // A fifth of the distance above gives a fifth of the gap, about 0.11 pixel at logMAR 0.0. Each
    // step of 0.1 widens it by about 1.26: logMAR 0.9 reaches about 0.9 pixel, and 1.0, ten times
    // as wide, is the first past one.
    QTest::newRow("10 cm") << u"10"_s << u"logMAR 1.0（小数視力 0.10）"_s;
    // Even at logMAR 1.0 the gap is only about a third of a pixel here.
    QTest::newRow("3 cm: metres typed as centimetres") << u"3"_s << u"どの視標も切れ目が 1 画素未満"_s;
    // At 2000 cm logMAR 0.8 is 10 791 twips high, 0.7 8 572, in Form2's 9 810.
    QTest::newRow("2000 cm") << u"2000"_s << u"logMAR 1.0〜0.8 の視標は画面に入りません"_s;
    QTest::newRow("99999999 cm") << u"99999999"_s << u"どの視標も画面に入りません"_s;
    QTest::newRow("300 cm") << u"300"_s << QString();
}

// Each note is there from the keystroke that makes it true, before any
// button is pressed, and goes with the keystroke that makes it untrue.
void TestTopScreen::notesFollowTheEntries()
{
    const QString said = FETCH(QString, said);
    testing::Harness h;
    h.app.start();
    ui::TopScreen* form = h.app.top();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto* distance = child<QLineEdit>(form, ui::TopNames::kDistance);
    auto* message = child<QLabel>(form, ui::TopNames::kMessage);
    distance->selectAll();
    QTest::keyClicks(distance, FETCH(QString, distance));
    // isVisibleTo asks whether the label itself is hidden within the form, whatever the state of
    // the window.
    QCOMPARE(message->isVisibleTo(form), !said.isEmpty());
    // An empty text is contained in any caption, so for the 300 cm row only the visibility check
    // above decides.
    QVERIFY2(testing::caption(message).contains(said), qPrintable(testing::caption(message)));
    distance->selectAll();
    QTest::keyClicks(distance, u"300"_s);
    QVERIFY2(!message->isVisibleTo(form), qPrintable(testing::caption(message)));
    QTest::keyClick(distance, Qt::Key_Backspace); // "30": too short for the smallest gaps
    QVERIFY(testing::caption(message).contains(u"切れ目を 1 画素以上で描ける"_s));
    // The box reads 300 again, and this one keystroke must take the note away.
    QTest::keyClick(distance, Qt::Key_0);
    QVERIFY(!message->isVisibleTo(form));
}

void TestTopScreen::saysWhichLightRingsAreDrawnFor()
{
    testing::Harness h;
    h.app.start();
    ui::TopScreen* form = h.app.top();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const auto* line = child<QLabel>(form, ui::TopNames::kRingLight);
    QVERIFY(!line->isVisible()); // sRGB: nothing to say
    // Builds the bytes of an ICC profile with sRGB's primaries but a plain 2.4 power curve, so it
    // differs from sRGB in tone only. The description is the name the line is expected to quote.
    const auto profile = [](const QString& description) {
        QColorSpace tv(QColorSpace::Primaries::SRgb, 2.4f);
        tv.setDescription(description);
        return tv.iccProfile();
    };
    h.profiles.setProfile(profile(u"TV 2.4"_s));
    QVERIFY(testing::waitFor([&] { return line->isVisible(); }));
    QCOMPARE(line->text(), u"視標の濃さは、このモニターの色プロファイル（TV 2.4）に合わせています。"_s);
    // Equal while the text fits; the long name below makes the two differ.
    QCOMPARE(line->accessibleName(), line->text());
    // Between the entries and the mode rows, on one line: no control of the design moves or is covered.
    for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != line && control->isVisible())
            QVERIFY2(!control->geometry().intersects(line->geometry()), qPrintable(control->objectName()));
    QCOMPARE(child(form, "Shape2")->geometry(), testing::expectedRect(2400, 5160, 6735, 855));

    // A long description is cut short where it shows and read whole.
    const QString longName =
        u"Calibrated 2026-12-15, D65, 120 cd/m2, gamma 2.4, a television in the examination room"_s;
    h.profiles.setProfile(profile(longName));
    // Waits on the accessible name, because the line is already visible from the profile before:
    // waiting for visibility would end at once, perhaps with the old text.
    QVERIFY(testing::waitFor([&] { return line->accessibleName().contains(longName); }));
    QVERIFY(line->text().contains(QChar(0x2026)));
    // Measured in the label's own font, so the shortened text must really fit its width and not
    // merely carry the ellipsis.
    QVERIFY(QFontMetrics(line->font()).horizontalAdvance(line->text()) <= line->width());

    // sRGB's own profile, or one that cannot be used: nothing to say.
    for (const QByteArray& srgb : {QColorSpace(QColorSpace::SRgb).iccProfile(), QByteArray("not a profile")}) {
        // Brings the line back before each case. Otherwise the second case would find it hidden
        // already and would pass without testing anything.
        h.profiles.setProfile(profile(u"TV 2.4"_s));
        QVERIFY(testing::waitFor([&] { return line->isVisible(); }));
        h.profiles.setProfile(srgb);
        QVERIFY(testing::waitFor([&] { return !line->isVisible(); }));
    }
}

// Supplies main() for this test class. The .moc include that follows is needed because a Q_OBJECT
// class is declared in a .cpp file, where its generated code has to be compiled in the same unit.
QTEST_MAIN(TestTopScreen)
#include "tst_topscreen.moc"
