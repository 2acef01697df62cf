// The painter's fills at every vector width: exactly the pixels asked for,
// wherever they start against the vectors' boundaries and however many
// there are (fewer than one vector, the ends around the aligned middle),
// and not one pixel either side.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gradient/wide_vectors.h"

namespace vektext::testing {
namespace {

TEST(WideFill, ExactlyThePixelsAskedFor) {
  constexpr std::uint32_t kAround = 0xA5A5A5A5u, kColour = 0x00123456u;
  const raster::VectorWidth widths[] = {raster::VectorWidth::None, raster::VectorWidth::Bits256,
                                        raster::VectorWidth::Bits512};
  const std::size_t counts[] = {0, 1, 2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 79, 80, 129, 257, 1000};
  for (const raster::VectorWidth width : widths) {
    raster::limitVectorWidth(width);
    for (const bool stream : {false, true}) {
      for (const std::size_t count : counts) {
        for (std::size_t first = 0; first < 16; ++first) {  // every start within 64 bytes
          std::vector<std::uint32_t> pixels(count + 48, kAround);
          // From a 64-byte boundary of the buffer's own (vectors do not
          // promise more than 16 bytes).
          const auto address = reinterpret_cast<std::uintptr_t>(pixels.data());
          const std::size_t base = (64 - address % 64) % 64 / 4;
          std::uint32_t* out = pixels.data() + base + first;
          (stream ? raster::streamPixels : raster::fillPixels)(out, kColour, count);
          for (std::size_t i = 0; i < pixels.size(); ++i) {
            const bool inside = i >= base + first && i < base + first + count;
            ASSERT_EQ(pixels[i], inside ? kColour : kAround)
                << "pixel " << i << ", " << count << " from " << first << (stream ? ", streamed" : "")
                << ", width " << static_cast<int>(width);
          }
        }
      }
    }
  }
  raster::limitVectorWidth(raster::VectorWidth::Bits512);
}

}  // namespace
}  // namespace vektext::testing
