#pragma once
// What the Qt and Qt Quick benchmarks share: two contestants measured side
// by side in one process, in rounds that alternate which goes first, timed
// by the thread's CPU clock (the load of a shared machine stretches wall
// time, not this); each round gives one ratio, reported as the median with
// the lowest and the highest. Also the heap in use and the machine's load,
// which every report states.

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

// Nanoseconds of CPU time this thread has used.
inline std::int64_t threadNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Heap in use: the allocator's arena and the blocks it maps on its own.
inline std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The load average over the last minute, five and fifteen, as uptime says it.
inline void printLoad(const char* when) {
  double load[3] = {NAN, NAN, NAN};
  if (getloadavg(load, 3) < 0) load[0] = load[1] = load[2] = NAN;
  std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

inline double median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A median with the lowest and the highest value it was taken from.
struct Spread {
  double median, low, high;
};
inline Spread spread(const std::vector<double>& v) {
  if (v.empty()) return {NAN, NAN, NAN};
  const auto [low, high] = std::minmax_element(v.begin(), v.end());
  return {median(v), *low, *high};
}

// One cost per contestant and round.
struct Series {
  std::vector<double> mine, theirs, ratio;
  void add(double m, double t) {
    mine.push_back(m);
    theirs.push_back(t);
    ratio.push_back(m / t);
  }
};

// `count` rounds of both, the first contestant first in odd rounds and
// last in even ones; `add` takes each round's two results.
template <class Result, class Add>
void interleaved(int count, const std::function<Result()>& mine, const std::function<Result()>& theirs,
                 Add add) {
  for (int r = 0; r < count; ++r) {
    Result m{}, t{};
    if (r % 2 == 0) {
      m = mine();
      t = theirs();
    } else {
      t = theirs();
      m = mine();
    }
    add(m, t);
  }
}

inline Series rounds(int count, const std::function<double()>& mine, const std::function<double()>& theirs) {
  Series series;
  interleaved<double>(count, mine, theirs, [&](double m, double t) { series.add(m, t); });
  return series;
}

// A cost of two kinds from one round: time and heap.
struct Cost {
  double time = 0;  // per instance, in the measure's unit
  double heap = 0;  // bytes per instance
};
struct CostSeries {
  Series time, heap;
};
inline CostSeries rounds(int count, const std::function<Cost()>& mine, const std::function<Cost()>& theirs) {
  CostSeries series;
  interleaved<Cost>(count, mine, theirs, [&](const Cost& m, const Cost& t) {
    series.time.add(m.time, t.time);
    series.heap.add(m.heap, t.heap);
  });
  return series;
}

}  // namespace bench
