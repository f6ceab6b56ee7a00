#pragma once
// Every sentence the program says to a person, but for its controls' own
// captions and names, in one place: a reviewer of the Japanese reads them
// here. The core gives reasons as values (an entry, where a ring would
// stand, what became of a page); they are put into words here.
#include "core/geometry.h"
#include "core/manualsession.h"
#include "core/monitor.h"
#include "core/printjob.h"
#include "core/runentry.h"
#include "core/savefailure.h"
#include "core/settings.h"
#include "core/squarecheck.h"

#include <QSizeF>
#include <QString>
#include <optional>

namespace ui::sentences {

// The top screen.
QString entryRefused(core::Entry entry); // what a usable value of that entry is
QString measureAgain();                  // the square stands elsewhere than where its sides were measured
// The sides are still the defaults, never typed: the square is `expected`
// mm on this monitor, where its report can be trusted.
QString notMeasured(const std::optional<QSizeF>& expected);
// What the monitor's own report of its size says of the sides typed, whose
// expected lengths are `expected` mm; empty where it says nothing.
QString squareNote(core::SquareNote note, QSizeF expected);
// The smallest ring whose gap is a whole device pixel at these settings is
// `level` (0: none): how to show smaller ones. Empty when every ring can be.
QString drawingLimit(int level);
// The largest ring that lies wholly inside the mode screens is `level`
// (0: none): the larger ones do not fit. Empty when every ring does.
QString fitLimit(int level);
// The rings' edges are drawn for the light of the square's monitor, as its
// colour profile `description` (maybe empty) gives it, not for sRGB's.
QString ringLight(const QString& description);

// The mode screens.
// Why no ring is shown, and what to do; empty at home. `measured`: whether
// the sides were ever typed, or are the defaults, which belong to the monitor
// the top screen first showed on.
QString noRing(core::RingPlace place, bool measured);
// What the ring shown is, where it is not whole; `smallest` is the smallest
// ring whose gap can be drawn (0: none).
QString ringNote(core::RingFit fit, int smallest);
QString intervalRefused(int longest); // what START takes

// The continuous presentation's entries as typed, and its run.
QString countNote(const core::RunEntry& count);                      // empty when fine
QString intervalNote(const core::RunEntry& interval, int longest);   // likewise
QString runProgress(core::RunState state, int presented, int count); // empty before the first run

// A hard copy.
QString printOutcome(core::PrintOutcome outcome, const QString& printer, const QString& reason); // empty: printed
QString printNotSent(const QString& printer);
// The page for `printer` could not be written whole, so it was not sent.
QString pageNotWritten(const QString& printer, core::SaveFailure failure);
QString noPrinter();                  // asked: save a PDF file instead?
QString saveAsPdf();                  // asked after an outcome
QString savePdfTitle();               // the file dialog's caption
QString pdfName(const QString& when); // the file name proposed for a page saved at `when`
QString pdfSaved(const QString& path);
QString pdfNotSaved(const QString& path, core::SaveFailure failure); // and that nothing was written
QString saveElsewhere();                                             // asked after that

// A question box's answers, where Qt has no Japanese words for its own.
QString yes();
QString no();
// What the file dialog's list calls a folder, where Qt has no Japanese for it,
// and a file of that suffix, where the system's MIME data has none.
QString folderKind();
QString fileKind(const QString& suffix);

// What the desktop shows while it keeps the screen awake.
QString screenAwakeReason();

} // namespace ui::sentences
