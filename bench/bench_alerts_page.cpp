// One rebuild of the alerts page's tiles from the caches followed by one search, for 5,000 definitions on
// 2,000 devices of 16 channels over 50 locations, and at four times that size. Both must grow linearly:
// the ratio printed at the end should be about 4.
#include "screens/alerts/alert_tile_list_model.h"
#include "screens/alerts/alerts_page_state.h"

#include "bench_device_caches.h"
#include "bench_timing.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void rebuildAndSearch(const bench::DeviceCaches& caches, AlertTileListModel& model) {
    model.setTiles(AlertsPageState::buildTiles(caches.devices, caches.locations));
    model.applySearch(model.searchText() == QLatin1String("kv-2") ? QStringLiteral("kv-20")
                                                                  : QStringLiteral("kv-2"));
}

double rebuildMilliseconds(const bench::DeviceCaches& caches, AlertTileListModel& model) {
    return bench::medianMilliseconds(11, [&] { rebuildAndSearch(caches, model); });
}

void rebuild(benchmark::State& state) {
    const int scale = int(state.range(0));
    const bench::DeviceCaches caches = bench::makeDeviceCaches(2000 * scale, 5000 * scale);
    AlertTileListModel model;
    for (auto _ : state) {
        rebuildAndSearch(caches, model);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(rebuild)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    AlertTileListModel small;
    AlertTileListModel large;
    const double smallMs = rebuildMilliseconds(bench::makeDeviceCaches(2000, 5000), small);
    const double largeMs = rebuildMilliseconds(bench::makeDeviceCaches(8000, 20000), large);
    std::printf(
        "alert tile rebuild and search: 5000 definitions %.2f ms, 20000 definitions %.2f ms, ratio %.2f\n",
        smallMs, largeMs, largeMs / smallMs);
    return 0;
}
