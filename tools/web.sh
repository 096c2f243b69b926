#!/usr/bin/env bash
# Installs what is missing, builds the browser page (preset "web") and serves
# it at http://127.0.0.1:8000/ until Ctrl+C. The single file for a USB stick
# is build/web/web/lumidrom.html.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset web >/dev/null
cmake --build --preset web
echo "Single file: $(pwd)/build/web/web/lumidrom.html"
echo "Serving build/web/web/site at http://127.0.0.1:8000/"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web/web/site
