// The about dialog's forms layer in Qt, in the order frmAbout uses it:
// the screen, the window built from the design, picDraw on the software
// surface, the modal display, the beep and the message boxes.

#include "about_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "about_pictures.h"
#include "units.h"
#include "vektext/platform/system_colours.h"
#include "vektext/runtime/error.h"

namespace vektext::qt {
namespace {

// With no screen the scale falls back to 96 dots per inch on both axes, so callers given a null
// screen still get a usable scale.
TwipsScale scaleOf(const QScreen* screen) {
  return screen ? TwipsScale(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY())
                : TwipsScale(96, 96);
}

// ---- picDraw ----

class QtPictureBox final : public PictureBox {
 public:
  QtPictureBox(SoftwareGraphics& graphics, Handle hWnd, PictureView& view, qreal pixelRatio)
      : graphics_(graphics), picture_(graphics, hWnd), view_(view), pixelRatio_(pixelRatio) {}
  // The box owns the software window made for it in the form's constructor and destroys it with
  // itself.
  ~QtPictureBox() override { graphics_.destroyWindow(picture_.hWnd()); }

  Handle hWnd() override { return picture_.hWnd(); }
  Handle hDC() override { return picture_.hDC(); }
  std::int32_t Point(float x, float y) override { return picture_.Point(x, y); }
  void PSet(float x, float y, std::int32_t colour) override { picture_.PSet(x, y, colour); }
  void setBackColor(std::int32_t colour) override {
    vektext::resolveColour(colour);  // refuses an unknown system colour now
    // The colour is kept unresolved, so Cls resolves it again each time it fills.
    backColor_ = colour;
  }
  void Cls() override { surface().fill(vektext::resolveColour(backColor_)); }
  // Only Refresh copies the surface to the view; drawing done since the last Refresh is not on
  // screen.
  void Refresh() override { view_.show(surface(), pixelRatio_); }

 private:
  // The surface is looked up by handle on each use; the handle stays valid until the destructor
  // destroys the window.
  PixelSurface& surface() { return *graphics_.surface(picture_.hWnd()); }

  SoftwareGraphics& graphics_;
  SoftwarePicture picture_;
  PictureView& view_;
  qreal pixelRatio_;  // surface pixels per logical pixel
  std::int32_t backColor_ = systemColour::ButtonFace;
};

// ---- the form ----

class QtAboutForm final : public AboutForm {
 public:
  QtAboutForm(HostGuard& guard, SoftwareGraphics& graphics, const AboutFormDesign& design,
              AboutFormEvents& events, QScreen* screen, std::function<void(QDialog&)>& shown)
      : dialog_(guard, events), screen_(screen), shown_(shown) {
    // Scale and pixel ratio are taken once, at construction; a null screen gives 96 dpi and a
    // ratio of 1.
    const TwipsScale scale = scaleOf(screen);
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    dialog_.setWindowTitle(QString::fromStdString(design.caption));
    dialog_.setWindowIcon(iconOf(design.icon));
    // A fixed dialog frame: a title and a close button, no minimise or maximise.
    dialog_.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The size comes from the design's client area in twips; width() and height() add the frame on
    // top of it.
    dialog_.setFixedSize(scale.pixelSize(design.clientWidth, design.clientHeight));
    if (screen) dialog_.setScreen(screen);

    // The view is a child of the dialog, and the labels children of the view, so Qt deletes them
    // with the dialog and the labels lie over the picture.
    auto* view = new PictureView(&dialog_);
    view->setGeometry(pixelRect(scale, design.picDraw));
    for (const LabelDesign& l : design.labels) {
      auto* label = new QLabel(QString::fromStdString(l.caption), view);
      label->setObjectName(QString::fromStdString(l.name));
      label->setGeometry(pixelRect(scale, l.place));
      QFont font = label->font();
      font.setBold(l.bold);
      label->setFont(font);
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, QColor(qtPixel(static_cast<std::uint32_t>(l.foreColor))));
      label->setPalette(palette);  // no background of its own: the gradient shows through
    }
    auto* ok = new QPushButton(QString::fromStdString(design.okCaption), &dialog_);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(pixelRect(scale, design.cmdOK));
    ok->setDefault(design.okIsDefault);  // Enter presses it
    ok->raise();                         // in front of picDraw
    // The lambda captures this; the connection's context is dialog_, a member, so it ends with the
    // form.
    QObject::connect(ok, &QPushButton::clicked, &dialog_, [this] { dialog_.clickOK(); });

    // The picture in device pixels, so that it stays sharp on dense screens.
    const QSize device = view->size() * ratio;
    // For example, a 300 by 200 view at ratio 2 gets a 600 by 400 surface; the ratio is passed on
    // so the view shows it at its logical size.
    const Handle hWnd = graphics.createWindow(device.width(), device.height(), systemColour::ButtonFace);
    picture_ = std::make_unique<QtPictureBox>(graphics, hWnd, *view, ratio);
    // Until the native window exists windowHandle() is null and frame() gives empty margins.
    dialog_.winId();  // the window exists from now on, so its frame can be asked for
  }

