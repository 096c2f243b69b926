#!/usr/bin/env bash
# Configures and builds the core on its own into a fresh folder, runs the
# program, and checks that the program needs no Qt library.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
out=$("$build/core_alone")
echo "$out"
[ "$(head -n 1 <<<"$out")" = "703x563 589.5932" ]
if readelf -d "$build/core_alone" | grep NEEDED | grep -i qt; then
    echo "the core links a Qt library" >&2
    exit 1
fi
