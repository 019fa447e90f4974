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

ready_file=$(mktemp /tmp/brenvox-standin.XXXXXX)
rm -f "$ready_file"
"$build_dir/tools/standin/brenvox-standin" --ready-file "$ready_file" \
    ${BRENVOX_DEMO_SESSION_FILE:+--session-file "$BRENVOX_DEMO_SESSION_FILE"} &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true; wait "$standin_pid" 2>/dev/null || true; rm -f "$ready_file"' EXIT

for _ in $(seq 1 100); do
    [ -s "$ready_file" ] && break
    kill -0 "$standin_pid" 2>/dev/null || { echo "run-demo: the stand-in service did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$ready_file" ] || { echo "run-demo: the stand-in service did not get ready" >&2; exit 1; }

# The client finds the stand-in through its settings: the remote configuration store it reads the
# API base URL from, and the same URL as its default.
BRENVOX_DEFAULT_API_URL=$(sed -n 's/^API_URL=//p' "$ready_file")
BRENVOX_APPCONFIG_CONNECTION_STRING=$(sed -n 's/^APPCONFIG_CONNECTION_STRING=//p' "$ready_file")
export BRENVOX_DEFAULT_API_URL BRENVOX_APPCONFIG_CONNECTION_STRING
export BRENVOX_FONT_DIR="$build_dir/fonts"

status=0
"$build_dir/src/brenvox-hmi" "$@" || status=$?
exit "$status"
