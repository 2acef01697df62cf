// The gradient painter beside equal work done by others, in one process:
//   fill    the pixels of a buffer of the same size filled with one colour
//           by the painter's own fill: the widest vectors the processor has
//           (picked at run time, as the painter picks them), stores on their
//           own boundaries; the reference, as no painter can write its
//           pixels faster;
//   stream  the same with non-temporal stores (past the caches), which beat
//           the fill once the picture is far larger than the caches;
//   ours    clsGradient::Draw on the software surface, the pixels settled;
//   pixman  and cairo: their linear gradients over the same area (SRC);
//   plain   (with --plain) our painter drawing every line at once, one by one.
//
// Every size and angle runs each contender in turn, the order rotating from
// one repetition to the next, so that a machine shared with other work slows
// them alike; times are thread CPU time. A repetition's ratios compare the
// contenders of that repetition only; the table gives the median ratio over
// the repetitions and the quartiles around it.
//
// After a first frame, our frames are also counted for heap allocations
// (every operator new in the process) and minor page faults.
//
//   vektext_gradient_bench [--reps N] [--seed S] [--random K] [--plain]
//                          [--size WxH]... [--angle A]...

#include <cairo.h>
#include <pixman.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "gradient/wide_vectors.h"
#include "vektext/gradient/cls_gradient.h"
#include "vektext/gradient/software_graphics.h"

// ---- allocation counting: every operator new of the process ----

