// What the control's everyday work costs, measured the way a host drives it:
// through the headless host's user actions.
//
//   TypeDigit       one digit typed into a number box (key down, key press,
//                   the filter, the rewrite and its change processing, key up)
//   SpinnerStep     one click on the spinner's up half
//   *ByLength       the same work on longer texts; complexity reporting
//                   fits the growth (it must stay linear or better)
//
// Run in a Release build:
//   cmake --preset release && cmake --build --preset release --target vektext_control_bench
//   build/release/bench/control/vektext_control_bench
//
// Every iteration leaves the text as long as it found it, so a run measures one
// length throughout, and each keystroke or step changes the text, so the full
// change processing runs every time.
//
// Above some 20,000 characters a keystroke's temporary copies of the text
// outgrow glibc's trim threshold, and the allocator hands memory back to the
// system and faults it in again at every keystroke: the time per character
// about doubles there and the fit of the number box reads worse than linear.
// That is the allocator, not the control; to see the control alone:
//   MALLOC_TRIM_THRESHOLD_=1000000000 MALLOC_TOP_PAD_=16000000 vektext_control_bench

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "vektext/control/vek_text.h"
#include "vektext/headless/headless_host.h"

namespace vektext {
namespace {

using headless::HeadlessHost;

// A control on the headless host, placed anew and laid out, that discards
// what the host observes.
struct Bench {
  HeadlessHost host;
  vekText control{host};

  explicit Bench(std::int32_t style) {
    control.InitProperties();
    control.setStyle(style);
  }
};

// A number box with `length` characters: one integer digit, the point and
// length - 2 decimals (the longest text a number box holds is all decimals:
// its integer part is bounded by the range of a double).
void numberBoxOfLength(Bench& b, std::int16_t length) {
  b.control.setMaxLength(length);
  b.control.setDecPlaces(static_cast<std::int16_t>(length - 2));
  b.control.setText("1.23");  // the change processing fills the decimals with zeros
}

// Types a digit into the decimals, just behind the point: the decimals shift
// right and the last one drops out, so the length stays. Alternating digits
// make every keystroke change the text.
void typeIntoDecimals(benchmark::State& state, Bench& b) {
  const std::string digits[2] = {"5", "6"};
  std::size_t i = 0;
  for (auto _ : state) {
    b.host.caret(2);
    b.host.type(digits[i ^= 1]);
  }
  benchmark::DoNotOptimize(b.control.fields().Value);
}

void TypeDigit(benchmark::State& state) {
  Bench b(AsNumBox);
  b.control.setMaxLength(std::int16_t{8});
  b.control.setDecPlaces(std::int16_t{2});
  b.control.setText("1.23");
  typeIntoDecimals(state, b);
  if (b.control.Text().size() != 4) state.SkipWithError("the text changed its length");
}
BENCHMARK(TypeDigit);

void SpinnerStep(benchmark::State& state) {
  Bench b(AsSpinner);  // MaxLength 14, no decimals, bounds 0 to fourteen nines
  for (auto _ : state) b.host.up();
  benchmark::DoNotOptimize(b.control.fields().Value);
}
BENCHMARK(SpinnerStep);

// A plain text box: the user selects one character and types over it.
void TypeInTextBoxByLength(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  Bench b(AsTextBox);
  b.control.setMaxLength(std::int16_t{32767});
  b.control.setText(std::string(length, 'a'));
  const std::string letters[2] = {"x", "y"};
  std::size_t i = 0;
  const auto middle = static_cast<std::int32_t>(length / 2);
  for (auto _ : state) {
    b.host.select(middle, 1);
    b.host.type(letters[i ^= 1]);
  }
  if (b.control.Text().size() != length) state.SkipWithError("the text changed its length");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(TypeInTextBoxByLength)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();

void TypeInNumberBoxByLength(benchmark::State& state) {
  Bench b(AsNumBox);
  numberBoxOfLength(b, static_cast<std::int16_t>(state.range(0)));
  typeIntoDecimals(state, b);
  if (b.control.Text().size() != static_cast<std::size_t>(state.range(0)))
    state.SkipWithError("the text changed its length");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(TypeInNumberBoxByLength)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767)->Complexity();

// A spinner with bounds 0 and 9 that wraps, so that steps go round for ever.
// Its limits are set while it is still a number box: a spinner only ever
// lowers MaxLength to what MaxValue needs.
void SpinnerStepByLength(benchmark::State& state) {
  Bench b(AsNumBox);
  numberBoxOfLength(b, static_cast<std::int16_t>(state.range(0)));
  b.control.setMaxValue(9.0);
  b.control.setWrap(true);
  b.control.setStyle(std::int32_t{AsSpinner});
  for (auto _ : state) b.host.up();
  if (b.control.Text().size() != static_cast<std::size_t>(state.range(0)))
    state.SkipWithError("the text changed its length");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SpinnerStepByLength)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767)->Complexity();

}  // namespace
}  // namespace vektext

BENCHMARK_MAIN();
