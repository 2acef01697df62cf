#pragma once
// The about dialog's pictures and places in Qt's terms, for both Qt hosts:
// the software surface's pixels as an image, the design's icon, and the
// design's rectangles in pixels.

#include <QIcon>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

#include "units.h"
#include "vektext/about/about_platform.h"
#include "vektext/gradient/pixel_surface.h"

namespace vektext::qt {

// A colour value (red in the lowest byte) as a Qt pixel.
QRgb qtPixel(std::uint32_t colour);
// The surface's pixels at the given device pixel ratio.
QImage imageOf(const PixelSurface& surface, qreal pixelRatio);
// A 32 x 32 icon from its pixels, row by row; no icon for any other count.
QIcon iconOf(const std::vector<std::uint32_t>& pixels);
QRect pixelRect(const TwipsScale& scale, const TwipsRect& place);

}  // namespace vektext::qt
