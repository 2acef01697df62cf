// The about dialog's forms layer for Qt Quick applications, in the order
// frmAbout uses it: the screen, the window built from the design, picDraw on
// the software surface, the modal display, the beep and the message boxes.

#include "about_window.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include "about_pictures.h"
#include "units.h"
#include "vektext/platform/system_colours.h"

namespace vektext::qml {
namespace {

using qt::iconOf;
using qt::imageOf;
using qt::pixelRect;
using qt::qtPixel;
using qt::TwipsScale;

// ---- picDraw ----

class QuickPictureBox final : public PictureBox {
 public:
  // The box takes over a window already made in graphics for hWnd, and the destructor destroys
  // that window, so hWnd belongs to this box alone from here on.
  QuickPictureBox(SoftwareGraphics& graphics, Handle hWnd, DialogWindow& window, QRect rect, qreal pixelRatio)
      : graphics_(graphics),
        picture_(graphics, hWnd),
        window_(window),
        rect_(rect),
        pixelRatio_(pixelRatio) {}
  ~QuickPictureBox() override { graphics_.destroyWindow(picture_.hWnd()); }

  Handle hWnd() override { return picture_.hWnd(); }
  Handle hDC() override { return picture_.hDC(); }
  std::int32_t Point(float x, float y) override { return picture_.Point(x, y); }
  void PSet(float x, float y, std::int32_t colour) override { picture_.PSet(x, y, colour); }
  void setBackColor(std::int32_t colour) override {
    // The colour is stored unresolved and is resolved again in Cls, so a system colour takes the
    // value it has when Cls runs, not when it was set.
    vektext::resolveColour(colour);  // refuses an unknown system colour now
    backColor_ = colour;
  }
  // Cls changes only the surface; the dialog shows nothing new until Refresh copies the surface
  // into the window.
  void Cls() override { surface().fill(vektext::resolveColour(backColor_)); }
  // The whole surface goes to the window as one image at pixelRatio_; setPicture only stores it
  // and requests an update, so the image is drawn at the next paintEvent.
  void Refresh() override { window_.setPicture(rect_, imageOf(surface(), pixelRatio_)); }

 private:
  // The surface looked up for this box's window, which exists until the destructor runs.
  PixelSurface& surface() { return *graphics_.surface(picture_.hWnd()); }

  SoftwareGraphics& graphics_;
  SoftwarePicture picture_;
  DialogWindow& window_;
  QRect rect_;        // where picDraw is in the window, in pixels
  qreal pixelRatio_;  // surface pixels per logical pixel
  // ButtonFace matches the colour the window is created with in QuickAboutForm, so a Cls before
  // any setBackColor fills with the colour the surface already has.
  std::int32_t backColor_ = systemColour::ButtonFace;
};

// ---- the form ----

class QuickAboutForm final : public AboutForm {
 public:
  QuickAboutForm(HostGuard& guard, SoftwareGraphics& graphics, const AboutFormDesign& design,
                 AboutFormEvents& events, QScreen* screen, QWindow* owner,
                 std::function<void(DialogWindow&)>& shown)
      : window_([&guard, &events] { guard.run([&] { events.cmdOK_Click(); }); }),
        screen_(screen),
        shown_(shown) {
    const TwipsScale scale = TwipsScale::of(screen);
    // Without a screen both the twips scale and the pixel ratio fall back to their defaults, and
    // the ratio is 1.
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    window_.setObjectName(QStringLiteral("frmAbout"));
    window_.setTitle(QString::fromStdString(design.caption));
    window_.setIcon(iconOf(design.icon));
    if (screen) window_.setScreen(screen);
    window_.setTransientParent(owner);
    const QSize size = scale.pixelSize(design.clientWidth, design.clientHeight);
    window_.resize(size);
    window_.setMinimumSize(size);
    // With the minimum and maximum equal to the client size, the window cannot be resized.
    window_.setMaximumSize(size);

    const QRect picture = pixelRect(scale, design.picDraw);
    std::vector<DialogWindow::Text> labels;
    for (const LabelDesign& l : design.labels) {
      // Label places are relative to picDraw: a label at twips (0, 0) lands on the picture's
      // top-left pixel.
      labels.push_back({QString::fromStdString(l.caption),
                        pixelRect(scale, l.place).translated(picture.topLeft()), l.bold,
                        QColor(qtPixel(static_cast<std::uint32_t>(l.foreColor)))});
    }
    window_.setTexts(std::move(labels));
    window_.setButton(pixelRect(scale, design.cmdOK), QString::fromStdString(design.okCaption));

    // The picture in device pixels, so that it stays sharp on dense screens.
    const QSize device = picture.size() * ratio;
    const Handle hWnd = graphics.createWindow(device.width(), device.height(), systemColour::ButtonFace);
    // picture_ is declared after window_, so it is destroyed first and its reference to window_
    // never dangles.
    picture_ = std::make_unique<QuickPictureBox>(graphics, hWnd, window_, picture, ratio);
    // frameMargins is asked for in width and height, which is why the native window is created
    // here rather than when it is first shown.
    window_.create();  // the window exists from now on, so its frame can be asked for
  }

