#!/usr/bin/env bash
# Installs what Lumidrom needs to build, run and test on Debian 12 and
# generates the locales the tests use. Installs only what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-dejavu-core locales
    xvfb xauth xdotool x11-apps x11-utils x11-xserver-utils imagemagick openbox
    clang libclang-rt-14-dev valgrind libxdamage-dev libxtst-dev optipng
    desktop-file-utils appstream dpkg-dev file python3 man-db lintian argyll
    at-spi2-core python3-pyatspi dbus-x11
    orca speech-dispatcher speech-dispatcher-audio-plugins espeak-ng speech-dispatcher-espeak-ng
    zlib1g-dev acl libxcb1-dev
    emscripten esbuild chromium firefox-esr webkit2gtk-driver
)
# The browser tests run on Node with npm; a machine that has Node from
# elsewhere keeps it.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locales for the tests of the regional decimal separator, and Turkish,
# whose letter case rules (I and ı) the names must not depend on.
wanted=(de_DE.UTF-8 en_US.UTF-8 fr_FR.UTF-8 tr_TR.UTF-8 de_CH.UTF-8 es_ES.UTF-8)
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf8/utf-8/')
generate=0
for l in "${wanted[@]}"; do
    if ! grep -qx "$(echo "$l" | tr 'A-Z' 'a-z')" <<<"$have"; then
        generate=1
        as_root sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
        grep -q "^${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
done
if [ "$generate" -eq 1 ]; then
    as_root locale-gen >/dev/null
fi

# puppeteer-core for the browser tests, at the versions of the lock file.
web_tests=$(cd "$(dirname "$0")/../web/tests" && pwd)
if ! (cd "$web_tests" && npm ls --silent >/dev/null 2>&1); then
    echo "Installing the browser tests' npm packages into web/tests/node_modules"
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
