/*
 * Turns one tile's cached flow meter record into the texts the tile shows: the name, then seven
 * lines that each pair a label with a figure. A missing name, location or figure reads "null".
 */
#include "screens/flow_meters/flow_meter_tile.h"

#include "core/text/number_text.h"
#include "data/models/flow_meter_data_model.h"

#include <optional>

namespace {

const QString nullText = QStringLiteral("null");

} // namespace

QString FlowMeterTile::figureText(const std::optional<double>& figure) {
    return figure ? NumberText::realText(*figure) : nullText;
}

QString FlowMeterTile::name() const {
    return flowMeter ? flowMeter->name.value_or(nullText) : nullText;
}

QStringList FlowMeterTile::lines() const {
    const FlowMeterDataModel meter = flowMeter ? *flowMeter : FlowMeterDataModel{};
    const auto line = [](const char* label, const std::optional<double>& figure) {
        // Each line is the label, the figure and one blank, e.g. a missing flowToday gives "Flow
        // Today: null ".
        return QLatin1String(label) + figureText(figure) + QLatin1Char(' ');
    };
    return {
        QStringLiteral("Location: ") + meter.locationName.value_or(nullText),
        line("Flow Today: ", meter.flowToday),
        line("Yesterday : ", meter.flowYesterday),
        line("This Week : ", meter.flowThisWeek),
        line("Last Week : ", meter.flowLastWeek),
        line("This Month: ", meter.flowThisMonth),
        line("Last Month: ", meter.flowLastMonth),
    };
}
