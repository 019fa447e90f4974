#!/usr/bin/env bash
# Builds the Release benchmarks in a tree of their own, runs them and prints one table of their figures:
#   tools/bench.sh [--runs N] [--no-build] [--display :N] [--build-dir DIR] [BENCHMARK...]
#     --runs N       run each benchmark N times and give the median of each figure (1)
#     --no-build     use the tree as it is
#     --display :N   the Xvfb display for the frame and start-up benchmarks (BRENVOX_BENCH_DISPLAY, :99);
#                    it must be free, as several runs may share the machine
#     --build-dir    the tree (BRENVOX_BENCH_DIR, build-bench)
#     BENCHMARK      only these (bench_stall_loads, bench_startup, ...)
# The build runs at the lowest priority; BRENVOX_BENCH_JOBS sets its number of compile jobs (all cores).
# The start-up benchmark runs on two cores (BRENVOX_BENCH_STARTUP_CORES, 0,1). Each run's output is kept
# under <tree>/bench-logs. Exit status: 0 when every figure is met, 1 when one is missed, 2 when a
# benchmark printed no figure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

runs=1
build=1
display=${BRENVOX_BENCH_DISPLAY:-:99}
build_dir=${BRENVOX_BENCH_DIR:-"$root/build-bench"}
selected=()
usage() {
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit "${1:-2}"
}
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) [ $# -ge 2 ] || usage; runs=$2; shift 2 ;;
    --runs=*) runs=${1#--runs=}; shift ;;
    --no-build) build=0; shift ;;
    --display) [ $# -ge 2 ] || usage; display=$2; shift 2 ;;
    --display=*) display=${1#--display=}; shift ;;
    --build-dir) [ $# -ge 2 ] || usage; build_dir=$2; shift 2 ;;
    --build-dir=*) build_dir=${1#--build-dir=}; shift ;;
    -h | --help) usage 0 ;;
    -*) echo "bench: unknown option $1" >&2; usage ;;
    *) selected+=("$1"); shift ;;
    esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "bench: --runs wants a positive number, not '$runs'" >&2; exit 2; }
[[ "$display" =~ ^:[0-9]+$ ]] || { echo "bench: --display wants :N, not '$display'" >&2; exit 2; }
build_dir=$(mkdir -p "$build_dir" && cd "$build_dir" && pwd)

# The table's rows, in order: benchmark | figure keys (several make one row, "a / b") | what it measures.
rows=(
    "bench_stall_loads|stall-devices|Longest UI-thread stall, devices page, visit and 3 reloads"
    "bench_stall_loads|stall-devices-rests|same, 3 reloads after rests"
    "bench_stall_loads|stall-hmi-list|HMI list with the 200-widget HMI, account load x4"
    "bench_stall_loads|stall-alerts|Alerts page, 5,000 definitions, visit and 3 reloads"
    "bench_device_records|device-records|Devices answer + values: parse + records / bare simdjson DOM parse"
    "bench_hmi_records|hmi-records|HMI list 5 MB: parse + records / bare simdjson parse, default heap"
    "bench_memory_devices|memory-first-visit memory-reloads|Peak resident memory, devices page: first visit / after each reload"
    "bench_startup|startup-ratio|Start-up to the sign-in screen / bare Qt Quick window, 2 cores"
    "bench_frames_canvas|canvas-ratio|Canvas pan and zoom, 200 widgets / empty"
    "bench_frames_trend|trend-ratio|Trend trackball, 4 series / 1"
)
all_benches=(bench_stall_loads bench_device_records bench_hmi_records bench_memory_devices bench_startup
             bench_frames_canvas bench_frames_trend)
