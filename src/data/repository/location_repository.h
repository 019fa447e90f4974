#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/location_model.h"

#include <QCoro/QCoroTask>

class BrenvoxApiClient;

// The account's locations; the list becomes the cache bvxLocations, shared by every instance.
class LocationRepository {
public:
    // Without a client, each call uses the global one, looked up when the call starts.
    explicit LocationRepository(BrenvoxApiClient* client = nullptr);

    // GET locations/account/{stored account id}; answers from bvxLocations while it holds locations and
    // forceRefresh is false. Failures are prefixed "Unkown error: " and leave the cache as it was.
    QCoro::Task<bvxdata::SharedList<LocationModel>> getLocationsByAccountId(bool forceRefresh);

private:
    BrenvoxApiClient* _client;
    bvxdata::SharedList<LocationModel> _locations; // the list last read or returned
};
