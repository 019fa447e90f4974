#pragma once

#include <QCoro/QCoroTask>
#include <memory>

struct ChannelModel;
namespace devices {
class DeviceBloc;
}

// Renames a channel on a copy: "Close" drops it, "Save" posts SubmitEditedChannelModelEvent with it to
// the page's bloc. Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> editChannelInfoDialog(devices::DeviceBloc& bloc, std::shared_ptr<ChannelModel> channel);
