#pragma once
// How wide the vectors are that the painter may use: 256 bits (AVX2) for
// the colour ramp four colours at a time and, in sweeps, the shuffles of up
// and down rows, the fills and the copies; 512 bits (AVX-512) for rows that
// repeat the row above. The widest the processor has are used unless
// limited: the tests limit them to compare the narrower paths with them.

namespace vektext::raster {

enum class VectorWidth { None = 0, Bits256 = 256, Bits512 = 512 };

VectorWidth vectorWidth();  // the widest that may be used
bool haveWideVectors();     // at least 256 bits
bool haveWiderVectors();    // 512 bits
// At most `widest` from now on (the processor's own limit still holds).
void limitVectorWidth(VectorWidth widest);

}  // namespace vektext::raster
