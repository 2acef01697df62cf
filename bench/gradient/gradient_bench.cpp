// Pixels per second of the gradient painter on the software surface, at
// three sizes and five angles, beside:
//   fill    std::fill of the same pixel array (the figure we track is our
//           time over this one; the goal is at most 2 at 3840 x 2160);
//   plain   our painter with every line drawn at once, one by one;
//   pixman  and cairo: their linear gradients over the same area.
// After the runs a table gives our time over each of the others.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "vektext/gradient/cls_gradient.h"
#include "vektext/gradient/software_graphics.h"

namespace {

using vektext::Handle;

const std::pair<int, int> kSizes[] = {{320, 200}, {1920, 1080}, {3840, 2160}};
const int kAngles[] = {0, 45, 80, 90, 315};

class NoMessages final : public vektext::MessageBoxes {
 public:
  void MsgBox(const std::string&, std::int32_t, const std::optional<std::string>&) override {}
};

void fill(benchmark::State& state, int w, int h) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::uint32_t colour = 0;
  for (auto _ : state) {
    std::fill(pixels.begin(), pixels.end(), ++colour);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

void ours(benchmark::State& state, int w, int h, int angle, bool batching) {
  vektext::SoftwareGraphics graphics;
  NoMessages messages;
  const Handle window = graphics.createWindow(w, h, 0xFFFFFF);
  graphics.surface(window)->setSweepBatching(batching);
  vektext::SoftwarePicture picture(graphics, window);
  vektext::clsGradient gradient(graphics, messages);
  gradient.setAngle(static_cast<float>(angle));
  for (auto _ : state) {
    if (!gradient.Draw(picture)) state.SkipWithError("Draw failed");
    benchmark::DoNotOptimize(graphics.surface(window)->pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

// Start and end of a linear gradient across a w x h area in the direction
// `angle` (counter-clockwise on the screen), corner to corner.
void gradientEnds(int w, int h, int angle, double& x1, double& y1, double& x2, double& y2) {
  const double rad = angle * 3.14159265358979 / 180.0;
  const double dx = std::cos(rad), dy = -std::sin(rad);
  const double half = (std::fabs(dx) * w + std::fabs(dy) * h) / 2.0;
  x1 = w / 2.0 - dx * half, y1 = h / 2.0 - dy * half;
  x2 = w / 2.0 + dx * half, y2 = h / 2.0 + dy * half;
}

pixman_fixed_t fixed(double v) {
  return pixman_double_to_fixed(v);
}

void pixman(benchmark::State& state, int w, int h, int angle) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  pixman_image_t* dest = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, pixels.data(), w * 4);
  double x1, y1, x2, y2;
  gradientEnds(w, h, angle, x1, y1, x2, y2);
  const pixman_point_fixed_t p1{fixed(x1), fixed(y1)}, p2{fixed(x2), fixed(y2)};
  const pixman_gradient_stop_t stops[] = {{0, {0xFFFF, 0, 0, 0xFFFF}},
                                          {pixman_int_to_fixed(1), {0, 0, 0, 0xFFFF}}};
  pixman_image_t* source = pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, dest, 0, 0, 0, 0, 0, 0, w, h);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  pixman_image_unref(source);
  pixman_image_unref(dest);
  state.SetItemsProcessed(state.iterations() * w * h);
}

void cairo(benchmark::State& state, int w, int h, int angle) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24, w, h, w * 4);
  cairo_t* cr = cairo_create(surface);
  double x1, y1, x2, y2;
  gradientEnds(w, h, angle, x1, y1, x2, y2);
  cairo_pattern_t* pattern = cairo_pattern_create_linear(x1, y1, x2, y2);
  cairo_pattern_add_color_stop_rgb(pattern, 0, 1, 0, 0);
  cairo_pattern_add_color_stop_rgb(pattern, 1, 0, 0, 0);
  cairo_set_source(cr, pattern);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (auto _ : state) {
    cairo_paint(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  cairo_pattern_destroy(pattern);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  state.SetItemsProcessed(state.iterations() * w * h);
}

std::string key(const char* what, int w, int h, int angle = -1) {
  std::string k = std::string(what) + "/" + std::to_string(w) + "x" + std::to_string(h);
  return angle < 0 ? k : k + "/" + std::to_string(angle);
}

// The console report, keeping each benchmark's seconds per iteration.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}  // plain text: the output is kept in reports
  std::map<std::string, double> medians, fastest;
  // Each benchmark's time: its median when repetitions are summarised,
  // otherwise its fastest run (others share the machine).
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.iterations <= 0) continue;
      const double t = r.real_accumulated_time / static_cast<double>(r.iterations);
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") medians[r.run_name.str()] = t;
        continue;
      }
      auto [it, added] = fastest.emplace(r.benchmark_name(), t);
      if (!added) it->second = std::min(it->second, t);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatios() const {
    std::printf("\nOur time over the others' (below 1: we are faster):\n");
    std::printf("%-12s %5s %10s %10s %10s %10s\n", "size", "angle", "fill", "plain", "pixman", "cairo");
    for (auto [w, h] : kSizes) {
      for (int angle : kAngles) {
        const double t = get(key("gradient", w, h, angle));
        if (std::isnan(t)) continue;  // filtered out
        std::printf("%-12s %5d %10.2f %10.2f %10.2f %10.2f\n", key("", w, h).substr(1).c_str(), angle,
                    t / get(key("fill", w, h)), t / get(key("plain", w, h, angle)),
                    t / get(key("pixman", w, h, angle)), t / get(key("cairo", w, h, angle)));
      }
    }
  }

 private:
  double get(const std::string& name) const {
    if (auto it = medians.find(name); it != medians.end()) return it->second;
    auto it = fastest.find(name);
    return it == fastest.end() ? NAN : it->second;
  }
};

void registerAll() {
  for (auto [w, h] : kSizes) {
    benchmark::RegisterBenchmark(key("fill", w, h).c_str(), fill, w, h)->Unit(benchmark::kMicrosecond);
    for (int angle : kAngles) {
      benchmark::RegisterBenchmark(key("gradient", w, h, angle).c_str(), ours, w, h, angle, true)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(key("plain", w, h, angle).c_str(), ours, w, h, angle, false)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(key("pixman", w, h, angle).c_str(), pixman, w, h, angle)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(key("cairo", w, h, angle).c_str(), cairo, w, h, angle)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
