/*
 * Carries out the play backend on an in-memory host. create builds a new HeadlessHost around the
 * given sink and a vekText on it. User actions and read-outs go to that host or its text box, and
 * container notifications go to the control. Both pointers are null until the first create, so
 * every member but the constructor and destructor needs create to have run.
 */
#pragma once
// The play backend on the in-memory host.

#include <memory>

#include "vektext/control/vek_text.h"
#include "vektext/play/play_backend.h"

namespace vektext::play {

class HeadlessBackend final : public PlayBackend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  void create(headless::LineSink sink) override;
  // Dereferences control_, which is null before the first create.
  vekText& control() override { return *control_; }

  void setSize(std::int32_t width, std::int32_t height) override;
  void resize() override { control_->Resize(); }
  void paint() override { control_->Paint(); }
  void exitFocus() override { control_->ExitFocus(); }
  void setHandler(const std::string& event, const std::string& argument, double value) override;
  void clearHandler(const std::string& event) override;

  void type(const std::string& text) override { host_->type(text); }
  void key(std::int16_t keyCode) override { host_->key(keyCode); }
  void caret(std::int32_t position) override { host_->caret(position); }
  void select(std::int32_t start, std::int32_t length) override { host_->select(start, length); }
  void paste(const std::string& text) override { host_->paste(text); }
  void click() override { host_->click(); }
  void dblClick() override { host_->dblClick(); }
  void mouse(headless::HeadlessTextBox::Mouse what, std::int16_t button, std::int16_t shift, float x,
             float y) override {
    host_->mouse(what, button, shift, x, y);
  }
  void up() override { host_->up(); }
  void down() override { host_->down(); }

  std::string boxText() override { return host_->box().text(); }
  // The caret read-out is the box's selection start.
  std::int32_t boxCaret() override { return host_->box().selStart(); }
  std::int32_t boxMaxLength() override { return host_->box().maxLength(); }
  std::array<WidgetPlacement, 3> placements() override;
  std::vector<std::string> frontToBack() override { return host_->stacking().frontToBack(); }

  // Lets the about commands reach the current host's about dialog; a reference taken from it goes
  // stale at the next create, which replaces the host.
  headless::HeadlessHost& host() { return *host_; }

 private:
  // Replaced by each create; the control is built on *host_, so the control must go before its
  // host does.
  std::unique_ptr<headless::HeadlessHost> host_;
  std::unique_ptr<vekText> control_;
};

}  // namespace vektext::play
