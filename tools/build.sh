#!/usr/bin/env bash
# Set-up, configure and build:  tools/build.sh [BUILD_DIR] [extra cmake options...]
# Builds with clang 16 through ccache. BRENVOX_BUILD_TYPE chooses the build type (RelWithDebInfo),
# BRENVOX_JOBS the number of compile jobs (all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-"$root/build"}
shift || true
"$root/tools/setup.sh" "$build_dir"
# Paths under the checkout are hashed relative to it, so a clone in another folder reuses the cache (but
# for what includes a layer's precompiled header, which embeds the folder);
# the precompiled headers carry no timestamps (see CMakeLists.txt), which ccache must be told it may trust.
export CCACHE_BASEDIR="$root"
# Debug information then names the folder of the build that filled the cache, not this one.
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BRENVOX_BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DBRENVOX_FONT_DIR="$build_dir/fonts" "$@" >/dev/null
cmake --build "$build_dir" -j "${BRENVOX_JOBS:-$(nproc)}"
