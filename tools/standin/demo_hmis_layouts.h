#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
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

const std::vector<Channel>& channels();
const Channel* findChannel(qint64 deviceId, qint64 slot);

// The HMI objects as the service answers them, widgets and tags included.
nlohmann::ordered_json hmiLayouts();
nlohmann::ordered_json savedGraphs();

} // namespace demo::hmis
