/*
 * Turns a widget model into the radial gauge's properties. compute takes the first tag and first
 * value, builds the reading text, takes the scale from GaugeRange and sizes the radius; segments
 * then splits that scale into three coloured arcs.
 */
#include "widgets/hmi/hmiWidgets/hmi_gauage_widget_presenter.h"

#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/hmi_number.h"
#include "widgets/hmi/widget_factory.h"

#include <QColor>
#include <QVariantMap>
#include <algorithm>

namespace {

const QColor outsideColor = QColor::fromRgba(0xFFFF2C00);
const QColor goodColor = QColor::fromRgba(0xFF10FF00);

// One arc, as the map the gauge reads, with the keys from, to and color.
QVariantMap segment(double from, double to, const QColor& color) {
    return {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}, {QStringLiteral("color"), color}};
}

} // namespace

HmiGauageWidgetPresenter::HmiGauageWidgetPresenter(QObject* parent) : HmiBodyPresenter(parent) {
    refresh();
}

void HmiGauageWidgetPresenter::compute(const HmiWidgetModel* model) {
    const TagModel* tag = firstTag(model);
    const std::optional<HmiNumber> number = model ? HmiNumber::firstValueOf(*model) : std::nullopt;
    _hasValue = number.has_value();
    _value = number ? number->real() : 0;
    // Without a value there is no reading to give: no zero, no units.
    _text =
        number ? number->twoDecimals() + QLatin1Char(' ') + (tag ? tag->units.value_or(QString()) : QString())
               : QStringLiteral("No Data");
    _range = GaugeRange::of(tag);
    // The canvas sets the size before building the body; until then the kind's default size.
    const QSizeF defaultSize = WidgetFactory::sizeOf(QStringLiteral("radial_gauge_1"));
    const double width = model ? model->width().value_or(defaultSize.width()) : defaultSize.width();
    const double height = model ? model->height().value_or(defaultSize.height()) : defaultSize.height();
    // Example: a 200 by 120 widget gives a radius of 0.25 × 120 = 30.
    _radius = 0.25 * std::min(width, height);
}

// Example: a scale of 0 to 100 with a good range of 20 to 80 gives 0–20, 20–80 and 80–100. When a
// good bound equals a range bound, that outer segment has zero length.
QVariantList HmiGauageWidgetPresenter::segments() const {
    return {segment(_range.minimum, _range.goodMinimum, outsideColor),
            segment(_range.goodMinimum, _range.goodMaximum, goodColor),
            segment(_range.goodMaximum, _range.maximum, outsideColor)};
}
