#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct FlowMeterDataModel;

// What one flow meter tile shows. It holds the cached record itself.
struct FlowMeterTile {
    std::shared_ptr<FlowMeterDataModel> flowMeter;
    // The page has no search: every tile shows.
    QString searchText;

    // The meter's name; "null" when missing.
    QString name() const;
    // The seven lines under the name, labels and the blank after each figure included; a missing value
    // as "null".
    QStringList lines() const;

    // A figure as the shortest text that reads back as the same real, "null" when missing.
    static QString figureText(const std::optional<double>& figure);
};
