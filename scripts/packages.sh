# Sourced by run.sh and test.sh: installs the Debian packages that are missing,
# and configures and builds.
# As root it runs apt-get itself, otherwise through sudo; failing both it
# prints the one line to run and stops.

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            apt=(sudo env DEBIAN_FRONTEND=noninteractive apt-get)
        else
            # Nothing is installed or built: the one line to run as root, then this script again.
            local line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
            echo "Missing Debian packages. Run this once, then try again:" >&2
            if command -v sudo >/dev/null 2>&1; then
                echo "  sudo sh -c '$line'" >&2
            else
                echo "  su -c '$line'" >&2
            fi
            exit 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    "${apt[@]}" update -qq
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running need, and building the Debian package from that
# build (dpkg-shlibdeps, which needs file); libcups to follow a printed page;
# Qt's own words in Japanese.
BUILD_PACKAGES=(cmake g++ make ninja-build mold pkgconf qt6-base-dev libgl-dev libxcb1-dev libxcb-screensaver0-dev libxcb-randr0-dev fonts-ipafont-gothic
                qt6-translations-l10n dpkg-dev file libcups2-dev)
# What the tests need besides: the compiler cache shared by clones; a real X server, xdotool to type,
# xprop and xrandr, Xlib with XTest to click and read pixels;
# window managers (openbox; GNOME's mutter; KDE's kwin for X11 and Wayland, with its Breeze title bars; Xfce's xfwm4),
# and a Wayland compositor with Qt's Wayland plugin;
# a screen reader's client (AT-SPI) on a D-Bus session of its own, and stand-ins for the desktop's
# screen-saver services on it (python3-dbus with GLib's main loop);
# a printer: a CUPS daemon with the cups-pdf backend, and poppler to read its pages;
# Debian's checkers for the package (lintian, AppStream, desktop entries);
# and clang-format, which checks the format the tree is written in.
# Xlib with XTest (libx11-dev, libxtst-dev) is what configuring the tests needs.
TEST_PACKAGES=(ccache xvfb xauth xdotool x11-utils x11-xserver-utils libx11-dev libxtst-dev openbox mutter kwin-x11 kwin-wayland kwin-style-breeze xfwm4 dbus-x11 python3 python3-xlib
               python3-pyatspi at-spi2-core dbus-daemon python3-dbus python3-gi
               weston qt6-wayland
               cups cups-client printer-driver-cups-pdf poppler-utils
               lintian appstream desktop-file-utils
               clang-format)

# The Windows build (scripts/windows.sh): MinGW-w64's POSIX-threads compilers,
# Wine to run its programs and tests, NSIS for its installer, and what
# apt-get source needs to unpack Qt's source package.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis xz-utils)

# The compiler cache is shared by every clone of the tree on this machine and
# by both scripts: paths are taken relative to the checkout, and the
# precompiled Qt headers are cached too.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

# Ninja for a new build folder; one made before keeps the generator it has.
configure() {
    local dir=$1
    shift
    local generator=()
    [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
    cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "$@"
}
configure_and_build() {
    configure "$@"
    cmake --build "$1" -j2
}
