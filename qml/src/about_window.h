#pragma once
// The about dialog for Qt Quick applications: the forms layer frmAbout runs
// on, with Qt GUI alone (a Qt Quick application has no widgets). Its window
// is a modal raster window of fixed size built from the dialog's design in
// twips: picDraw, on which the gradient painter draws through the core's
// software surface, the labels over it, and cmdOK, the default button;
// Enter, Escape, Space, Alt with the access key and the title bar's close
// button all act as a click on it. Message boxes are windows of the same kind.
//
// Qt GUI offers no beep: the dialog's beep is silent here (hosts that report
// it, such as the play backend, still hear of it through the hooks).

#include <QImage>
#include <QPointer>
#include <QRasterWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host_guard.h"
#include "vektext/about/about_platform.h"
#include "vektext/about/pseudo_random.h"
#include "vektext/gradient/software_graphics.h"

class QQuickItem;
class QScreen;

namespace vektext::qml {

using vektext::qt::HostGuard;

// A small modal window: a picture with texts over it (the about dialog's
// picDraw and labels, or a message), and one button.
class DialogWindow final : public QRasterWindow {
 public:
  struct Text {
    QString text;
    QRect rect;  // pixels within the window
    bool bold = false;
    QColor colour;
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
  };

  explicit DialogWindow(std::function<void()> clicked);

  void setPicture(const QRect& rect, const QImage& image);  // image at the screen's pixel ratio
  void setTexts(std::vector<Text> texts) { texts_ = std::move(texts); }
  void setButton(const QRect& rect, const QString& caption);  // "&" marks the access key
  QRect buttonRect() const { return button_; }
  // Shows the window modally; returns once close() was called.
  void exec();
  void finish();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> clicked_;
  QRect pictureRect_;
  QImage picture_;
  std::vector<Text> texts_;
  QRect button_;
  QString caption_;  // without the "&"
  QChar accessKey_;  // the letter after "&", upper case
  bool pressed_ = false;
  bool finished_ = false;
  std::function<void()> quit_;  // ends the modal loop
};

class QuickAboutPlatform final : public AboutPlatform, private MessageBoxes {
 public:
  // `control` is the item whose screen and window the dialog belongs to.
  QuickAboutPlatform(HostGuard& guard, QQuickItem& control);
  ~QuickAboutPlatform() override;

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
    std::function<void(DialogWindow& shown)> shown;  // a modal dialog or message box is up
  };
  Hooks hooks;

 private:
  void MsgBox(const std::string& prompt, std::int32_t style,
              const std::optional<std::string>& title) override;
  QScreen* screen() const;

  HostGuard& guard_;
  QQuickItem& control_;
  std::shared_ptr<PseudoRandom> random_;
  SoftwareGraphics graphics_;
};

}  // namespace vektext::qml
