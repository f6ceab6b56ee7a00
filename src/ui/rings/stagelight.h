#pragma once
// The light a mode screen's rings are drawn in: that of the monitor where
// rings have their true size (the square's; the window's while none is
// known), looked up at the first presentation and again when a profile
// changes, never at every presentation.
#include "images/displaylight.h"

#include <QObject>
#include <optional>

class QWidget;

namespace core {
class SquareHome;
} // namespace core

namespace ui {

class DisplayLights;

class StageLight : public QObject {
    Q_OBJECT
public:
    StageLight(const QWidget* window, const core::SquareHome& home, const DisplayLights& lights);

    // Looked up at its first use.
    const images::DisplayLight& light();

Q_SIGNALS:
    // The light, once known, is another than before: what is shown is drawn again in it.
    void changed(const images::DisplayLight& light);

private:
    images::DisplayLight lookUp() const;
    void profilesChanged();

    const QWidget* m_window;
    const core::SquareHome& m_home;
    const DisplayLights& m_lights;
    std::optional<images::DisplayLight> m_light;
};

} // namespace ui
