#pragma once
// The presses of UpDown1's two halves, whatever draws them (a widget or a
// Qt Quick item). A press on a half clicks it at once; held down, it clicks
// again after an initial delay and then at a repeat rate, while the pointer
// stays on it:
//
//   state    event                               action                         next
//   idle     left press on a half                click it, start the delay      delay
//   delay    delay over                          click if the pointer is on it  repeat
//   repeat   repeat tick                         click if the pointer is on it  repeat
//   delay,   release, grab lost, hidden,         stop the timer                 idle
//   repeat   disabled, or an error raised by a click
//
// Moving off the half only pauses the clicks (the half is drawn raised);
// moving back resumes them.

#include <QBasicTimer>
#include <QObject>
#include <cstdint>
#include <functional>

#include "host_guard.h"
#include "vektext/platform/widgets.h"

namespace vektext::qt {

enum class ButtonHalf : std::uint8_t { None, Up, Down };

class ButtonPairPresses {
 public:
  // The timer's events go to `timerOwner`, which hands them to tick();
  // `redraw` is called whenever the look of a half changes.
  ButtonPairPresses(HostGuard& guard, QObject& timerOwner, std::function<void()> redraw)
      : guard_(guard), timerOwner_(timerOwner), redraw_(std::move(redraw)) {}

  void setListener(vektext::UpDownListener* listener) { listener_ = listener; }

  ButtonHalf held() const { return held_; }
  // The half held down is drawn sunk while the pointer is on it.
  bool sunken() const { return held_ != ButtonHalf::None && over_; }

  // A left press on `half`: false (not taken) off the halves or while one is held.
  bool press(ButtonHalf half, int delayMs);
  // The pointer moved to `at` while a half may be held.
  void moveTo(ButtonHalf at);
  // A timer event: false when it is not this timer's. `repeatMs` is the
  // interval of the repeat that follows the delay.
  bool tick(int timerId, int repeatMs);
  // Back to idle.
  void stop();

 private:
  void click(ButtonHalf half);

  HostGuard& guard_;
  QObject& timerOwner_;
  std::function<void()> redraw_;
  vektext::UpDownListener* listener_ = nullptr;
  QBasicTimer timer_;                   // the initial delay, then the repeat ticks
  ButtonHalf held_ = ButtonHalf::None;  // the half held down; None when idle
  bool over_ = false;                   // the pointer is on the half held down
  bool repeating_ = false;              // the initial delay is over
};

}  // namespace vektext::qt
