// VekTextItem: the container of the control's three constituents and the
// host of one vekText, as a Qt Quick item.
//
//   Site                 the control's site: client area, constituents, container operations,
//                        event raising into QML, the change signals that follow the control's state
//   entries              every call into the control: placements batched, signals after it
//   declarations         values QML gives while it makes the item, read as one form load
//   looks                palette, font and style; the frame; implicit size from the font and style
//   construction         the TextInput made in the engine, InitProperties, the first Resize and Paint
//   properties           QML's accessors over the control's properties
//   Qt Quick events      size -> Resize and Paint, shown -> Paint, wheel -> steps,
//                        focus leaving the control -> ExitFocus, palette, font and screen changes

#include "vek_text_item.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGNode>
#include <algorithm>
#include <cstdlib>

#include "about_window.h"
#include "constituents.h"
#include "host_guard.h"
#include "look.h"
#include "txt_box.h"
#include "units.h"
#include "utf16.h"
#include "vektext/control/vek_text.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/property_store.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"

namespace vektext::qml {

using qt::fromUtf8;
using qt::toUtf8;

namespace {

constexpr std::int32_t kCreatedWidth = created::ContainerWidth;  // twips
constexpr std::int32_t kCreatedHeight = created::ContainerHeight;
// The least size the control's arrangement fits: the spinner's button and
// the gaps beside it (195 + 60), and the button's height above nothing (55).
constexpr std::int32_t kLeastWidth = 255;
constexpr std::int32_t kLeastHeight = 55;
constexpr std::int32_t kSunkenBorder = 30;  // a 3-D border: 2 pixels at 96 dpi
constexpr std::int32_t kFlatBorder = 15;    // a flat border: 1 pixel at 96 dpi
constexpr int kWheelNotch = 120;            // angle delta of one wheel notch
// What the arrangement leaves beside TxtBox's text, in twips: the button and
// its gaps for the spinner, the border's gap for the boxes (the layout makes
// TxtBox W - 255, W - 60 or W - 10 wide).
constexpr std::int32_t kSpinnerChrome = 255;
constexpr std::int32_t kBorderedChrome = 60;
constexpr std::int32_t kBareChrome = 10;
constexpr int kLongestSample = 18;  // characters an implicit width makes room for, at most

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

// A QML value as the variant a stored property holds. JavaScript has only
// numbers: a whole one is an integer where it fits, and a colour beyond
// 0x7FFFFFFF (a system colour) is kept as its 32-bit pattern.
Variant storedVariant(std::string_view key, const QVariant& value) {
  const bool colour = key == "BackColor" || key == "ForeColor";
  switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
      const qlonglong n = value.toLongLong();
      if (n >= -2147483648LL && n <= 2147483647LL) return static_cast<std::int32_t>(n);
      if (colour && n > 0 && n <= 4294967295LL)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
      return static_cast<double>(n);
    }
    case QMetaType::Float: return value.toFloat();
    case QMetaType::Double: {
      const double d = value.toDouble();
      if (d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0) return static_cast<std::int32_t>(d);
      if (colour && d == std::floor(d) && d > 0 && d <= 4294967295.0)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(d));
      return d;
    }
    case QMetaType::QString: return toUtf8(value.toString());
    case QMetaType::QFont: return qt::fromQFont(value.value<QFont>(), qt::TwipsScale::kStandardDpi);
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return Empty{};
    default:
      if (value.canConvert<QString>()) return toUtf8(value.toString());
      throw Error(ErrorNumber::TypeMismatch);
  }
}

}  // namespace

// ---- the site ----

struct VekTextItem::Site final : vektext::ControlSite, vektext::Container, QAccessible::ActivationObserver {
  Site(VekTextItem& owner, QQuickItem& input)
      : q(owner),
        guard([this](int number, const std::string& description) {
          Q_EMIT q.error(number, QString::fromStdString(description));
        }),
        area(owner, [this] { return clientRect(); }),
        box(guard, input),
        txt(area, box),
        field(area, looks),
        upDown(area, guard, looks),
        keyEvent(&owner),
        mouseEvent(&owner) {
    QAccessible::installActivationObserver(this);
  }
  ~Site() override { QAccessible::removeActivationObserver(this); }
  Site(const Site&) = delete;
  Site& operator=(const Site&) = delete;

