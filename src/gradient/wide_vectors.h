#pragma once
// How wide the vectors are that the painter may use: 256 bits (AVX2) for
// the colour ramp four colours at a time and, in sweeps, the shuffles of up
// and down rows; the widest there are for the fills and the copies of rows,
// and 512 bits (AVX-512) for rows that repeat the row above. The widest the
// processor has are used unless limited: the tests limit them to compare
// the narrower paths with them.
//
// The fills here are the painter's own and the yardstick its benchmark
// measures it against: whatever a frame costs beyond filling its pixels
// with the widest stores the machine has is the painter's overhead.

#include <cstddef>
#include <cstdint>

namespace vektext::raster {

enum class VectorWidth { None = 0, Bits256 = 256, Bits512 = 512 };

VectorWidth vectorWidth();  // the widest that may be used
bool haveWideVectors();     // at least 256 bits
bool haveWiderVectors();    // 512 bits
// At most `widest` from now on (the processor's own limit still holds).
void limitVectorWidth(VectorWidth widest);

// count pixels of one colour: stores of the widest vectors on their own
// boundaries (64 or 32 bytes), the ends as they fall.
void fillPixels(std::uint32_t* out, std::uint32_t colour, std::size_t count);
// The same with non-temporal stores, which write whole cache lines to
// memory without reading them first and leave the caches as they were:
// faster than fillPixels once the pixels are far larger than the caches.
void streamPixels(std::uint32_t* out, std::uint32_t colour, std::size_t count);

}  // namespace vektext::raster
