/*
 * Connects an alert editor to either page's bloc through one template, BlocPort, whose page trait
 * names that page's rules, event and state types, picker and task name. Each call first checks
 * that the bloc still exists and is not closed, and otherwise posts nothing or reports false. The
 * two factories at the end choose the trait.
 */
#include "dialogs/alert_editor_port.h"

#include "bloc/alerts/alerts_bloc.h"
#include "bloc/device/device_bloc.h"
#include "core/async/run_detached.h"
#include "dialogs/alerts_add_contact2alert_dialog.h"
#include "dialogs/devices_add_contact2alert_dialog.h"

#include <QPointer>

namespace {

struct DevicesPage {
    using Holder = devices::DeviceBloc;
    using ContactAdded = devices::AlertContactAddedToAlert;
    using ContactsRefreshed = devices::AlertContactsRefreshed;
    using ContactAddedState = devices::AlertContactAddedState;
    using Edited = devices::SubmitEditedAlertEvent;
    static const AlertEditorRules& rules() { return AlertEditorRules::devices; }
    static void post(Holder& bloc, AlertEditorCore::NewDefinition saved, SaveReply reply) {
        // The event takes channelId before deviceId, the reverse of AlertEditorIds.
        bloc.add(devices::SubmitNewAlertEvent{std::move(saved.definition), std::move(saved.contacts),
                                              saved.ids.accountId, saved.ids.locationId, saved.ids.channelId,
                                              saved.ids.deviceId, std::move(reply)});
    }
    static QCoro::Task<> picker(Holder& bloc, std::shared_ptr<AlertDefinitionWithMetadataModel> copy) {
        // The task is started by openPicker through runDetached, not awaited.
        return showDevicesAddContactToAlertDialog(bloc, std::move(copy));
    }
    // Passed to runDetached together with the picker's task.
    static QString component() { return QStringLiteral("DevicesEditAlert"); }
};

struct AlertsPage {
    using Holder = alerts::AlertsBloc;
    using ContactAdded = alerts::AlertContactAddedToAlert;
    using ContactsRefreshed = alerts::AlertContactsRefreshed;
    using ContactAddedState = alerts::AlertContactAddedState;
    using Edited = alerts::SubmitEditedAlertEvent;
    static const AlertEditorRules& rules() { return AlertEditorRules::alerts; }
    // This editor never creates a definition.
    static void post(Holder&, AlertEditorCore::NewDefinition, SaveReply) {}
    static QCoro::Task<> picker(Holder& bloc, std::shared_ptr<AlertDefinitionWithMetadataModel> copy) {
        return showAlertsAddContactToAlertDialog(bloc, std::move(copy));
    }
    static QString component() { return QStringLiteral("AlertsEditAlert"); }
};

template <class Page> class BlocPort final : public AlertEditorPort {
public:
    // Held through QPointer, which reads as null once the bloc is destroyed.
    explicit BlocPort(typename Page::Holder& bloc) : _bloc(&bloc) {}

    const AlertEditorRules& rules() const override { return Page::rules(); }
    // Only null once destroyed: a closed bloc that still exists is still returned.
    BlocBase* stateHolder() const override { return _bloc.data(); }
    bool inContactAddedState() const override {
        return _open() && std::holds_alternative<typename Page::ContactAddedState>(_bloc->state());
    }
    void postContactAdded() override {
        if (_open())
            _bloc->add(typename Page::ContactAdded{});
    }
    void postContactsRefreshed() override {
        if (_open())
            _bloc->add(typename Page::ContactsRefreshed{});
    }
    bool canPost() const override { return _open(); }
    // A Refusal outcome matches neither branch and posts nothing; when the bloc is closed or gone
    // the reply is dropped unused.
    void postSave(AlertEditorCore::SaveOutcome outcome, SaveReply reply) override {
        if (!_open())
            return;
        if (auto* saved = std::get_if<AlertEditorCore::NewDefinition>(&outcome))
            Page::post(*_bloc, std::move(*saved), std::move(reply));
        else if (auto* edited = std::get_if<AlertEditorCore::EditedDefinition>(&outcome))
            _bloc->add(typename Page::Edited{std::move(edited->definition), std::move(edited->contactLinks),
                                             std::move(edited->removedContactIds), std::move(reply)});
    }
    void openPicker(std::shared_ptr<AlertDefinitionWithMetadataModel> copy) override {
        if (_open())
            runDetached(Page::picker(*_bloc, std::move(copy)), Page::component());
    }

private:
    // Every post goes through this: the pointer must be set and the bloc not closed.
    bool _open() const { return _bloc && !_bloc->isClosed(); }

    QPointer<typename Page::Holder> _bloc;
};

} // namespace

std::shared_ptr<AlertEditorPort> AlertEditorPort::devices(devices::DeviceBloc& bloc) {
    return std::make_shared<BlocPort<DevicesPage>>(bloc);
}

std::shared_ptr<AlertEditorPort> AlertEditorPort::alerts(alerts::AlertsBloc& bloc) {
    return std::make_shared<BlocPort<AlertsPage>>(bloc);
}
