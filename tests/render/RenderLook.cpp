#include "RenderLook.h"

#include <cmath>

namespace rendertest {

void Look(GLScene* scene, float ex, float ey, float ez, float tx, float ty, float tz) {
  tagGLCAMERAINFO c{};
  c.position[0] = ex;
  c.position[1] = ey;
  c.position[2] = ez;
  c.viewPoint[0] = tx;
  c.viewPoint[1] = ty;
  c.viewPoint[2] = tz;
  c.up[1] = 1;
  // the frame looks along the plan direction of the view point, turned up
  // or down by the tilt
  const float dx = tx - ex, dz = tz - ez, dy = ty - ey;
  const float plan = std::sqrt(dx * dx + dz * dz);
  c.tilt = plan > 0 ? std::atan2(dy, plan) * 57.29578f : 0;
  SetGLCameraInfo(scene, GetGLActiveCamera(scene), &c);
  SetGLVerticalScale(scene, 1);
}

} // namespace rendertest
