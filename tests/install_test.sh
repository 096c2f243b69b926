#!/usr/bin/env bash
# Installs into a temporary prefix and checks every file and the desktop
# metadata; builds the Debian package and checks its contents (licence,
# manual pages, stripped programs, desktop entry, AppStream metadata, icons)
# and that its dependencies are met on this system.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
source=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/usr" --strip >/dev/null
icons=()
for size in 16 32 48 64 128; do
    icons+=("usr/share/icons/hicolor/${size}x${size}/apps/de.lumidrom.lumidrom.png")
done
expected=(
    usr/bin/lumidrom
    usr/bin/lumidrom-render
    usr/bin/lumidrom-spektrometer
    usr/share/applications/de.lumidrom.lumidrom.desktop
    usr/share/applications/de.lumidrom.spektrometer.desktop
    usr/share/metainfo/de.lumidrom.lumidrom.metainfo.xml
    usr/share/doc/lumidrom/copyright
    usr/share/doc/lumidrom/changelog.gz
    usr/share/lintian/overrides/lumidrom
    usr/share/man/man1/lumidrom.1.gz
    usr/share/man/man1/lumidrom-render.1.gz
    usr/share/man/man1/lumidrom-spektrometer.1.gz
    "${icons[@]}"
)
# The browser page, when the build made it.
if grep -q '^LUMIDROM_BUILD_WEB:BOOL=ON$' "$build/CMakeCache.txt"; then
    expected+=(usr/share/lumidrom/lumidrom.html)
fi
for f in "${expected[@]}"; do
    [ -e "$work/$f" ] || fail "$f not installed"
done
[ -x "$work/usr/bin/lumidrom" ] && [ -x "$work/usr/bin/lumidrom-render" ] && [ -x "$work/usr/bin/lumidrom-spektrometer" ]
# desktop-file-validate exits 0 on hints and warnings (two main categories,
# a deprecated key): anything it prints is a fault of the entry. The
# spectrometer stands under Education and under Science on purpose (as
# Bildung/Physik and Wissenschaft/Physik), so the hint about its two main
# categories is the one it may have.
for entry in de.lumidrom.lumidrom de.lumidrom.spektrometer; do
    validation=$(desktop-file-validate "$work/usr/share/applications/$entry.desktop" 2>&1) \
        || fail "desktop entry $entry invalid: $validation"
    if [ "$entry" = de.lumidrom.spektrometer ]; then
        validation=$(grep -v 'hint: value "Education;Science;Physics;" for key "Categories" in group "Desktop Entry" contains more than one main category' <<<"$validation" || true)
    fi
    [ -z "$validation" ] || fail "desktop-file-validate has hints or warnings for $entry: $validation"
done
# appstreamcli exits 0 on pedantic notes: anything it lists is a fault.
validation=$(appstreamcli validate --pedantic --no-net --no-color \
    "$work/usr/share/metainfo/de.lumidrom.lumidrom.metainfo.xml" 2>&1) || fail "metainfo invalid: $validation"
grep -q "^[EWIP]: " <<<"$validation" && fail "appstreamcli validate --pedantic: $validation"
env -u DISPLAY -u QT_QPA_PLATFORM "$work/usr/bin/lumidrom-render" --list | grep -qx "Natrium"
[ "$(env -u DISPLAY "$work/usr/bin/lumidrom-render" --version)" = "lumidrom-render $version" ] \
    || fail "--version does not say $version"
if [ -e "$work/usr/share/lumidrom/lumidrom.html" ]; then
    grep -q "<title>Lumidrom, Dispersion</title>" "$work/usr/share/lumidrom/lumidrom.html"
fi
echo "PASS: install into a prefix holds every file, metadata valid"

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/lumidrom_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
    grep -q "\./$f$" <<<"$contents" || fail "$f missing from $deb"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-dejavu-core libc6; do
    grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
dpkg --dry-run -i "$deb" >/dev/null
echo "PASS: $(basename "$deb") with Depends: $depends"

# What the package holds, file by file.
root="$work/root"
dpkg-deb -x "$deb" "$root"

for program in lumidrom lumidrom-render lumidrom-spektrometer; do
    file "$root/usr/bin/$program" | grep -q ", stripped" || fail "$program is not stripped: $(file "$root/usr/bin/$program")"
done

copyright="$root/usr/share/doc/lumidrom/copyright"
head -n 1 "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    || fail "copyright is not in Debian's machine-readable format"
grep -qx "Files: \*" "$copyright" && grep -qx "License: MIT" "$copyright" \
    && grep -qx "Copyright: 2026 the Lumidrom developers" "$copyright" || fail "copyright lacks the MIT stanza"
# Every licence a Files stanza names has its text in a stanza of its own.
for licence in $(sed -n '/^Files:/,/^$/s/^License: //p' "$copyright"); do
    grep -A1 -x "License: $licence" "$copyright" | grep -q "^ " || fail "no text for the licence $licence"
done
grep -q "^MIT License" "$source/LICENSE" && grep -q "Copyright (c) 2026 the Lumidrom developers" "$source/LICENSE" \
    || fail "LICENSE is not the MIT licence of the Lumidrom developers"

