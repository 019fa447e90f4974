#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>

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

// What valueChannelNumber gives a slot text without a number: the value goes without a channel number.
constexpr qint64 noChannelNumber = -1;

// The number a value of the channel carries: the slot for slot-addressed devices, else the database id.
qint64 valueChannelNumber(const nlohmann::ordered_json& device, const nlohmann::ordered_json& channel);

} // namespace demo::devices
