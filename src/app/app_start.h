#pragma once

class QQmlApplicationEngine;
class QUrl;

// What the process sets up before the window loads: the framework error handler, the route table and
// the connections of the application-wide services.
void prepareApplication(QQmlApplicationEngine& engine);
// The application view's file.
QUrl applicationViewUrl();
// Loads the application view into the engine.
void loadApplicationView(QQmlApplicationEngine& engine);