  // Assistive tools came (or went): from now on they are told what the control is.
  void accessibilityActiveChanged(bool active) override {
    toolsListen = active;
    if (active && completed) describe();
  }
  static bool listening() { return toolsListen || QAccessible::isActive(); }
  static inline bool toolsListen = false;  // assistive tools said they listen

  // ControlSite
  vektext::TextBox& txtBox() override { return txt; }
  vektext::Widget& text2() override { return field; }
  vektext::UpDown& upDown1() override { return upDown; }
  vektext::Container& userControl() override { return *this; }
  vektext::AboutPlatform* aboutPlatform() override {
    if (!about) about = std::make_unique<QuickAboutPlatform>(guard, q);
    return about.get();
  }

  // Container
  std::int16_t appearance() const override { return appearanceValue; }
  void setAppearance(std::int16_t value) override {
    appearanceValue = checkedFrameSetting(value);
    applyBorder();
  }
  std::int16_t borderStyle() const override { return borderValue; }
  void setBorderStyle(std::int16_t style) override {
    borderValue = checkedFrameSetting(style);
    applyBorder();
  }
  // The item's own flag, as QML's `enabled` sets it. Qt Quick tells only
  // whether the item is enabled in effect: disabled in an enabled parent, it
  // is disabled itself; in a disabled parent it is taken as enabled.
  bool enabled() const override {
    const QQuickItem* parent = q.parentItem();
    return q.isEnabled() || (parent && !parent->isEnabled());
  }
  void setEnabled(bool enabled) override { q.setEnabled(enabled); }
  std::int32_t width() const override { return twipsWidth; }
  std::int32_t height() const override { return twipsHeight; }
  vektext::FontRef ambientFont() const override { return qt::fromQFont(ambient, dpiY()); }
  double dpiY() const { return area.scale().exactPixelsY(qt::TwipsScale::kTwipsPerInch); }
  void propertyChanged(std::string_view name) override {
    Q_EMIT q.propertyChanged(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    followState();
  }
  void raiseChange() override {
    followState();
    Q_EMIT q.change();
  }
  void raiseClick() override { Q_EMIT q.click(); }
  void raiseDblClick() override { Q_EMIT q.dblClick(); }
  void raiseKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override {
    raiseKey(&VekTextItem::keyDown, KeyCode, Shift);
  }
  void raiseKeyPress(std::int16_t& KeyAscii) override {
    keyEvent.fill(0, 0, KeyAscii);
    Q_EMIT q.keyPress(&keyEvent);
    KeyAscii = nearestInteger(keyEvent.keyAscii());
  }
  void raiseKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override {
    raiseKey(&VekTextItem::keyUp, KeyCode, Shift);
  }
  void raiseMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    raiseMouse(&VekTextItem::mouseDown, Button, Shift, X, Y);
  }
  void raiseMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    raiseMouse(&VekTextItem::mouseMove, Button, Shift, X, Y);
  }
  void raiseMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    raiseMouse(&VekTextItem::mouseUp, Button, Shift, X, Y);
  }

  void raiseKey(void (VekTextItem::*signal)(VekTextKeyEvent*), std::int16_t& KeyCode, std::int16_t& Shift) {
    keyEvent.fill(KeyCode, Shift, 0);
    Q_EMIT(q.*signal)(&keyEvent);
    KeyCode = nearestInteger(keyEvent.keyCode());
    Shift = nearestInteger(keyEvent.shift());
  }
  void raiseMouse(void (VekTextItem::*signal)(VekTextMouseEvent*), std::int16_t& Button, std::int16_t& Shift,
                  float& X, float& Y) {
    mouseEvent.fill(Button, Shift, X, Y);
    Q_EMIT(q.*signal)(&mouseEvent);
    Button = nearestInteger(mouseEvent.button());
    Shift = nearestInteger(mouseEvent.shift());
    X = mouseEvent.x();
    Y = mouseEvent.y();
  }

  // ---- border and client area ----

  // The border as BorderStyle and Appearance ask, scaled with the resolution.
  int borderPixels() const {
    if (borderValue != FixedSingle) return 0;
    return std::max(1, area.scale().pixelsX(appearanceValue == 1 ? kSunkenBorder : kFlatBorder));
  }
  QRectF clientRect() const {
    const qreal b = borderPixels();
    const QRectF whole(0, 0, q.width(), q.height());
    return whole.adjusted(b, b, -b, -b);
  }
  void applyBorder() {
    const int b = borderPixels();
    if (b != appliedBorder) {
      appliedBorder = b;
      area.applyAll();
    }
    q.update();
  }

  // ---- entries ----

  // One call into the control from QML or from Qt Quick. The constituents
  // are moved once, when the outermost entry ends; the change signals that
  // follow the control's state are sent then (and at each Change, inside).
  class Entry {
   public:
    explicit Entry(Site& d) : d_(d) {
      d_.area.hold();
      ++d_.depth;
    }
    ~Entry() {
      d_.guard.run([&] { d_.area.release(); });  // making a constituent may fail; a destructor must not raise
      if (--d_.depth == 0) d_.afterEntry();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    Site& d_;
  };

  // Runs f as an entry; an error goes to the error signal.
  template <class F>
  bool enter(F&& f) {
    return guard.run([&] {
      Entry entry(*this);
      std::forward<F>(f)();
    });
  }

  void afterEntry() noexcept {
    followState();
    updateHints();
  }

  // ---- the change signals ----

  // What QML was last told of each property.
  struct Shown {
    std::int16_t maxLength = 0, decPlaces = 0, alignment = 1, appearance = 1, borderStyle = 0;
    std::int32_t style = 0, backColor = 0, foreColor = 0;
    float increment = 0;
    double value = 0, maxValue = 0, minValue = 0;
    bool wrap = false, locked = false;
    std::uint64_t fontRevision = 0;
    std::uint64_t textRevision = 0;
  };
  Shown current() const {
    const vekTextFields& f = control->fields();
    Shown s;
    s.maxLength = f.MaxLength;
    s.decPlaces = f.DecPlaces;
    s.alignment = box.boxAlignment();
    s.appearance = appearanceValue;
    s.borderStyle = borderValue;
    s.style = f.Style;
    s.backColor = box.backColor();
    s.foreColor = box.foreColor();
    s.increment = f.Increment;
    s.value = f.Value;
    s.maxValue = f.MaxValue;
    s.minValue = f.MinValue;
    s.wrap = f.Wrap;
    s.locked = box.locked();
    s.fontRevision = box.fontRevision();
    s.textRevision = box.revision();
    return s;
  }

  // Each change signal for what changed since QML was last told; the
  // accessible description with them.
  void followState() noexcept {
    if (!control || !completed) return;
    guard.run([&] {
      const Shown now = current();
      Shown& was = shown;
      bool described = false;
      auto tell = [&](auto Shown::*member, void (VekTextItem::*signal)(), bool describes = false) {
        if (now.*member == was.*member) return;
        was.*member = now.*member;
        described = described || describes;
        Q_EMIT(q.*signal)();
      };
      tell(&Shown::maxLength, &VekTextItem::maxLengthChanged);
      tell(&Shown::decPlaces, &VekTextItem::decPlacesChanged);
      tell(&Shown::textRevision, &VekTextItem::textChanged);
      tell(&Shown::style, &VekTextItem::styleChanged, true);
      tell(&Shown::increment, &VekTextItem::incrementChanged, true);
      tell(&Shown::maxValue, &VekTextItem::maxValueChanged, true);
      tell(&Shown::minValue, &VekTextItem::minValueChanged, true);
      tell(&Shown::wrap, &VekTextItem::wrapChanged);
      tell(&Shown::alignment, &VekTextItem::alignmentChanged);
      tell(&Shown::appearance, &VekTextItem::appearanceChanged);
      tell(&Shown::backColor, &VekTextItem::backColorChanged);
      tell(&Shown::borderStyle, &VekTextItem::borderStyleChanged);
      tell(&Shown::fontRevision, &VekTextItem::fontChanged);
      tell(&Shown::foreColor, &VekTextItem::foreColorChanged);
      tell(&Shown::locked, &VekTextItem::lockedChanged);
      const bool valueChanged = now.value != was.value;
      tell(&Shown::value, &VekTextItem::valueChanged, true);
      if (described) describe();
      if (valueChanged && now.style != AsTextBox) box.announceValue(now.value);
    });
  }

  // The accessible description of the box: the control's name, and in the
  // numeric styles its value and bounds; kept only while assistive tools listen.
  void describe() {
    if (!listening()) return;
    const QObject* attached = accessibleAttachment(q);
    const QString name = attached ? attached->property("name").toString() : QString();
    const vekTextFields& f = control->fields();
    box.describe(name, f.Style != AsTextBox, f.Value, f.MinValue, f.MaxValue,
                 static_cast<double>(f.Increment));
  }
  // An assistive tool set the value: within the bounds, through the setter.
  void valueWritten(double v) {
    const vekTextFields& f = control->fields();
    if (f.MaxValue > f.MinValue) v = std::clamp(v, f.MinValue, f.MaxValue);
    enter([&] { control->setValue(v); });
    describe();
  }

  // ---- declarations ----

  // The values QML gives while it makes the item: kept here and read in
  // one go when it is complete.
  void stage(std::string_view key, Variant value) {
    if (!staged) staged = std::make_unique<PropertyStore>();
    staged->set(key, value);
  }
  const Variant* staging(std::string_view key) const {
    if (!staged) return nullptr;
    const Variant* given = nullptr;
    for (const auto& [name, value] : staged->entries())
      if (name == key) given = &value;
    return given;
  }
  // A read from QML: the declared value while the item is being made,
  // else the control's own. Errors go to the error signal.
  template <class T, class Convert, class Own>
  T read(std::string_view key, Convert convert, Own own) {
    T result{};
    guard.run([&] {
      const Variant* given = completed ? nullptr : staging(key);
      result = given ? static_cast<T>(convert(*given)) : static_cast<T>(own());
    });
    return result;
  }
  // A write from QML: kept while the item is being made, otherwise the
  // setter, its errors going to the error signal.
  template <class Set>
  void write(std::string_view key, Variant stored, Set&& set) {
    if (!completed) {
      guard.run([&] { stage(key, std::move(stored)); });
    } else {
      enter(std::forward<Set>(set));
    }
  }
  // The stored values over what the control holds now, read as a load.
  // `keepText` false: the text is only what the values give (a declaration
  // is a form, and a new control's text, its number, is no text of a form's).
  void readStored(const PropertyStore& values, bool keepText = true) {
    PropertyStore bag;
    control->WriteProperties(bag);
    // "Enabled" is written twice, the container's flag first; the load
    // gives one value to both, and the container's (QML's `enabled`) rules.
    bag.set("Enabled", enabled());
    if (!keepText) bag.set("Text", std::string());
    for (const auto& [key, value] : values.entries()) bag.set(key, value);
    control->ReadProperties(bag);
  }

  // ---- looks ----

  // Style, palette and font from the surroundings, and everything drawn with them.
  void refreshLook() {
    looks.style = currentStyle();
    looks.palette = paletteOf(q);
    ambient = ambientFontOf(q);
    box.setSurroundings(looks.palette, ambient);
    box.setPadding(textPadding(looks.style));
    looksChanged();
    updateHints();
  }
  void looksChanged() {
    looks.field = box.fieldColour();
    q.update();
    for (QQuickItem* item : {field.item(), upDown.item()})
      if (item) item->update();
  }

  // What the implicit size depends on.
  struct HintBasis {
    std::int16_t maxLength = 0, decPlaces = 0, border = 0;
    std::int32_t style = 0;
    Style look = Style::Fusion;
    std::uint64_t font = 0;  // the font's revision
    bool operator==(const HintBasis&) const = default;
  };
  HintBasis hintBasis() const {
    const vekTextFields& f = control->fields();
    return {f.MaxLength, f.DecPlaces, borderValue, f.Style, looks.style, box.fontRevision()};
  }
  void updateHints() noexcept {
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
  // The text the width is made for: the longest number the control shows
  // (as many digits as MaxLength leaves, with the decimals).
  QString widthSample() const {
    const vekTextFields& f = control->fields();
    const int decimals = std::clamp<int>(f.DecPlaces, 0, kLongestSample);
    const int length = f.MaxLength > 0 ? f.MaxLength : 14 + (decimals > 0 ? decimals + 1 : 0);
    const int digits = std::clamp(length - (decimals > 0 ? decimals + 1 : 0), 1, kLongestSample);
    QString sample(digits, QLatin1Char('9'));
    if (decimals > 0) sample += QLatin1Char('.') + QString(decimals, QLatin1Char('9'));
    return sample.left(kLongestSample);
  }
  // As high as the style's spin box with this font; as wide as the
  // arrangement needs around the longest number (a text box: as wide as
  // the style's text field).
  QSizeF implicitSize() const {
    const vekTextFields& f = control->fields();
    const QFontMetricsF metrics(box.shownFont());
    const qreal height = fieldHeight(looks.style, std::ceil(metrics.height()));
    if (f.Style == AsTextBox) return {looks.style == Style::Basic ? 200.0 : 120.0, height};
    const qreal text = std::ceil(metrics.horizontalAdvance(widthSample()));
    const qreal edit = text + 2 * textPadding(looks.style) + 2;  // and the caret
    const std::int32_t chrome = f.Style == AsSpinner         ? kSpinnerChrome
                                : borderValue == FixedSingle ? kBorderedChrome
                                                             : kBareChrome;
    return {edit + area.scale().pixelsX(chrome), height};
  }

  // ---- size ----

  // The item's size in twips: those the host set while the pixels are
  // theirs, else measured anew, never below the least the arrangement fits.
  void measureTwips() {
    const qt::TwipsScale scale = area.scale();
    const QSize pixels(static_cast<int>(std::lround(q.width())), static_cast<int>(std::lround(q.height())));
    if (pixels == scale.pixelSize(twipsWidth, twipsHeight)) return;
    twipsWidth = std::max(kLeastWidth, scale.wholeTwipsX(pixels.width()));
    twipsHeight = std::max(kLeastHeight, scale.wholeTwipsY(pixels.height()));
  }

  // ---- stepping ----

  // The steps the item adds (the wheel) pass the control's own gate, as the
  // arrows and the button pair do.
  bool canStep() const { return control->StepEnabled(); }

  // The focus went from TxtBox to another item of the window.
  void focusLeft() {
    wheelRemainder = 0;
    if (!control || !completed) return;
    if (!enter([&] { control->ExitFocus(); })) return;
    Q_EMIT q.editingFinished();
  }

  VekTextItem& q;
  HostGuard guard;
  Appearance looks;  // what the frame and the constituents are drawn with
  ClientArea area;
  TxtBoxInput box;
  QuickTextBox txt;
  QuickField field;    // Text2, made when first shown
  QuickUpDown upDown;  // UpDown1, made when first shown
  VekTextKeyEvent keyEvent;
  VekTextMouseEvent mouseEvent;
  std::unique_ptr<vekText> control;
  std::unique_ptr<QuickAboutPlatform> about;  // made when the about dialog first opens
  std::unique_ptr<PropertyStore> staged;      // the declaration's values, until the item is complete
  QFont ambient;                              // the font the box shows without one of its own
  Shown shown;                                // what QML was last told
  HintBasis basis;                            // what the implicit size was last made from
  std::int32_t twipsWidth = kCreatedWidth;    // outer size in twips, border included
  std::int32_t twipsHeight = kCreatedHeight;
  int resizesSent = 0;               // Resize notifications sent by geometryChange
  int wheelRemainder = 0;            // wheel angle not yet turned into a step
  int depth = 0;                     // entries in progress
  int appliedBorder = 0;             // the border's pixels the client area was last made with
  std::int16_t appearanceValue = 1;  // 0 flat, 1 3-D
  std::int16_t borderValue = 0;      // 0 none, 1 fixed single
  bool autoPaint = true;
  bool paintQueued = false;
  bool completed = false;  // QML has made the item: writes are setters
  bool hinted = false;     // the implicit size has been set
};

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
  d_->box.focusLeft = nullptr;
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
  item->setSize(item->d_->area.scale().pixelSize(kCreatedWidth, kCreatedHeight));
  item->componentComplete();
  return item;
}

