#pragma once

#include <QCoro/QCoroTask>
#include <exception>
#include <memory>

class AlertRepository;
class DeviceRepository;
class LocationRepository;

// The reads that fill the device, location and alert caches for the pages' state holders. The repositories
// come by value: the page, and its state holder with it, may go while a read runs.
namespace cache_reads {

// A read's first failure, if any (a task cannot carry a bare exception_ptr as its value).
struct ReadFailure {
    std::exception_ptr error;
};

// Devices and locations read side by side (both start at once); the first failure counts once both have
// finished.
QCoro::Task<ReadFailure> readDevicesAndLocations(std::shared_ptr<DeviceRepository> devices,
                                                 std::shared_ptr<LocationRepository> locations,
                                                 bool forceRefresh);

// The alert definitions with their history and links, and the contacts.
QCoro::Task<ReadFailure> readDefinitions(std::shared_ptr<AlertRepository> alerts, bool forceRefresh);

} // namespace cache_reads
