/*
 * Builds the fixed HMI demo data: a channel table for devices 101 to 103 keyed by device and slot,
 * three HMI layouts whose widgets bind tags to those channels, and two saved graphs. Widget
 * helpers look up each channel with findChannel and turn it into a tag with tagOf. Each tag's
 * name, range, units and options therefore come from the channel table. demo_hmis.cpp copies the
 * layouts and graphs into its state and uses findChannel again to compute values.
 */
#include "demo_hmis_layouts.h"

#include "demo_data.h"

namespace demo::hmis {

namespace {

using json = nlohmann::ordered_json;

// Option colours travel as lower-case hexadecimal ARGB.
const char* optionColor(int index) {
    // The index is taken modulo 4, so a fifth option would reuse the first colour. The channels
    // here have at most three options.
    static const char* colors[] = {"ff9e9e9e", "ff4caf50", "ff2196f3", "fff44336"};
    return colors[index % 4];
}

// Option values are list positions, so with handOffAuto Off is 0, Hand is 1 and Auto is 2.
json optionsOf(const Channel& channel) {
    json options = json::array();
    for (size_t index = 0; index < channel.options.size(); ++index)
        options.push_back({{"value", double(index)},
                           {"label", channel.options[index].toStdString()},
                           {"color", optionColor(int(index))}});
    return options;
}

} // namespace

// Option lists for multi-select channels; an option's position in the list is the value it stands
// for.
std::vector<QString> runOptions() {
    return {QStringLiteral("Stop"), QStringLiteral("Run")};
}
std::vector<QString> runningOptions() {
    return {QStringLiteral("Stopped"), QStringLiteral("Running")};
}
std::vector<QString> handOffAuto() {
    return {QStringLiteral("Off"), QStringLiteral("Hand"), QStringLiteral("Auto")};
}
std::vector<QString> faultOptions() {
    return {QStringLiteral("OK"), QStringLiteral("Error")};
}

// The good range is set to the full range. selectOptions are added only for multi-select channels
// and decimals only when given. channelId carries the slot, which is what liveValues passes to
// findChannel.
json tagOf(const Channel& channel, bool writeable, std::optional<qint64> decimals) {
    json result = {{"tagName", channel.name.toStdString()},
                   {"rangeMin", channel.rangeMin},
                   {"rangeMax", channel.rangeMax},
                   {"units", channel.units.toStdString()},
                   {"goodRangeMin", channel.rangeMin},
                   {"goodRangeMax", channel.rangeMax},
                   {"valueType", channel.isMultiSelect() ? "multiselect" : "analog"},
                   {"threshold", 1.0}};
    if (channel.isMultiSelect())
        result["selectOptions"] = optionsOf(channel);
    result["channelId"] = channel.slot;
    result["writeable"] = writeable;
    if (decimals)
        result["decimals"] = *decimals;
    result["enabled"] = true;
    return result;
}

// The widget's own writeable flag is separate from each tag's flag, and every widget carries the
// demo account.
json widget(qint64 id, qint64 hmiId, const char* type, const char* title, double x, double y, qint64 deviceId,
            json tags, bool writeable) {
    return {{"xPos", x},
            {"yPos", y},
            {"title", title},
            {"type", type},
            {"id", id},
            {"accountId", demo::accountId},
            {"scale", 1},
            {"deviceId", deviceId},
            {"hmiId", hmiId},
            {"writeable", writeable},
            {"tags", std::move(tags)}};
}

// Every layout gets the same role ids and creator.
json hmi(qint64 id, const char* name, const char* icon, json widgets) {
    return {{"id", id},
            {"name", name},
            {"accountId", demo::accountId},
            {"iconName", icon},
            {"tabColor", "4294940672"},   // Material orange
            {"shadeColor", "4288423856"}, // Material purple
            {"modifyRoleId", 2},
            {"editRoleId", 3},
            {"viewRoleId", 4},
            {"createdByUserId", demo::operatorUserId},
            {"widgets", std::move(widgets)}};
}

// Names a graph series by device and slot, with an ARGB colour text.
json series(qint64 deviceId, qint64 slot, const char* color) {
    return {{"deviceId", deviceId}, {"channelId", slot}, {"color", color}};
}

namespace {

// Dereferences the findChannel result unchecked, so every (device, slot) pair a layout uses must
// be in channels().
json tag(qint64 deviceId, qint64 slot, bool writeable = false,
         std::optional<qint64> decimals = std::nullopt) {
    return tagOf(*findChannel(deviceId, slot), writeable, decimals);
}

// A one-tag led_1 widget, with bitmask, inverted and ledType added after the common fields.
json led(qint64 id, qint64 hmiId, const char* title, double x, double y, qint64 deviceId, qint64 slot,
         qint64 bitmask, const char* ledType, bool inverted) {
    json result = widget(id, hmiId, "led_1", title, x, y, deviceId, json::array({tag(deviceId, slot)}));
    result["bitmask"] = bitmask;
    result["inverted"] = inverted;
    result["ledType"] = ledType;
    return result;
}

// Five consecutive slots: run (writeable), running, speed (writeable, one decimal), HOA
// (writeable) and fault. Device 102 from slot 1 covers slots 1 to 5, and device 101 from slot 4
// covers slots 4 to 8.
json pumpController(qint64 id, qint64 hmiId, const char* title, double x, double y, qint64 deviceId,
                    qint64 firstSlot) {
    json tags = json::array({tag(deviceId, firstSlot, true), tag(deviceId, firstSlot + 1),
                             tag(deviceId, firstSlot + 2, true, 1), tag(deviceId, firstSlot + 3, true),
                             tag(deviceId, firstSlot + 4)});
    return widget(id, hmiId, "pump_controller_1", title, x, y, deviceId, std::move(tags), true);
}

// One tag shown with one decimal; writeable applies to both the widget and its tag.
json single(qint64 id, qint64 hmiId, const char* type, const char* title, double x, double y, qint64 deviceId,
            qint64 slot, bool writeable = false) {
    return widget(id, hmiId, type, title, x, y, deviceId, json::array({tag(deviceId, slot, writeable, 1)}),
                  writeable);
}

} // namespace

// Built once on the first call. findChannel returns pointers into this static table, so they stay
// valid for the life of the program.
const std::vector<Channel>& channels() {
    static const std::vector<Channel> table = {
        // 101 KV-200: lift station controller and its second pump.
        {101, 1, "Wet Well Level", "ft", 0, 20, 9, 4, 0.0, 0, {}},
        {101, 2, "Discharge Pressure", "psi", 0, 100, 58, 9, 1.1, 0, {}},
        {101, 3, "Station Mode", "", 0, 1, 0, 0, 0, 1, {QStringLiteral("Local"), QStringLiteral("Remote")}},
        {101, 4, "Pump 2 Run", "", 0, 1, 0, 0, 0, 0, runOptions()},
        {101, 5, "Pump 2 Running", "", 0, 1, 0, 0, 0, 0, runningOptions()},
        {101, 6, "Pump 2 Speed", "%", 0, 100, 0, 0, 0, 0, {}},
        {101, 7, "Pump 2 HOA", "", 0, 2, 0, 0, 0, 2, handOffAuto()},
        {101, 8, "Pump 2 Fault", "", 0, 1, 0, 0, 0, 0, faultOptions()},
        // 102 DAXO-8: first pump, alarms and flow.
        {102, 1, "Pump 1 Run", "", 0, 1, 0, 0, 0, 1, runOptions()},
        {102, 2, "Pump 1 Running", "", 0, 1, 0, 0, 0, 1, runningOptions()},
        {102, 3, "Pump 1 Speed", "%", 0, 100, 72, 6, 0.4, 0, {}},
        {102, 4, "Pump 1 HOA", "", 0, 2, 0, 0, 0, 2, handOffAuto()},
        {102, 5, "Pump 1 Fault", "", 0, 1, 0, 0, 0, 0, faultOptions()},
        {102, 6, "Alarm Word", "", 0, 65535, 5, 0, 0, 0, {}},
        {102, 7, "Flow Rate", "gpm", 0, 1500, 820, 260, 2.3, 0, {}},
        {102, 8, "Intrusion", "", 0, 1, 0, 0, 0, 0, {QStringLiteral("Secure"), QStringLiteral("Open")}},
        // 103 QM-4: reservoir quality.
        {103, 1, "Tank Level", "ft", 0, 30, 21, 5, 0.7, 0, {}},
        {103, 2, "Chlorine Residual", "mg/L", 0, 4, 1.6, 0.3, 2.9, 0, {}},
        {103, 3, "pH", "", 0, 14, 7.4, 0.2, 4.0, 0, {}},
        {103, 4, "Chemical Feed Rate", "gph", 0, 50, 18, 4, 1.7, 0, {}},
        {103, 5, "Water Temperature", "°F", 32, 90, 56, 3, 3.3, 0, {}},
        {103, 6, "Turbidity", "NTU", 0, 5, 0.4, 0.15, 5.1, 0, {}},
        {103, 7, "Inlet Valve", "", 0, 1, 0, 0, 0, 1, {QStringLiteral("Closed"), QStringLiteral("Open")}},
        {103,
         8,
         "High Level Alarm",
         "",
         0,
         1,
         0,
         0,
         0,
         0,
         {QStringLiteral("Normal"), QStringLiteral("Alarm")}},
    };
    return table;
}

// Linear search over the table. It returns nullptr for any pair not listed, such as device 104.
const Channel* findChannel(qint64 deviceId, qint64 slot) {
    for (const Channel& channel : channels()) {
        if (channel.deviceId == deviceId && channel.slot == slot)
            return &channel;
    }
    return nullptr;
}

// Widget ids are the HMI id times 1000 plus a running number. Each call builds a fresh array.
json hmiLayouts() {
    json hmis = json::array();
    hmis.push_back(hmi(1, "Lift Station", "solid pump",
                       json::array({single(1001, 1, "radial_gauge_1", "Wet Well", 20, 20, 101, 1),
                                    single(1002, 1, "linear_gauge_1", "Discharge", 190, 20, 101, 2),
                                    pumpController(1003, 1, "Pump 1", 20, 160, 102, 1),
                                    pumpController(1004, 1, "Pump 2", 240, 160, 101, 4),
                                    led(1005, 1, "Alarm", 440, 20, 102, 6, 4, "Alarm", false),
                                    single(1006, 1, "text_box_1", "Mode", 440, 160, 101, 3, true)})));
    hmis.push_back(hmi(2, "Reservoir", "solid water",
                       json::array({single(2001, 2, "tank_graph_1", "Reservoir Level", 20, 20, 103, 1),
                                    single(2002, 2, "text_box_1", "Chlorine", 450, 20, 103, 2),
                                    single(2003, 2, "radial_gauge_1", "pH", 450, 160, 103, 3),
                                    led(2004, 2, "Inlet Valve", 20, 200, 103, 7, 1, "Valve", false),
                                    led(2005, 2, "High Level", 190, 200, 103, 8, 1, "Alarm", false)})));
    hmis.push_back(hmi(3, "Chemical Feed", "solid flask",
                       json::array({single(3001, 3, "linear_gauge_1", "Feed Rate", 20, 20, 103, 4, true),
                                    single(3002, 3, "text_box_1", "Temperature", 270, 20, 103, 5),
                                    single(3003, 3, "radial_gauge_1", "Flow", 20, 160, 102, 7),
                                    led(3004, 3, "Intrusion", 190, 160, 102, 8, 1, "LED", true),
                                    single(3005, 3, "tank_graph_1", "Turbidity", 360, 160, 103, 6)})));
    return hmis;
}

// Two graphs, with ids 1 and 2, for the demo account.
json savedGraphs() {
    const auto graph = [](qint64 id, const char* name, json seriesList) {
        return json{{"seriesList", std::move(seriesList)},    {"name", name},    {"id", id},
                    {"accountId", demo::accountId},           {"editRoleId", 3}, {"viewRoleId", 4},
                    {"createdByUserId", demo::operatorUserId}};
    };
    return json::array({graph(1, "Lift station overview",
                              json::array({series(101, 1, "FF2196F3"), series(101, 2, "FF4CAF50"),
                                           series(102, 7, "FFFF9800")})),
                        graph(2, "Reservoir quality",
                              json::array({series(103, 1, "FF2196F3"), series(103, 2, "FF4CAF50"),
                                           series(103, 3, "FFFF9800"), series(103, 6, "FFF44336")}))});
}

} // namespace demo::hmis
