#pragma once

#include <QString>
#include <QtGlobal>

class StandinServer;

// The demo data the stand-in serves in the demo run; tests may install the same data.
namespace demo {

// The one demo account and its signed-in operator; other demo files refer to these.
constexpr qint64 accountId = 1;
constexpr qint64 operatorUserId = 1;
// A second account without HMIs, devices or locations; its one user lacks the HMI role.
constexpr qint64 emptyAccountId = 2;
constexpr qint64 newcomerUserId = 50;

// Installs every area below.
void installAll(StandinServer& server);

// Users, accounts, roles and sign-in (with the texted code).
void installUsers(StandinServer& server);
// HMIs with widgets, live values, commands and trends.
void installHmis(StandinServer& server);
// Devices with channels and values, locations, flow meters, alerts, contacts and snoozes.
void installDevices(StandinServer& server);

} // namespace demo
