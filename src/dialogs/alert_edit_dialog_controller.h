#pragma once

#include "core/ui/dialog_save_progress.h"
#include "dialogs/alert_editor_core.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <memory>
#include <utility>

class AlertEditorPort;

// Both alert editors' dialog: the devices page's (new or existing definition) and the alerts page's. It
// shows the core's values, redraws when its state holder reports a contact added by the picker (and then
// posts that holder's AlertContactsRefreshed), and posts Save's event to that holder and waits: the dialog
// closes when the save succeeded and otherwise stays, with every value and contact as the user left them.
class AlertEditDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showDevicesEditAlertDialog and showAlertsEditAlertDialog")
    Q_PROPERTY(QString title READ title NOTIFY valuesChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY valuesChanged)
    Q_PROPERTY(QStringList repeatLabels READ repeatLabels NOTIFY valuesChanged)
    Q_PROPERTY(QStringList delayLabels READ delayLabels NOTIFY valuesChanged)
    Q_PROPERTY(bool minutesShown READ minutesShown NOTIFY valuesChanged)
    Q_PROPERTY(QStringList contactNames READ contactNames NOTIFY valuesChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY valuesChanged)
    Q_PROPERTY(QString bitmaskError READ bitmaskError NOTIFY valuesChanged)
    Q_PROPERTY(QString minutesError READ minutesError NOTIFY valuesChanged)
    Q_PROPERTY(QString thresholdError READ thresholdError NOTIFY valuesChanged)
    Q_PROPERTY(QString hysteresisError READ hysteresisError NOTIFY valuesChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY valuesChanged)
    Q_PROPERTY(QString bitmask READ bitmask WRITE setBitmask NOTIFY valuesChanged)
    Q_PROPERTY(QString minutes READ minutes WRITE setMinutes NOTIFY valuesChanged)
    Q_PROPERTY(QString threshold READ threshold WRITE setThreshold NOTIFY valuesChanged)
    Q_PROPERTY(QString hysteresis READ hysteresis WRITE setHysteresis NOTIFY valuesChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY valuesChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY valuesChanged)
    Q_PROPERTY(bool textFlag READ textFlag WRITE setTextFlag NOTIFY valuesChanged)
    Q_PROPERTY(bool emailFlag READ emailFlag WRITE setEmailFlag NOTIFY valuesChanged)
    Q_PROPERTY(bool thresholdKind READ thresholdKind WRITE setThresholdKind NOTIFY valuesChanged)
    Q_PROPERTY(bool greaterThan READ greaterThan WRITE setGreaterThan NOTIFY valuesChanged)
    Q_PROPERTY(int repeatIndex READ repeatIndex WRITE setRepeatIndex NOTIFY valuesChanged)
    Q_PROPERTY(int delayIndex READ delayIndex WRITE setDelayIndex NOTIFY valuesChanged)
    Q_PROPERTY(DialogSaveProgress* progress READ progress CONSTANT)

public:
    AlertEditDialogController(std::shared_ptr<AlertEditorPort> port, AlertEditorCore core,
                              QObject* parent = nullptr);
    ~AlertEditDialogController() override;

    const AlertEditorCore& core() const { return _core; }

    QString title() const { return _core.title(); }
    QString notice() const { return _core.notice(); }
    QStringList repeatLabels() const { return _core.repeatLabels(); }
    static QStringList delayLabels();
    bool minutesShown() const { return _core.minutesShown(); }
    QStringList contactNames() const;
    QString nameError() const { return _error(AlertEditorField::name); }
    QString bitmaskError() const { return _error(AlertEditorField::bitmask); }
    QString minutesError() const { return _error(AlertEditorField::minutes); }
    QString thresholdError() const { return _error(AlertEditorField::threshold); }
    QString hysteresisError() const { return _error(AlertEditorField::hysteresis); }

    QString name() const { return _core.name; }
    void setName(const QString& text);
    QString bitmask() const { return _core.bitmask; }
    void setBitmask(const QString& text);
    QString minutes() const { return _core.minutes; }
    void setMinutes(const QString& text);
    QString threshold() const { return _core.trigger.thresholdText; }
    void setThreshold(const QString& text);
    QString hysteresis() const { return _core.trigger.hysteresisText; }
    void setHysteresis(const QString& text);
    QString message() const { return _core.message; }
    void setMessage(const QString& text);
    bool enabled() const { return _core.enabled == 1; }
    void setEnabled(bool on);
    bool textFlag() const { return _core.trigger.text; }
    void setTextFlag(bool on);
    bool emailFlag() const { return _core.trigger.email; }
    void setEmailFlag(bool on);
    bool thresholdKind() const;
    void setThresholdKind(bool on);
    bool greaterThan() const;
    void setGreaterThan(bool on);
    int repeatIndex() const { return _core.repeatIndex; }
    void setRepeatIndex(int index);
    int delayIndex() const;
    void setDelayIndex(int index);

    // The row's link leaves the copy.
    Q_INVOKABLE void removeContact(int row);
    // Opens the twin's contact picker over the copy; returns at once.
    Q_INVOKABLE void addContact();
    DialogSaveProgress* progress() { return &_progress; }

    // True when the event was posted; false when a field was refused (its message then set), while a save
    // runs, or once the state holder is gone.
    Q_INVOKABLE bool save();

signals:
    void valuesChanged();

private:
    QString _error(AlertEditorField field) const;
    // Sets a field's text; its message goes with the old text.
    void _setText(QString& field, const QString& text, AlertEditorField messageOf);
    // Sets a value without a message of its own.
    template <class T> void _change(T& field, T value) {
        if (field == value)
            return;
        field = std::move(value);
        emit valuesChanged();
    }
    void _onStateChanged();

    std::shared_ptr<AlertEditorPort> _port;
    AlertEditorCore _core;
    std::map<AlertEditorField, QString> _errors;
    DialogSaveProgress _progress;
};
