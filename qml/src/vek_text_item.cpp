// VekTextItem: the container of the control's three constituents and the
// host of one vekText, as a Qt Quick item. The rules every Qt host shares
// are in HostSite (qtcommon/src/host_site.h); this file gives them items:
//
//   Site                 the client area and the constituents as items, event raising into
//                        QML, the change signals that follow the control's state
//   declarations         values QML gives while it makes the item, read as one form load
//   looks                palette, font and style; the frame; implicit size from the font and style
//   construction         the TextInput made in the engine, InitProperties, the first Resize and Paint
//   Qt Quick events      size -> Resize and Paint, shown -> Paint, wheel -> steps,
//                        focus leaving the control -> ExitFocus, palette, font and screen changes

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGNode>
#include <algorithm>
#include <cmath>

#include "utf16.h"
#include "vek_text_item_site.h"
#include "vektext/control/arrangement.h"
#include "vektext/host/form_load.h"
#include "vektext/host/host_container.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/property_store.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"

namespace vektext::qml {

using qt::fromUtf8;
using qt::toUtf8;

namespace {

// The TextInput behind TxtBox, made from a component each engine keeps.
QQuickItem* makeTextInput(QQmlEngine& engine, QQmlContext* context, QQuickItem& parent) {
  static const QString kName = QStringLiteral("vektext-txtbox");
  auto* component = engine.findChild<QQmlComponent*>(kName, Qt::FindDirectChildrenOnly);
  if (!component) {
    component = new QQmlComponent(&engine, &engine);
    component->setObjectName(kName);
    component->setData(
        "import QtQuick\nTextInput { focus: true; Accessible.role: Accessible.EditableText }\n", QUrl());
  }
  QObject* made = component->beginCreate(context ? context : engine.rootContext());
  auto* input = qobject_cast<QQuickItem*>(made);
  if (!input) {
    // Qt Quick itself is missing: the module cannot work at all.
    qFatal("VekText: cannot make its text box: %s", qPrintable(component->errorString()));
  }
  QQmlEngine::setObjectOwnership(input, QQmlEngine::CppOwnership);
  input->setParent(&parent);
  input->setParentItem(&parent);
  component->completeCreate();
  return input;
}

QSize pixelsOf(const QQuickItem& item) {
  return {static_cast<int>(std::lround(item.width())), static_cast<int>(std::lround(item.height()))};
}

}  // namespace

// ---- the site ----

VekTextItem::Site::Site(VekTextItem& owner, QQuickItem& textInput)
    : HostSite([this](int number, const std::string& description) {
        Q_EMIT q.error(number, QString::fromStdString(description));
      }),
      q(owner),
      clientArea(owner, [this] { return clientRect(); }),
      input(guard, textInput),
      box(clientArea, input),
      field(clientArea, looks),
      upDown(clientArea, guard, looks),
      keyEvent(&owner),
      mouseEvent(&owner) {
  QAccessible::installActivationObserver(this);
}

VekTextItem::Site::~Site() {
  QAccessible::removeActivationObserver(this);
}

void VekTextItem::Site::accessibilityActiveChanged(bool active) {
  toolsListen = active;
  if (active && loaded_) describe();
}

vektext::AboutPlatform* VekTextItem::Site::aboutPlatform() {
  if (!about) about = std::make_unique<QuickAboutPlatform>(guard, q);
  return about.get();
}

bool VekTextItem::Site::enabled() const {
  const QQuickItem* parent = q.parentItem();
  return q.isEnabled() || (parent && !parent->isEnabled());
}

void VekTextItem::Site::propertyChanged(std::string_view name) {
  Q_EMIT q.propertyChanged(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  followState();
}

void VekTextItem::Site::raiseChange() {
  followState();
  Q_EMIT q.change();
}

void VekTextItem::Site::raiseKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
  raiseKey(&VekTextItem::keyDown, KeyCode, Shift);
}
void VekTextItem::Site::raiseKeyPress(std::int16_t& KeyAscii) {
  keyEvent.fill(0, 0, KeyAscii);
  Q_EMIT q.keyPress(&keyEvent);
  KeyAscii = nearestInteger(keyEvent.keyAscii());
}
void VekTextItem::Site::raiseKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
  raiseKey(&VekTextItem::keyUp, KeyCode, Shift);
}
void VekTextItem::Site::raiseMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  raiseMouse(&VekTextItem::mouseDown, Button, Shift, X, Y);
}
void VekTextItem::Site::raiseMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  raiseMouse(&VekTextItem::mouseMove, Button, Shift, X, Y);
}
void VekTextItem::Site::raiseMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
  raiseMouse(&VekTextItem::mouseUp, Button, Shift, X, Y);
}

