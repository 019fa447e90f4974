#!/usr/bin/env bash
# Starts the demo and saves a picture of the client's window:
#   tools/screenshot.sh ROUTE OUT.png [DELAY_MS]
# ROUTE "/" is the first view; a route may carry an action after "#": "/home#drawer" opens the page's
# navigation drawer, "/home#newHmi" presses its create button, "/login#code" signs the demo operator in so
# that the verification-code dialog opens. Routes past "/login" sign the operator in first, code included.
# The picture is taken under Xvfb, on the real OpenGL path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: tools/screenshot.sh ROUTE OUT.png [DELAY_MS]" >&2; exit 2; }
out=$(realpath -m "$2")
export BRENVOX_SCREENSHOT_ROUTE="$1"
export BRENVOX_SCREENSHOT_FILE="$out"
export BRENVOX_SCREENSHOT_DELAY_MS="${3:-3000}"
# The stand-in's demo operator.
export BRENVOX_SCREENSHOT_USER=operator BRENVOX_SCREENSHOT_PASSWORD=demo-password
# The stand-in texts this code instead of a random one, so the client can type it.
export BRENVOX_STANDIN_SIGNIN_CODE=246810 BRENVOX_SCREENSHOT_CODE=246810
unset DISPLAY WAYLAND_DISPLAY
"$root/tools/run-demo.sh"
echo "screenshot: $out"
