/*
 * Stands in for the HMI endpoints of the service. installHmis registers handlers on a
 * StandinServer for HMI layouts, live widget values, widget and channel trends, command writes
 * with status polls, and saved graphs. Every handler shares one HmiDemoState through a shared_ptr,
 * so a write through one endpoint shows in reads through the others. Values come from valueAt. It
 * returns a written value if there is one, otherwise the channel's initial state for multi-select
 * channels, or a smooth function of time for measured ones. Trends sample that same function,
 * either back from now or across a requested period.
 */
#include "demo_data.h"
#include "demo_hmis_layouts.h"
#include "standin_server.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace demo {

namespace {

using json = nlohmann::ordered_json;
using hmis::Channel;

// writeCommands hands out command ids from here up, one per value in each request. commandStatus
// answers 4 for any id it never handed out.
constexpr qint64 firstCommandId = 5001;
// A command is in flight on its first read and acknowledged from the second on, or once this has passed.
constexpr qint64 acknowledgeAfterMs = 3000;
// The 24-hour trend's samples without a value: four steps of 15 minutes, half a day back.
constexpr int offlineFromStep = 48;
// The trend loop counts steps down from 96, so steps 48 to 51 are blanked. That puts the gap
// between 12 and 12.75 hours ago.
constexpr int offlineSteps = 4;

// One written command. writtenAt is set when writeCommands creates it, and reads counts the
// commandStatus polls. Together they decide when the command counts as acknowledged.
struct Command {
    QDateTime writtenAt;
    int reads = 0;
};

// What the HMI endpoints change: the layouts, the saved graphs, written setpoints and commands.
struct HmiDemoState {
    // Starts from the fixed tables and is changed in place by create, update and save. Each
    // installHmis call builds its own copy.
    json hmis = hmis::hmiLayouts();
    json graphs = hmis::savedGraphs();
    // New HMIs and graphs get ids from 100 up, above the fixed ones (HMIs 1 to 3, graphs 1 and 2).
    qint64 nextHmiId = 100;
    qint64 nextGraphId = 100;
    // Once a (device, slot) pair is set here, valueAt returns that value for live reads and for
    // trends alike, in place of the computed curve.
    std::map<std::pair<qint64, qint64>, double> written; // (device, slot) -> last commanded value
    std::map<qint64, Command> commands;
    qint64 nextCommandId = firstCommandId;
    // With a fixed seed, the jitter sequence is the same on every run from start.
    QRandomGenerator random{20240301};
};

// Writes the body with dump(), which is compact and keeps the key order of ordered_json. The
// status defaults to 200.
StandinAnswer jsonAnswer(const json& body, int status = 200) {
    StandinAnswer answer;
    answer.status = status;
    answer.body = QByteArray::fromStdString(body.dump());
    return answer;
}

StandinAnswer notFound(const QString& what) {
    return jsonAnswer(json{{"error", what.toStdString()}}, 404);
}

// Matches the pattern against the path and converts the chosen group. An empty or missing capture
// converts to 0.
qint64 pathNumber(const StandinRequest& request, const QRegularExpression& pattern, int group) {
    return pattern.match(request.path).captured(group).toLongLong();
}

// Converts to UTC first, so every timestamp sent is in UTC with milliseconds.
std::string isoUtc(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Rounds to hundredths. For example, 12.3456 becomes 1234.56, rounds to 1235, and gives 12.35.
double rounded(double value) {
    return std::round(value * 100.0) / 100.0;
}

// The undisturbed value of a measured channel at a time: one swing a day and a slower ripple.
double measured(const Channel& channel, const QDateTime& time) {
    // Fraction of the UTC day, from 0 to 1. At 06:00 it is 0.25, so with phase 0 the daily sine is
    // at its peak.
    const double day = double(time.toSecsSinceEpoch() % 86400) / 86400.0;
    // Hours since the epoch drive the ripple. With a factor of 1.7, one ripple lasts 2π/1.7, about
    // 3.7 hours.
    const double hours = double(time.toSecsSinceEpoch()) / 3600.0;
    // The ripple's amplitude is 15% of the daily swing.
    const double value = channel.centre +
                         channel.swing * std::sin(2.0 * std::numbers::pi * day + channel.phase) +
                         channel.swing * 0.15 * std::sin(hours * 1.7 + channel.phase * 3.0);
    return std::clamp(value, channel.rangeMin, channel.rangeMax);
}

// Multi-select channels never use the computed curve; they return the written value or
// initialState. For analog channels a written value comes first and is returned as stored, without
// clamping or rounding. Otherwise the curve, plus jitter on live reads, is clamped and rounded to
// hundredths.
double valueAt(HmiDemoState& state, const Channel& channel, const QDateTime& time, bool live) {
    const auto written = state.written.find({channel.deviceId, channel.slot});
    if (channel.isMultiSelect())
        return written != state.written.end() ? written->second : double(channel.initialState);
    if (written != state.written.end())
        return written->second;
    double value = measured(channel, time);
    // Live reads move a little every time, so that a refresh shows.
    if (live && channel.swing > 0.0)
        value += (state.random.generateDouble() - 0.5) * (channel.rangeMax - channel.rangeMin) * 0.012;
    return rounded(std::clamp(value, channel.rangeMin, channel.rangeMax));
}

// Linear search by id. The pointer points into state.hmis, so callers use it before anything is
// appended to that array.
json* findHmi(HmiDemoState& state, qint64 id) {
    for (json& hmi : state.hmis) {
        if (hmi["id"].get<qint64>() == id)
            return &hmi;
    }
    return nullptr;
}

// The shape shared by live values and widget trend samples. Its channelId carries the slot number.
json valueJson(qint64 widgetId, qint64 deviceId, qint64 slot, double value, const QDateTime& time) {
    return {{"widgetId", widgetId},      {"accountId", accountId}, {"value", value},
            {"timestamp", isoUtc(time)}, {"deviceId", deviceId},   {"channelId", slot}};
}

// Each widget with an id, a deviceId and tags gives one value per tag that findChannel knows. A
// pump controller with five tags therefore gives five entries. Every entry carries the same
// timestamp.
StandinAnswer liveValues(HmiDemoState& state, qint64 hmiId) {
    json* hmi = findHmi(state, hmiId);
    if (!hmi)
        return notFound(QStringLiteral("No HMI %1").arg(hmiId));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    json values = json::array();
    for (const json& widget : (*hmi)["widgets"]) {
        // Widgets saved through create or update may lack these fields; such widgets are skipped
        // rather than failing the whole answer.
        if (!widget.contains("id") || !widget.contains("deviceId") || !widget.contains("tags"))
            continue;
        const qint64 deviceId = widget["deviceId"].get<qint64>();
        for (const json& tag : widget["tags"]) {
            if (!tag.contains("channelId"))
                continue;
            const Channel* channel = hmis::findChannel(deviceId, tag["channelId"].get<qint64>());
            if (channel)
                values.push_back(valueJson(widget["id"].get<qint64>(), deviceId, channel->slot,
                                           valueAt(state, *channel, now, true), now));
        }
    }
    return jsonAnswer(values);
}

// Only the widget's first tag is trended. No tags or an unknown channel gives an empty array, and
// an unknown widget gives 404.
StandinAnswer widgetTrend(HmiDemoState& state, qint64 hmiId, qint64 widgetId) {
    json* hmi = findHmi(state, hmiId);
    if (!hmi)
        return notFound(QStringLiteral("No HMI %1").arg(hmiId));
    for (const json& widget : (*hmi)["widgets"]) {
        if (widget.value("id", qint64(-1)) != widgetId)
            continue;
        json samples = json::array();
        const qint64 deviceId = widget.value("deviceId", qint64(0));
        const json tags = widget.value("tags", json::array());
        const Channel* channel =
            tags.empty() ? nullptr : hmis::findChannel(deviceId, tags[0].value("channelId", qint64(0)));
        if (!channel)
            return jsonAnswer(samples);
        // The last 24 hours, one sample every 15 minutes, oldest first.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // An hour without readings in the middle, as a device that was offline reports it.
        for (int step = 96; step >= 0; --step) {
            const QDateTime time = now.addSecs(-qint64(step) * 900);
            json sample =
                valueJson(widgetId, deviceId, channel->slot, valueAt(state, *channel, time, false), time);
            // Blanked samples keep their timestamp and carry a null value.
            if (step >= offlineFromStep && step < offlineFromStep + offlineSteps)
                sample["value"] = nullptr;
            samples.push_back(std::move(sample));
        }
        return jsonAnswer(samples);
    }
    return notFound(QStringLiteral("No widget %1 on HMI %2").arg(widgetId).arg(hmiId));
}

// The period comes from the query string. An unparsable or reversed period gives 400. An unknown
// channel gives empty channelData, not 404.
StandinAnswer channelTrend(HmiDemoState& state, const StandinRequest& request, qint64 deviceId, qint64 slot) {
    const QDateTime start = QDateTime::fromString(
        request.query.queryItemValue(QStringLiteral("selectedPeriod.DateStart")), Qt::ISODateWithMs);
    const QDateTime end = QDateTime::fromString(
        request.query.queryItemValue(QStringLiteral("selectedPeriod.DateEnd")), Qt::ISODateWithMs);
    if (!start.isValid() || !end.isValid() || end < start)
        return jsonAnswer(json{{"error", "The period is not valid"}}, 400);
    const qint64 maxSamples =
        std::max<qint64>(1, request.query.queryItemValue(QStringLiteral("maxSampleCount")).toLongLong());
    json samples = json::array();
    if (const Channel* channel = hmis::findChannel(deviceId, slot)) {
        const qint64 span = start.secsTo(end);
        // The span divided by the sample count, rounded up, with at least 300 s. For 86400 s and
        // 100 samples the step is 864 s. For 1000 samples it would be 87 s, so 300 s is used,
        // which gives 289 samples.
        const qint64 step = std::max<qint64>(300, (span + maxSamples - 1) / maxSamples);
        // Stops at the end of the period or at maxSamples, whichever comes first.
        for (qint64 offset = 0; offset <= span && qint64(samples.size()) < maxSamples; offset += step) {
            const QDateTime time = start.addSecs(offset);
            // The service sends series values in hundredths; the trend page divides them by 100.
            samples.push_back({{"value", std::round(valueAt(state, *channel, time, false) * 100.0)},
                               {"timestamp", isoUtc(time)}});
        }
    }
    return jsonAnswer(json{{"channelNumber", slot}, {"channelData", std::move(samples)}});
}

// The body must be a JSON array. Each element gets a command id, even without a value, but only
// numeric values are stored.
StandinAnswer writeCommands(HmiDemoState& state, const StandinRequest& request) {
    const json values = json::parse(request.body.toStdString());
    if (!values.is_array())
        return jsonAnswer(json{{"error", "A list of values is expected"}}, 400);
    json ids = json::array();
    for (const json& value : values) {
        const qint64 deviceId = value.value("deviceId", qint64(0));
        const qint64 slot = value.value("channelId", qint64(0));
        if (value.contains("value") && value["value"].is_number()) {
            const double number = value["value"].get<double>();
            state.written[{deviceId, slot}] = number;
            // A pump's running feedback follows its run command.
            const Channel* channel = hmis::findChannel(deviceId, slot);
            // In the channel table a "Run" channel is followed by its "Running" feedback (102 slot
            // 1 then 2, 101 slot 4 then 5). Writing 1 to 102/1 therefore also stores 1 at 102/2.
            if (channel && channel->name.endsWith(QLatin1String(" Run")))
                state.written[{deviceId, slot + 1}] = number;
        }
        const qint64 id = state.nextCommandId++;
        state.commands[id] = Command{QDateTime::currentDateTimeUtc(), 0};
        ids.push_back(id);
    }
    return jsonAnswer(ids);
}

// Answers 1 while a command is in flight and 2 once it settles. The first poll answers 1 unless 3
// s have already passed; the second poll always answers 2.
StandinAnswer commandStatus(HmiDemoState& state, qint64 id) {
    const auto command = state.commands.find(id);
    if (command == state.commands.end())
        return jsonAnswer(json(4)); // unknown
    ++command->second.reads;
    const bool settled =
        command->second.reads >= 2 ||
        command->second.writtenAt.msecsTo(QDateTime::currentDateTimeUtc()) >= acknowledgeAfterMs;
    return jsonAnswer(json(settled ? 2 : 1));
}

// Any id in the body is overwritten with the next free one, and every widget is stamped with that
// hmiId. The answer is the new id alone.
StandinAnswer createHmi(HmiDemoState& state, const StandinRequest& request) {
    json hmi = json::parse(request.body.toStdString());
    if (!hmi.is_object())
        return jsonAnswer(json{{"error", "An HMI object is expected"}}, 400);
    const qint64 id = state.nextHmiId++;
    hmi["id"] = id;
    for (json& widget : hmi["widgets"])
        widget["hmiId"] = id;
    state.hmis.push_back(std::move(hmi));
    return jsonAnswer(json(id));
}

// Replaces the stored object whole and keeps the id from the path. Unlike createHmi, it does not
// restamp the widgets' hmiId.
StandinAnswer updateHmi(HmiDemoState& state, const StandinRequest& request, qint64 id) {
    json* stored = findHmi(state, id);
    if (!stored)
        return notFound(QStringLiteral("No HMI %1").arg(id));
    json hmi = json::parse(request.body.toStdString());
    if (!hmi.is_object())
        return jsonAnswer(json{{"error", "An HMI object is expected"}}, 400);
    hmi["id"] = id;
    *stored = std::move(hmi);
    return jsonAnswer(json(id));
}

// Updates a stored graph only when the body's id is positive and matches one. Any other id,
// including a positive id that matches nothing, creates a new graph.
StandinAnswer saveGraph(HmiDemoState& state, const StandinRequest& request) {
    json graph = json::parse(request.body.toStdString());
    if (!graph.is_object())
        return jsonAnswer(json{{"error", "A graph object is expected"}}, 400);
    const qint64 id = graph.value("id", qint64(-1));
    for (json& stored : state.graphs) {
        if (id > 0 && stored["id"].get<qint64>() == id) {
            stored = std::move(graph);
            return jsonAnswer(json(id));
        }
    }
    const qint64 newId = state.nextGraphId++;
    graph["id"] = newId;
    state.graphs.push_back(std::move(graph));
    return jsonAnswer(json(newId));
}

// Records without an accountId count as account 0.
json ofAccount(const json& records, qint64 account) {
    json result = json::array();
    for (const json& record : records) {
        if (record.value("accountId", qint64(0)) == account)
            result.push_back(record);
    }
    return result;
}

} // namespace

// Each lambda captures the shared state and its own copy of its pattern, which pathNumber uses to
// read numbers from the path.
void installHmis(StandinServer& server) {
    auto state = std::make_shared<HmiDemoState>();

    // The optional minus sign lets list paths carry negative account ids.
    const QRegularExpression hmiList(QStringLiteral("mobile/hmis/(-?\\d+)"));
    server.setHandler("GET", hmiList, [state, hmiList](const StandinRequest& request) {
        return jsonAnswer(ofAccount(state->hmis, pathNumber(request, hmiList, 1)));
    });
    server.setHandler("POST", QRegularExpression(QStringLiteral("hmi")),
                      [state](const StandinRequest& request) { return createHmi(*state, request); });
    const QRegularExpression hmiById(QStringLiteral("hmi/(\\d+)"));
    server.setHandler("PUT", hmiById, [state, hmiById](const StandinRequest& request) {
        return updateHmi(*state, request, pathNumber(request, hmiById, 1));
    });
    const QRegularExpression values(QStringLiteral("mobile/hmi/(\\d+)/values"));
    server.setHandler("GET", values, [state, values](const StandinRequest& request) {
        return liveValues(*state, pathNumber(request, values, 1));
    });
    const QRegularExpression trend(QStringLiteral("mobile/hmi/(\\d+)/widget/(\\d+)/trend"));
    server.setHandler("GET", trend, [state, trend](const StandinRequest& request) {
        return widgetTrend(*state, pathNumber(request, trend, 1), pathNumber(request, trend, 2));
    });
    server.setHandler("POST", QRegularExpression(QStringLiteral("hmi/command")),
                      [state](const StandinRequest& request) { return writeCommands(*state, request); });
    const QRegularExpression command(QStringLiteral("hmi/command/(\\d+)"));
    server.setHandler("GET", command, [state, command](const StandinRequest& request) {
        return commandStatus(*state, pathNumber(request, command, 1));
    });
    const QRegularExpression series(QStringLiteral("device/(\\d+)/channel/(\\d+)/trend/"));
    server.setHandler("GET", series, [state, series](const StandinRequest& request) {
        return channelTrend(*state, request, pathNumber(request, series, 1), pathNumber(request, series, 2));
    });
    const QRegularExpression graphs(QStringLiteral("hmi/savedtrends/(-?\\d+)"));
    server.setHandler("GET", graphs, [state, graphs](const StandinRequest& request) {
        return jsonAnswer(ofAccount(state->graphs, pathNumber(request, graphs, 1)));
    });
    server.setHandler("POST", QRegularExpression(QStringLiteral("hmitrend")),
                      [state](const StandinRequest& request) { return saveGraph(*state, request); });
}

} // namespace demo
