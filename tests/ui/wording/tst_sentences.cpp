/*
 * Checks the Japanese sentences the program shows: what refusals must say, where their lines may
 * end, and how they wrap at the widths of the labels that show them. Phrasing puts U+2060, the
 * word joiner, between characters that must stay on one line, and unphrasing takes it out again.
 * The tests look at this from three sides: the joiners in the string, the lines a text layout
 * makes of it, and the pixels a label draws. The expected lines depend on the fonts, so the
 * application is set up before the rest runs.
 */
#include "core/monitor.h"
#include "core/settings.h"
#include "fetch.h"
#include "pictures.h"
#include "testapp.h"
#include "ui/form/fonts.h"
#include "ui/wording/phrases.h"
#include "ui/wording/sentences.h"

#include <QImage>
#include <QLabel>
#include <QSysInfo>
#include <QTextLayout>

using namespace Qt::StringLiterals;

class TestSentences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refusalsNameTheirEntry();
    void everyRefusalSaysWhatToDo();
    // Qt Test calls the function ending in _data first, then the test of the same name once for
    // each row it added. The column names there have to match those fetched in the test.
    void phrases_data();
    void phrases();
    void messagesWrapBetweenPhrases_data();
    void messagesWrapBetweenPhrases();
    void joinersShowNothing();
};

void TestSentences::initTestCase() { testing::initApplication(); } // the program's fonts

void TestSentences::refusalsNameTheirEntry()
{
    const std::pair<core::Entry, QString> entries[] = {{core::Entry::Distance, u"「距離」"_s},
                                                       {core::Entry::Height, u"「たて」"_s},
                                                       {core::Entry::Width, u"「よこ」"_s}};
    for (const auto& [entry, name] : entries) {
        const QString text = ui::sentences::entryRefused(entry);
        // The name has to open the sentence, corner brackets included; a text that mentions the
        // entry only further on fails.
        QVERIFY2(text.startsWith(name), qPrintable(text));
    }
}

void TestSentences::everyRefusalSaysWhatToDo()
{
    using core::RingPlace;
    for (bool measured : {true, false}) {
        // Home is left out of this list because its text is empty and would fail the first check;
        // it has its own check after the loop.
        for (RingPlace place :
             {RingPlace::OtherMonitor, RingPlace::AcrossMonitors, RingPlace::ModeChanged, RingPlace::HomeGone}) {
            const QString text = ui::sentences::noRing(place, measured);
            QVERIFY2(text.contains(u"正しい大きさで示せません"_s), qPrintable(text));
            QVERIFY2(text.endsWith(u"下さい。"_s), qPrintable(text));
            // Sides never typed were measured nowhere.
            QVERIFY2(measured || !text.contains(u"測った"_s), qPrintable(text));
        }
        QVERIFY(ui::sentences::noRing(RingPlace::Home, measured).isEmpty());
    }
}

// Where a line may end in `sentence`, shown as "|".
static QString lineEnds(const QString& sentence)
{
    const QString joined = ui::phrased(sentence);
    QString shown;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        if (joined[i] == QChar(0x2060))
            continue;
        // U+2FFF parts Latin letters and figures from kana, kanji, Japanese punctuation and
        // full-width forms. One neighbour above it is enough, so a break between a figure and a
        // kanji counts, while two Latin letters get no bar.
        const bool japanese = !shown.isEmpty() && (shown.back().unicode() > 0x2FFF || joined[i].unicode() > 0x2FFF);
        // A bar means no joiner stands just before this character. In 視標を正しい a joiner follows 視
        // and 標 but not を, which gives 視標を|正しい. Breaks at spaces are left unmarked. The index i -
        // 1 is in range because `shown` already holds a character.
        if (japanese && joined[i - 1] != QChar(0x2060) && !joined[i].isSpace() && !shown.back().isSpace())
            shown += u'|';
        shown += joined[i];
    }
    return shown;
}

