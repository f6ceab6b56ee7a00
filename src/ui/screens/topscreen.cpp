/*
 * Collects the distance and the two sides of the square, stores them in m_settings as they are
 * typed, and requests a mode only when they pass core::checkSettings(). Typing, a change of
 * monitors and a click on a mode button all lead to updateNotes(), which picks the one message to
 * show from the entries, the monitor under the square and the monitor its sides belong to, kept in
 * m_home. An entry refused at a mode button is held in m_entryError and outranks the other notes.
 * Nothing is said until monitorsChanged() has found the window visible and given m_home a monitor.
 * Modes and the end of the program are requested by signals, not carried out here.
 */
#include "ui/screens/topscreen.h"

#include "core/geometry.h"
#include "core/scale.h"
#include "core/squarecheck.h"
#include "core/twips.h"
#include "ui/form/sentencelabel.h"
#include "ui/platform/displaylights.h"
#include "ui/platform/monitors.h"
#include "ui/screens/manualscreen.h"
#include "ui/screens/measurementscreen.h"
#include "ui/wording/sentences.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace ui {

using Names = TopNames;

namespace {

// The smallest client area of the two mode screens: a ring that fits it fits both.
constexpr core::WindowArea kModeArea{std::min(ManualScreen::kWidth, MeasurementScreen::kWidth),
                                     std::min(ManualScreen::kHeight, MeasurementScreen::kHeight)};

constexpr Look kTitle{0xFFC080, 0x804000, LookStyle::Border | LookStyle::Centre};
constexpr Look kHeading{0xFFC080, 0x000000, LookStyle::Border | LookStyle::Centre};

// clang-format off
const ControlRow kTopControls[] = {
    {"Label1(0)",           Kind::Label, "Tavimora ", 480, 240, 5895, 615, pgothic(26.25, true, true), kTitle},
    {Names::kEnd,           Kind::Button, "ＥＮＤ", 8160, 360, 975, 495, pgothic(9.75), {}, "プログラムを終了します"},
    {"Label2(1)",           Kind::Label, "トップ画面", 6480, 480, 1455, 255, pgothic(12, true)},
    {"Label2(0)",           Kind::Label, "あなたの視力をlogMAR配列で測ります", 1440, 960, 5535, 255, pgothic(12, true), kBlueText},
    {"Label1(1)",           Kind::Label, "事前準備 ", 480, 1440, 1815, 375, pgothic(14.25, true), kHeading, "測定の前に視標サイズの調整を行います"},
    {Names::kSquare,        Kind::Rectangle, "", 5640, 1440, 3495, 3495, {}, {0xFFFFC0, kNone, LookStyle::Plain, 2}},
    {"Frame1",              Kind::Frame, "", 480, 1920, 4935, 1695, {}, {0xFFE0C0}, "測定距離による視標サイズを調整します"},
    {Names::kDistanceLabel, Kind::Label, "① ＴＶ画面までの距離の入力", 240, 240, 4335, 375, pgothic(14.25, true), {}, "", true, "Frame1"},
    {"Label2(4)",           Kind::Label, "あなたの目からＴＶ画面までの距離をメジャーで計って下さい。", 600, 600, 2415, 855, pgothic(11.25), kBlueText, "", true, "Frame1"},
    {Names::kDistance,      Kind::TextBox, core::kDefaultTexts[0], 3480, 720, 735, 495, pgothic(18), {kNone, kNone, LookStyle::Border}, "画面までの距離（cm）を入力", true, "Frame1"},
    {"Label2(6)",           Kind::Label, "ｃｍ", 4320, 840, 495, 375, pgothic(15.75), {}, "", true, "Frame1"},
    {"Label2(5)",           Kind::Label, "（100 cm 以上が望ましい。 cm 単位）", 480, 1320, 3735, 255, pgothic(11.25), {}, "", true, "Frame1"},
    {Names::kHeightLabel,   Kind::Label, "たて", 5760, 2520, 735, 255, pgothic(14.25, true), {}, "四角形のたての長さ（mm）を計って下さい"},
    {Names::kHeight,        Kind::TextBox, core::kDefaultTexts[1], 5760, 2880, 735, 495, pgothic(18), {kNone, kNone, LookStyle::Border}, "四角形のたての長さ（mm）を計って下さい"},
    {"Label2(11)",          Kind::Label, "ｍｍ", 6600, 3000, 975, 375, pgothic(15.75)},
    {"Frame2",              Kind::Frame, "", 480, 3720, 4935, 1215, {}, {0xFFE0C0}, "画面の解像度による視標サイズを調整します"},
    {"Label2(7)",           Kind::Label, "② 図形の大きさの入力", 240, 240, 3975, 375, pgothic(14.25, true), {}, "", true, "Frame2"},
    {"Label2(8)",           Kind::Label, "右の図形のたて、よこの長さを、ものさしで正確に測り入力して下さい。 （mm単位）", 600, 600, 4095, 615, pgothic(11.25), kBlueText, "", true, "Frame2"},
    {Names::kWidthLabel,    Kind::Label, "よこ", 6840, 3960, 735, 255, pgothic(14.25, true), {}, "四角形のよこの長さ（mm）を計って下さい"},
    {Names::kWidth,         Kind::TextBox, core::kDefaultTexts[2], 6840, 4320, 735, 495, pgothic(18), {kNone, kNone, LookStyle::Border}, "四角形のよこの長さ（mm）を計って下さい"},
    {"Label2(12)",          Kind::Label, "ｍｍ", 7680, 4440, 975, 375, pgothic(15.75)},
    {"Label1(2)",           Kind::Label, "モード選択", 480, 5160, 1815, 375, pgothic(14.25, true), kHeading, "ⅠまたはⅡを選んで下さい"},
    {"Shape2",              Kind::Rectangle, "", 2400, 5160, 6735, 855},
    {"Label2(2)",           Kind::Label, "Ⅰ マニュアルモード", 2520, 5280, 2775, 255, pgothic(12, true)},
    {Names::kToManual,      Kind::Graphical, "Ⅰ マニュアルモードへ ", 6480, 5280, 2295, 615, gothic(9), {0x80FFFF}, "いろいろな大きさの視標を提示します"},
    {"Label2(14)",          Kind::Label, "視標をマニュアルで提示します", 3000, 5640, 3615, 495, pgothic(11.25), kBlueText},
    {"Shape3",              Kind::Rectangle, "", 2400, 6000, 6735, 1095},
    {"Label2(13)",          Kind::Label, "Ⅱ 視力測定モード", 2520, 6120, 2775, 255, pgothic(12, true)},
    {Names::kToMeasurement, Kind::Graphical, "Ⅱ 視力測定モードへ ", 6480, 6240, 2295, 615, gothic(9), {0x80FF80}, "あなたの視力を測ります"},
    {"Label2(15)",          Kind::Label, "視標の向きを答えることによって視力を測定します", 3000, 6480, 3135, 495, pgothic(11.25), kBlueText},
    // Not part of the design: where an unusable entry is named, under the mode rows;
    // and, between the entries and the mode rows, the light the rings are drawn for.
    {Names::kMessage,       Kind::Label, "", 480, 7200, 9540, 735, pgothic(11.25), {}, "", false},
    {Names::kRingLight,     Kind::Label, "", 480, 4950, 8655, 195, pgothic(9), {kNone, 0x505050}, "", false},
};
// clang-format on

} // namespace