namespace {
std::atomic<std::uint64_t> allocations{0};

void* counted(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* countedAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return counted(size);
}
void* operator new[](std::size_t size) {
  return counted(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return countedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return countedAligned(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

using vektext::Handle;

// ---- measuring ----

double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// Keeps the compiler from dropping writes nobody reads.
void escape(const void* p) {
  asm volatile("" : : "g"(p) : "memory");
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The value a fraction q of the way through the sorted values.
double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const double at = q * static_cast<double>(v.size() - 1);
  const auto lo = static_cast<std::size_t>(std::floor(at));
  const std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

// ---- the contenders ----

class NoMessages final : public vektext::MessageBoxes {
 public:
  void MsgBox(const std::string&, std::int32_t, const std::optional<std::string>&) override {}
};

struct Contender {
  std::string name;
  std::function<void()> frame;
};

// A pixel buffer of its own, paged in before timing, whose first pixel lies
// as far past a 64-byte boundary as `like` does (the painter's pixels), so
// that the fills meet the same boundaries the painter does.
class Buffer {
 public:
  Buffer(int w, int h, const void* like = nullptr)
      : pixels_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 16, 1) {
    const auto past = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 64; };
    const std::uintptr_t want = like ? past(like) : 0;
    first_ = ((want + 64 - past(pixels_.data())) % 64) / sizeof(std::uint32_t);
    size_ = pixels_.size() - 16;
  }
  std::uint32_t* data() { return pixels_.data() + first_; }
  std::size_t size() const { return size_; }

 private:
  std::vector<std::uint32_t> pixels_;
  std::size_t first_ = 0, size_ = 0;
};

Contender wideFill(const char* name, int w, int h, const void* like, bool stream) {
  auto buffer = std::make_shared<Buffer>(w, h, like);
  auto colour = std::make_shared<std::uint32_t>(0);
  return {name, [buffer, colour, stream] {
            (stream ? vektext::raster::streamPixels : vektext::raster::fillPixels)(buffer->data(), ++*colour,
                                                                                   buffer->size());
            escape(buffer->data());
          }};
}

struct Painter {
  vektext::SoftwareGraphics graphics;
  NoMessages messages;
  Handle window;
  vektext::SoftwarePicture picture;
  vektext::clsGradient gradient;
  Painter(int w, int h, float angle, bool batching)
      : window(graphics.createWindow(w, h, 0xFFFFFF)),
        picture(graphics, window),
        gradient(graphics, messages) {
    graphics.surface(window)->setSweepBatching(batching);
    gradient.setAngle(angle);
    gradient.setColor1(0x0000FF);
    gradient.setColor2(0x000000);
  }
  void frame() {
    if (!gradient.Draw(picture)) {
      std::fprintf(stderr, "Draw failed\n");
      std::exit(1);
    }
    escape(graphics.surface(window)->pixels().data());
  }
};

Contender ours(const std::shared_ptr<Painter>& painter, const char* name) {
  return {name, [painter] { painter->frame(); }};
}

// Start and end of a linear gradient across a w x h area in the direction
// `angle` (counter-clockwise on the screen), corner to corner.
void gradientEnds(int w, int h, double angle, double& x1, double& y1, double& x2, double& y2) {
  const double rad = angle * 3.14159265358979 / 180.0;
  const double dx = std::cos(rad), dy = -std::sin(rad);
  const double half = (std::fabs(dx) * w + std::fabs(dy) * h) / 2.0;
  x1 = w / 2.0 - dx * half, y1 = h / 2.0 - dy * half;
  x2 = w / 2.0 + dx * half, y2 = h / 2.0 + dy * half;
}

struct Pixman {
  Buffer buffer;
  pixman_image_t* dest;
  pixman_image_t* source;
  int w, h;
  Pixman(int width, int height, double angle) : buffer(width, height), w(width), h(height) {
    dest = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, buffer.data(), w * 4);
    double x1, y1, x2, y2;
    gradientEnds(w, h, angle, x1, y1, x2, y2);
    const pixman_point_fixed_t p1{pixman_double_to_fixed(x1), pixman_double_to_fixed(y1)};
    const pixman_point_fixed_t p2{pixman_double_to_fixed(x2), pixman_double_to_fixed(y2)};
    const pixman_gradient_stop_t stops[] = {{0, {0xFFFF, 0, 0, 0xFFFF}},
                                            {pixman_int_to_fixed(1), {0, 0, 0, 0xFFFF}}};
    source = pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
  }
  ~Pixman() {
    pixman_image_unref(source);
    pixman_image_unref(dest);
  }
  Pixman(const Pixman&) = delete;
  Pixman& operator=(const Pixman&) = delete;
  void frame() {
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, dest, 0, 0, 0, 0, 0, 0, w, h);
    escape(buffer.data());
  }
};

struct Cairo {
  Buffer buffer;
  cairo_surface_t* surface;
  cairo_t* cr;
  cairo_pattern_t* pattern;
  Cairo(int w, int h, double angle) : buffer(w, h) {
    surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(buffer.data()),
                                                  CAIRO_FORMAT_RGB24, w, h, w * 4);
    cr = cairo_create(surface);
    double x1, y1, x2, y2;
    gradientEnds(w, h, angle, x1, y1, x2, y2);
    pattern = cairo_pattern_create_linear(x1, y1, x2, y2);
    cairo_pattern_add_color_stop_rgb(pattern, 0, 1, 0, 0);
    cairo_pattern_add_color_stop_rgb(pattern, 1, 0, 0, 0);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  }
  ~Cairo() {
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  Cairo(const Cairo&) = delete;
  Cairo& operator=(const Cairo&) = delete;
  void frame() {
    cairo_paint(cr);
    cairo_surface_flush(surface);
    escape(buffer.data());
  }
};

// ---- one size and angle ----

struct Case {
  int w, h;
  double angle;
};

struct CaseRun {
  Case c;
  std::vector<Contender> contenders;         // dropped once measured
  std::vector<std::string> names;            // per contender
  std::vector<int> frames;                   // per batch, per contender
  std::vector<std::vector<double>> seconds;  // [contender][repetition], per frame
  std::uint64_t ourAllocations = 0, ourFrames = 0;
  long ourFaults = 0;
};

constexpr double kBatchSeconds = 5e-3;  // each batch runs at least this long

// Runs `frames` frames and returns the thread CPU time per frame.
double batch(Contender& k, int frames) {
  const double start = threadSeconds();
  for (int i = 0; i < frames; ++i) k.frame();
  return (threadSeconds() - start) / frames;
}

CaseRun prepare(const Case& c, bool plain) {
  CaseRun run{c, {}, {}, {}, {}};
  const int w = c.w, h = c.h;
  auto painter = std::make_shared<Painter>(w, h, static_cast<float>(c.angle), true);
  painter->frame();  // its pixels are made: the fills' buffers start where they start
  const void* pixels = painter->graphics.surface(painter->window)->pixels().data();
  run.contenders.push_back(wideFill("fill", w, h, pixels, false));
  run.contenders.push_back(wideFill("stream", w, h, pixels, true));
  run.contenders.push_back(ours(painter, "ours"));
  auto px = std::make_shared<Pixman>(w, h, c.angle);
  run.contenders.push_back({"pixman", [px] { px->frame(); }});
  auto ca = std::make_shared<Cairo>(w, h, c.angle);
  run.contenders.push_back({"cairo", [ca] { ca->frame(); }});
  if (plain)
    run.contenders.push_back(
        ours(std::make_shared<Painter>(w, h, static_cast<float>(c.angle), false), "plain"));
  // A first frame of each (which may allocate and fault pages in), then a
  // calibration of the batch length.
  for (Contender& k : run.contenders) {
    run.names.push_back(k.name);
    k.frame();
    const double once = batch(k, 1);
    run.frames.push_back(std::max(1, static_cast<int>(std::ceil(kBatchSeconds / std::max(once, 1e-7)))));
  }
  run.seconds.resize(run.contenders.size());
  return run;
}

void repeat(CaseRun& run, int rep) {
  const std::size_t n = run.contenders.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = (i + static_cast<std::size_t>(rep)) % n;  // rotate the order
    Contender& contender = run.contenders[k];
    const bool isOurs = contender.name == "ours";
    const std::uint64_t allocationsBefore = allocations.load();
    const long faultsBefore = minorFaults();
    const double seconds = batch(contender, run.frames[k]);
    if (isOurs) {
      run.ourAllocations += allocations.load() - allocationsBefore;
      run.ourFaults += minorFaults() - faultsBefore;
      run.ourFrames += static_cast<std::uint64_t>(run.frames[k]);
    }
    run.seconds[k].push_back(seconds);
  }
}

