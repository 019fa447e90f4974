#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace DialogKinds {
Q_NAMESPACE

// Every dialog the DialogHost may open. Each enumerator names its QML component of the module Brenvox,
// the key followed by "Dialog" (VerificationCode: VerificationCodeDialog); no other code names one, and
// a test opens each of them in a real scene.
enum class DialogKind {
    AccountDeletion,
    AddContactToAlert,
    AddUser,
    AlertContact,
    AlertsEditAlert,
    ChangePassword,
    ColorPicker,
    DeletionRequestSubmitted,
    DevicesEditAlert,
    EditChannelInfo,
    EditDeviceInfo,
    EditTrendGraph,
    EditUser,
    HmiConfirmDeleteWidget,
    HmiDiscardChanges,
    NewHmi,
    RolePermissionDenied,
    SnoozeActive,
    SnoozeAlerts,
    SupportInfo,
    VerificationCode,
    WidgetCommand,
    WidgetConfig,
};
Q_ENUM_NS(DialogKind)

} // namespace DialogKinds

using DialogKinds::DialogKind;

// The QML type of the kind's component.
QString dialogComponentName(DialogKind kind);
// Every kind, in declaration order.
QList<DialogKind> allDialogKinds();
