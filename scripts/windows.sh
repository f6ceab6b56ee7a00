#!/usr/bin/env bash
# The Windows build, made here from Debian's packages alone: builds, packs and
# tests it.
#   scripts/windows.sh
# 1. Installs what is missing: MinGW-w64 (the POSIX-threads compilers), Wine
#    and NSIS.
# 2. Builds qtbase for x86_64-w64-mingw32 from Debian's own source package of
#    this machine's Qt, once: the build is kept in a cache folder named by
#    Qt's version ($XDG_CACHE_HOME/tavimora/qt-6.4.2-mingw64), which a later
#    run reuses.
# 3. Builds Tavimora against it in build-windows/ (cmake/windows-mingw64.cmake),
#    runs its tests under Wine in a Wine prefix of its own, and makes
#    tavimora-VERSION-win64-setup.exe (NSIS) and tavimora-VERSION-win64.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
checkout=$PWD
started=$SECONDS

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tavimora
qt_package=$(dpkg-query -W -f='${Version}' qt6-base-dev) # 6.4.2+dfsg-10
qt_version=${qt_package%%+*}                                # 6.4.2
qt=$cache/qt-$qt_version-mingw64
jobs=$(nproc)

# The Windows programs' own Wine: a prefix of this checkout's build, never the
# user's ~/.wine, reporting Windows 10. One for each checkout: a run ends its
# Wine server, which must not be another clone's running its tests at the
# same time. Wine's own D-Bus calls go nowhere, so that no D-Bus daemon
# outlives the run.
export WINEPREFIX=$checkout/build-windows/wine-prefix
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Debian's deb-src entry for the package source apt uses here, in an apt
# configuration of this script's own: the system's sources stay as they are.
qt_source() {
    local apt_dir=$cache/apt-source
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/source"
    local sources=$apt_dir/sources.list
    : >"$sources"
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && awk '$1 == "deb" { $1 = "deb-src"; print }' "$file" >>"$sources"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # deb822: each stanza of type deb, as a deb-src line for each of its suites.
        awk -v RS= '
            /(^|\n)Types:[^\n]*deb([ \n]|$)/ {
                uri = suites = comps = signed = ""
                n = split($0, lines, "\n")
                for (i = 1; i <= n; i++) {
                    if (lines[i] ~ /^URIs:/) { uri = lines[i]; sub(/^URIs:[ \t]*/, "", uri); sub(/[ \t].*/, "", uri) }
                    if (lines[i] ~ /^Suites:/) { suites = lines[i]; sub(/^Suites:[ \t]*/, "", suites) }
                    if (lines[i] ~ /^Components:/) { comps = lines[i]; sub(/^Components:[ \t]*/, "", comps) }
                    if (lines[i] ~ /^Signed-By:/) { signed = lines[i]; sub(/^Signed-By:[ \t]*/, "", signed) }
                }
                m = split(suites, each, /[ \t]+/)
                for (j = 1; j <= m; j++)
                    if (each[j] != "")
                        printf "deb-src %s%s %s %s\n", (signed != "" ? "[signed-by=" signed "] " : ""), uri, each[j], comps
            }' "$file" >>"$sources"
    done
    [ -s "$sources" ] || { echo "No Debian package source found in /etc/apt" >&2; exit 1; }
    local apt_options=(-o "Dir::Etc::SourceList=$sources" -o Dir::Etc::SourceParts=/dev/null
                       -o "Dir::State::Lists=$apt_dir/lists")
    apt-get "${apt_options[@]}" -qq update
    (cd "$apt_dir/source" && rm -rf qt6-base-* && apt-get "${apt_options[@]}" -qq source "qt6-base=$qt_package" >/dev/null)
    echo "$apt_dir/source/qt6-base-${qt_package%-*}"
}

if [ ! -f "$qt/tavimora-qt-source.txt" ]; then
    echo "== Qt $qt_version for Windows, from Debian's source package qt6-base $qt_package (once; kept in $qt)"
    qt_started=$SECONDS
    source_dir=$(qt_source)
    qt_build=$cache/qt-build-$qt_version
    rm -rf "$qt_build" "$qt"
    mkdir -p "$qt_build"
    # Only what the program needs: Core, Gui, Widgets, PrintSupport and Test,
    # the Windows and offscreen platforms, the Windows styles.
    (cd "$qt_build" && "$source_dir/configure" -prefix "$qt" -release -shared -qt-host-path /usr \
        -nomake examples -nomake tests -no-opengl -no-dbus -no-feature-network -no-feature-sql -no-feature-xml \
        -no-feature-concurrent -no-feature-tabletevent -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz \
        -qt-pcre -no-pkg-config -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$checkout/cmake/windows-mingw64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_GENERATE_SBOM=OFF >configure.log 2>&1) ||
        { tail -40 "$qt_build/configure.log" >&2; exit 1; }
    cmake --build "$qt_build" -j "$jobs" >"$qt_build/build.log" 2>&1 || { tail -40 "$qt_build/build.log" >&2; exit 1; }
    cmake --install "$qt_build" >/dev/null
    echo "qt6-base $qt_package" >"$qt/tavimora-qt-source.txt"
    rm -rf "$qt_build"
    echo "   built in $((SECONDS - qt_started)) s: $(du -sh "$qt" | cut -f1)"
