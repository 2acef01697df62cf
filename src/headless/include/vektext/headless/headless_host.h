#pragma once
// The headless host: an in-memory widget layer behind every host operation,
// a recorder of what the host observes, and the user's actions at the text
// box and the up-down button. It runs the control without any toolkit, for
// tests, benchmarks and `vektext play`.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vektext/headless/headless_about.h"
#include "vektext/headless/host_handlers.h"
#include "vektext/host/editing_text_box.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/property_store.h"
#include "vektext/platform/widgets.h"

namespace vektext {

class vekText;

namespace headless {

// Receives each observation as one line of the play trace ("event Change",
// "changed Value", ...). Lines arrive in the order things happen.

// The front-to-back order of the three constituents.
class Stacking {
 public:
  void toFront(const std::string& name);                                  // brings one in front
  const std::vector<std::string>& frontToBack() const { return order_; }  // their names

 private:
  std::vector<std::string> order_{"UpDown1", "Text2", "TxtBox"};
};

// A constituent in memory: its place, visibility and stacking.
class HeadlessWidget : public virtual Widget {
 public:
  // The constituent `name`, at its created place.
  HeadlessWidget(std::string name, Stacking& stacking, const created::Place& created);
  std::int32_t left() const override { return left_; }
  void setLeft(std::int32_t twips) override { left_ = twips; }
  std::int32_t top() const override { return top_; }
  void setTop(std::int32_t twips) override { top_ = twips; }
  std::int32_t width() const override { return width_; }
  void setWidth(std::int32_t twips) override;
  std::int32_t height() const override { return height_; }
  void setHeight(std::int32_t twips) override;
  bool visible() const override { return visible_; }
  void setVisible(bool visible) override { visible_ = visible; }
  void zOrder() override { stacking_.toFront(name_); }
  const std::string& name() const { return name_; }  // "TxtBox", "Text2" or "UpDown1"

 private:
  std::string name_;
  Stacking& stacking_;
  std::int32_t left_, top_, width_, height_;
  bool visible_ = true;
};

// The text box: the editing every host shares (host::EditingTextBox) over
// an in-memory text and selection, with no undo and no clipboard.
class HeadlessTextBox final : public HeadlessWidget, public host::EditingTextBox {
 public:
  // The box `name` at its created place, in `font`.
  HeadlessTextBox(std::string name, Stacking& stacking, const created::Place& created, FontRef font);

  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  FontRef font() const override { return font_; }
  void setFont(FontRef font) override;

  std::int32_t selLength() const { return selection_.length; }  // characters selected from selStart

  // The user at the box. Each raises the notifications a real box raises, in
  // order; errors raised by the listener propagate to the caller.
  void typeCharacter(char32_t c);
  void pressKey(std::int16_t keyCode);  // Backspace, Enter, Delete, arrows, Home, End
  // Clicking the caret to a place, pasting; a mouse button pressed, the
  // mouse moved, a button released.
  void putCaret(std::int32_t caret) { select(caret, 0); }
  void paste(const std::string& text);  // not UTF-8: error 5
  enum class Mouse { Down, Move, Up };  // which mouse notification
  void mouse(Mouse what, std::int16_t button, std::int16_t shift, float x, float y);  // raises `what`

 private:
  host::Selection selection() const override { return selection_; }
  void showSelection(host::Selection selection) override { selection_ = selection; }
  void showText(const std::string&, host::Selection selection) override { selection_ = selection; }

  host::Selection selection_;  // the caret, or the selection, in characters
  bool enabled_ = true;
  FontRef font_;
};

// The up-down button in memory.
class HeadlessUpDown final : public HeadlessWidget, public UpDown {
 public:
  using HeadlessWidget::HeadlessWidget;  // the button `name` at its created place
  void setListener(UpDownListener* listener) override { listener_ = listener; }
  // The user clicks one half.
  void clickUp();
  void clickDown();

