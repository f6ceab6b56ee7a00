/*
 * Turns clicks and keys into answers and drives one measurement from its first ring to its result.
 * An answer is judged at once against the ring on the stage, and the verdict travels as the choice
 * of timer: when that timer fires, countAnswer() passes it to m_measurement, whose reply either
 * presents another ring or swaps the answer buttons for the result sentence.
 * m_measurement.result() doubles as the state of the screen: while it holds a value, keys answer
 * nothing and edits of the distance refresh the spoken sentence. The constructor only wires the
 * controls; the first ring comes from begin().
 */
#include "ui/screens/measurementscreen.h"

#include "core/scale.h"
#include "ui/form/plaincontrols.h"
#include "ui/platform/clock.h"
#include "ui/printing/printservice.h"
#include "ui/rings/answerpicture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace ui {

using Names = MeasurementNames;
using Mode = ModeNames;

namespace {

constexpr Look kWhiteFace{0xFFFFFF};

// clang-format off
const ControlRow kMeasurementControls[] = {
    {"Image1(0)",           Kind::Ring, "", 4080, 3120, 3780, 3780, {}, {}, "", true, nullptr, core::Gap::Up},
    {"Image1(1)",           Kind::Ring, "", 4080, 3120, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Right},
    {"Image1(2)",           Kind::Ring, "", 4080, 3120, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Down},
    {"Image1(3)",           Kind::Ring, "", 4080, 3120, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Left},
    {"Label1(0)",           Kind::Label, "Ⅱ 視力測定モード", 360, 120, 2895, 375, pgothic(14.25, true)},
    {Mode::kBackToTop,      Kind::Graphical, "トップ画面へ", 3120, 120, 1335, 375, gothic(9), {0xFFC080}, "設定画面に帰ります"},
    {Mode::kToOtherMode,    Kind::Graphical, "Ⅰ マニュアルモードへ", 4560, 120, 2055, 375, gothic(9), {0x80FFFF}, "いろいろな大きさの視標を提示できます"},
    {Mode::kEnd,            Kind::Button, "ＥＮＤ", 10680, 120, 855, 375, {}, {}, "プログラムを終了します"},
    {"Label1(1)",           Kind::Label, "切れ目の方向がわかればボタンを押してお答え下さい", 1320, 600, 5535, 375, pgothic(11.25), kBlueText},
    {"Label1(2)",           Kind::Label, "（わからないときは？を押して下さい）", 1560, 840, 4575, 375, pgothic(11.25), kBlueText},
    {"Label2",              Kind::Label, "小さい視標はつぶれて見えない場合もあります", 1320, 1200, 4935, 375, pgothic(11.25), kBlueText},
    {Names::kResultWords0,  Kind::Label, "あなたの視力は", 12120, 1680, 2775, 375, pgothic(15.75, true), {}, "", false},
    {Names::kResultWords1,  Kind::Label, "測定距離", 12000, 2040, 1335, 375, pgothic(14.25, true), {}, "", false},
    {Mode::kDistance,       Kind::TextBox, core::kDefaultTexts[0], 13440, 2040, 615, 375, pgothic(15.75, true), {kNone, kNone, LookStyle::NoBorder}, "", false},
    {Names::kResultWords2,  Kind::Label, "ｃｍ で", 14160, 2040, 975, 375, pgothic(14.25, true), {}, "", false},
    {Names::kLogMarResult,  Kind::Label, "", 12120, 2640, 2535, 375, pgothic(15.75, true), {0x80FFFF, kNone, LookStyle::Border | LookStyle::Centre}, "", false},
    {Names::kResultWords3,  Kind::Label, "です", 14640, 2760, 855, 375, pgothic(12, true), {}, "", false},
    {Names::kDecimalResult, Kind::Label, "小数視力", 12360, 3120, 2895, 495, pgothic(12), {}, "", false},
    {"Shape1",              Kind::RoundRect, "", 12240, 3720, 2415, 2655, {}, {0xFFC0C0}},
    {Names::kAnswerUp,      Kind::Graphical, "", 13080, 3960, 735, 735, {}, kWhiteFace},
    {"VScroll1",            Kind::ScrollBar, "", 15000, 3960, 255, 2175, {}, {}, "", false},
    {Names::kRemeasure,     Kind::Graphical, "再測定", 12720, 4560, 1455, 975, pgothic(15.75, true), {0xFFFFC0}, "もう一度測定します", false},
    {Names::kAnswerLeft,    Kind::Graphical, "", 12360, 4680, 735, 735, {}, kWhiteFace},
    {Names::kAnswerRight,   Kind::Graphical, "", 13800, 4680, 735, 735, {}, kWhiteFace},
    {Names::kDontKnow,      Kind::Graphical, "？", 13200, 4800, 495, 495, pgothic(14.25, true), {}, "わからないとき押して下さい"},
    {Names::kAnswerDown,    Kind::Graphical, "", 13080, 5400, 735, 735, {}, kWhiteFace},
    {"Label1(3)",           Kind::Label, "＜応答ボタン＞", 12120, 6480, 2775, 375, pgothic(14.25, true), {kNone, kNone, LookStyle::Centre}, "切れ目の方向をお答え下さい"},
    {"Label19",             Kind::Label, "Veltrano", 12240, 7920, 2655, 255, pgothic(9.75, true, true), {kNone, 0x0000FF, LookStyle::Centre}},
    {Names::kPrint,         Kind::Button, "ｐｒｉｎｔ", 13200, 8640, 735, 375, {}, {}, "画面のハードコピー"},
    // Not part of the design: under the ring, what the ring shown is where it is not whole.
    {Mode::kRingNote,       Kind::Label, "", 240, 9120, 11400, 735, pgothic(11.25), {0xFFFFFF, kNoticeBrown}, "", false},
};
// clang-format on

// The answer buttons' accessible names, in the order of core::kGaps: where each one's gap is.
constexpr const char16_t* kGapNames[] = {u"上", u"右", u"下", u"左"};

} // namespace

