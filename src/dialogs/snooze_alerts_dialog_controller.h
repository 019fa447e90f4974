#pragma once

#include "core/ui/dialog_save_progress.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

struct DeviceModel;
struct DeviceSnoozesDTO;
namespace devices {
class DeviceBloc;
}

// The snooze dialog: a duration in minutes (60 to start with) and a reason. Save posts a new snooze
// starting now and waits for the service, or, for a duration that is not a whole number of minutes from
// 1, shows why under the field and posts nothing.
class SnoozeAlertsDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showSnoozeAlertsDialog")
    Q_PROPERTY(QString duration READ duration WRITE setDuration NOTIFY valuesChanged)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY valuesChanged)
    Q_PROPERTY(QString durationError READ durationError NOTIFY valuesChanged)
    Q_PROPERTY(DialogSaveProgress* progress READ progress CONSTANT)

public:
    static const QString durationErrorText;
    static const QString durationTooShortText;

    // The duration field read: the minutes to send, or the message that refuses the text.
    struct DurationReading {
        std::optional<qint64> minutes;
        QString error;
    };

    SnoozeAlertsDialogController(std::shared_ptr<DeviceModel> device, devices::DeviceBloc* bloc,
                                 QObject* parent = nullptr);

    QString duration() const { return _duration; }
    void setDuration(const QString& duration);
    QString reason() const { return _reason; }
    void setReason(const QString& reason);
    QString durationError() const { return _durationError; }

    // A whole number is decimal digits after an optional minus sign; it is sent from 1 up to the 32-bit
    // limit. Below 1 it is refused as too short, beyond the limit as any other text.
    static DurationReading readDuration(const QString& text);
    // The snooze Save posts for the given minutes, starting at `start` (local time, written without Z).
    std::shared_ptr<DeviceSnoozesDTO> newSnooze(qint64 minutes, const QDateTime& start) const;

    DialogSaveProgress* progress() { return &_progress; }
    // Posts SubmitDeviceSnoozeEvent, unless the duration is refused or a save runs; the dialog closes when
    // it succeeded and shows why when it did not.
    Q_INVOKABLE void save();

signals:
    void valuesChanged();

private:
    std::shared_ptr<DeviceModel> _device;
    QPointer<devices::DeviceBloc> _bloc;
    QString _duration = QStringLiteral("60");
    QString _reason;
    QString _durationError;
    DialogSaveProgress _progress;
};
