// One rebuild of the alerts page's tiles from the caches followed by one search, for 5,000 definitions on
// 2,000 devices of 16 channels over 50 locations, and at four times that size. Both must grow linearly:
// the ratio printed at the end should be about 4.
#include "bvxdata/bvxdata.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/alert_history_model.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "screens/alerts/alert_tile_list_model.h"
#include "screens/alerts/alerts_page_controller.h"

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

// Definitions spread over the devices in turn, each on one channel with one history entry.
Caches makeCaches(int deviceCount, int definitionCount) {
    Caches caches;
    for (int index = 0; index < locationCount; ++index) {
        auto location = std::make_shared<LocationModel>();
        location->id = index + 1;
        location->name = QStringLiteral("Location %1").arg(index + 1);
        caches.locations.push_back(location);
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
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
            channel->channelName = QStringLiteral("Input %1").arg(slot);
            device->channels->push_back(channel);
        }
        device->alertDefinitions = bvxdata::makeList<AlertDefinitionWithMetadataModel>();
        caches.devices.push_back(device);
    }
    for (int index = 0; index < definitionCount; ++index) {
        const std::shared_ptr<DeviceModel>& device = caches.devices[size_t(index % deviceCount)];
        const int slot = index / deviceCount % channelsPerDevice + 1;
        auto definition = std::make_shared<AlertDefinitionModel>();
        definition->id = 50000 + index;
        definition->name = QStringLiteral("Alert %1").arg(index);
        definition->channelId =
            device->partNumber->startsWith(QLatin1String("KV")) ? slot : device->id.value() * 100 + slot;
        auto record = std::make_shared<AlertDefinitionWithMetadataModel>(definition);
        auto entry = std::make_shared<AlertHistoryModel>();
        entry->timeStamp = now.addSecs(-60 * (index % 90));
        record->alertHistory.push_back(entry);
        device->alertDefinitions->push_back(record);
    }
    return caches;
}

void rebuildAndSearch(const Caches& caches, AlertTileListModel& model) {
    model.setTiles(AlertsPageController::buildTiles(caches.devices, caches.locations));
    model.applySearch(model.searchText() == QLatin1String("kv-2") ? QStringLiteral("kv-20")
                                                                  : QStringLiteral("kv-2"));
}

double rebuildMilliseconds(const Caches& caches, AlertTileListModel& model) {
    std::vector<double> samples;
    for (int round = 0; round < 11; ++round) {
        const auto start = bench::Clock::now();
        rebuildAndSearch(caches, model);
        samples.push_back(bench::millisecondsSince(start));
    }
    return median(samples);
}

void rebuild(benchmark::State& state) {
    const int scale = int(state.range(0));
    const Caches caches = makeCaches(2000 * scale, 5000 * scale);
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
    const double smallMs = rebuildMilliseconds(makeCaches(2000, 5000), small);
    const double largeMs = rebuildMilliseconds(makeCaches(8000, 20000), large);
    std::printf(
        "alert tile rebuild and search: 5000 definitions %.2f ms, 20000 definitions %.2f ms, ratio %.2f\n",
        smallMs, largeMs, largeMs / smallMs);
    return 0;
}
