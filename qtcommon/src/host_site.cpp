#include "host_site.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "shown_text.h"
#include "stored_values.h"
#include "vektext/runtime/error.h"

namespace vektext::qt {
namespace {

const vekText::PropertyInfo& propertyNamed(std::string_view name) {
  const vekText::PropertyInfo* property = vekText::findProperty(name);
  if (!property) throw Error(ErrorNumber::InvalidCall);
  return *property;
}

}  // namespace

// ---- entries ----

HostSite::Entry::Entry(HostSite& site) : site_(site) {
  site_.beforeEntry();
  site_.area().hold();
  ++site_.depth_;
}

HostSite::Entry::~Entry() {
  site_.guard.run([&] { site_.area().release(); });  // making a constituent may fail; a destructor must not raise
  if (--site_.depth_ == 0) site_.afterEntry();
}

// ---- form loads ----

Variant HostSite::storedValue(std::string_view key, const QVariant& value) const {
  return qt::storedValue(key, value, [this](const QFont& font) { return fontFromQt(font); });
}

QVariant HostSite::readProperty(std::string_view name) {
  QVariant result;
  guard.run([&] {
    const vekText::PropertyInfo& property = propertyNamed(name);
    const Variant value = host::FormLoad::read(*control, property, loading() ? &load : nullptr);
    result = qtValue(property, value, [this](const Font& font) { return fontToQt(font); });
  });
  return result;
}

void HostSite::writeProperty(std::string_view name, const QVariant& value) {
  guard.run([&] {
    const vekText::PropertyInfo& property = propertyNamed(name);
    const Variant stored = storedValue(property.name, value);
    if (loading()) {
      load.stage(property.name, stored);
      staged();
      return;
    }
    if (!property.set) throw Error(ErrorNumber::ReadOnlyProperty);
    if (designTime) {
      PropertyStore one;
      one.set(property.name, stored);
      readStored(one, host::TextOnLoad::Kept);
      return;
    }
    call([&] { property.set(*control, stored); });
  });
}

bool HostSite::readStored(const QVariantMap& values, host::TextOnLoad text) {
  bool took = false;
  guard.run([&] {
    took = readStored(storedValues(values, [this](const QFont& font) { return fontFromQt(font); }), text);
  });
  return took;
}

bool HostSite::readStored(const PropertyStore& values, host::TextOnLoad text) {
  requestPaint();  // queued: it follows the load, whatever the load refused
  return call([&] {
    host::readStoredOver(*control, values, text);
    control->Paint();
  });
}

void HostSite::followSeparator() {
  if (!localeDecimalPoint && separator_ == QLatin1Char('.')) return;  // the common case costs nothing
  if (!control) return;
  const QChar separator = shownSeparator(localeDecimalPoint, control->Style() != AsTextBox, locale());
  if (separator == separator_) return;
  separator_ = separator;
  guard.run([&] { showSeparator(separator); });
}

// ---- Paint and Resize ----

// The controls waiting for their queued Paint, and one posted event that
// runs them all. A control that goes while it waits leaves a gap.
struct PaintQueue {
  std::vector<HostSite*> waiting;                // in the order they asked
  std::vector<std::vector<HostSite*>*> running;  // the batches being painted now
  bool posted = false;                           // the event that runs them is on its way

  static PaintQueue& instance() {
    static PaintQueue queue;  // the GUI thread's
    return queue;
  }

  void add(HostSite& site) {
    waiting.push_back(&site);
    if (posted) return;
    posted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { instance().run(); }, Qt::QueuedConnection);
  }

  void run() {
    posted = false;
    std::vector<HostSite*> batch;
    batch.swap(waiting);
    running.push_back(&batch);
    for (HostSite*& site : batch) {
      HostSite* s = std::exchange(site, nullptr);
      if (!s) continue;
      s->paintQueued_ = false;
      s->enter([&] { s->control->Paint(); });
    }
    running.pop_back();
  }

  void remove(HostSite& site) {
    std::replace(waiting.begin(), waiting.end(), &site, static_cast<HostSite*>(nullptr));
    for (std::vector<HostSite*>* batch : running)
      std::replace(batch->begin(), batch->end(), &site, static_cast<HostSite*>(nullptr));
  }
};

HostSite::~HostSite() {
  if (paintQueued_) PaintQueue::instance().remove(*this);
}

void HostSite::requestPaint() {
  if (paintQueued_) return;
  paintQueued_ = true;
  PaintQueue::instance().add(*this);
}

void HostSite::setHostSize(std::int32_t width, std::int32_t height) {
  guard.run([&] {
    setTwipsSize(width, height);
    // The resize sends Resize from the toolkit's event; its error is kept and
    // reported here once.
    HostGuard::Collecting collecting(guard);
    const int sentBefore = resizesSent_;
    const QSize pixels = scale().pixelSize(width, height);
    resizeTo(pixels);
    if (resizesSent_ == sentBefore && complete()) {
      notifiedSize_ = pixels;
      enter([&] { control->Resize(); });
    }
    collecting.raise();
  });
}

// The constituents follow the new client area and the Resize that follows
// in one entry, so that each is placed once.
void HostSite::sized(QSize pixels) {
  measure(pixels.width(), pixels.height(), scale());
  if (pixels == notifiedSize_ || !complete()) {
    guard.run([&] { area().applyAll(); });
    return;
  }
  notifiedSize_ = pixels;
  ++resizesSent_;
  enter([&] {
    area().applyAll();
    control->Resize();
  });
  if (autoPaint) requestPaint();
}

// ---- stepping and the focus ----

bool HostSite::wheel(int angleDelta, bool boxHasFocus) {
  if (!canStep() || !boxHasFocus || angleDelta == 0) return false;
  const int notches = wheelNotches(angleDelta);
  for (int i = 0; i < std::abs(notches); ++i) {
    if (!step(notches > 0)) break;  // an error would only repeat
  }
  return true;
}

bool HostSite::step(bool up) {
  return enter([&] {
    if (up) {
      control->StepUp();
    } else {
      control->StepDown();
    }
  });
}

bool HostSite::exitFocus() {
  resetWheel();
  if (!control || !complete()) return false;
  return enter([&] { control->ExitFocus(); });
}

}  // namespace vektext::qt