void TestSentences::phrases_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("lineEnds");
    QTest::newRow("after particles, before kanji and katakana")
        << u"視標を正しい大きさで示せません。"_s << u"視標を|正しい|大きさで|示せません。"_s;
    QTest::newRow("after punctuation; katakana runs and their particles kept")
        << u"このモニターは、トップ画面の"_s << u"この|モニターは、|トップ画面の"_s;
    // Neither っ nor ー may come after a bar, so the only break is the one before the katakana word.
    QTest::newRow("a small kana and the long vowel mark never begin a line")
        << u"測ったモニター"_s << u"測った|モニター"_s;
    QTest::newRow("brackets: a name kept with its particle")
        << u"プリンタ「事務室」は、いま"_s << u"プリンタ|「事務室」は、|いま"_s;
    // The space inside the brackets comes back as U+00A0, which does not break, while those around
    // the 1 stay plain spaces where a line may still end.
    QTest::newRow("spaces as Qt wraps them, but within brackets")
        << u"切れ目が 1 画素未満（cm 単位）"_s << u"切れ目が 1 画素未満|（cm\u00A0単位）"_s;
    // The け between 受 and 付 belongs to the word and gets no bar; the を between 形 and 測 is a
    // particle and does.
    QTest::newRow("okurigana inside a word, a particle between kanji")
        << u"受け付けていないため、四角形を測り直して"_s << u"受け付けていないため、|四角形を|測り直して"_s;
}

void TestSentences::phrases()
{
    QCOMPARE(lineEnds(FETCH(QString, sentence)), FETCH(QString, lineEnds));
    // Phrasing must be reversible: without its joiners, and with no-break spaces plain again, the
    // text is the one that went in.
    QCOMPARE(ui::unphrased(ui::phrased(FETCH(QString, sentence))), FETCH(QString, sentence));
}

