/*
 * Computes the linear gauge the same way as the radial one: the first value and tag give the text
 * and the bar. Only the outer bounds of GaugeRange are kept, and its good bounds go unused here.
 */
#include "widgets/hmi/hmiWidgets/hmi_linear_gauage_widget_presenter.h"

#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/hmiWidgets/gauge_range.h"
#include "widgets/hmi/hmi_number.h"

HmiLinearGauageWidgetPresenter::HmiLinearGauageWidgetPresenter(QObject* parent) : HmiBodyPresenter(parent) {
    refresh();
}

void HmiLinearGauageWidgetPresenter::compute(const HmiWidgetModel* model) {
    const TagModel* tag = firstTag(model);
    const std::optional<HmiNumber> number = model ? HmiNumber::firstValueOf(*model) : std::nullopt;
    _hasValue = number.has_value();
    _value = number ? number->real() : 0;
    _text =
        number ? number->twoDecimals() + QLatin1Char(' ') + (tag ? tag->units.value_or(QString()) : QString())
               : QStringLiteral("No Data");
    const GaugeRange range = GaugeRange::of(tag);
    _minimum = range.minimum;
    _maximum = range.maximum;
}
