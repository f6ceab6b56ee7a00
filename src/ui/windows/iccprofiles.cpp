/*
 * Turns a screen into the bytes of its colour profile: by default the screen's origin picks the
 * display device, the device's context names the profile file, and the file is checked before its
 * bytes go out. A step that fails gives an empty string or array, which the next step passes on as
 * empty, so a caller tests only the end result. Nothing is cached; a native event filter tells the
 * caller when to ask again.
 */
#include "ui/windows/iccprofiles.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <windows.h>

namespace ui::windows {

QString displayDevice(const QScreen* screen)
{
    struct Search {
        QPoint origin;
        QString device;
    } search{screen->geometry().topLeft(), {}};
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            MONITORINFOEXW info{};
            // cbSize must be set before the call: by it Windows tells this larger structure, which
            // has szDevice, from a plain MONITORINFO.
            info.cbSize = sizeof info;
            if (GetMonitorInfoW(monitor, &info) && QPoint(info.rcMonitor.left, info.rcMonitor.top) == s->origin) {
                s->device = QString::fromWCharArray(info.szDevice);
                return FALSE; // found
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.device;
}

QString associatedProfile(const QString& device)
{
    if (device.isEmpty())
        return {};
    const std::wstring name = device.toStdWString();
    HDC dc = CreateDCW(name.c_str(), nullptr, nullptr, nullptr);
    if (!dc)
        return {};
    wchar_t path[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH;
    const bool found = GetICMProfileW(dc, &size, path);
    DeleteDC(dc);
    return found ? QString::fromWCharArray(path) : QString();
}

QByteArray profileFile(const QString& path, qsizetype limit)
{
    constexpr qsizetype kHeader = 128; // an ICC profile's header
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kHeader || file.size() > limit)
        return {};
    // The file may have grown since its size was checked. Reading one byte past the limit shows
    // that: with a limit of 1000, a file now 1500 long gives 1001 bytes and is refused.
    const QByteArray profile = file.read(limit + 1);
    if (profile.size() < kHeader || profile.size() > limit || profile.mid(36, 4) != "acsp")
        return {};
    return profile;
}

// The messages of a change, as the program's windows receive them.
class IccProfiles::Messages : public QAbstractNativeEventFilter {
public:
    explicit Messages(std::function<void()> changed) : m_changed(std::move(changed))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Messages() override
    {
        // The application object may be gone before this filter is, and then there is nothing to
        // remove it from.
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const UINT id = static_cast<const MSG*>(message)->message;
        if (id == WM_DISPLAYCHANGE || id == WM_SETTINGCHANGE)
            m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
};

IccProfiles::IccProfiles(ProfilePath path) : m_path(std::move(path)) {}
IccProfiles::~IccProfiles() = default;

QByteArray IccProfiles::displayProfile(const QScreen* screen, qsizetype limit) const
{
    return screen ? profileFile(m_path(screen), limit) : QByteArray();
}

void IccProfiles::watchDisplayProfiles(std::function<void()> changed)
{
    // The old filter goes first; assignment alone would build and install the new one while the
    // old one still listened.
    m_messages.reset();
    m_messages = std::make_unique<Messages>(std::move(changed));
}

} // namespace ui::windows