void VekTextItem::Site::raiseKey(void (VekTextItem::*signal)(VekTextKeyEvent*), std::int16_t& KeyCode,
                                 std::int16_t& Shift) {
  keyEvent.fill(KeyCode, Shift, 0);
  Q_EMIT(q.*signal)(&keyEvent);
  KeyCode = nearestInteger(keyEvent.keyCode());
  Shift = nearestInteger(keyEvent.shift());
}

void VekTextItem::Site::raiseMouse(void (VekTextItem::*signal)(VekTextMouseEvent*), std::int16_t& Button,
                                   std::int16_t& Shift, float& X, float& Y) {
  mouseEvent.fill(Button, Shift, X, Y);
  Q_EMIT(q.*signal)(&mouseEvent);
  Button = nearestInteger(mouseEvent.button());
  Shift = nearestInteger(mouseEvent.shift());
  X = mouseEvent.x();
  Y = mouseEvent.y();
}

// ---- border and client area ----

QRectF VekTextItem::Site::clientRect() const {
  const qreal b = borderPixels(scale());
  const QRectF whole(0, 0, q.width(), q.height());
  return whole.adjusted(b, b, -b, -b);
}

void VekTextItem::Site::frameChanged() {
  const int b = borderPixels(scale());
  if (b != appliedBorder) {
    appliedBorder = b;
    clientArea.applyAll();
  }
  q.update();
}

void VekTextItem::Site::afterEntry() noexcept {
  followSeparator();
  followState();
  updateHints();
}

// ---- the change signals ----

// Every property of the table that the item declares with a change signal.
// SelStart is told by the TextInput as its caret moves; Value is told last,
// when every other property already gives its new state.
void VekTextItem::Site::listChangeSignals() {
  const QMetaObject* meta = q.metaObject();
  std::vector<Told> value;
  for (const vekText::PropertyInfo& property : vekText::properties()) {
    QByteArray name(property.name);
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    const int index = meta->indexOfProperty(name.constData());
    if (index < 0 || name == "selStart") continue;
    const QMetaProperty declared = meta->property(index);
    if (!declared.hasNotifySignal()) continue;
    (name == "value" ? value : told).push_back({&property, declared.notifySignal(), Variant(), 0});
  }
  told.insert(told.end(), value.begin(), value.end());
}

namespace {

// The text and the font are followed by their revisions.
bool byRevision(const vekText::PropertyInfo& property) {
  return property.type == Variant::Type::String || property.type == Variant::Type::Font;
}

}  // namespace

// Each change signal for what changed since QML was last told; the
// accessible description with them.
void VekTextItem::Site::followState() noexcept {
  if (!control || !loaded_) return;
  guard.run([&] {
    bool described = false;
    bool valueChanged = false;
    for (Told& t : told) {
      const vekText::PropertyInfo& p = *t.property;
      if (byRevision(p)) {
        const std::uint64_t now = p.type == Variant::Type::String ? box.revision() : box.fontRevision();
        if (now == t.revision) continue;
        t.revision = now;
      } else {
        Variant now = p.current(*control);
        if (now == t.value) continue;
        t.value = std::move(now);
      }
      const std::string_view name = p.name;
      valueChanged = valueChanged || name == "Value";
      described = described || name == "Value" || name == "Style" || name == "Increment" ||
                  name == "MaxValue" || name == "MinValue";
      t.notify.invoke(&q);
    }
    if (described) describe();
    if (valueChanged && control->Style() != AsTextBox) input.announceValue(control->Value());
  });
}

