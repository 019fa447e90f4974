#pragma once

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
// starting now, or, for a duration that is not a whole number of minutes, shows why under the field and
// posts nothing.
class SnoozeAlertsDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showSnoozeAlertsDialog")
    Q_PROPERTY(QString duration READ duration WRITE setDuration NOTIFY valuesChanged)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY valuesChanged)
    Q_PROPERTY(QString durationError READ durationError NOTIFY valuesChanged)

public:
    static const QString durationErrorText;

    SnoozeAlertsDialogController(std::shared_ptr<DeviceModel> device, devices::DeviceBloc* bloc,
                                 QObject* parent = nullptr);

    QString duration() const { return _duration; }
    void setDuration(const QString& duration);
    QString reason() const { return _reason; }
    void setReason(const QString& reason);
    QString durationError() const { return _durationError; }

    // Decimal digits only, 1 or more, within 32 bits; none for any other text.
    static std::optional<qint64> durationMinutes(const QString& text);
    // The snooze Save posts for the given minutes, starting at `start` (local time, written without Z).
    std::shared_ptr<DeviceSnoozesDTO> newSnooze(qint64 minutes, const QDateTime& start) const;

    // True when the snooze was posted and the dialog may close.
    Q_INVOKABLE bool save();

signals:
    void valuesChanged();

private:
    std::shared_ptr<DeviceModel> _device;
    QPointer<devices::DeviceBloc> _bloc;
    QString _duration = QStringLiteral("60");
    QString _reason;
    QString _durationError;
};
