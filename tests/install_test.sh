#!/usr/bin/env bash
# Installs into a temporary prefix and checks every file and the desktop
# metadata; builds the Debian package and checks its contents and that its
# dependencies are met on this system.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/usr" >/dev/null
expected=(
    usr/bin/lumidrom
    usr/bin/lumidrom-render
    usr/share/applications/de.lumidrom.Lumidrom.desktop
    usr/share/metainfo/de.lumidrom.Lumidrom.metainfo.xml
    usr/share/icons/hicolor/64x64/apps/de.lumidrom.Lumidrom.png
)
# The browser page, when the build made it.
if grep -q '^LUMIDROM_BUILD_WEB:BOOL=ON$' "$build/CMakeCache.txt"; then
    expected+=(usr/share/lumidrom/lumidrom.html)
fi
for f in "${expected[@]}"; do
    [ -e "$work/$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
[ -x "$work/usr/bin/lumidrom" ] && [ -x "$work/usr/bin/lumidrom-render" ]
file "$work/usr/share/icons/hicolor/64x64/apps/de.lumidrom.Lumidrom.png" | grep -q "64 x 64"
desktop-file-validate "$work/usr/share/applications/de.lumidrom.Lumidrom.desktop"
appstreamcli validate --no-net "$work/usr/share/metainfo/de.lumidrom.Lumidrom.metainfo.xml"
env -u DISPLAY -u QT_QPA_PLATFORM "$work/usr/bin/lumidrom-render" --list | grep -qx "Natrium"
if [ -e "$work/usr/share/lumidrom/lumidrom.html" ]; then
    grep -q "<title>Lumidrom, Dispersion</title>" "$work/usr/share/lumidrom/lumidrom.html"
fi
echo "PASS: install into a prefix holds every file, metadata valid"

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/lumidrom_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
    grep -q "\./$f$" <<<"$contents" || { echo "FAIL: $f missing from $deb"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-dejavu-core libc6; do
    grep -q "$d" <<<"$depends" || { echo "FAIL: Depends lacks $d: $depends"; exit 1; }
done
dpkg --dry-run -i "$deb" >/dev/null
echo "PASS: $(basename "$deb") with Depends: $depends"

# On a throwaway CI machine: install the package for real, run it, remove it.
if [ "${CI:-}" = "true" ] && [ "$(id -u)" -eq 0 ] && ! dpkg-query -W lumidrom >/dev/null 2>&1; then
    dpkg -i "$deb" >/dev/null
    env -u DISPLAY -u QT_QPA_PLATFORM /usr/bin/lumidrom-render --kind Emission --substance Natrium -o "$work/n.png" >/dev/null
    dpkg -r lumidrom >/dev/null
    echo "PASS: the package installs, runs and is removed again"
fi
