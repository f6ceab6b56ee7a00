/*
 * Builds the Japanese sentences the program shows about measuring, rings, runs, printing and
 * saving. The functions keep no state: each picks its words by the enum, level or flag it is given
 * and fills in the numbers and names. For the notes, an empty string means that there is nothing
 * to say, so a caller can show or hide a message by that alone. Shared pieces, such as the
 * expected sides or the cause of a failed save, come from small helpers so that messages agree
 * with each other.
 */
#include "ui/wording/sentences.h"

#include "core/scale.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui::sentences {

QString entryRefused(core::Entry entry)
{
    switch (entry) {
    case core::Entry::Distance:
        return u"「距離」には目から画面までの距離を、0 より大きい数で入力して下さい（cm 単位）。"_s;
    case core::Entry::Height:
        return u"「たて」には四角形のたての長さを、0 より大きい数で入力して下さい（mm 単位）。"_s;
    case core::Entry::Width:
        return u"「よこ」には四角形のよこの長さを、0 より大きい数で入力して下さい（mm 単位）。"_s;
    }
    // The switches here have no default case, which lets a compiler warn when a new enumerator
    // lacks its words; a value outside the cases ends in this empty text.
    return {};
}

QString measureAgain()
{
    return u"この四角形のたてとよこは、別のモニターか、別の解像度・拡大率で測った長さです。\n"
           u"この画面で四角形を測り直して、たてとよこを入力して下さい。"_s;
}

namespace {

// The expected sides, as one length where they round alike.
QString expectedSides(QSizeF expected)
{
    // The sides are compared after rounding, so two equal figures are never shown as different
    // lengths: 69.6 by 70.3 becomes "70 mm", while 69.4 by 70.3 is given as a width and height of
    // 69 and 70.
    const int height = qRound(expected.height()), width = qRound(expected.width());
    return height == width ? u"%1 mm"_s.arg(height) : u"たて %1 mm、よこ %2 mm"_s.arg(height).arg(width);
}

} // namespace

// Without an expected size the middle sentence drops out, and the text goes straight from the
// untouched default to the request to measure.
QString notMeasured(const std::optional<QSizeF>& expected)
{
    return u"四角形のたてとよこは、まだ測っていません（初めの値の %1 mm のままです）。\n"_s.arg(core::kDesignSide)
           + (expected ? u"このモニターでは、四角形はおよそ %1 です。"_s.arg(expectedSides(*expected)) : QString())
           + u"定規で測って入力して下さい。"_s;
}

QString squareNote(core::SquareNote note, QSizeF expected)
{
    // Added only where a typed side is far off, since a wrong unit is a likely reason: a length
    // typed in centimetres is ten times too small. It starts with a line break to stand on its own
    // line.
    const QString check = u"\nmm で測っているか確かめて下さい。"_s;
    switch (note) {
    case core::SquareNote::StillDefaults:
        return u"このモニターでは、四角形はおよそ %1 です。\n"_s.arg(expectedSides(expected))
               + u"たてとよこを定規で測って入力して下さい。"_s;
    case core::SquareNote::HeightFarOff:
        return u"入力した「たて」は、このモニターの大きさから見込まれる約 %1 mm と大きく違います。"_s.arg(
                   qRound(expected.height()))
               + check;
    case core::SquareNote::WidthFarOff:
        return u"入力した「よこ」は、このモニターの大きさから見込まれる約 %1 mm と大きく違います。"_s.arg(
                   qRound(expected.width()))
               + check;
    case core::SquareNote::BothFarOff:
        return u"入力したたてとよこは、このモニターの大きさから見込まれる約 %1 と大きく違います。"_s.arg(
                   expectedSides(expected))
               + check;
    case core::SquareNote::None:
        break;
    }
    return {};
}

