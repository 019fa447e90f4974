#include "alert_editors_test_helper.h"

#include "dialog_scene_test_helper.h"

#include "bloc/alerts/alerts_bloc.h"
#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "dialogs/alerts_edit_alert_dialog.h"
#include "dialogs/devices_edit_alert_dialog.h"
#include "screens/devices/device_tile.h"
#include "standin_server.h"

#include <QObject>
#include <QQmlEngine>

#include "support/standin_answers.h"

namespace {

const QString owner = QStringLiteral("AlertEditorsTest");
constexpr qint64 accountId = 42;

std::shared_ptr<AlertContactModel> contact(qint64 id, std::optional<QString> name,
                                           std::optional<QString> email, std::optional<QString> cell) {
    auto made = std::make_shared<AlertContactModel>();
    made->id = id;
    made->name = std::move(name);
    made->email = std::move(email);
    made->cell = std::move(cell);
    made->accountId = accountId;
    return made;
}

std::shared_ptr<AlertContactLinkModel> link(qint64 id, qint64 contactId) {
    auto made = std::make_shared<AlertContactLinkModel>();
    made->id = id;
    made->contactId = contactId;
    return made;
}

} // namespace

// Opens both alert editors over real state holders (a DeviceBloc and an AlertsBloc) whose requests go to
// the view tests' stand-in, answered 200 unless a test answers otherwise (module BrenvoxAlertEditorsTest,
// singleton AlertEditorsTest).
// Cached: device 101 ("KV-4", channel slot "2" with database id 1012) and the contacts 301 "Operations
// Desk", 302 "Dana Whitfield", 303 without a name (e-mail "night@example.com") and 304 with neither name
// nor e-mail (cell "+15550100104").
class AlertEditorsTestHelper : public DialogSceneTestHelper {
    Q_OBJECT

public:
    explicit AlertEditorsTestHelper(StandinServer& standin) : _standin(standin) {}

    // extraContacts more named contacts after the four, for a long picker list.
    Q_INVOKABLE void reset(int extraContacts = 0) {
        closeAll();
        bvxdata::clearAll();
        auto devices = std::make_shared<DeviceRepository>();
        auto users = std::make_shared<UserRepository>();
        auto locations = std::make_shared<LocationRepository>();
        auto alertRepository = std::make_shared<AlertRepository>();
        _deviceBloc = std::make_unique<devices::DeviceBloc>(devices, users, locations, alertRepository);
        _alertsBloc = std::make_unique<alerts::AlertsBloc>(devices, users, locations, alertRepository);
        _device = std::make_shared<DeviceModel>();
        _device->id = 101;
        _device->accountId = accountId;
        _device->locationId = 1;
        _device->name = QStringLiteral("Lift Pump");
        _device->partNumber = QStringLiteral("KV-4");
        _channel = std::make_shared<ChannelModel>();
        _channel->id = 1012;
        _channel->channelId = QStringLiteral("2");
        _channel->deviceId = 101;
        _device->channels.emplace({_channel});
        _device->alertDefinitions = bvxdata::makeList<AlertDefinitionWithMetadataModel>();
        bvxdata::bvxDevices->push_back(_device);
        for (const auto& made :
             {contact(301, QStringLiteral("Operations Desk"), QStringLiteral("ops@example.com"),
                      std::nullopt),
              contact(302, QStringLiteral("Dana Whitfield"), std::nullopt, std::nullopt),
              contact(303, std::nullopt, QStringLiteral("night@example.com"), std::nullopt),
              contact(304, std::nullopt, std::nullopt, QStringLiteral("+15550100104"))})
            bvxdata::bvxAlertContacts->push_back(made);
        for (int extra = 0; extra < extraContacts; ++extra)
            bvxdata::bvxAlertContacts->push_back(contact(
                400 + extra, QStringLiteral("Standby %1").arg(extra + 1), std::nullopt, std::nullopt));
        _definition.reset();

        _standin.setAnswer("POST", QStringLiteral("mobile/alerts"), jsonAnswer(200, R"({"id":601})"));
        _standin.setAnswer("PUT", QStringLiteral("mobile/alerts/501"), jsonAnswer(200, "{}"));
        _standin.setAnswer("PUT", QStringLiteral("mobile/alertcontactlinks"), jsonAnswer(200, "{}"));
        for (const qint64 contactId : {301, 302})
            _standin.setAnswer("DELETE", QStringLiteral("mobile/alertcontactlinks/501/%1").arg(contactId),
                               jsonAnswer(200, "true"));
        _standin.clearRequests();
    }

