#pragma once
// The about dialog in Qt: the forms layer frmAbout runs on. Its window is a
// real modal QDialog of fixed size, built from the dialog's design in twips;
// picDraw is a window of the core's software drawing surface, on which the
// gradient painter draws, shown by a widget under the labels; cmdOK ("&OK")
// is the default button, and Enter, Escape and the title bar's close button
// all act as a click on it.
//
// Hosts that report what the dialog does (the play backend, tests) attach
// hooks; the dialog works the same without them.

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host_guard.h"
#include "vektext/about/about_platform.h"
#include "vektext/about/pseudo_random.h"
#include "vektext/gradient/software_graphics.h"

class QScreen;

namespace vektext::qt {

// picDraw on screen: what the drawing surface holds, as of its last Refresh.
class PictureView final : public QWidget {
 public:
  explicit PictureView(QWidget* parent);
  void show(const PixelSurface& surface, qreal pixelRatio);
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;  // the surface's pixels, at the screen's device pixel ratio
};

// The dialog window. A close by any means is a click on cmdOK, which unloads it.
class AboutDialog final : public QDialog {
 public:
  AboutDialog(HostGuard& guard, AboutFormEvents& events);
  void clickOK();
  void reject() override;  // Escape and the close button

 private:
  HostGuard& guard_;
  AboutFormEvents& events_;
};

class QtAboutPlatform final : public AboutPlatform, private MessageBoxes {
 public:
  // `control` is the widget whose screen the dialog is centred on.
  QtAboutPlatform(HostGuard& guard, QWidget& control);
  ~QtAboutPlatform() override;

  std::int32_t screenWidth() override;
  std::int32_t screenHeight() override;
  std::unique_ptr<AboutForm> createAboutForm(const AboutFormDesign& design, AboutFormEvents& events) override;
  void beep() override;
  float rnd() override { return random_->next(); }
  WindowGraphics& graphics() override { return graphics_; }
  MessageBoxes& messageBoxes() override { return *this; }
  void gradientPainted(float angle, std::int32_t color1, std::int32_t color2, bool drawn) override;

  // The generator the dialog draws from. Every control of the process
  // shares one, seeded 0 at the start, unless a host gives its own.
  void useRandom(std::shared_ptr<PseudoRandom> random) { random_ = std::move(random); }

  struct Hooks {
    std::function<void()> beeped;
    std::function<void(float angle, std::int32_t color1, std::int32_t color2, bool drawn)> painted;
    std::function<void(const std::string& prompt, std::int32_t style,
                       const std::optional<std::string>& title)>
        message;
    std::function<void(QDialog& shown)> shown;  // a modal dialog or message box is up
  };
  Hooks hooks;

 private:
  void MsgBox(const std::string& prompt, std::int32_t style,
              const std::optional<std::string>& title) override;
  QScreen* screen() const;

  HostGuard& guard_;
  QWidget& control_;
  std::shared_ptr<PseudoRandom> random_;
  SoftwareGraphics graphics_;
};

}  // namespace vektext::qt
