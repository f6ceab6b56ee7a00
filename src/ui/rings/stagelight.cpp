#include "ui/rings/stagelight.h"

#include "core/monitor.h"
#include "ui/platform/displaylights.h"

#include <QWidget>

namespace ui {

StageLight::StageLight(const QWidget* window, const core::SquareHome& home, const DisplayLights& lights)
    : m_window(window), m_home(home), m_lights(lights)
{
    connect(&m_lights, &DisplayLights::changed, this, &StageLight::profilesChanged);
}

const images::DisplayLight& StageLight::light()
{
    if (!m_light)
        m_light = lookUp();
    return *m_light;
}

images::DisplayLight StageLight::lookUp() const
{
    // The square's monitor stays while the stage lives: its light changes by itself only.
    const std::optional<core::Monitor>& home = m_home.monitor();
    return home ? m_lights.lightOf(*home) : m_lights.lightOf(m_window->screen());
}

void StageLight::profilesChanged()
{
    if (!m_light)
        return; // nothing is drawn in it yet
    const images::DisplayLight light = lookUp();
    if (light == *m_light)
        return;
    m_light = light;
    Q_EMIT changed(*m_light);
}

} // namespace ui
