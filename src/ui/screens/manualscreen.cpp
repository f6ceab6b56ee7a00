/*
 * Builds the hand-operated ring screen from a table of controls and ties its buttons, boxes and
 * timer to a ManualSession, which holds the level and the run's numbers. Clicks and timer ticks go
 * to the session first, and present() is then called with the session's level. The stage's
 * presented signal comes back to showPresented(), which writes the labels, so they follow the
 * rings presented and not the buttons pressed. The hidden scroll bar mirrors the session's level
 * and has to be moved after the session, or levelMoved() would take the program's own move for a
 * request. Typing, starting, ticking and stopping each end in showRunLine(), which rebuilds the
 * message from the boxes and the session.
 */
#include "ui/screens/manualscreen.h"

#include "core/runentry.h"
#include "core/scale.h"
#include "core/settings.h"
#include "ui/form/look.h"
#include "ui/form/sentencelabel.h"
#include "ui/platform/clock.h"
#include "ui/wording/sentences.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace ui {

using Names = ManualNames;
using Mode = ModeNames;

namespace {

// clang-format off
const ControlRow kManualControls[] = {
    {"Image1(0)",           Kind::Ring, "", 4200, 3000, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Up},
    {"Image1(1)",           Kind::Ring, "", 4200, 3000, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Right},
    {"Image1(2)",           Kind::Ring, "", 4200, 3000, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Down},
    {"Image1(3)",           Kind::Ring, "", 4200, 3000, 3780, 3780, {}, {}, "", false, nullptr, core::Gap::Left},
    {"Label1",              Kind::Label, "Ⅰ マニュアルモード", 240, 120, 2655, 375, gothic(12)},
    {Mode::kBackToTop,      Kind::Graphical, "トップ画面へ", 2880, 120, 1335, 375, gothic(9), {0xFFC080}, "設定画面に帰ります"},
    {Mode::kToOtherMode,    Kind::Graphical, "Ⅱ 視力測定モードへ", 4320, 120, 1935, 375, gothic(9), {0x80FF80}, "あなたの視力を測ります"},
    {Mode::kEnd,            Kind::Button, "END", 10680, 120, 855, 375, {}, {}, "プログラムを終了します"},
    {"Label2",              Kind::Label, "ボタンを押すと視標の大きさが変わります", 1440, 600, 4455, 375, pgothic(11.25), kBlueText},
    {"Label3",              Kind::Label, "（logMAR 1.0 から 0.0 まで）", 2400, 840, 2655, 255, {}, kBlueText},
    {Names::kDistanceLabel, Kind::Label, "これは測定距離", 12240, 480, 2295, 495, pgothic(14.25), {kNone, 0x000000}},
    {Mode::kDistance,       Kind::TextBox, "", 12600, 840, 975, 375, pgothic(20.25, true), {kNone, kNone, LookStyle::NoBorder | LookStyle::Centre}},
    {"Label5",              Kind::Label, "cm で", 13800, 960, 1215, 375, pgothic(12, true)},
    {Names::kLogMar,        Kind::Label, "logMAR 1.0", 12240, 1560, 1935, 375, pgothic(15.75, true), {0xC0FFFF, kNone, LookStyle::Border | LookStyle::Centre}, "", false},
    {"Label6",              Kind::Label, "の視標です", 14280, 1680, 1335, 375, pgothic(12)},
    {Names::kDecimal,       Kind::Label, "小数視力", 12480, 2040, 1695, 255, pgothic(9.75), {}, "", false},
    {"Shape1",              Kind::Rectangle, "", 12360, 2520, 1575, 3375},
    {"Label9",              Kind::Label, "大きく", 12600, 2760, 1095, 375, pgothic(12), {kNone, kNone, LookStyle::Centre}},
    {Names::kBigger,        Kind::Button, "Λ", 12840, 3120, 615, 735, gothic(9), {}, "ひとつ大きな視標を出します"},
    {Names::kSame,          Kind::Button, "・", 12840, 3960, 615, 495, {}, {}, "同じ大きさの視標を出します"},
    {Names::kSmaller,       Kind::Button, "V", 12840, 4560, 615, 735, {}, {}, "ひとつ小さな視標を出します"},
    {"Label10",             Kind::Label, "小さく", 12480, 5520, 1335, 375, pgothic(12), {kNone, kNone, LookStyle::Centre}},
    {Names::kLevelHolder,   Kind::ScrollBar, "", 14760, 2760, 375, 2175, {}, {}, "", false},
    {Names::kContinuous,    Kind::Button, "連続ランダム提示", 12360, 6240, 1575, 615},
    {Names::kCountLabel,    Kind::Label, "提示回数　　　　　　　　回", 12360, 7200, 2535, 255, pgothic(11.25), {0xFFFFFF}, "", false},
    {Names::kCount,         Kind::TextBox, "", 13440, 7080, 855, 495, pgothic(14.25), {kNone, kNone, LookStyle::Border | LookStyle::Centre}, "", false},
    {Names::kIntervalLabel, Kind::Label, "提示間隔　　　　　　　　秒", 12360, 7680, 2535, 375, pgothic(11.25), {}, "", false},
    {Names::kInterval,      Kind::TextBox, "", 13440, 7560, 855, 495, pgothic(14.25), {kNone, kNone, LookStyle::Border | LookStyle::Centre}, "", false},
    {Names::kStart,         Kind::Button, "START", 12360, 8280, 1095, 615, {}, {}, "", false},
    {Names::kStop,          Kind::Button, "STOP", 13680, 8280, 1095, 615, {}, {}, "", false},
    // Not part of the design: left of the continuous presentation's entries,
    // what they are as typed and how its run stands; under the ring, what
    // the ring shown is where it is not whole.
    {Names::kMessage,       Kind::Label, "", 8400, 7080, 3840, 1815, pgothic(9.75), {0xFFFFFF, kErrorRed}, "", false},
    {Mode::kRingNote,       Kind::Label, "", 240, 8940, 11760, 735, pgothic(11.25), {0xFFFFFF, kNoticeBrown}, "", false},
};
// clang-format on

} // namespace

