/*
 * Edits one trend series' device, channel and colour in place, writing straight into the shared
 * TrendSeriesModel and emitting a change signal after each write. The device list is copied from
 * bvxdata::bvxDevices once, at construction, skipping null entries, so the drop-down's device
 * indices stay fixed. The channel list is rebuilt on each call from the device currently shown.
 * Colour changes go through a picker dialog whose callback writes back only while this object
 * still exists.
 */
#include "widgets/trend_series_edit_state.h"

#include "core/async/run_detached.h"
#include "core/ui/color_picker_dialog_controller.h"
#include "core/ui/dialog_host.h"
#include "data/models/channel_addressing.h"
#include "data/models/device_model.h"
#include "data/models/trend_series_model.h"

#include <QPointer>

namespace {

QString labelOf(const std::optional<QString>& name) {
    // Used for both device and channel names; a missing name shows as "Unknown".
    return name ? *name : QStringLiteral("Unknown");
}

} // namespace

TrendSeriesEditState::TrendSeriesEditState(std::shared_ptr<TrendSeriesModel> series, QObject* parent)
    : QObject(parent), _series(std::move(series)) {
    if (bvxdata::bvxDevices) {
        for (const std::shared_ptr<DeviceModel>& device : *bvxdata::bvxDevices) {
            if (device)
                _devices.push_back(device);
        }
    }
}

qint64 TrendSeriesEditState::channelNumber(const ChannelModel& channel, const DeviceModel& device) {
    // A channel with no number under the series-editor rule counts as 0.
    return ChannelAddressing::channelNumber(channel, device.partNumber, ChannelAddressing::seriesEditor)
        .value_or(0);
}

qint64 TrendSeriesEditState::firstChannelNumber(const DeviceModel& device) {
    if (!device.channels)
        return 0;
    for (const std::shared_ptr<ChannelModel>& channel : *device.channels) {
        if (channel)
            return channelNumber(*channel, device);
    }
    return 0;
}

QStringList TrendSeriesEditState::deviceNames() const {
    QStringList names;
    for (const std::shared_ptr<DeviceModel>& device : _devices)
        names.append(labelOf(device->name));
    return names;
}

int TrendSeriesEditState::deviceIndex() const {
    if (_devices.empty())
        return -1;
    for (int index = 0; index < int(_devices.size()); ++index) {
        // A device without an id compares as 0, so it matches a series whose deviceId is 0.
        if (_devices[index]->id.value_or(0) == _series->deviceId)
            return index;
    }
    // No match falls back to the first device without changing the series' own deviceId.
    return 0;
}

const DeviceModel* TrendSeriesEditState::_shownDevice() const {
    const int index = deviceIndex();
    // The -1 from an empty list becomes null here, which _channelsShown and channelIndex rely on.
    return index < 0 ? nullptr : _devices[index].get();
}

std::vector<std::shared_ptr<ChannelModel>> TrendSeriesEditState::_channelsShown() const {
    std::vector<std::shared_ptr<ChannelModel>> channels;
    const DeviceModel* device = _shownDevice();
    if (!device || !device->channels)
        return channels;
    for (const std::shared_ptr<ChannelModel>& channel : *device->channels) {
        if (channel)
            channels.push_back(channel);
    }
    return channels;
}

QStringList TrendSeriesEditState::channelNames() const {
    QStringList names;
    for (const std::shared_ptr<ChannelModel>& channel : _channelsShown())
        names.append(labelOf(channel->channelName));
    return names;
}

int TrendSeriesEditState::channelIndex() const {
    const std::vector<std::shared_ptr<ChannelModel>> channels = _channelsShown();
    if (channels.empty())
        return -1;
    // Not null here: a non-empty channel list means _shownDevice returned a device.
    const DeviceModel& device = *_shownDevice();
    for (int index = 0; index < int(channels.size()); ++index) {
        if (channelNumber(*channels[index], device) == _series->channelId)
            return index;
    }
    // An unmatched channelId shows the first channel but leaves the series' number unchanged.
    return 0;
}

QColor TrendSeriesEditState::color() const {
    return _series->color;
}

void TrendSeriesEditState::chooseDevice(int index) {
    if (index < 0 || index >= int(_devices.size()))
        return;
    const DeviceModel& device = *_devices[index];
    _series->deviceId = device.id.value_or(0);
    // A new device resets the channel to its first channel's number, so both signals go out;
    // deviceChanged also refreshes channelNames.
    _series->channelId = firstChannelNumber(device);
    emit deviceChanged();
    emit channelChanged();
}

void TrendSeriesEditState::chooseChannel(int index) {
    const std::vector<std::shared_ptr<ChannelModel>> channels = _channelsShown();
    if (index < 0 || index >= int(channels.size()))
        return;
    // The number is taken against the device shown, which is the one the index list came from.
    _series->channelId = channelNumber(*channels[index], *_shownDevice());
    emit channelChanged();
}

void TrendSeriesEditState::openColorPicker() {
    runDetached(pickColor(), QStringLiteral("TrendSeriesEdit"));
}

QCoro::Task<> TrendSeriesEditState::pickColor() {
    co_await _openDialog(_openColorPicker());
}

DialogRequest TrendSeriesEditState::_openColorPicker() {
    // The picker may outlive this editor (its row deleted meanwhile): it then recolours nothing.
    const QPointer<TrendSeriesEditState> self(this);
    auto* controller = new ColorPickerDialogController(_series->color, [self](const QColor& color) {
        if (self)
            self->_setColor(color);
    });
    return DialogRequest{DialogKind::ColorPicker, {}, true, controller};
}

QCoro::Task<> TrendSeriesEditState::_openDialog(DialogRequest request) {
    co_await DialogHost::instance().open(std::move(request));
}

void TrendSeriesEditState::_setColor(const QColor& color) {
    _series->color = color;
    emit colorChanged();
}