std::span<const ControlRow> TopScreen::table() { return kTopControls; }

// Builds and finds the controls, fills the boxes from the stored texts and connects them. No note
// can appear yet: the window is still hidden, and updateNotes() returns early for a hidden window.
TopScreen::TopScreen(core::ChartSettings& settings, const DisplayLights& lights, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_home(settings.square()), m_lights(lights)
{
    setUpWindow(this, u"Form1"_s, kWidth, kHeight);
    m_controls = build(this, kTopControls);
    m_distanceBox = control<QLineEdit>(m_controls, Names::kDistance);
    m_heightBox = control<QLineEdit>(m_controls, Names::kHeight);
    m_widthBox = control<QLineEdit>(m_controls, Names::kWidth);
    m_toManual = control<QPushButton>(m_controls, Names::kToManual);
    m_toMeasurement = control<QPushButton>(m_controls, Names::kToMeasurement);
    m_end = control<QPushButton>(m_controls, Names::kEnd);
    m_message = control<QLabel>(m_controls, Names::kMessage);
    m_square = control<QWidget>(m_controls, Names::kSquare);
    m_light = control<QLabel>(m_controls, Names::kRingLight);
    tabOrder(m_controls,
             {Names::kDistance, Names::kHeight, Names::kWidth, Names::kToManual, Names::kToMeasurement, Names::kEnd});
    labelFor(m_controls, {{Names::kDistanceLabel, Names::kDistance},
                          {Names::kHeightLabel, Names::kHeight},
                          {Names::kWidthLabel, Names::kWidth}});
    m_distanceBox->setFocus();

    // On a refusal no signal goes out; acceptSettings() has by then shown the reason and put the
    // focus on the entry to mend.
    connect(m_toManual, &QPushButton::clicked, this, [this] {
        if (acceptSettings())
            Q_EMIT manualRequested();
    });
    connect(m_toMeasurement, &QPushButton::clicked, this, [this] {
        if (acceptSettings())
            Q_EMIT measurementRequested();
    });
    connect(m_end, &QPushButton::clicked, this, &TopScreen::endRequested);

    // Every note follows the entries as they are typed; the sides belong to
    // the monitor the square stands on as they are typed.
    for (const auto& [entry, box] :
         {std::pair{core::Entry::Distance, m_distanceBox}, std::pair{core::Entry::Height, m_heightBox},
          std::pair{core::Entry::Width, m_widthBox}}) {
        // Set before textChanged is connected, so that filling the box neither writes the text
        // back into m_settings nor runs updateNotes().
        box->setText(m_settings.text(entry));
        // The entry is captured by copy, because the list of pairs it comes from does not outlive
        // the loop.
        connect(box, &QLineEdit::textChanged, this, [this, entry](const QString& text) {
            // The text is stored as typed, usable or not; checkSettings() judges it afterwards.
            m_settings.type(entry, text);
            updateNotes();
        });
    }
    // textEdited follows only the user's own edits, unlike textChanged, so a text set by code
    // never counts as a measurement. The distance box is left out because a distance to the screen
    // does not depend on the monitor's pixels.
    for (QLineEdit* side : {m_heightBox, m_widthBox})
        connect(side, &QLineEdit::textEdited, this, [this] {
            m_home.measuredOn(squareMonitor());
            updateNotes();
        });
    connect(new MonitorWatch(this), &MonitorWatch::changed, this, &TopScreen::monitorsChanged);
    connect(&m_lights, &DisplayLights::changed, this, &TopScreen::showLight);
}

core::Monitor TopScreen::squareMonitor() const
{
    // A square on no monitor (the top screen left where an unplugged monitor
    // was) belongs to the monitor the platform names for the window.
    const QPoint centre = m_square->geometry().center();
    // Asking for a single pixel at the centre settles a square that straddles two monitors: it
    // belongs to the one its centre is on.
    const QList<core::Monitor> under = monitorsUnder(this, QRect(centre, QSize(1, 1)));
    // If no monitor lies under the square and the window has no screen either, value(0) on the
    // empty list gives a default-constructed Monitor.
    return under.isEmpty() && screen() ? monitorOf(screen()) : under.value(0);
}

void TopScreen::monitorsChanged()
{
    // A hidden window has no settled place yet, so its square must not decide which monitor the
    // sides belong to.
    if (!isVisible())
        return;
    // Only a missing home is filled in. A known one stays when the window moves, which is how
    // noteOnSettings() can tell that the square now stands elsewhere.
    if (!m_home.monitor())
        m_home.assumedOn(squareMonitor()); // until typed, the sides belong where the screen first shows
    // Both calls come after the home is set: showLight() looks up the light of that monitor, and
    // updateNotes() returns without one.
    showLight();
    updateNotes();
}

// Works the message out afresh each time and touches the label only when the outcome differs from
// m_shown.
void TopScreen::updateNotes()
{
    if (!isVisible() || !m_home.monitor())
        return; // nothing is said before the screen is first shown
    // The check names one refused entry at a time. If the distance was refused and is mended while
    // the height is still unusable, the error moves on to the height instead of disappearing.
    const core::SettingsCheck check = core::checkSettings(m_settings.texts());
    // A refused entry is told from a click on a mode button until it is mended.
    if (!m_entryError.isEmpty())
        m_entryError = check.settings ? QString() : sentences::entryRefused(check.entry);
    const Note note = !m_entryError.isEmpty() ? Note{m_entryError, true} : noteOnSettings(check);
    // Most keystrokes leave the note as it is; returning here spares the label a new sentence for
    // each of them.
    if (note == m_shown)
        return;
    m_shown = note;
    showSentence(m_message, note.text, note.error ? kErrorRed : kNoticeBrown);
}

// Returns the first note that applies, so the order of the tests is their priority: where the
// sides were measured, whether they suit this monitor, then what the settings allow to be shown.
// The limits come last because they are worked out from the sides and mean little while those are
// in doubt.
TopScreen::Note TopScreen::noteOnSettings(const core::SettingsCheck& check) const
{
    const core::Monitor here = squareMonitor();
    const bool elsewhere = m_home.placeOf({here}, presentMonitors()) != core::RingPlace::Home;
    // What this monitor's report of its size says of the sides: the square's
    // device pixels on it, from its size in logical pixels.
    const std::optional<QSizeF> expected = core::expectedSquare(here, QSizeF(m_square->size()) * here.scale);
    const core::SquareNote note = core::noteOnSides(expected, m_heightBox->text(), m_widthBox->text());
    // Sides never typed were measured nowhere: say so, wherever the square stands.
    if (!m_home.measured() && (elsewhere || note == core::SquareNote::StillDefaults))
        return {sentences::notMeasured(expected)};
    // With the square elsewhere, this point is reached only by sides that were typed. They were
    // measured on another monitor, whose pixels may differ in size, so this note is marked as an
    // error.
    if (elsewhere)
        return {sentences::measureAgain(), true};
    if (note != core::SquareNote::None)
        return {sentences::squareNote(note, *expected)};
    if (!check.settings)
        return {}; // told when a mode button is pressed
    // Checked against kModeArea, so the limit holds whichever mode is opened. The drawing limit is
    // mentioned only when there is no fit limit to report.
    const QString fit = sentences::fitLimit(core::largestFittingLevel(*check.settings, kModeArea));
    return {fit.isEmpty() ? drawingLimit(*check.settings) : fit};
}

// Describes the light of the monitor the sides belong to, not of the one the window happens to be
// on. Until m_home has a monitor, a default-constructed DisplayLight stands in for it.
void TopScreen::showLight()
{
    const images::DisplayLight light = m_home.monitor() ? m_lights.lightOf(*m_home.monitor()) : images::DisplayLight();
    // The line appears only for a light other than sRGB, and goes away again if the light changes
    // back.
    if (light.isSrgb()) {
        m_light->hide();
        return;
    }
    // One line: a long description is cut short on the screen, and read whole by a screen reader.
    const QFontMetrics metrics(m_light->font());
    const QString mark = u"x"_s; // stands for the description
    // The room for the description is the label's width less the words around it. Those are
    // measured with the mark in place and the mark's own width is added back: a label of 577
    // pixels, a sentence of 200 and a mark of 6 leave 577 - 200 + 6 = 383.
    const int room =
        m_light->width() - metrics.horizontalAdvance(sentences::ringLight(mark)) + metrics.horizontalAdvance(mark);
    // The room turns negative when the surrounding words alone are wider than the label, so it is
    // held at 0. Cutting in the middle keeps both the start and the end of the description
    // readable.
    const QString shown = metrics.elidedText(light.description(), Qt::ElideMiddle, std::max(room, 0));
    m_light->setText(sentences::ringLight(shown));
    m_light->setAccessibleName(sentences::ringLight(light.description()));
    m_light->show();
}

// Decides whether a mode may open, and is where an entry error is first raised. A pass clears an
// earlier error.
bool TopScreen::acceptSettings()
{
    const core::SettingsCheck check = core::checkSettings(m_settings.texts());
    m_entryError = check.settings ? QString() : sentences::entryRefused(check.entry);
    // Runs after m_entryError is set, because that text decides which note wins.
    updateNotes();
    if (check.settings)
        return true;
    // The refused entry is used as the index, so the boxes have to stand in the order of
    // core::Entry's values. The entry is read only on this path, where the check gave no settings.
    const std::array boxes{m_distanceBox, m_heightBox, m_widthBox};
    QLineEdit* box = boxes[static_cast<std::size_t>(check.entry)];
    box->setFocus();
    // With the whole text selected, the next key typed replaces the refused entry.
    box->selectAll();
    return false;
}

QString TopScreen::drawingLimit(const core::Settings& s) const
{
    // Device pixels per twip, the measure ModeScreen::showRingNote() uses too, so both screens
    // judge a gap alike on the same monitor. At 96 DPI and a device pixel ratio of 1.5 it is 96 /
    // 1440 * 1.5 = 0.1, so a gap needs 10 twips to fill one pixel.
    const double pixelsPerTwip = twips::toPixels(1, logicalDpi(this)) * devicePixelRatioF();
    return sentences::drawingLimit(core::smallestDrawableLevel(s, pixelsPerTwip));
}

// The close box takes the same way out as the end button. Ignoring the event keeps the window and
// its entries in place until the receiver of endRequested() acts.
void TopScreen::closeEvent(QCloseEvent* event)
{
    event->ignore(); // the application ends the program and closes every window itself
    Q_EMIT endRequested();
}

} // namespace ui