// The span points at the same static table the constructor builds from, so it stays valid for the
// whole program.
std::span<const ControlRow> ManualScreen::table() { return kManualControls; }

// The order matters: the pointers are filled by findControls() before anything uses them, and the
// signals are connected last, so setting up the scroll bar calls no handler. Nothing is presented
// here; the first ring is asked for in begin().
ManualScreen::ManualScreen(QWidget* owner, const Context& context, core::ManualSession& session)
    : ModeScreen(owner, u"Form2"_s, kWidth, kHeight, kManualControls, context, session.lastGap()), m_session(session)
{
    findControls();
    // The range comes before the value, because a scroll bar clamps setValue() to the range it has
    // at that moment.
    m_levelHolder->setRange(core::kFirstLevel, core::kLastLevel);
    m_levelHolder->setValue(core::kFirstLevel); // where begin() puts the session
    // The three buttons show only a glyph, so they get words that a screen reader can speak.
    m_bigger->setAccessibleName(u"大きく"_s);
    m_same->setAccessibleName(u"同じ大きさ"_s);
    m_smaller->setAccessibleName(u"小さく"_s);
    m_runTimer = context.clock->makeTimer(this);
    m_runTimer->setObjectName(u"Timer1"_s);
    tabOrder(controls(),
             {Mode::kToOtherMode, Mode::kBackToTop, Mode::kEnd, Names::kBigger, Names::kSame, Names::kSmaller,
              Mode::kDistance, Names::kContinuous, Names::kCount, Names::kStart, Names::kStop, Names::kInterval});
    // Ties each caption to the box it describes; the pairs are label first, then entry.
    labelFor(controls(), {{Names::kDistanceLabel, Mode::kDistance},
                          {Names::kCountLabel, Names::kCount},
                          {Names::kIntervalLabel, Names::kInterval}});
    m_toOtherMode->setFocus();
    connect(&stage(), &RingStage::presented, this, &ManualScreen::showPresented);
    connect(m_levelHolder, &QScrollBar::valueChanged, this, &ManualScreen::levelMoved);
    connect(m_bigger, &QPushButton::clicked, this, [this] { step(core::Step::Bigger); });
    connect(m_same, &QPushButton::clicked, this, &ManualScreen::presentSame);
    connect(m_smaller, &QPushButton::clicked, this, [this] { step(core::Step::Smaller); });
    connect(m_continuous, &QPushButton::clicked, this, &ManualScreen::showRunEntries);
    connect(m_countBox, &QLineEdit::textChanged, this, &ManualScreen::countTyped);
    connect(m_intervalBox, &QLineEdit::textChanged, this, &ManualScreen::intervalTyped);
    connect(m_start, &QPushButton::clicked, this, &ManualScreen::start);
    connect(m_stop, &QPushButton::clicked, this, &ManualScreen::stop);
    connect(m_runTimer, &Timer::timeout, this, &ManualScreen::runTick);
}

