#pragma once

struct TagModel;

// The scale a gauge draws from a widget's first tag. Missing bounds are those the configuration dialog
// starts with (0 and 100); bounds from the service that come reversed are used in order; a missing good
// bound is the range bound, and good bounds outside the range are drawn at its ends.
struct GaugeRange {
    double minimum = 0;
    double maximum = 100;
    double goodMinimum = 0;
    double goodMaximum = 100;

    static GaugeRange of(const TagModel* tag);
};