std::span<const ControlRow> MeasurementScreen::table() { return kMeasurementControls; }

// The base is constructed first, so the window, its controls and its ring stage already exist when
// the body looks them up. The measurement is held by reference and its lastGap() is handed to the
// stage, so it has to stay alive as long as the screen uses it.
MeasurementScreen::MeasurementScreen(QWidget* owner, const Context& context, core::Measurement& measurement)
    : ModeScreen(owner, u"Form4"_s, kWidth, kHeight, kMeasurementControls, context, measurement.lastGap()),
      m_measurement(measurement), m_printing(context.printing)
{
    // Comes before everything else in the body: the pictures, the focus and the connections below
    // all use the pointers it fills.
    findControls();
    showGapsOnAnswers();
    // One timer for each verdict, so that which timer fires tells whether the answer was right.
    // ModeScreen::leave() stops timers through findChildren, so both have to be children of this
    // screen for a pending answer to end with it.
    m_correctDelay = context.clock->makeTimer(this);
    m_correctDelay->setObjectName(u"Timer1"_s);
    m_wrongDelay = context.clock->makeTimer(this);
    m_wrongDelay->setObjectName(u"Timer2"_s);
    tabOrder(controls(), {Names::kPrint, Mode::kDistance, Names::kDontKnow, Names::kAnswerLeft, Names::kAnswerDown,
                          Names::kAnswerRight, Names::kAnswerUp, Mode::kEnd, Mode::kBackToTop, Mode::kToOtherMode,
                          Names::kRemeasure});
    labelFor(controls(), {{Names::kResultWords1, Mode::kDistance}});
    m_print->setFocus();
    connect(m_print, &QPushButton::clicked, this, &MeasurementScreen::print);
    connect(&stage(), &RingStage::presented, this, &MeasurementScreen::showDistance);
    connect(m_distance, &QLineEdit::textChanged, this, &MeasurementScreen::distanceTyped);
    // The gap is captured by value, because the loop variable is gone by the time of a click. It
    // converts to a core::Answer in the call.
    for (core::Gap gap : core::kGaps)
        connect(m_answers[core::indexOf(gap)], &QPushButton::clicked, this, [this, gap] { answer(gap); });
    connect(m_dontKnow, &QPushButton::clicked, this, [this] { answer(core::Answer::dontKnow()); });
    connect(m_correctDelay, &Timer::timeout, this, [this] { delayPassed(true); });
    connect(m_wrongDelay, &Timer::timeout, this, [this] { delayPassed(false); });
    connect(m_remeasure, &QPushButton::clicked, this, &MeasurementScreen::remeasure);
}