void TestSentences::messagesWrapBetweenPhrases_data()
{
    QTest::addColumn<QString>("sentence");
    // There are 1440 twips to the inch, so 15 to a pixel at 96 dpi: 9600 twips are 640, 3840 are
    // 256, 9540 are 636 and 11400 are 760.
    QTest::addColumn<double>("width"); // the label's, in logical pixels at 96 dpi
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    // The same mark stands for a line the sentence ends itself and for one the layout wraps, so a
    // row does not tell them apart.
    QTest::addColumn<QString>("lines"); // joined by "／"
    // NoRing: 9600 twips wide, ＭＳ Ｐゴシック 12 pt bold.
    QTest::newRow("another monitor")
        << ui::sentences::noRing(core::RingPlace::OtherMonitor, true) << 640.0 << 12.0 << true
        << u"このモニターは、トップ画面の四角形を測ったモニターではないため、視標を正しい大きさで／示せません。／"
           u"このウィンドウを四角形を測ったモニターに戻して下さい。または、トップ画面をこのモニターに／"
           u"移して、四角形を測り直して下さい。"_s;
    QTest::newRow("the resolution changed")
        << ui::sentences::noRing(core::RingPlace::ModeChanged, true) << 640.0 << 12.0 << true
        << u"四角形を測ったあとで、このモニターの解像度か拡大率が変わったため、視標を正しい大きさで／示せません。／"
           u"解像度と拡大率を元に戻すか、トップ画面で四角形を測り直して下さい。"_s;
    QTest::newRow("the monitor gone") << ui::sentences::noRing(core::RingPlace::HomeGone, true) << 640.0 << 12.0 << true
                                      << u"四角形を測ったモニターが見つからないため、視標を正しい大きさで示せません。／"
                                         u"トップ画面をこのモニターに移して、四角形を測り直して下さい。"_s;
    // The manual screen's Message: 3840 twips, 9.75 pt.
    QTest::newRow("START refused") << ui::sentences::intervalRefused(32) << 256.0 << 9.75 << false
                                   << u"「提示間隔」には 1 から 32 までの秒数を／入力して下さい。"_s;
    // The 5 is the count still in force, which the sentence repeats to say that the refused entry
    // changed nothing.
    QTest::newRow("a count refused")
        << ui::sentences::countNote({core::RunEntryNote::Refused, 5}) << 256.0 << 9.75 << false
        << u"「提示回数」には、視標を出す回数を整数で／入力して下さい／（32767 まで。いまは 5 回のままです）。"_s;
    QTest::newRow("an interval of 0 s")
        << ui::sentences::intervalNote({core::RunEntryNote::PresentsNothing, 0}, 32) << 256.0 << 9.75 << false
        << u"提示間隔が 0 秒では、視標は出ません。／「提示間隔」には 1 から 32 までの秒数を／入力して下さい。"_s;
    QTest::newRow("a run going on") << ui::sentences::runProgress(core::RunState::Running, 12, 300) << 256.0 << 9.75
                                    << false << u"連続ランダム提示中：300 回のうち 12 回を／提示しました。"_s;
    // The mode screens' RingNote: 11400 twips at least, 11.25 pt.
    QTest::newRow("a gap under a pixel")
        << ui::sentences::ringNote(core::RingFit::GapUnderPixel, 8) << 760.0 << 11.25 << false
        << u"この大きさの視標は、この設定とこの画面では切れ目が 1 画素未満で、正しく描けません。／切れ目を正しく描ける最も小さい視標は、logMAR 0.3（小数視力 0.50） です。"_s;
    QTest::newRow("a ring larger than the window")
        << ui::sentences::ringNote(core::RingFit::LargerThanWindow, 0) << 760.0 << 11.25 << false
        << u"この大きさの視標は、この距離では画面に入りきらず、一部が欠けています。"_s;
    // The top screen's Message: 9540 twips, 11.25 pt.
    QTest::newRow("measure again")
        << ui::sentences::measureAgain() << 636.0 << 11.25 << false
        << u"この四角形のたてとよこは、別のモニターか、別の解像度・拡大率で測った長さです。／"
           u"この画面で四角形を測り直して、たてとよこを入力して下さい。"_s;
    QTest::newRow("the sides still the defaults")
        << ui::sentences::squareNote(core::SquareNote::StillDefaults, QSizeF(147, 147)) << 636.0 << 11.25 << false
        << u"このモニターでは、四角形はおよそ 147 mm です。／たてとよこを定規で測って入力して下さい。"_s;
    // The sides differ on purpose: 147 in the text can only come from the height, where 150 would
    // mean the width was taken.
    QTest::newRow("the height far from the expected")
        << ui::sentences::squareNote(core::SquareNote::HeightFarOff, QSizeF(150, 147)) << 636.0 << 11.25 << false
        << u"入力した「たて」は、このモニターの大きさから見込まれる約 147 mm と大きく違います。／mm で測っているか確かめて下さい。"_s;
    QTest::newRow("both far from the expected")
        << ui::sentences::squareNote(core::SquareNote::BothFarOff, QSizeF(147, 147)) << 636.0 << 11.25 << false
        << u"入力したたてとよこは、このモニターの大きさから見込まれる約 147 mm と大きく違います。／mm で測っているか確かめて下さい。"_s;
    QTest::newRow("never measured")
        << ui::sentences::notMeasured(QSizeF(202, 202)) << 636.0 << 11.25 << false
        << u"四角形のたてとよこは、まだ測っていません（初めの値の 61 mm のままです）。／このモニターでは、四角形はおよそ 202 mm です。定規で測って入力して下さい。"_s;
    // With no estimate of the square's size, the sentence giving it is left out and the rest
    // stays.
    QTest::newRow("never measured, no report")
        << ui::sentences::notMeasured(std::nullopt) << 636.0 << 11.25 << false
        << u"四角形のたてとよこは、まだ測っていません（初めの値の 61 mm のままです）。／定規で測って入力して下さい。"_s;
    // Sizes count from 1 at logMAR 1.0 in steps of 0.1. With 4, logMAR 0.7, as the largest that
    // fits, sizes 1 to 3 are the 1.0〜0.8 named here; 0 stands for no size at all.
    QTest::newRow("larger rings than the screens")
        << ui::sentences::fitLimit(4) << 636.0 << 11.25 << false
        << u"この距離では、logMAR 1.0〜0.8 の視標は画面に入りません。大きな視標も示すには、測定距離を／短くするか、大きな画面を使って下さい（距離は cm 単位です）。"_s;
    QTest::newRow("no ring fits")
        << ui::sentences::fitLimit(0) << 636.0 << 11.25 << false
        << u"この距離では、どの視標も画面に入りません。大きな視標も示すには、測定距離を短くするか、大きな／画面を使って下さい（距離は cm 単位です）。"_s;
    QTest::newRow("no ring drawable")
        << ui::sentences::drawingLimit(0) << 636.0 << 11.25 << false
        << u"この設定とこの画面では、どの視標も切れ目が 1 画素未満になります。より小さい視標を正しく／"
           u"示すには、測定距離を長くするか、より精細な画面を使って下さい。"_s;
    // Size 8 is 1.0 - 7 × 0.1 = logMAR 0.3, and 10 to the power -0.3 is the decimal acuity 0.50.
    // The bracket moves to the next line whole.
    QTest::newRow("the smallest drawable, its bracket kept whole")
        << ui::sentences::drawingLimit(8) << 636.0 << 11.25 << false
        << u"この設定とこの画面で切れ目を 1 画素以上で描ける最も小さい視標は、logMAR 0.3／（小数視力 0.50） です。"
           u"より小さい視標を正しく示すには、測定距離を長くするか、より精細な画面を／使って下さい。"_s;
}

