/*
 * Builds a gauge scale from a tag so that minimum ≤ goodMinimum ≤ goodMaximum ≤ maximum. A null
 * tag keeps the defaults 0, 100, 0 and 100.
 */
#include "widgets/hmi/hmiWidgets/gauge_range.h"

#include "data/models/tag_model.h"

#include <algorithm>
#include <utility>

GaugeRange GaugeRange::of(const TagModel* tag) {
    GaugeRange range;
    if (!tag)
        return range;
    range.minimum = tag->rangeMin.value_or(0);
    range.maximum = tag->rangeMax.value_or(100);
    if (range.minimum > range.maximum)
        std::swap(range.minimum, range.maximum);
    // Example: a range of 100 to 0 becomes 0 to 100; good bounds of 120 and 30 clamp to 100 and
    // 30, then swap to 30 to 100.
    range.goodMinimum = std::clamp(tag->goodRangeMin.value_or(range.minimum), range.minimum, range.maximum);
    range.goodMaximum = std::clamp(tag->goodRangeMax.value_or(range.maximum), range.minimum, range.maximum);
    if (range.goodMinimum > range.goodMaximum)
        std::swap(range.goodMinimum, range.goodMaximum);
    return range;
}
