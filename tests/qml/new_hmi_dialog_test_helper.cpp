#include "dialog_scene_test_helper.h"

#include "bloc/hmi/hmi_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "data/models/brenvox_role_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "dialogs/show_new_hmi_dialog.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <memory>

// Opens the new-HMI dialog over a real HmiBloc, which makes each HMI it is told of and saves it
// (module BrenvoxNewHmiTest, singleton NewHmiTest).
class NewHmiDialogTestHelper : public DialogSceneTestHelper {
    Q_OBJECT

public:
    // Offers the roles Operator (id 2) and Engineer (id 3).
    Q_INVOKABLE void open() {
        _failedSaves = 0;
        _bloc = std::make_unique<HmiBloc>(_accounts, _devices, _locations);
        connect(_bloc.get(), &HmiBloc::hmiSaveFailed, this, [this] { ++_failedSaves; });
        auto roles = bvxdata::makeList<BrenvoxRoleModel>();
        roles->push_back(std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{2, QStringLiteral("Operator")}));
        roles->push_back(std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{3, QStringLiteral("Engineer")}));
        runDetached(showNewHmiDialog(HmiData{}, roles, *_bloc), QStringLiteral("NewHmiTest"));
    }

    // The HMIs the bloc made, by name.
    Q_INVOKABLE QStringList createdHmis() const {
        QStringList names;
        if (_bloc) {
            for (const std::shared_ptr<HmiModel>& hmi : _bloc->hmiList())
                names.append(hmi->name);
        }
        return names;
    }

    // Every save the bloc started has ended, so no request of this test is left running.
    Q_INVOKABLE bool settled() const {
        if (!_bloc)
            return true;
        int ended = _failedSaves;
        for (const std::shared_ptr<HmiModel>& hmi : _bloc->hmiList())
            ended += hmi->id >= 0 ? 1 : 0;
        return ended >= int(_bloc->hmiList().size());
    }

    void closeAll() override {
        DialogSceneTestHelper::closeAll();
        _bloc.reset();
    }

private:
    AccountRepository _accounts;
    DeviceRepository _devices;
    LocationRepository _locations;
    std::unique_ptr<HmiBloc> _bloc;
    int _failedSaves = 0;
};

namespace {

void registerNewHmiDialogTestHelper() {
    qmlRegisterSingletonType<NewHmiDialogTestHelper>(
        "BrenvoxNewHmiTest", 1, 0, "NewHmiTest",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new NewHmiDialogTestHelper; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerNewHmiDialogTestHelper)

#include "new_hmi_dialog_test_helper.moc"
