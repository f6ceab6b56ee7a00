#pragma once
// The light of each monitor: how its code values become light, from the
// colour profile the desktop gives it (images/displaylight.h), sRGB where it
// gives none or one that cannot be used. Each monitor's profile is read once,
// and again only once the window system tells of a change.
#include "core/monitor.h"
#include "images/displaylight.h"

#include <QHash>
#include <QObject>

class QScreen;

namespace ui {

class DisplayProfiles;

class DisplayLights : public QObject {
    Q_OBJECT
public:
    explicit DisplayLights(DisplayProfiles& profiles, QObject* parent = nullptr);

    // The light of `monitor`; sRGB's for a monitor not present.
    images::DisplayLight lightOf(const core::Monitor& monitor) const;
    images::DisplayLight lightOf(const QScreen* screen) const;

Q_SIGNALS:
    // A monitor's profile may have changed, or monitors came or went: the
    // light of any of them may be another now.
    void changed();

private:
    void changedSoon();

    const DisplayProfiles& m_profiles;
    mutable QHash<const QScreen*, images::DisplayLight> m_lights; // as read; none kept for a screen gone
    bool m_pending = false;                                       // a change to tell once events have settled
};

} // namespace ui
