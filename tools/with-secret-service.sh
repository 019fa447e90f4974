#!/usr/bin/env bash
# Runs a command with a throwaway, unlocked secret service on a private session bus, in a temporary
# HOME, so that nothing touches the real keyring or home folder:
#   tools/with-secret-service.sh COMMAND [ARGS...]
set -euo pipefail

if [ -z "${BRENVOX_PRIVATE_BUS:-}" ]; then
    export BRENVOX_PRIVATE_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

scratch=$(mktemp -d /tmp/brenvox-keyring.XXXXXX)
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
       XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

printf 'throwaway' | gnome-keyring-daemon --foreground --unlock --components=secrets >"$scratch/keyring.log" 2>&1 &
keyring_pid=$!
cleanup() {
    kill "$keyring_pid" 2>/dev/null || true
    wait "$keyring_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true
}
for _ in $(seq 1 100); do
    has_owner && break
    sleep 0.1
done
if ! has_owner; then
    echo "with-secret-service: the throwaway secret service did not start" >&2
    cat "$scratch/keyring.log" >&2
    exit 1
fi

status=0
"$@" || status=$?
exit "$status"
