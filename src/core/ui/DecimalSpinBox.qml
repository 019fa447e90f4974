import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brenvox

// A spin box of real numbers: the value is held in steps of the last decimal shown, the text carries
// the units after the number. Setting realValue, and the box's clamping or rounding of it, emit
// nothing; only the operator's changes emit realValueModified. Its underline turns blue and thick while
// it has the focus.
SpinBox {
    id: box

    property real realValue: 0
    property int decimals: 0
    property real realFrom: 0
    property real realTo: 100
    property string suffix: ""
    signal realValueModified(real value)

    readonly property int maximumStep: 2147483647
    // Fewer decimals when the bounds in steps of the last one would not fit the box's whole numbers.
    readonly property int shownDecimals: {
        let places = Math.max(0, Math.min(decimals, 9))
        const largest = Math.max(Math.abs(realFrom), Math.abs(realTo))
        while (places > 0 && largest * Math.pow(10, places) > maximumStep)
            --places
        return places
    }
    readonly property real factor: Math.pow(10, shownDecimals)

    function toSteps(number) {
        return Math.max(-maximumStep, Math.min(maximumStep, Math.round(number * factor)))
    }

    from: toSteps(Math.min(realFrom, realTo))
    to: toSteps(Math.max(realFrom, realTo))
    value: toSteps(realValue)
    stepSize: 1
    editable: true
    font.family: Theme.fontFamily
    font.pixelSize: 12
    Material.accent: Theme.blue

    textFromValue: function(steps, locale) {
        const number = (steps / factor).toFixed(shownDecimals)
        return suffix.length > 0 ? number + " " + suffix : number
    }
    valueFromText: function(text, locale) {
        const number = parseFloat(text)
        return isNaN(number) ? value : toSteps(number)
    }
    validator: RegularExpressionValidator {
        regularExpression: /\s*-?\d*(\.\d*)?\s*.*/
    }

    onValueModified: realValueModified(value / factor)

    // Enter is the dialog's shortcut, which the box would otherwise never see: what was typed is taken
    // first, as Enter in the box takes it, and the shortcut then goes on with it.
    Keys.onShortcutOverride: event => {
        if (!editable || (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter))
            return
        const steps = Math.max(from, Math.min(to, valueFromText(contentItem.text, locale)))
        if (steps !== value)
            realValueModified(steps / factor)
    }
}
