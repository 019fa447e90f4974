import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// The roles and account flags of the user dialogs: a box per role of the account, a divider, then
// "Force Password Reset" and "Two-Factor Authentication". What a box changes is the controller's to say.
Column {
    id: section

    // A UserDialogRoleListModel.
    property var roles
    // The role boxes and the reset flag; the two-factor flag can always be changed.
    property bool rolesEnabled: true
    property bool forcePasswordReset
    property bool twoFactorEnabled
    property string resetSubtitle

    signal roleToggled(int row, bool ticked)
    signal forcePasswordResetToggled(bool on)
    signal twoFactorToggled(bool on)

    spacing: 0

    Label {
        objectName: "rolesHeading"
        bottomPadding: 4
        text: "Roles"
        font.family: Theme.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.black87
    }
    Repeater {
        model: section.roles
        UserDialogFlagBox {
            required property string name
            required property bool ticked
            required property int index
            objectName: "roleBox"
            width: section.width
            text: name
            checked: ticked
            enabled: section.rolesEnabled
            onToggled: section.roleToggled(index, checked)
        }
    }
    Rectangle {
        objectName: "rolesDivider"
        width: section.width
        height: 1
        color: Theme.grey300
    }
    UserDialogFlagBox {
        objectName: "forcePasswordResetBox"
        width: section.width
        text: "Force Password Reset"
        subtitle: section.resetSubtitle
        checked: section.forcePasswordReset
        enabled: section.rolesEnabled
        onToggled: section.forcePasswordResetToggled(checked)
    }
    UserDialogFlagBox {
        objectName: "twoFactorBox"
        width: section.width
        text: "Two-Factor Authentication"
        subtitle: "Require 2FA for this user"
        checked: section.twoFactorEnabled
        onToggled: section.twoFactorToggled(checked)
    }
}