  // The outer size: the client area and the frame the window system puts round it.
  std::int32_t width() const override {
    const QMargins frame = window_.frameMargins();
    return TwipsScale::of(screen_).wholeTwipsX(window_.width() + frame.left() + frame.right());
  }
  std::int32_t height() const override {
    const QMargins frame = window_.frameMargins();
    return TwipsScale::of(screen_).wholeTwipsY(window_.height() + frame.top() + frame.bottom());
  }
  // left and top are twips from the screen's top-left corner and place the outer frame, matching
  // width and height, which include the frame; with no screen the origin is (0, 0).
  void Move(float left, float top) override {
    const TwipsScale scale = TwipsScale::of(screen_);
    const QPoint origin = screen_ ? screen_->geometry().topLeft() : QPoint();
    window_.setFramePosition(origin + QPoint(scale.pixelsX(left), scale.pixelsY(top)));
  }
  PictureBox& picDraw() override { return *picture_; }

  void showModal() override {
    // Once unload has run, loaded_ stays false and the form can no longer be shown.
    if (!loaded_) return;
    // The zero timer runs the hook inside the modal loop, after show; because window_ is the
    // timer's context, the call is dropped if the window is gone first.
    if (shown_) QTimer::singleShot(0, &window_, [this] { shown_(window_); });
    window_.exec();
  }

  void unload() override {
    loaded_ = false;
    // When unload is called from cmdOK_Click during showModal, finish ends the modal loop and exec
    // returns.
    window_.finish();
  }

 private:
  DialogWindow window_;
  QScreen* screen_;
  std::function<void(DialogWindow&)>& shown_;
  std::unique_ptr<QuickPictureBox> picture_;
  bool loaded_ = true;
};

}  // namespace

// ---- the window ----

DialogWindow::DialogWindow(std::function<void()> clicked) : clicked_(std::move(clicked)) {
  setFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint);
  // ApplicationModal blocks input to every other window of the application while the dialog is up.
  setModality(Qt::ApplicationModal);
}

void DialogWindow::setPicture(const QRect& rect, const QImage& image) {
  pictureRect_ = rect;
  picture_ = image;
  requestUpdate();
}

void DialogWindow::setButton(const QRect& rect, const QString& caption) {
  button_ = rect;
  caption_ = caption;
  // Only the first "&" counts: "E&xit" gives the caption "Exit" and the key X, and a trailing "&"
  // with no letter after it stays in the caption and sets no key.
  const qsizetype amp = caption.indexOf(QLatin1Char('&'));
  if (amp >= 0 && amp + 1 < caption.size()) {
    accessKey_ = caption.at(amp + 1).toUpper();
    caption_.remove(amp, 1);
  }
}

void DialogWindow::exec() {
  // finished_ is reset so that the close box acts as a click again while this loop runs.
  finished_ = false;
  QEventLoop loop;
  quit_ = [&loop] { loop.quit(); };
  show();
  requestActivate();
  loop.exec(QEventLoop::DialogExec);
  // quit_ is cleared before hiding, so a later finish only hides the window and quits no stale
  // loop.
  quit_ = nullptr;
  hide();
}

void DialogWindow::finish() {
  // Setting finished_ before hiding lets closeEvent accept the close instead of turning it into
  // another click.
  finished_ = true;
  if (quit_) quit_();
  hide();
}

void DialogWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette palette = QGuiApplication::palette();
  painter.fillRect(QRect(QPoint(), size()), palette.window());
  if (!picture_.isNull()) painter.drawImage(pictureRect_, picture_);
  for (const Text& t : texts_) {
    QFont font = painter.font();
    font.setBold(t.bold);
    painter.setFont(font);
    painter.setPen(t.colour);
    painter.drawText(t.rect, t.flags, t.text);
  }
  // The default button, as Qt Quick Controls draw one: the button colour,
  // darker while pressed, outlined in the highlight.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette.color(QPalette::Highlight), 1));
  painter.setBrush(pressed_ ? palette.button().color().darker(120) : palette.button().color());
  // The half-pixel inset puts the 1-pixel outline on whole pixels inside button_.
  painter.drawRoundedRect(QRectF(button_).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  QFont font = QGuiApplication::font();
  painter.setFont(font);
  painter.setPen(palette.color(QPalette::ButtonText));
  painter.drawText(button_, Qt::AlignCenter, caption_);
}

void DialogWindow::mousePressEvent(QMouseEvent* event) {
  // Only a left press inside the button arms it.
  if (event->button() != Qt::LeftButton || !button_.contains(event->position().toPoint())) return;
  pressed_ = true;
  requestUpdate();
}