if [ ${#selected[@]} -eq 0 ]; then
    selected=("${all_benches[@]}")
fi
for name in "${selected[@]}"; do
    [[ " ${all_benches[*]} " == *" $name "* ]] || { echo "bench: no benchmark $name (${all_benches[*]})" >&2; exit 2; }
done

if [ "$build" -eq 1 ]; then
    echo "bench: building the Release benchmarks in $build_dir" >&2
    [ -z "${BRENVOX_BENCH_JOBS:-}" ] || export BRENVOX_JOBS="$BRENVOX_BENCH_JOBS"
    BRENVOX_BUILD_TYPE=Release nice -n 19 "$root/tools/build.sh" "$build_dir" -DBRENVOX_BUILD_TESTS=OFF \
        -DBRENVOX_BUILD_FUZZ=OFF -DBRENVOX_BUILD_BENCH=ON >&2
fi
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build_dir/CMakeCache.txt" 2>/dev/null; then
    echo "bench: $build_dir is not a Release tree; run without --no-build" >&2
    exit 2
fi
for name in "${selected[@]}"; do
    [ -x "$build_dir/bench/$name" ] || { echo "bench: $build_dir/bench/$name is not built" >&2; exit 2; }
done

logs="$build_dir/bench-logs/$(date -u +%Y%m%dT%H%M%SZ)"
mkdir -p "$logs"

# Xvfb on the display asked for, only when a benchmark draws, and only if no one else holds it.
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT
start_xvfb() {
    local number=${display#:}
    if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
        echo "bench: display $display is taken; choose another with --display" >&2
        exit 2
    fi
    Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$logs/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        [ -e "/tmp/.X11-unix/X$number" ] && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "bench: Xvfb did not start on $display:" >&2
    cat "$logs/xvfb.log" >&2
    exit 2
}
for name in "${selected[@]}"; do
    case "$name" in bench_startup | bench_frames_canvas | bench_frames_trend) start_xvfb; break ;; esac
done

# The platform each benchmark chooses: offscreen unless it draws on the display.
unset QT_QPA_PLATFORM
run_bench() {
    local name=$1 program="$build_dir/bench/$1"
    case "$name" in
    bench_stall_loads | bench_memory_devices) "$root/tools/with-secret-service.sh" "$program" ;;
    bench_device_records | bench_hmi_records) "$program" ;;
    bench_startup)
        DISPLAY=$display QT_QPA_PLATFORM=xcb \
            taskset -c "${BRENVOX_BENCH_STARTUP_CORES:-0,1}" "$root/tools/with-secret-service.sh" "$program" ;;
    bench_frames_canvas) DISPLAY=$display QT_QPA_PLATFORM=xcb "$root/tools/with-secret-service.sh" "$program" ;;
    bench_frames_trend) DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" ;;
    esac
}

for run in $(seq 1 "$runs"); do
    for name in "${selected[@]}"; do
        echo "bench: run $run of $runs: $name" >&2
        status=0
        run_bench "$name" >"$logs/$name.$run.log" 2>&1 || status=$?
        grep '^figure ' "$logs/$name.$run.log" | sed 's/^/  /' >&2 || true
        if [ "$status" -ne 0 ] && ! grep -q '^figure ' "$logs/$name.$run.log"; then
            echo "bench: $name failed (status $status), see $logs/$name.$run.log" >&2
        fi
    done
done

# The median of a figure over the runs, its unit and target: "median unit target values...", or nothing.
figure_of() {
    local name=$1 key=$2
    cat "$logs/$name".*.log 2>/dev/null | awk -v key="$key" '
        $1 == "figure" && $2 == key ":" {
            # figure KEY: VALUE[ UNIT] (target at most TARGET[ UNIT]): met|MISSED
            line = $0
            sub(/^figure [^:]*: /, "", line)
            value = line; sub(/[^0-9.eE+-].*$/, "", value)
            unit = line; sub(/^[0-9.eE+-]+/, "", unit); sub(/ \(target.*$/, "", unit); sub(/^ /, "", unit)
            target = line; sub(/^.*at most /, "", target); sub(/[^0-9.eE+-].*$/, "", target)
            values[n++] = value + 0
        }
        END {
            if (n == 0) exit
            for (i = 0; i < n; i++) sorted[i] = values[i]
            for (i = 1; i < n; i++)
                for (j = i; j > 0 && sorted[j - 1] > sorted[j]; j--) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
            median = n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2
            printf "%.2f|%s|%.2f|", median, unit, target + 0
            for (i = 0; i < n; i++) printf "%s%.2f", i ? " " : "", values[i]
            printf "|%s\n", median <= target + 0 ? "met" : "MISSED"
        }'
}

table="$logs/table.txt"
printf '%s\t%s\t%s\t%s\t%s\n' "Figure" "Value" "Target" "Met" "Runs" >"$table"
missed=0
absent=0
for row in "${rows[@]}"; do
    IFS='|' read -r name keys label <<<"$row"
    [[ " ${selected[*]} " == *" $name "* ]] || continue
    value="" target="" each="" verdict=met
    for key in $keys; do
        result=$(figure_of "$name" "$key")
        if [ -z "$result" ]; then
            verdict="no figure"
            value+="${value:+ / }-"
            continue
        fi
        IFS='|' read -r median unit limit values met <<<"$result"
        value+="${value:+ / }$median"
        target="at most $limit${unit:+ $unit}"
        each+="${each:+ / }$values"
        [ "$met" = met ] || [ "$verdict" = "no figure" ] || verdict=MISSED
    done
    [ -z "${unit:-}" ] || [ "$verdict" = "no figure" ] || value+=" $unit"
    case "$verdict" in MISSED) missed=1 ;; "no figure") absent=1 ;; esac
    printf '%s\t%s\t%s\t%s\t%s\n' "$label" "$value" "${target:--}" "$verdict" "${each:--}" >>"$table"
    unit=
done

echo
if [ "$runs" -gt 1 ]; then
    echo "Median of $runs runs each ($(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg)):"
else
    echo "One run each ($(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg)):"
fi
column -t -s $'\t' "$table" 2>/dev/null || cat "$table"
echo
echo "Outputs: $logs"
[ "$absent" -eq 0 ] || exit 2
[ "$missed" -eq 0 ] || exit 1
