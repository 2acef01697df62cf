#pragma once
// The Qt Quick item's site: the shared host (HostSite) given Qt Quick items.
// The client area is the item's rectangle inside the border; TxtBox a
// TextInput made in the item's engine, Text2 and UpDown1 items made when
// first shown; the control's events are the item's signals, with an event
// object whose fields a handler may change.

#include <QAccessible>
#include <QFont>
#include <QMetaMethod>
#include <memory>
#include <string>
#include <vector>

#include "about_window.h"
#include "constituents.h"
#include "events.h"
#include "host_site.h"
#include "look.h"
#include "txt_box.h"
#include "units.h"
#include "vek_text_item.h"
#include "vektext/control/vek_text.h"

namespace vektext::qml {

struct VekTextItem::Site final : qt::HostSite, QAccessible::ActivationObserver {
  Site(VekTextItem& owner, QQuickItem& input);
  ~Site() override;

  // Assistive tools came (or went): from now on they are told what the control is.
  void accessibilityActiveChanged(bool active) override;
  static bool listening() { return toolsListen || QAccessible::isActive(); }
  static inline bool toolsListen = false;  // assistive tools said they listen

  // ControlSite
  vektext::TextBox& txtBox() override { return box; }
  vektext::Widget& text2() override { return field; }
  vektext::UpDown& upDown1() override { return upDown; }
  vektext::AboutPlatform* aboutPlatform() override;

  // Container: the rest of it is HostSite's. The item's own flag, as QML's
  // `enabled` sets it. Qt Quick tells only whether the item is enabled in
  // effect: disabled in an enabled parent, it is disabled itself; in a
  // disabled parent it is taken as enabled.
  bool enabled() const override;
  void setEnabled(bool enabled) override { q.setEnabled(enabled); }
  vektext::FontRef ambientFont() const override { return qt::fromQFont(ambient, scale().dpiY()); }
  void propertyChanged(std::string_view name) override;
  void raiseChange() override;
  void raiseClick() override { Q_EMIT q.click(); }
  void raiseDblClick() override { Q_EMIT q.dblClick(); }
  void raiseKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void raiseKeyPress(std::int16_t& KeyAscii) override;
  void raiseKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void raiseMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void raiseMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void raiseMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void raiseKey(void (VekTextItem::*signal)(VekTextKeyEvent*), std::int16_t& KeyCode, std::int16_t& Shift);
  void raiseMouse(void (VekTextItem::*signal)(VekTextMouseEvent*), std::int16_t& Button, std::int16_t& Shift,
                  float& X, float& Y);

  // HostSite
  host::ConstituentArea& area() override { return clientArea; }
  qt::TwipsScale scale() const override { return clientArea.scale(); }
  FontRef fontFromQt(const QFont& font) const override { return qt::fromQFont(font, scale().dpiY()); }
  QFont fontToQt(const Font& font) const override { return qt::toQFont(font, ambient); }
  void resizeTo(QSize pixels) override { q.setSize(pixels); }
  QLocale locale() const override { return QLocale(); }
  void showSeparator(QChar separator) override { box.setSeparator(separator); }
  bool complete() const override { return loaded_; }
  void afterEntry() noexcept override;
  void frameChanged() override;

  // The end of the declaration: its values as one form load, then the
  // first Resize and Paint, then Text and SelStart through their setters.
  void finishLoad(bool declared);
  QRectF clientRect() const;

  // ---- the change signals ----
  // What QML was last told of each property that has a change signal; the
  // text and the font by their revisions, which are cheap to compare.
  struct Told {
    const vekText::PropertyInfo* property;
    QMetaMethod notify;
    Variant value;
    std::uint64_t revision = 0;
  };
  void listChangeSignals();
  void followState() noexcept;
  void describe();
  void valueWritten(double v);

  // ---- looks ----
  void refreshLook();
  void looksChanged();
  struct HintBasis {
    std::int16_t maxLength = 0, decPlaces = 0, border = 0;
    std::int32_t style = 0;
    Style look = Style::Fusion;
    std::uint64_t font = 0;  // the font's revision
    bool operator==(const HintBasis&) const = default;
  };
  HintBasis hintBasis() const;
  void updateHints() noexcept;
  QSizeF implicitSize() const;

  void focusLeft();

  VekTextItem& q;
  Appearance looks;  // what the frame and the constituents are drawn with
  ClientArea clientArea;
  TxtBoxInput input;
  QuickTextBox box;    // TxtBox
  QuickField field;    // Text2, made when first shown
  QuickUpDown upDown;  // UpDown1, made when first shown
  VekTextKeyEvent keyEvent;
  VekTextMouseEvent mouseEvent;
  std::unique_ptr<QuickAboutPlatform> about;  // made when the about dialog first opens
  QFont ambient;                              // the font the box shows without one of its own
  std::vector<Told> told;                     // what QML was last told
  HintBasis basis;                            // what the implicit size was last made from
  int appliedBorder = 0;                      // the border's pixels the client area was last made with
  bool hinted = false;                        // the implicit size has been set
};

}  // namespace vektext::qml
