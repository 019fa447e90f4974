/*
 * Builds the demo account's seed records as JSON: devices with channels and snoozes, locations,
 * flow meters, alert entries and contacts, with each list built anew on every call. The helpers
 * channel, device, history, definition, links and entry fix the field layout of one record, and
 * the record functions fill them with literal values. Devices 101..103 take their channels from
 * the HMI demo's channel table, so both areas show the same channels. valueChannelNumber holds the
 * rule, also used for the live values, that gives a value its channel number: slot number on KV,
 * DAXO and QM part numbers, database id otherwise.
 */
#include "demo_devices_records.h"

#include "demo_data.h"
#include "demo_hmis_layouts.h"

namespace demo::devices {

namespace {

using json = nlohmann::ordered_json;

std::string isoUtc(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Options follow label order, each value being its index as a number; colors repeat every four
// labels, so a fifth label reuses the first color.
json options(const std::vector<QString>& labels) {
    static const char* colors[] = {"ff9e9e9e", "ff4caf50", "ff2196f3", "fff44336"};
    json list = json::array();
    for (size_t index = 0; index < labels.size(); ++index)
        list.push_back(
            {{"value", double(index)}, {"label", labels[index].toStdString()}, {"color", colors[index % 4]}});
    return list;
}

} // namespace

// A channel is multi-select exactly when it has labels; labelLow and labelHigh are then the first
// and last labels, and its values have no decimal places.
json channel(qint64 id, qint64 deviceId, const QString& slot, const QString& name, const QString& units,
             double rangeMin, double rangeMax, const std::vector<QString>& labels, bool writeable) {
    const bool multiSelect = !labels.empty();
    return {{"id", id},
            {"channelId", slot.toStdString()},
            {"channelName", name.toStdString()},
            // The service sends ranges as text or number; the demo shows both.
            {"rangeMin", id % 2 == 0 ? json(QString::number(rangeMin).toStdString()) : json(rangeMin)},
            {"rangeMax", rangeMax},
            {"labelHigh", multiSelect ? json(labels.back().toStdString()) : json(nullptr)},
            {"labelLow", multiSelect ? json(labels.front().toStdString()) : json(nullptr)},
            {"colorHigh", "ff4caf50"},
            {"colorLow", "ff9e9e9e"},
            {"valueType", multiSelect ? "multiselect" : "analog"},
            {"units", units.toStdString()},
            {"gain", 1.0},
            {"offset", 0.0},
            {"deviceId", deviceId},
            {"lastReadingId", 900000 + id},
            {"startAddress", std::to_string(40001 + id % 100)},
            {"slaveId", 1},
            {"ipAddress", "10.20.0." + std::to_string(deviceId - 100)},
            {"tcpPort", 502},
            {"active", true},
            {"slotName", ("Slot " + slot).toStdString()},
            {"probeType", multiSelect ? "digital" : "4-20mA"},
            {"writeable", writeable},
            {"mbEquipmentType", "holding"},
            {"selectionOptions", multiSelect ? options(labels) : json::array()},
            {"decimalPlaces", multiSelect ? 0 : 1},
            {"chemicalName", nullptr},
            {"specificGravity", nullptr},
            {"injectionTarget", nullptr},
            {"alertsActiveOnChannel", false},
            {"activeAlertIds", json::array()}};
}

// Every device gets the same time zone, sample period and account; provisionCodeId is 7000 + id,
// and snoozes is stored as passed, so null stays null.
json device(qint64 id, const char* name, const char* serial, const char* partNumber, qint64 locationId,
            double latitude, double longitude, json channels, json snoozes) {
    return {{"id", id},
            {"name", name},
            {"serialNumber", serial},
            {"latitude", latitude},
            {"longitude", longitude},
            {"timezone", -6},
            {"timezoneId", "America/Chicago"},
            {"provisionCodeId", 7000 + id},
            {"samplePeriod", 60},
            {"locationId", locationId},
            {"accountId", demo::accountId},
            {"partNumber", partNumber},
            {"channels", std::move(channels)},
            {"snoozes", std::move(snoozes)}};
}

namespace {

// The channels of the HMI demo's slots, so that the devices page and the HMIs agree.
json slotChannels(qint64 deviceId) {
    json list = json::array();
    for (const hmis::Channel& entry : hmis::channels()) {
        if (entry.deviceId != deviceId)
            continue;
        // Channel ids are deviceId * 10 + slot (device 101, slot 3 gives 1013); the slot number
        // becomes the slot text, and multi-select slots are the writeable ones.
        list.push_back(channel(deviceId * 10 + entry.slot, deviceId, QString::number(entry.slot), entry.name,
                               entry.units, entry.rangeMin, entry.rangeMax, entry.options,
                               entry.isMultiSelect()));
    }
    return list;
}

} // namespace

// A clearReadingId of 0 marks an occurrence that has not cleared; setReadingId is 800000 + id.
json history(qint64 id, qint64 definitionId, const QDateTime& time, qint64 clearReadingId) {
    return {{"id", id},
            {"alertDefinitionId", definitionId},
            {"setReadingId", 800000 + id},
            {"clearReadingId", clearReadingId},
            {"timeStamp", isoUtc(time)}};
}

// channelNumber is stored as channelId: a slot number on slot-addressed devices, a database id on
// others (definition 506 uses 4102). timeThreshold is stored as passed, a number or null.
json definition(qint64 id, qint64 deviceId, qint64 channelNumber, qint64 locationId, const char* name,
                const char* action, qint64 repeat, json timeThreshold) {
    return {{"id", id},
            {"accountId", demo::accountId},
            {"name", name},
            {"isActive", 1},
            {"action", action},
            {"script", nullptr},
            {"message", "%devname% %val% %timestamp%"},
            {"historyId", 0},
            {"locationId", locationId},
            {"icon", nullptr},
            {"repeat", repeat},
            {"timeThreshold", std::move(timeThreshold)},
            {"channelId", channelNumber},
            {"instantValue", 0},
            {"deviceId", deviceId},
            {"bitmask", 65535},
            {"inactivityPeriod", 0}};
}

// Link ids are definitionId * 10 + the last digit of the contact id: definition 501 with contact
// 302 gives 5012.
json links(qint64 definitionId, std::initializer_list<qint64> contactIds) {
    json list = json::array();
    for (qint64 contactId : contactIds)
        list.push_back({{"id", definitionId * 10 + contactId % 10},
                        {"alertId", definitionId},
                        {"contactId", contactId}});
    return list;
}

// The entry shape that the alerts answer lists and that new definitions are also stored in.
json entry(json definitionJson, json historyList, json linkList) {
    return {{"alertDefinition", std::move(definitionJson)},
            {"alertHistory", std::move(historyList)},
            {"alertContacts", std::move(linkList)}};
}


json deviceRecords() {
    // Snooze and history times come from the clock at the moment of the call, so they are relative
    // to now rather than fixed.
    const QDateTime tomorrow = QDateTime::currentDateTimeUtc().addDays(1);
    json rtuChannels = json::array({
        channel(4101, 104, "AI1", "Well Depth", "ft", 0, 400),
        channel(4102, 104, "AI2", "Casing Pressure", "psi", 0, 250),
        channel(4103, 104, "AI3", "Motor Current", "A", 0, 80),
        channel(4104, 104, "DI1", "Door", "", 0, 1, {QStringLiteral("Closed"), QStringLiteral("Open")}),
    });
    json snoozes = json::array({{{"id", 61},
                                 {"deviceId", 103},
                                 {"userId", demo::operatorUserId},
                                 {"scheduledStart", isoUtc(tomorrow)},
                                 {"durationInMinutes", 120},
                                 {"reason", "Filter backwash"},
                                 {"repeat", "none"},
                                 {"repeatDays", ""},
                                 {"status", "scheduled"}}});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Unlike the scheduled snooze above, these carry status "active" whatever their time; 62 ends
    // 210 minutes from now, while 63 ended 47 hours ago.
    const auto snooze = [](qint64 id, qint64 deviceId, const QDateTime& start, qint64 minutes,
                           const char* reason) {
        return json{{"id", id},
                    {"deviceId", deviceId},
                    {"userId", demo::operatorUserId},
                    {"scheduledStart", isoUtc(start)},
                    {"durationInMinutes", minutes},
                    {"reason", reason},
                    {"repeat", "none"},
                    {"repeatDays", ""},
                    {"status", "active"}};
    };
    // Active: its alarm shows as snoozed. Expired: its device's alarm shows again.
    json liftSnoozes = json::array({snooze(62, 101, now.addSecs(-1800), 240, "Pump swap")});
    json panelSnoozes = json::array({snooze(63, 102, now.addDays(-2), 60, "Panel wiring")});
    // A lower-case prefix: addressed by database id.
    json vaultChannels = json::array({
        channel(5101, 105, "1", "Vault Level", "in", 0, 48),
        channel(5102, 105, "2", "Vault Temperature", "F", 0, 120),
    });
    // A slot text without a number: its value, rows and buttons find no channel number.
    json spareChannels = json::array({
        channel(6101, 106, "1", "Logger Battery", "V", 0, 15),
        channel(6102, 106, "A1", "Aux Input", "mA", 4, 20),
    });
    json wellNineChannels = json::array({channel(7101, 107, "AI1", "Well Depth", "ft", 0, 400)});
    // Its location is not in the location list: no page shows it.
    json samplerChannels = json::array({channel(8101, 108, "1", "Sample Temperature", "F", 0, 120)});
    // Devices 101..103 take their channels from the HMI table; device 104 has null snoozes, and
    // every other device has a list.
    return json::array({
        device(101, "North Lift Station", "KV2-00417", "KV-200", 1, 41.2611, -95.9409, slotChannels(101),
               std::move(liftSnoozes)),
        device(102, "North Pump Panel", "DX8-01933", "DAXO-8", 1, 41.2614, -95.9412, slotChannels(102),
               std::move(panelSnoozes)),
        device(103, "East Reservoir", "QM4-00271", "QM-4", 2, 41.2302, -95.8807, slotChannels(103),
               std::move(snoozes)),
        device(104, "Well 7 Telemetry", "RTU-11820", "RTU-500", 2, 41.2215, -95.8731, std::move(rtuChannels),
               nullptr),
        device(105, "Meter Vault South", "KV1-00088", "kv-100", 2, 41.2290, -95.8790,
               std::move(vaultChannels), json::array()),
        device(106, "Spare Logger", "KV5-00912", "KV-50", 1, 41.2620, -95.9400, std::move(spareChannels),
               json::array()),
        // The values answer has none for this device.
        device(107, "Well 9 Telemetry", "RTU-11907", "RTU-500", 2, 41.2201, -95.8702,
               std::move(wellNineChannels), json::array()),
        device(108, "Portable Sampler", "DX2-00310", "DAXO-2", 3, 41.2400, -95.9000,
               std::move(samplerChannels), json::array()),
    });
}

// Only locations 1 and 2 exist, so device 108's location 3 has no record; location 2's latitude is
// the whole number 41 and is sent as an integer.
json locationRecords() {
    return json::array({{{"id", 1},
                         {"name", "North Lift Station"},
                         {"latitude", 41.2611},
                         {"longitude", -95.9409},
                         {"timezone", -6},
                         {"timezoneId", "America/Chicago"},
                         {"accountId", demo::accountId},
                         {"viewRoleId", 4},
                         {"editRoleId", 3}},
                        {{"id", 2},
                         {"name", "East Reservoir"},
                         {"latitude", 41},
                         {"longitude", -95.8807},
                         {"timezone", -6},
                         {"timezoneId", "America/Chicago"},
                         {"accountId", demo::accountId},
                         {"viewRoleId", 4},
                         {"editRoleId", 3}}});
}

// Past totals scale the same base figures: meter 202 with scale 0.55 gets flowYesterday 1180.5 *
// 0.55 = 649.275, while flowToday is given per meter.
json flowMeterRecords() {
    const auto meter = [](qint64 id, const char* name, qint64 locationId, const char* locationName,
                          double today, double scale) {
        return json{{"id", id},
                    {"name", name},
                    {"locationId", locationId},
                    {"locationName", locationName},
                    {"flowToday", today},
                    {"flowYesterday", 1180.5 * scale},
                    {"flowThisWeek", 6020.25 * scale},
                    {"flowLastWeek", 8410.0 * scale},
                    {"flowThisMonth", 24800.75 * scale},
                    {"flowLastMonth", 35210.5 * scale},
                    {"accountId", demo::accountId}};
    };
    // A new meter: whole figures as the service writes them (12, not 12.0), and totals it has none of yet.
    const json bypass{{"id", 203},
                      {"name", "Booster Bypass"},
                      {"locationId", 1},
                      {"locationName", "North Lift Station"},
                      {"flowToday", 12},
                      {"flowYesterday", nullptr},
                      {"flowThisWeek", 84},
                      {"flowLastWeek", nullptr},
                      {"flowThisMonth", 96},
                      {"flowLastMonth", nullptr},
                      {"accountId", demo::accountId}};
    return json::array({meter(201, "Lift Station Discharge", 1, "North Lift Station", 642.5, 1.0),
                        meter(202, "Reservoir Inlet", 2, "East Reservoir", 318.25, 0.55), bypass});
}

// Every time counts back from now, so the entries keep the same ages relative to each other
// whenever they are built.
json alertEntries(const QDateTime& now) {
    return json::array({
        // Active: the newest entry has not cleared.
        entry(definition(501, 101, 1, 1, "Wet well high", "OnThreshold(16.0,>0.5,text,email)", 30, 5),
              json::array(
                  {history(7001, 501, now.addDays(-2), 912001), history(7002, 501, now.addSecs(-240), 0)}),
              links(501, {301, 302})),
        // Cleared: an older occurrence never cleared, but the newest did.
        entry(
            definition(502, 101, 2, 1, "Discharge pressure low", "OnThreshold(20.0,<2.0,email)", 0, nullptr),
            json::array(
                {history(7003, 502, now.addSecs(-3600), 0), history(7004, 502, now.addSecs(-600), 912004)}),
            links(502, {302})),
        entry(definition(503, 102, 5, 1, "Pump 1 fault", "OnThreshold(0.0,>0.0,text)", 5, 0),
              json::array({history(7005, 503, now.addSecs(-90), 0)}), links(503, {301, 303})),
        entry(definition(504, 102, 7, 1, "Flow stopped", "OnInactivity(email)", 0, 15), json::array(),
              links(504, {303})),
        // A reservoir alert: a "QM" device marks its channel by database id, so slot 6 marks none.
        entry(definition(505, 103, 6, 2, "Turbidity high", "OnThreshold(1.0,>0.1,text,email)", 0, nullptr),
              json::array({history(7006, 505, now.addSecs(-1200), 0)}), links(505, {301})),
        entry(definition(506, 104, 4102, 2, "Casing pressure high", "OnThreshold(200.0,>5.0,email)", 30, 10),
              json::array(
                  {history(7007, 506, now.addDays(-1), 912007), history(7008, 506, now.addSecs(-300), 0)}),
              links(506, {302, 303})),
        // On the device without a listed location.
        entry(definition(507, 108, 1, 3, "Sample too warm", "OnThreshold(0.0,>80.0,email)", 0, 5),
              json::array({history(7009, 507, now.addSecs(-420), 0)}), links(507, {301})),
    });
}

// Only contact 301 is tied to a user, the operator; the other two have a null userId.
json contactRecords() {
    const auto contact = [](qint64 id, const char* name, const char* email, const char* cell, json userId) {
        return json{{"id", id},
                    {"name", name},
                    {"email", email},
                    {"cell", cell},
                    {"accountId", demo::accountId},
                    {"userId", std::move(userId)}};
    };
    return json::array(
        {contact(301, "Operations Desk", "ops@example.com", "+15550100101", demo::operatorUserId),
         contact(302, "Dana Whitfield", "dana.whitfield@example.com", "+15550100102", nullptr),
         contact(303, "On-call Technician", "oncall@example.com", "+15550100103", nullptr)});
}

// The prefix match is case-sensitive, so "kv-100" (device 105) is not slot-addressed and its
// values carry database ids.
qint64 valueChannelNumber(const json& device, const json& channel) {
    const std::string partNumber = device.value("partNumber", std::string());
    const bool bySlot =
        partNumber.rfind("KV", 0) == 0 || partNumber.rfind("DAXO", 0) == 0 || partNumber.rfind("QM", 0) == 0;
    if (!bySlot)
        return channel.at("id").get<qint64>();
    const std::string slot = channel.at("channelId").get<std::string>();
    // Slot text made only of digits becomes that number ("12" gives 12); empty text or text such
    // as "A1" gives noChannelNumber.
    const bool isNumber = !slot.empty() && slot.find_first_not_of("0123456789") == std::string::npos;
    return isNumber ? std::stoll(slot) : noChannelNumber;
}

} // namespace demo::devices
