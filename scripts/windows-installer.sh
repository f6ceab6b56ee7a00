#!/usr/bin/env bash
# The Windows installer as a Windows user meets it, under Wine, in a Wine
# prefix of its own that is removed afterwards:
#   scripts/windows-installer.sh tavimora-VERSION-win64-setup.exe
# installed silently into Program Files\Tavimora; the installed program
# started from its Start-menu entry 「Tavimora 視力表」, until Form1 shows, on
# an X server of its own; uninstalled silently; and nothing of it left, in
# the files or in the registry.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 SETUP.exe" >&2; exit 2; }
setup=$(realpath "$1")
prefix=$(mktemp -d /tmp/tavimora-install.XXXXXX)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
unset WINEPATH WINEQT_PLUGIN_PATH # the installed program finds what it needs beside it
trap 'wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
fail() {
    echo "installer: $*" >&2
    exit 1
}

wineboot -i >/dev/null 2>&1
wine winecfg -v win10 >/dev/null 2>&1
wineserver -w
# What of the program a prefix holds: its files and folders, and registry keys naming it.
traces() {
    (cd "$prefix" && find drive_c -iname '*tavimora*' | sort)
    grep -ih 'tavimora' "$prefix"/*.reg | sort || true
}
[ -z "$(traces)" ] || fail "a fresh prefix already holds: $(traces)"

wine "$setup" /S
wineserver -w
folder="$prefix/drive_c/Program Files/Tavimora"
for file in tavimora.exe Qt6Core.dll Qt6Widgets.dll platforms/qwindows.dll fonts/ipagp.ttf translations/qtbase_ja.qm \
    licences/Tavimora.txt licences/Qt.txt licences/GCC-runtime-library.txt licences/MinGW-w64-runtime.txt \
    licences/IPA-fonts.txt Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: Program Files\\Tavimora\\$file"
done
link="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavimora 視力表/Tavimora 視力表.lnk"
[ -f "$link" ] || fail "no Start-menu entry 「Tavimora 視力表」"

# Started from the Start menu: Form1 shows.
xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" bash -c '
    wine start /unix "$1" >/dev/null 2>&1
    timeout 60 xdotool search --sync --onlyvisible --name "^Form1\$" >/dev/null' _ "$link" ||
    fail "the program started from the Start menu showed no Form1"
wineserver -k 2>/dev/null || true
wineserver -w

wine "$folder/Uninstall.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself, which it leaves to be removed.
for wait in $(seq 50); do
    [ -e "$folder" ] || break
    sleep 0.2
done
left=$(traces)
[ -z "$left" ] || fail "left after uninstalling: $left"
echo "installer checked: installed silently, started from the Start menu, uninstalled, nothing left"
