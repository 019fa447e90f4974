/*
 * Holds one channel gauge's centre kind and value text, and parses the number again after each
 * change. Only a Value centre whose trimmed text parses as a decimal yields a number.
 */
#include "screens/devices/device_channel_gauge.h"

#include "core/text/number_text.h"
#include "screens/devices/device_tile.h"

void DeviceChannelGauge::setCentre(int centre) {
    // An unchanged input returns early, so a repeated write emits no changed().
    if (centre == _centre)
        return;
    _centre = centre;
    _read();
}

void DeviceChannelGauge::setValueText(const QString& text) {
    if (text == _valueText)
        return;
    _valueText = text;
    _read();
}

bool DeviceChannelGauge::loading() const {
    return _centre == int(DeviceTileContent::Centre::Loading);
}

void DeviceChannelGauge::_read() {
    _number.reset();
    // The service may pad a value's text, as the tile's own reading allows.
    if (_centre == int(DeviceTileContent::Centre::Value))
        _number = NumberText::parseDecimal(QStringView(_valueText).trimmed());
    emit changed();
}
