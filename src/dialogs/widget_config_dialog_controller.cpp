/*
 * Edits an HMI widget's configuration: title, LED bitmask, inversion, LED type, device and the
 * channel bound to each tag position. Most edits are kept in the controller and written into the
 * shared HmiWidgetModel only by accept. accept then notifies the existing component or, for a new
 * widget, posts HmiEditAddWidgetDoneEvent to the bloc. The positions come from WidgetFactory's
 * default tag names for the widget type, filled from the saved tags by index. A channel id is the
 * channel's slot number within the chosen device, while a channel index is its place in that
 * device's channel list.
 */
#include "dialogs/widget_config_dialog_controller.h"

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "canvas/canvas_context/component_data.h"
#include "data/models/channel_addressing.h"
#include "data/models/device_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/models/whole_number_text.h"
#include "widgets/hmi/widget_factory.h"

namespace {

const QString unknownName = QStringLiteral("Unknown");
// The widget type whose bitmask is edited and checked.
const QString ledTypeName = QStringLiteral("led_1");

QString nameOr(const std::optional<QString>& name) {
    return name.value_or(unknownName);
}

// A slot text that is no whole number names no channel: -1, never 0, or the slot-0 channel would be
// bound in its place.
qint64 slotNumberOf(const ChannelModel& channel) {
    return ChannelAddressing::slotNumber(channel).value_or(-1);
}

// Values and labels of their own, so that changing the tag's options never reaches the device cache.
SelectionOptionList copiedOptions(const ChannelModel* channel) {
    // The tag gets an empty list rather than none, even when no channel is bound.
    auto options = std::make_shared<std::vector<SelectionOption>>();
    if (channel && channel->selectionOptions)
        *options = *channel->selectionOptions;
    return options;
}

} // namespace

WidgetConfigDialogController::WidgetConfigDialogController(std::shared_ptr<HmiWidgetModel> widget,
                                                           std::shared_ptr<ComponentData> component,
                                                           HmiEditBloc* bloc, QObject* parent)
    : QObject(parent), _widget(std::move(widget)), _component(std::move(component)), _bloc(bloc),
      _devices(bvxdata::bvxDevices ? bvxdata::bvxDevices : bvxdata::makeList<DeviceModel>()) {
    // A missing type becomes the empty string. That string is not the LED type and is what the
    // factory lookups receive.
    _type = _widget->type.value_or(QString());
    _defaultTags = WidgetFactory::defaultTagsOf(_type);
    _isLed = _type == ledTypeName;
    _dataDriven = WidgetFactory::isDataDriven(_type);
    _title = _widget->title.value_or(QString());
    // A missing bitmask gets the default, written into the shared widget straight away rather than
    // at accept.
    if (!_widget->bitmask)
        _widget->bitmask = defaultBitmask;
    _bitmaskText = QString::number(*_widget->bitmask);
    _inverted = _widget->inverted.value_or(false);
    // A missing or unlisted LED type is shown as "LED".
    _ledType =
        ledTypes().contains(_widget->ledType.value_or(QString())) ? *_widget->ledType : QStringLiteral("LED");
    _deviceId = _widget->deviceId;
    // The search runs only when the widget has a device id, and stops at the first match. Without
    // a match, _device stays empty and the position list offers no channels.
    for (size_t index = 0; _deviceId && index < _devices->size(); ++index) {
        const std::shared_ptr<DeviceModel>& device = (*_devices)[index];
        if (device && device->id == _deviceId) {
            _device = device;
            _deviceIndex = int(index);
            break;
        }
    }
    // This must follow the device search, because the positions look up their channels in _device.
    _tags.setPositions(_openPositions());
    // Any state change of the bloc is re-announced as changed.
    if (_bloc)
        connect(_bloc, &BlocBase::stateChanged, this, &WidgetConfigDialogController::changed);
}

WidgetConfigDialogController::~WidgetConfigDialogController() = default;

std::vector<WidgetConfigTagPosition> WidgetConfigDialogController::_openPositions() const {
    // Saved tags pair with default positions by index. Saved tags beyond the default count get no
    // position.
    const std::vector<TagModel> saved = _widget->tags.value_or(std::vector<TagModel>{});
    std::vector<WidgetConfigTagPosition> positions;
    for (qsizetype index = 0; index < _defaultTags.size(); ++index) {
        WidgetConfigTagPosition position;
        position.defaultName = _defaultTags[index];
        if (size_t(index) >= saved.size()) {
            // As a new widget's position.
            position.tagName = QStringLiteral("Chan") + QString::number(index);
            positions.push_back(position);
            continue;
        }
        const TagModel& tag = saved[size_t(index)];
        // A missing channel id becomes -1, meaning unbound. Otherwise the id is looked up as a
        // slot number among the device's channels.
        position.channelId = tag.channelId.value_or(-1);
        position.channelIndex = _channelIndexOf(position.channelId);
        // The name shown comes from the device's channel, not from the saved tagName. When no
        // channel matches, it shows "Unknown".
        position.tagName = position.channelIndex >= 0
                               ? nameOr(_channels()[size_t(position.channelIndex)]->channelName)
                               : unknownName;
        // Tags saved without a flag or range count as enabled, with a range of 0 to 100.
        position.enabled = tag.enabled.value_or(true);
        position.rangeMin = tag.rangeMin.value_or(0);
        position.rangeMax = tag.rangeMax.value_or(100);
        position.units = tag.units.value_or(QString());
        positions.push_back(position);
    }
    return positions;
}

