#include "app/application.h"

#include "ui/placement.h"
#include "ui/windowsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace app {

Application::Application(const Seams& seams)
    : m_form1(std::make_unique<ui::TopScreen>()), m_printService(seams.printer, seams.dialogs),
      m_context{m_form1.get(), &seams.beeper, &seams.draw, &m_printService, &seams.clock}
{
    connect(m_form1.get(), &ui::TopScreen::manualRequested, this, &Application::openManual);
    connect(m_form1.get(), &ui::TopScreen::measurementRequested, this, &Application::openMeasurement);
    connect(m_form1.get(), &ui::TopScreen::endRequested, this, &Application::endProgram);
}

Application::~Application()
{
    delete m_form2;
    delete m_form4;
}

void Application::start()
{
    ui::centreOn(m_form1.get(), QGuiApplication::primaryScreen());
    ui::windowSystem().showFirstPaint(m_form1.get());
    m_form1->show();
}

ui::ModeScreen* Application::modeScreen() const
{
    if (m_form2)
        return m_form2;
    return m_form4;
}

void Application::closeModeScreen()
{
    if (ui::ModeScreen* screen = modeScreen())
        screen->dismiss(); // its controls and timers go with it
    m_form2.clear();
    m_form4.clear();
}

void Application::switchFrom(ui::ModeScreen* screen)
{
    // Done after the click handler of the closing screen has returned, and only
    // if that screen is still the one open by then.
    const bool toMeasurement = screen == m_form2;
    QTimer::singleShot(0, this, [this, toMeasurement, screen = QPointer<ui::ModeScreen>(screen)] {
        if (!screen || screen != modeScreen())
            return;
        toMeasurement ? openMeasurement() : openManual();
    });
}

template <typename Screen, typename Vars>
void Application::open(QPointer<Screen>& slot, Vars& vars, bool centre)
{
    if (m_ending)
        return;
    closeModeScreen();
    auto* screen = new Screen(m_form1.get(), m_context, vars);
    slot = screen;
    // On the monitor that holds the top screen, wherever the user has put it.
    if (centre)
        ui::centreOn(screen, m_form1->screen());
    else
        ui::keepOn(screen, m_form1->screen()); // the measurement screen goes where the platform puts new windows
    connect(screen, &ui::ModeScreen::switchRequested, this, [this, screen] { switchFrom(screen); });
    connect(screen, &ui::ModeScreen::endRequested, this, &Application::endProgram);
    ui::windowSystem().showFirstPaint(screen);
    screen->show();
    ui::keepAbove(screen, m_form1.get());
    screen->activateWindow();
    screen->begin();
}

void Application::openManual() { open(m_form2, m_form2Vars, true); }

void Application::openMeasurement() { open(m_form4, m_form4Vars, false); }

void Application::endProgram()
{
    m_ending = true;
    closeModeScreen();
    m_form1->hide();
    QCoreApplication::exit(0);
}

} // namespace app
