#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite: the
# strict-warnings build, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

for preset in strict asan; do
    echo "=== build and test: $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "=== fuzzing (bounded)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bash tools/fuzz.sh 20000