// The constituents need the engine QML makes the item in: they are made here.
void VekTextItem::classBegin() {
  QQuickItem::classBegin();
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) qFatal("VekText: made outside a QML engine (use VekTextItem::create)");
  QQuickItem* input = makeTextInput(*engine, qmlContext(this), *this);
  d_ = std::make_unique<Site>(*this, *input);
  Site& host = *d_;
  host.control = std::make_unique<vekText>(host);
  host.box.focusLeft = [this] { d_->focusLeft(); };
  host.box.focusChanged = [this] { update(); };
  host.box.looksChanged = [this] { d_->looksChanged(); };
  host.box.numericStyle = [this] { return d_->control && d_->control->Style() != AsTextBox; };
  host.box.valueWritten = [this](double v) { d_->valueWritten(v); };
  connect(input, SIGNAL(cursorPositionChanged()), this, SIGNAL(selStartChanged()));
  connect(input, SIGNAL(selectionStartChanged()), this, SIGNAL(selStartChanged()));
  connect(this, &QQuickItem::paletteChanged, this, [this] { d_->refreshLook(); });
  host.area.hold();
  host.applyBorder();
  if (start_ == Start::PlacedAnew) host.guard.run([&] { host.control->InitProperties(); });
  host.guard.run([&] { host.area.release(); });
}

