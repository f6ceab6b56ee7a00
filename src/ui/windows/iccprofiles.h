#pragma once
// The colour profiles Windows gives its monitors: the ICC profile file that
// its colour management associates with each display device (GetICMProfileW
// on the monitor's device context), and the messages that tell of a change.
#include "ui/platform/windowsystem.h"

#include <QString>
#include <functional>
#include <memory>

namespace ui::windows {

// The display device ("\\.\DISPLAY1") of the monitor `screen`: the one whose
// top-left corner is the screen's (Qt keeps a screen's origin in device
// pixels at every scale); empty where none is.
QString displayDevice(const QScreen* screen);
// The path of the profile Windows associates with the display device
// `device`; empty where it gives none.
QString associatedProfile(const QString& device);

// The profile file at `path`, as it is; empty where there is none, where it
// is not an ICC profile ('acsp' at byte 36), or where it is longer than
// `limit` bytes (then never read).
QByteArray profileFile(const QString& path, qsizetype limit);

class IccProfiles final : public DisplayProfiles {
public:
    // The path of the profile of a monitor: Windows's association but in tests.
    using ProfilePath = std::function<QString(const QScreen* screen)>;
    explicit IccProfiles(ProfilePath path = [](const QScreen* s) { return associatedProfile(displayDevice(s)); });
    ~IccProfiles() override;
    QByteArray displayProfile(const QScreen* screen, qsizetype limit) const override;
    // Told by WM_DISPLAYCHANGE (a monitor's mode, depth or arrangement) and
    // WM_SETTINGCHANGE (which colour tools and the display settings
    // broadcast), as every top-level window of the program hears them.
    void watchDisplayProfiles(std::function<void()> changed) override;

private:
    class Messages;
    ProfilePath m_path;
    std::unique_ptr<Messages> m_messages;
};

} // namespace ui::windows
