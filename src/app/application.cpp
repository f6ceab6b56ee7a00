#include "app/application.h"

#include "ui/platform/placement.h"
#include "ui/platform/windowsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace app {

Application::Application(const Seams& seams)
    : m_lights(seams.profiles), m_top(std::make_unique<ui::TopScreen>(m_settings, m_lights)),
      m_printService(seams.printSink, seams.dialogs), m_frames(seams.frames), m_awake(seams.screenSaver)
{
    m_context.settings = &m_settings;
    m_context.stage = {&m_settings.square(), &seams.beeper, &seams.directions, &seams.worker, &m_lights};
    m_context.printing = &m_printService;
    m_context.clock = &seams.clock;
    connect(m_top.get(), &ui::TopScreen::manualRequested, this, &Application::openManual);
    connect(m_top.get(), &ui::TopScreen::measurementRequested, this, &Application::openMeasurement);
    connect(m_top.get(), &ui::TopScreen::endRequested, this, &Application::endProgram);
    m_frames.showFirstPaints();
}

Application::~Application()
{
    delete m_manual;
    delete m_measurement;
}

void Application::start()
{
    ui::centreOn(m_top.get(), QGuiApplication::primaryScreen(), m_frames, *m_context.clock, [this] { m_top->show(); });
}

ui::ModeScreen* Application::modeScreen() const
{
    if (m_manual)
        return m_manual;
    return m_measurement;
}

void Application::closeModeScreen()
{
    if (ui::ModeScreen* screen = modeScreen())
        screen->dismiss(); // its controls and timers go with it
    m_manual.clear();
    m_measurement.clear();
}

void Application::switchFrom(ui::ModeScreen* screen)
{
    // Done after the click handler of the closing screen has returned, and only
    // if that screen is still the one open by then.
    const bool toMeasurement = screen == m_manual;
    QTimer::singleShot(0, this, [this, toMeasurement, screen = QPointer<ui::ModeScreen>(screen)] {
        if (!screen || screen != modeScreen())
            return;
        toMeasurement ? openMeasurement() : openManual();
    });
}

template <typename Screen, typename Session>
void Application::open(QPointer<Screen>& slot, Session& session, bool centre)
{
    if (m_ending)
        return;
    closeModeScreen();
    auto* screen = new Screen(m_top.get(), m_context, session);
    slot = screen;
    // On the monitor that holds the top screen, wherever the user has put it:
    // centred, or where the platform puts new windows.
    connect(screen, &ui::ModeScreen::switchRequested, this, [this, screen] { switchFrom(screen); });
    connect(screen, &ui::ModeScreen::endRequested, this, &Application::endProgram);
    // Back to the top screen: the screen may sleep again (a switch keeps the hold).
    connect(screen, &ui::ModeScreen::closed, this, [this] { m_awake.release(); });
    // Shown once placed; a screen that goes before that is never shown.
    const auto show = [this, screen] {
        screen->show();
        m_awake.hold(screen);
        m_frames.keepAbove(screen, m_top.get());
        screen->activateWindow();
        screen->begin();
    };
    if (centre)
        ui::centreOn(screen, m_top->screen(), m_frames, *m_context.clock, show);
    else
        ui::keepOn(screen, m_top->screen(), m_frames, *m_context.clock, show);
}

void Application::openManual() { open(m_manual, m_manualSession, true); }

void Application::openMeasurement() { open(m_measurement, m_measurementSession, false); }

void Application::endProgram()
{
    m_ending = true;
    closeModeScreen();
    m_awake.release();
    m_top->hide();
    QCoreApplication::exit(0);
}

} // namespace app
