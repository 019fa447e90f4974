#!/usr/bin/env bash
# Starts the demo and saves a picture of the client's window:
#   tools/screenshot.sh ROUTE OUT.png [DELAY_MS]
# ROUTE "/" is the first view. The picture is taken under Xvfb, on the real OpenGL path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: tools/screenshot.sh ROUTE OUT.png [DELAY_MS]" >&2; exit 2; }
out=$(realpath -m "$2")
export BRENVOX_SCREENSHOT_ROUTE="$1"
export BRENVOX_SCREENSHOT_FILE="$out"
export BRENVOX_SCREENSHOT_DELAY_MS="${3:-3000}"
unset DISPLAY WAYLAND_DISPLAY
"$root/tools/run-demo.sh"
echo "screenshot: $out"
