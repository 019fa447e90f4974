#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"

#include <QHash>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace bvxdata {

// The devices location by location, in the order of the locations, one device at a time, as the list pages
// build their tiles in slices. The devices are grouped once, so a whole walk stays linear in the devices;
// devices without a location, and locations without an id or without devices, are passed over.
class DevicesByLocation {
public:
    struct Next {
        const std::shared_ptr<LocationModel>& location;
        const std::shared_ptr<DeviceModel>& device;
        bool firstOfLocation;
    };

    DevicesByLocation(const SharedList<DeviceModel>& devices, SharedList<LocationModel> locations)
        : _locations(std::move(locations)) {
        for (const std::shared_ptr<DeviceModel>& device : *devices) {
            if (device && device->locationId)
                _byLocation[*device->locationId].push_back(device);
        }
    }

    // The next device with its location; none at the end.
    std::optional<Next> next() {
        const std::vector<std::shared_ptr<LocationModel>>& all = *_locations;
        for (; _location < all.size(); ++_location, _device = 0) {
            const std::shared_ptr<LocationModel>& location = all[_location];
            if (!location || !location->id)
                continue;
            const auto found = _byLocation.constFind(*location->id);
            if (found == _byLocation.constEnd() || _device >= found->size())
                continue;
            const bool first = _device == 0;
            return Next{location, (*found)[_device++], first};
        }
        return std::nullopt;
    }

private:
    SharedList<LocationModel> _locations;
    QHash<qint64, std::vector<std::shared_ptr<DeviceModel>>> _byLocation;
    size_t _location = 0;
    size_t _device = 0;
};

} // namespace bvxdata
