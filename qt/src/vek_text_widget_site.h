#pragma once
// The widget's site: the shared host (HostSite) given widgets. The client
// area is the widget's contents rectangle inside the border; TxtBox a line
// edit, Text2 and UpDown1 drawn by the widget itself; the control's events
// are the widget's signals.

#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QMenu>
#include <QPointer>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "about_dialog.h"
#include "constituents.h"
#include "host_site.h"
#include "txt_box.h"
#include "units.h"
#include "vektext/control/vek_text.h"
#include "vektext/qt/vek_text_widget.h"

namespace vektext::qt {

// The controls shown in one window, told when it is exposed: one event
// filter per window, however many controls it holds. A child of the
// window, it goes with it.
class ExposureWatch final : public QObject {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void exposed() = 0;

   private:
    friend class ExposureWatch;
    std::size_t exposureIndex = 0;  // its place in the watch's list
  };

  // The watch of `window`, made with its first listener.
  static ExposureWatch& of(QWindow& window);
  void add(Listener& listener);
  void remove(Listener& listener);  // the last one takes its place

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ExposureWatch(QWindow& window);
  std::vector<Listener*> listeners_;
};

struct VekTextWidget::Site final : HostSite, ExposureWatch::Listener {
  explicit Site(VekTextWidget& owner);

  // ControlSite
  vektext::TextBox& txtBox() override { return box; }
  vektext::Widget& text2() override { return field; }
  vektext::UpDown& upDown1() override { return upDown; }
  vektext::AboutPlatform* aboutPlatform() override;

  // Container: the rest of it is HostSite's.
  bool enabled() const override { return !q.testAttribute(Qt::WA_ForceDisabled); }
  void setEnabled(bool enabled) override { q.setEnabled(enabled); }
  vektext::FontRef ambientFont() const override { return fromQFont(q.font(), q.logicalDpiY()); }
  void propertyChanged(std::string_view name) override;
  void raiseChange() override;
  void raiseClick() override { Q_EMIT q.click(); }
  void raiseDblClick() override { Q_EMIT q.dblClick(); }
  void raiseKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override { Q_EMIT q.keyDown(KeyCode, Shift); }
  void raiseKeyPress(std::int16_t& KeyAscii) override { Q_EMIT q.keyPress(KeyAscii); }
  void raiseKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override { Q_EMIT q.keyUp(KeyCode, Shift); }
  void raiseMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    Q_EMIT q.mouseDown(Button, Shift, X, Y);
  }
  void raiseMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    Q_EMIT q.mouseMove(Button, Shift, X, Y);
  }
  void raiseMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    Q_EMIT q.mouseUp(Button, Shift, X, Y);
  }

  // HostSite
  host::ConstituentArea& area() override { return clientArea; }
  TwipsScale scale() const override { return clientArea.scale(); }
  FontRef fontFromQt(const QFont& font) const override { return fromQFont(font, q.logicalDpiY()); }
  QFont fontToQt(const Font& font) const override { return toQFont(font, q.QWidget::font()); }
  void resizeTo(QSize pixels) override { q.resize(pixels); }
  QLocale locale() const override { return q.locale(); }
  void showSeparator(QChar separator) override { box.setSeparator(separator); }
  void beforeEntry() override { finishLoad(); }
  void afterEntry() noexcept override;
  void staged() override;
  void frameChanged() override;

  // The end of a form's load: the first use of the control (shown, read or
  // called through the widget's class), or the event loop after the first
  // staged write, whichever comes first.
  void finishLoad();
  void setNotifiedSize(QSize pixels) { notifiedSize_ = pixels; }

  void focusLeft(Qt::FocusReason reason);
  // Paint when the window is exposed: the window's watch lists this site
  // while the widget is shown in it.
  void watchExposure();
  void exposed() override;
  // The palette the field is drawn with: the widget's, with TxtBox's colour as Base.
  const QPalette& fieldColours() const;
  QPixmap framePicture(const QPalette& colours) const;
  // Presses on UpDown1, its timer and the widget hidden: true when taken.
  bool pairEvent(QEvent* event);
  void addSteps(QMenu& menu);
  void followState() noexcept;

  // What the hints depend on; when it changed, layouts are told.
  struct HintBasis {
    std::int16_t maxLength = 0, decPlaces = 0, border = 0;
    std::int32_t style = 0;
    QFont font;
    bool operator==(const HintBasis&) const = default;
  };
  HintBasis hintBasis() const;
  void updateHints() noexcept;
  QSize hint(bool minimum) const;

  VekTextWidget& q;
  ClientArea clientArea;
  TxtBoxEdit* edit;  // TxtBox's line edit
  QtTextBox box;     // TxtBox
  QtField field;     // Text2, drawn by the widget
  QtUpDown upDown;   // UpDown1, drawn by the widget
  std::unique_ptr<QtAboutPlatform> about;  // made when the about dialog first opens
  QPointer<QWindow> exposing;              // the window whose exposure sends Paint
  HintBasis basis;                         // what the size hints were last made from
  double lastValue = 0;                    // as last sent by valueChanged
  std::uint64_t textRevision = 0;          // TxtBox's text as last sent by textChanged
  bool loadQueued = false;                 // the event loop will end a form's load
};

}  // namespace vektext::qt
