#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under a throwaway secret service.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$root/build"
"$root/tools/build.sh" "$build_dir"
"$root/tools/with-secret-service.sh" \
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