    // The answer of one request from now on; a delay keeps the save running meanwhile.
    Q_INVOKABLE void answerWith(const QString& method, const QString& path, int status, const QString& body,
                                int delayMs = 0) {
        _standin.setAnswer(method.toLatin1(), path, jsonAnswer(status, body.toUtf8(), delayMs));
    }

    // A stored definition 501 of the channel, cached as the page loads it, with the given trigger text,
    // delay (minutes, < 0 for none) and links to the contacts listed (one that is not cached shows as the
    // placeholder).
    Q_INVOKABLE void store(const QString& action, int timeThreshold, const QList<qint64>& contactIds) {
        auto definition = std::make_shared<AlertDefinitionModel>();
        definition->id = 501;
        definition->accountId = accountId;
        definition->name = QStringLiteral("Wet well high");
        definition->isActive = 1;
        definition->action = action;
        definition->message = QStringLiteral("%devname% is at %val%");
        definition->locationId = 1;
        definition->repeat = 30;
        if (timeThreshold >= 0)
            definition->timeThreshold = timeThreshold;
        definition->channelId = 2;
        definition->deviceId = 101;
        definition->bitmask = 255;
        _definition = std::make_shared<AlertDefinitionWithMetadataModel>(definition);
        for (qint64 contactId : contactIds)
            _definition->alertContacts.push_back(link(5010 + contactId % 10, contactId));
        _device->alertDefinitions->push_back(_definition);
        bvxdata::bvxAlertDefinitions->push_back(_definition);
    }

    // The devices page's editor on a new definition of the channel, as the tile's add-alert button makes it.
    Q_INVOKABLE void openDevicesNew() {
        runDetached(showDevicesEditAlertDialog(*_deviceBloc,
                                               DeviceTileContent::newAlertDefinition(*_device, *_channel),
                                               true, accountId, 1, 101, 2),
                    owner);
    }
    Q_INVOKABLE void openDevicesStored() {
        runDetached(showDevicesEditAlertDialog(*_deviceBloc, _definition, false, accountId, 1, 101, 2),
                    owner);
    }
    Q_INVOKABLE void openAlertsStored() {
        runDetached(showAlertsEditAlertDialog(*_alertsBloc, _definition, accountId), owner);
    }

    // The stored definition as the tiles would draw it now: its name, trigger and linked contact ids.
    Q_INVOKABLE QString storedName() const {
        return _definition ? _definition->alertDefinition->name.value_or(QStringLiteral("none")) : QString();
    }
    Q_INVOKABLE QString storedAction() const {
        return _definition ? _definition->alertDefinition->action.value_or(QStringLiteral("none"))
                           : QString();
    }
    Q_INVOKABLE QList<qint64> storedContactIds() const {
        QList<qint64> ids;
        for (const std::shared_ptr<AlertContactLinkModel>& linked : _definition->alertContacts)
            ids.append(linked->contactId.value_or(-1));
        return ids;
    }

    // Each request sent: "METHOD path body".
    Q_INVOKABLE QStringList requests() const { return requestLinesWithBodies(_standin); }

    // Neither state holder is saving any more.
    Q_INVOKABLE bool settled() const {
        return !std::holds_alternative<devices::DevicesPageRefreshingState>(_deviceBloc->state()) &&
               !std::holds_alternative<alerts::AlertsPageRefreshingState>(_alertsBloc->state());
    }

private:
    StandinServer& _standin;
    std::unique_ptr<devices::DeviceBloc> _deviceBloc;
    std::unique_ptr<alerts::AlertsBloc> _alertsBloc;
    std::shared_ptr<DeviceModel> _device;
    std::shared_ptr<ChannelModel> _channel;
    std::shared_ptr<AlertDefinitionWithMetadataModel> _definition;
};

void registerAlertEditorsTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<AlertEditorsTestHelper>(
        "BrenvoxAlertEditorsTest", 1, 0, "AlertEditorsTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new AlertEditorsTestHelper(standin); });
}

#include "alert_editors_test_helper.moc"
