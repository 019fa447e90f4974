#pragma once

#include "core/ui/dialog_save_progress.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct ChannelModel;
namespace devices {
class DeviceBloc;
}

// The channel info dialog: a name field on a copy of the channel, made when the dialog opens. Save posts
// the copy with the typed name and waits for the service; Close drops it.
class EditChannelInfoDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by editChannelInfoDialog")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(DialogSaveProgress* progress READ progress CONSTANT)

public:
    EditChannelInfoDialogController(const std::shared_ptr<ChannelModel>& channel, devices::DeviceBloc* bloc,
                                    QObject* parent = nullptr);

    QString title() const;
    QString name() const { return _name; }
    void setName(const QString& name);

    // The copy; the cached channel is never changed here.
    std::shared_ptr<ChannelModel> copy() const { return _copy; }
    DialogSaveProgress* progress() { return &_progress; }
    // Posts SubmitEditedChannelModelEvent with the copy, named, unless a save runs; the dialog closes when
    // it succeeded and shows why when it did not.
    Q_INVOKABLE void save();

signals:
    void nameChanged();

private:
    std::shared_ptr<ChannelModel> _copy;
    QPointer<devices::DeviceBloc> _bloc;
    QString _name;
    DialogSaveProgress _progress;
};