// The accessible description of the box: the control's name, and in the
// numeric styles its value and bounds; kept only while assistive tools listen.
void VekTextItem::Site::describe() {
  if (!listening()) return;
  const QObject* attached = accessibleAttachment(q);
  const QString name = attached ? attached->property("name").toString() : QString();
  const vekTextFields& f = control->fields();
  input.describe(name, f.Style != AsTextBox, f.Value, f.MinValue, f.MaxValue,
                 static_cast<double>(f.Increment));
}

// An assistive tool set the value: within the bounds, through the setter.
void VekTextItem::Site::valueWritten(double v) {
  const vekTextFields& f = control->fields();
  if (f.MaxValue > f.MinValue) v = std::clamp(v, f.MinValue, f.MaxValue);
  enter([&] { control->setValue(v); });
  describe();
}

// ---- declarations ----

// A declaration is a form load: its values go straight into the fields,
// then the first Resize and Paint. Text (which a load gives only to a plain
// text box, and a Paint rewrites in the numeric styles) and SelStart (which
// the Paint moves) are then set through their setters. A bare item is
// complete at once.
void VekTextItem::Site::finishLoad(bool declared) {
  const std::unique_ptr<PropertyStore> values = load.take();
  // From here on QML is told of every change; a change of size is a Resize,
  // with a Paint after it.
  for (Told& t : told) {
    if (byRevision(*t.property)) {
      t.revision = t.property->type == Variant::Type::String ? box.revision() : box.fontRevision();
    } else {
      guard.run([&] { t.value = t.property->current(*control); });
    }
  }
  loaded_ = true;
  notifiedSize_ = pixelsOf(q);
  if (!declared) return;
  // The implicit size follows what the first Paint leaves (a spinner's MaxLength, for one).
  enter([&] {
    if (values) host::readStoredOver(*control, *values, host::TextOnLoad::Given);
    updateHints();
    measure(notifiedSize_.width(), notifiedSize_.height(), scale());
    control->Resize();
    control->Paint();
  });
  describe();
  if (!values) return;
  if (const Variant* text = values->find("Text")) enter([&] { control->setText(*text); });
  if (const Variant* caret = values->find("SelStart")) enter([&] { control->setSelStart(*caret); });
}

// ---- looks ----

// Style, palette and font from the surroundings, and everything drawn with them.
void VekTextItem::Site::refreshLook() {
  looks.style = currentStyle();
  looks.palette = paletteOf(q);
  ambient = ambientFontOf(q);
  box.setSurroundings(looks.palette, ambient);
  box.setPadding(textPadding(looks.style));
  looksChanged();
  updateHints();
}

void VekTextItem::Site::looksChanged() {
  looks.field = box.fieldColour();
  q.update();
  for (QQuickItem* item : {field.item(), upDown.item()})
    if (item) item->update();
}

VekTextItem::Site::HintBasis VekTextItem::Site::hintBasis() const {
  const vekTextFields& f = control->fields();
  return {f.MaxLength, f.DecPlaces, borderStyle(), f.Style, looks.style, box.fontRevision()};
}

void VekTextItem::Site::updateHints() noexcept {
  if (!control) return;
  HintBasis now = hintBasis();
  if (hinted && now == basis) return;
  hinted = true;
  basis = std::move(now);
  guard.run([&] {
    const QSizeF size = implicitSize();
    q.setImplicitSize(size.width(), size.height());
  });
}

// As high as the style's spin box with this font; as wide as the
// arrangement needs around the longest number (a text box: as wide as the
// style's text field).
QSizeF VekTextItem::Site::implicitSize() const {
  const vekTextFields& f = control->fields();
  const QFontMetricsF metrics(box.shownFont());
  const qreal height = fieldHeight(looks.style, std::ceil(metrics.height()));
  if (f.Style == AsTextBox) return {looks.style == Style::Basic ? 200.0 : 120.0, height};
  const qreal text =
      std::ceil(metrics.horizontalAdvance(QString::fromLatin1(host::numberWidthSample(f).c_str())));
  const qreal edit = text + 2 * textPadding(looks.style) + 2;  // and the caret
  return {edit + scale().pixelsX(arrangement::besideText(f.Style, borderStyle())), height};
}

