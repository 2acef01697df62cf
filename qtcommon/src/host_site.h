#pragma once
// HostSite: what the site of the widget and the site of the Qt Quick item do
// alike. Each adapter's Site derives from it, makes its constituents from its
// toolkit's parts and raises the control's events as its own signals; the
// rules below are written once:
//
//   container   the frame settings, the border and the outer size in twips
//               (host::HostContainer), the wheel's notches
//   entries     every call into the control runs as an entry: placements are
//               batched until the outermost ends, errors go to the error
//               signal, and the host follows the control's state after it
//   form loads  the property system's writes while a form is made are staged
//               and read back as the form's values (host::FormLoad); after
//               the load every write is the property's setter
//   Paint       queued, one for a burst of requests; Resize after every new
//               size the toolkit gives, and Paint after it
//   stepping    the wheel and the host's own ways to step pass the control's
//               gate (StepEnabled), as the arrows and the buttons do

#include <QChar>
#include <QFont>
#include <QLocale>
#include <QObject>
#include <QSize>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <string_view>
#include <utility>

#include "host_guard.h"
#include "units.h"
#include "vektext/control/vek_text.h"
#include "vektext/host/constituent_placement.h"
#include "vektext/host/form_load.h"
#include "vektext/host/host_container.h"
#include "vektext/platform/property_store.h"
#include "vektext/platform/widgets.h"

namespace vektext::qt {

class HostSite : public vektext::ControlSite, public host::HostContainer {
 public:
  explicit HostSite(HostGuard::Report report) : guard(std::move(report)) {}
  ~HostSite() override;
  HostSite(const HostSite&) = delete;
  HostSite& operator=(const HostSite&) = delete;

  vektext::Container& userControl() override { return *this; }

  // ---- entries ----

  // One call into the control from the host or from the toolkit. The
  // constituents are moved once, when the outermost entry ends; the host
  // follows the control's state then.
  class Entry {
   public:
    explicit Entry(HostSite& site);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    HostSite& site_;
  };
  // Runs f as an entry; an error goes to the error signal. True when it completed.
  template <class F>
  bool enter(F&& f) {
    return guard.run([&] {
      Entry entry(*this);
      std::forward<F>(f)();
    });
  }
  // A call of the host's own API, all or nothing: an entry whose error goes
  // to the error signal after the control was put back as it was before the
  // call (its fields, text and caret; Change events already raised stay
  // raised). True when it completed.
  template <class F>
  bool call(F&& f) {
    return guard.run([&] {
      Entry entry(*this);
      const vekText::State before = control->state();
      try {
        std::forward<F>(f)();
      } catch (...) {
        control->restore(before);
        throw;
      }
    });
  }

  // ---- form loads ----

  bool loading() const { return !loaded_; }
  // A property through the property system, by its name in the control's
  // table: while a form loads, the form's value and a staged write; after
  // it, the control's value, and its setter (at design time, a load of the
  // one value). Errors go to the error signal and leave the control as it was.
  QVariant readProperty(std::string_view name);
  void writeProperty(std::string_view name, const QVariant& value);
  // Stored values (keys as the control stores them), read as a load over
  // what the control holds, then the display refreshed: all or nothing, a
  // value the load or its refresh refuses leaves the control as it was.
  // Another Paint follows from the event loop. True when it took.
  bool readStored(const QVariantMap& values, host::TextOnLoad text = host::TextOnLoad::Kept);
  bool readStored(const PropertyStore& values, host::TextOnLoad text);
  Variant storedValue(std::string_view key, const QVariant& value) const;

  // With the locale's option on, a number box or spinner shows the locale's
  // decimal separator in place of the point (shown_text.h). followSeparator
  // tells the box after anything that may change it: an entry, the option,
  // the locale.
  bool localeDecimalPoint = false;
  void followSeparator();

  // At design time (a widget Designer's plugin made), a write through the
  // property system is a stored value, applied as a form load applies it;
  // run-time writes and the typed setters keep the setters' rules.
  bool designTime = false;

  // ---- Paint and Resize ----

  // Whether the host sends Paint itself, after size changes and when shown.
  bool autoPaint = true;
  // Queues one Paint: requests made before it runs make one. Queued, because
  // Paint rewrites the text and moves the constituents, which must not happen
  // inside the toolkit's own painting or in the middle of the caller's work.
  // The Paints every control of the thread queued run from one posted
  // event, in the order they were asked for: a form of many controls shown
  // at once wakes the event loop once, not once per control.
  void requestPaint();
  // The outer size the host sets in twips: the toolkit is resized, which
  // sends Resize; where its pixels stay, Resize is sent here. A negative size
  // (380) and an error of the Resize go to the error signal.
  void setHostSize(std::int32_t width, std::int32_t height);
  // The toolkit gave the control a new size in pixels: the constituents
  // follow, the twips are measured, and once the control is in use a size
  // other than the one last notified is Resize, with Paint after it.
  void sized(QSize pixels);

  // ---- stepping and the focus ----

  // A wheel turn over the control: true when it steps (a spinner whose box
  // has the focus), once per notch; else it goes on to what is beneath.
  bool wheel(int angleDelta, bool boxHasFocus);
  bool canStep() const { return control && control->StepEnabled(); }
  bool step(bool up);
  // The focus left the control: ExitFocus. True when it ran to its end
  // (editing is then finished).
  bool exitFocus();

  HostGuard guard;
  std::unique_ptr<vekText> control;
  host::FormLoad load;

 protected:
  virtual host::ConstituentArea& area() = 0;
  virtual TwipsScale scale() const = 0;
  // The font objects of the control and the fonts the toolkit shows.
  virtual FontRef fontFromQt(const QFont& font) const = 0;
  virtual QFont fontToQt(const Font& font) const = 0;
  // Resizes the toolkit's widget or item.
  virtual void resizeTo(QSize pixels) = 0;
  // The locale the host shows numbers in, and the separator its box shows.
  virtual QLocale locale() const = 0;
  virtual void showSeparator(QChar separator) = 0;
  // Before every entry (the widget ends a form load on first use), after the
  // outermost (the host follows the control's state), and when a write was
  // staged.
  virtual void beforeEntry() {}
  virtual void afterEntry() noexcept {}
  virtual void staged() {}
  // Whether the toolkit has finished making the host: a Qt Quick item gets
  // its first Resize when its declaration is complete.
  virtual bool complete() const { return true; }

  bool loaded_ = false;  // writes are setters from now on
  QChar separator_ = QLatin1Char('.');  // the decimal separator the box shows
  QSize notifiedSize_;   // the pixel size of the last Resize sent

 private:
  int depth_ = 0;          // entries in progress
  int resizesSent_ = 0;    // Resize notifications sent by sized()
  bool paintQueued_ = false;  // a Paint is queued for this control
  friend struct PaintQueue;
};

}  // namespace vektext::qt
