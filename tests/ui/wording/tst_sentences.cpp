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
#include <QTextLayout>

using namespace Qt::StringLiterals;

class TestSentences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refusalsNameTheirEntry();
    void everyRefusalSaysWhatToDo();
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
        QVERIFY2(text.startsWith(name), qPrintable(text));
    }
}

void TestSentences::everyRefusalSaysWhatToDo()
{
    using core::RingPlace;
    for (RingPlace place :
         {RingPlace::OtherMonitor, RingPlace::AcrossMonitors, RingPlace::ModeChanged, RingPlace::HomeGone}) {
        const QString text = ui::sentences::noRing(place);
        QVERIFY2(text.contains(u"正しい大きさで示せません"_s), qPrintable(text));
        QVERIFY2(text.endsWith(u"下さい。"_s), qPrintable(text));
    }
    QVERIFY(ui::sentences::noRing(RingPlace::Home).isEmpty());
}

// Where a line may end in `sentence`, shown as "|".
static QString lineEnds(const QString& sentence)
{
    const QString joined = ui::phrased(sentence);
    QString shown;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        if (joined[i] == QChar(0x2060))
            continue;
        const bool japanese = !shown.isEmpty() && (shown.back().unicode() > 0x2FFF || joined[i].unicode() > 0x2FFF);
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
    QTest::newRow("a small kana and the long vowel mark never begin a line")
        << u"測ったモニター"_s << u"測った|モニター"_s;
    QTest::newRow("brackets: a name kept with its particle")
        << u"プリンタ「事務室」は、いま"_s << u"プリンタ|「事務室」は、|いま"_s;
    QTest::newRow("spaces as Qt wraps them, but within brackets")
        << u"切れ目が 1 画素未満（cm 単位）"_s << u"切れ目が 1 画素未満|（cm\u00A0単位）"_s;
    QTest::newRow("okurigana inside a word, a particle between kanji")
        << u"受け付けていないため、四角形を測り直して"_s << u"受け付けていないため、|四角形を|測り直して"_s;
}

void TestSentences::phrases()
{
    QCOMPARE(lineEnds(FETCH(QString, sentence)), FETCH(QString, lineEnds));
    QCOMPARE(ui::unphrased(ui::phrased(FETCH(QString, sentence))), FETCH(QString, sentence));
}

void TestSentences::messagesWrapBetweenPhrases_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<double>("width"); // the label's, in logical pixels at 96 dpi
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("lines"); // joined by "／"
    // NoRing: 9600 twips wide, ＭＳ Ｐゴシック 12 pt bold.
    QTest::newRow("another monitor")
        << ui::sentences::noRing(core::RingPlace::OtherMonitor) << 640.0 << 12.0 << true
        << u"このモニターは、トップ画面の四角形を測ったモニターではないため、視標を正しい大きさで／示せません。／"
           u"このウィンドウを四角形を測ったモニターに戻して下さい。または、トップ画面をこのモニターに／"
           u"移して、四角形を測り直して下さい。"_s;
    QTest::newRow("the resolution changed")
        << ui::sentences::noRing(core::RingPlace::ModeChanged) << 640.0 << 12.0 << true
        << u"四角形を測ったあとで、このモニターの解像度か拡大率が変わったため、視標を正しい大きさで／示せません。／"
           u"解像度と拡大率を元に戻すか、トップ画面で四角形を測り直して下さい。"_s;
    QTest::newRow("the monitor gone") << ui::sentences::noRing(core::RingPlace::HomeGone) << 640.0 << 12.0 << true
                                      << u"四角形を測ったモニターが見つからないため、視標を正しい大きさで示せません。／"
                                         u"トップ画面をこのモニターに移して、四角形を測り直して下さい。"_s;
    // The manual screen's Message: 3540 twips, 9.75 pt.
    QTest::newRow("START refused") << ui::sentences::intervalRefused(32) << 236.0 << 9.75 << false
                                   << u"「提示間隔」には 1 から 32 までの秒数を／入力して下さい。"_s;
    // The top screen's Message: 9540 twips, 11.25 pt.
    QTest::newRow("measure again")
        << ui::sentences::measureAgain() << 636.0 << 11.25 << false
        << u"この四角形のたてとよこは、別のモニターか、別の解像度・拡大率で測った長さです。／"
           u"この画面で四角形を測り直して、たてとよこを入力して下さい。"_s;
    QTest::newRow("the sides still the defaults")
        << ui::sentences::squareNote(core::SquareNote::StillDefaults, 147) << 636.0 << 11.25 << false
        << u"このモニターでは、四角形はおよそ 147 mm です。／たてとよこを定規で測って入力して下さい。"_s;
    QTest::newRow("a side far from the expected")
        << ui::sentences::squareNote(core::SquareNote::FarOff, 147) << 636.0 << 11.25 << false
        << u"入力した長さは、このモニターの大きさから見込まれる約 147 mm と大きく違います。／"
           u"mm で測っているか確かめて下さい。"_s;
    QTest::newRow("no ring drawable")
        << ui::sentences::drawingLimit(0) << 636.0 << 11.25 << false
        << u"この設定とこの画面では、どの視標も切れ目が 1 画素未満になります。より小さい視標を正しく／"
           u"示すには、測定距離を長くするか、より精細な画面を使って下さい。"_s;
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
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(FETCH(double, width));
        lines.append(ui::unphrased(layout.text().mid(line.textStart(), line.textLength())).trimmed());
    }
    layout.endLayout();
    const QString shown = lines.join(u'／');
    QVERIFY2(shown == FETCH(QString, lines), shown.toLocal8Bit().constData());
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
        label.resize(1600, 40);
        drawn[k] = label.grab().toImage();
    }
    QVERIFY(testing::countColour(drawn[0], qRgb(0, 0, 0)) > 0);
    QCOMPARE(drawn[1], drawn[0]);
}

QTEST_MAIN(TestSentences)
#include "tst_sentences.moc"
