#!/usr/bin/env bash
# Set-up, configure and build:  tools/build.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-"$root/build"}
shift || true
"$root/tools/setup.sh" "$build_dir"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BRENVOX_BUILD_TYPE:-RelWithDebInfo} \
    -DBRENVOX_FONT_DIR="$build_dir/fonts" "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
