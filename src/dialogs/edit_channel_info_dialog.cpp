/*
 * Shows the channel rename dialog with a controller built from the channel and the address of the
 * page's bloc, then returns without waiting for the dialog to close.
 */
#include "dialogs/edit_channel_info_dialog.h"

#include "core/ui/dialog_host.h"
#include "dialogs/edit_channel_info_dialog_controller.h"

QCoro::Task<> editChannelInfoDialog(devices::DeviceBloc& bloc, std::shared_ptr<ChannelModel> channel) {
    DialogHost::instance().show(DialogRequest{DialogKind::EditChannelInfo, {}, false,
                                              new EditChannelInfoDialogController(channel, &bloc)});
    co_return;
}
