/*
 * Registers the demo account's device, location, flow meter, alert, contact and snooze endpoints,
 * all working on one DeviceDemoState that installDevices makes and every handler captures by
 * shared pointer. Reads serve that state as JSON, or empty answers (404 for flow meters) when the
 * path names another account. Writes change the state in place and answer what they made or
 * changed (a record, a new id, a list or true), or a 400 with an error text. Later reads therefore
 * see earlier writes, and new records take their ids from counters in the state. Each values read
 * steps a counter and draws from a seeded generator, so readings drift between reads.
 */
#include "demo_data.h"
#include "demo_devices_records.h"
#include "standin_server.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <memory>

namespace demo {

namespace {

using json = nlohmann::ordered_json;

// What the device and alert endpoints serve and what their writes change.
struct DeviceDemoState {
    // Each list starts from the seed records built in demo_devices_records, and the handlers edit
    // these lists directly, so a new state starts again from the same records.
    json devices = devices::deviceRecords();
    json locations = devices::locationRecords();
    json flowMeters = devices::flowMeterRecords();
    // Alert history times are set relative to the moment the state is made, so the occurrences
    // grow older as the process keeps running.
    json alerts = devices::alertEntries(QDateTime::currentDateTimeUtc());
    json contacts = devices::contactRecords();
    // Next ids for records that writes create; each starts above the seed ids (contacts 301..303,
    // definitions 501..507, seed links up to 5073, snoozes 61..63), so new records never reuse a
    // seed id.
    qint64 nextContactId = 310;
    qint64 nextDefinitionId = 520;
    qint64 nextLinkId = 9000;
    qint64 nextSnoozeId = 70;
    // Counts values reads of the demo account; latestValue uses it as the step of the analog wave.
    qint64 valueReads = 0;
    // A fixed seed, so the same order of reads draws the same jitter, timestamp offsets and rssi
    // figures in every run.
    QRandomGenerator random{20240501};
};

// Serializes the body compactly into an answer with the given status, 200 unless another is
// passed.
StandinAnswer jsonAnswer(const json& body, int status = 200) {
    StandinAnswer answer;
    answer.status = status;
    answer.body = QByteArray::fromStdString(body.dump());
    return answer;
}

// The write handlers answer every failure with this: status 400 and a body of the form {"error":
// what}.
StandinAnswer badRequest(const std::string& what) {
    return jsonAnswer(json{{"error", what}}, 400);
}

// ISO 8601 text in UTC with milliseconds, the form every timestamp in these answers takes.
std::string isoUtc(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Reads one capture group of the path as a number; an unmatched path or non-numeric text gives 0,
// as QString::toLongLong does on failure, so such a path reads as account or record 0.
qint64 captured(const QRegularExpression& pattern, const QString& path, int group = 1) {
    return pattern.match(path).captured(group).toLongLong();
}

// Parses a request body, or none when it is not JSON.
std::optional<json> bodyOf(const StandinRequest& request) {
    // Parses without exceptions: invalid input, including an empty body, gives a discarded value
    // instead of throwing, which becomes nullopt.
    json body = json::parse(request.body.toStdString(), nullptr, false);
    if (body.is_discarded())
        return std::nullopt;
    return body;
}

// Linear search for the first element whose key holds an integer equal to id; elements lacking the
// key or holding text there are skipped. The pointer points into list and stays valid only until
// list changes.
json* findById(json& list, qint64 id, const char* key = "id") {
    for (json& item : list) {
        if (item.contains(key) && item[key].is_number_integer() && item[key].get<qint64>() == id)
            return &item;
    }
    return nullptr;
}

// The latest value of a channel: analog values wander a little on each read, states stay.
json latestValue(DeviceDemoState& state, const json& device, const json& channel, const QDateTime& now) {
    // Multi-select channels take their value from id parity, even ids "0" and odd ids "1", the
    // same on every read.
    const bool multiSelect = channel.value("valueType", std::string()) == "multiselect";
    // Analog values stay within 20% to 80% of rangeMax, without regard to rangeMin; for rangeMax
    // 400 the band is 80 to 320.
    const double low = channel["rangeMax"].get<double>() * 0.2;
    const double high = channel["rangeMax"].get<double>() * 0.8;
    std::string text;
    if (multiSelect) {
        text = std::to_string(channel["id"].get<qint64>() % 2);
    } else {
        // The phase from id mod 17 keeps channels read in the same batch apart; the wave advances
        // 1/5 radian per values read and is scaled into 0..1.
        const double phase = double(channel["id"].get<qint64>() % 17);
        const double wave = std::sin(double(state.valueReads) / 5.0 + phase) * 0.5 + 0.5;
        // Jitter is at most ±1% of the band: for 80..320 it is (r - 0.5) * 240 * 0.02, at most
        // ±2.4.
        const double jitter = (state.random.generateDouble() - 0.5) * (high - low) * 0.02;
        // One decimal place: low 80, wave 0.5 and no jitter give "200.0".
        text = QString::number(low + (high - low) * wave + jitter, 'f', 1).toStdString();
    }
    // The service's text for a reading it could not take.
    if (channel["channelId"] == "1" && device["id"] == 106)
        text = "OFFLINE";
    // The number is null for a channel valueChannelNumber cannot number, such as slot "A1" on a
    // slot-addressed device.
    const qint64 number = devices::valueChannelNumber(device, channel);
    // The timestamp lies 0..49 seconds before now and rssi runs from -60 to -84; both come from
    // the shared generator, so the order of draws decides the figures.
    return {{"channelId", number == devices::noChannelNumber ? json(nullptr) : json(number)},
            {"deviceId", device["id"]},
            {"channelName", channel["channelName"]},
            {"valueAsString", text},
            {"valueType", channel["valueType"]},
            {"units", channel["units"]},
            {"timeStamp", isoUtc(now.addSecs(-int(state.random.bounded(50))))},
            {"rssi", -60 - int(state.random.bounded(25))}};
}

// The counter moves once per batch, so every channel in one answer shares the same wave step and
// the same now.
json valuesBatch(DeviceDemoState& state) {
    ++state.valueReads;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    json batch = json::array();
    // Every device gets an entry, in list order, even without values; device 107 and any device
    // whose channels are not an array get an empty list.
    for (const json& device : state.devices) {
        json values = json::array();
        if (device["channels"].is_array() && device["id"] != 107) {
            for (const json& channel : device["channels"])
                values.push_back(latestValue(state, device, channel, now));
        }
        batch.push_back({{"deviceId", device["id"]}, {"values", std::move(values)}});
    }
    return batch;
}

// Only the demo account gets data; any other id, including path text that reads as 0, gets an
// empty answer.
bool isDemoAccount(const QRegularExpression& pattern, const QString& path) {
    return captured(pattern, path) == accountId;
}

// The patterns are static locals so the handler lambdas, which outlive this call, can use them
// without capturing them.
void installReads(StandinServer& server, const std::shared_ptr<DeviceDemoState>& state) {
    static const QRegularExpression devicesPath(QStringLiteral("^mobile/devices/(-?\\d+)$"));
    server.setHandler("GET", devicesPath, [state](const StandinRequest& request) {
        return jsonAnswer(isDemoAccount(devicesPath, request.path) ? state->devices : json::array());
    });
    static const QRegularExpression valuesPath(QStringLiteral("^mobile/devices/(-?\\d+)/values$"));
    server.setHandler("GET", valuesPath, [state](const StandinRequest& request) {
        // The values batch is built only for the demo account, so other accounts' reads do not
        // advance the wave or draw from the generator.
        return jsonAnswer(isDemoAccount(valuesPath, request.path) ? valuesBatch(*state) : json::array());
    });
    static const QRegularExpression locationsPath(QStringLiteral("^locations/account/(-?\\d+)$"));
    server.setHandler("GET", locationsPath, [state](const StandinRequest& request) {
        return jsonAnswer(isDemoAccount(locationsPath, request.path) ? state->locations : json::array());
    });
    // An account without meters is answered with 404, as the service does.
    static const QRegularExpression metersPath(QStringLiteral("^flowmeter/account/(-?\\d+)$"));
    server.setHandler("GET", metersPath, [state](const StandinRequest& request) {
        if (!isDemoAccount(metersPath, request.path))
            return jsonAnswer(json{{"error", "No flow meters"}}, 404);
        return jsonAnswer(state->flowMeters);
    });
    static const QRegularExpression alertsPath(QStringLiteral("^mobile/alerts/(-?\\d+)$"));
    server.setHandler("GET", alertsPath, [state](const StandinRequest& request) {
        // Other accounts still get both keys, each with an empty list, so the answer keeps its
        // shape.
        if (!isDemoAccount(alertsPath, request.path))
            return jsonAnswer(json{{"alertDefinitions", json::array()}, {"alertContacts", json::array()}});
        return jsonAnswer(json{{"alertDefinitions", state->alerts}, {"alertContacts", state->contacts}});
    });
}

void installDeviceWrites(StandinServer& server, const std::shared_ptr<DeviceDemoState>& state) {
    server.setHandler("PUT", QRegularExpression(QStringLiteral("^mobile/channels$")),
                      [state](const StandinRequest& request) {
                          const std::optional<json> body = bodyOf(request);
                          // The body must hold an integer deviceId before the device is looked up.
                          if (!body || !(*body)["deviceId"].is_number_integer())
                              return badRequest("deviceId required");
                          json* device = findById(state->devices, (*body)["deviceId"].get<qint64>());
                          if (!device)
                              return badRequest("no such device");
                          // A nonzero channelDbId picks the channel by database id; otherwise
                          // channelSlot picks it by slot text, so a body with neither matches only
                          // a channel with an empty slot.
                          const qint64 dbId = body->value("channelDbId", qint64(0));
                          const std::string slot = body->value("channelSlot", std::string());
                          for (json& channel : (*device)["channels"]) {
                              const bool same = dbId != 0 ? channel["id"].get<qint64>() == dbId
                                                          : channel["channelId"].get<std::string>() == slot;
                              if (same) {
                                  // Only the name changes; the answer is the whole changed
                                  // channel.
                                  channel["channelName"] = (*body)["channelName"];
                                  return jsonAnswer(channel);
                              }
                          }
                          return badRequest("no such channel");
                      });
    static const QRegularExpression devicePath(QStringLiteral("^devices/(-?\\d+)$"));
    server.setHandler("PUT", devicePath, [state](const StandinRequest& request) {
        const std::optional<json> body = bodyOf(request);
        // The device comes from the path id; only the listed keys are copied from the body, other
        // body keys are ignored and absent keys keep their values.
        json* device = findById(state->devices, captured(devicePath, request.path));
        if (!body || !device)
            return badRequest("no such device");
        for (const char* key : {"name", "serialNumber", "latitude", "longitude", "timezone", "timezoneId",
                                "samplePeriod", "locationId"}) {
            if (body->contains(key))
                (*device)[key] = (*body)[key];
        }
        return jsonAnswer(*device);
    });
}

void installContactWrites(StandinServer& server, const std::shared_ptr<DeviceDemoState>& state) {
    server.setHandler("POST", QRegularExpression(QStringLiteral("^mobile/alertcontacts$")),
                      [state](const StandinRequest& request) {
                          std::optional<json> body = bodyOf(request);
                          if (!body || !body->is_object())
                              return badRequest("contact required");
                          // The counter moves only after the body passes the check, so a rejected
                          // post uses up no id.
                          const qint64 id = state->nextContactId++;
                          (*body)["id"] = id;
                          (*body)["accountId"] = accountId;
                          state->contacts.push_back(*body);
                          return jsonAnswer(id);
                      });
    static const QRegularExpression contactPath(QStringLiteral("^mobile/alertcontacts/(-?\\d+)$"));
    server.setHandler("PUT", contactPath, [state](const StandinRequest& request) {
        const std::optional<json> body = bodyOf(request);
        json* contact = findById(state->contacts, captured(contactPath, request.path));
        if (!body || !body->is_object() || !contact)
            return badRequest("no such contact");
        // Only these four fields can change; the contact's id and accountId stay.
        for (const char* key : {"name", "email", "cell", "userId"}) {
            if (body->contains(key))
                (*contact)[key] = (*body)[key];
        }
        return jsonAnswer(*contact);
    });
}

void installAlertWrites(StandinServer& server, const std::shared_ptr<DeviceDemoState>& state) {
    server.setHandler("POST", QRegularExpression(QStringLiteral("^mobile/alerts$")),
                      [state](const StandinRequest& request) {
                          const std::optional<json> body = bodyOf(request);
                          if (!body || !(*body)["alertDefinition"].is_object())
                              return badRequest("alertDefinition required");
                          // The new definition takes its id from the counter and its device,
                          // channel and location ids from the top level of the body, overriding
                          // any inside alertDefinition.
                          const qint64 id = state->nextDefinitionId++;
                          json definition = (*body)["alertDefinition"];
                          definition["id"] = id;
                          definition["deviceId"] = (*body)["deviceId"];
                          definition["channelId"] = (*body)["channelId"];
                          definition["locationId"] = (*body)["locationId"];
                          json linkList = json::array();
                          // Each listed contact gets a link with a fresh id from the link counter;
                          // the new entry starts with no history.
                          for (const json& contact : (*body)["alertContacts"])
                              linkList.push_back({{"id", state->nextLinkId++},
                                                  {"alertId", id},
                                                  {"contactId", contact["id"]}});
                          state->alerts.push_back({{"alertDefinition", std::move(definition)},
                                                   {"alertHistory", json::array()},
                                                   {"alertContacts", std::move(linkList)}});
                          return jsonAnswer(id);
                      });
    static const QRegularExpression alertPath(QStringLiteral("^mobile/alerts/(-?\\d+)$"));
    server.setHandler("PUT", alertPath, [state](const StandinRequest& request) {
        const std::optional<json> body = bodyOf(request);
        const qint64 id = captured(alertPath, request.path);
        for (json& entry : state->alerts) {
            // The whole definition is replaced by the body, then the path id is restored, so an id
            // in the body cannot move it.
            if (body && body->is_object() && entry["alertDefinition"]["id"].get<qint64>() == id) {
                entry["alertDefinition"] = *body;
                entry["alertDefinition"]["id"] = id;
                return jsonAnswer(entry["alertDefinition"]);
            }
        }
        return badRequest("no such alert definition");
    });
    server.setHandler(
        "PUT", QRegularExpression(QStringLiteral("^mobile/alertcontactlinks$")),
        [state](const StandinRequest& request) {
            const std::optional<json> body = bodyOf(request);
            if (!body || !(*body)["alertId"].is_number_integer() || !(*body)["contactIds"].is_array())
                return badRequest("alertId and contactIds required");
            const qint64 id = (*body)["alertId"].get<qint64>();
            for (json& entry : state->alerts) {
                if (entry["alertDefinition"]["id"].get<qint64>() != id)
                    continue;
                // Only contacts not yet linked are added, and the answer lists just the new links,
                // so repeating the same request answers an empty list.
                json added = json::array();
                for (const json& contactId : (*body)["contactIds"]) {
                    if (findById(entry["alertContacts"], contactId.get<qint64>(), "contactId"))
                        continue;
                    json link{{"id", state->nextLinkId++}, {"alertId", id}, {"contactId", contactId}};
                    entry["alertContacts"].push_back(link);
                    added.push_back(std::move(link));
                }
                return jsonAnswer(added);
            }
            return badRequest("no such alert definition");
        });
    static const QRegularExpression linkPath(QStringLiteral("^mobile/alertcontactlinks/(-?\\d+)/(-?\\d+)$"));
    server.setHandler("DELETE", linkPath, [state](const StandinRequest& request) {
        const qint64 alertId = captured(linkPath, request.path, 1);
        const qint64 contactId = captured(linkPath, request.path, 2);
        for (json& entry : state->alerts) {
            if (entry["alertDefinition"]["id"].get<qint64>() != alertId)
                continue;
            json& linkList = entry["alertContacts"];
            // Removes the first link to the contact; erase invalidates the iterator, so the
            // handler returns at once.
            for (auto link = linkList.begin(); link != linkList.end(); ++link) {
                if ((*link)["contactId"].get<qint64>() == contactId) {
                    linkList.erase(link);
                    return jsonAnswer(true);
                }
            }
        }
        // Also the answer when the alert exists but has no link to that contact.
        return badRequest("no such link");
    });
}

void installSnoozes(StandinServer& server, const std::shared_ptr<DeviceDemoState>& state) {
    server.setHandler("POST", QRegularExpression(QStringLiteral("^snooze-alerts/$")),
                      [state](const StandinRequest& request) {
                          std::optional<json> body = bodyOf(request);
                          if (!body || !(*body)["deviceId"].is_number_integer())
                              return badRequest("deviceId required");
                          json* device = findById(state->devices, (*body)["deviceId"].get<qint64>());
                          if (!device)
                              return badRequest("no such device");
                          (*body)["id"] = state->nextSnoozeId++;
                          // Device 104 starts with null snoozes, so it gets a list before its
                          // first snooze is pushed.
                          if (!(*device)["snoozes"].is_array())
                              (*device)["snoozes"] = json::array();
                          (*device)["snoozes"].push_back(*body);
                          return jsonAnswer(*body);
                      });
    static const QRegularExpression cancelPath(QStringLiteral("^snooze-alerts/cancel/(-?\\d+)$"));
    server.setHandler("PUT", cancelPath, [state](const StandinRequest& request) {
        const qint64 id = captured(cancelPath, request.path);
        for (json& device : state->devices) {
            // Cancelling removes the snooze from its device's list instead of changing its status;
            // devices without a snooze list are skipped.
            if (!device["snoozes"].is_array())
                continue;
            json& snoozes = device["snoozes"];
            for (auto snooze = snoozes.begin(); snooze != snoozes.end(); ++snooze) {
                if ((*snooze)["id"].get<qint64>() == id) {
                    snoozes.erase(snooze);
                    return jsonAnswer(true);
                }
            }
        }
        return badRequest("no such snooze");
    });
}

} // namespace

// All handlers of this install share this one state; each call makes a new state of its own.
void installDevices(StandinServer& server) {
    const auto state = std::make_shared<DeviceDemoState>();
    installReads(server, state);
    installDeviceWrites(server, state);
    installContactWrites(server, state);
    installAlertWrites(server, state);
    installSnoozes(server, state);
}

} // namespace demo
