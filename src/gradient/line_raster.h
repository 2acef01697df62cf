#pragma once
// The integer line algorithm of the software surface. A line from (x0, y0)
// to (x1, y1) takes one pixel per step along its major axis (x when
// |dx| >= |dy|), M = max(|dx|, |dy|) pixels in all, the end pixel not drawn.
// Pixel i (0 <= i < M) lies i steps along the major axis and
//   q(i) = floor((2·i·m + M − 1) / (2·M))     (m = the minor extent)
// steps along the minor one: the minor offset i·m/M rounded to nearest,
// halves towards the start, which is what the classic error-term loop
// gives. The pixels depend only on the difference of the ends, so moving
// both ends by a vector moves the pixels by it.
//
// walkLine clips before it rasterises: it computes the first and last step
// inside the clip box and visits only those, so its cost is the number of
// pixels it plots, however long the line.

#include <algorithm>
#include <cstdint>

namespace vektext::raster {

struct ClipBox {  // half-open: left <= x < right, top <= y < bottom
  std::int64_t left, top, right, bottom;
};

namespace detail {

__extension__ typedef __int128 Wide;  // products of two 33-bit spans

// ceil(a / b) for b > 0.
inline Wide ceilDiv(Wide a, Wide b) {
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Steps i of [0, M) whose position start + s·i lies in [lo, hi).
inline void axisRange(std::int64_t start, int s, std::int64_t lo, std::int64_t hi, std::int64_t& first,
                      std::int64_t& last) {
  if (s > 0) {
    first = lo - start;
    last = hi - 1 - start;
  } else {
    first = start - (hi - 1);
    last = start - lo;
  }
}

}  // namespace detail

// Calls plot(x, y) for every pixel of the line inside clip, in drawing
// order (from the start towards the end).
template <class Plot>
void walkLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const ClipBox& clip,
              Plot&& plot) {
  using detail::Wide;
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const std::int64_t M = xMajor ? adx : ady;  // pixels of the whole line
  const std::int64_t m = xMajor ? ady : adx;
  if (M == 0) return;
  const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;

  // Steps whose major coordinate is inside the box.
  std::int64_t first = 0, last = 0;
  detail::axisRange(a0, sMajor, xMajor ? clip.left : clip.top, xMajor ? clip.right : clip.bottom, first,
                    last);
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, M - 1);
  // Minor offsets q inside the box, then the steps where q(i) is within them.
  std::int64_t qLo = 0, qHi = 0;
  detail::axisRange(b0, sMinor, xMajor ? clip.top : clip.left, xMajor ? clip.bottom : clip.right, qLo, qHi);
  if (m == 0) {
    if (qLo > 0 || qHi < 0) return;
  } else {
    const Wide twoM = Wide{2} * M, twoMinor = Wide{2} * m;
    const Wide iLo = detail::ceilDiv(twoM * qLo - M + 1, twoMinor);
    const Wide iHi = detail::ceilDiv(twoM * (Wide{qHi} + 1) - M + 1, twoMinor) - 1;
    if (iLo > first) first = iLo > last ? last + 1 : static_cast<std::int64_t>(iLo);
    if (iHi < last) last = iHi < first ? first - 1 : static_cast<std::int64_t>(iHi);
  }
  if (first > last) return;

  // The error-term loop from step `first`: q and its remainder r.
  const Wide start = Wide{2} * first * m + M - 1;
  std::int64_t q = static_cast<std::int64_t>(start / (Wide{2} * M));
  std::int64_t r = static_cast<std::int64_t>(start % (Wide{2} * M));
  const std::int64_t twoM = 2 * M, twoMinor = 2 * m;
  std::int64_t a = a0 + sMajor * first, b = b0 + sMinor * q;
  for (std::int64_t i = first; i <= last; ++i) {
    if (xMajor) {
      plot(a, b);
    } else {
      plot(b, a);
    }
    a += sMajor;
    r += twoMinor;
    if (r >= twoM) {
      r -= twoM;
      b += sMinor;
    }
  }
}

}  // namespace vektext::raster
