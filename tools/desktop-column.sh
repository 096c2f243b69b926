#!/usr/bin/env bash
# Remakes tests/data/desktop-column.png, the desktop window's control column
# (x 703..887 of the window, its whole height) as the browser page must show
# it: Lumidrom started on an Xvfb display of its own, the keyboard focus
# brought back to "Kontinuum" with Tab, Tab, Tab (so the focus frame shows,
# as after any keyboard use), the window grabbed and cut.
#
#   tools/desktop-column.sh [path of lumidrom]   (default: build/strict/app/lumidrom)
#
# Needs xvfb, xdotool and imagemagick (tools/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/strict/app/lumidrom}
out=tests/data/desktop-column.png
[ -x "$program" ] || { echo "desktop-column: $program fehlt, bitte zuerst bauen" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

# The desktop's default look: no desktop theme, no style chosen from outside.
env -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" &
app=$!
window=
for _ in $(seq 200); do
    window=$(xdotool search --name '^Lumidrom, Dispersion$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "desktop-column: das Fenster erschien nicht" >&2; exit 1; }
sleep 1
xdotool windowfocus --sync "$window"
xdotool key --delay 100 Tab Tab Tab
sleep 1
import -window "$window" "$work/window.png"
convert "$work/window.png" -crop 185x563+703+0 +repage -strip -define png:color-type=2 "$out"
echo "$out"