  // The outer size: the client area and the frame the window system puts round it.
  std::int32_t width() const override {
    // For example, a dialog 400 pixels wide with 8-pixel frame sides gives 416 pixels, which the
    // scale turns into whole twips.
    return scaleOf(screen_).wholeTwipsX(dialog_.width() + frame().left() + frame().right());
  }
  std::int32_t height() const override {
    return scaleOf(screen_).wholeTwipsY(dialog_.height() + frame().top() + frame().bottom());
  }
  void Move(float left, float top) override {
    const TwipsScale scale = scaleOf(screen_);
    // Positions are taken from the screen's top-left corner, so a screen whose geometry does not
    // start at 0,0 still gets the form where the twips say; with no screen the origin is 0,0.
    const QPoint origin = screen_ ? screen_->geometry().topLeft() : QPoint();
    dialog_.move(origin + QPoint(scale.pixelsX(left), scale.pixelsY(top)));
  }
  PictureBox& picDraw() override { return *picture_; }

  void showModal() override {
    // A form unloaded before it is shown is not shown at all.
    if (!loaded_) return;
    // The hook is queued with a zero timer so that it runs inside exec's event loop, once the
    // dialog is up; exec blocks until done() ends it.
    if (shown_) QTimer::singleShot(0, &dialog_, [this] { shown_(dialog_); });
    dialog_.exec();
  }

  void unload() override {
    // Clearing the flag stops a later showModal; only a visible dialog needs done() to end its
    // exec.
    loaded_ = false;
    if (dialog_.isVisible()) dialog_.done(QDialog::Accepted);
  }

 private:
  QMargins frame() const {
    const QWindow* window = dialog_.windowHandle();
    return window ? window->frameMargins() : QMargins();
  }

  AboutDialog dialog_;
  QScreen* screen_;
  // A reference to the platform's hook, so a hook set after the form is made still applies; the
  // platform must outlive the form.
  std::function<void(QDialog&)>& shown_;
  // Declared after dialog_, so it is destroyed first, while the view it refers to still exists.
  std::unique_ptr<QtPictureBox> picture_;
  bool loaded_ = true;
};

}  // namespace

// ---- picDraw's view ----

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picDraw"));
  // paintEvent covers the whole rectangle every time, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::show(const PixelSurface& surface, qreal pixelRatio) {
  image_ = imageOf(surface, pixelRatio);
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Before the first Refresh there is no image, so the button colour fills the view.
  if (image_.isNull()) {
    painter.fillRect(rect(), palette().button());
  } else {
    // The image is scaled into the widget's logical rectangle, so a device-pixel image fills it
    // exactly.
    painter.drawImage(rect(), image_);
  }
}

// ---- the dialog ----

AboutDialog::AboutDialog(HostGuard& guard, AboutFormEvents& events) : guard_(guard), events_(events) {
  setObjectName(QStringLiteral("frmAbout"));
}

void AboutDialog::clickOK() {
  guard_.run([&] { events_.cmdOK_Click(); });
}

void AboutDialog::reject() {
  // QDialog::reject is not called: Escape and the close button only raise the click, and the
  // dialog closes only if the click's handler unloads it.
  clickOK();
}

// ---- the platform ----

QtAboutPlatform::QtAboutPlatform(HostGuard& guard, QWidget& control)
    : guard_(guard), control_(control), random_(processRandom()) {}

QtAboutPlatform::~QtAboutPlatform() = default;

QScreen* QtAboutPlatform::screen() const {
  QScreen* s = control_.screen();
  // A control without a screen of its own falls back to the primary screen.
  return s ? s : QGuiApplication::primaryScreen();
}

std::int32_t QtAboutPlatform::screenWidth() {
  const QScreen* s = screen();
  // With no screen at all the size is reported as zero.
  return s ? scaleOf(s).wholeTwipsX(s->geometry().width()) : 0;
}

std::int32_t QtAboutPlatform::screenHeight() {
  const QScreen* s = screen();
  return s ? scaleOf(s).wholeTwipsY(s->geometry().height()) : 0;
}

std::unique_ptr<AboutForm> QtAboutPlatform::createAboutForm(const AboutFormDesign& design,
                                                            AboutFormEvents& events) {
  // Each form gets the screen current at its creation.
  return std::make_unique<QtAboutForm>(guard_, graphics_, design, events, screen(), hooks.shown);
}

void QtAboutPlatform::beep() {
  QApplication::beep();
  // The hook is told after the real beep.
  if (hooks.beeped) hooks.beeped();
}

void QtAboutPlatform::gradientPainted(float angle, std::int32_t color1, std::int32_t color2, bool drawn) {
  // Only reports to the hook; the gradient itself is drawn elsewhere.
  if (hooks.painted) hooks.painted(angle, color1, color2, drawn);
}

// An OK-only message box; the style's icon bits pick its icon (16 critical,
// 32 question, 48 exclamation, 64 information).
void QtAboutPlatform::MsgBox(const std::string& prompt, std::int32_t style,
                             const std::optional<std::string>& title) {
  // The hook sees the message before the box is built, since exec below blocks until the box is
  // closed.
  if (hooks.message) hooks.message(prompt, style, title);
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Only the icon bits count: style 64 gives Information, and the other values these bits can take
  // (80, 96, 112) give no icon.
  switch (style & 0x70) {
    case 16: icon = QMessageBox::Critical; break;
    case 32: icon = QMessageBox::Question; break;
    case 48: icon = QMessageBox::Warning; break;
    case 64: icon = QMessageBox::Information; break;
    default: break;
  }
  // With no title the box takes the application's display name.
  const QString caption = title ? QString::fromStdString(*title) : QGuiApplication::applicationDisplayName();
  QMessageBox box(icon, caption, QString::fromStdString(prompt), QMessageBox::Ok);
  // The box is the timer's context, so the queued hook runs only while the box exists, inside its
  // exec.
  if (hooks.shown) QTimer::singleShot(0, &box, [this, &box] { hooks.shown(box); });
  box.exec();
}

}  // namespace vektext::qt
