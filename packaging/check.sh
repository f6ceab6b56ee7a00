#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as Debian's own
# tools do: lintian, the AppStream and desktop-entry validators, and the list
# of files a user's system receives.
#   packaging/check.sh BUILD_DIR
# Exits 77 (skipped) when the tools are not installed.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate file; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
echo "== $(basename "$deb")"
lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root' >&2)

dpkg -x "$deb" "$work/root"
root=$work/root
# AppStream 1.0 warns of a missing homepage, which Tavimora does not have
# (lintian-overrides says more); 0.16 neither warns of it nor knows its name.
appstream_override=()
[[ $(appstreamcli --version) =~ version:\ ([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -ge 1 ] &&
    appstream_override=(--override=url-homepage-missing=info)
appstreamcli validate --no-net "${appstream_override[@]}" "$root/usr/share/metainfo/org.tavimora.Tavimora.metainfo.xml"
desktop-file-validate "$root/usr/share/applications/org.tavimora.Tavimora.desktop"

missing=0
for f in usr/bin/tavimora \
         usr/share/applications/org.tavimora.Tavimora.desktop \
         usr/share/metainfo/org.tavimora.Tavimora.metainfo.xml \
         usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/tavimora.png \
         usr/share/man/man1/tavimora.1.gz \
         usr/share/man/ja/man1/tavimora.1.gz \
         usr/share/doc/tavimora/copyright \
         usr/share/doc/tavimora/changelog.gz; do
    [ -f "$root/$f" ] || { echo "missing from the package: /$f" >&2; missing=1; }
done
[ $missing -eq 0 ]

file -b "$root/usr/bin/tavimora" | grep -q ', stripped' || { echo "the binary is not stripped" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins fonts-ipafont-gothic qt6-translations-l10n; do
    [[ $depends == *"$needed"* ]] || { echo "Depends lacks $needed: $depends" >&2; exit 1; }
done
echo "package checked: lintian, AppStream, desktop entry, files, stripped binary, dependencies"