const std::vector<std::shared_ptr<ChannelModel>>& WidgetConfigDialogController::_channels() const {
    // A static empty list lets the returned reference stay valid while no device, or no channel
    // list, exists.
    static const std::vector<std::shared_ptr<ChannelModel>> none;
    return _device && _device->channels ? *_device->channels : none;
}

int WidgetConfigDialogController::_channelIndexOf(qint64 channelId) const {
    if (channelId == -1)
        return -1;
    const auto& channels = _channels();
    for (size_t index = 0; index < channels.size(); ++index) {
        // Matches by slot number, skipping null channels. The first match wins.
        if (channels[index] && slotNumberOf(*channels[index]) == channelId)
            return int(index);
    }
    return -1;
}

std::shared_ptr<ChannelModel>
WidgetConfigDialogController::_boundChannel(const WidgetConfigTagPosition& position) const {
    const auto& channels = _channels();
    // Needs both a channel id and an index still inside the current device's list. Otherwise the
    // position counts as unbound.
    if (position.channelId == -1 || position.channelIndex < 0 ||
        position.channelIndex >= int(channels.size()))
        return nullptr;
    return channels[size_t(position.channelIndex)];
}

void WidgetConfigDialogController::_pointAt(WidgetConfigTagPosition& position, int index) const {
    const auto& channels = _channels();
    // An index out of range, or pointing at a null channel, clears the binding: both numbers
    // become -1 and the name becomes empty.
    if (index < 0 || index >= int(channels.size()) || !channels[size_t(index)]) {
        position.channelIndex = -1;
        position.channelId = -1;
        position.tagName.clear();
        return;
    }
    const ChannelModel& channel = *channels[size_t(index)];
    position.channelIndex = index;
    // A channel whose slot text is no whole number gets id -1, which _boundChannel then treats as
    // unbound.
    position.channelId = slotNumberOf(channel);
    position.tagName = nameOr(channel.channelName);
}

void WidgetConfigDialogController::setTitle(const QString& title) {
    if (title == _title)
        return;
    _title = title;
    emit titleChanged();
}

void WidgetConfigDialogController::setBitmaskText(const QString& text) {
    if (text == _bitmaskText)
        return;
    _bitmaskText = text;
    // Once the text holds a whole number, the error clears. A new error comes only from accept.
    if (!_bitmaskError.isEmpty() && wholeNumberInText(text))
        _bitmaskError.clear();
    emit bitmaskChanged();
}

void WidgetConfigDialogController::setInverted(bool inverted) {
    if (inverted == _inverted)
        return;
    _inverted = inverted;
    emit changed();
}

QStringList WidgetConfigDialogController::ledTypes() const {
    return {QStringLiteral("LED"), QStringLiteral("Pump"), QStringLiteral("Valve"), QStringLiteral("Alarm")};
}

void WidgetConfigDialogController::setLedType(const QString& ledType) {
    // Only the four listed types are taken.
    if (ledType == _ledType || !ledTypes().contains(ledType))
        return;
    _ledType = ledType;
    emit changed();
}

QStringList WidgetConfigDialogController::deviceNames() const {
    QStringList names;
    for (const std::shared_ptr<DeviceModel>& device : *_devices)
        names.append(device ? nameOr(device->name) : unknownName);
    return names;
}

QString WidgetConfigDialogController::deviceName() const {
    if (_device)
        return nameOr(_device->name);
    // Only the name shown falls back: the widget keeps no device until one is chosen.
    const std::shared_ptr<DeviceModel> first = _devices->empty() ? nullptr : _devices->front();
    return first ? nameOr(first->name) : unknownName;
}

QStringList WidgetConfigDialogController::channelNames() const {
    QStringList names;
    for (const std::shared_ptr<ChannelModel>& channel : _channels())
        names.append(channel ? nameOr(channel->channelName) : unknownName);
    return names;
}

QString WidgetConfigDialogController::acceptText() const {
    // An existing component means the widget is being edited; without one it is being created.
    return _component ? QStringLiteral("Save") : QStringLiteral("Create");
}

