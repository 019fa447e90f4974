#pragma once

#include "data/models/hmi_widget_value_model.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <vector>

struct TagModel;

// What the tank's 24-hour chart draws from one trend list and the widget's first tag: the points, the
// axes' bounds, the grid intervals and the right-hand labels. Samples without a number are missing; the
// others keep their list position as x.
struct HmiTankGraphWidgetChart {
    struct Label {
        double y = 0; // where it stands on the y axis
        QString text;
        bool operator==(const Label&) const = default;
    };

    // At most this many horizontal grid lines.
    static constexpr int maximumGridLines = 50;

    QList<QPointF> points;
    double minX = 0;
    double maxX = 1;
    double minY = 0; // of the axis, margin included
    double maxY = 10;
    double xInterval = 1;
    double yInterval = 5;
    // The lower bound, the middle and the upper bound, each rounded to a whole number; a text already
    // shown is not drawn again.
    std::vector<Label> labels;

    // The tag's range (0 to 10 when missing, in order) widened to the points.
    bool operator==(const HmiTankGraphWidgetChart&) const = default;

    static HmiTankGraphWidgetChart of(const std::vector<HmiWidgetValueModel>& trend, const TagModel* tag);
};
