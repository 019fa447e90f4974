#include "dialog_scene_test_helper.h"

#include "bloc/hmi/hmi_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "data/models/brenvox_role_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "dialogs/show_hmi_discard_changes_dialog.h"
#include "dialogs/show_new_hmi_dialog.h"
#include "widgets/hmi/show_hmi_confirm_delete_widget_dialog.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <memory>
#include <optional>

// Opens the new-HMI dialog over a real HmiBloc, which makes each HMI it is told of and saves it, and the
// editor's two questions through their show functions, keeping the answer each returned (module
// BrenvoxNewHmiTest, singleton NewHmiTest).
class NewHmiDialogTestHelper : public DialogSceneTestHelper {
    Q_OBJECT
    // "" while a question is open; then "true", "false" or "none" (closed without an answer).
    Q_PROPERTY(QString answer READ answer NOTIFY answerChanged)

public:
    // Offers the roles Operator (id 2) and Engineer (id 3), after a role of that name (id 5) when one is
    // named.
    Q_INVOKABLE void open(const QString& firstRoleName = QString()) {
        _failedSaves = 0;
        _listsShown = 0;
        _bloc = std::make_unique<HmiBloc>(_accounts, _devices, _locations);
        connect(_bloc.get(), &HmiBloc::hmiSaveFailed, this, [this] { ++_failedSaves; });
        // Both answers of the dialog show the HMI list again: a cancel with no new HMI in it.
        connect(&_bloc->hmiRepository(), &IHmiRepository::hmiListStream, this, [this] { ++_listsShown; });
        auto roles = bvxdata::makeList<BrenvoxRoleModel>();
        if (!firstRoleName.isEmpty())
            roles->push_back(std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{5, firstRoleName}));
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

    // The HMI lists the bloc handed the home page since the dialog opened.
    Q_INVOKABLE int listsShown() const { return _listsShown; }

    Q_INVOKABLE void openConfirmDeleteWidget() {
        _setAnswer(QString());
        runDetached(_askConfirmDelete(), QStringLiteral("NewHmiTest"));
    }
    Q_INVOKABLE void openDiscardChanges() {
        _setAnswer(QString());
        runDetached(_askDiscardChanges(), QStringLiteral("NewHmiTest"));
    }
    QString answer() const { return _answer; }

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

signals:
    void answerChanged();

private:
    void _setAnswer(const QString& answer) {
        _answer = answer;
        emit answerChanged();
    }
    // The delete question answers only true or false: false stands for both "Cancel" and none.
    QCoro::Task<> _askConfirmDelete() {
        const bool remove = co_await showHmiConfirmDeleteWidgetDialog();
        _setAnswer(remove ? QStringLiteral("true") : QStringLiteral("false"));
    }
    QCoro::Task<> _askDiscardChanges() {
        const std::optional<bool> discard = co_await showHmiDiscardChangesDialog();
        _setAnswer(!discard   ? QStringLiteral("none")
                   : *discard ? QStringLiteral("true")
                              : QStringLiteral("false"));
    }

    AccountRepository _accounts;
    DeviceRepository _devices;
    LocationRepository _locations;
    std::unique_ptr<HmiBloc> _bloc;
    int _failedSaves = 0;
    int _listsShown = 0;
    QString _answer;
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
