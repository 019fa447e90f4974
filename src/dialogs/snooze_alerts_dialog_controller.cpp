#include "dialogs/snooze_alerts_dialog_controller.h"

#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/models/device_model.h"
#include "data/models/device_snoozes_dto.h"
#include "data/models/user_model.h"

#include <limits>

const QString SnoozeAlertsDialogController::durationErrorText =
    QStringLiteral("Snooze Duration must be a whole number of minutes");

SnoozeAlertsDialogController::SnoozeAlertsDialogController(std::shared_ptr<DeviceModel> device,
                                                           devices::DeviceBloc* bloc, QObject* parent)
    : QObject(parent), _device(std::move(device)), _bloc(bloc) {}

void SnoozeAlertsDialogController::setDuration(const QString& duration) {
    if (_duration == duration)
        return;
    _duration = duration;
    // The message stays only until the text changes.
    _durationError.clear();
    emit valuesChanged();
}

void SnoozeAlertsDialogController::setReason(const QString& reason) {
    if (_reason == reason)
        return;
    _reason = reason;
    emit valuesChanged();
}

std::optional<qint64> SnoozeAlertsDialogController::durationMinutes(const QString& text) {
    // Ten digits at most keep the reading within 64 bits before the range test.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    qint64 minutes = 0;
    for (const QChar digit : text) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        minutes = minutes * 10 + (digit.unicode() - u'0');
    }
    if (minutes < 1 || minutes > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return minutes;
}

std::shared_ptr<DeviceSnoozesDTO> SnoozeAlertsDialogController::newSnooze(qint64 minutes,
                                                                          const QDateTime& start) const {
    auto snooze = std::make_shared<DeviceSnoozesDTO>();
    snooze->id = 0;
    snooze->deviceId = _device ? _device->id : std::nullopt;
    const std::shared_ptr<UserModel> user = bvxdata::currentUser;
    snooze->userId = user ? user->id : std::nullopt;
    snooze->scheduledStart = start.toLocalTime();
    snooze->durationInMinutes = minutes;
    snooze->reason = _reason;
    snooze->repeat = QStringLiteral("Never");
    snooze->repeatDays = QString();
    snooze->status = QStringLiteral("Snoozed");
    return snooze;
}

bool SnoozeAlertsDialogController::save() {
    const std::optional<qint64> minutes = durationMinutes(_duration);
    if (!minutes) {
        _durationError = durationErrorText;
        emit valuesChanged();
        return false;
    }
    if (_bloc)
        _bloc->add(devices::SubmitDeviceSnoozeEvent{newSnooze(*minutes, QDateTime::currentDateTime()), _device});
    return true;
}