 private:
  UpDownListener* listener_ = nullptr;
};

// The container in memory: it records the control's events as lines of the
// trace and runs the handlers a script sets.
class HeadlessContainer final : public Container {
 public:
  explicit HeadlessContainer(LineSink sink);  // records to `sink`

  std::int16_t appearance() const override { return appearance_; }
  void setAppearance(std::int16_t appearance) override;
  std::int16_t borderStyle() const override { return borderStyle_; }
  void setBorderStyle(std::int16_t style) override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  std::int32_t width() const override { return width_; }
  std::int32_t height() const override { return height_; }
  FontRef ambientFont() const override { return ambientFont_; }
  void propertyChanged(std::string_view name) override;

  void raiseChange() override;
  void raiseClick() override;
  void raiseDblClick() override;
  void raiseKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void raiseKeyPress(std::int16_t& KeyAscii) override;
  void raiseKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void raiseMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void raiseMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void raiseMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;

  // The host's side.
  void setSize(std::int32_t width, std::int32_t height);  // negative: 380
  // From now on the handler of `event` sets `argument` to `value`; the value
  // must fit the argument's type (checked by the caller of this function).
  void setHandler(const std::string& event, const std::string& argument, double value) {
    handlers_.set(event, argument, value);
  }
  void clearHandler(const std::string& event) { handlers_.clear(event); }  // no handler again
  // Called for every raised event after it was recorded and the handler ran.
  std::function<void(const std::string& event)> onEvent;
  // Writes one line of the trace.
  void emit(const std::string& line) const {
    if (sink_) sink_(line);
  }

 private:
  void raiseMouse(const char* name, std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);

  LineSink sink_;
  std::int16_t appearance_ = 1;
  std::int16_t borderStyle_ = 0;
  bool enabled_ = true;
  std::int32_t width_ = created::ContainerWidth;
  std::int32_t height_ = created::ContainerHeight;
  FontRef ambientFont_;
  HostHandlers handlers_;
};

// One control's host: its constituents as created, its container and the
// user's actions with the rules of what a user can do (nothing while the
// control or its text box is disabled; no click on a hidden up-down button).
class HeadlessHost final : public ControlSite {
 public:
  // Without a sink nothing is traced (and no line is built).
  explicit HeadlessHost(LineSink sink = {});
  ~HeadlessHost() override;

  TextBox& txtBox() override { return txt_; }
  Widget& text2() override { return text2_; }
  UpDown& upDown1() override { return upDown_; }
  Container& userControl() override { return container_; }
  AboutPlatform* aboutPlatform() override { return &about_; }
  HeadlessAbout& about() { return about_; }  // the about dialog's platform

  // The constituents, the container and the stacking, as this host has them.
  HeadlessTextBox& box() { return txt_; }
  const HeadlessTextBox& box() const { return txt_; }
  HeadlessWidget& frame() { return text2_; }
  const HeadlessWidget& frame() const { return text2_; }
  HeadlessUpDown& button() { return upDown_; }
  const HeadlessUpDown& button() const { return upDown_; }
  HeadlessContainer& container() { return container_; }
  const Stacking& stacking() const { return stacking_; }

  // The user's actions.
  void type(const std::string& text);
  void key(std::int16_t keyCode);
  void caret(std::int32_t position);
  void select(std::int32_t start, std::int32_t length);
  void paste(const std::string& text);
  void click();
  void dblClick();
  void mouse(HeadlessTextBox::Mouse what, std::int16_t button, std::int16_t shift, float x, float y);
  void up();
  void down();

 private:
  bool userCanReachBox() const;

  Stacking stacking_;
  HeadlessContainer container_;
  HeadlessTextBox txt_;
  HeadlessWidget text2_;
  HeadlessUpDown upDown_;
  HeadlessAbout about_{
      [this](const std::string& line) { container_.emit(line); }};  // its lines join the trace
};

// The headless host's property bag.
using MemoryPropertyBag = PropertyStore;

}  // namespace headless
}  // namespace vektext