// Fills the pointers from the controls built out of the table, by name. A control renamed in the
// table must keep the constant used here. The count and interval boxes are looked up before
// m_runEntries, which takes their pointers over.
void ManualScreen::findControls()
{
    const Controls& controls = this->controls();
    m_levelHolder = control<QScrollBar>(controls, Names::kLevelHolder);
    m_distance = control<QLineEdit>(controls, Mode::kDistance);
    m_toOtherMode = control<QPushButton>(controls, Mode::kToOtherMode);
    m_logMarLabel = control<QLabel>(controls, Names::kLogMar);
    m_decimalLabel = control<QLabel>(controls, Names::kDecimal);
    m_bigger = control<QPushButton>(controls, Names::kBigger);
    m_same = control<QPushButton>(controls, Names::kSame);
    m_smaller = control<QPushButton>(controls, Names::kSmaller);
    m_continuous = control<QPushButton>(controls, Names::kContinuous);
    m_countBox = control<QLineEdit>(controls, Names::kCount);
    m_intervalBox = control<QLineEdit>(controls, Names::kInterval);
    m_start = control<QPushButton>(controls, Names::kStart);
    m_stop = control<QPushButton>(controls, Names::kStop);
    m_message = control<QLabel>(controls, Names::kMessage);
    m_runEntries = {control<QLabel>(controls, Names::kCountLabel), m_countBox,
                    control<QLabel>(controls, Names::kIntervalLabel), m_intervalBox};
}

// Runs when the stage reports a ring, and takes the level from the signal. The level labels start
// hidden in the table, so they first appear with the first ring.
void ManualScreen::showPresented(int level, const QString& distance)
{
    // Setting the text of a line edit drops its selection and moves its cursor, so an unchanged
    // distance is left alone.
    if (m_distance->text() != distance)
        m_distance->setText(distance);
    showLevel(level);
}

// VScroll1 shows the session's level. Hidden, it is moved only by the
// program, or by an assistive technology, whose move is a change of level.
void ManualScreen::levelMoved(int level)
{
    // Equal levels mean the program moved the bar after changing the session, as begin() and
    // step() do; going on would present a ring too many.
    if (level == m_session.level())
        return;
    m_session.setLevel(level);
    present(level);
}

// Leaves the session untouched. While the stage withholds its rings the click does nothing, as in
// step().
void ManualScreen::presentSame()
{
    if (!stage().withheld())
        present(m_session.level());
}

// Reveals only the captions and boxes. START and STOP stay hidden until intervalTyped() has an
// interval that the session takes.
void ManualScreen::showRunEntries()
{
    for (QWidget* entry : m_runEntries)
        entry->show();
}

// A refusal of START concerns the interval, so typing a count leaves m_startRefused as it is.
void ManualScreen::countTyped(const QString& text)
{
    m_session.typePresentations(text);
    showRunLine();
}

void ManualScreen::intervalTyped(const QString& text)
{
    // Cleared before showRunLine() reads it: the refusal was for the text that has just been
    // replaced.
    m_startRefused = false;
    // Once shown, the two buttons stay: a later interval that is not taken does not hide them
    // again.
    if (m_session.typeInterval(text)) {
        m_start->show();
        m_stop->show();
    }
    showRunLine();
}

// While rings are withheld the timer keeps running but the session gets no tick, so a run of 10
// that has presented 4 still has 6 to come when rings are allowed again. When tick() returns false
// the run is over and the timer is stopped here.
void ManualScreen::runTick()
{
    if (stage().withheld())
        return; // nothing presented, nothing counted, until a ring may be shown again
    if (m_session.tick())
        present(m_session.level());
    else
        m_runTimer->stop();
    showRunLine();
}

void ManualScreen::stop()
{
    m_runTimer->stop();
    m_session.stopRun();
    showRunLine();
}

