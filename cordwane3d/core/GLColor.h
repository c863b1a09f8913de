#pragma once
// A colour as the rendering library takes it: red, green and blue as floats
// from 0 to 1, made from a stored colour (red in the low byte) by taking each
// byte times 1/255.
#include "Color.h"

struct GLColor {
  float Red = 0.0f;
  float Green = 0.0f;
  float Blue = 0.0f;

  static GLColor FromColor(TColor color);
};
