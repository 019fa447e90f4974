/*
 * Turns a QVariant into an HmiNumber. Signed integer types are kept as qint64 and reals as finite
 * doubles, and unsigned values past qint64's maximum become doubles. Any other type gives none.
 * real and integer read whichever alternative is held, and saturatedInteger clamps doubles into 64
 * bits.
 */
#include "widgets/hmi/hmi_number.h"

#include "data/models/hmi_widget_model.h"

#include <cmath>
#include <cstdio>
#include <limits>

std::optional<HmiNumber> HmiNumber::of(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return HmiNumber(qint64(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort: {
        const quint64 whole = value.toULongLong();
        // For example, 2^64 - 1 does not fit and is kept as the double of about 1.8e19.
        if (whole > quint64(std::numeric_limits<qint64>::max()))
            return HmiNumber(double(whole));
        return HmiNumber(qint64(whole));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // A reading must be a number one can draw; NaN and the infinities are none.
        const double real = value.toDouble();
        if (!std::isfinite(real))
            return std::nullopt;
        return HmiNumber(real);
    }
    default:
        return std::nullopt;
    }
}

std::optional<HmiNumber> HmiNumber::firstValueOf(const HmiWidgetModel& model) {
    const auto& values = model.values();
    if (!values || values->empty())
        return std::nullopt;
    return of(values->front().value);
}

double HmiNumber::real() const {
    return std::visit([](auto value) { return double(value); }, _value);
}

qint64 HmiNumber::integer() const {
    if (const qint64* whole = std::get_if<qint64>(&_value))
        return *whole;
    // A double is truncated and saturated; a stored whole number is returned exactly.
    return saturatedInteger(std::get<double>(_value));
}

QString HmiNumber::twoDecimals(double value) {
    // 400 characters hold the longest %.2f text, that of the largest double: 309 digits, sign,
    // point, two decimals and the terminator.
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", value);
    return QString::fromLatin1(text);
}

qint64 HmiNumber::saturatedInteger(double value) {
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    // -2^63 itself fits, so only values below it saturate: -1e19 gives the minimum.
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    // Toward zero: -2.7 gives -2 and 2.7 gives 2.
    return qint64(std::trunc(value));
}
