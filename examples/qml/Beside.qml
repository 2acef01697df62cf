// The control beside Qt Quick Controls of the same style: a field and a spin
// box of each, as they are, with the focus, locked (read-only) and disabled.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VekText

ApplicationWindow {
    width: 560
    height: 250
    visible: true
    title: qsTr("VekText beside Qt Quick Controls")

    GridLayout {
        anchors.fill: parent
        anchors.margins: 12
        columns: 5
        columnSpacing: 10
        rowSpacing: 8

        Label { text: "" }
        Label { text: qsTr("VekText") }
        Label { text: qsTr("TextField") }
        Label { text: qsTr("VekText spinner") }
        Label { text: qsTr("SpinBox") }

        Label { text: qsTr("as is") }
        VekText { decPlaces: 2; value: 12.5; Layout.preferredWidth: 100 }
        TextField { text: "12.50"; horizontalAlignment: TextInput.AlignRight; Layout.preferredWidth: 100 }
        VekText { style: VekText.AsSpinner; maxValue: 99; value: 42; Layout.preferredWidth: 100 }
        SpinBox { value: 42; Layout.preferredWidth: 100 }

        Label { text: qsTr("focused") }
        VekText { objectName: "focused"; decPlaces: 2; value: 12.5; Layout.preferredWidth: 100 }
        TextField { objectName: "focusedField"; text: "12.50"; horizontalAlignment: TextInput.AlignRight; Layout.preferredWidth: 100 }
        Item { Layout.columnSpan: 2; implicitHeight: 1 }

        Label { text: qsTr("locked") }
        VekText { decPlaces: 2; value: 12.5; locked: true; Layout.preferredWidth: 100 }
        TextField { text: "12.50"; readOnly: true; horizontalAlignment: TextInput.AlignRight; Layout.preferredWidth: 100 }
        VekText { style: VekText.AsSpinner; maxValue: 99; value: 42; locked: true; Layout.preferredWidth: 100 }
        SpinBox { value: 42; editable: false; Layout.preferredWidth: 100 }

        Label { text: qsTr("disabled") }
        VekText { decPlaces: 2; value: 12.5; enabled: false; Layout.preferredWidth: 100 }
        TextField { text: "12.50"; enabled: false; horizontalAlignment: TextInput.AlignRight; Layout.preferredWidth: 100 }
        VekText { style: VekText.AsSpinner; maxValue: 99; value: 42; enabled: false; Layout.preferredWidth: 100 }
        SpinBox { value: 42; enabled: false; Layout.preferredWidth: 100 }
    }
}
