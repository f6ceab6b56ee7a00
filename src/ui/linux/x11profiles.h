#pragma once
// The colour profiles an X11 desktop gives its monitors, as colord's session
// services and calibration tools set them, and the events that tell of a
// change.
#include <QByteArray>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

class QObject;
class QScreen;

namespace ui::x11 {

// The monitor's profile: its RandR output's _ICC_PROFILE, else the root's
// _ICC_PROFILE (the first monitor in Xinerama's order) or _ICC_PROFILE_n (the
// monitor n). Only a CARDINAL property of 8-bit items, at most `limit` bytes
// long: its length is asked first, and a longer one is never transferred.
QByteArray displayProfile(xcb_connection_t* c, const QScreen* screen, qsizetype limit);

// From now on, as long as the object returned lives, `changed` is called when
// a profile on the root or on a RandR output is set, changed or deleted: told
// on a connection of the watch's own to the display in DISPLAY, the one Qt
// connects to.
std::unique_ptr<QObject> watchDisplayProfiles(std::function<void()> changed);

} // namespace ui::x11
