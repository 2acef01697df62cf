#pragma once
// Whether the painter may use the processor's 256-bit vectors (AVX2): the
// colour ramp four colours at a time, and in sweeps the shuffles of up and
// down rows, the fills and the copies of long rows. They are used when the
// processor has them, unless turned off: the tests turn them off to compare
// the portable paths with them.

namespace vektext::raster {

bool haveWideVectors();
void useWideVectors(bool on);

}  // namespace vektext::raster