// Looks the controls up by object name, so each name used here has to match a row of
// kMeasurementControls, and the type asked for has to suit the kind that row gives.
void MeasurementScreen::findControls()
{
    const Controls& controls = this->controls();
    // The same index picks the name and the slot, which holds only while kAnswers follows the
    // order of core::kGaps: Gap::Down finds "Command6" and lands in the third slot.
    for (core::Gap gap : core::kGaps)
        m_answers[core::indexOf(gap)] = control<GraphicalButton>(controls, Names::kAnswers[core::indexOf(gap)]);
    m_dontKnow = control<QPushButton>(controls, Names::kDontKnow);
    m_remeasure = control<QPushButton>(controls, Names::kRemeasure);
    m_print = control<QPushButton>(controls, Names::kPrint);
    m_logMarResult = control<QLabel>(controls, Names::kLogMarResult);
    m_decimalResult = control<QLabel>(controls, Names::kDecimalResult);
    // The 4 has to agree with the length of kResultWords and of m_resultWords.
    for (int i = 0; i < 4; ++i)
        m_resultWords[std::size_t(i)] = control<QLabel>(controls, Names::kResultWords[i]);
    m_distance = control<QLineEdit>(controls, Mode::kDistance);
}

// The answer buttons show only the ring of their gap: screen readers say where it is.
void MeasurementScreen::showGapsOnAnswers()
{
    for (core::Gap gap : core::kGaps) {
        GraphicalButton* button = m_answers[core::indexOf(gap)];
        button->setPicture(std::make_unique<AnswerPicture>(gap));
        button->setAccessibleName(QString::fromUtf16(kGapNames[core::indexOf(gap)]));
    }
}

void MeasurementScreen::print() { m_printing->printWindow(this); }

// Keeps the distance in the result sentence equal to the one the stage presented at, while the box
// itself is still hidden.
void MeasurementScreen::showDistance(int /*level*/, const QString& distance)
{
    // QLineEdit::setText moves the cursor and drops the selection and the undo history, so an
    // unchanged text is left alone.
    if (m_distance->text() != distance)
        m_distance->setText(distance);
}

// Connected to textChanged, so it runs for typing and for showDistance() alike. Before there is a
// result nothing needs refreshing, as setResultShown() builds the sentence when the result comes.
void MeasurementScreen::distanceTyped()
{
    if (m_measurement.result())
        sayResult(); // the distance typed into the result
}

// The timer is stopped before the answer is counted, so that one armed delay counts once and
// answer() finds the timer free again for the next ring.
void MeasurementScreen::delayPassed(bool correct)
{
    (correct ? m_correctDelay : m_wrongDelay)->stop();
    countAnswer(correct);
}

void MeasurementScreen::begin()
{
    // Has to precede present(), since the level presented is read back from the measurement it has
    // just started.
    m_measurement.begin();
    present(m_measurement.level());
}

void MeasurementScreen::answer(core::Answer answer)
{
    // Judged against the ring visible at the click; an armed delay stays as
    // it is. Where no ring can be shown, an answer counts nothing.
    if (stage().withheld())
        return;
    Timer* delay = answer.rightFor(stage().shownGap()) ? m_correctDelay : m_wrongDelay;
    // A repeated answer with the same verdict neither restarts the delay nor counts twice: two
    // right clicks at 0 and 60 ms give one count at 100 ms.
    if (!delay->isActive())
        delay->start(kDelayMs);
}

// Names the button for a key and leaves the clicking to ModeScreen::gateInput(), so a key takes
// the same path as the mouse. The keypad's 6, for example, matches Key_6 with the keypad modifier,
// carries Gap::Right and yields "Command5"; the 6 of the main row matches nothing, returns null
// and goes on to the focused widget.
QAbstractButton* MeasurementScreen::keyButton(const QKeyEvent& key) const
{
    if (m_measurement.result())
        return nullptr; // the result state: nothing to answer
    struct AnswerKey {
        Qt::Key key;
        bool keypadOnly; // the digits answer only from the keypad
        core::Answer answer;
    };
    using core::Gap;
    static constexpr core::Answer kDontKnow = core::Answer::dontKnow();
    // The arrows are not limited to the keypad, so one row serves both the arrow block and the
    // keypad's arrows without Num Lock, which Qt reports under the same key codes.
    static constexpr AnswerKey kKeys[] = {
        {Qt::Key_Up, false, Gap::Up},         {Qt::Key_Right, false, Gap::Right},
        {Qt::Key_Down, false, Gap::Down},     {Qt::Key_Left, false, Gap::Left},
        {Qt::Key_8, true, Gap::Up},           {Qt::Key_6, true, Gap::Right},
        {Qt::Key_2, true, Gap::Down},         {Qt::Key_4, true, Gap::Left},
        {Qt::Key_Question, false, kDontKnow}, {Qt::Key_5, true, kDontKnow},
        {Qt::Key_0, true, kDontKnow},         {Qt::Key_Clear, false, kDontKnow}, // the keypad's 5 without Num Lock
        {Qt::Key_Insert, true, kDontKnow},                                       // the keypad's 0 without Num Lock
    };
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    for (const AnswerKey& k : kKeys)
        if (k.key == key.key() && (keypad || !k.keypadOnly)) {
            // An answer without a gap is the don't-know answer, which has a button of its own
            // outside m_answers.
            const std::optional<Gap> gap = k.answer.gap();
            return gap ? m_answers[core::indexOf(*gap)] : m_dontKnow;
        }
    return nullptr;
}

