#!/usr/bin/env bash
# Starts the demo and saves a picture of the client's window:
#   tools/screenshot.sh ROUTE OUT.png [DELAY_MS]
# ROUTE "/" is the first view; a route may carry an action after "#": "/home#drawer" opens the page's
# navigation drawer, "/home#newHmi" presses its create button, "/login#code" signs the demo operator in so
# that the verification-code dialog opens. Routes past "/login" sign the operator in first, code included.
# The picture is taken under Xvfb, on the real OpenGL path, by tools/screenshot/ (brenvox-screenshot): the
# client's own start-up and window with these actions added; the shipped client has none of them.
# The demo's Release tree is built in build-release; BRENVOX_SCREENSHOT_BUILD_DIR names a tree already
# built instead (brenvox-screenshot and brenvox-standin in it), which is used as it is.
# BRENVOX_SCREENSHOT_SERVER_NUM is the first X display number tried for the Xvfb server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: tools/screenshot.sh ROUTE OUT.png [DELAY_MS]" >&2; exit 2; }

if [ -z "${BRENVOX_SCREENSHOT_INNER:-}" ]; then
    if [ -n "${BRENVOX_SCREENSHOT_BUILD_DIR:-}" ]; then
        build_dir=$(realpath "$BRENVOX_SCREENSHOT_BUILD_DIR")
    else
        build_dir="$root/build-release"
        BRENVOX_BUILD_TYPE=Release "$root/tools/build.sh" "$build_dir" -DBRENVOX_BUILD_TESTS=OFF \
            -DBRENVOX_BUILD_FUZZ=OFF
    fi
    for program in tools/screenshot/brenvox-screenshot tools/standin/brenvox-standin; do
        [ -x "$build_dir/$program" ] || { echo "screenshot: $build_dir/$program is not built" >&2; exit 1; }
    done
    export BRENVOX_SCREENSHOT_INNER=1 BRENVOX_SCREENSHOT_BUILD_DIR="$build_dir"
    export BRENVOX_SCREENSHOT_ROUTE="$1" BRENVOX_SCREENSHOT_FILE=$(realpath -m "$2")
    export BRENVOX_SCREENSHOT_DELAY_MS="${3:-3000}"
    # The stand-in's demo operator.
    export BRENVOX_SCREENSHOT_USER=operator BRENVOX_SCREENSHOT_PASSWORD=demo-password
    # The stand-in texts this code instead of a random one, so the tool can type it.
    export BRENVOX_STANDIN_SIGNIN_CODE=246810 BRENVOX_SCREENSHOT_CODE=246810
    # The demo's sessions, as tools/run-demo.sh keeps them.
    export BRENVOX_DEMO_SESSION_FILE="${XDG_STATE_HOME:-$HOME/.local/state}/brenvox-demo/standin-sessions"
    keyring=()
    if ! dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; then
        echo "screenshot: no secret service on the session bus; using a throwaway one"
        keyring=("$root/tools/with-secret-service.sh")
    fi
    unset DISPLAY WAYLAND_DISPLAY
    exec xvfb-run -a ${BRENVOX_SCREENSHOT_SERVER_NUM:+-n "$BRENVOX_SCREENSHOT_SERVER_NUM"} \
        -s "-screen 0 1600x1000x24" "${keyring[@]}" "$0" "$@"
fi

build_dir="$BRENVOX_SCREENSHOT_BUILD_DIR"
# shellcheck source=tools/standin-env.sh
. "$root/tools/standin-env.sh"
start_standin "$build_dir" screenshot
# A sanitizer tree (build) would report Qt's allocations kept until exit as leaks and fail the run.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
"$build_dir/tools/screenshot/brenvox-screenshot"
echo "screenshot: $BRENVOX_SCREENSHOT_FILE"
