#pragma once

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
// the copy with the typed name; Close drops it.
class EditChannelInfoDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by editChannelInfoDialog")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    EditChannelInfoDialogController(const std::shared_ptr<ChannelModel>& channel, devices::DeviceBloc* bloc,
                                    QObject* parent = nullptr);

    QString title() const;
    QString name() const { return _name; }
    void setName(const QString& name);

    // The copy; the cached channel is never changed here.
    std::shared_ptr<ChannelModel> copy() const { return _copy; }
    // Posts SubmitEditedChannelModelEvent with the copy, named; the dialog closes itself afterwards.
    Q_INVOKABLE void save();

signals:
    void nameChanged();

private:
    std::shared_ptr<ChannelModel> _copy;
    QPointer<devices::DeviceBloc> _bloc;
    QString _name;
};
