#include "ui/linux/x11profiles.h"

#include "ui/linux/x11connection.h"
#include "ui/linux/x11ownconnection.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <optional>
#include <xcb/randr.h>

namespace ui::x11 {
namespace {

constexpr char kProfile[] = "_ICC_PROFILE";

// A profile property as the convention has it, read in two requests: its type,
// format and length alone (`fetch(0)`), then, only if it is one and not longer
// than `limit`, the whole (`fetch(longs)`).
template <typename Fetch, typename Data, typename Length>
QByteArray boundedProfile(Fetch fetch, Data data, Length length, qsizetype limit)
{
    const auto isProfile = [](const auto& answer) {
        return answer && answer->type == XCB_ATOM_CARDINAL && answer->format == 8;
    };
    const auto head = fetch(0);
    if (!isProfile(head) || head->bytes_after == 0 || qsizetype(head->bytes_after) > limit)
        return {};
    const auto whole = fetch((head->bytes_after + 3) / 4);
    if (!isProfile(whole) || whole->bytes_after != 0)
        return {}; // it changed between the two requests: its own event has it read again
    return QByteArray(reinterpret_cast<const char*>(data(whole.get())), length(whole.get()));
}

QByteArray rootProfile(xcb_connection_t* c, int monitor, qsizetype limit)
{
    const QByteArray name =
        monitor == 0 ? QByteArray(kProfile) : kProfile + QByteArray("_") + QByteArray::number(monitor);
    const xcb_atom_t property = atom(c, name.constData(), true);
    if (property == XCB_ATOM_NONE)
        return {};
    const xcb_window_t window = root(c);
    return boundedProfile(
        [&](uint32_t longs) {
            return reply(xcb_get_property_reply(
                c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs), nullptr));
        },
        xcb_get_property_value, xcb_get_property_value_length, limit);
}

QByteArray outputProfile(xcb_connection_t* c, xcb_randr_output_t output, qsizetype limit)
{
    const xcb_atom_t property = atom(c, kProfile, true);
    if (property == XCB_ATOM_NONE)
        return {};
    return boundedProfile(
        [&](uint32_t longs) {
            return reply(xcb_randr_get_output_property_reply(
                c, xcb_randr_get_output_property(c, output, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs, 0, 0),
                nullptr));
        },
        xcb_randr_get_output_property_data, xcb_randr_get_output_property_data_length, limit);
}

// Asked once: the server's extensions stay as they are while it runs.
bool hasRandrMonitors(xcb_connection_t* c)
{
    static std::optional<bool> has; // the program's one X server
    if (has)
        return *has;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_randr_id);
    if (!extension || !extension->present)
        return *(has = false);
    const auto version = reply(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    return *(has = version && (version->major_version > 1 || version->minor_version >= 5));
}

QString atomName(xcb_connection_t* c, xcb_atom_t name)
{
    const auto answer = reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, name), nullptr));
    return answer
               ? QString::fromLatin1(xcb_get_atom_name_name(answer.get()), xcb_get_atom_name_name_length(answer.get()))
               : QString();
}

// The monitor `screen` is, among the server's: its place in Xinerama's order
// (RandR's monitors, the primary first, are the order Xinerama reports), and
// its outputs. Known by its name, else by its place in device pixels.
struct XMonitor {
    int index;
    std::vector<xcb_randr_output_t> outputs;
};
std::optional<XMonitor> randrMonitorOf(xcb_connection_t* c, const QScreen* screen)
{
    if (!hasRandrMonitors(c)) // without RandR's monitors, Qt's screens are Xinerama's
        return XMonitor{int(QGuiApplication::screens().indexOf(const_cast<QScreen*>(screen))), {}};
    const auto monitors = reply(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root(c), 1), nullptr));
    if (!monitors)
        return {};
    const QRect logical = screen->geometry();
    const qreal scale = screen->devicePixelRatio();
    const QRect device(logical.topLeft() * scale, logical.size() * scale);
    std::optional<XMonitor> byPlace;
    int index = 0;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
         xcb_randr_monitor_info_next(&it), ++index) {
        const xcb_randr_monitor_info_t* info = it.data;
        const xcb_randr_output_t* outputs = xcb_randr_monitor_info_outputs(info);
        XMonitor found{index, {outputs, outputs + xcb_randr_monitor_info_outputs_length(info)}};
        if (atomName(c, info->name) == screen->name())
            return found;
        if (!byPlace && QRect(info->x, info->y, info->width, info->height) == device)
            byPlace = std::move(found);
    }
    return byPlace;
}

// Tells of a profile set, changed or deleted on the root or on an output,
// through a connection of its own to the X server.
class ProfileWatch : public QObject {
public:
    explicit ProfileWatch(std::function<void()> changed) : m_changed(std::move(changed))
    {
        xcb_connection_t* c = m_x.get();
        if (!c)
            return;
        // This connection's own selections: what Qt asked for stays as it is.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, m_x.root(), XCB_CW_EVENT_MASK, &mask);
        const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
        if (randr && randr->present) {
            m_randrEvent = randr->first_event;
            xcb_randr_select_input(c, m_x.root(), XCB_RANDR_NOTIFY_MASK_OUTPUT_PROPERTY);
        }
        m_outputProperty = atom(c, kProfile);
        xcb_flush(c);
    }

private:
    void read()
    {
        bool profile = false;
        while (const auto event = m_x.next()) {
            const uint8_t kind = event->response_type & 0x7f;
            if (kind == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                profile |= notify->window == m_x.root() && isProfile(notify->atom);
            } else if (m_randrEvent && kind == m_randrEvent + XCB_RANDR_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_randr_notify_event_t*>(event.get());
                profile |= notify->subCode == XCB_RANDR_NOTIFY_OUTPUT_PROPERTY && notify->u.op.atom == m_outputProperty;
            }
        }
        if (profile)
            m_changed();
    }

    // Whether a root property of this atom is a monitor's profile; each atom
    // is asked its name once (the server's atoms are few).
    bool isProfile(xcb_atom_t property)
    {
        const auto known = m_profileAtoms.constFind(property);
        if (known != m_profileAtoms.cend())
            return *known;
        const QString name = atomName(m_x.get(), property);
        const QLatin1String prefix(kProfile);
        bool profile = name == prefix;
        if (!profile && name.startsWith(prefix + QLatin1Char('_'))) {
            bool number = false;
            name.mid(prefix.size() + 1).toUInt(&number);
            profile = number;
        }
        m_profileAtoms.insert(property, profile);
        return profile;
    }

    std::function<void()> m_changed;
    uint8_t m_randrEvent = 0;
    xcb_atom_t m_outputProperty = XCB_ATOM_NONE;
    QHash<xcb_atom_t, bool> m_profileAtoms;
    OwnConnection m_x{[this] { read(); }}; // last: no read before the rest is made
};

} // namespace

QByteArray displayProfile(xcb_connection_t* c, const QScreen* screen, qsizetype limit)
{
    const std::optional<XMonitor> monitor = randrMonitorOf(c, screen);
    if (!monitor || monitor->index < 0)
        return {};
    for (xcb_randr_output_t output : monitor->outputs)
        if (QByteArray profile = outputProfile(c, output, limit); !profile.isEmpty())
            return profile;
    return rootProfile(c, monitor->index, limit);
}

std::unique_ptr<QObject> watchDisplayProfiles(std::function<void()> changed)
{
    return std::make_unique<ProfileWatch>(std::move(changed));
}

} // namespace ui::x11