void MeasurementScreen::countAnswer(bool correct)
{
    switch (m_measurement.answer(correct)) {
    // Both replies are handled alike: the level is read back from the measurement, and an
    // unchanged level still needs a new ring to answer.
    case core::AfterAnswer::NextLevel:
    case core::AfterAnswer::SameLevel:
        present(m_measurement.level());
        break;
    case core::AfterAnswer::Finish:
        // The texts go in before setResultShown(), because sayResult() reads them back from the
        // labels. result() is used unchecked, which relies on Finish coming only with a result in
        // place.
        m_logMarResult->setText(m_measurement.result()->logmar);
        m_decimalResult->setText(m_measurement.result()->decimal);
        setResultShown(true); // "再測定" in place of the answer buttons
        break;
    }
}

// Swaps two groups that share the same part of the window: what belongs to the result, with the
// remeasure button, and the five answer buttons. Controls in neither list, such as the print
// button, stay as they are.
void MeasurementScreen::setResultShown(bool shown)
{
    QList<QWidget*> result{m_logMarResult, m_decimalResult, m_distance, m_remeasure};
    for (QLabel* word : m_resultWords)
        result.append(word);
    QList<QWidget*> answering{m_dontKnow};
    for (GraphicalButton* button : m_answers)
        answering.append(button);
    // The sentence is composed while its labels are still hidden, so the accessible name is
    // already right when they appear.
    if (shown)
        sayResult();
    showAndHide(shown ? result : answering, shown ? answering : result);
}

void MeasurementScreen::showAndHide(const QList<QWidget*>& shown, const QList<QWidget*>& hidden)
{
    for (QWidget* w : shown)
        w->show();
    // Whatever had the focus, Space or Return now prints, and never ends the
    // program or clears the result: left to itself, Qt would pass the focus
    // of a control that goes along the tab order, perhaps to such a button.
    const QWidget* focus = focusWidget(); // the window's, whether or not it is active now
    // isAncestorOf() is false for the widget itself, hence the separate comparison. With no focus
    // in the window nothing matches, and the focus is left alone.
    const auto holdsFocus = [focus](const QWidget* w) { return focus && (w == focus || w->isAncestorOf(focus)); };
    // Has to happen before the hide() calls below, since hiding the focused control is what makes
    // Qt pass the focus on.
    if (std::any_of(hidden.begin(), hidden.end(), holdsFocus))
        m_print->setFocus(Qt::OtherFocusReason);
    for (QWidget* w : hidden)
        w->hide();
}

// Joins the four fixed captions with the distance and both results in reading order. With 100 in
// the box it gives "あなたの視力は 測定距離 100 ｃｍ で", then the logMAR text, "です" and the decimal text. The
// visible captions stay unchanged.
void MeasurementScreen::sayResult()
{
    // The result sentence as a sighted person reads it across its labels, for screen readers.
    const auto caption = [this](int i) { return m_resultWords[std::size_t(i)]->text(); };
    const QStringList words{caption(0),
                            caption(1),
                            m_distance->text(),
                            caption(2),
                            m_logMarResult->text(),
                            caption(3),
                            m_decimalResult->text()};
    m_resultWords[0]->setAccessibleName(words.join(u' '));
}

void MeasurementScreen::remeasure()
{
    // Also moves the focus to the print button if the remeasure button, about to be hidden, holds
    // it. The new ring follows last, once the answer buttons are back.
    setResultShown(false);
    m_measurement.begin();
    present(m_measurement.level());
}

} // namespace ui