// `level` is the smallest ring whose gap still covers a pixel. The last level means that every
// ring can be drawn, so there is no text; 0 means that none can, and then no ring's figures are
// named.
QString drawingLimit(int level)
{
    if (level == core::kLastLevel)
        return {};
    const QString limit = level == 0 ? u"この設定とこの画面では、どの視標も切れ目が 1 画素未満になります。"_s
                                     : u"この設定とこの画面で切れ目を 1 画素以上で描ける最も小さい視標は、"_s
                                           + core::logmarText(level) + core::decimalText(level) + u" です。"_s;
    return limit + u"より小さい視標を正しく示すには、測定距離を長くするか、より精細な画面を使って下さい。"_s;
}

QString ringLight(const QString& description)
{
    return description.isEmpty()
               ? u"視標の濃さは、このモニターの色プロファイルに合わせています。"_s
               : u"視標の濃さは、このモニターの色プロファイル（%1）に合わせています。"_s.arg(description);
}

// `level` is the largest ring that fits, so those before it are too big. At kFirstLevel nothing is
// cut off and the text is empty; 0 means that no ring fits, and is tested first because level - 1
// would then be no level. At kFirstLevel + 1 a single ring is named; at kFirstLevel + 3 the range
// runs from kFirstLevel to kFirstLevel + 2.
QString fitLimit(int level)
{
    if (level == core::kFirstLevel)
        return {};
    const QString levels = level == 0 ? u"どの視標も"_s
                           : level - 1 == core::kFirstLevel
                               ? core::logmarText(core::kFirstLevel) + u" の視標は"_s
                               : core::logmarText(core::kFirstLevel) + u"〜"_s
                                     + core::oneDecimal(core::logmar(level - 1)) + u" の視標は"_s;
    return u"この距離では、"_s + levels + u"画面に入りません。"_s
           + u"大きな視標も示すには、測定距離を短くするか、大きな画面を使って下さい（距離は cm 単位です）。"_s;
}

QString noRing(core::RingPlace place, bool measured)
{
    // Why, then on a line of its own what to do. Sides never typed were
    // measured nowhere: they are the defaults of the monitor the top screen
    // first showed on.
    const QString home = measured ? u"四角形を測ったモニター"_s : u"トップ画面が最初に出たモニター"_s;
    const QString moveBack = u"\nこのウィンドウを"_s + home + u"に戻して下さい。"_s;
    const QString measureHere = measured ? u"トップ画面をこのモニターに移して、四角形を測り直して下さい。"_s
                                         : u"トップ画面をこのモニターに移して、四角形を測って下さい。"_s;
    // The advice follows what can help in each case. On another monitor the user may move back or
    // measure there; across two monitors only moving back helps, as no one measurement suits both;
    // after a change of mode the old mode or a new measurement will do; and with the home monitor
    // gone, only measuring here is left.
    switch (place) {
    case core::RingPlace::Home:
        break;
    case core::RingPlace::OtherMonitor:
        return (measured
                    ? u"このモニターは、トップ画面の四角形を測ったモニターではないため、視標を正しい大きさで示せません。"_s
                    : u"四角形をまだ測っていないため、このモニターでは視標を正しい大きさで示せません。"_s)
               + moveBack + u"または、"_s + measureHere;
    case core::RingPlace::AcrossMonitors:
        return u"視標が 2 つのモニターにまたがるため、正しい大きさで示せません。"_s + moveBack;
    case core::RingPlace::ModeChanged:
        return (measured ? u"四角形を測ったあとで"_s : u"トップ画面が出たあとで"_s)
               + u"、このモニターの解像度か拡大率が変わったため、視標を正しい大きさで示せません。"_s
               + (measured ? u"\n解像度と拡大率を元に戻すか、トップ画面で四角形を測り直して下さい。"_s
                           : u"\n解像度と拡大率を元に戻すか、トップ画面で四角形を測って下さい。"_s);
    case core::RingPlace::HomeGone:
        return home + u"が見つからないため、視標を正しい大きさで示せません。\n"_s + measureHere;
    }
    return {};
}