void WidgetConfigDialogController::chooseDevice(int index) {
    // Null entries and indexes out of range are ignored.
    if (index < 0 || index >= int(_devices->size()) || !(*_devices)[size_t(index)])
        return;
    _device = (*_devices)[size_t(index)];
    _deviceIndex = index;
    _deviceId = _device->id;
    const auto& channels = _channels();
    // A name holding both the position's default name and the title, else the default name, else the
    // device's first channel.
    const auto firstWhere = [&channels](auto matches) {
        for (size_t at = 0; at < channels.size(); ++at) {
            if (channels[at] && matches(channels[at]->channelName.value_or(QString())))
                return int(at);
        }
        return -1;
    };
    std::vector<WidgetConfigTagPosition> positions = _tags.positions();
    for (WidgetConfigTagPosition& position : positions) {
        const QString& wanted = position.defaultName;
        // For the default name "Level" and the title "Tank A", the first channel named like "Tank
        // A Level" wins. Failing that, the first name containing "Level" wins, else channel 0. An
        // empty title is contained in every name, so the first pass then matches the same channel
        // as the second.
        int found =
            firstWhere([&](const QString& name) { return name.contains(wanted) && name.contains(_title); });
        if (found < 0)
            found = firstWhere([&](const QString& name) { return name.contains(wanted); });
        // A device with no channels leaves found at -1, which clears the position's binding.
        _pointAt(position, found < 0 && !channels.empty() ? 0 : found);
    }
    _tags.setPositions(std::move(positions));
    emit changed();
}

void WidgetConfigDialogController::setTagEnabled(int row, bool enabled) {
    if (row < 0 || row >= _tags.rowCount())
        return;
    WidgetConfigTagPosition position = _tags.positions()[size_t(row)];
    position.enabled = enabled;
    // Toggling enabled rebinds the position to the device's first channel. When the device has no
    // channels, the binding is kept.
    if (!_channels().empty())
        _pointAt(position, 0);
    _tags.setPosition(row, std::move(position));
}

void WidgetConfigDialogController::chooseChannel(int row, int index) {
    if (row < 0 || row >= _tags.rowCount() || index < 0 || index >= int(_channels().size()))
        return;
    const std::shared_ptr<ChannelModel>& channel = _channels()[size_t(index)];
    if (!channel)
        return;
    WidgetConfigTagPosition position = _tags.positions()[size_t(row)];
    _pointAt(position, index);
    // The range comes from the new channel, with 0 to 100 when it has none. The units are kept.
    position.rangeMin = channel->rangeMin.value_or(0);
    position.rangeMax = channel->rangeMax.value_or(100);
    _tags.setPosition(row, std::move(position));
}

bool WidgetConfigDialogController::accept() {
    std::optional<qint64> bitmask;
    // Only LED widgets parse the bitmask. Text that holds no whole number sets the error and
    // returns false before anything is written to the widget.
    if (_isLed) {
        bitmask = wholeNumberInText(_bitmaskText);
        if (!bitmask) {
            _bitmaskError = QString::fromLatin1(invalidBitmaskText);
            emit bitmaskChanged();
            return false;
        }
    }
    HmiWidgetModel& widget = *_widget;
    widget.title = _title;
    widget.deviceId = _deviceId;
    // The widget becomes writeable when any channel of the chosen device is writeable, whether
    // bound or not.
    widget.writeable = false;
    widget.inverted = _inverted;
    widget.ledType = _ledType;
    // Non-LED widgets keep the bitmask they had.
    if (bitmask)
        widget.bitmask = bitmask;
    for (const std::shared_ptr<ChannelModel>& channel : _channels()) {
        if (channel && channel->writeable.value_or(false))
            widget.writeable = true;
    }
    // A type outside the table has no positions: its tags stay as they are.
    if (WidgetFactory::find(_type)) {
        std::vector<TagModel> tags;
        for (const WidgetConfigTagPosition& position : _tags.positions()) {
            const std::shared_ptr<ChannelModel> channel = _boundChannel(position);
            TagModel tag;
            tag.enabled = position.enabled;
            tag.rangeMin = position.rangeMin;
            tag.rangeMax = position.rangeMax;
            tag.units = position.units;
            // The threshold is always 1.0.
            tag.threshold = 1.0;
            tag.selectOptions = copiedOptions(channel.get());
            // -1 remains for an unbound position.
            tag.channelId = position.channelId;
            // An unbound tag gets no name, good range, writeable flag or value type.
            if (channel) {
                tag.tagName = channel->channelName;
                tag.goodRangeMin = channel->rangeMin;
                tag.goodRangeMax = channel->rangeMax;
                tag.writeable = channel->writeable;
                tag.valueType = channel->valueType;
            }
            tags.push_back(std::move(tag));
        }
        widget.tags = std::move(tags);
    }
    widget.notifyListeners();
    // An existing component is notified in place. A new widget goes to the bloc. With neither a
    // component nor a bloc, only the widget's own listeners hear of the change.
    if (_component)
        _component->notifyListeners();
    else if (_bloc)
        _bloc->add(HmiEditAddWidgetDoneEvent{_widget});
    return true;
}

void WidgetConfigDialogController::cancel() {
    // Only for a new widget is the editor sent back to editing. Cancelling an edit posts nothing.
    if (!_component && _bloc)
        _bloc->add(HmiEditStartEdit{});
}
