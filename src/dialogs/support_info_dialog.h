#pragma once

#include "dialogs/support_info_dialog_controller.h"

#include <QCoro/QCoroTask>

// How to reach support, from the page drawer: tapping the telephone number or the e-mail address opens
// the link while the dialog stays open; report says what a link that cannot be opened does. Shows the
// dialog and returns at once.
QCoro::Task<> showSupportInfoDialog(LinkFailureReport report);