void DialogWindow::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the button and released outside clears pressed_ without a click.
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  requestUpdate();
  if (button_.contains(event->position().toPoint())) clicked_();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Alt plus the key's letter clicks, compared in upper case, so Alt+x and Alt+X both match X.
  const bool access = (event->modifiers() & Qt::AltModifier) && !accessKey_.isNull() &&
                      event->text().toUpper() == QString(accessKey_);
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space ||
      access) {
    clicked_();
    return;
  }
  // Keys other than these and the access key go to the base class.
  QRasterWindow::keyPressEvent(event);
}

// The close button of the title bar is a click on the button; the window
// closes when the click unloads it.
void DialogWindow::closeEvent(QCloseEvent* event) {
  // After finish, finished_ is true and the close proceeds.
  if (!finished_) {
    event->ignore();
    clicked_();
  }
}

// ---- the platform ----

QuickAboutPlatform::QuickAboutPlatform(HostGuard& guard, QQuickItem& control)
    : guard_(guard), control_(control), random_(processRandom()) {}

QuickAboutPlatform::~QuickAboutPlatform() = default;

QScreen* QuickAboutPlatform::screen() const {
  const QQuickWindow* window = control_.window();
  QScreen* s = window ? window->screen() : nullptr;
  // The primary screen is the fallback and can itself be null, so callers check the result.
  return s ? s : QGuiApplication::primaryScreen();
}

std::int32_t QuickAboutPlatform::screenWidth() {
  const QScreen* s = screen();
  // Without any screen the width is 0 twips.
  return s ? TwipsScale::of(s).wholeTwipsX(s->geometry().width()) : 0;
}

std::int32_t QuickAboutPlatform::screenHeight() {
  const QScreen* s = screen();
  return s ? TwipsScale::of(s).wholeTwipsY(s->geometry().height()) : 0;
}

std::unique_ptr<AboutForm> QuickAboutPlatform::createAboutForm(const AboutFormDesign& design,
                                                               AboutFormEvents& events) {
  return std::make_unique<QuickAboutForm>(guard_, graphics_, design, events, screen(), control_.window(),
                                          hooks.shown);
}

void QuickAboutPlatform::beep() {
  // Qt GUI has no beep, so the beep is only reported to the hook.
  if (hooks.beeped) hooks.beeped();
}

void QuickAboutPlatform::gradientPainted(float angle, std::int32_t color1, std::int32_t color2, bool drawn) {
  if (hooks.painted) hooks.painted(angle, color1, color2, drawn);
}

// An OK-only message box: the prompt above an OK button, the title given or
// the application's name.
void QuickAboutPlatform::MsgBox(const std::string& prompt, std::int32_t style,
                                const std::optional<std::string>& title) {
  // The hook hears of the message first; the box is then shown whether or not a hook is set, and
  // style goes no further than the hook.
  if (hooks.message) hooks.message(prompt, style, title);
  std::unique_ptr<DialogWindow> box;
  // box is declared before it is assigned so that the lambda can capture it by reference; the
  // click ends the box's loop, and box lives until exec returns.
  box = std::make_unique<DialogWindow>([&box] { box->finish(); });
  box->setTitle(title ? QString::fromStdString(*title) : QGuiApplication::applicationDisplayName());
  box->setTransientParent(control_.window());
  const QString text = QString::fromStdString(prompt);
  const QFontMetrics metrics(QGuiApplication::font());
  // The text wraps at 360 pixels and sits 16 pixels in from the top-left corner.
  const QRect textRect =
      metrics.boundingRect(QRect(0, 0, 360, 1000), Qt::TextWordWrap, text).translated(16, 16);
  const QSize buttonSize(std::max(80, metrics.horizontalAdvance(QStringLiteral("OK")) + 24),
                         metrics.height() + 12);
  // A 200-pixel-wide text has right() = 16 + 199 = 215, giving 231; an 80-pixel button needs 112,
  // so the box is 231 wide.
  const int width = std::max(textRect.right() + 16, buttonSize.width() + 32);
  // Centred with the same numbers, the button's x is (231 - 80) / 2 = 75, and it sits 16 pixels
  // below the text.
  const QRect button(QPoint((width - buttonSize.width()) / 2, textRect.bottom() + 16), buttonSize);
  box->setTexts({{text, textRect, false, QGuiApplication::palette().color(QPalette::WindowText),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap}});
  box->setButton(button, QStringLiteral("OK"));
  box->resize(width, button.bottom() + 16);
  // &box stays valid for the deferred hook because exec runs its loop inside this function.
  if (hooks.shown) QTimer::singleShot(0, box.get(), [this, &box] { hooks.shown(*box); });
  box->exec();
}

}  // namespace vektext::qml
