#pragma once
// The host operations the control's logic runs against. A widget layer (the
// headless host, the Qt adapter, any later toolkit) implements these; the
// control reaches its host through nothing else. Positions and sizes are in
// twips (1/1440 inch). Operations raise vektext::Error for values they refuse.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vektext/runtime/error.h"
#include "vektext/runtime/variant.h"

namespace vektext {

// Placement shared by every constituent.
class Widget {
 public:
  virtual ~Widget() = default;
  virtual std::int32_t left() const = 0;  // the left edge, from the container's
  virtual void setLeft(std::int32_t twips) = 0;
  virtual std::int32_t top() const = 0;  // the top edge, from the container's
  virtual void setTop(std::int32_t twips) = 0;
  virtual std::int32_t width() const = 0;          // the size
  virtual void setWidth(std::int32_t twips) = 0;   // negative: error 380
  virtual std::int32_t height() const = 0;         // the size
  virtual void setHeight(std::int32_t twips) = 0;  // negative: error 380
  virtual bool visible() const = 0;                // whether it is shown
  virtual void setVisible(bool visible) = 0;
  virtual void zOrder() = 0;  // bring in front of its siblings
};

// What a text box tells its owner. Arguments are by reference: what the owner
// leaves in them is what the text box goes on with (KeyAscii 0 inserts nothing).
class TextBoxListener {
 public:
  virtual ~TextBoxListener() = default;
  // The text box's events, each as the control's event of the same name.
  virtual void onChange() = 0;
  virtual void onClick() = 0;
  virtual void onDblClick() = 0;
  virtual void onKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) = 0;
  virtual void onKeyPress(std::int16_t& KeyAscii) = 0;
  virtual void onKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) = 0;
  virtual void onMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
  virtual void onMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
  virtual void onMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
};

// A single-line text box. Its text is UTF-8 (see runtime/utf8.h), and the
// caret and the maximum length count characters (code points), not bytes.
// setText with a different text raises onChange before it returns and puts the
// caret at 0; an equal text does nothing. The maximum length limits what the
// user types or pastes, never what a program writes.
class TextBox : public virtual Widget {
 public:
  virtual void setListener(TextBoxListener* listener) = 0;  // who hears its events

  // The text itself, valid until the next change of the text.
  virtual const std::string& text() const = 0;
  virtual void setText(const std::string& text) = 0;
  virtual std::int32_t selStart() const = 0;
  virtual void setSelStart(std::int32_t caret) = 0;    // beyond the end: the end; negative: 380
  virtual void setMaxLength(std::int32_t length) = 0;  // 0 = no limit; negative: 380

  virtual std::int16_t alignment() const = 0;             // 0 left, 1 right, 2 centre
  virtual void setAlignment(std::int16_t alignment) = 0;  // outside 0..2: 380
  virtual std::int32_t backColor() const = 0;             // a colour value (platform/system_colours.h)
  virtual void setBackColor(std::int32_t colour) = 0;
  virtual std::int32_t foreColor() const = 0;  // the text's colour value
  virtual void setForeColor(std::int32_t colour) = 0;
  virtual bool enabled() const = 0;  // whether it takes the user's input
  virtual void setEnabled(bool enabled) = 0;
  virtual bool locked() const = 0;  // the text can be selected, not changed
  virtual void setLocked(bool locked) = 0;
  virtual FontRef font() const = 0;        // the object itself, shared
  virtual void setFont(FontRef font) = 0;  // takes the object by reference
  virtual bool hideSelection() const = 0;  // the selection hidden without the focus
  virtual bool multiLine() const = 0;      // more than one line
};

// What an up-down button tells its owner.
class UpDownListener {
 public:
  virtual ~UpDownListener() = default;
  virtual void onUpClick() = 0;    // a click on the upper half
  virtual void onDownClick() = 0;  // a click on the lower half
};

// An up-down button: two halves, each stepping one way.
class UpDown : public virtual Widget {
 public:
  virtual void setListener(UpDownListener* listener) = 0;  // who hears its clicks
};

// The property bag of the stored settings.
class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  // The stored value, or defaultValue when the name is not stored.
  virtual Variant readProperty(std::string_view name, const Variant& defaultValue) = 0;
  // Stores the value; one equal to the default may be left out of the store.
  virtual void writeProperty(std::string_view name, const Variant& value,
                             const std::optional<Variant>& defaultValue) = 0;
};

// The control's own container and its link to the host.
class Container {
 public:
  virtual ~Container() = default;
  virtual std::int16_t appearance() const = 0;              // 0 flat, 1 3-D
  virtual void setAppearance(std::int16_t appearance) = 0;  // 0 flat, 1 3-D; else 380
  virtual std::int16_t borderStyle() const = 0;             // 0 none, 1 fixed single
  virtual void setBorderStyle(std::int16_t style) = 0;      // 0 none, 1 fixed single; else 380
  virtual bool enabled() const = 0;                         // whether the control takes the user's input
  virtual void setEnabled(bool enabled) = 0;
  // The outer size in twips, border included.
  virtual std::int32_t width() const = 0;
  virtual std::int32_t height() const = 0;
  virtual FontRef ambientFont() const = 0;  // the font of the form the control is on

  // Tells the host's designer that a stored property changed.
  virtual void propertyChanged(std::string_view name) = 0;

  // Raise the control's events to the host; return after its handler ran,
  // with the by-reference arguments as the handler left them.
  virtual void raiseChange() = 0;
  virtual void raiseClick() = 0;
  virtual void raiseDblClick() = 0;
  virtual void raiseKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) = 0;
  virtual void raiseKeyPress(std::int16_t& KeyAscii) = 0;
  virtual void raiseKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) = 0;
  virtual void raiseMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
  virtual void raiseMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
  virtual void raiseMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;

 protected:
  // Appearance and BorderStyle each take 0 or 1: the value, or error 380.
  static std::int16_t checkedFrameSetting(std::int16_t value) {
    if (value < 0 || value > 1) throw Error(ErrorNumber::InvalidPropertyValue);
    return value;
  }
};

class AboutPlatform;  // the about dialog's platform: vektext/about/about_platform.h

// Everything one control instance is given by its host: its three
// constituents and its container.
class ControlSite {
 public:
  virtual ~ControlSite() = default;
  // The three constituents and the container.
  virtual TextBox& txtBox() = 0;
  virtual Widget& text2() = 0;
  virtual UpDown& upDown1() = 0;
  virtual Container& userControl() = 0;
  // The forms, screen, beep and random numbers the about dialog needs; a host
  // without one shows no about dialog.
  virtual AboutPlatform* aboutPlatform() { return nullptr; }
};

}  // namespace vektext
