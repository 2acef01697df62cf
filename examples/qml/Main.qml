// An order form: a customer's name (a text box), a unit price (a number box
// with two decimals), a quantity (a spinner with two decimals from 0 to 100
// that wraps), the total bound to both values, and a log of the events.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VekText

ApplicationWindow {
    id: window
    width: 720
    height: 420
    visible: true
    title: qsTr("VekText in Qt Quick: order form")

    function note(line) {
        events.append({ line: line })
        log.positionViewAtEnd()
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 16

        GridLayout {
            columns: 2
            columnSpacing: 10
            rowSpacing: 8
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 330

            Label { text: qsTr("Customer") }
            VekText {
                id: customer
                objectName: "customer"
                style: VekText.AsTextBox
                alignment: 0
                Layout.fillWidth: true
                Accessible.name: qsTr("Customer")
                onChange: window.note("customer: Change \"" + text + "\"")
            }

            Label { text: qsTr("Unit price") }
            VekText {
                id: price
                objectName: "price"
                maxLength: 10
                decPlaces: 2
                value: 12.5
                Layout.fillWidth: true
                Accessible.name: qsTr("Unit price")
                onChange: window.note("price: Change " + text)
                // A handler may change the key: here a comma types the point.
                onKeyPress: (event) => {
                    if (event.keyAscii === 44) {
                        event.keyAscii = 46
                        window.note("price: KeyPress 44 -> 46")
                    }
                }
            }

            Label { text: qsTr("Quantity") }
            VekText {
                id: quantity
                objectName: "quantity"
                style: VekText.AsSpinner
                decPlaces: 2
                maxValue: 100
                value: 2
                increment: 0.5
                wrap: true
                Layout.fillWidth: true
                Accessible.name: qsTr("Quantity")
                onChange: window.note("quantity: Change " + text)
                // Only digits and the point reach the spinner; a minus is refused here.
                onKeyPress: (event) => {
                    if (event.keyAscii === 45) {
                        event.keyAscii = 0
                        window.note("quantity: KeyPress 45 cancelled")
                    }
                }
                onKeyDown: (event) => window.note("quantity: KeyDown " + event.keyCode)
            }

            Label { text: qsTr("Total") }
            Label {
                objectName: "total"
                text: (price.value * quantity.value).toFixed(2)
                font.bold: true
                Layout.alignment: Qt.AlignRight
            }

            Button {
                text: qsTr("About VekText")
                Layout.columnSpan: 2
                onClicked: quantity.showAboutBox()
            }
        }

        Frame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 300
            ColumnLayout {
                anchors.fill: parent
                Label { text: qsTr("Events") }
                ListView {
                    id: log
                    objectName: "log"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: ListModel { id: events }
                    delegate: Label { text: line; font.family: "monospace" }
                }
            }
        }
    }
}