for page in lumidrom lumidrom-render lumidrom-spektrometer; do
    man_file="$root/usr/share/man/man1/$page.1.gz"
    gzip -t "$man_file" || fail "$page.1.gz is not gzip"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_file" 2>&1 >/dev/null || true)
    [ -z "$warnings" ] || fail "$page(1) has formatting warnings: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$man_file" 2>/dev/null | grep -q "^BEZEICHNUNG" \
        || fail "$page(1) has no BEZEICHNUNG (the German NAME section)"
    # German words broken by German rules in a narrow terminal ("chemi-sche",
    # "Konti-nuum"; English rules make "Kontin-uum", "Lin-ien", "El-emente").
    broken=$(LC_ALL=C.UTF-8 MANWIDTH=30 man -E UTF-8 -l "$man_file" 2>/dev/null \
             | grep -E "(Kontin|Lin|chemis|El|dun|li|Ländere)‐$" || true)
    [ -z "$broken" ] || fail "$page(1) is hyphenated by English rules: $broken"
done
# Read once: grep -q leaving a pipe early would end zcat by SIGPIPE, which
# pipefail counts as a failure.
render_page=$(zcat "$root/usr/share/man/man1/lumidrom-render.1.gz" | sed 's/\\-/-/g')
for option in --kind --substance --all --compare --range --list --help --version wellenlaengen.csv; do
    grep -q -- "$option" <<<"$render_page" || fail "lumidrom-render(1) does not describe $option"
done

desktop="$root/usr/share/applications/de.lumidrom.lumidrom.desktop"
grep -qx "StartupWMClass=Lumidrom" "$desktop" || fail "desktop entry lacks StartupWMClass=Lumidrom"
spektrometer="$root/usr/share/applications/de.lumidrom.spektrometer.desktop"
for line in "Name=Lumidrom-Spektrometer" "Exec=lumidrom-spektrometer" "Icon=de.lumidrom.lumidrom" \
            "Categories=Education;Science;Physics;" "StartupWMClass=Lumidrom-Spektrometer"; do
    grep -qxF "$line" "$spektrometer" || fail "the spectrometer's desktop entry lacks $line"
done
keywords=$(sed -n 's/^Keywords=//p' "$desktop")
keywords_de=$(sed -n 's/^Keywords\[de\]=//p' "$desktop")
for k in prism spectrum dispersion light physics; do
    grep -q "\(^\|;\)$k;" <<<"$keywords" || fail "Keywords lacks $k: $keywords"
done
for k in Prisma Spektrum Dispersion Licht Physik Spektrallinien; do
    grep -q "\(^\|;\)$k;" <<<"$keywords_de" || fail "Keywords[de] lacks $k: $keywords_de"
done

metainfo="$root/usr/share/metainfo/de.lumidrom.lumidrom.metainfo.xml"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "metainfo licence is not MIT"
grep -q '<launchable type="desktop-id">de.lumidrom.spektrometer.desktop</launchable>' "$metainfo" \
    && grep -q "<binary>lumidrom-spektrometer</binary>" "$metainfo" || fail "metainfo lacks the spectrometer"
for k in prism spectrum dispersion light physics Prisma Spektrum Licht Physik Spektrallinien; do
    grep -q "<keyword[^>]*>$k</keyword>" "$metainfo" || fail "metainfo lacks the keyword $k"
done
# No screenshot address unless one is configured (LUMIDROM_SCREENSHOT_URL).
grep -q "<screenshot" "$metainfo" && fail "metainfo names a screenshot that nobody serves"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "metainfo lacks the release $version"
grep -q "@[A-Z_]*@" "$metainfo" && fail "metainfo has unreplaced placeholders"

for size in 16 32 48 64 128; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/de.lumidrom.lumidrom.png"
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "icon ${size}: $(file "$icon")"
done
echo "PASS: the package holds the licence, manual pages, stripped programs, desktop entry, metadata and icons"

# Debian's own checker: no error or warning, and every remaining note (I, P)
# overridden in the package, each override with its reason (a comment above).
command -v lintian >/dev/null || fail "lintian is missing (tools/setup.sh installs it)"
report=$(lintian --pedantic --display-info --show-overrides "$deb" 2>/dev/null || true)
flagged=$(grep -E "^[EWIP]: " <<<"$report" || true)
[ -z "$flagged" ] || fail "lintian reports:
$flagged"
overrides="$root/usr/share/lintian/overrides/lumidrom"
awk '/^#/ { reason = 1; next } /^[[:space:]]*$/ { reason = 0; next } !reason { print; bad = 1 } END { exit bad }' \
    "$overrides" || fail "lintian overrides without a reason above them"
echo "PASS: lintian --pedantic finds nothing; $(grep -c "^O: " <<<"$report" || true) notes overridden with their reasons"

# On a throwaway CI machine: install the package for real, run it, remove it.
if [ "${CI:-}" = "true" ] && [ "$(id -u)" -eq 0 ] && ! dpkg-query -W lumidrom >/dev/null 2>&1; then
    dpkg -i "$deb" >/dev/null
    env -u DISPLAY -u QT_QPA_PLATFORM /usr/bin/lumidrom-render --kind Emission --substance Natrium -o "$work/n.png" >/dev/null
    dpkg -r lumidrom >/dev/null
    echo "PASS: the package installs, runs and is removed again"
fi
