/*
 * Builds the top screen, the print service and the context that the mode screens share, then turns
 * button signals into window changes. Opening a mode creates its window with that context and its
 * form variables, stores the pointer, connects its signals, shows it and then runs its load(). The
 * form variables live here, so a new window gets the same ones as its predecessor.
 */
#include "shell/application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace shell {
namespace {

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

} // namespace

// m_context is filled from m_form1 and m_printService, so both must stay declared before it.
Application::Application(Beeper& beeper, chart::DirectionDraw& draw, PrintSink& sink, Dialogs& dialogs)
    : m_form1(std::make_unique<Form1>()), m_printService(sink, dialogs),
      m_context{m_form1.get(), &beeper, &draw, &m_printService}
{
    connect(m_form1.get(), &Form1::manualRequested, this, &Application::openManual);
    connect(m_form1.get(), &Form1::measurementRequested, this, &Application::openMeasurement);
    connect(m_form1.get(), &Form1::endRequested, this, &Application::endProgram);
}

// The body runs before the members are destroyed, so the screens go while the variables they refer
// to still exist.
Application::~Application()
{
    delete m_form2;
    delete m_form4;
}

void Application::start()
{
    centreOnScreen(m_form1.get());
    m_form1->show();
}

ModeScreen* Application::modeScreen() const
{
    if (m_form2)
        return m_form2;
    return m_form4;
}

void Application::closeModeScreen()
{
    if (ModeScreen* screen = modeScreen()) {
        screen->close(); // deleted on close: its controls and timers go with it
        m_form2.clear();
        m_form4.clear();
    }
}

void Application::adopt(ModeScreen* screen)
{
    // Switching is done here, after the click handler of the closing screen has returned.
    connect(screen, &ModeScreen::switchRequested, this,
            [this, screen] { screen == m_form2 ? openMeasurement() : openManual(); }, Qt::QueuedConnection);
    connect(screen, &ModeScreen::endRequested, this, &Application::endProgram);
    screen->show();
    screen->activateWindow();
}

void Application::openManual()
{
    closeModeScreen();
    auto* screen = new manual::Form2(m_context, m_form2Vars);
    m_form2 = screen;
    centreOnScreen(screen); // Form4 goes where the platform puts new windows
    adopt(screen);
    screen->load();
}

void Application::openMeasurement()
{
    closeModeScreen();
    auto* screen = new measurement::Form4(m_context, m_form4Vars);
    m_form4 = screen;
    adopt(screen);
    screen->load();
}

void Application::endProgram()
{
    if (ModeScreen* screen = modeScreen()) {
        screen->hide();
        // endRequested arrives from inside the screen's own click handler, so deletion has to wait
        // until that has returned.
        screen->deleteLater();
    }
    m_form1->hide();
    QCoreApplication::exit(0);
}

} // namespace shell
