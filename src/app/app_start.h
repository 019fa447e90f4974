#pragma once

class QQmlApplicationEngine;

// What the process sets up before the window loads: the framework error handler, the route table and
// the connections of the application-wide services.
void prepareApplication(QQmlApplicationEngine& engine);
// Loads the application view into the engine.
void loadApplicationView(QQmlApplicationEngine& engine);
