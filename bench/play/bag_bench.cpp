// What a `bag KEY VALUE` line of a play script costs as the bag grows: a
// script of n lines, each a new key, for n from 12,500 to 200,000. Each
// line's time stays the same at every n when a key is found in constant
// time; a linear look-up would double it with every doubling of n.
//
// Each round runs every size once, in a rotating order, timed with the
// thread's own CPU clock; the table shows the median time per line over the
// rounds and its ratio to the smallest size's, with the spread (10th to 90th
// percentile) of that ratio.
//
// On this project's 2-core machine (Release, load about 6, 7 rounds): 389 ns
// a line at 12,500 lines, 628 ns at 100,000, 763 ns at 200,000 (the bag
// outgrowing the caches); the same build with the key looked up by walking
// the entries took 8.9 us, 103 us and 192 us (10 s for 100,000 lines).
//
// Run in a Release build:
//   cmake --preset release && cmake --build --preset release --target vektext_bag_bench
//   build/release/bench/play/vektext_bag_bench [rounds]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "vektext/play/headless_backend.h"
#include "vektext/play/play_runner.h"

namespace {

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[i];
}

std::string bagScript(int lines) {
  std::string script;
  for (int i = 0; i < lines; ++i) script += "bag Key" + std::to_string(i) + " " + std::to_string(i) + "\n";
  return script;
}

// Seconds per line of one run of the script.
double secondsPerLine(const std::string& script, int lines) {
  vektext::play::HeadlessBackend backend;
  std::ostringstream out, err;
  vektext::play::PlayRunner runner(backend, out);
  std::istringstream in(script);
  const double t0 = threadSeconds();
  if (runner.run(in, err) != 0) {
    std::fprintf(stderr, "the script failed: %s\n", err.str().c_str());
    std::exit(1);
  }
  return (threadSeconds() - t0) / lines;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const std::vector<int> sizes = {12500, 25000, 50000, 100000, 200000};
  std::vector<std::string> scripts;
  for (int n : sizes) scripts.push_back(bagScript(n));

  std::vector<std::vector<double>> perLine(sizes.size()), ratios(sizes.size());
  for (int r = 0; r < rounds; ++r) {
    std::vector<double> seconds(sizes.size());
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      const std::size_t s = (k + static_cast<std::size_t>(r)) % sizes.size();
      seconds[s] = secondsPerLine(scripts[s], sizes[s]);
    }
    for (std::size_t s = 0; s < sizes.size(); ++s) {
      perLine[s].push_back(seconds[s]);
      ratios[s].push_back(seconds[s] / seconds[0]);
    }
  }

  std::printf("bag lines   per line   ratio to %d [10th-90th]   (%d rounds)\n", sizes[0], rounds);
  for (std::size_t s = 0; s < sizes.size(); ++s)
    std::printf("%9d  %7.0f ns   %5.2f [%4.2f-%4.2f]\n", sizes[s], percentile(perLine[s], 0.5) * 1e9,
                percentile(ratios[s], 0.5), percentile(ratios[s], 0.1), percentile(ratios[s], 0.9));
  return 0;
}