void TestSentences::messagesWrapBetweenPhrases()
{
    // Laid out as a word-wrapping label lays out its text.
    QTextLayout layout(ui::phrased(FETCH(QString, sentence)).replace(u'\n', QChar::LineSeparator),
                       ui::makeFont(ui::pgothic(FETCH(double, points), FETCH(bool, bold))));
    QTextOption option;
    // Word wrapping breaks only where Unicode allows it, and U+2060 forbids a break on either
    // side, so the joiners alone hold a phrase together.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    QList<qsizetype> ends; // where each line ends in the phrased text
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what decides how much text the line takes, so its start and length
        // are read only afterwards, and before the next line is created.
        line.setLineWidth(FETCH(double, width));
        lines.append(ui::unphrased(layout.text().mid(line.textStart(), line.textLength())).trimmed());
        ends.append(line.textStart() + line.textLength());
    }
    layout.endLayout();
    const QString shown = lines.join(u'／');
    // Each line ends where a line may end: at a phrase's end or a line of the sentence's own.
    const QString text = layout.text();
    // The last end is left out: it is the length of the text, with no character after it to look
    // at.
    for (qsizetype end : ends.first(ends.size() - 1)) {
        const QChar before = text[end - 1], after = text[end];
        const bool joined = before == QChar(0x2060) || after == QChar(0x2060);
        // A joiner beside the break means a phrase was cut, unless the sentence's own line
        // separator ended the line there.
        QVERIFY2(!joined || before == QChar::LineSeparator, qUtf8Printable(shown));
    }
    // The lines as Debian's fonts lay them out. Another system's font engine
    // (Windows's, under Wine) widens a bold face by a little more, and may
    // take a phrase to the next line sooner.
    if (QSysInfo::kernelType() == u"linux"_s)
        QVERIFY2(shown == FETCH(QString, lines), qUtf8Printable(shown));
}

void TestSentences::joinersShowNothing()
{
    // On one line, a sentence with its joiners is drawn pixel for pixel as without them.
    const QString sentence = ui::sentences::printOutcome(core::PrintOutcome::Refused, u"事務室"_s, u"out of paper"_s);
    QImage drawn[2];
    for (int k = 0; k < 2; ++k) {
        QLabel label(k == 0 ? sentence : ui::phrased(sentence));
        label.setFont(ui::makeFont(ui::pgothic(12, true)));
        label.setWordWrap(true);
        // Wide enough for the whole sentence on one line, so that wrapping cannot make the two
        // pictures differ.
        label.resize(1600, 40);
        drawn[k] = label.grab().toImage();
    }
    // Two blank pictures would be equal as well, so black text has to be found before the
    // comparison means anything.
    QVERIFY(testing::countColour(drawn[0], qRgb(0, 0, 0)) > 0);
    QCOMPARE(drawn[1], drawn[0]);
}

QTEST_MAIN(TestSentences)
#include "tst_sentences.moc"
