#pragma once
// The boundary between Qt and the control: no error may travel into Qt's
// event loop, its property system or the QML engine. Every Qt event handler,
// timer, queued call and property accessor runs the control through
// HostGuard::run, which turns an error into a report (the error signal of
// the widget or of the QML item) and ends that handler.
//
// A direct call of the host that makes Qt deliver events to the control (a
// resize from setTwipsSize) collects instead: the first error is kept and
// raised to that caller once Qt has returned.

#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "vektext/runtime/error.h"

namespace vektext::qt {

class HostGuard {
 public:
  using Report = std::function<void(int number, const std::string& description)>;
  explicit HostGuard(Report report) : report_(std::move(report)) {}

  // Runs f. True when it completed; false when it raised an error, which has
  // then been reported (or collected).
  template <class F>
  bool run(F&& f) noexcept {
    try {
      std::forward<F>(f)();
      return true;
    } catch (const Error& e) {
      fail(e.number(), e.description());
    } catch (const std::bad_alloc&) {
      fail(static_cast<int>(ErrorNumber::OutOfMemory), standardDescription(ErrorNumber::OutOfMemory));
    } catch (const std::exception& e) {
      fail(static_cast<int>(ErrorNumber::InvalidCall), e.what());
    } catch (...) {
      fail(static_cast<int>(ErrorNumber::InvalidCall), standardDescription(ErrorNumber::InvalidCall));
    }
    return false;
  }

  // While a Collecting object lives, errors are kept for its owner; its
  // raise() throws the first one.
  class Collecting {
   public:
    explicit Collecting(HostGuard& guard) : guard_(guard), outer_(guard.collecting_) {
      guard_.collecting_ = this;
    }
    ~Collecting() { guard_.collecting_ = outer_; }
    Collecting(const Collecting&) = delete;
    Collecting& operator=(const Collecting&) = delete;
    void raise() {
      if (error_) throw Error(error_->first, error_->second);
    }

   private:
    friend class HostGuard;
    HostGuard& guard_;
    Collecting* outer_;
    std::optional<std::pair<int, std::string>> error_;  // the first error collected
  };

 private:
  void fail(int number, const std::string& description) noexcept {
    if (collecting_) {
      if (!collecting_->error_) {
        try {
          collecting_->error_.emplace(number, description);
        } catch (...) {
        }
      }
      return;
    }
    try {
      report_(number, description);
    } catch (...) {
      // A report that fails itself has nowhere left to go.
    }
  }

  Report report_;
  Collecting* collecting_ = nullptr;
};

}  // namespace vektext::qt