// A declaration is a form load: its values go straight into the fields,
// then the first Resize and Paint. Text (which a load gives only to a plain
// text box, and a Paint rewrites in the numeric styles) and SelStart (which
// the Paint moves) are then set through their setters.
void VekTextItem::componentComplete() {
  QQuickItem::componentComplete();
  Site& host = *d_;
  host.refreshLook();
  if (QObject* attached = accessibleAttachment(*this)) {
    connect(attached, SIGNAL(nameChanged()), this, SLOT(describeAgain()));
  }
  if (start_ == Start::Bare) {
    host.completed = true;
    host.shown = host.current();
    return;
  }
  const std::unique_ptr<PropertyStore> declared = std::move(host.staged);
  host.shown = host.current();
  // From here on a change of size is a Resize, with a Paint after it: the
  // implicit size follows what the first Paint leaves (a spinner's
  // MaxLength, for one).
  host.completed = true;
  host.enter([&] {
    if (declared) host.readStored(*declared, false);
    host.updateHints();
    host.measureTwips();
    host.control->Resize();
    host.control->Paint();
  });
  host.describe();
  if (!declared) return;
  for (const auto& [key, value] : declared->entries()) {
    if (key == "Text") host.enter([&] { host.control->setText(value); });
  }
  for (const auto& [key, value] : declared->entries()) {
    if (key == "SelStart") host.enter([&] { host.control->setSelStart(value); });
  }
}

