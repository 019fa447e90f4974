// One rebuild of the devices page's tiles from the caches with a search query applied, for 500 and for
// 2,000 devices of 16 channels over 50 locations. The rebuild must grow linearly: the ratio printed at the
// end should be about 4.
#include "screens/devices/device_tile_list_model.h"
#include "screens/devices/devices_page_state.h"

#include "bench_device_caches.h"
#include "bench_timing.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

double rebuildMilliseconds(const bench::DeviceCaches& caches, DeviceTileListModel& model) {
    return bench::medianMilliseconds(
        15, [&] { model.setTiles(DevicesPageState::buildTiles(caches.devices, caches.locations)); });
}

void rebuild(benchmark::State& state) {
    const bench::DeviceCaches caches = bench::makeDeviceCaches(int(state.range(0)));
    DeviceTileListModel model;
    model.applySearch(QStringLiteral("kv-2"));
    for (auto _ : state) {
        model.setTiles(DevicesPageState::buildTiles(caches.devices, caches.locations));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(rebuild)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    DeviceTileListModel small;
    DeviceTileListModel large;
    small.applySearch(QStringLiteral("kv-2"));
    large.applySearch(QStringLiteral("kv-2"));
    const double smallMs = rebuildMilliseconds(bench::makeDeviceCaches(500), small);
    const double largeMs = rebuildMilliseconds(bench::makeDeviceCaches(2000), large);
    std::printf("tile rebuild with a query: 500 devices %.2f ms, 2000 devices %.2f ms, ratio %.2f\n", smallMs,
                largeMs, largeMs / smallMs);
    return 0;
}
