import QtQuick
import QtTest
import Brenvox
import BrenvoxHmiWidgetTest

// Each kind with demo values in one scene, saved as a picture to look at when
// BRENVOX_WIDGET_SCREENSHOTS names a folder.
Rectangle {
    id: root
    width: 900
    height: 420
    color: "#121212"

    Component {
        id: frameComponent
        HmiWidgetFrame {}
    }

    TestCase {
        name: "HmiWidgetPictures"
        when: windowShown

        function place(type, title, x, y, values, writeable) {
            const model = HmiWidgetTest.makeModel(type, title, writeable)
            const size = WidgetFactory.sizeOf(type)
            HmiWidgetTest.setSize(model, size.width, size.height)
            const frame = createTemporaryObject(frameComponent, root,
                                                { model: model, x: x, y: y, width: size.width, height: size.height })
            tryCompare(frame.widget, "state", HmiWidget.Normal)
            if (values.length > 0)
                HmiWidgetTest.pushValues(frame.widget, values)
            return frame
        }

        function test_everyKind() {
            place("radial_gauge_1", "Pressure", 20, 20, [62.346], true)
            place("text_box_1", "Flow", 190, 20, [12.5])
            place("led_1", "Lamp", 390, 20, [1])
            place("linear_gauge_1", "Level", 560, 20, [37.5], true)
            place("pump_controller_1", "Pump 1", 20, 180, [1, 1, 45, 2, 0], true)
            place("tank_graph_1", "Tank", 240, 180, [5])
            const unknown = place("gauge_9", "Unknown", 670, 180, [])
            tryCompare(findChild(unknown, "unknownWidget"), "text", "UnknownWidget: gauge_9")
            // Past the gauges' elastic swing.
            wait(2200)
            const grabbed = grabImage(root)
            compare(grabbed.width, root.width)
            // Some pixel of the panel is not the background.
            verify(!Qt.colorEqual(grabbed.pixel(30, 60), root.color))
            if (HmiWidgetTest.screenshotFolder !== "") {
                let saved = false
                root.grabToImage(result => { saved = result.saveToFile(HmiWidgetTest.screenshotPath("hmi_widgets")) })
                tryVerify(() => saved, 5000)
            }
        }
    }
}
