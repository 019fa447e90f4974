/*
 * Backs the device info dialog with fixed text lines built from the device and its location, a
 * name field, and a save that posts an edited copy of the device. Every stateChanged from the bloc
 * re-emits shownChanged, so the view rereads lastReportText when values arrive after the dialog
 * opened. Absent fields print as "null".
 */
#include "dialogs/edit_device_info_dialog_controller.h"

#include "bloc/device/device_bloc.h"
#include "core/text/date_time_text.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"

namespace {

// The shared text for any absent serial number, part number, location, location name or timestamp.
const QString nullText = QStringLiteral("null");

} // namespace

// A null device is replaced by an empty one, so _device is never null. The name field starts from
// the device's name, or empty.
EditDeviceInfoDialogController::EditDeviceInfoDialogController(std::shared_ptr<DeviceModel> device,
                                                               std::shared_ptr<LocationModel> location,
                                                               devices::DeviceBloc* bloc, QObject* parent)
    : QObject(parent), _device(device ? std::move(device) : std::make_shared<DeviceModel>()),
      _location(std::move(location)), _bloc(bloc), _name(_device->name.value_or(QString())) {
    // The connection is made only if a bloc is given when the controller is built.
    if (bloc)
        connect(bloc, &BlocBase::stateChanged, this, &EditDeviceInfoDialogController::shownChanged);
}

QString EditDeviceInfoDialogController::title() const {
    return QStringLiteral("S/N: ") + _device->serialNumber.value_or(nullText);
}

void EditDeviceInfoDialogController::setName(const QString& name) {
    if (_name == name)
        return;
    _name = name;
    emit nameChanged();
}

QString EditDeviceInfoDialogController::partNumberText() const {
    // The trailing space is part of the returned text.
    return QStringLiteral("P/N: ") + _device->partNumber.value_or(nullText) + QLatin1Char(' ');
}

QString EditDeviceInfoDialogController::locationText() const {
    return QStringLiteral("Location: ") + (_location ? _location->name.value_or(nullText) : nullText);
}

QString EditDeviceInfoDialogController::lastReportText() const {
    // A null or empty value list shows "Fetching data...". If the first entry is null or has no
    // timestamp, the text is "null".
    const bvxdata::SharedList<ValueModel> values = _device->values;
    if (!values || values->empty())
        return QStringLiteral("Fetching data...");
    const std::shared_ptr<ValueModel>& first = values->front();
    return first && first->timeStamp ? DateTimeText::defaultForm(*first->timeStamp) : nullText;
}

std::shared_ptr<DeviceModel> EditDeviceInfoDialogController::editedCopy() const {
    // The copy is taken from the cached device at save time, so the cached record keeps its old
    // name.
    auto copy = std::make_shared<DeviceModel>(*_device);
    copy->name = _name;
    return copy;
}

void EditDeviceInfoDialogController::save() {
    if (!_bloc)
        return;
    // With no bloc this does nothing. The name is read when the copy is made, so the latest typed
    // text is sent.
    if (std::optional<SaveReply> reply = _progress.begin())
        _bloc->add(devices::SubmitEditedDeviceModelEvent{editedCopy(), std::move(*reply)});
}