// `smallest` matters only for a gap under a pixel, where it has the meaning of drawingLimit()'s
// level: 0 says that every size has the same trouble.
QString ringNote(core::RingFit fit, int smallest)
{
    switch (fit) {
    case core::RingFit::Whole:
        break;
    case core::RingFit::GapUnderPixel:
        return u"この大きさの視標は、この設定とこの画面では切れ目が 1 画素未満で、正しく描けません。\n"_s
               + (smallest == 0 ? u"どの大きさの視標も同じです。"_s
                                : u"切れ目を正しく描ける最も小さい視標は、"_s + core::logmarText(smallest)
                                      + core::decimalText(smallest) + u" です。"_s);
    case core::RingFit::LargerThanWindow:
        return u"この大きさの視標は、この距離では画面に入りきらず、一部が欠けています。"_s;
    }
    return {};
}

QString countNote(const core::RunEntry& count)
{
    switch (count.note) {
    case core::RunEntryNote::Fine:
        break;
    case core::RunEntryNote::Refused:
        // On refusal `value` is the count still in force, not what was typed. The bound 32767 is
        // written into the sentence, unlike the interval's, which is passed in, so a change of the
        // bound must be made here too.
        return u"「提示回数」には、視標を出す回数を整数で入力して下さい（32767 まで。いまは %1 回のままです）。"_s.arg(
            count.value);
    case core::RunEntryNote::PresentsNothing:
        return u"提示回数が 0 以下のため、START を押しても視標は出ません。"_s;
    case core::RunEntryNote::Rounded:
        return u"提示回数は %1 回として使います。"_s.arg(count.value);
    }
    return {};
}

QString intervalNote(const core::RunEntry& interval, int longest)
{
    switch (interval.note) {
    case core::RunEntryNote::Fine:
        break;
    case core::RunEntryNote::Refused:
        return intervalRefused(longest);
    case core::RunEntryNote::PresentsNothing:
        // Zero gets its own reason first, then the same sentence on the permitted range as a
        // refused entry.
        return u"提示間隔が 0 秒では、視標は出ません。"_s + intervalRefused(longest);
    case core::RunEntryNote::Rounded:
        return u"提示間隔は %1 秒として使います。"_s.arg(interval.value);
    }
    return {};
}

QString runProgress(core::RunState state, int presented, int count)
{
    switch (state) {
    case core::RunState::None:
        break;
    case core::RunState::Running:
        // The total comes first in the Japanese, then the rings presented. A count below zero is
        // shown as 0: a count of -3 with nothing presented reads as 0 of 0.
        return u"連続ランダム提示中：%1 回のうち %2 回を提示しました。"_s.arg(std::max(count, 0)).arg(presented);
    case core::RunState::Stopped:
        return u"STOP で止めました（%1 回のうち %2 回を提示しました）。"_s.arg(std::max(count, 0)).arg(presented);
    case core::RunState::Ended:
        return u"連続ランダム提示が終わりました（%1 回提示しました）。"_s.arg(presented);
    }
    return {};
}

QString intervalRefused(int longest)
{
    return u"「提示間隔」には 1 から %1 までの秒数を入力して下さい。"_s.arg(longest);
}

// The wording separates a page that will not come out (Refused, NotPrinted) from one still waiting
// (Paused, Unreachable, Stopped) and one whose fate is unknown (Unconfirmed). `reason` is used
// only for Refused and Stopped, and ignored otherwise.
QString printOutcome(core::PrintOutcome outcome, const QString& printer, const QString& reason)
{
    switch (outcome) {
    case core::PrintOutcome::Printed:
        return {};
    case core::PrintOutcome::Refused:
        // The reason is filled into a text of its own and then joined on, so a "%1" within the
        // printer's name is not mistaken for its place.
        return u"プリンタ「%1」は、いま印刷を受け付けていないため、印刷されませんでした。"_s.arg(printer)
               + (reason.isEmpty() ? QString() : u"（プリンタからの知らせ：%1）"_s.arg(reason));
    case core::PrintOutcome::Paused:
        return u"プリンタ「%1」は一時停止しています。このページは、プリンタが再開されるまで印刷を待っています。"_s.arg(
            printer);
    case core::PrintOutcome::Unreachable:
        return u"プリンタ「%1」に接続できないため、このページの印刷は保留されています。プリンタの電源とケーブルを確かめて下さい。"_s
            .arg(printer);
    case core::PrintOutcome::NotPrinted:
        return u"プリンタ「%1」で、このページは印刷されませんでした（印刷が取り消されたか、中止されました）。"_s.arg(
            printer);
    case core::PrintOutcome::Stopped:
        return u"プリンタ「%1」は、用紙切れや紙詰まりなどのエラーで止まっています。このページは、プリンタが直るまで印刷を待っています。"_s
                   .arg(printer)
               + (reason.isEmpty() ? QString() : u"（プリンタからの知らせ：%1）"_s.arg(reason));
    case core::PrintOutcome::Unconfirmed:
        return u"プリンタ「%1」に送ったこのページが印刷されたかどうかは、印刷スプーラーから知らされませんでした。ページが出てきたかを確かめて下さい。"_s
            .arg(printer);
    }
    return {};
}

