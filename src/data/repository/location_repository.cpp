#include "data/repository/location_repository.h"

#include "bvxdata/record_release.h"
#include "data/api/api_outcome.h"
#include "data/api/brenvox_api_client.h"
#include "data/repository/session_ids.h"

LocationRepository::LocationRepository(BrenvoxApiClient* client) : _client(client) {}

QCoro::Task<bvxdata::SharedList<LocationModel>>
LocationRepository::getLocationsByAccountId(bool forceRefresh) {
    if (!bvxdata::bvxLocations->empty() && !forceRefresh) {
        _locations = bvxdata::bvxLocations;
        // A copy: QCoro moves from a non-const lvalue given to co_return.
        co_return bvxdata::SharedList<LocationModel>(_locations);
    }
    // The location read reports with the device read's operation word.
    QCoro::Task<bvxdata::SharedList<LocationModel>> read = ApiOutcome::read(
        QStringLiteral("Unkown error: "), QStringLiteral("Get devices by account"),
        [this](BrenvoxApiClient& client) -> QCoro::Task<HttpAnswer> {
            const qint64 accountId = co_await storedAccountId();
            _locations = bvxdata::makeList<LocationModel>();
            co_return co_await client.get(QStringLiteral("locations/account/%1").arg(accountId));
        },
        [](const HttpAnswer& answer) { return LocationModel::listFromJson(ApiOutcome::answerJson(answer)); },
        _client);
    // Built apart from the co_await: GCC 12 destroys a capturing lambda awaited in one expression twice.
    const bvxdata::SharedList<LocationModel> locations = co_await std::move(read);
    _locations = locations;
    bvxdata::replace(bvxdata::bvxLocations, locations);
    co_return locations;
}
