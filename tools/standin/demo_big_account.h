#pragma once

#include <QByteArray>
#include <QtGlobal>

class StandinServer;

// The big demo account: the demo account (same sign-in, same ids) with far more data, for benchmarks and
// the tests of large answers. Install it after demo::installAll:
//
//     StandinServer server;
//     server.listenOnLoopback();
//     demo::installAll(server);
//     demo::big::install(server);
//
// or run `brenvox-standin --big`. A benchmark that measures the client's thread keeps the stand-in off it
// with StandinThread (standin_thread.h). Everything is made from fixed seeds and a fixed time, so two runs
// serve the same bytes. Its reads are the big data; writes still go to the small demo's records.
namespace demo::big {

constexpr int deviceCount = 2000;
constexpr int channelsPerDevice = 16;
constexpr int alertDefinitionCount = 5000;
constexpr int widgetCount = 200;
constexpr int trendSeriesCount = 4;
// The most samples the service sends for one series.
constexpr int trendSampleCap = 1000;

// Devices are firstDeviceId, firstDeviceId + 1, ...; all "KV-200", so values carry the slot 1..16.
constexpr qint64 firstDeviceId = 10001;
// The HMI with the 200 widgets (every widget type, each bound to channels of the big devices); the HMI
// list holds the small demo's HMIs before it.
constexpr qint64 hmiId = 900;
// The saved trend graph of 4 series on the first big device; every series answers trendSampleCap
// samples over whatever period is asked.
constexpr qint64 trendGraphId = 900;

// Serves the big data for the demo account: devices with channels, latest values, alert definitions
// with history and contacts, the HMI list and the big HMI's values, saved trend graphs and the big
// devices' channel trends.
void install(StandinServer& server);

// The answer bodies as served (made once per process).
struct Answers {
    QByteArray devices;   // GET mobile/devices/{account}
    QByteArray values;    // GET mobile/devices/{account}/values
    QByteArray alerts;    // GET mobile/alerts/{account}
    QByteArray hmiList;   // GET mobile/hmis/{account}
    QByteArray hmiValues; // GET mobile/hmi/{hmiId}/values
    QByteArray graphs;    // GET hmi/savedtrends/{account}
};
const Answers& answers();
// A fresh making of the answers, for checking that they do not depend on the run.
Answers makeAnswers();

} // namespace demo::big