vekText& VekTextItem::control() {
  return *d_->control;
}
ControlSite& VekTextItem::site() {
  return *d_;
}
QQuickItem* VekTextItem::txtBox() const {
  return &d_->box.input();
}
QQuickItem* VekTextItem::text2() const {
  return d_->field.item();
}
QQuickItem* VekTextItem::upDown1() const {
  return d_->upDown.item();
}
TxtBoxInput& VekTextItem::box() const {
  return d_->box;
}

// ---- properties ----

int VekTextItem::maxLength() {
  return d_->read<int>("MaxLength", toInteger, [&] {
    if (!d_->completed) return d_->control->fields().MaxLength;
    return d_->control->MaxLength();  // which hands the length to TxtBox, as the property's getter does
  });
}
void VekTextItem::setMaxLength(int length) {
  d_->write("MaxLength", std::int32_t{length}, [&] { d_->control->setMaxLength(std::int32_t{length}); });
}
int VekTextItem::decPlaces() {
  return d_->read<int>("DecPlaces", toInteger, [&] { return d_->control->DecPlaces(); });
}
void VekTextItem::setDecPlaces(int places) {
  d_->write("DecPlaces", std::int32_t{places}, [&] { d_->control->setDecPlaces(std::int32_t{places}); });
}
double VekTextItem::value() {
  return d_->read<double>("Value", toDouble, [&] { return d_->control->Value(); });
}
void VekTextItem::setValue(double value) {
  d_->write("Value", value, [&] { d_->control->setValue(value); });
}
QString VekTextItem::text() {
  return fromUtf8(d_->read<std::string>("Text", toText, [&] { return d_->control->Text(); }));
}
void VekTextItem::setText(const QString& text) {
  d_->write("Text", toUtf8(text), [&] { d_->control->setText(toUtf8(text)); });
}
int VekTextItem::controlStyle() {
  return d_->read<std::int32_t>("Style", toLong, [&] { return d_->control->Style(); });
}
void VekTextItem::setControlStyle(int style) {
  d_->write("Style", std::int32_t{style}, [&] { d_->control->setStyle(std::int32_t{style}); });
}
double VekTextItem::increment() {
  return d_->read<float>("Increment", toSingle, [&] { return d_->control->Increment(); });
}
void VekTextItem::setIncrement(double increment) {
  d_->write("Increment", increment, [&] { d_->control->setIncrement(increment); });
}
double VekTextItem::maxValue() {
  return d_->read<double>("MaxValue", toDouble, [&] { return d_->control->MaxValue(); });
}
void VekTextItem::setMaxValue(double value) {
  d_->write("MaxValue", value, [&] { d_->control->setMaxValue(value); });
}
double VekTextItem::minValue() {
  return d_->read<double>("MinValue", toDouble, [&] { return d_->control->MinValue(); });
}
void VekTextItem::setMinValue(double value) {
  d_->write("MinValue", value, [&] { d_->control->setMinValue(value); });
}
bool VekTextItem::wrap() {
  return d_->read<bool>("Wrap", toBool, [&] { return d_->control->Wrap(); });
}
void VekTextItem::setWrap(bool wrap) {
  d_->write("Wrap", wrap, [&] { d_->control->setWrap(wrap); });
}
int VekTextItem::alignment() {
  return d_->read<int>("Alignment", toInteger, [&] { return d_->control->Alignment(); });
}
void VekTextItem::setAlignment(int alignment) {
  d_->write("Alignment", std::int32_t{alignment},
            [&] { d_->control->setAlignment(std::int32_t{alignment}); });
}
int VekTextItem::appearance() {
  return d_->read<int>("Appearance", toInteger, [&] { return d_->control->Appearance(); });
}
void VekTextItem::setAppearance(int appearance) {
  d_->write("Appearance", std::int32_t{appearance},
            [&] { d_->control->setAppearance(std::int32_t{appearance}); });
}
uint VekTextItem::backColor() {
  return static_cast<uint>(
      d_->read<std::int32_t>("BackColor", toColour, [&] { return d_->control->BackColor(); }));
}
void VekTextItem::setBackColor(uint colour) {
  const auto value = static_cast<std::int32_t>(colour);
  d_->write("BackColor", value, [&] { d_->control->setBackColor(value); });
}
int VekTextItem::borderStyle() {
  return d_->read<int>("BorderStyle", toInteger, [&] { return d_->control->BorderStyle(); });
}
void VekTextItem::setBorderStyle(int style) {
  d_->write("BorderStyle", std::int32_t{style}, [&] { d_->control->setBorderStyle(std::int32_t{style}); });
}
QFont VekTextItem::font() {
  const FontRef given = d_->read<FontRef>("Font", toFont, [&] { return d_->control->Font(); });
  return given ? qt::toQFont(*given, d_->ambient) : d_->box.shownFont();
}
void VekTextItem::setFont(const QFont& font) {
  const FontRef value = qt::fromQFont(font, d_->dpiY());
  d_->write("Font", value, [&] { d_->control->setFont(value); });
}
uint VekTextItem::foreColor() {
  return static_cast<uint>(
      d_->read<std::int32_t>("ForeColor", toColour, [&] { return d_->control->ForeColor(); }));
}
void VekTextItem::setForeColor(uint colour) {
  const auto value = static_cast<std::int32_t>(colour);
  d_->write("ForeColor", value, [&] { d_->control->setForeColor(value); });
}
bool VekTextItem::hideSelection() const {
  return true;
}
bool VekTextItem::locked() {
  return d_->read<bool>("Locked", toBool, [&] { return d_->control->Locked(); });
}
void VekTextItem::setLocked(bool locked) {
  d_->write("Locked", locked, [&] { d_->control->setLocked(locked); });
}
bool VekTextItem::multiLine() const {
  return false;
}
int VekTextItem::selStart() {
  return d_->read<int>("SelStart", toLong, [&] { return d_->control->SelStart(); });
}
void VekTextItem::setSelStart(int caret) {
  d_->write("SelStart", std::int32_t{caret}, [&] { d_->control->setSelStart(std::int32_t{caret}); });
}

