#pragma once

#include "standin_server.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <optional>

// Test-mode paths, and the throwaway keyring of tools/with-secret-service.sh that tests may write to; false,
// with the failure recorded, when the test runs without it (it must never touch the user's own keyring).
[[nodiscard]] bool useTestKeyring();

// The start every whole-window test shares: a throwaway keyring, the legacy folder, the stand-in on
// loopback with the client pointed at it, and nothing stored. Call it from initTestCase and return when
// QTest::currentTestFailed() says it failed.
void startAppTest(const QTemporaryDir& legacy, StandinServer& server);

// The start the bloc and page tests share: the throwaway keyring, an empty legacy folder on which the
// process's one legacy migration runs now, and the stand-in on loopback; each test's init then points the
// client at it (resetToDemo). False, with the failure recorded, when any of it failed.
bool startStandinTest(std::optional<QTemporaryDir>& legacy, StandinServer& server);

// Nothing stored but the demo operator's account and user ids, as the bloc and page tests on the demo
// account start.
void storeDemoOperatorIds();

// Before each test on the demo account: the client pointed at the stand-in anew (the calls still under way
// ended first), the stand-in's routes the demo's again, as the writes of the last test may have changed
// them, and its record of requests empty.
void resetToDemo(StandinServer& server);

// Loads the application's view as main() does; null, with the failure recorded, unless it is one window.
QQuickWindow* loadAppWindow(QQmlApplicationEngine& engine);
