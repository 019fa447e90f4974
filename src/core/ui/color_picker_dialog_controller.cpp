/*
 * Holds the picker's colour: a tapped swatch replaces it, QML is told, and then the owner's
 * callback is called if one was given.
 */
#include "core/ui/color_picker_dialog_controller.h"

#include "core/ui/color_swatch_palette.h"

ColorPickerDialogController::ColorPickerDialogController(const QColor& color, Picked picked, QObject* parent)
    : QObject(parent), _color(color), _picked(std::move(picked)) {}

void ColorPickerDialogController::pickSwatch(int swatch) {
    _color = ColorSwatchPalette::primary(swatch);
    emit colorChanged();
    if (_picked)
        _picked(_color);
}