// The focus went from TxtBox to another item of the window.
void VekTextItem::Site::focusLeft() {
  if (!exitFocus()) return;
  Q_EMIT q.editingFinished();
}

// ---- construction ----

VekTextItem::VekTextItem(QQuickItem* parent) : VekTextItem(Start::PlacedAnew, parent) {}

VekTextItem::VekTextItem(Start start, QQuickItem* parent) : QQuickItem(parent), start_(start) {
  setFlag(ItemHasContents);
  setFlag(ItemIsFocusScope);
  setActiveFocusOnTab(true);
  setAcceptedMouseButtons(Qt::LeftButton);  // a press on the frame or Text2 focuses the text box
}

VekTextItem::~VekTextItem() {
  if (!d_) return;
  d_->input.focusLeft = nullptr;
  d_->control.reset();  // detaches from the constituents
}

VekTextItem* VekTextItem::create(QQmlEngine& engine, Start start, QQuickItem* parent) {
  auto* item = new VekTextItem(start, nullptr);
  QQmlEngine::setContextForObject(item, engine.rootContext());
  QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
  item->setParent(parent);
  item->setParentItem(parent);
  item->classBegin();
  // As created: 1605 x 495 twips, until the host sizes it.
  item->setSize(item->d_->scale().pixelSize(created::ContainerWidth, created::ContainerHeight));
  item->componentComplete();
  return item;
}

// The constituents need the engine QML makes the item in: they are made here.
void VekTextItem::classBegin() {
  QQuickItem::classBegin();
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) qFatal("VekText: made outside a QML engine (use VekTextItem::create)");
  QQuickItem* textInput = makeTextInput(*engine, qmlContext(this), *this);
  d_ = std::make_unique<Site>(*this, *textInput);
  Site& host = *d_;
  host.control = std::make_unique<vekText>(host);
  host.input.focusLeft = [this] { d_->focusLeft(); };
  host.input.focusChanged = [this] { update(); };
  host.box.looksChanged = [this] { d_->looksChanged(); };
  host.input.numericStyle = [this] { return d_->control && d_->control->Style() != AsTextBox; };
  host.input.valueWritten = [this](double v) { d_->valueWritten(v); };
  connect(textInput, SIGNAL(cursorPositionChanged()), this, SIGNAL(selStartChanged()));
  connect(textInput, SIGNAL(selectionStartChanged()), this, SIGNAL(selStartChanged()));
  connect(this, &QQuickItem::paletteChanged, this, [this] { d_->refreshLook(); });
  host.listChangeSignals();
  host.clientArea.hold();
  host.frameChanged();
  if (start_ == Start::PlacedAnew) host.guard.run([&] { host.control->InitProperties(); });
  host.guard.run([&] { host.clientArea.release(); });
}

void VekTextItem::componentComplete() {
  QQuickItem::componentComplete();
  Site& host = *d_;
  host.refreshLook();
  if (QObject* attached = accessibleAttachment(*this)) {
    connect(attached, SIGNAL(nameChanged()), this, SLOT(describeAgain()));
  }
  host.finishLoad(start_ != Start::Bare);
}

vekText& VekTextItem::control() {
  return *d_->control;
}
ControlSite& VekTextItem::site() {
  return *d_;
}
QQuickItem* VekTextItem::txtBox() const {
  return &d_->input.input();
}
QQuickItem* VekTextItem::text2() const {
  return d_->field.item();
}
QQuickItem* VekTextItem::upDown1() const {
  return d_->upDown.item();
}
TxtBoxInput& VekTextItem::box() const {
  return d_->input;
}

// ---- properties ----

