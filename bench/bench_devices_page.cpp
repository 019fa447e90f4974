// One rebuild of the devices page's tiles from the caches with a search query applied, for 500 and for
// 2,000 devices of 16 channels over 50 locations. The rebuild must grow linearly: the ratio printed at the
// end should be about 4.
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "screens/devices/device_tile_list_model.h"
#include "screens/devices/devices_page_controller.h"

#include "bench_timing.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using bench::median;

constexpr int channelsPerDevice = 16;
constexpr int locationCount = 50;

struct Caches {
    std::vector<std::shared_ptr<DeviceModel>> devices;
    std::vector<std::shared_ptr<LocationModel>> locations;
};

Caches makeCaches(int deviceCount) {
    Caches caches;
    for (int index = 0; index < locationCount; ++index) {
        auto location = std::make_shared<LocationModel>();
        location->id = index + 1;
        location->name = QStringLiteral("Location %1").arg(index + 1);
        caches.locations.push_back(location);
    }
    for (int index = 0; index < deviceCount; ++index) {
        auto device = std::make_shared<DeviceModel>();
        device->id = 1000 + index;
        device->name = QStringLiteral("Device %1").arg(index);
        device->serialNumber = QStringLiteral("SN-%1").arg(index, 6, 10, QLatin1Char('0'));
        device->partNumber = index % 2 ? QStringLiteral("KV-200") : QStringLiteral("RTU-500");
        device->locationId = index % locationCount + 1;
        device->channels.emplace();
        for (int slot = 1; slot <= channelsPerDevice; ++slot) {
            auto channel = std::make_shared<ChannelModel>();
            channel->id = device->id.value() * 100 + slot;
            channel->channelId = QString::number(slot);
            device->channels->push_back(channel);
        }
        caches.devices.push_back(device);
    }
    return caches;
}

double rebuildMilliseconds(const Caches& caches, DeviceTileListModel& model) {
    std::vector<double> samples;
    for (int round = 0; round < 15; ++round) {
        const auto start = bench::Clock::now();
        model.setTiles(DevicesPageController::buildTiles(caches.devices, caches.locations));
        samples.push_back(bench::millisecondsSince(start));
    }
    return median(samples);
}

void rebuild(benchmark::State& state) {
    const Caches caches = makeCaches(int(state.range(0)));
    DeviceTileListModel model;
    model.applySearch(QStringLiteral("kv-2"));
    for (auto _ : state) {
        model.setTiles(DevicesPageController::buildTiles(caches.devices, caches.locations));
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
    const double smallMs = rebuildMilliseconds(makeCaches(500), small);
    const double largeMs = rebuildMilliseconds(makeCaches(2000), large);
    std::printf("tile rebuild with a query: 500 devices %.2f ms, 2000 devices %.2f ms, ratio %.2f\n", smallMs,
                largeMs, largeMs / smallMs);
    return 0;
}
