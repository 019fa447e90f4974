#include "demo_big_account.h"

#include "demo_data.h"
#include "demo_devices_records.h"
#include "demo_hmis_layouts.h"
#include "standin_server.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <array>
#include <cmath>

namespace demo::big {

namespace {

using json = nlohmann::ordered_json;
using hmis::Channel;

// Every time stamp is relative to this, not to the clock, so that the answers do not depend on the run.
QDateTime baseTime() {
    return QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
}

std::string isoUtc(const QDateTime& time) {
    // ISO 8601 with milliseconds, converted to UTC first.
    return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

qint64 deviceIdAt(int index) {
    // Device ids are consecutive: index 0 is firstDeviceId, index 5 is firstDeviceId + 5.
    return firstDeviceId + index;
}

qint64 locationOf(int index) {
    // Even indexes get location 1, odd ones location 2.
    return 1 + index % 2;
}

// The 16 channels every big device has: measured values on slots 1..11, states on 12..16.
const std::vector<Channel>& slotTable() {
    // deviceId is left 0 in the table; channelOf fills it in for each device.
    static const std::vector<Channel> table = {
        {0, 1, "Level", "ft", 0, 30, 15, 6, 0.0, 0, {}},
        {0, 2, "Pressure", "psi", 0, 150, 80, 20, 0.7, 0, {}},
        {0, 3, "Flow", "gpm", 0, 1500, 800, 300, 1.4, 0, {}},
        {0, 4, "Temperature", "F", 32, 120, 60, 8, 2.1, 0, {}},
        {0, 5, "Speed", "%", 0, 100, 70, 10, 2.8, 0, {}},
        {0, 6, "Current", "A", 0, 80, 40, 12, 3.5, 0, {}},
        {0, 7, "Voltage", "V", 0, 480, 460, 6, 4.2, 0, {}},
        {0, 8, "pH", "", 0, 14, 7.2, 0.3, 4.9, 0, {}},
        {0, 9, "Chlorine", "mg/L", 0, 4, 1.5, 0.4, 5.6, 0, {}},
        {0, 10, "Turbidity", "NTU", 0, 5, 0.5, 0.2, 6.3, 0, {}},
        {0, 11, "Setpoint", "%", 0, 100, 50, 0, 0.0, 0, {}},
        {0, 12, "Pump Run", "", 0, 1, 0, 0, 0, 1, hmis::runOptions()},
        {0, 13, "Pump Running", "", 0, 1, 0, 0, 0, 1, hmis::runningOptions()},
        {0, 14, "Pump HOA", "", 0, 2, 0, 0, 0, 2, hmis::handOffAuto()},
        {0, 15, "Pump Fault", "", 0, 1, 0, 0, 0, 0, hmis::faultOptions()},
        {0, 16, "Door", "", 0, 1, 0, 0, 0, 0, {QStringLiteral("Closed"), QStringLiteral("Open")}},
    };
    return table;
}

Channel channelOf(qint64 deviceId, qint64 slot) {
    // slot is 1-based and must lie in 1..16, the table's size.
    Channel channel = slotTable()[size_t(slot - 1)];
    channel.deviceId = deviceId;
    return channel;
}

// A measured value: a slow wave per channel plus a little noise.
double measuredValue(const Channel& channel, double step, QRandomGenerator& random) {
    // Each channel has its own phase, and each device is offset by its id modulo 13, so
    // neighbouring devices do not move in step. With step / 7, a full wave takes about 44 steps.
    const double wave = std::sin(step / 7.0 + channel.phase + double(channel.deviceId % 13));
    // Noise lies within plus or minus 5 % of the channel's swing.
    const double noise = (random.generateDouble() - 0.5) * channel.swing * 0.1;
    // Clamped so a value never leaves the channel's range, even at the wave's peak plus noise.
    return std::clamp(channel.centre + channel.swing * wave + noise, channel.rangeMin, channel.rangeMax);
}

// The channel objects of slot 1..16 as the service writes them for a device; a device's own channels are
// copies with its ids set, far quicker to make than each object anew.
const std::vector<json>& channelPrototypes() {
    // Made once, on first use, with the first device's ids: channel id firstDeviceId * 100 + slot.
    static const std::vector<json> prototypes = [] {
        std::vector<json> made;
        for (qint64 slot = 1; slot <= channelsPerDevice; ++slot) {
            const Channel spec = channelOf(firstDeviceId, slot);
            made.push_back(devices::channel(firstDeviceId * 100 + slot, firstDeviceId, QString::number(slot),
                                            spec.name, spec.units, spec.rangeMin, spec.rangeMax, spec.options,
                                            spec.isMultiSelect()));
        }
        return made;
    }();
    return prototypes;
}

// One device object per index, named Station 1, Station 2 and so on, with serial BX- followed by
// its id, each carrying copies of the prototypes.
json devicesAnswer() {
    json list = json::array();
    for (int index = 0; index < deviceCount; ++index) {
        const qint64 id = deviceIdAt(index);
        json channels = json::array();
        for (const json& prototype : channelPrototypes()) {
            json channel = prototype;
            // The same parity and last two digits as the prototype's: the rest of the object holds.
            const qint64 channelId = id * 100 + prototype["id"].get<qint64>() % 100;
            channel["id"] = channelId;
            channel["deviceId"] = id;
            // Unique across devices because channelId is.
            channel["lastReadingId"] = 900000 + channelId;
            channel["ipAddress"] = "10.20.0." + std::to_string(id - 100);
            channels.push_back(std::move(channel));
        }
        const std::string name = "Station " + std::to_string(index + 1);
        const std::string serial = "BX-" + std::to_string(id);
        // Latitude steps 0.01 within each hundred devices and longitude 0.01 per hundred. Index
        // 250 sits at 41.50, -95.98.
        list.push_back(devices::device(id, name.c_str(), serial.c_str(), "KV-200", locationOf(index),
                                       41.0 + double(index % 100) * 0.01, -96.0 + double(index / 100) * 0.01,
                                       std::move(channels), json::array()));
    }
    return list;
}

json valuesAnswer() {
    // A fixed seed, so the values are the same on every run.
    QRandomGenerator random(20260302);
    const QDateTime now = baseTime();
    std::vector<json> prototypes;
    for (qint64 slot = 1; slot <= channelsPerDevice; ++slot) {
        const Channel spec = channelOf(firstDeviceId, slot);
        // One template per slot, with channelId set to the slot number itself rather than a
        // device's channel id. The device id, value, time stamp and rssi are overwritten below.
        prototypes.push_back({{"channelId", slot},
                              {"deviceId", firstDeviceId},
                              {"channelName", spec.name.toStdString()},
                              {"valueAsString", ""},
                              {"valueType", spec.isMultiSelect() ? "multiselect" : "analog"},
                              {"units", spec.units.toStdString()},
                              {"timeStamp", ""},
                              {"rssi", 0}});
    }
    // Fifty time stamps serve every value.
    std::vector<std::string> stamps;
    // Made once before the loop, so each value copies one of these strings instead of formatting a
    // time. They run from the base time back to 49 s before it.
    for (int second = 0; second < 50; ++second)
        stamps.push_back(isoUtc(now.addSecs(-second)));
    json batch = json::array();
    for (int index = 0; index < deviceCount; ++index) {
        const qint64 id = deviceIdAt(index);
        json values = json::array();
        for (qint64 slot = 1; slot <= channelsPerDevice; ++slot) {
            const Channel spec = channelOf(id, slot);
            json value = prototypes[size_t(slot - 1)];
            value["deviceId"] = id;
            // State channels get a random option index as text. Measured ones get a value with one
            // decimal, with the device index used as the wave's step.
            value["valueAsString"] =
                spec.isMultiSelect()
                    ? std::to_string(random.bounded(int(spec.options.size())))
                    : QString::number(measuredValue(spec, double(index), random), 'f', 1).toStdString();
            value["timeStamp"] = stamps[random.bounded(50)];
            // Gives an rssi between -60 and -84.
            value["rssi"] = -60 - int(random.bounded(25));
            values.push_back(std::move(value));
        }
        batch.push_back({{"deviceId", id}, {"values", std::move(values)}});
    }
    return batch;
}

// Definition ids run from 100001, and history ids count on from 500001 across all definitions, so
// none repeats.
json alertsAnswer() {
    QRandomGenerator random(20260303);
    const QDateTime now = baseTime();
    constexpr qint64 firstDefinitionId = 100001;
    qint64 historyId = 500001;
    json entries = json::array();
    for (int index = 0; index < alertDefinitionCount; ++index) {
        const qint64 id = firstDefinitionId + index;
        const int deviceIndex = index % deviceCount;
        // Definitions wrap round the devices. Each further round moves the slot by 4 modulo 11,
        // giving slots 1, 5, 9, 2, and so on, always a measured channel.
        const qint64 slot = 1 + (index / deviceCount) * 4 % 11;
        const std::string name = "Alert " + std::to_string(index + 1);
        const bool above = index % 2 == 0;
        // Even indexes get the first action string, odd ones the second.
        const char* action = above ? "OnThreshold(20.0,>0.5,text,email)" : "OnThreshold(5.0,<0.5,email)";
        json history = json::array();
        // Zero to three occurrences, written oldest first. Occurrence 3 sits 3 h before the base
        // time, less up to 3000 s more.
        const int occurrences = int(random.bounded(4));
        for (int occurrence = occurrences; occurrence > 0; --occurrence) {
            const QDateTime set = now.addSecs(-qint64(occurrence) * 3600 - qint64(random.bounded(3000)));
            // One in seven is still active: its newest entry has not cleared.
            const bool active = occurrence == 1 && index % 7 == 0;
            // Cleared entries get 900000 + historyId as the last argument, the active one 0.
            history.push_back(devices::history(historyId, id, set, active ? 0 : 900000 + historyId));
            ++historyId;
        }
        // Every third definition links both 301 and 302; the others link only 301.
        json linkList = index % 3 == 0 ? devices::links(id, {301, 302}) : devices::links(id, {301});
        entries.push_back(
            devices::entry(devices::definition(id, deviceIdAt(deviceIndex), slot, locationOf(deviceIndex),
                                               name.c_str(), action, index % 5 == 0 ? 30 : 0, 5),
                           std::move(history), std::move(linkList)));
    }
    return json{{"alertDefinitions", std::move(entries)}, {"alertContacts", devices::contactRecords()}};
}

constexpr std::array<const char*, 6> widgetTypes = {"radial_gauge_1", "linear_gauge_1",    "text_box_1",
                                                    "tank_graph_1",   "pump_controller_1", "led_1"};

json bigWidget(int index) {
    // Widget ids are hmiId * 1000 + 1, + 2 and so on, distinct while widgetCount stays under 1000.
    const qint64 id = hmiId * 1000 + index + 1;
    // Spread over the devices, so that the widgets read many of them.
    const qint64 deviceId = deviceIdAt(index * (deviceCount / widgetCount));
    // Types cycle every six widgets, so index 4, 10, 16 and so on are pump controllers.
    const char* type = widgetTypes[size_t(index) % widgetTypes.size()];
    const std::string title = std::string("Widget ") + std::to_string(index + 1);
    // A grid of 20 columns and 10 rows.
    const double x = 20.0 + double(index % 20) * 220.0;
    // E.g. index 47 lands in column 7, row 2, at x 1560 and y 420.
    const double y = 20.0 + double(index / 20) * 200.0;
    const std::string typeName(type);
    if (typeName == "pump_controller_1") {
        // The pump's tags are its device's Pump Run, Pump Running, Speed, Pump HOA and Pump Fault
        // channels, in that order.
        json tags =
            json::array({hmis::tagOf(channelOf(deviceId, 12), true), hmis::tagOf(channelOf(deviceId, 13)),
                         hmis::tagOf(channelOf(deviceId, 5), true, 1),
                         hmis::tagOf(channelOf(deviceId, 14), true), hmis::tagOf(channelOf(deviceId, 15))});
        return hmis::widget(id, hmiId, type, title.c_str(), x, y, deviceId, std::move(tags), true);
    }
    if (typeName == "led_1") {
        json result = hmis::widget(id, hmiId, type, title.c_str(), x, y, deviceId,
                                   json::array({hmis::tagOf(channelOf(deviceId, 16))}));
        // The LED reads the Door channel. Even-indexed LEDs are inverted, odd ones not.
        result["bitmask"] = 1;
        result["inverted"] = index % 2 == 0;
        result["ledType"] = "Alarm";
        return result;
    }
    // Other types read one measured slot, 1..11, chosen by index. Only text boxes are marked
    // writeable.
    const qint64 slot = 1 + index % 11;
    const bool writeable = typeName == "text_box_1";
    return hmis::widget(id, hmiId, type, title.c_str(), x, y, deviceId,
                        json::array({hmis::tagOf(channelOf(deviceId, slot), writeable, 1)}), writeable);
}

// widgetCount widgets in index order, so the grid fills row by row.
json bigHmi() {
    json widgets = json::array();
    for (int index = 0; index < widgetCount; ++index)
        widgets.push_back(bigWidget(index));
    return hmis::hmi(hmiId, "Big Plant", "solid industry", std::move(widgets));
}

json hmiValuesAnswer(const json& hmi) {
    QRandomGenerator random(20260304);
    const QDateTime now = baseTime();
    json values = json::array();
    // One value per tag of every widget, all stamped with the base time. State channels get an
    // option index, measured ones the wave at step 0 rounded to two decimals.
    for (const json& widget : hmi["widgets"]) {
        const qint64 deviceId = widget["deviceId"].get<qint64>();
        for (const json& tag : widget["tags"]) {
            // A tag's channelId is the slot number, as channelOf needs.
            const Channel spec = channelOf(deviceId, tag["channelId"].get<qint64>());
            const double value = spec.isMultiSelect()
                                     ? double(random.bounded(int(spec.options.size())))
                                     : std::round(measuredValue(spec, 0, random) * 100) / 100;
            values.push_back({{"widgetId", widget["id"]},
                              {"accountId", accountId},
                              {"value", value},
                              {"timestamp", isoUtc(now)},
                              {"deviceId", deviceId},
                              {"channelId", spec.slot}});
        }
    }
    return values;
}

json graphsAnswer() {
    // The shared saved graphs, plus one graph of four series on the first big device, slots 1 to
    // 4.
    json graphs = hmis::savedGraphs();
    const qint64 deviceId = firstDeviceId;
    graphs.push_back(
        {{"seriesList",
          json::array({hmis::series(deviceId, 1, "FF2196F3"), hmis::series(deviceId, 2, "FF4CAF50"),
                       hmis::series(deviceId, 3, "FFFF9800"), hmis::series(deviceId, 4, "FFF44336")})},
         {"name", "Big plant overview"},
         {"id", trendGraphId},
         {"accountId", accountId},
         {"editRoleId", 3},
         {"viewRoleId", 4},
         {"createdByUserId", operatorUserId}});
    return graphs;
}

QByteArray bytes(const json& body) {
    return QByteArray::fromStdString(body.dump());
}

// Status 200 unless given.
StandinAnswer bodyAnswer(QByteArray body, int status = 200) {
    StandinAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

bool isDemoAccount(const QRegularExpression& pattern, const StandinRequest& request) {
    // Group 1 of the route's pattern holds the account id from the path.
    return pattern.match(request.path).captured(1).toLongLong() == accountId;
}

// cap samples spread evenly over the period asked, whatever its length; none for a channel not known.
StandinAnswer channelTrend(const StandinRequest& request, qint64 deviceId, qint64 slot) {
    const QDateTime start = QDateTime::fromString(
        request.query.queryItemValue(QStringLiteral("selectedPeriod.DateStart")), Qt::ISODateWithMs);
    const QDateTime end = QDateTime::fromString(
        request.query.queryItemValue(QStringLiteral("selectedPeriod.DateEnd")), Qt::ISODateWithMs);
    // A missing or unparsable date gives an invalid QDateTime and is answered with 400, like an
    // end before the start.
    if (!start.isValid() || !end.isValid() || end < start)
        return bodyAnswer(bytes(json{{"error", "The period is not valid"}}), 400);
    const qint64 asked = request.query.queryItemValue(QStringLiteral("maxSampleCount")).toLongLong();
    // A missing or non-numeric maxSampleCount reads 0 and is raised to 1; anything above
    // trendSampleCap is lowered to it.
    const qint64 count = std::clamp<qint64>(asked, 1, trendSampleCap);
    json samples = json::array();
    // Known means a big device's id and a slot in 1..channelsPerDevice. Anything else gets an
    // empty channelData, still with status 200.
    const bool known = deviceId >= firstDeviceId && deviceId < firstDeviceId + deviceCount && slot >= 1 &&
                       slot <= channelsPerDevice;
    if (known) {
        // Seeded by device and slot, so a channel's series is the same on every request for the
        // same period and count.
        QRandomGenerator random(quint32(deviceId * 100 + slot));
        const Channel spec = channelOf(deviceId, slot);
        const qint64 spanMs = start.msecsTo(end);
        for (qint64 sample = 0; sample < count; ++sample) {
            // E.g. 5 samples over 60 s fall at 0, 15, 30, 45 and 60 s. A single sample sits at the
            // start.
            const QDateTime time = start.addMSecs(count > 1 ? spanMs * sample / (count - 1) : 0);
            // In hundredths, as the service sends series values.
            samples.push_back(
                {{"value", std::round(measuredValue(spec, double(sample) / 10.0, random) * 100.0)},
                 {"timestamp", isoUtc(time)}});
        }
    }
    return bodyAnswer(bytes(json{{"channelNumber", slot}, {"channelData", std::move(samples)}}));
}

} // namespace

Answers makeAnswers() {
    Answers made;
    made.devices = bytes(devicesAnswer());
    made.values = bytes(valuesAnswer());
    made.alerts = bytes(alertsAnswer());
    json hmiList = hmis::hmiLayouts();
    // Appended last, so back() below is the big HMI. The values answer covers only its widgets,
    // not those of the layouts from hmiLayouts.
    hmiList.push_back(bigHmi());
    made.hmiValues = bytes(hmiValuesAnswer(hmiList.back()));
    made.hmiList = bytes(hmiList);
    made.graphs = bytes(graphsAnswer());
    return made;
}

const Answers& answers() {
    // Built on the first call only; later calls share it.
    static const Answers made = makeAnswers();
    return made;
}

void install(StandinServer& server) {
    // The handlers keep a reference to this static object, which lives for the rest of the
    // program.
    const Answers& big = answers();
    // Copied into each handler that needs it, so nothing refers to this local after install
    // returns.
    const QByteArray emptyList = "[]";
    // The patterns are function-local statics, so the lambdas use them without capturing.
    static const QRegularExpression devicesPath(QStringLiteral("^mobile/devices/(-?\\d+)$"));
    server.setHandler("GET", devicesPath, [&big, emptyList](const StandinRequest& request) {
        return bodyAnswer(isDemoAccount(devicesPath, request) ? big.devices : emptyList);
    });
    static const QRegularExpression valuesPath(QStringLiteral("^mobile/devices/(-?\\d+)/values$"));
    server.setHandler("GET", valuesPath, [&big, emptyList](const StandinRequest& request) {
        return bodyAnswer(isDemoAccount(valuesPath, request) ? big.values : emptyList);
    });
    static const QRegularExpression alertsPath(QStringLiteral("^mobile/alerts/(-?\\d+)$"));
    server.setHandler("GET", alertsPath, [&big](const StandinRequest& request) {
        // Other accounts get an object with both lists empty instead of [].
        return bodyAnswer(isDemoAccount(alertsPath, request)
                              ? big.alerts
                              : QByteArray(R"({"alertDefinitions":[],"alertContacts":[]})"));
    });
    static const QRegularExpression hmisPath(QStringLiteral("^mobile/hmis/(-?\\d+)$"));
    server.setHandler("GET", hmisPath, [&big, emptyList](const StandinRequest& request) {
        return bodyAnswer(isDemoAccount(hmisPath, request) ? big.hmiList : emptyList);
    });
    // No account check here: every request on this route gets the big HMI's values. The pattern is
    // not anchored, so it matches anywhere in the path.
    server.setHandler("GET", QRegularExpression(QStringLiteral("mobile/hmi/%1/values").arg(hmiId)),
                      [&big](const StandinRequest&) { return bodyAnswer(big.hmiValues); });
    static const QRegularExpression graphsPath(QStringLiteral("^hmi/savedtrends/(-?\\d+)$"));
    server.setHandler("GET", graphsPath, [&big, emptyList](const StandinRequest& request) {
        return bodyAnswer(isDemoAccount(graphsPath, request) ? big.graphs : emptyList);
    });
    // Only the big devices' ids (five digits); the small demo's channels keep their own route.
    static const QRegularExpression seriesPath(QStringLiteral("device/(\\d{5})/channel/(\\d+)/trend/"));
    // The route is unanchored, and the ids it captures go to channelTrend, which checks their
    // range.
    server.setHandler("GET", seriesPath, [](const StandinRequest& request) {
        const QRegularExpressionMatch match = seriesPath.match(request.path);
        return channelTrend(request, match.captured(1).toLongLong(), match.captured(2).toLongLong());
    });
}

} // namespace demo::big
