#!/usr/bin/env bash
# Installs what is missing, builds Lumidrom and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target lumidrom
exec ./build/default/app/lumidrom
