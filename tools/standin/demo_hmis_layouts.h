#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// The fixed part of the HMI demo: the channels the HMI tags show, the three HMI screens and the saved
// trend graphs of the demo account.
namespace demo::hmis {

// One channel slot (1..8) of a demo device: a measured value that swings around its centre over the day,
// or a multi-select state held as an option number.
struct Channel {
    qint64 deviceId;
    qint64 slot;
    QString name;
    QString units;
    double rangeMin;
    double rangeMax;
    double centre;
    double swing;     // half the daily swing
    double phase;     // radians, so the channels do not move in step
    int initialState; // for multi-select channels
    std::vector<QString> options;

    bool isMultiSelect() const { return !options.empty(); }
};

// The labels of the pump and fault states, option by option.
std::vector<QString> runOptions();
std::vector<QString> runningOptions();
std::vector<QString> handOffAuto();
std::vector<QString> faultOptions();

const std::vector<Channel>& channels();
const Channel* findChannel(qint64 deviceId, qint64 slot);

// The pieces the HMI objects are made of, as the service writes them.
nlohmann::ordered_json tagOf(const Channel& channel, bool writeable = false,
                             std::optional<qint64> decimals = std::nullopt);
nlohmann::ordered_json widget(qint64 id, qint64 hmiId, const char* type, const char* title, double x,
                              double y, qint64 deviceId, nlohmann::ordered_json tags, bool writeable = false);
nlohmann::ordered_json hmi(qint64 id, const char* name, const char* icon, nlohmann::ordered_json widgets);
nlohmann::ordered_json series(qint64 deviceId, qint64 slot, const char* color);

// The HMI objects as the service answers them, widgets and tags included.
nlohmann::ordered_json hmiLayouts();
nlohmann::ordered_json savedGraphs();

} // namespace demo::hmis
