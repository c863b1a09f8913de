/*
 * Checks that a stored colour is split from its low byte upward into red, green and blue as
 * fractions of 255: 0x804020 has 0x20 lowest, so its red is 32 / 255.
 */
#include "GLColor.h"

#include <gtest/gtest.h>

TEST(GLColor, EachByteOfTheStoredColourTimesAFraction) {
  struct Case {
    TColor color;
    float red, green, blue;
  };
  const Case cases[] = {
      {0x000000, 0.0f, 0.0f, 0.0f},
      {0x0000FF, 1.0f, 0.0f, 0.0f},          // red sits in the low byte
      {0xFF0000, 0.0f, 0.0f, 1.0f},
      {0x804020, 32 / 255.0f, 64 / 255.0f, 128 / 255.0f},
      {static_cast<TColor>(0x02FFFFFF), 1.0f, 1.0f, 1.0f},  // the high byte is not a colour
  };
  for (const Case& c : cases) {
    const GLColor gl = GLColor::FromColor(c.color);
    EXPECT_FLOAT_EQ(gl.Red, c.red) << std::hex << c.color;
    EXPECT_FLOAT_EQ(gl.Green, c.green) << std::hex << c.color;
    EXPECT_FLOAT_EQ(gl.Blue, c.blue) << std::hex << c.color;
  }
}
