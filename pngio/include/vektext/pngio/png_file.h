#pragma once
// PNG files of pixel surfaces, through libpng. Kept out of the core library
// so that the core needs nothing beyond the standard library.

#include <cstdint>
#include <string>
#include <vector>

#include "vektext/gradient/pixel_surface.h"

namespace vektext::pngio {

// Writes the surface as an 8-bit RGB picture. Raises Path/File access error
// (75) when the file cannot be written.
void writePng(const std::string& path, const PixelSurface& surface);

// A picture read back: colour values with red in the lowest byte.
struct Picture {
  std::int32_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // rows top to bottom
  std::uint32_t at(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Reads any PNG as 8-bit RGB. Raises File not found (53) or Invalid file
// format (321).
Picture readPng(const std::string& path);

}  // namespace vektext::pngio
