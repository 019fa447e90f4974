import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Brenvox

// Shown while the session state is not known yet.
Page {
    id: splash
    objectName: "splash"
    background: null

    header: BvxAppBar {
        objectName: "splashAppBar"
        titleObjectName: "splashTitle"
        title: "Brenvox Mobile HMI"
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        Image {
            objectName: "splashLogo"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 400
            Layout.preferredWidth: implicitWidth
            source: Theme.assets + "brand_logo.svg"
            sourceSize.height: 400
            // Drawn on a loading thread: the first frame, which starts the session check, need not wait for
            // the picture, and the logo follows a frame or two later.
            asynchronous: true
            fillMode: Image.PreserveAspectFit
        }
        BusyIndicator {
            objectName: "splashProgress"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            running: true
            Material.accent: Theme.blue
        }
        Item { Layout.preferredHeight: 50 }
        Label {
            objectName: "splashText"
            Layout.alignment: Qt.AlignHCenter
            text: "Initializing..."
            color: Theme.black
            font.family: Theme.fontFamily
            font.pixelSize: 24
            wrapMode: Text.NoWrap
            maximumLineCount: 1
        }
    }

    // The sign-in screen's pictures, asked for as that screen asks for them and decoded on the loading
    // thread while the splash waits: the sign-in screen, made on this thread right after the session
    // check, then finds them in the picture cache instead of decoding them itself.
    Image {
        objectName: "signinPictureAhead"
        visible: false
        asynchronous: true
        sourceSize.height: 200
        fillMode: Image.PreserveAspectFit
        source: Theme.assets + "signin_hero.png"
    }
    Image {
        objectName: "signinPictureAhead"
        visible: false
        asynchronous: true
        sourceSize.height: 80
        fillMode: Image.PreserveAspectFit
        source: Theme.assets + "logo.png"
    }
}