std::size_t indexOf(const CaseRun& run, const std::string& name) {
  for (std::size_t k = 0; k < run.names.size(); ++k)
    if (run.names[k] == name) return k;
  return run.names.size();
}

struct Ratio {
  double median, q1, q3;
};

// ours / the other's, repetition by repetition.
Ratio against(const CaseRun& run, const char* other) {
  const std::vector<double>& mine = run.seconds[indexOf(run, "ours")];
  const std::vector<double>& theirs = run.seconds[indexOf(run, other)];
  std::vector<double> r;
  for (std::size_t rep = 0; rep < mine.size(); ++rep) r.push_back(mine[rep] / theirs[rep]);
  return {median(r), quantile(r, 0.25), quantile(r, 0.75)};
}

std::string sizeName(const Case& c) {
  return std::to_string(c.w) + "x" + std::to_string(c.h);
}

// The most the painter may take, as a multiple of the fill's time: 1.3 at
// 1920 x 1080 and larger, 2 at 320 x 200 and smaller (where a frame's fixed
// costs weigh more); no goal in between (0).
double goalAt(const Case& c) {
  const long pixels = static_cast<long>(c.w) * c.h;
  return pixels >= 1920L * 1080 ? 1.3 : pixels <= 320L * 200 ? 2.0 : 0.0;
}

std::string cell(const Ratio& r) {
  char text[40];
  std::snprintf(text, sizeof text, "%.2f [%.2f,%.2f]", r.median, r.q1, r.q3);
  return text;
}

