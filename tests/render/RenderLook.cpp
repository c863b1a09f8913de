#include "RenderLook.h"

#include <cmath>

namespace rendertest {

void Look(GLScene* scene, float ex, float ey, float ez, float tx, float ty, float tz) {
  // The frame's eye swings with the tilt about the point at the view point's
  // plan distance and the camera's height, and looks at that point: a
  // camera standing level with the target, as far from it as the eye, and
  // tilted by the eye's angle above or below it, sees from the eye.
  const float dx = tx - ex, dz = tz - ez, dy = ty - ey;
  const float plan = std::sqrt(dx * dx + dz * dz);
  const float range = std::sqrt(plan * plan + dy * dy);
  tagGLCAMERAINFO c{};
  c.viewPoint[0] = tx;
  c.viewPoint[1] = ty;
  c.viewPoint[2] = tz;
  if (plan > 0) {
    c.position[0] = tx - range * dx / plan;
    c.position[2] = tz - range * dz / plan;
    c.tilt = std::atan2(dy, plan) * 57.29578f;
  } else {
    c.position[0] = ex;
    c.position[2] = ez;
  }
  c.position[1] = plan > 0 ? ty : ey;
  c.up[1] = 1;
  SetGLCameraInfo(scene, GetGLActiveCamera(scene), &c);
  SetGLVerticalScale(scene, 1);
}

} // namespace rendertest
