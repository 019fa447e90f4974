/*
 * Empties the process caches for sign-out, sign-in and account loads. The lists with big records
 * go through replace, which retires the old list so that its records are freed on the pool; the
 * role, flow-meter and widget-value lists, and bvxUsers, are only reassigned. None of the three
 * clears selectedUser or selectedAlertContact.
 */
#include "bvxdata/bvxdata.h"

#include "bvxdata/record_release.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"

#include <algorithm>

namespace bvxdata {
namespace {

void replaceListsButUsers() {
    // The large ones are freed on the pool once nothing shows them.
    replace(bvxDevices, makeList<DeviceModel>());
    replace(bvxLocations, makeList<LocationModel>());
    bvxAccountRoles = makeList<BrenvoxRoleModel>();
    bvxUserRoles = makeList<BrenvoxRoleModel>();
    replace(bvxAlertDefinitions, makeList<AlertDefinitionWithMetadataModel>());
    replace(bvxAlertContacts, makeList<AlertContactModel>());
    bvxFlowMeters = makeList<FlowMeterDataModel>();
    hmiWidgetValues = makeList<HmiWidgetValueModel>();
}

} // namespace

// The optional ids are compared, so a candidate without an id never equals the id given.
std::shared_ptr<DeviceModel> deviceWithId(const SharedList<DeviceModel>& devices, std::optional<qint64> id) {
    if (!devices || !id)
        return nullptr;
    const auto found = std::ranges::find_if(*devices, [id](const std::shared_ptr<DeviceModel>& candidate) {
        return candidate && candidate->id == id;
    });
    return found != devices->end() ? *found : nullptr;
}

void clearAll() {
    replaceListsButUsers();
    bvxUsers = makeList<UserModel>();
    currentAccount.reset();
    currentUser.reset();
    currentHmi.reset();
}

void clearAllButUsers() {
    replaceListsButUsers();
    currentAccount.reset();
    currentUser.reset();
    currentHmi.reset();
}

// currentUser is kept while bvxUsers is emptied.
void clearAllButCurrentUser() {
    replaceListsButUsers();
    bvxUsers = makeList<UserModel>();
    currentAccount.reset();
    currentHmi.reset();
}

} // namespace bvxdata