QString printNotSent(const QString& printer)
{
    return u"プリンタ「%1」に印刷できませんでした。プリンタの状態を確かめて下さい。"_s.arg(printer);
}

QString saveAsPdf() { return u"画面のハードコピーを PDF ファイルとして保存しますか？"_s; }

QString noPrinter() { return u"プリンタが見つかりません。"_s + saveAsPdf(); }

QString savePdfTitle() { return u"PDF ファイルとして保存"_s; }

// `when` goes into the file name unchanged, so it must hold no character that a file name cannot,
// such as a colon on Windows.
QString pdfName(const QString& when) { return u"視力測定 %1.pdf"_s.arg(when); }

QString pdfSaved(const QString& path) { return u"PDF ファイル「%1」に保存しました。"_s.arg(path); }

namespace {

// Unlike the notes above, this is never empty: its callers set it inside a longer message, so
// Other gets a general sentence.
QString causeOf(core::SaveFailure failure)
{
    switch (failure) {
    case core::SaveFailure::DiskFull:
        return u"ディスクに空きがありません。"_s;
    case core::SaveFailure::FolderNotWritable:
        return u"このフォルダには書き込めません。"_s;
    case core::SaveFailure::NoSuchFolder:
        return u"保存先のフォルダがありません。"_s;
    case core::SaveFailure::Other:
        break;
    }
    return u"ファイルに書き込めませんでした。"_s;
}

} // namespace

QString pdfNotSaved(const QString& path, core::SaveFailure failure)
{
    // Both values go in with one arg() call, so a path such as "a%2.pdf" keeps its "%2"; chained
    // calls would put the cause there. The next sentence is true only as long as a failed save
    // leaves no partial file and does not touch an existing one.
    return u"PDF ファイル「%1」を保存できませんでした。%2\n"_s.arg(path, causeOf(failure))
           + u"ファイルは作られていません（同じ名前のファイルがあったときは、そのままです）。"_s;
}

QString saveElsewhere() { return u"別の場所か別の名前で保存しますか？"_s; }

QString pageNotWritten(const QString& printer, core::SaveFailure failure)
{
    return u"印刷するページをファイルに書き出せなかったため、プリンタ「%1」には送っていません。%2"_s.arg(
        printer, causeOf(failure));
}

// As Qt's own Japanese says them, with the same keys (Alt+Y, Alt+N).
QString yes() { return u"はい(&Y)"_s; }
QString no() { return u"いいえ(&N)"_s; }
QString folderKind() { return u"フォルダ"_s; }
QString fileKind(const QString& suffix)
{
    // The suffix is matched in any case, so "PDF" and "pdf" read alike; others are shown in
    // capitals, "txt" as "TXT".
    return suffix.compare(u"pdf"_s, Qt::CaseInsensitive) == 0 ? u"PDF 文書"_s : u"%1 ファイル"_s.arg(suffix.toUpper());
}

QString screenAwakeReason() { return u"視力検査の視標を表示中"_s; }

} // namespace ui::sentences
