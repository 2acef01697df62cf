// The module as a QML application uses it: import VekText, declare, bind,
// handle the events, call the methods.
import QtQuick
import QtTest
import VekText

Item {
    id: form
    width: 400
    height: 200

    VekText {
        id: quantity
        style: VekText.AsSpinner
        decPlaces: 2
        maxValue: 100
        value: 5
        wrap: true
        onKeyPress: (event) => { if (event.keyAscii === 53) event.keyAscii = 0 }  // "5" is never typed
    }
    VekText {
        id: amount
        y: 50
        maxLength: 8
        decPlaces: 2
    }
    Text {
        id: total
        y: 100
        text: (quantity.value * amount.value).toFixed(2)
    }
    SignalSpy { id: errors; target: amount; signalName: "error" }
    SignalSpy { id: changes; target: amount; signalName: "change" }

    TestCase {
        name: "VekText"
        when: windowShown

        function init() {
            quantity.value = 5
            amount.value = 0
        }

        function test_declaredValuesHold() {
            compare(quantity.style, VekText.AsSpinner)
            compare(quantity.decPlaces, 2)
            compare(quantity.maxValue, 100)
            compare(quantity.text, "5.00")
            compare(quantity.maxLength, 6)
        }

        function test_typingBindsAndCancels() {
            amount.forceActiveFocus()
            changes.clear()
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_2)
            compare(amount.text, "12.00")
            compare(changes.count, 2)
            compare(total.text, "60.00")
            quantity.forceActiveFocus()
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_5)
            compare(quantity.text, "5.00")
        }

        function test_stepsWrap() {
            quantity.value = 99
            quantity.stepUp()
            compare(quantity.value, 100)
            quantity.stepUp()
            compare(quantity.value, 0)
            quantity.stepDown()
            compare(quantity.value, 100)
        }

        function test_errorsAreSignalled() {
            errors.clear()
            amount.alignment = 9
            compare(errors.count, 1)
            compare(errors.signalArguments[0][0], 380)
            compare(amount.alignment, 1)
        }
    }
}
