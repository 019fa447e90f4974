#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <vector>

// The fixed part of the device demo: devices with channels and snoozes, locations, flow meters, alert
// definitions with history and contact links, and contacts, as the service answers them.
namespace demo::devices {

// 101 "KV-200", 102 "DAXO-8" and 103 "QM-4" name their channels by the slots 1..8 that the HMI demo binds
// its tags to; 104 "RTU-500" names them by database id. 105 "kv-100" (lower case) names them by database id,
// 106 "KV-50" has a slot "A1" without a number, and 107 gets no values.
nlohmann::ordered_json deviceRecords();
nlohmann::ordered_json locationRecords();
nlohmann::ordered_json flowMeterRecords();
// Alert definition entries {"alertDefinition", "alertHistory", "alertContacts"}, history stamped
// relative to the time given, so that active alerts stay recent.
nlohmann::ordered_json alertEntries(const QDateTime& now);
nlohmann::ordered_json contactRecords();

// The pieces the records above are made of, as the service writes them.
nlohmann::ordered_json channel(qint64 id, qint64 deviceId, const QString& slot, const QString& name,
                               const QString& units, double rangeMin, double rangeMax,
                               const std::vector<QString>& labels = {}, bool writeable = false);
nlohmann::ordered_json device(qint64 id, const char* name, const char* serial, const char* partNumber,
                              qint64 locationId, double latitude, double longitude,
                              nlohmann::ordered_json channels, nlohmann::ordered_json snoozes);
nlohmann::ordered_json history(qint64 id, qint64 definitionId, const QDateTime& time, qint64 clearReadingId);
nlohmann::ordered_json definition(qint64 id, qint64 deviceId, qint64 channelNumber, qint64 locationId,
                                  const char* name, const char* action, qint64 repeat,
                                  nlohmann::ordered_json timeThreshold);
nlohmann::ordered_json links(qint64 definitionId, std::initializer_list<qint64> contactIds);
nlohmann::ordered_json entry(nlohmann::ordered_json definitionJson, nlohmann::ordered_json historyList,
                             nlohmann::ordered_json linkList);

// What valueChannelNumber gives a slot text without a number: the value goes without a channel number.
constexpr qint64 noChannelNumber = -1;

// The number a value of the channel carries: the slot for slot-addressed devices, else the database id.
qint64 valueChannelNumber(const nlohmann::ordered_json& device, const nlohmann::ordered_json& channel);

} // namespace demo::devices
