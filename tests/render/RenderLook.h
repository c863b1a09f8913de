#pragma once
// Aims a scene's active camera, for the suites that draw scenes offscreen
// (the rendering library's and the 3D view's).
#include "render.h"

namespace rendertest {

// The active camera set so that the frame sees from the eye toward the
// target, vertical scale 1.
void Look(GLScene* scene, float ex, float ey, float ez, float tx, float ty, float tz);

} // namespace rendertest
