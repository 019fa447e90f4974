#!/usr/bin/env bash
# Installs what is missing, builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test under a throwaway secret service; the whole-window tests also run under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$root/build"
# Line tables are all that the sanitizers' reports need; full debug information made every compile and
# link of the suite slower.
"$root/tools/build.sh" "$build_dir" -DBRENVOX_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG"
# Every sanitizer report fails its test. Leaks are not checked: Qt keeps allocations until exit on purpose.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
"$root/tools/with-secret-service.sh" \
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
