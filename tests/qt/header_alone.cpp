// The public header on its own: this file includes nothing else and uses
// everything the header declares, so that a program including only it
// compiles. (Built into tst_qt_conventions; nothing here runs.)
#include "vektext/qt/vek_text_widget.h"

namespace {

using W = vektext::qt::VekTextWidget;

// Never called. Feeding each getter's result to its setter makes every accessor pair, constructor
// and signal compile against the header's own declarations.
[[maybe_unused]] void useEverything(W& w, QWidget* parent) {
  W placed(parent);
  // The second constructor, which takes a Start value before the parent.
  W bare(W::Start::Bare, parent);
  w.setMaxLength(w.maxLength());
  w.setDecPlaces(w.decPlaces());
  w.setValue(w.value());
  w.setText(w.text());
  // The ternary names both enum values, so both must be visible through W.
  w.setControlStyle(w.controlStyle() == W::AsSpinner ? W::AsNumBox : W::AsSpinner);
  w.setIncrement(w.increment());
  w.setMaxValue(w.maxValue());
  w.setMinValue(w.minValue());
  w.setWrap(w.wrap());
  w.setAlignment(w.alignment());
  w.setAppearance(w.appearance());
  w.setBackColor(w.backColor());
  w.setBorderStyle(w.borderStyle() == W::None ? W::FixedSingle : W::None);
  w.setControlEnabled(w.controlEnabled());
  w.setControlFont(w.controlFont());
  w.setForeColor(w.foreColor());
  // One expression references hideSelection and multiLine alongside locked without calling any
  // setter for them.
  w.setLocked(w.locked() || w.hideSelection() || w.multiLine());
  w.setSelStart(w.selStart());
  [[maybe_unused]] const QColor colour = w.resolvedColour(0x80000005u);
  w.stepUp();
  w.stepDown();
  w.readProperties({{QStringLiteral("Value"), 1.5}});
  // twipsSize returns a size whose width and height go to setTwipsSize as two separate arguments.
  w.setTwipsSize(w.twipsSize().width(), w.twipsSize().height());
  w.setAutoPaint(w.autoPaint());
  [[maybe_unused]] vektext::vekText& control = w.control();
  [[maybe_unused]] vektext::ControlSite& site = w.site();
  [[maybe_unused]] QLineEdit* txtBox = w.txtBox();
  // Collecting the results in arrays checks that text2 and upDown1 convert to QWidget* and that
  // both hints are QSize.
  [[maybe_unused]] QWidget* pieces[] = {w.text2(), w.upDown1()};
  [[maybe_unused]] const QSize hints[] = {w.sizeHint(), w.minimumSizeHint()};
  w.requestPaint();
  w.showAboutBox();
  QObject::connect(&w, &W::change, [] {});
  QObject::connect(&w, &W::click, [] {});
  QObject::connect(&w, &W::dblClick, [] {});
  // The handlers write through their arguments, which compiles only if these signals pass
  // non-const references.
  QObject::connect(&w, &W::keyDown, [](qint16& code, qint16& shift) { code = shift; });
  QObject::connect(&w, &W::keyPress, [](qint16& ascii) { ascii = 0; });
  QObject::connect(&w, &W::keyUp, [](qint16& code, qint16& shift) { shift = code; });
  QObject::connect(&w, &W::mouseDown, [](qint16&, qint16&, float& x, float& y) { x = y; });
  QObject::connect(&w, &W::mouseMove, [](qint16&, qint16&, float&, float&) {});
  QObject::connect(&w, &W::mouseUp, [](qint16&, qint16&, float&, float&) {});
  QObject::connect(&w, &W::valueChanged, [](double) {});
  QObject::connect(&w, &W::textChanged, [](const QString&) {});
  QObject::connect(&w, &W::editingFinished, [] {});
  QObject::connect(&w, &W::propertyChanged, [](const QString&) {});
  QObject::connect(&w, &W::error, [](int, const QString&) {});
}

}  // namespace
