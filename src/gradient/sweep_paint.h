#pragma once
// Painting a whole sweep at once: n lines, line k being line 0 moved k
// pixels along one axis, each drawn over the ones before it.

#include <cstdint>
#include <vector>

#include "vektext/gradient/graphics_api.h"

namespace vektext::raster {

void paintSweep(std::uint32_t* pixels, std::int32_t width, std::int32_t height, PointL from, PointL to,
                PointL step, const std::vector<std::uint32_t>& colours);

}  // namespace vektext::raster
