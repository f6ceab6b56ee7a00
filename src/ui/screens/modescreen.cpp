#include "ui/screens/modescreen.h"

#include "core/twips.h"
#include "ui/form/look.h"
#include "ui/form/sentencelabel.h"
#include "ui/platform/clock.h"
#include "ui/platform/monitors.h"
#include "ui/wording/sentences.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace ui {
namespace {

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

// A filter on the whole application that lives with its mode screen: keys
// and clicks for the screen's widgets, whichever has the focus, go to the
// screen first. Qt removes it from the application when the screen goes.
class InputGate : public QObject {
public:
    explicit InputGate(ModeScreen* screen) : QObject(screen), m_screen(screen)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event of the application passes here: all but clicks and
        // keys at once. A window is not a mode screen any more while it is
        // being destroyed.
        return isInput(event->type()) && watched->isWidgetType()
               && qobject_cast<ModeScreen*>(static_cast<QWidget*>(watched)->window()) == m_screen
               && m_screen->gateInput(watched, event);
    }

private:
    ModeScreen* m_screen;
};

namespace {

// The window and its controls, before its ring stage is made.
Controls setUpModeWindow(QWidget* window, const QString& caption, int width, int height,
                         std::span<const ControlRow> table)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    setUpWindow(window, caption, width, height);
    return build(window, table);
}

} // namespace

ModeScreen::ModeScreen(QWidget* owner, const QString& caption, int width, int height, std::span<const ControlRow> table,
                       const Context& context, core::LastGap& last)
    : QWidget(owner, Qt::Window), m_controls(setUpModeWindow(this, caption, width, height, table)),
      m_stage(this, table, context.stage, last), m_settings(*context.settings), m_area{double(width), double(height)},
      m_ringNote(control<QLabel>(m_controls, ModeNames::kRingNote))
{
    // No ring, no note: NoRing says why. Back home, the ring of the last
    // presentation comes back, and its note with it.
    connect(&m_stage, &RingStage::withheldChanged, this, [this](bool withheld) {
        m_noted.reset();
        if (withheld)
            showSentence(m_ringNote, {}, kNoticeBrown);
        else
            showRingNote();
    });

    // Command1 to the other mode, Command2 back to the top screen, Command3 the end.
    connect(control<QAbstractButton>(m_controls, ModeNames::kToOtherMode), &QAbstractButton::clicked, this, [this] {
        if (leave())
            Q_EMIT switchRequested();
    });
    connect(control<QAbstractButton>(m_controls, ModeNames::kBackToTop), &QAbstractButton::clicked, this,
            &QWidget::close);
    connect(control<QAbstractButton>(m_controls, ModeNames::kEnd), &QAbstractButton::clicked, this, [this] {
        if (leave())
            Q_EMIT endRequested();
    });
    // Keys answer and step whichever control has the focus.
    new InputGate(this);
}

bool ModeScreen::present(int level)
{
    const core::SettingsTexts& texts = m_settings.texts();
    const core::SettingsCheck& check = m_settingsRead.check(texts);
    if (!check.settings)
        return false; // the top screen refuses such settings; the ring shown stays
    m_presenting = {level, *check.settings};
    if (!m_stage.present({level, *check.settings, texts.distance}))
        return false;
    showRingNote();
    return true;
}

void ModeScreen::showRingNote()
{
    // A ring shown at all is on the monitor, and in the mode, of the square:
    // its pixels change only after it has been withheld.
    if (m_noted == m_presenting)
        return;
    m_noted = m_presenting;
    const auto& [level, settings] = m_presenting;
    const double pixelsPerTwip = twips::toPixels(1, logicalDpi(this)) * devicePixelRatioF();
    const core::RingFit fit = core::ringFit(settings, level, pixelsPerTwip, m_area);
    const int smallest = fit == core::RingFit::GapUnderPixel ? core::smallestDrawableLevel(settings, pixelsPerTwip) : 0;
    const QString note = sentences::ringNote(fit, smallest);
    if (note != m_ringNote->accessibleName() || m_ringNote->isHidden() != note.isEmpty())
        showSentence(m_ringNote, note, kNoticeBrown);
}

bool ModeScreen::leave()
{
    if (m_leaving)
        return false;
    m_leaving = true;
    stage().stop();
    // A pending answer or a running presentation ends here, not in a screen that is going.
    for (Timer* timer : findChildren<Timer*>())
        timer->stop();
    return true;
}

void ModeScreen::dismiss()
{
    leave();
    hide();
    deleteLater();
}

void ModeScreen::closeEvent(QCloseEvent* event)
{
    // The close box or "トップ画面へ"; a screen already switching or ending stays until that is done.
    if (leave()) {
        event->accept();
        Q_EMIT closed();
    } else {
        event->ignore();
    }
}

bool ModeScreen::gateInput(QObject* watched, QEvent* event)
{
    if (m_leaving)
        return isInput(event->type()); // clicks and keys that were on their way when it began to go
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (qobject_cast<QLineEdit*>(watched)) {
        // Typing in a text box stays typing.
        const bool editing = !key->text().isEmpty() || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right
                             || key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
        if (editing)
            return false;
    }
    QAbstractButton* button = keyButton(*key);
    if (!button)
        return false;
    if (!key->isAutoRepeat()) // a held key acts once
        button->click();
    return true;
}

} // namespace ui
