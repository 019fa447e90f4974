#include "dialogs/edit_channel_info_dialog_controller.h"

#include "bloc/device/device_bloc.h"
#include "data/models/channel_model.h"

// Every field is copied, the run-time alarm flag too, so a renamed channel keeps showing an active alarm;
// the selection options stay the same list object.
EditChannelInfoDialogController::EditChannelInfoDialogController(const std::shared_ptr<ChannelModel>& channel,
                                                                 devices::DeviceBloc* bloc, QObject* parent)
    : QObject(parent),
      _copy(channel ? std::make_shared<ChannelModel>(*channel) : std::make_shared<ChannelModel>()),
      _bloc(bloc), _name(_copy->channelName.value_or(QString())) {}

QString EditChannelInfoDialogController::title() const {
    return QStringLiteral("Editing Channel: ") + _copy->channelId.value_or(QStringLiteral("null"));
}

void EditChannelInfoDialogController::setName(const QString& name) {
    if (_name == name)
        return;
    _name = name;
    emit nameChanged();
}

void EditChannelInfoDialogController::save() {
    if (!_bloc)
        return;
    std::optional<SaveReply> reply = _progress.begin();
    if (!reply)
        return;
    _copy->channelName = _name;
    _bloc->add(devices::SubmitEditedChannelModelEvent{_copy, std::move(*reply)});
}
