/*
 * Runs the press-and-repeat cycle of the two halves on one QBasicTimer whose events the owner
 * hands to tick. press clicks at once and starts the delay; tick switches to the repeat and clicks
 * while the pointer is on the held half. Each click runs through the guard, and a failing click
 * calls stop.
 */
#include "button_pair_presses.h"

namespace vektext::qt {

bool ButtonPairPresses::press(ButtonHalf half, int delayMs) {
  // A second press while a half is held is refused, so two halves never repeat at once.
  if (half == ButtonHalf::None || held_ != ButtonHalf::None) return false;
  held_ = half;
  over_ = true;
  repeating_ = false;
  redraw_();
  timer_.start(delayMs, &timerOwner_);
  click(half);
  return true;
}

void ButtonPairPresses::moveTo(ButtonHalf at) {
  if (held_ == ButtonHalf::None) return;
  const bool over = at == held_;
  if (over != over_) {
    over_ = over;
    redraw_();
  }
}

bool ButtonPairPresses::tick(int timerId, int repeatMs) {
  if (timerId != timer_.timerId()) return false;
  if (!repeating_) {
    repeating_ = true;
    // Starting the running QBasicTimer again replaces its interval, so after the first tick it
    // fires every repeatMs.
    timer_.start(repeatMs, &timerOwner_);
  }
  if (over_) click(held_);
  return true;
}

void ButtonPairPresses::click(ButtonHalf half) {
  const bool completed = guard_.run([&] {
    if (!listener_) return;
    if (half == ButtonHalf::Up) {
      listener_->onUpClick();
    } else {
      listener_->onDownClick();
    }
  });
  if (!completed) stop();  // an error ends the repeat: it would only fail again
}

void ButtonPairPresses::stop() {
  timer_.stop();
  // Redraws only when a half was held, so stopping while idle changes nothing on screen.
  if (held_ != ButtonHalf::None) redraw_();
  held_ = ButtonHalf::None;
  over_ = false;
  repeating_ = false;
}

}  // namespace vektext::qt
