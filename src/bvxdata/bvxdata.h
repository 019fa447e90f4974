#pragma once

#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

// The records live with their JSON readers in data/models; the caches only hold them.
struct DeviceModel;
struct LocationModel;
struct BrenvoxRoleModel;
struct AlertDefinitionWithMetadataModel;
struct AlertContactModel;
struct FlowMeterDataModel;
struct UserModel;
struct HmiWidgetValueModel;
struct AccountModel;
struct HmiModel;

// Process-wide caches and current records, shared by every subsystem on the UI thread.
namespace bvxdata {

// A cache is replaced, never cleared in place: whoever kept the old list still sees its entries.
template <class T> using SharedList = std::shared_ptr<std::vector<std::shared_ptr<T>>>;

template <class T> SharedList<T> makeList() {
    return std::make_shared<std::vector<std::shared_ptr<T>>>();
}

inline SharedList<DeviceModel> bvxDevices = makeList<DeviceModel>();
inline SharedList<LocationModel> bvxLocations = makeList<LocationModel>();
inline SharedList<BrenvoxRoleModel> bvxAccountRoles = makeList<BrenvoxRoleModel>();
inline SharedList<BrenvoxRoleModel> bvxUserRoles = makeList<BrenvoxRoleModel>();
inline SharedList<AlertDefinitionWithMetadataModel> bvxAlertDefinitions =
    makeList<AlertDefinitionWithMetadataModel>();
inline SharedList<AlertContactModel> bvxAlertContacts = makeList<AlertContactModel>();
inline SharedList<FlowMeterDataModel> bvxFlowMeters = makeList<FlowMeterDataModel>();
inline SharedList<UserModel> bvxUsers = makeList<UserModel>();
inline SharedList<HmiWidgetValueModel> hmiWidgetValues = makeList<HmiWidgetValueModel>();

// The first device of the list with that id; none without an id or a list.
std::shared_ptr<DeviceModel> deviceWithId(const SharedList<DeviceModel>& devices, std::optional<qint64> id);

inline std::shared_ptr<AccountModel> currentAccount;
inline std::shared_ptr<UserModel> currentUser;
// The user whose tile's edit button was pressed last; the users page's listener opens the edit on it.
inline std::shared_ptr<UserModel> selectedUser;
// The contact whose tile's settings button was pressed last, the cached record itself; none until then.
// The alert contacts page's listener opens the edit on it; nothing clears it.
inline std::shared_ptr<AlertContactModel> selectedAlertContact;
inline std::shared_ptr<HmiModel> currentHmi;

// Sign-out and failed silent sign-in: every cache and every current record.
void clearAll();

// The sign-in screen opens: every cache but bvxUsers, and every current record.
void clearAllButUsers();

// HMI state reset and the start of an account load: every cache, the current account and HMI; the
// signed-in user stays.
void clearAllButCurrentUser();

} // namespace bvxdata
