#include "bvxdata/bvxdata.h"

namespace bvxdata {
namespace {

void replaceListsButUsers() {
    bvxDevices = makeList<DeviceModel>();
    bvxLocations = makeList<LocationModel>();
    bvxAccountRoles = makeList<BrenvoxRoleModel>();
    bvxUserRoles = makeList<BrenvoxRoleModel>();
    bvxAlertDefinitions = makeList<AlertDefinitionWithMetadataModel>();
    bvxAlertContacts = makeList<AlertContactModel>();
    bvxFlowMeters = makeList<FlowMeterDataModel>();
    hmiWidgetValues = makeList<HmiWidgetValueModel>();
}

} // namespace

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

void clearAllButCurrentUser() {
    replaceListsButUsers();
    bvxUsers = makeList<UserModel>();
    currentAccount.reset();
    currentHmi.reset();
}

} // namespace bvxdata
