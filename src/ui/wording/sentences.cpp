#include "ui/wording/sentences.h"

#include "core/scale.h"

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
    return {};
}

QString measureAgain()
{
    return u"この四角形のたてとよこは、別のモニターか、別の解像度・拡大率で測った長さです。\n"
           u"この画面で四角形を測り直して、たてとよこを入力して下さい。"_s;
}

QString squareNote(core::SquareNote note, int side)
{
    switch (note) {
    case core::SquareNote::StillDefaults:
        return u"このモニターでは、四角形はおよそ %1 mm です。\n"
               u"たてとよこを定規で測って入力して下さい。"_s.arg(side);
    case core::SquareNote::FarOff:
        return u"入力した長さは、このモニターの大きさから見込まれる約 %1 mm と大きく違います。\n"
               u"mm で測っているか確かめて下さい。"_s.arg(side);
    case core::SquareNote::None:
        break;
    }
    return {};
}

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

QString noRing(core::RingPlace place)
{
    // Why, then on a line of its own what to do.
    const QString moveBack = u"\nこのウィンドウを四角形を測ったモニターに戻して下さい。"_s;
    const QString measureHere = u"トップ画面をこのモニターに移して、四角形を測り直して下さい。"_s;
    switch (place) {
    case core::RingPlace::Home:
        break;
    case core::RingPlace::OtherMonitor:
        return u"このモニターは、トップ画面の四角形を測ったモニターではないため、視標を正しい大きさで示せません。"_s
               + moveBack + u"または、"_s + measureHere;
    case core::RingPlace::AcrossMonitors:
        return u"視標が 2 つのモニターにまたがるため、正しい大きさで示せません。"_s + moveBack;
    case core::RingPlace::ModeChanged:
        return u"四角形を測ったあとで、このモニターの解像度か拡大率が変わったため、視標を正しい大きさで示せません。"_s
               + u"\n解像度と拡大率を元に戻すか、トップ画面で四角形を測り直して下さい。"_s;
    case core::RingPlace::HomeGone:
        return u"四角形を測ったモニターが見つからないため、視標を正しい大きさで示せません。\n"_s + measureHere;
    }
    return {};
}

QString intervalRefused(int longest)
{
    return u"「提示間隔」には 1 から %1 までの秒数を入力して下さい。"_s.arg(longest);
}

QString printOutcome(core::PrintOutcome outcome, const QString& printer, const QString& reason)
{
    switch (outcome) {
    case core::PrintOutcome::Printed:
        return {};
    case core::PrintOutcome::Refused:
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

QString pdfName(const QString& when) { return u"視力測定 %1.pdf"_s.arg(when); }

QString pdfSaved(const QString& path) { return u"PDF ファイル「%1」に保存しました。"_s.arg(path); }

namespace {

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

QString screenAwakeReason() { return u"視力検査の視標を表示中"_s; }

} // namespace ui::sentences