fi

mkdir -p build-windows
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== A Wine prefix of the Windows build's own ($WINEPREFIX)"
    wineboot -i >/dev/null 2>&1
    wine winecfg -v win10 >/dev/null 2>&1
    wineserver -w
fi
# One wineserver, with Wine's services, for the tests that need no display,
# started before them: programs that start side by side never race to start
# it.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
wine cmd /c exit >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT

# The Windows programs find the Qt and MinGW DLLs and Qt's plugins through Wine,
# while they are built (the icon is drawn by one) and tested.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$runtime");$(windows_path "$pthread")"
export WINEQT_PLUGIN_PATH=$(windows_path "$qt/plugins")

echo "== Tavimora for Windows (build-windows)"
configure build-windows -DCMAKE_TOOLCHAIN_FILE="$checkout/cmake/windows-mingw64.cmake" -DTAVIMORA_WINDOWS_QT="$qt" \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DTAVIMORA_TESTS=ON -DTAVIMORA_WERROR="${TAVIMORA_WERROR:-OFF}" >/dev/null
cmake --build build-windows -j "$jobs"

echo "== The Windows build's tests, under Wine $(wine --version 2>/dev/null | sed 's/^wine-//')"
# Wine 8 sometimes fails to end a process whose test has passed and
# finished, many processes ending at once on a busy machine: its one thread
# left waits on a lock for good (seen 1 to 2 processes in 108 at a time, none
# in 15 on a quiet machine). A test whose program did not end in its time is
# run again, up to three times; a test that fails is not.
ctest --test-dir build-windows --output-on-failure -j "$jobs" --repeat after-timeout:3

# The Windows program in real windows under Wine on Xvfb, driven and judged by
# the Linux build's real-window tests (build/, which ./test.sh has built).
echo "== The Windows program in real windows, under Wine on Xvfb"
# Wine's desktop belongs to the X display it was started on: each test's
# program starts a wineserver of its own display.
wineserver -k 2>/dev/null || true
wineserver -w
# Where Windows itself has the windows (tst_windowsplacement): on Qt's windows
# platform, on an X server of the test's own, whose number the server picks.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
until [ -s "$display_file" ]; do
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
echo "== Windows placed as Windows frames them, on Qt's windows platform"
placement=0
for scale in 1 1.5; do
    echo "   at ×$scale"
    DISPLAY=:$(cat "$display_file") QT_QPA_PLATFORM=windows QT_SCALE_FACTOR=$scale QT_FORCE_STDERR_LOGGING=1 \
        timeout 300 scripts/under-wine.sh build-windows/tests/tst_windowsplacement.exe >build-windows/placement.log 2>&1 ||
        placement=$?
    grep -E '^(PASS|FAIL|SKIP|Totals|   Loc)' build-windows/placement.log || true
    [ "$placement" -eq 0 ] || break
done
kill "$xvfb" 2>/dev/null || true
rm -f "$display_file"
[ "$placement" -eq 0 ] || { echo "tst_windowsplacement failed ($placement)" >&2; exit 1; }
wineserver -k 2>/dev/null || true
wineserver -w
[ -f build/CMakeCache.txt ] || configure build -DTAVIMORA_TESTS=ON >/dev/null
cmake --build build -j "$jobs" --target tst_e2e
e2e() {
    TAVIMORA_WINE=1 TAVIMORA_WINDOWS_EXE=$checkout/build-windows/src/tavimora.exe \
        TAVIMORA_BIN=$checkout/scripts/under-wine.sh TAVIMORA_E2E_DIR=$checkout/tests/e2e QT_QPA_PLATFORM=offscreen \
        build/tests/e2e/tst_e2e "$@"
}
# Form1 centred at its size, its square exact; the close boxes and END,
# status 0; a mode screen's close box; the rings of every level sized and exact in
# light at 100, 125 and 150 %; a measurement to its result; a page through
# Wine's spooler into a cups-pdf queue (./test.sh's), its ring as shown.
e2e screens topScreen endsWithStatusZero modeScreenCloseBoxGoesBack
e2e rings manualRingsAtEveryLevel "ringsExactInLight:96 dpi" "ringsExactInLight:×1.25" "ringsExactInLight:×1.5" \
    fullMeasurement
# A queue that refuses jobs: told, never taken for a page that came out.
e2e printing printsToTheDefaultPrinter refusedNeverTakenForPrinted

echo "== The Windows packages"
(cd build-windows && cpack -G NSIS >/dev/null && cpack -G ZIP >/dev/null)
setup=$(ls build-windows/tavimora-*-win64-setup.exe)
ls "$setup" build-windows/tavimora-*-win64.zip
scripts/windows-installer.sh "$setup"
echo "== The Windows build passed in $((SECONDS - started)) s"
