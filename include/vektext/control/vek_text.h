#pragma once
// vekText: a text box, a number box with a fixed number of decimals, or a
// spinner, built from three constituents its host supplies (see
// platform/widgets.h). The class is split by idea over src/control/:
//   vek_text.cpp           construction and the twenty properties
//   events.cpp             the text box notifications passed on to the host
//   change_processing.cpp  repair of every text change, focus-exit commit
//   key_filter.cpp         what a typed character does
//   spinner.cpp            StepUp, StepDown and the arrow keys
//   layout.cpp             RefreshDisplay, PlaceConstituents, LayoutForStyle
//   number_on_show.cpp     the number the text on show denotes; Value made that number
//   persistence.cpp        InitProperties, ReadProperties, WriteProperties
//   property_table.cpp     the properties by name, for scripts and adapters
//   state.cpp              the state a host puts back after a failed call

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vektext/platform/widgets.h"
#include "vektext/runtime/variant.h"

namespace vektext {

// The values of Style and of BorderStyle.
enum vekStyle : std::int32_t { AsTextBox = 0, AsNumBox = 1, AsSpinner = 2 };
enum vekBorderStyle : std::int32_t { None = 0, FixedSingle = 1 };

// The instance's fields, all zero, False or empty when it is created.
struct vekTextFields {
  std::int16_t DotPos = 0;       // 1-based position of the first "." when last measured; 0 none
  std::string LastText;          // the text as last accepted; put back when an edit is rejected
  std::int16_t MaxLength = 0;    // most characters of the text; 0 = not set yet
  std::int16_t DecPlaces = 0;    // digits after the point; 0 = whole numbers
  std::int16_t IntDigits = 0;    // digits allowed before the point
  double Value = 0.0;            // the numeric value
  std::int32_t Style = 0;        // a vekStyle; any value is kept
  float Increment = 0.0f;        // the spinner's step
  double MaxValue = 0.0;         // upper bound, used only while above 0
  double MinValue = 0.0;         // lower bound
  bool Wrap = false;             // stepping past one bound continues at the other
  std::int16_t MaxValueLen = 0;  // characters MaxValue needs with its decimals
  std::int32_t Max = 0;          // stored under "Max" and carried through, used by nothing else
};

class vekText final : private TextBoxListener, private UpDownListener {
 public:
  // A control on the host operations `site` gives, its fields zero until
  // InitProperties or ReadProperties.
  explicit vekText(ControlSite& site);
  ~vekText() override;
  vekText(const vekText&) = delete;
  vekText& operator=(const vekText&) = delete;

  // The interface, in order. Setters take a variant and convert it.
  std::int16_t MaxLength();  // also gives TxtBox the stored maximum length
  void setMaxLength(const Variant& v);
  std::int16_t DecPlaces() const;
  void setDecPlaces(const Variant& v);
  double Value() const;
  void setValue(const Variant& v);
  std::string Text() const;
  void setText(const Variant& v);
  std::int32_t Style() const;
  void setStyle(const Variant& v);
  float Increment() const;
  void setIncrement(const Variant& v);
  double MaxValue() const;
  void setMaxValue(const Variant& v);
  double MinValue() const;
  void setMinValue(const Variant& v);
  bool Wrap() const;
  void setWrap(const Variant& v);
  std::int16_t Alignment() const;
  void setAlignment(const Variant& v);
  std::int16_t Appearance() const;
  void setAppearance(const Variant& v);
  std::int32_t BackColor() const;
  void setBackColor(const Variant& v);
  std::int16_t BorderStyle() const;
  void setBorderStyle(const Variant& v);
  bool Enabled() const;
  void setEnabled(const Variant& v);
  FontRef Font() const;
  void setFont(const Variant& v);
  std::int32_t ForeColor() const;
  void setForeColor(const Variant& v);
  bool HideSelection() const;
  bool Locked() const;
  void setLocked(const Variant& v);
  bool MultiLine() const;
  void ShowAboutBox();
  std::int32_t SelStart() const;
  void setSelStart(const Variant& v);

