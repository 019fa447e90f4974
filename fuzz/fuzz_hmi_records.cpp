// The HMI, widget, tag, option, live value, command status and trend readers, with their writers.
#include "fuzz_input.h"

#include "data/models/hmi_command_status.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/models/hmi_widget_value_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/models/selection_option.h"
#include "data/models/tag_model.h"
#include "data/models/trend_series_model.h"
#include "data/models/trend_series_values_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Input that is not JSON is dropped at once; only a parsed document reaches the readers.
    const std::optional<JsonDocumentPointer> document = fuzz::parse(data, size);
    if (!document)
        return 0;
    const JsonValue root = (*document)->root();

    // The HMI, widget, saved graph and series readers give pointers, dereferenced with ->, while
    // the others give values; either way each record is written straight back.
    fuzz::eachObject(root, [](JsonValue value) { fuzz::write(HmiModel::fromJson(value)->toJson()); });
    fuzz::eachObject(root, [](JsonValue value) { fuzz::write(HmiWidgetModel::fromJson(value)->toJson()); });
    fuzz::eachObject(root, [](JsonValue value) { fuzz::write(TagModel::fromJson(value).toJson()); });
    fuzz::eachObject(root, [](JsonValue value) { fuzz::write(SelectionOption::fromJson(value).toJson()); });
    fuzz::eachObject(root,
                     [](JsonValue value) { fuzz::write(HmiWidgetValueModel::fromJson(value).toJson()); });
    // Command status is only read; no writer is run for it.
    fuzz::eachObject(root, [](JsonValue value) { (void)hmiCommandStatusFromJson(value); });
    fuzz::eachObject(root,
                     [](JsonValue value) { fuzz::write(SavedTrendGraphModel::fromJson(value)->toJson()); });
    fuzz::eachObject(root, [](JsonValue value) { fuzz::write(TrendSeriesModel::fromJson(value)->toJson()); });
    // Both a whole series of values and a lone sample are read, so the nested channelData list and
    // a single entry each meet malformed input.
    fuzz::eachObject(root,
                     [](JsonValue value) { fuzz::write(TrendSeriesValuesModel::fromJson(value).toJson()); });
    fuzz::eachObject(root,
                     [](JsonValue value) { fuzz::write(TrendSeriesValueModel::fromJson(value).toJson()); });
    // libFuzzer expects 0 from each run that returns.
    return 0;
}
