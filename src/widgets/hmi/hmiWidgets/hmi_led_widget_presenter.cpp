/*
 * Works out an LED's icon, colour and word from the widget's LED type and its first value. lookOf
 * picks the type's look; compute masks the value and shows the on or off half of that look, or a
 * grey no-data state.
 */
#include "widgets/hmi/hmiWidgets/hmi_led_widget_presenter.h"

#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/hmi_number.h"
#include "widgets/hmi/hmi_palette.h"

namespace {

struct LedIcon {
    int glyph;
    bool solid;
};

struct LedLook {
    LedIcon on; // also drawn without a value
    LedIcon off;
    QString offText;
    QString onText;
    QColor offColor;
    QColor onColor;
};

// Types match exactly and case-sensitively. Any other type, the empty one included, gets the
// generic lamp with True and False.
LedLook lookOf(const QString& ledType) {
    if (ledType == QLatin1String("Pump"))
        return {{0xe442, false}, {0xe442, false}, "Stop", "Run", HmiPalette::grey, HmiPalette::blue};
    if (ledType == QLatin1String("Valve"))
        return {{0xe439, true}, {0xf6a6, false}, "Close", "Open", HmiPalette::grey, HmiPalette::blue};
    if (ledType == QLatin1String("Alarm"))
        return {{0xf071, false}, {0xf058, false}, "OK", "Alarm", HmiPalette::green, HmiPalette::red900};
    return {{0xf111, true}, {0xf111, true}, "False", "True", HmiPalette::red900, HmiPalette::green};
}

} // namespace

HmiLedWidgetPresenter::HmiLedWidgetPresenter(QObject* parent) : HmiBodyPresenter(parent) {
    refresh();
}

void HmiLedWidgetPresenter::compute(const HmiWidgetModel* model) {
    const LedLook look = lookOf(model ? model->ledType.value_or(QString()) : QString());
    const auto show = [&](LedIcon icon, QColor color, QString text) {
        _glyph = icon.glyph;
        _solid = icon.solid;
        _color = color;
        _text = std::move(text);
    };
    // Without a value the LED tells neither state: a green or red lamp would read as a reading.
    const std::optional<HmiNumber> number = model ? HmiNumber::firstValueOf(*model) : std::nullopt;
    if (!number) {
        show(look.on, HmiPalette::grey, QStringLiteral("No Data"));
        return;
    }
    // The value's integer form is ANDed with the mask, and a zero or negative result is off.
    // Example: with mask 0xFFFF, the value 0x10000 gives 0, so off; the value 3 gives 3, so on.
    const qint64 mask = model->bitmask.value_or(defaultBitmask);
    bool on = (mask & number->integer()) > 0;
    // Inversion comes after masking, so it swaps on and off but never touches the no-data case
    // above.
    if (model->inverted.value_or(false))
        on = !on;
    if (on)
        show(look.on, look.onColor, look.onText);
    else
        show(look.off, look.offColor, look.offText);
}
