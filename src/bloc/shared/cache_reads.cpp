/*
 * Runs the reads that fill the device, location and alert caches and turns any exception they
 * throw into a ReadFailure value, so callers test a field instead of catching. Each read's result
 * is discarded, since the repositories keep what they read.
 */
#include "bloc/shared/cache_reads.h"

#include "bvxdata/bvxdata.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"

namespace cache_reads {

QCoro::Task<ReadFailure> readDevicesAndLocations(std::shared_ptr<DeviceRepository> devices,
                                                 std::shared_ptr<LocationRepository> locations,
                                                 bool forceRefresh) {
    std::exception_ptr failure;
    // Both tasks are made before either is awaited, so the location read is already under way
    // while the device read is awaited.
    QCoro::Task<bvxdata::SharedList<DeviceModel>> deviceRead = devices->getDevicesByAccountId(forceRefresh);
    QCoro::Task<bvxdata::SharedList<LocationModel>> locationRead =
        locations->getLocationsByAccountId(forceRefresh);
    try {
        co_await std::move(deviceRead);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await std::move(locationRead);
    } catch (...) {
        // A device failure wins; a location failure is kept only when the device read succeeded.
        if (!failure)
            failure = std::current_exception();
    }
    // An empty exception_ptr means both reads succeeded.
    co_return ReadFailure{failure};
}

QCoro::Task<ReadFailure> readDefinitions(std::shared_ptr<AlertRepository> alerts, bool forceRefresh) {
    try {
        QCoro::Task<bvxdata::SharedList<AlertDefinitionWithMetadataModel>> definitionRead =
            alerts->getAlertDefinitionsWithMetadata(forceRefresh);
        co_await std::move(definitionRead);
    } catch (...) {
        co_return ReadFailure{std::current_exception()};
    }
    co_return ReadFailure{};
}

} // namespace cache_reads
