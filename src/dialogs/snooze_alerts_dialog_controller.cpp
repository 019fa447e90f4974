/*
 * Validates the snooze duration text and turns a valid one into a new snooze posted to the device
 * bloc. setDuration and setReason update the fields and emit valuesChanged, and a duration edit
 * also clears the last refusal. save parses the text with readDuration. A refusal is stored in
 * durationError. Otherwise newSnooze builds the record from the minutes, the current time, the
 * device and the signed-in user, and the progress tracker's reply travels with the event.
 */
#include "dialogs/snooze_alerts_dialog_controller.h"

#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/models/device_model.h"
#include "data/models/device_snoozes_dto.h"
#include "data/models/user_model.h"

#include <limits>

const QString SnoozeAlertsDialogController::durationErrorText =
    QStringLiteral("Snooze Duration must be a whole number of minutes");
const QString SnoozeAlertsDialogController::durationTooShortText =
    QStringLiteral("Snooze Duration must be at least 1 minute");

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

SnoozeAlertsDialogController::DurationReading
SnoozeAlertsDialogController::readDuration(const QString& text) {
    // The minus sign is stripped before the digit check, so "-5" gets the too-short message rather
    // than the generic one. A lone "-" or empty text is refused as not a number.
    const bool negative = text.startsWith(u'-');
    const QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    if (digits.isEmpty())
        return {std::nullopt, durationErrorText};
    // The cap is qint32's maximum held in a qint64, so one more step of times 10 plus a digit
    // cannot overflow before the check.
    constexpr qint64 largest = std::numeric_limits<qint32>::max();
    qint64 minutes = 0;
    bool beyond = false;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9')
            return {std::nullopt, durationErrorText};
        // Stops growing past the limit, so that any count of digits reads without overflow.
        if (!beyond)
            minutes = minutes * 10 + (digit.unicode() - u'0');
        // beyond latches once the value passes the cap, and later digits are still checked for
        // being digits; for example, "2147483648x" is refused as not a number.
        beyond = beyond || minutes > largest;
    }
    // Sign and range are judged only after the scan, so a non-digit always wins. "0" and "-0" read
    // as too short, and so does a negative past the cap.
    if (negative || minutes < 1)
        return {std::nullopt, durationTooShortText};
    // Only positive counts past the cap reach here; for example, "3000000000" gets the generic
    // message.
    if (beyond)
        return {std::nullopt, durationErrorText};
    // For example, "60" yields 60 minutes and an empty error.
    return {minutes, QString()};
}

std::shared_ptr<DeviceSnoozesDTO> SnoozeAlertsDialogController::newSnooze(qint64 minutes,
                                                                          const QDateTime& start) const {
    auto snooze = std::make_shared<DeviceSnoozesDTO>();
    snooze->id = 0;
    // A missing device or signed-in user leaves that id empty instead of failing.
    snooze->deviceId = _device ? _device->id : std::nullopt;
    // The signed-in user is read when the snooze is built, at the Save press.
    const std::shared_ptr<UserModel> user = bvxdata::currentUser;
    snooze->userId = user ? user->id : std::nullopt;
    snooze->scheduledStart = start.toLocalTime();
    snooze->durationInMinutes = minutes;
    snooze->reason = _reason;
    // A one-off snooze: no repeat and no repeat days.
    snooze->repeat = QStringLiteral("Never");
    snooze->repeatDays = QString();
    snooze->status = QStringLiteral("Snoozed");
    return snooze;
}

void SnoozeAlertsDialogController::save() {
    const DurationReading reading = readDuration(_duration);
    if (!reading.minutes) {
        // Only this refusal shows: an earlier save's failure is no longer what the dialog holds.
        _progress.clearFailure();
        _durationError = reading.error;
        emit valuesChanged();
        return;
    }
    // A refused duration is reported even without a bloc; a valid one with no bloc does nothing.
    if (!_bloc)
        return;
    // begin returns no reply while a save runs, so only the first press posts; the start time is
    // taken at that press.
    if (std::optional<SaveReply> reply = _progress.begin())
        _bloc->add(devices::SubmitDeviceSnoozeEvent{newSnooze(*reading.minutes, QDateTime::currentDateTime()),
                                                    _device, std::move(*reply)});
}
