#include "ui/wording/phrases.h"

namespace ui {
namespace {

constexpr QChar kWordJoiner(0x2060);
constexpr QChar kNoBreakSpace(0x00A0);

bool isHiragana(QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x309F; }

bool isJapanese(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

bool isPunctuation(QChar c) { return QStringView(u"、。，．！？：").contains(c); }
bool closes(QChar c) { return QStringView(u"）」』").contains(c); }
bool opensPhrase(QChar c) { return QStringView(u"（「『").contains(c); }
// Kana that never begin a phrase: small kana, the long vowel mark, iteration marks.
bool continues(QChar c) { return QStringView(u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮーゝゞヽヾ々").contains(c); }

// Particles: a single one of them between kanji ends a phrase (四角形を|測った),
// where other single hiragana are part of a word (受け付け, 取り消され).
bool isParticle(QChar c) { return QStringView(u"をがはにでとのもへや").contains(c); }

// Whether a line may end between the characters at `i - 1` and `i`.
bool mayBreak(const QString& s, qsizetype i)
{
    const QChar a = s[i - 1];
    const QChar b = s[i];
    if (!isJapanese(a) && !isJapanese(b))
        return true; // as Qt wraps it
    if (isPunctuation(b) || closes(b) || continues(b))
        return false;
    if (a.isSpace() || b.isSpace() || isPunctuation(a) || opensPhrase(b))
        return true;
    if (closes(a))
        return !isHiragana(b); // 「事務室」は
    if (!isHiragana(a) || isHiragana(b))
        return false;
    // The end of a run of hiragana before kanji or katakana.
    const bool single = i < 2 || !isHiragana(s[i - 2]);
    return !single || isParticle(a);
}

} // namespace

QString phrased(const QString& sentence)
{
    QString out;
    out.reserve(sentence.size() * 2);
    int brackets = 0; // a bracket's contents are one phrase: （小数視力 0.50）
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        const QChar c = sentence[i];
        if (i > 0 && (brackets > 0 || !mayBreak(sentence, i)))
            out += kWordJoiner;
        out += brackets > 0 && c == u' ' ? kNoBreakSpace : c;
        brackets += c == u'（' ? 1 : c == u'）' && brackets > 0 ? -1 : 0;
    }
    return out;
}

QString unphrased(const QString& text)
{
    QString out = text;
    return out.remove(kWordJoiner).replace(kNoBreakSpace, u' ');
}

} // namespace ui
