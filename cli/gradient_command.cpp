// The command line's part that comes with the gradient painter:
//   gradientCommand      `vektext gradient W H [options]`

#include "gradient_command.h"

#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "vektext/control/vek_text.h"
#include "vektext/gradient/cls_gradient.h"
#include "vektext/gradient/software_graphics.h"
#include "vektext/headless/trace_format.h"
#include "vektext/platform/system_colours.h"
#include "vektext/pngio/png_file.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"

namespace vektext::cli {

namespace {

int usage(const std::string& problem) {
  std::cerr << "vektext gradient: " << problem << "\n"
            << "usage: vektext gradient W H [--angle A] [--color1 C] [--color2 C] [--lines] [--png FILE]\n";
  return 2;
}

template <class T>
bool parseWhole(std::string_view text, T& value, int base = 10) {
  if (text.empty() || text.front() == '+') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && end == text.data() + text.size();
}

// W and H: whole numbers of pixels from 0 up.
bool parseSize(std::string_view text, std::int32_t& value) {
  return parseWhole(text, value) && value >= 0;
}

// A colour value, decimal or 0x hex, kept as its 32 bits (so 0x8000000F and
// 2147483663 both name the button face).
bool parseColour(std::string_view text, std::int32_t& colour) {
  std::int64_t v = 0;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (!(hex ? parseWhole(text.substr(2), v, 16) : parseWhole(text, v))) return false;
  if (v < INT32_MIN || v > UINT32_MAX) return false;
  colour = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  return true;
}

// An angle: an integer or a decimal with an optional exponent. Words such
// as inf or nan are not numbers here.
bool parseAngle(std::string_view text, double& angle) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  if (i >= text.size() || !digit(text[i])) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), angle);
  if (ec == std::errc::result_out_of_range) {
    // Beyond a double: read it wider so that it becomes an infinity (which
    // the setter refuses with Overflow) or, when tiny, zero.
    long double wide = 0;
    const auto wider = std::from_chars(text.data(), text.data() + text.size(), wide);
    end = wider.ptr;
    ec = wider.ec;
    angle = static_cast<double>(wide);
  }
  return ec == std::errc() && end == text.data() + text.size();
}

// The drawing functions, with every line drawn printed as it is drawn.
class LinePrinter final : public WindowGraphics {
 public:
  LinePrinter(WindowGraphics& inner, std::ostream& out) : inner_(inner), out_(out) {}
  std::int32_t LockWindowUpdate(Handle h) override { return inner_.LockWindowUpdate(h); }
  std::int32_t GetClientRect(Handle h, Rect& rc) override { return inner_.GetClientRect(h, rc); }
  Handle CreatePen(std::int32_t style, std::int32_t width, std::int32_t colour) override {
    penColour_ = colour;
    return inner_.CreatePen(style, width, colour);
  }
  Handle SelectObject(Handle dc, Handle object) override { return inner_.SelectObject(dc, object); }
  std::int32_t MoveToEx(Handle dc, std::int32_t x, std::int32_t y, PointL* previous) override {
    from_ = {x, y};
    return inner_.MoveToEx(dc, x, y, previous);
  }
  std::int32_t LineTo(Handle dc, std::int32_t x, std::int32_t y) override {
    out_ << "line " << from_.X << ' ' << from_.Y << ' ' << x << ' ' << y << ' ' << (penColour_ & 0xFF) << ' '
         << ((penColour_ >> 8) & 0xFF) << ' ' << ((penColour_ >> 16) & 0xFF) << '\n';
    return inner_.LineTo(dc, x, y);
  }
  std::int32_t DeleteObject(Handle object) override { return inner_.DeleteObject(object); }
  std::int32_t GetPixel(Handle dc, std::int32_t x, std::int32_t y) override {
    return inner_.GetPixel(dc, x, y);
  }

 private:
  WindowGraphics& inner_;
  std::ostream& out_;
  PointL from_;
  std::int32_t penColour_ = 0;
};

class PrintedMessages final : public MessageBoxes {
 public:
  explicit PrintedMessages(std::ostream& out) : out_(out) {}
  void MsgBox(const std::string& prompt, std::int32_t style,
              const std::optional<std::string>& title) override {
    out_ << headless::msgboxLine(prompt, style, title) << '\n';
  }

 private:
  std::ostream& out_;
};

struct GradientOptions {
  std::int32_t width = 0, height = 0;
  double angle = 315.0;
  std::string angleText = "315";  // as given, for messages
  std::int32_t color1 = 255, color2 = 0;
  bool lines = false;
  std::optional<std::string> png;
};

// A colour that names a system colour must name one the surface knows.
bool knownColour(std::int32_t colour) {
  if (colour >= 0) return true;
  try {
    resolveColour(colour);
  } catch (const Error&) {
    return false;
  }
  return true;
}

// Empty when the arguments are understood; otherwise what is wrong, naming
// the option and the value.
std::optional<std::string> parseOptions(int argc, char** argv, GradientOptions& o) {
  if (argc < 2) return "W and H are required";
  if (!parseSize(argv[0], o.width)) return "W is not a whole number from 0 up: " + std::string(argv[0]);
  if (!parseSize(argv[1], o.height)) return "H is not a whole number from 0 up: " + std::string(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--lines") {
      o.lines = true;
      continue;
    }
    if (option != "--angle" && option != "--color1" && option != "--color2" && option != "--png")
      return "unknown option: " + std::string(option);
    if (i + 1 >= argc) return std::string(option) + " needs a value";
    const std::string_view value = argv[++i];
    const std::string given = std::string(option) + " " + quote(std::string(value)) + ": ";
    if (option == "--angle") {
      if (!parseAngle(value, o.angle)) return given + "not a number";
      o.angleText = std::string(value);
    }
    if (option == "--color1" || option == "--color2") {
      std::int32_t& colour = option == "--color1" ? o.color1 : o.color2;
      if (!parseColour(value, colour)) return given + "not a colour value (32 bits, decimal or 0x hex)";
      if (!knownColour(colour)) return given + "no system colour has that number";
    }
    if (option == "--png") {
      if (value.empty()) return given + "not a file name";
      o.png = std::string(value);
    }
  }
  return std::nullopt;
}

}  // namespace

int gradientCommand(int argc, char** argv) {
  GradientOptions o;
  if (auto problem = parseOptions(argc, argv, o)) return usage(*problem);
  // An error of the run names what it came from: the size, the angle or the file.
  std::string step;
  try {
    SoftwareGraphics software;
    const Handle window = software.createWindow(o.width, o.height, 0xFFFFFF);
    LinePrinter printer(software, std::cout);
    WindowGraphics& graphics = o.lines ? static_cast<WindowGraphics&>(printer) : software;
    PrintedMessages messages(std::cout);
    clsGradient gradient(graphics, messages);
    step = "--angle " + quote(o.angleText) + ": ";
    gradient.setAngle(toSingle(Variant(o.angle)));
    step.clear();
    gradient.setColor1(o.color1);
    gradient.setColor2(o.color2);
    SoftwarePicture picture(software, window);
    const clsGradient::Outcome outcome = gradient.DrawCounted(picture);
    std::cout << "draw " << (outcome.drawn ? "True" : "False") << " count=" << outcome.count << '\n';
    std::cout.flush();
    if (o.png) {
      step = "--png " + quote(*o.png) + ": ";
      pngio::writePng(*o.png, *software.surface(window));
    }
  } catch (const Error& e) {
    std::cout.flush();
    std::cerr << "vektext gradient: " << step << "error " << e.number() << ' ' << e.description() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace vektext::cli
