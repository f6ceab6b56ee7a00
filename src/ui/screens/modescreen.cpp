#include "ui/screens/modescreen.h"

#include "core/direction.h"
#include "core/geometry.h"
#include "core/scale.h"
#include "core/settings.h"
#include "ui/platform/clock.h"
#include "ui/platform/monitors.h"
#include "ui/platform/beeper.h"
#include "ui/form/twips.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

namespace ui {
namespace {

// Not part of the design: on both mode screens, centred where the ring would
// be, why no ring is shown.
const ControlRow kNoRingControls[] = {
    {"NoRing", Kind::Label, "", 900, 4200, 9600, 1800, pgothic(12, true), {kNone, kErrorRed, LookStyle::Centre}, "", false},
};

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
        // Not a mode screen any more while it is being destroyed.
        return watched->isWidgetType() && qobject_cast<ModeScreen*>(static_cast<QWidget*>(watched)->window()) == m_screen
               && m_screen->gateInput(watched, event);
    }

private:
    ModeScreen* m_screen;
};

ModeScreen::ModeScreen(QWidget* owner, const Context& context, core::ShownGap& gap, const QString& caption,
                       int width, int height, std::span<const ControlRow> table)
    : QWidget(owner, Qt::Window), m_context(context), m_gap(gap), m_ahead(this, *context.worker)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setUpWindow(this, caption, width, height);
    m_controls = build(this, table);
    for (int k = 0; k < 4; ++k)
        m_pictures[std::size_t(k)] = control<RingPicture>(m_controls, QStringLiteral("Image1(%1)").arg(k));
    for (RingPicture* picture : m_pictures)
        picture->setStore(m_ahead.store());
    m_levelHolder = control<QScrollBar>(m_controls, "VScroll1");
    m_levelHolder->setRange(core::kFirstLevel, core::kLastLevel);
    m_levelHolder->setValue(core::kFirstLevel);
    m_distance = control<QLineEdit>(m_controls, "Text1");
    m_controls.insert(build(this, kNoRingControls));
    m_noRing = control<QLabel>(m_controls, "NoRing");

    // Command1 to the other mode, Command2 back to the top screen, Command3 the end.
    connect(control<QAbstractButton>(m_controls, "Command1"), &QAbstractButton::clicked, this, [this] {
        if (leave())
            Q_EMIT switchRequested();
    });
    connect(control<QAbstractButton>(m_controls, "Command2"), &QAbstractButton::clicked, this, &QWidget::close);
    connect(control<QAbstractButton>(m_controls, "Command3"), &QAbstractButton::clicked, this, [this] {
        if (leave())
            Q_EMIT endRequested();
    });
    // Keys answer and step whichever control has the focus.
    new InputGate(this);
    connect(new MonitorWatch(this), &MonitorWatch::changed, this, &ModeScreen::monitorsChanged);
}

ModeScreen::~ModeScreen()
{
    // The store goes before the base class deletes the pictures.
    for (RingPicture* picture : m_pictures)
        picture->setStore(nullptr);
}

Timer* ModeScreen::makeTimer() { return m_context.clock->makeTimer(this); }

bool ModeScreen::leave()
{
    if (m_leaving)
        return false;
    m_leaving = true;
    m_ahead.stop();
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

void ModeScreen::showAndHide(const QList<QWidget*>& shown, const QList<QWidget*>& hidden, QWidget* refuge)
{
    for (QWidget* w : shown)
        w->show();
    // The window's focus widget, whether or not the window is active now.
    const QWidget* focus = focusWidget();
    const auto holdsFocus = [focus](const QWidget* w) { return focus && (w == focus || w->isAncestorOf(focus)); };
    if (std::any_of(hidden.begin(), hidden.end(), holdsFocus))
        refuge->setFocus(Qt::OtherFocusReason);
    for (QWidget* w : hidden)
        w->hide();
}

int ModeScreen::shownDirection() const
{
    if (m_withheld)
        return -1;
    for (const RingPicture* picture : m_pictures)
        if (picture->isShown())
            return picture->direction();
    return -1;
}

bool ModeScreen::present()
{
    const core::SettingsTexts texts = m_context.settings->settingsTexts();
    const core::SettingsCheck& check = m_settingsRead.check(texts);
    if (!check.settings)
        return false; // the top screen refuses such settings; the ring shown stays
    const core::Settings& s = *check.settings;
    const int level = this->level();
    const core::Box box = core::presentationBox(s, level);
    if (!mayShow(box)) {
        m_presentationDue = true;
        return false;
    }
    m_presentationDue = false;

    m_distance->setText(texts.distance);
    showLevel(level);
    for (RingPicture* picture : m_pictures)
        picture->setShown(false);

    const int direction = m_gap.next(*m_context.directions);
    RingPicture* picture = m_pictures[std::size_t(direction)];
    picture->setBox(ringBox(box));
    picture->setShown(true);
    m_context.beeper->beep();
    m_ahead.prepareAfter(s, level, box, direction);
    return true;
}

bool ModeScreen::mayShow(const core::Box& box)
{
    // What is drawn of the ring: the window cuts it.
    const QRect area = exactRingRect(ringBox(box), twips::logicalDpi(this)).intersected(QRectF(rect())).toAlignedRect();
    const core::RingPlace place = m_context.squareHome->judge(monitorsUnder(this, area), presentMonitors());
    const bool withhold = place != core::RingPlace::Home;
    if (withhold)
        m_noRing->setText(core::noRingText(place));
    if (withhold != m_withheld) {
        m_withheld = withhold;
        m_noRing->setVisible(withhold);
        // The ring shown stays the screen's, and comes back as it was.
        for (RingPicture* picture : m_pictures)
            picture->setVisible(!withhold);
    }
    return !withhold;
}

void ModeScreen::monitorsChanged()
{
    if (m_leaving)
        return;
    const core::SettingsCheck& check = m_settingsRead.check(m_context.settings->settingsTexts());
    if (!check.settings)
        return;
    if (mayShow(core::presentationBox(*check.settings, level())) && m_presentationDue)
        present();
}

} // namespace ui
