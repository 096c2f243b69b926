#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite: the
# strict-warnings build, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the unit and window tests under four regional
# settings, the browser page in Chromium, Firefox ESR and WebKitGTK, and a
# bounded fuzzing run.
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

for preset in strict asan; do
    echo "=== build and test: $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    run_ctest --preset "$preset" -LE web
done

# The browser page: the web preset (core and binding only) must build; the
# page the strict build made runs in Chromium, Firefox ESR and WebKitGTK
# against the pictures of the strict build's lumidrom-render.
echo "=== browser page"
cmake --preset web >/dev/null
cmake --build --preset web
run_ctest --preset strict -L web

# The unit and window tests again under each regional setting the program
# must follow (the decimal separator of the wavelength list among them).
for locale in C.UTF-8 en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8; do
    echo "=== tests under $locale"
    LANG=$locale LC_ALL=$locale run_ctest --preset strict -E "^(e2e_|tst_monkey|tst_memory|install_|web_)"
done

echo "=== fuzzing (bounded)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
if bash tools/fuzz.sh 20000; then passed=$((passed + 1)); else failed=$((failed + 1)); fi

echo "Totals: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
