#pragma once

#include <functional>

class QQmlApplicationEngine;
class QUrl;

// What the process sets up before the window loads: the framework error handler, the route table and
// the connections of the application-wide services.
void prepareApplication(QQmlApplicationEngine& engine);
// The application view's file.
QUrl applicationViewUrl();
// Loads the application view into the engine.
void loadApplicationView(QQmlApplicationEngine& engine);

// Called once the REST client exists, just before the application view loads, with the engine that
// loads it. The client itself passes none; a developer tool built on the client adds its own work here.
using BeforeViewLoads = std::function<void(QQmlApplicationEngine&)>;

// The whole run of the client: the application, its start-up and its event loop; returns the exit code.
int runApplication(int argc, char* argv[], BeforeViewLoads beforeViewLoads = {});
