# shellcheck shell=bash
# Sourced by the scripts that run a client against the local stand-in: start_standin BUILD_DIR NAME
# starts the stand-in of that tree on a free loopback port (with BRENVOX_DEMO_SESSION_FILE as its session
# file when set), stops it when the script exits, and points the client's settings at it. NAME prefixes
# the failure lines. BRENVOX_STANDIN_BIG=1 serves the big account instead of the demo's own.
start_standin() {
    local build_dir=$1 name=$2
    standin_ready_file=$(mktemp /tmp/brenvox-standin.XXXXXX)
    rm -f "$standin_ready_file"
    "$build_dir/tools/standin/brenvox-standin" --ready-file "$standin_ready_file" \
        ${BRENVOX_DEMO_SESSION_FILE:+--session-file "$BRENVOX_DEMO_SESSION_FILE"} \
        ${BRENVOX_STANDIN_BIG:+--big} &
    standin_pid=$!
    trap 'kill "$standin_pid" 2>/dev/null || true; wait "$standin_pid" 2>/dev/null || true; rm -f "$standin_ready_file"' EXIT

    for _ in $(seq 1 100); do
        [ -s "$standin_ready_file" ] && break
        kill -0 "$standin_pid" 2>/dev/null || { echo "$name: the stand-in service did not start" >&2; exit 1; }
        sleep 0.1
    done
    [ -s "$standin_ready_file" ] || { echo "$name: the stand-in service did not get ready" >&2; exit 1; }

    # The client finds the stand-in through its settings: the remote configuration store it reads the
    # API base URL from, and the same URL as its default.
    BRENVOX_DEFAULT_API_URL=$(sed -n 's/^API_URL=//p' "$standin_ready_file")
    BRENVOX_APPCONFIG_CONNECTION_STRING=$(sed -n 's/^APPCONFIG_CONNECTION_STRING=//p' "$standin_ready_file")
    export BRENVOX_DEFAULT_API_URL BRENVOX_APPCONFIG_CONNECTION_STRING
    export BRENVOX_FONT_DIR="$build_dir/fonts"
}
