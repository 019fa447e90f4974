#pragma once

#include "bvxdata/bvxdata.h"
#include "widgets/hmi/hmi_component_data.h"

#include <QCoro/QCoroTask>

class HmiBloc;

// Asks for the title, the icon and the three roles of a new HMI; "Create" posts HmiCreatedEvent and
// "Cancel" HmiCancelCreateEvent to the bloc. Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> showNewHmiDialog(HmiData data, bvxdata::SharedList<BrenvoxRoleModel> roles, HmiBloc& bloc);
