/*
 * Builds the tank chart's draw data from one trend list and an optional tag. The y range starts
 * from the tag's range and is widened by each finite sample, then padded by a margin. Each sample
 * keeps its list index as x, and the horizontal grid interval grows by tens until the grid is
 * sparse enough. Up to three whole-number labels mark the low end, the high end and the middle.
 */
#include "widgets/hmi/hmiWidgets/hmi_tank_graph_widget_chart.h"

#include "data/models/tag_model.h"
#include "widgets/hmi/hmi_number.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QString wholeNumberText(double value) {
    // Through an integer, so that -0.4 reads "0" and not "-0".
    return QString::number(HmiNumber::saturatedInteger(std::round(value)));
}

} // namespace

HmiTankGraphWidgetChart HmiTankGraphWidgetChart::of(const std::vector<HmiWidgetValueModel>& trend,
                                                    const TagModel* tag) {
    HmiTankGraphWidgetChart chart;
    double lower = tag ? tag->rangeMin.value_or(0) : 0;
    double upper = tag ? tag->rangeMax.value_or(10) : 10;
    if (lower > upper)
        std::swap(lower, upper);

    for (size_t index = 0; index < trend.size(); ++index) {
        const std::optional<HmiNumber> number = HmiNumber::of(trend[index].value);
        if (!number || !std::isfinite(number->real()))
            continue;
        const double value = number->real();
        chart.points.append(QPointF(double(index), value));
        lower = std::min(lower, value);
        upper = std::max(upper, value);
    }

    const double range = upper - lower;
    // 5% of the range on each side: 0 to 10 gives 0.5, so the axis runs from -0.5 to 10.5. A flat
    // range such as 3 to 3 gets 1, giving 2 to 4, so the axis never has zero height.
    const double margin = range > 0 ? 0.05 * range : 1;
    chart.minY = lower - margin;
    chart.maxY = upper + margin;

    // x spans the list, not the points, so that missing samples leave their gaps and the newest
    // point stays inside.
    if (!trend.empty()) {
        chart.maxX = double(trend.size());
        chart.xInterval = chart.maxX / 4;
    }

    const double span = chart.maxY - chart.minY;
    // Starting from 5, the interval grows by tens until at most 50 lines fit: a span of 1000 gives
    // 200 at 5, 20 at 50, and stops there. The finiteness checks stop the loop when the span or
    // the interval overflows.
    while (std::isfinite(span) && span / chart.yInterval > maximumGridLines && std::isfinite(chart.yInterval))
        chart.yInterval *= 10;

    // Labels are deduplicated by text: with bounds 0 and 0.4, all three round to "0" and only one
    // label is kept.
    for (const double at : {lower, upper, (lower + upper) / 2}) {
        const QString text = wholeNumberText(at);
        const bool shown = std::any_of(chart.labels.begin(), chart.labels.end(),
                                       [&](const Label& label) { return label.text == text; });
        if (!shown)
            chart.labels.push_back(Label{at, text});
    }
    // Bottom up, as the view lists them.
    std::sort(chart.labels.begin(), chart.labels.end(),
              [](const Label& a, const Label& b) { return a.y < b.y; });
    return chart;
}
