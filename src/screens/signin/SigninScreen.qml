import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brenvox

// The sign-in page (route "/login"): user name and password, and the verification-code dialog when the
// service asks for the texted code. Its controller holds the texts and the sign-in state.
Page {
    id: screen
    objectName: "signinScreen"

    readonly property alias controller: controller

    background: Rectangle { color: Theme.white }

    SigninScreenController { id: controller }

    Flickable {
        id: scroller
        objectName: "signinScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: panel.y + panel.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Rectangle {
            id: band
            objectName: "signinBand"
            width: scroller.width
            height: 200
            color: Theme.red

            Image {
                objectName: "signinHero"
                anchors.centerIn: parent
                height: 200
                sourceSize.height: 200
                fillMode: Image.PreserveAspectFit
                source: Theme.assets + "signin_hero.png"
            }
        }

        // Drawn 20 up over the band; only the top corners are rounded.
        Item {
            id: panel
            objectName: "signinPanel"
            y: band.height - 20
            width: scroller.width
            height: form.implicitHeight + form.anchors.topMargin + form.anchors.bottomMargin

            Rectangle {
                objectName: "signinPanelBackground"
                anchors.fill: parent
                radius: 24
                color: Theme.white
            }
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 24
                color: Theme.white
            }

            ColumnLayout {
                id: form
                anchors.fill: parent
                anchors.margins: 24
                spacing: 16

                BvxOutlinedTextField {
                    id: userNameField
                    objectName: "userNameField"
                    Layout.fillWidth: true
                    label: "Username"
                    hint: "brenvox username"
                    errorText: controller.userNameError
                    text: controller.userName
                    onTextChanged: controller.userName = text
                }

                BvxOutlinedTextField {
                    id: passwordField
                    objectName: "passwordField"
                    Layout.fillWidth: true
                    label: "Password"
                    hint: "brenvox password"
                    echoMode: TextInput.Password
                    errorText: controller.passwordError
                    text: controller.password
                    onTextChanged: controller.password = text
                    onAccepted: controller.submit()
                }

                Label {
                    objectName: "signinFailure"
                    Layout.fillWidth: true
                    visible: controller.failureMessage !== ""
                    text: controller.failureMessage
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: Theme.red
                }

                BusyIndicator {
                    objectName: "signinProgress"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    visible: controller.requesting
                    running: controller.requesting
                    Material.accent: Theme.red
                }

                Button {
                    id: loginButton
                    objectName: "loginButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    topInset: 0
                    bottomInset: 0
                    text: "Log in"
                    onClicked: controller.submit()

                    background: Rectangle {
                        objectName: "loginButtonBackground"
                        radius: 12
                        color: Theme.red
                        // The press feedback of a raised button.
                        Rectangle {
                            anchors.fill: parent
                            radius: parent.radius
                            color: Theme.white
                            opacity: loginButton.pressed ? 0.2 : loginButton.hovered ? 0.08 : 0
                        }
                    }
                    contentItem: Label {
                        objectName: "loginButtonText"
                        text: loginButton.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 18
                        color: Theme.white
                    }
                }

                // Offered but not available yet: tapping it does nothing.
                Button {
                    id: forgotPassword
                    objectName: "forgotPassword"
                    Layout.alignment: Qt.AlignHCenter
                    flat: true
                    text: "Forgot password?"
                    contentItem: Label {
                        objectName: "forgotPasswordText"
                        text: forgotPassword.text
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 14
                        color: Theme.blue
                    }
                }

                Image {
                    objectName: "signinLogo"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredHeight: 80
                    Layout.preferredWidth: implicitWidth
                    sourceSize.height: 80
                    fillMode: Image.PreserveAspectFit
                    source: Theme.assets + "logo.png"
                }
            }
        }
    }
}
