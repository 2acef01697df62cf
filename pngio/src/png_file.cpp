// PNG through libpng's simplified interface, which reports errors in the
// image structure instead of jumping out of the caller.

#include "vektext/pngio/png_file.h"

#include <png.h>

#include <fstream>

#include "vektext/runtime/error.h"

namespace vektext::pngio {
namespace {

struct ImageGuard {  // frees libpng's reader state on every path
  png_image image{};
  // libpng's simplified API needs the version field set before the structure is used; every other
  // field starts at zero.
  ImageGuard() { image.version = PNG_IMAGE_VERSION; }
  ~ImageGuard() { png_image_free(&image); }
};

}  // namespace

void writePng(const std::string& path, const PixelSurface& surface) {
  const std::vector<std::uint32_t>& pixels = surface.pixels();
  std::vector<png_byte> rgb;
  rgb.reserve(pixels.size() * 3);
  // Example: the colour 0x00332211 is written as the bytes 11 22 33.
  for (std::uint32_t c : pixels) {  // red is the lowest byte
    rgb.push_back(static_cast<png_byte>(c & 0xFF));
    rgb.push_back(static_cast<png_byte>((c >> 8) & 0xFF));
    rgb.push_back(static_cast<png_byte>((c >> 16) & 0xFF));
  }
  ImageGuard guard;
  guard.image.width = static_cast<png_uint_32>(surface.width());
  guard.image.height = static_cast<png_uint_32>(surface.height());
  guard.image.format = PNG_FORMAT_RGB;
  // This check comes after the guard is set up, so the guard's destructor runs on this error path
  // as well.
  if (surface.width() == 0 || surface.height() == 0)
    throw Error(ErrorNumber::FileAccess, "Cannot write " + path + ": a PNG needs at least one pixel");
  // A row stride of 0 lets libpng derive the row length from the width and the RGB format.
  if (!png_image_write_to_file(&guard.image, path.c_str(), 0, rgb.data(), 0, nullptr))
    throw Error(ErrorNumber::FileAccess, "Cannot write " + path + ": " + guard.image.message);
}

Picture readPng(const std::string& path) {
  // A file that cannot be opened is reported as not found, before libpng could report it as a
  // format error.
  if (!std::ifstream(path)) throw Error(ErrorNumber::FileNotFound);
  ImageGuard guard;
  if (!png_image_begin_read_from_file(&guard.image, path.c_str()))
    throw Error(ErrorNumber::InvalidFileFormat, guard.image.message);
  // Setting the format after begin_read asks libpng to convert any input to 8-bit RGB;
  // PNG_IMAGE_SIZE then sizes the buffer for that format.
  guard.image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(guard.image));
  if (!png_image_finish_read(&guard.image, nullptr, rgb.data(), 0, nullptr))
    throw Error(ErrorNumber::InvalidFileFormat, guard.image.message);
  Picture picture;
  picture.width = static_cast<std::int32_t>(guard.image.width);
  picture.height = static_cast<std::int32_t>(guard.image.height);
  picture.pixels.reserve(rgb.size() / 3);
  // Repacks each triple with red in the lowest byte, the reverse of writePng.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    picture.pixels.push_back(rgb[i] | (std::uint32_t{rgb[i + 1]} << 8) | (std::uint32_t{rgb[i + 2]} << 16));
  return picture;
}

}  // namespace vektext::pngio