// While QML makes the item, the declared values; afterwards the control's
// own and its setters. Errors go to the error signal.
QVariant VekTextItem::readProperty(const char* key) const {
  return d_->readProperty(key);
}
void VekTextItem::writeProperty(const char* key, const QVariant& value) {
  d_->writeProperty(key, value);
}

bool VekTextItem::localeDecimalPoint() const {
  return d_->localeDecimalPoint;
}
void VekTextItem::setLocaleDecimalPoint(bool localePoint) {
  if (localePoint == d_->localeDecimalPoint) return;
  d_->localeDecimalPoint = localePoint;
  d_->followSeparator();
  Q_EMIT localeDecimalPointChanged();
}

// ---- methods ----

void VekTextItem::describeAgain() {
  if (d_ && d_->complete()) d_->describe();
}

void VekTextItem::stepUp() {
  d_->step(true);
}
void VekTextItem::stepDown() {
  d_->step(false);
}
void VekTextItem::showAboutBox() {
  d_->enter([&] { d_->control->ShowAboutBox(); });
}

void VekTextItem::readProperties(const QVariantMap& stored) {
  d_->guard.run([&] { d_->readStored(stored); });
}

void VekTextItem::requestPaint() {
  d_->requestPaint();
}

// ---- the host's side ----

QSize VekTextItem::twipsSize() const {
  return {d_->width(), d_->height()};
}

void VekTextItem::setTwipsSize(int width, int height) {
  d_->setHostSize(width, height);
}

bool VekTextItem::autoPaint() const {
  return d_->autoPaint;
}
void VekTextItem::setAutoPaint(bool paint) {
  d_->autoPaint = paint;
}

// ---- Qt Quick events ----

void VekTextItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (!d_ || newGeometry.size() == oldGeometry.size()) return;
  update();
  d_->sized(pixelsOf(*this));
}

void VekTextItem::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (!d_) return;
  switch (change) {
    case ItemSceneChange:
    case ItemParentHasChanged:
      if (d_->complete()) d_->refreshLook();
      d_->clientArea.applyAll();  // another screen may have another resolution
      break;
    case ItemDevicePixelRatioHasChanged:
      d_->frameChanged();
      d_->clientArea.applyAll();
      break;
    case ItemVisibleHasChanged:
      if (data.boolValue && d_->complete() && d_->autoPaint) requestPaint();
      break;
    case ItemEnabledHasChanged: d_->looksChanged(); break;
    default: break;
  }
}

// The wheel steps a spinner that has the focus, once per notch; over any
// other control it goes on to the items beneath, so scrolling never changes
// a value.
void VekTextItem::wheelEvent(QWheelEvent* event) {
  event->setAccepted(d_ && d_->wheel(event->angleDelta().y(), d_->input.input().hasActiveFocus()));
}

// Enter reaches the container after TxtBox has raised its events, on its way
// to the form's default button.
void VekTextItem::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Q_EMIT editingFinished();
  event->ignore();
}

// A press on the frame or on Text2 puts the focus in the text box, as a
// press anywhere in a field does; it raises no event (only TxtBox's do).
void VekTextItem::mousePressEvent(QMouseEvent* event) {
  if (!d_ || !isEnabled()) {
    event->ignore();
    return;
  }
  d_->input.input().forceActiveFocus(Qt::MouseFocusReason);
  event->accept();
}

// The field's frame around all three constituents, as the style draws a
// field, with the focus, disabled and locked looks; a flat border is a plain
// line. The client area shows the text box's colour where no constituent
// covers it.
QSGNode* VekTextItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
  if (!node) node = new QSGNode;
  if (!d_) return node;
  FrameLook look;
  look.style = d_->looks.style;
  look.rect = boundingRect();
  look.client = d_->clientRect();
  look.border = d_->borderPixels(d_->scale());
  look.flat = d_->appearance() != 1;
  look.focused = d_->input.input().hasActiveFocus();
  look.enabled = isEnabled();
  look.field = d_->looks.field;
  drawFrame(*node, *window(), look, d_->looks.palette);
  return node;
}

}  // namespace vektext::qml
