#pragma once
// The continuous presentation's two entries, the number of rings and the
// interval, as typed: whether they can be used, and as what. A whole number
// that fits 16 bits, a fraction rounded to it (halves to even).
#include <QString>
#include <QtGlobal>

namespace core {

enum class RunEntryNote {
    Fine,            // a whole number a run can use as it is
    Refused,         // not a number, or beyond what the entry can hold: the last usable value stays
    PresentsNothing, // usable, but a run with it presents nothing
    Rounded,         // a fraction, used rounded
};

struct RunEntry {
    RunEntryNote note = RunEntryNote::Fine;
    qint16 value = 0; // the value used: the text's, or where refused the one kept
    bool operator==(const RunEntry&) const = default;
};

// The number of rings a run presents: 0 or less presents none. `kept` is
// the last usable one.
RunEntry readCount(const QString& text, qint16 kept);
// The seconds between two rings, 0 to `longest`: 0 presents none.
RunEntry readInterval(const QString& text, int longest, qint16 kept);

} // namespace core
