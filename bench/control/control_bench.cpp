// What a keystroke and a spinner step cost, against the least any host must
// do for them: format the number and write the text into the box.
//
//   format+write  the number formatted with the box's decimals and written into
//                 a bare text box (no control behind it): the reference
//   digit         one digit typed into a number box through the headless host
//                 (key down, key press, the filter, the rewrite and its change
//                 processing, key up)
//   step          one click on the spinner's up half (the step, the rewrite and
//                 its change processing)
//   letter        one letter typed over a selected letter of a plain text box
//
// The texts run from 10 to 32,767 characters (the longest a number box holds:
// one integer digit, the point and the rest decimals). At every length the
// four pieces of work run in one process, interleaved in short batches, each
// timed with the thread's own CPU clock, so that another process on the
// machine slows all of them alike. Each round gives one ratio per piece of
// work; the table shows the median ratio to format+write and the spread
// (10th to 90th percentile) over the rounds, and the heap allocations and
// page faults per operation measured in a separate pass.
//
// Run in a Release build:
//   cmake --preset release && cmake --build --preset release --target vektext_control_bench
//   build/release/bench/control/vektext_control_bench [rounds [length]]

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "vektext/control/vek_text.h"
#include "vektext/headless/headless_host.h"
#include "vektext/runtime/number_text.h"

// Every allocation of the process is counted, so that the allocations of one
// operation can be read off.
namespace {
long g_allocations = 0;
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace vektext {
namespace {

using headless::HeadlessHost;

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long minorFaults() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_minflt;
}

// A control on the headless host, placed anew, whose host discards what it
// observes.
struct Bench {
  HeadlessHost host;
  vekText control{host};
  Bench() { control.InitProperties(); }
};

// A number box with `length` characters: one integer digit, the point and
// length - 2 decimals.
void makeNumberBox(Bench& b, std::int16_t length) {
  b.control.setMaxLength(length);
  b.control.setDecPlaces(static_cast<std::int16_t>(length - 2));
  b.control.setText("1.23");  // the change processing fills the decimals with zeros
}

// The four pieces of work at one length. Each call does one operation and
// leaves the text as long as it found it; alternating digits make every
// operation change the text, so the full change processing runs every time.
struct Work {
  const char* name;
  std::function<void()> once;
};

struct Subjects {
  Bench digitBox, stepBox, letterBox;
  HeadlessHost bareHost;  // its text box has no control behind it
  std::string formatted;
  std::int16_t places = 0;
  int flip = 0;

  explicit Subjects(std::int16_t length) : places(static_cast<std::int16_t>(length - 2)) {
    makeNumberBox(digitBox, length);
    makeNumberBox(stepBox, length);
    // A spinner from 0 to 9 that wraps, so that steps go round for ever. Its
    // limits are set while it is still a number box (a spinner only lowers
    // MaxLength to what MaxValue needs).
    stepBox.control.setMaxValue(9.0);
    stepBox.control.setWrap(true);
    stepBox.control.setStyle(std::int32_t{AsSpinner});
    letterBox.control.setStyle(std::int32_t{AsTextBox});
    letterBox.control.setMaxLength(std::int16_t{32767});
    letterBox.control.setText(std::string(static_cast<std::size_t>(length), 'a'));
  }

  std::vector<Work> work() {
    const auto middle = static_cast<std::int32_t>(letterBox.control.Text().size() / 2);
    return {
        {"format+write",
         [this] {
           formatFixedInto(formatted, (flip ^= 1) ? 1.5 : 1.6, places);
           bareHost.box().setText(formatted);
         }},
        {"digit",
         [this] {
           digitBox.host.caret(2);
           digitBox.host.type((flip ^= 1) ? "5" : "6");
         }},
        {"step", [this] { stepBox.host.up(); }},
        {"letter",
         [this, middle] {
           letterBox.host.select(middle, 1);
           letterBox.host.type((flip ^= 1) ? "x" : "y");
         }},
    };
  }
};

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[i];
}

void measureLength(std::int16_t length, int rounds) {
  Subjects subjects(length);
  std::vector<Work> work = subjects.work();

  // Allocations and page faults per operation, after a warm-up.
  constexpr int kCounted = 200;
  std::vector<double> allocations, faults;
  for (auto& w : work) {
    for (int i = 0; i < 20; ++i) w.once();
    const long a0 = g_allocations, f0 = minorFaults();
    for (int i = 0; i < kCounted; ++i) w.once();
    allocations.push_back(static_cast<double>(g_allocations - a0) / kCounted);
    faults.push_back(static_cast<double>(minorFaults() - f0) / kCounted);
  }

  // A batch size that makes the reference take about a millisecond.
  int batch = 1;
  for (;;) {
    const double t0 = threadSeconds();
    for (int i = 0; i < batch; ++i) work[0].once();
    if (threadSeconds() - t0 > 1e-3 || batch > (1 << 20)) break;
    batch *= 2;
  }

  // Rounds: every piece of work once, in a rotating order.
  std::vector<std::vector<double>> perOp(work.size()), ratios(work.size());
  for (int r = 0; r < rounds; ++r) {
    std::vector<double> seconds(work.size());
    for (std::size_t k = 0; k < work.size(); ++k) {
      const std::size_t w = (k + static_cast<std::size_t>(r)) % work.size();
      const double t0 = threadSeconds();
      for (int i = 0; i < batch; ++i) work[w].once();
      seconds[w] = (threadSeconds() - t0) / batch;
    }
    for (std::size_t w = 0; w < work.size(); ++w) {
      perOp[w].push_back(seconds[w]);
      ratios[w].push_back(seconds[w] / seconds[0]);
    }
  }

  std::printf("%6d  %9.0f ns", length, percentile(perOp[0], 0.5) * 1e9);
  for (std::size_t w = 1; w < work.size(); ++w)
    std::printf("  %5.2f [%4.2f-%4.2f]", percentile(ratios[w], 0.5), percentile(ratios[w], 0.1),
                percentile(ratios[w], 0.9));
  std::printf("   ");
  for (std::size_t w = 0; w < work.size(); ++w) std::printf(" %4.1f/%-4.1f", allocations[w], faults[w]);
  std::printf("\n");
}

}  // namespace
}  // namespace vektext

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 31;
  std::printf(
      "Cost per operation as a ratio to format+write of the same text: median [10th-90th percentile]\n");
  std::printf("over %d interleaved rounds, thread CPU time; then allocations/page faults per operation\n",
              rounds);
  std::printf("(format+write, digit, step, letter).\n\n");
  std::printf(
      "length  format+write   digit              step               letter"
      "                 allocs/faults\n");
  std::vector<int> lengths = {10, 100, 1000, 5000, 10000, 15000, 20000, 25000, 30000, 32767};
  if (argc > 2) lengths = {std::clamp(std::atoi(argv[2]), 4, 32767)};
  for (int length : lengths) vektext::measureLength(static_cast<std::int16_t>(length), rounds);
  return 0;
}
