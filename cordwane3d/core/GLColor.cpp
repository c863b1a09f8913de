/*
 * Unpacks a stored colour into three floats, ignoring the top byte: 0xFF0000FF still gives red.
 */
#include "GLColor.h"

GLColor GLColor::FromColor(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  constexpr float step = 1.0f / 255.0f;
  return {static_cast<float>(value & 0xFF) * step, static_cast<float>((value >> 8) & 0xFF) * step,
          static_cast<float>((value >> 16) & 0xFF) * step};
}
