#!/usr/bin/env bash
# Runs the catalogue fuzzer (built by the "fuzz" preset) for a number of
# inputs, or for a number of seconds with --seconds N.
#   bash tools/fuzz.sh 20000          bounded run, as in the test command
#   bash tools/fuzz.sh --seconds 600  a longer run
set -euo pipefail
cd "$(dirname "$0")/.."
fuzzer=build/fuzz/tests/fuzz/fuzz_catalogue
[ -x "$fuzzer" ] || { echo "Fuzzer missing: build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2; exit 1; }
limit=(-runs="${1:-20000}")
if [ "${1:-}" = "--seconds" ]; then limit=(-max_total_time="${2:?seconds}"); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work/"
QT_QPA_PLATFORM=offscreen "$fuzzer" "${limit[@]}" -max_len=64 -seed=1 -print_final_stats=1 "$work" 2>&1 | tail -n 12
