#pragma once

#include <QCoro/QCoroTask>
#include <memory>

class HmiEditBloc;
class HmiWidgetModel;

// Offers the widget's writeable and enabled tags for new setpoints; Save posts HmiEditSendCommandEvent
// to the editor's state holder, Cancel sends nothing. Modal, not dismissible; shows the dialog and
// returns at once.
QCoro::Task<> showWidgetCommandDialog(HmiEditBloc& bloc, std::shared_ptr<HmiWidgetModel> widget);
