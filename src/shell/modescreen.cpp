/*
 * Runs what the mode screens have in common: finding their controls, turning keys into commands,
 * leaving, and presenting a ring. Key presses reach an application-wide filter, which asks the
 * derived screen's keyCommand() what to do. Every way out goes through leave(), which sets
 * m_leaving once and stops the timers; from then on the filter swallows input. The direction
 * variables belong to the caller and are only referred to here, so they must outlive the window.
 */
#include "shell/modescreen.h"

#include "chart/direction.h"
#include "chart/geometry.h"
#include "chart/scale.h"
#include "shell/form1.h"
#include "shell/services.h"
#include "shell/widgets.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

namespace shell {

ModeScreen::ModeScreen(const Context& context, DirectionVars& vars, const QString& caption, int width,
                       int height, std::span<const ControlSpec> table)
    : m_context(context), m_vars(vars)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setUpWindow(this, caption, width, height);
    m_controls = build(this, table);
    for (int k = 0; k < 4; ++k)
        Image1[std::size_t(k)] = control<RingPicture>(m_controls, QStringLiteral("Image1(%1)").arg(k));
    VScroll1 = control<QScrollBar>(m_controls, "VScroll1");
    Text1 = control<QLineEdit>(m_controls, "Text1");
    // Keys answer and step whichever control has the focus.
    QCoreApplication::instance()->installEventFilter(this);
}

namespace {

// Paint, timer and mouse move events are not listed, so a leaving screen can still redraw itself.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

// Only the first caller gets true, so a second click or a close cannot start another departure.
bool ModeScreen::leave()
{
    if (m_leaving)
        return false;
    m_leaving = true;
    // A pending answer or a running presentation ends here, not in a screen that is going.
    for (QTimer* timer : findChildren<QTimer*>())
        timer->stop();
    return true;
}

// The result of leave() is ignored so that this also works on a screen already leaving;
// closeEvent() would refuse one.
void ModeScreen::dismiss()
{
    leave();
    hide();
    deleteLater();
}

void ModeScreen::closeEvent(QCloseEvent* event)
{
    // The close box or "トップ画面へ"; a screen already switching or ending stays until that is done.
    if (leave())
        event->accept();
    else
        event->ignore();
}

void ModeScreen::connectNavigation()
{
    connect(control<QAbstractButton>(m_controls, "Command1"), &QAbstractButton::clicked, this, [this] {
        if (leave())
            Q_EMIT switchRequested();
    });
    // No leave() here: closeEvent() calls it, and an earlier call would make it ignore the close.
    connect(control<QAbstractButton>(m_controls, "Command2"), &QAbstractButton::clicked, this, &QWidget::close);
    connect(control<QAbstractButton>(m_controls, "Command3"), &QAbstractButton::clicked, this, [this] {
        if (leave())
            Q_EMIT endRequested();
    });
}

// The filter sees events of the whole program, so those for other windows are passed on first.
bool ModeScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return false;
    if (m_leaving)
        return isInput(event->type()); // clicks and keys that were on their way when it began to go
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // In a text box a key that yields text, or a cursor key listed here, is left to the box; the
    // up arrow yields no text and can still be a command.
    if (qobject_cast<QLineEdit*>(watched)) {
        // Typing in a text box stays typing.
        const bool editing = !key->text().isEmpty() || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right
                             || key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
        if (editing)
            return false;
    }
    const std::function<void()> command = keyCommand(*key);
    if (!command)
        return false;
    // Repeats are still consumed, so the focused control does not act on them either.
    if (!key->isAutoRepeat()) // a held key acts once
        command();
    return true;
}

int ModeScreen::level() const { return VScroll1->value(); }

int ModeScreen::shownDirection() const
{
    // isVisibleTo() ignores whether the screen itself is hidden, so the answer depends on the
    // pictures alone.
    for (const RingPicture* picture : Image1)
        if (picture->isVisibleTo(this))
            return picture->direction();
    return -1;
}

bool ModeScreen::hyoji()
{
    const chart::SettingsTexts texts = m_context.top->settingsTexts();
    const chart::SettingsCheck check = chart::checkSettings(texts);
    if (!check.settings)
        return false; // the top screen refuses such settings; the ring shown stays
    const chart::Settings& s = *check.settings;
    const int level = VScroll1->value();

    Text1->setText(texts.distance);
    if (Label7) {
        Label7->setText(chart::logmarText(level));
        Label7->show();
    }
    if (Label11) {
        Label11->setText(chart::decimalText(level));
        Label11->show();
    }
    for (RingPicture* picture : Image1)
        picture->hide();

    const chart::Box box = chart::presentationBox(s.distance, s.height, s.width, level);
    // The last direction goes into the draw and the new one replaces it below: with maemuki 2 and
    // a draw of 0, Image1(0) is shown and maemuki becomes 0 for the next call.
    m_vars.muki = static_cast<qint16>(m_context.draw->next(m_vars.maemuki));
    RingPicture* picture = Image1[std::size_t(m_vars.muki)];
    picture->setBox(float(box.left), float(box.top), float(box.width), float(box.height));
    picture->show();
    m_context.beeper->beep();
    m_vars.maemuki = m_vars.muki;
    return true;
}

} // namespace shell
