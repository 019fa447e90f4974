#!/usr/bin/env bash
# Builds the client and starts it against the local stand-in service with demo data.
# The stand-in runs on a free loopback port and stops when the client exits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Release, in a folder of its own: the test build next to it carries the sanitizers.
build_dir="$root/build-release"

if [ -z "${BRENVOX_DEMO_INNER:-}" ]; then
    BRENVOX_BUILD_TYPE=Release "$root/tools/build.sh" "$build_dir" -DBRENVOX_BUILD_TESTS=OFF -DBRENVOX_BUILD_FUZZ=OFF
    export BRENVOX_DEMO_INNER=1
    # The stand-in keeps its demo sessions here, so a client restarted later signs in silently.
    export BRENVOX_DEMO_SESSION_FILE="${XDG_STATE_HOME:-$HOME/.local/state}/brenvox-demo/standin-sessions"
    # The session is kept in the desktop's secret service; without one, use a throwaway one.
    if ! dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; then
        echo "run-demo: no secret service on the session bus; starting a throwaway one for this demo" \
             "(the session is not kept after the demo ends)"
        exec "$root/tools/with-secret-service.sh" "$0" "$@"
    fi
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run-demo: no display found; starting the client under Xvfb"
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi

# shellcheck source=tools/standin-env.sh
. "$root/tools/standin-env.sh"
start_standin "$build_dir" run-demo

status=0
"$build_dir/src/brenvox-hmi" "$@" || status=$?
exit "$status"
