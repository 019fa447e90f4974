/*
 * Turns the Cancel Snooze press into one CancelDeviceSnoozeEvent carrying the snooze, the device
 * and the reply handle from the progress tracker.
 */
#include "dialogs/snooze_active_dialog_controller.h"

#include "bloc/device/device_bloc.h"

SnoozeActiveDialogController::SnoozeActiveDialogController(std::shared_ptr<DeviceSnoozesDTO> snooze,
                                                           std::shared_ptr<DeviceModel> device,
                                                           devices::DeviceBloc* bloc, QObject* parent)
    : QObject(parent), _snooze(std::move(snooze)), _device(std::move(device)), _bloc(bloc) {}

void SnoozeActiveDialogController::cancelSnooze() {
    if (!_bloc)
        return;
    // begin yields a reply only while no cancellation runs, so repeated presses post once. With
    // the bloc gone, nothing is posted and progress never starts.
    if (std::optional<SaveReply> reply = _progress.begin())
        _bloc->add(devices::CancelDeviceSnoozeEvent{_snooze, _device, std::move(*reply)});
}
