#pragma once
// clsGradient fills a picture's client area with a linear gradient from
// Color1 to Color2 in the direction Angle (degrees, counter-clockwise on the
// screen: 0 puts Color1 on the left, 90 at the bottom). It sweeps a line
// perpendicular to that direction across the surface one pixel per step and
// draws every position with its own solid pen (gradient_geometry.h has the
// computation; this class adds the drawing and the error handling).

#include <cstdint>
#include <vector>

#include "vektext/gradient/graphics_api.h"

namespace vektext {

class SoftwareGraphics;

class clsGradient {
 public:
  // Color1 255 (red), Color2 0 (black), Angle 315: red in the top-left corner.
  clsGradient(WindowGraphics& graphics, MessageBoxes& messages);

  // Paints picObj's client area. True when lines were drawn; False for a
  // surface below 2 x 2 pixels (silently) or after an error, which is shown
  // in a message box. A system colour in Color1 or Color2 is replaced for
  // good by the plain colour the surface shows for it.
  bool Draw(PictureObject& picObj);

  // Draw, also giving the rendering's count: twice the number of lines
  // drawn, 0 when nothing was rendered. For tools that report it.
  struct Outcome {
    bool drawn;          // what Draw returns
    std::int32_t count;  // twice the lines drawn
  };
  Outcome DrawCounted(PictureObject& picObj);  // Draw, with the count

  // The colours at the two ends, colour values (a system colour too).
  void setColor1(std::int32_t lData) { Color1_ = lData; }
  std::int32_t Color1() const { return Color1_; }
  void setColor2(std::int32_t lData) { Color2_ = lData; }
  std::int32_t Color2() const { return Color2_; }
  // Keeps the angle within 0 up to 360; Overflow for one that is not finite.
  void setAngle(float value);
  float Angle() const { return Angle_; }

 private:
  std::int32_t SurfaceColor(PictureObject& picObj, std::int32_t colour);
  std::int32_t RenderGradient(Handle hDC, std::int32_t W, std::int32_t H);
  std::int32_t drawLines(Handle hDC, std::int32_t W, std::int32_t H);

  WindowGraphics& api_;
  SoftwareGraphics* software_;  // api_ when it is the software surface, else null
  MessageBoxes& messages_;
  // What the last rendering worked out, for the next one: a rendering of
  // the same size and angle has the same line sweep (its first line, step
  // and count), and one with the same colours and count the same colour
  // list. Its room is kept too, so that rendering again allocates nothing.
  struct Sweep {
    std::int32_t W = 0, H = 0;  // 0: none kept
    float angle = 0.0f;
    PointL end0, end1, step;
    std::int32_t count = 0;
  };
  Sweep sweep_;
  std::vector<std::int32_t> colours_;
  std::int32_t rampColor1_ = 0, rampColor2_ = 0;  // colours_ steps from one to the other
  bool rampKept_ = false;
  std::int32_t Color1_ = 255;
  std::int32_t Color2_ = 0;
  float Angle_ = 315.0f;
};

}  // namespace vektext
