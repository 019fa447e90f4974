import QtQuick
import QtQuick.Controls
import Brenvox

// The full-page error view: the app bar over the error widget; onRetry posts the page's data request.
Page {
    id: scaffold
    objectName: "errorScaffold"

    property appErrorPresentation error
    signal retry()

    background: Rectangle { color: Theme.white }
    header: BvxAppBar {
        objectName: "errorAppBar"
        title: scaffold.title
    }

    BvxErrorWidget {
        anchors.fill: parent
        error: scaffold.error
        onRetry: scaffold.retry()
    }
}