// ---- methods ----

void VekTextItem::describeAgain() {
  if (d_ && d_->completed) d_->describe();
}

void VekTextItem::stepUp() {
  d_->enter([&] { d_->control->StepUp(); });
}
void VekTextItem::stepDown() {
  d_->enter([&] { d_->control->StepDown(); });
}
void VekTextItem::showAboutBox() {
  d_->enter([&] { d_->control->ShowAboutBox(); });
}

void VekTextItem::readProperties(const QVariantMap& stored) {
  d_->enter([&] {
    PropertyStore values;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
      values.set(toUtf8(it.key()), storedVariant(toUtf8(it.key()), it.value()));
    d_->readStored(values);
  });
  requestPaint();
}

void VekTextItem::requestPaint() {
  if (d_->paintQueued) return;
  d_->paintQueued = true;
  // Queued: Paint rewrites the text and moves the constituents, which must
  // not happen in the middle of Qt Quick's own work or of the caller's.
  QMetaObject::invokeMethod(
      this,
      [this] {
        d_->paintQueued = false;
        d_->enter([&] { d_->control->Paint(); });
      },
      Qt::QueuedConnection);
}

// ---- the host's side ----

QSize VekTextItem::twipsSize() const {
  return {d_->twipsWidth, d_->twipsHeight};
}