void report(const std::vector<CaseRun>& runs, int reps) {
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) < 0) load[0] = load[1] = load[2] = NAN;
  const char* widths[] = {"scalar", "256-bit", "512-bit"};
  const auto width = vektext::raster::vectorWidth();
  std::printf(
      "%d repetitions, interleaved; thread CPU time; load average %.2f %.2f %.2f at the end; fill and stream "
      "with %s stores\n",
      reps, load[0], load[1], load[2],
      widths[width == vektext::raster::VectorWidth::Bits512   ? 2
             : width == vektext::raster::VectorWidth::Bits256 ? 1
                                                              : 0]);
  std::printf(
      "ratios are our time over theirs: median [first quartile, third quartile] of the repetitions\n");
  std::printf(
      "goal: at most 1.3 x the fill at 1920x1080 and larger, at most 2 x at 320x200 and smaller (\"-\": "
      "none set)\n\n");
  std::printf("%-9s %7s %8s %19s %19s %19s %19s %7s %7s %5s %8s\n", "size", "angle", "ours us", "x fill",
              "x stream", "x pixman", "x cairo", "alloc/f", "fault/f", "goal", "x plain");
  for (const CaseRun& run : runs) {
    char plainText[32] = "-";
    if (indexOf(run, "plain") < run.names.size())
      std::snprintf(plainText, sizeof plainText, "%.3f", against(run, "plain").median);
    const double frames = static_cast<double>(std::max<std::uint64_t>(run.ourFrames, 1));
    const Ratio toFill = against(run, "fill");
    const double goal = goalAt(run.c);
    std::printf("%-9s %7.2f %8.1f %19s %19s %19s %19s %7.2f %7.2f %5s %8s\n", sizeName(run.c).c_str(),
                run.c.angle, median(run.seconds[indexOf(run, "ours")]) * 1e6, cell(toFill).c_str(),
                cell(against(run, "stream")).c_str(), cell(against(run, "pixman")).c_str(),
                cell(against(run, "cairo")).c_str(), static_cast<double>(run.ourAllocations) / frames,
                static_cast<double>(run.ourFaults) / frames,
                goal == 0               ? "-"
                : toFill.median <= goal ? "yes"
                                        : "no",
                plainText);
  }
  std::printf("\nmedian microseconds per frame:\n%-9s %7s %10s %10s %10s %10s %10s\n", "size", "angle",
              "ours", "fill", "stream", "pixman", "cairo");
  for (const CaseRun& run : runs) {
    auto us = [&](const char* name) { return median(run.seconds[indexOf(run, name)]) * 1e6; };
    std::printf("%-9s %7.2f %10.1f %10.1f %10.1f %10.1f %10.1f\n", sizeName(run.c).c_str(), run.c.angle,
                us("ours"), us("fill"), us("stream"), us("pixman"), us("cairo"));
  }
  // Per size, the lowest and the highest of the medians over its angles
  // (with the quartiles' extremes), as the documentation quotes them.
  std::printf(
      "\nper size, over the angles: lowest - highest median [lowest first quartile, highest third]\n");
  std::printf("%-9s %22s %22s %22s %22s\n", "size", "x fill", "x stream", "x pixman", "x cairo");
  for (std::size_t first = 0; first < runs.size();) {
    std::size_t last = first;
    while (last < runs.size() && runs[last].c.w == runs[first].c.w && runs[last].c.h == runs[first].c.h)
      ++last;
    std::printf("%-9s", sizeName(runs[first].c).c_str());
    for (const char* name : {"fill", "stream", "pixman", "cairo"}) {
      Ratio span{INFINITY, INFINITY, -INFINITY};  // lowest median, lowest q1, highest q3
      double highest = -INFINITY;
      for (std::size_t k = first; k < last; ++k) {
        const Ratio r = against(runs[k], name);
        span.median = std::min(span.median, r.median);
        highest = std::max(highest, r.median);
        span.q1 = std::min(span.q1, r.q1);
        span.q3 = std::max(span.q3, r.q3);
      }
      char text[48];
      std::snprintf(text, sizeof text, "%.2f - %.2f [%.2f,%.2f]", span.median, highest, span.q1, span.q3);
      std::printf(" %22s", text);
    }
    std::printf("\n");
    first = last;
  }
}

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: vektext_gradient_bench [--reps N] [--seed S] [--random K] [--plain] [--size WxH]... "
               "[--angle A]...\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 15, randomAngles = 4;
  unsigned seed = 2024;
  bool plain = false;
  std::vector<std::pair<int, int>> sizes;
  std::vector<double> angles;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--plain") {
      plain = true;
    } else if (a == "--reps" && hasValue) {
      reps = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--seed" && hasValue) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--random" && hasValue) {
      randomAngles = std::max(0, std::atoi(argv[++i]));
    } else if (a == "--size" && hasValue) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 2 || h < 2) usage();
      sizes.emplace_back(w, h);
    } else if (a == "--angle" && hasValue) {
      angles.push_back(std::strtod(argv[++i], nullptr));
    } else {
      usage();
    }
  }
  if (sizes.empty())
    sizes = {{3840, 2160}, {1920, 1080}, {320, 200}, {296, 195}};  // 296 x 195: the about box
  if (angles.empty()) {
    angles = {0, 30, 45, 80, 90, 135, 200, 315};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> any(0.0, 360.0);
    for (int k = 0; k < randomAngles; ++k) angles.push_back(std::round(any(rng) * 100.0) / 100.0);
  }

  // One case at a time, so that only its buffers are held; its contenders
  // take turns within every repetition.
  std::vector<CaseRun> runs;
  for (auto [w, h] : sizes) {
    for (double angle : angles) {
      CaseRun run = prepare(Case{w, h, angle}, plain);
      for (int rep = 0; rep < reps; ++rep) repeat(run, rep);
      run.contenders.clear();
      runs.push_back(std::move(run));
    }
  }
  report(runs, reps);
  return 0;
}
