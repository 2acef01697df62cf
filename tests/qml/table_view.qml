// The item as the delegate of a TableView over a model from C++ (the
// context property `lines`), as qml/README.md shows it.
import QtQuick
import VekText

TableView {
    width: 320; height: 200
    model: lines
    delegate: VekText {
        required property var model     // the cell's roles; writing one sets the model's data
        required property var display
        property bool edited: false     // changed by the user since the model's value was shown
        implicitWidth: 160
        borderStyle: VekText.None
        maxLength: 20                   // room for the longest number the column holds
        decPlaces: 2
        value: display
        onChange: if (activeFocus) edited = true
        onEditingFinished: if (edited) { edited = false; model.display = value }  // only what the user changed
    }
}
