#include "ui/platform/displaylights.h"

#include "ui/platform/monitors.h"
#include "ui/platform/windowsystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace ui {

DisplayLights::DisplayLights(DisplayProfiles& profiles, QObject* parent) : QObject(parent), m_profiles(profiles)
{
    profiles.watchDisplayProfiles([this] { changedSoon(); });
    // The window system numbers its monitors: one that comes or goes may
    // change which profile is whose.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &DisplayLights::changedSoon);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &DisplayLights::changedSoon);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &DisplayLights::changedSoon);
}

void DisplayLights::changedSoon()
{
    m_lights.clear();
    // A desktop that sets several profiles sends an event for each: one change is told.
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        Q_EMIT changed();
    });
}

images::DisplayLight DisplayLights::lightOf(const core::Monitor& monitor) const
{
    for (const QScreen* screen : QGuiApplication::screens())
        if (monitorOf(screen).sameMonitor(monitor))
            return lightOf(screen);
    return {};
}

images::DisplayLight DisplayLights::lightOf(const QScreen* screen) const
{
    if (!screen)
        return {};
    const auto known = m_lights.constFind(screen);
    if (known != m_lights.cend())
        return *known;
    const QByteArray profile = m_profiles.displayProfile(screen, images::DisplayLight::kLargestProfile);
    const images::DisplayLight light =
        profile.isEmpty() ? images::DisplayLight()
                          : images::DisplayLight::fromProfile(profile).value_or(images::DisplayLight());
    m_lights.insert(screen, light);
    return light;
}

} // namespace ui
