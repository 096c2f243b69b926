#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite: the
# strict-warnings build with the browser page (in Chromium, Firefox ESR and
# WebKitGTK), the program's tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the unit and window tests
# under four regional settings, and a bounded fuzzing run.
# LUMIDROM_TEST_JOBS sets how many tests run at once (2).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0
failed=0
# Runs ctest, keeps its verdict, and counts its tests.
run_ctest() {
    local status=0
    ctest "$@" 2>&1 | tee "$log" || status=$?
    local line
    line=$(grep -E "tests? passed, [0-9]+ tests? failed out of [0-9]+" "$log" | tail -n 1 || true)
    if [ -n "$line" ]; then
        local bad total
        bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
        total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
        passed=$((passed + total - bad))
        failed=$((failed + bad))
    elif [ "$status" -ne 0 ]; then
        failed=$((failed + 1))
    fi
    return 0
}

# Tests run two at a time: none shares a display or a port (see
# tests/CMakeLists.txt); the long ones, the browser engines among them, start
# first and the short ones run beside them.
jobs=(-j "${LUMIDROM_TEST_JOBS:-2}")

# The strict build with every test, the browser page's too: the web preset
# (core and binding only) must build, and the page the strict build made runs
# in the browsers against the pictures of the strict build's lumidrom-render.
echo "=== build: strict and web"
cmake --preset strict >/dev/null
cmake --build --preset strict
cmake --preset web >/dev/null
cmake --build --preset web
echo "=== test: strict, with the browser page"
run_ctest --preset strict "${jobs[@]}"

# The sanitizer build runs what a sanitizer can find something in: every test
# of the program's own code once (not the page, not the builds of the core
# and package, not the repeats under other regional settings).
echo "=== build and test: asan"
cmake --preset asan >/dev/null
cmake --build --preset asan
run_ctest --preset asan "${jobs[@]}" -LE "web|unsanitized"

# The unit and window tests again under each regional setting the program
# must follow (the decimal separator of the wavelength list among them, and
# the catalogue's numbers, which must never be read by the locale). Left out:
# what sets its own locale (the tests named after one, the tool without a
# display), what reads none (the spoken descriptions, the core built alone),
# and the real-window, browser and package tests.
for locale in C.UTF-8 en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8; do
    echo "=== tests under $locale"
    LANG=$locale LC_ALL=$locale run_ctest --preset strict "${jobs[@]}" \
        -E "^(e2e_|tst_monkey|tst_memory|install_|web_|core_alone|tst_descriptionspeech|cli_without_display|tst_window_scaled)|_[A-Za-z_]+[.]UTF-8\$"
done

echo "=== fuzzing (bounded)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
if bash tools/fuzz.sh 20000; then passed=$((passed + 1)); else failed=$((failed + 1)); fi

echo "Totals: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