// Rebuilds the whole message each time: a note on the count, a note on the interval, then the
// run's progress, one to a line. An empty interval box gets a line only if START was refused for
// it.
void ManualScreen::showRunLine()
{
    // An empty box says nothing: the run uses the number last typed.
    constexpr int kLongest = core::ManualSession::kLongestInterval;
    const QString countText = m_countBox->text(), intervalText = m_intervalBox->text();
    const core::RunEntry count = core::readCount(countText, qint16(m_session.presentations()));
    const core::RunEntry interval = core::readInterval(intervalText, kLongest, qint16(m_session.intervalSeconds()));
    QStringList lines;
    if (!countText.isEmpty())
        lines << sentences::countNote(count);
    if (!intervalText.isEmpty())
        lines << sentences::intervalNote(interval, kLongest);
    else if (m_startRefused)
        lines << sentences::intervalRefused(kLongest);
    lines << sentences::runProgress(m_session.runState(), m_session.presented(), m_session.presentations());
    // A sentence may come back empty; dropping it avoids blank lines. If none is left, the joined
    // line is empty and the label ought to be hidden.
    lines.removeAll(QString());
    // Chooses red over black for the whole message. A count turns it red only when refused; an
    // interval does so with any note but Fine or Rounded, so a rounded interval stays black. Notes
    // on an empty box are ignored, but a refused START counts either way.
    const bool refused = (!countText.isEmpty() && count.note == core::RunEntryNote::Refused)
                         || (!intervalText.isEmpty() && interval.note != core::RunEntryNote::Fine
                             && interval.note != core::RunEntryNote::Rounded)
                         || m_startRefused;
    // The label is touched only if its words change or its visibility is wrong: an empty line
    // wants it hidden, any other line wants it shown. A tick that changes nothing in the message
    // thus causes no update.
    const QString line = lines.join(u'\n');
    if (line != m_message->accessibleName() || m_message->isHidden() != line.isEmpty())
        showSentence(m_message, line, refused ? kErrorRed : 0x000000);
}

// The session is reset before the bar is moved, so levelMoved() finds the two equal and returns.
// The present() below is then the only one, whether or not the bar had to move.
void ManualScreen::begin()
{
    m_session.begin();
    m_levelHolder->setValue(m_session.level());
    present(m_session.level());
}

void ManualScreen::step(core::Step step)
{
    if (stage().withheld())
        return; // the level stays as it is
    // One size bigger or smaller presents twice, by design: once as the level
    // changes, and once more for the click itself. At either end, once.
    if (m_session.step(step)) {
        // Moving the bar calls levelMoved() at once. If the step went from level 3 to 4, say, the
        // session is already at 4, so levelMoved(4) returns and the click presents twice, not
        // three times.
        m_levelHolder->setValue(m_session.level());
        present(m_session.level());
    }
    present(m_session.level());
}

void ManualScreen::showLevel(int level)
{
    m_logMarLabel->setText(core::logmarText(level));
    m_logMarLabel->show();
    m_decimalLabel->setText(core::decimalText(level));
    m_decimalLabel->show();
}

// Maps a key to the button it stands for, or to null if this screen has no use for it.
QAbstractButton* ManualScreen::keyButton(const QKeyEvent& key) const
{
    // The page keys and "." (blank screen) are what presentation remotes send;
    // Space and Return press the focused button.
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return m_bigger;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return m_smaller;
    case Qt::Key_Period:
        return m_same;
    case Qt::Key_5:
        // Only the keypad's 5 counts; the 5 in the row above the letters gives null.
        return key.modifiers() & Qt::KeypadModifier ? m_same : nullptr;
    case Qt::Key_Clear: // the keypad's 5 without Num Lock
        return m_same;
    default:
        return nullptr;
    }
}

void ManualScreen::start()
{
    // The text is read from the box again at the click, so emptying the box can get START refused
    // even though the button is still shown.
    m_startRefused = !m_session.startRun(m_intervalBox->text());
    if (!m_startRefused)
        m_runTimer->start(1000 * m_session.intervalSeconds());
    // Reached on both outcomes, to show the refusal or the run's new state. No ring is presented
    // here; the rings of a run come from runTick(). The timer is given milliseconds, so an
    // interval of 3 s starts it with 3000.
    showRunLine();
}

} // namespace ui
