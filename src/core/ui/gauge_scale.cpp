/*
 * Places values along a gauge and lays out its rulers, taking the bounds in either order. The step
 * comes from roundStep. majorTicks walks whole multiples of the step across the range, and
 * minorTicks walks multiples of a fifth of it, skipping those on a major tick. A bound change
 * emits valueChanged too, because the same value's fraction moves.
 */
#include "core/ui/gauge_scale.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// How many ruler steps a scale may have at most, against a bad bound from far away.
constexpr int maximumTicks = 1000;

} // namespace

void GaugeScale::setMinimum(double minimum) {
    if (minimum == _minimum)
        return;
    _minimum = minimum;
    emit scaleChanged();
    emit valueChanged();
}

void GaugeScale::setMaximum(double maximum) {
    if (maximum == _maximum)
        return;
    _maximum = maximum;
    emit scaleChanged();
    emit valueChanged();
}

void GaugeScale::setValue(double value) {
    if (value == _value)
        return;
    _value = value;
    emit valueChanged();
}

double GaugeScale::fractionOf(double value) const {
    const double span = _upper() - _lower();
    // The negated test also rejects a NaN span. An empty range such as 10 to 10 puts every value
    // at 0.
    if (!(span > 0) || !std::isfinite(span) || std::isnan(value))
        return 0;
    return std::clamp((value - _lower()) / span, 0.0, 1.0);
}

double GaugeScale::roundStep(double span) {
    if (!(span > 0) || !std::isfinite(span))
        return 0;
    const double raw = span / 5;
    // Example: span 73 gives raw 14.6, magnitude 10 and mantissa 1.46, which is below 1.5, so the
    // step is 1 × 10 = 10.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / magnitude;
    const double round = mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10;
    return round * magnitude;
}

double GaugeScale::step() const {
    return roundStep(_upper() - _lower());
}

QString GaugeScale::tickLabel(double value, double step) {
    // The decimal count follows the step's leading digit: step 0.02 has log10 −1.7, floor −2, so 2
    // decimals; a step of 1 or more gives 0. The 1e-9 stops an exact power of ten such as 0.1 from
    // getting one decimal too many.
    const int decimals = step > 0 ? std::clamp(int(-std::floor(std::log10(step) + 1e-9)), 0, 12) : 0;
    // A value that rounds to zero reads as 0, not -0.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    // With at most 12 decimals, this holds any double printed by %f, whose integer part has at
    // most 309 digits.
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return QString::fromLatin1(text);
}

QVariantList GaugeScale::majorTicks() const {
    QVariantList ticks;
    const double stepSize = step();
    if (stepSize <= 0)
        return ticks;
    // The 1e-9 slack stops a lower bound that floating point puts just past a multiple of the step
    // from losing its own tick.
    const double first = std::ceil(_lower() / stepSize - 1e-9);
    for (int index = 0; index <= maximumTicks; ++index) {
        const double tick = (first + index) * stepSize;
        // The slack keeps the tick that lands just above the upper bound through rounding.
        if (tick > _upper() + stepSize * 1e-9)
            break;
        ticks.append(QVariantMap{{QStringLiteral("fraction"), fractionOf(tick)},
                                 {QStringLiteral("label"), tickLabel(tick, stepSize)}});
    }
    return ticks;
}

QVariantList GaugeScale::minorTicks() const {
    QVariantList ticks;
    const double stepSize = step();
    if (stepSize <= 0)
        return ticks;
    const double minorStep = stepSize / 5;
    const double first = std::ceil(_lower() / minorStep - 1e-9);
    for (int index = 0; index <= maximumTicks * 5; ++index) {
        const double position = first + index;
        const double tick = position * minorStep;
        if (tick > _upper() + minorStep * 1e-9)
            break;
        // Every fifth is a major ruler.
        if (std::fmod(std::abs(position), 5.0) != 0)
            ticks.append(fractionOf(tick));
    }
    return ticks;
}
