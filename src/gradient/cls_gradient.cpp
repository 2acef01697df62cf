// clsGradient: Draw, the resolution of system colours, and RenderGradient.
//
// Draw locks the picture's window, measures it and renders; it traps every
// error on the way, reports it in a message box and always releases the
// lock. RenderGradient traps its own errors under the title "GradientRect"
// so that a failed rendering still leaves Draw to release the lock.

#include "vektext/gradient/cls_gradient.h"

#include <new>
#include <stdexcept>

#include "gradient_geometry.h"
#include "vektext/gradient/software_graphics.h"
#include "vektext/runtime/convert.h"

namespace vektext {
namespace {

constexpr std::int32_t kExclamationOk = 48;  // OK button and the exclamation icon

// Runs work and turns a failure into the error the host would see.
template <class Work>
std::optional<Error> trapped(Work&& work) {
  try {
    work();
  } catch (const Error& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return Error(ErrorNumber::OutOfMemory);
  } catch (const std::length_error&) {
    return Error(ErrorNumber::OutOfMemory);
  }
  return std::nullopt;
}

}  // namespace

clsGradient::clsGradient(WindowGraphics& graphics, MessageBoxes& messages)
    : api_(graphics), software_(dynamic_cast<SoftwareGraphics*>(&graphics)), messages_(messages) {}

void clsGradient::setAngle(float value) {
  Angle_ = gradient::reduceAngle(static_cast<double>(value));
}

bool clsGradient::Draw(PictureObject& picObj) {
  return DrawCounted(picObj).drawn;
}

clsGradient::Outcome clsGradient::DrawCounted(PictureObject& picObj) {
  Outcome result{false, 0};
  auto error = trapped([&] {
    if (Color1_ < 0) {
      const std::int32_t shown = SurfaceColor(picObj, Color1_);
      // A surface without a pixel at (0, 0) cannot show the colour: keep
      // the reference rather than store "no colour" (-1) in its place.
      if (shown != kInvalidColour) Color1_ = shown;
    }
    if (Color2_ < 0) {
      const std::int32_t shown = SurfaceColor(picObj, Color2_);
      if (shown != kInvalidColour) Color2_ = shown;
    }
    api_.LockWindowUpdate(picObj.hWnd());
    Rect rc;
    if (api_.GetClientRect(picObj.hWnd(), rc) != 0 && rc.right > 1 && rc.bottom > 1) {
      result.count = RenderGradient(picObj.hDC(), rc.right, rc.bottom);
      result.drawn = result.count > 0;
    }
  });
  if (error) messages_.MsgBox(error->description(), kExclamationOk, std::nullopt);
  api_.LockWindowUpdate(0);
  return result;
}

std::int32_t clsGradient::SurfaceColor(PictureObject& picObj, std::int32_t colour) {
  const std::int32_t saved = picObj.Point(0, 0);
  picObj.PSet(0, 0, colour);
  const std::int32_t resolved = api_.GetPixel(picObj.hDC(), 0, 0);
  picObj.PSet(0, 0, saved);
  return resolved;
}

std::int32_t clsGradient::RenderGradient(Handle hDC, std::int32_t W, std::int32_t H) {
  std::int32_t count = 0;
  auto error = trapped([&] { count = drawLines(hDC, W, H); });
  if (!error) return count;
  messages_.MsgBox(error->description(), kExclamationOk, std::string("GradientRect"));
  return 0;
}

namespace {

// One pen per line: created, selected for a single LineTo, put back and
// deleted. Line k is line 0 moved k steps, in colour k of the ramp; lines
// are drawn while a pair of entries is left (entries j and j + 1 for j =
// 0, 2, ... up to count − 2: count / 2 lines). Returns twice the lines
// drawn, the first j the loop did not draw.
template <class Graphics>
std::int32_t drawEachLine(Graphics& api, Handle hDC, const gradient::LineSweep& sweep,
                          const std::int32_t* colours) {
  const std::int32_t lines = sweep.count / 2;
  PointL from = sweep.end0, to = sweep.end1;
  for (std::int32_t k = 0; k < lines; ++k) {
    PointL scratch;
    api.MoveToEx(hDC, from.X, from.Y, &scratch);
    const Handle pen = api.CreatePen(0, 1, colours[k]);
    const Handle previous = api.SelectObject(hDC, pen);
    api.LineTo(hDC, to.X, to.Y);
    api.SelectObject(hDC, previous);
    api.DeleteObject(pen);
    from = {from.X + sweep.step.X, from.Y + sweep.step.Y};
    to = {to.X + sweep.step.X, to.Y + sweep.step.Y};
  }
  return 2 * lines;
}

}  // namespace

// The geometry, the colours, then the lines. On the software surface a
// device context held for the rendering makes each line's calls (see
// SoftwareGraphics::DeviceContext::drawSweep), which leave nothing behind
// but the line once the context holds a pen slot of its own: the lines then
// go to the surface together, their colours copied in one go.
std::int32_t clsGradient::drawLines(Handle hDC, std::int32_t W, std::int32_t H) {
  if (sweep_.W != W || sweep_.H != H || sweep_.angle != Angle_) {
    sweep_.W = 0;  // until it is complete
    const gradient::FirstLine line = gradient::firstLine(W, H, Angle_);
    const gradient::SweepStart start = gradient::sweepStart(line, Angle_, W, H);
    const gradient::LineSweep worked = gradient::lineSweep(line, start, W, H);
    sweep_ = Sweep{W, H, Angle_, worked.end0, worked.end1, worked.step, worked.count};
  }
  const gradient::LineSweep sweep{sweep_.end0, sweep_.end1, sweep_.step, sweep_.count};
  const std::int32_t rampSize = nearestLong(sweep.count / 2.0);
  if (!rampKept_ || rampColor1_ != Color1_ || rampColor2_ != Color2_ ||
      colours_.size() != static_cast<std::size_t>(rampSize)) {
    rampKept_ = false;  // until it is complete
    const gradient::ColorRamp ramp(Color1_, Color2_, rampSize);
    colours_.resize(static_cast<std::size_t>(ramp.size()));
    ramp.fill(colours_.data());
    rampColor1_ = Color1_;
    rampColor2_ = Color2_;
    rampKept_ = true;
  }
  if (software_) {
    SoftwareGraphics::DeviceContext dc(*software_, hDC);
    const std::int32_t lines = sweep.count / 2;
    dc.drawSweep(hDC, sweep.end0, sweep.end1, sweep.step, colours_.data(), lines);
    return 2 * lines;
  }
  return drawEachLine(api_, hDC, sweep, colours_.data());
}

}  // namespace vektext
