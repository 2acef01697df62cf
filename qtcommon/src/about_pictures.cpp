/*
 * Turns the about dialog's software-drawn pixels, its icon data and its twip rectangles into Qt
 * images, icons and pixel rectangles.
 */
#include "about_pictures.h"

#include <QPixmap>

namespace vektext::qt {

QRgb qtPixel(std::uint32_t colour) {
  // Red is the low byte, then green, then blue, and the top byte is ignored; e.g. 0x00FF8040 gives
  // red 0x40, green 0x80, blue 0xFF.
  return qRgb(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
              static_cast<int>((colour >> 16) & 0xFFu));
}

QImage imageOf(const PixelSurface& surface, qreal pixelRatio) {
  QImage image(surface.width(), surface.height(), QImage::Format_RGB32);
  const std::vector<std::uint32_t>& pixels = surface.pixels();
  for (int y = 0; y < surface.height(); ++y) {
    // Each scan line is written as QRgb values, one per pixel in Format_RGB32, read from the
    // surface row by row at y * width + x.
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < surface.width(); ++x)
      row[x] = qtPixel(pixels[static_cast<std::size_t>(y * surface.width() + x)]);
  }
  image.setDevicePixelRatio(pixelRatio);
  return image;
}

QIcon iconOf(const std::vector<std::uint32_t>& pixels) {
  if (pixels.size() != 32 * 32) return {};
  QImage image(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) image.setPixel(x, y, qtPixel(pixels[static_cast<std::size_t>(y * 32 + x)]));
  return QIcon(QPixmap::fromImage(image));
}

QRect pixelRect(const TwipsScale& scale, const TwipsRect& place) {
  return scale.pixelRect(place.left, place.top, place.width, place.height);
}

}  // namespace vektext::qt