  // The properties by name (the interface's names, case-sensitive), as
  // variants: what scripts, hosts and designers need to address a property
  // without a list of their own. A property's declaration is here once.
  struct PropertyInfo {
    const char* name;          // as the interface spells it, and the key it is stored under
    Variant::Type type;        // what it holds: Integer, Long, Single, Double, Boolean, String or Font
    bool colour;               // a colour value: beyond 0x7FFFFFFF, the bit pattern of a system colour
    bool stored;               // kept with the form (HideSelection and MultiLine are not)
    Variant (*get)(vekText&);  // the property's getter
    void (*set)(vekText&, const Variant&);    // its setter, with its rules; nullptr: read-only
    Variant (*current)(const vekText&);       // its value now, without the getter's side effects
    Variant (*convert)(const Variant&);       // a stored value read as a form load reads it
    Variant (*defaultValue)(const vekText&);  // what a load gives when the form does not store it
  };
  static const std::vector<PropertyInfo>& properties();            // in the interface's order
  static const PropertyInfo* findProperty(std::string_view name);  // null for an unknown name

  // Notifications of the container.
  void InitProperties();
  void ReadProperties(PropertyBag& bag);
  void WriteProperties(PropertyBag& bag);
  void Paint() { RefreshDisplay(); }
  void Resize() { LayoutForStyle(); }
  void ExitFocus();

  // Stepping the spinner, as the up-down button and the arrow keys do.
  void StepUp();
  void StepDown();
  // Whether the user may step now: a spinner, enabled, not locked. The arrow
  // keys ask it, and so does a host for the ways it adds (a wheel, a menu).
  bool StepEnabled() const;

  // The instance's fields, for hosts and tools that show them.
  const vekTextFields& fields() const { return f_; }

  // The control's state before a call, which a host that promises its own
  // callers all or nothing puts back after the call failed (the Qt widget
  // does). The control's own properties keep what an error leaves behind.
  // restore puts the fields, TxtBox's text and caret back as they were, with
  // no change processing and no event, and arranges the constituents again.
  struct State {
    vekTextFields fields;  // every field
    std::string text;      // TxtBox's
    std::int32_t caret;    // TxtBox's
  };
  State state() const;               // the state now
  void restore(const State& state);  // puts `state` back

 private:
  friend class vekTextInternals;  // tools and tests: vek_text_internals.h

  // The display format and the reading of a number at the start of a text.
  std::string FormatValue(double v) const;
  static double LeadingNumber(std::string_view text);
  // The number pattern the display format stands for ("####0.00").
  std::string DisplayPattern() const;

  // The display refresh (Paint and five setters) and its two halves of the
  // arrangement (LayoutForStyle also on Resize).
  void RefreshDisplay();
  void PlaceConstituents();
  void LayoutForStyle();

  // TextBoxListener: TxtBox's notifications.
  void onChange() override;
  void onClick() override;
  void onDblClick() override;
  void onKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void onKeyPress(std::int16_t& KeyAscii) override;
  void onKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void onMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void onMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void onMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  // UpDownListener: UpDown1's clicks.
  void onUpClick() override;
  void onDownClick() override;

  void filterKey(std::int16_t& KeyAscii);
  bool userMayStep() const;  // enabled and not locked: the button halves' gate
  bool isNumericStyle() const { return f_.Style != AsTextBox; }
  // The number of the text on show (number_on_show.cpp). showValue writes
  // `formatted`, which is FormatValue(Value), into TxtBox and makes Value the
  // number on show, also when the text already showed it and the write ran
  // nothing. textChanging starts every change notification.
  void showValue(const std::string& formatted);
  std::optional<double> numberOnShow();
  double leadingNumberOnShow();
  std::int64_t pointOnShow();  // pointPosition of the text on show
  // True when the text on show is known to be ASCII (a number shows only
  // digits, sign, point and blanks); false when not known.
  bool asciiOnShow() const { return shown_.known && shown_.number.has_value(); }
  void textChanging();

  ControlSite& site_;
  TextBox& TxtBox;
  Widget& Text2;
  UpDown& UpDown1;
  Container& UserControl;
  vekTextFields f_;
  int rejecting_ = 0;           // rejections of the change processing in progress, nested by re-entry
  std::string candidateStart_;  // the start of a long typed candidate (key_filter.cpp), kept for its room
  struct NumberOnShow {
    bool known = false;            // false: the text is read when asked
    std::optional<double> number;  // nothing: the text denotes no number
  };
  NumberOnShow shown_;              // the number the text on show denotes, while known
  std::optional<double> writing_;   // the number of the formatted text being written
  bool writingLastText_ = false;    // the text being written is LastText itself
  bool lastTextOnShow_ = false;     // this notification is of LastText's own write
  std::int64_t writingPoint_ = -1;  // the point's position in the formatted text being written
  std::int64_t pointOnShow_ = -1;   // in the text on show, while known; -1 when not
  std::uint64_t textChanges_ = 0;   // change notifications so far
};

}  // namespace vektext
