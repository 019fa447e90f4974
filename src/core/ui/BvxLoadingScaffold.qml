import QtQuick
import QtQuick.Controls
import Brenvox

// The full-page loading view: the steps when both they and the running step are given, else the
// plain logo and spinner.
Page {
    id: scaffold
    objectName: "loadingScaffold"

    property var steps
    property var currentStep

    readonly property bool showsSteps: steps !== undefined && steps !== null
                                       && currentStep !== undefined && currentStep !== null

    background: Rectangle { color: Theme.white }
    header: BvxAppBar {
        objectName: "loadingAppBar"
        title: scaffold.title
    }

    Loader {
        anchors.fill: parent
        sourceComponent: scaffold.showsSteps ? stepLoading : plainLoading
    }

    Component {
        id: plainLoading
        BvxLoadingWidget {}
    }
    Component {
        id: stepLoading
        BvxStepLoadingWidget {
            steps: scaffold.steps
            currentStep: scaffold.currentStep
        }
    }
}
