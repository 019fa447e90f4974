/*
 * Gives the view tests a QML singleton that opens the new-HMI dialog on whatever role names a test
 * passes, over an HmiBloc the helper builds and owns. The bloc is kept in the helper so the
 * detached dialog task has a live bloc to save through. closeAll first runs the base class's
 * closeAll and only then drops the bloc.
 */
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

// Opens the new-HMI dialog on roles named by the test, over a real HmiBloc (module
// BrenvoxPlainTextTest, singleton PlainTextTest).
class PlainTextTestHelper : public DialogSceneTestHelper {
    Q_OBJECT

public:
    // The roles get the ids 1, 2, ... in the order given.
    Q_INVOKABLE void openNewHmiDialog(const QStringList& roleNames) {
        // Each open builds a new bloc and destroys the previous one, so HMIs made in an earlier
        // dialog are not in this bloc's list.
        _bloc = std::make_unique<HmiBloc>(_accounts, _devices, _locations);
        auto roles = bvxdata::makeList<BrenvoxRoleModel>();
        // The pre-increment numbers from 1: {"Admin", "Viewer"} gives ids 1 and 2, and an empty
        // list opens the dialog with no roles.
        qint64 id = 0;
        for (const QString& name : roleNames)
            roles->push_back(std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{++id, name}));
        runDetached(showNewHmiDialog(HmiData{}, roles, *_bloc), QStringLiteral("PlainTextTest"));
    }

    void closeAll() override {
        DialogSceneTestHelper::closeAll();
        // Dropped after the base step has run, never before it.
        _bloc.reset();
    }

private:
    AccountRepository _accounts;
    DeviceRepository _devices;
    LocationRepository _locations;
    std::unique_ptr<HmiBloc> _bloc;
};

namespace {

// Runs at application startup; every engine that asks for the singleton gets its own new helper.
void registerPlainTextTestHelper() {
    qmlRegisterSingletonType<PlainTextTestHelper>(
        "BrenvoxPlainTextTest", 1, 0, "PlainTextTest",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new PlainTextTestHelper; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPlainTextTestHelper)

#include "plain_text_test_helper.moc"