void VekTextItem::setTwipsSize(int width, int height) {
  if (width < 0 || height < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  d_->twipsWidth = width;
  d_->twipsHeight = height;
  // The size change sends Resize from geometryChange; errors raised there
  // come back to this caller. When the pixels stay, Resize is sent here.
  HostGuard::Collecting collecting(d_->guard);
  const int sentBefore = d_->resizesSent;
  setSize(d_->area.scale().pixelSize(width, height));
  if (d_->resizesSent == sentBefore) d_->enter([&] { d_->control->Resize(); });
  collecting.raise();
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
  Site& host = *d_;
  host.area.applyAll();  // the client area changed with the size
  host.measureTwips();
  update();
  if (!host.completed) return;  // the first Resize comes when the declaration is complete
  ++host.resizesSent;
  host.enter([&] { host.control->Resize(); });
  if (host.autoPaint) requestPaint();
}

void VekTextItem::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (!d_) return;
  switch (change) {
    case ItemSceneChange:
    case ItemParentHasChanged:
      if (d_->completed) d_->refreshLook();
      d_->area.applyAll();  // another screen may have another resolution
      break;
    case ItemDevicePixelRatioHasChanged:
      d_->applyBorder();
      d_->area.applyAll();
      break;
    case ItemVisibleHasChanged:
      if (data.boolValue && d_->completed && d_->autoPaint) requestPaint();
      break;
    case ItemEnabledHasChanged: d_->looksChanged(); break;
    default: break;
  }
}

// The wheel steps a spinner that has the focus, once per notch; over any
// other control it goes on to the items beneath, so scrolling never changes
// a value.
void VekTextItem::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  const bool steps = d_ && d_->canStep() && d_->box.input().hasActiveFocus() && delta != 0;
  if (!steps) {
    event->ignore();
    return;
  }
  event->accept();
  d_->wheelRemainder += delta;
  const int notches = d_->wheelRemainder / kWheelNotch;
  d_->wheelRemainder -= notches * kWheelNotch;
  for (int i = 0; i < std::abs(notches); ++i) {
    if (!d_->enter([&] { notches > 0 ? d_->control->StepUp() : d_->control->StepDown(); })) break;
  }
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
  d_->box.input().forceActiveFocus(Qt::MouseFocusReason);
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
  look.border = d_->borderPixels();
  look.flat = d_->appearanceValue != 1;
  look.focused = d_->box.input().hasActiveFocus();
  look.enabled = isEnabled();
  look.field = d_->looks.field;
  drawFrame(*node, *window(), look, d_->looks.palette);
  return node;
}

}  // namespace vektext::qml
