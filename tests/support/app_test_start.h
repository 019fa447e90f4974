#pragma once

#include "standin_server.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

// The start every whole-window test shares: a throwaway keyring, the legacy folder, the stand-in on
// loopback with the client pointed at it, and nothing stored. Call it from initTestCase and return when
// QTest::currentTestFailed() says it failed.
void startAppTest(const QTemporaryDir& legacy, StandinServer& server);

// Loads the application's view as main() does; null, with the failure recorded, unless it is one window.
QQuickWindow* loadAppWindow(QQmlApplicationEngine& engine);
