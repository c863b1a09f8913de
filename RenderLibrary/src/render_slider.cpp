// Sliders: a track with a knob, caption and value drawn in the map window,
// bound to a float that dragging the knob changes.
#include "render_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace render {

// Turns a position along a slider's track into a value, and a value into the positions of track,
// knob and texts in the map window. TakeInfo stores the caller's description, SliderLayout derives
// the drawn geometry from it, and SliderDrag goes the other way, writing the bound float and
// laying the slider out again. The float belongs to the caller and is shared: it is clamped in
// place, and UnbindSliders must drop the pointer before its memory goes. The public calls check
// the scene first and then look at the slider under a hold.
float SliderValueFromPoint(float minimum, float maximum, float step, float trackLength, float offset) {
  // Written as a negated comparison so that a NaN limit also ends here.
  if (!(maximum > minimum) || !(std::fabs(trackLength) > 0) || !std::isfinite(offset)) return minimum;
  // With a range of 0 to 10, a track 0.5 long and an offset of 0.2, this gives 0 + 10 * 0.2 / 0.5
  // = 4.
  float v = minimum + (maximum - minimum) * offset / trackLength;
  v = std::max(minimum, std::min(maximum, v));
  if (step != 0 && std::isfinite(step)) {
    v = RoundToStep(v, step);
    // Rounding can leave the range when a limit is not on a step: with a maximum of 10 and a step
    // of 4, the steps around 10 are 8 and 12.
    v = std::max(minimum, std::min(maximum, v));
  }
  return v;
}

// The clamped value is written back to the caller's float, with NaN becoming the minimum. An
// unbound slider shows its minimum and writes nothing.
static float Clamped(GLSlider* sl) {
  if (!sl->value) return sl->minimum;
  float v = *sl->value;
  if (std::isnan(v)) v = sl->minimum;
  v = std::max(sl->minimum, std::min(sl->maximum, v));
  *sl->value = v;
  return v;
}

static void FormatValue(const GLSlider* sl, float v, char* buffer, size_t size) {
  // Bit 0 of flags shows a fraction as a percentage, so 0.25 is printed as 25 per cent and the
  // units text is left out.
  if (sl->flags & 1)
    std::snprintf(buffer, size, "%s%%", OneDecimal(double(v) * 100.0).c_str());
  else
    KeepWholeCharacters(buffer,
                        std::snprintf(buffer, size, "%s%s", OneDecimal(double(v)).c_str(), sl->unitsText.c_str()),
                        size);
}

// Needs the scene's map size and fonts to be current. A missing font leaves its text sizes at 0,
// and the track then takes up that room.
void SliderLayout(GLScene* s, GLSlider* sl) {
  const float value = Clamped(sl);
  const float span = sl->maximum - sl->minimum;
  const float inv = span > 0 ? 1.0f / span : 0.0f; // a range of one value keeps the knob at the start
  int cw = 0, ch = 0, vw = 0, vh = 0, m = 0;
  if (s->mapLabelFont) MeasureText(s->mapLabelFont, sl->captionText.c_str(), &cw, &ch);
  if (s->mapFont) {
    FormatValue(sl, value, sl->valueText, sizeof sl->valueText);
    char lo[80], hi[80];
    FormatValue(sl, sl->minimum, lo, sizeof lo);
    FormatValue(sl, sl->maximum, hi, sizeof hi);
    MeasureText(s->mapFont, sl->valueText, &vw, &vh);
    int w1, h1, w2, h2;
    MeasureText(s->mapFont, lo, &w1, &h1);
    MeasureText(s->mapFont, hi, &w2, &h2);
    // A horizontal track leaves room for the wider of the two limit texts, not for the present
    // value, so its length does not change while the knob is dragged.
    m = std::max(w1, w2);
  } else {
    sl->valueText[0] = 0;
  }
  sl->valueTextLength = int32_t(std::char_traits<char>::length(sl->valueText));
  sl->captionSize[0] = cw;
  sl->captionSize[1] = ch;
  sl->valueSize[0] = vw;
  sl->valueSize[1] = vh;
  // Map coordinates run from -1 to 1, so a pixel is 1 / half the window size. A caption 12 pixels
  // high in a map 400 high takes 12 / 200 = 0.06.
  const int halfW = s->mapRect[0] / 2, halfH = s->mapRect[1] / 2;
  const float x = sl->start.x, y = sl->start.y;
  if (sl->orientation == 0) {
    const float d = halfH > 0 ? float(ch) / float(halfH) : 0, g = halfH > 0 ? float(vh) / float(halfH) : 0;
    sl->trackLength = (sl->end.y - sl->start.y) - (d + g);
    sl->trackStart.x = sl->trackEnd.x = x;
    if (sl->flip == 0) {
      sl->trackStart.y = sl->start.y + d;
      sl->trackEnd.y = sl->end.y - g;
      sl->captionPoint = {x, sl->start.y};
      sl->valuePoint = {x, sl->end.y};
    } else {
      sl->trackStart.y = sl->start.y + g;
      sl->trackEnd.y = sl->end.y - d;
      sl->captionPoint = {x, sl->end.y};
      sl->valuePoint = {x, sl->start.y};
    }
    sl->captionOffset[0] = -(cw / 2);
    sl->valueOffset[0] = -(cw / 2);
    sl->captionOffset[1] = sl->valueOffset[1] = 0;
    // The value's share of the range, laid along the track: 5 in a range of 0 to 10 puts the knob
    // halfway.
    const float ky = (value - sl->minimum) * inv * sl->trackLength + sl->trackStart.y;
    // The four corners go upper left, upper right, lower left, lower right; SymbolCentre depends
    // on this order.
    sl->head.mapSymbol[0] = {x, ky + 0.025f};
    sl->head.mapSymbol[1] = {x + 0.05f, ky + 0.025f};
    sl->head.mapSymbol[2] = {x, ky - 0.025f};
    sl->head.mapSymbol[3] = {x + 0.05f, ky - 0.025f};
    sl->knob[0] = {x, ky};
    sl->knob[1] = {x + 0.05f, ky + 0.025f};
    sl->knob[2] = {x + 0.05f, ky - 0.025f};
  } else {
    const float p = halfW > 0 ? 1.0f / float(halfW) : 0;
    // Five pixels of space are added to each text: a caption 60 wide in a map 400 wide takes 65 /
    // 200 = 0.325.
    const float e = float(cw + 5) * p, r = float(m + 5) * p;
    sl->trackLength = (sl->end.x - sl->start.x) - (e + r);
    sl->trackStart.y = sl->trackEnd.y = y;
    sl->captionOffset[1] = sl->valueOffset[1] = 0;
    if (sl->flip == 0) {
      sl->trackStart.x = sl->start.x + e;
      sl->trackEnd.x = sl->end.x - r;
      sl->captionPoint = {sl->start.x, y};
      sl->captionOffset[0] = 0;
      sl->valuePoint = {sl->end.x, y};
      // Moves the text left by its own width, so that it ends at the slider's end.
      sl->valueOffset[0] = -vw;
    } else {
      sl->trackStart.x = sl->start.x + r;
      sl->trackEnd.x = sl->end.x - e;
      sl->captionPoint = {sl->end.x, y};
      sl->captionOffset[0] = -cw;
      sl->valuePoint = {sl->start.x, y};
      sl->valueOffset[0] = 0;
    }
    const float kx = (value - sl->minimum) * inv * sl->trackLength + sl->trackStart.x;
    sl->head.mapSymbol[0] = {kx - 0.025f, y + 0.05f};
    sl->head.mapSymbol[1] = {kx + 0.025f, y + 0.05f};
    sl->head.mapSymbol[2] = {kx - 0.025f, y};
    sl->head.mapSymbol[3] = {kx + 0.025f, y};
    sl->knob[0] = {kx - 0.025f, y + 0.05f};
    sl->knob[1] = {kx + 0.025f, y + 0.05f};
    sl->knob[2] = {kx, y};
  }
}

// The point must be in the same map coordinates as trackStart. The new layout moves the knob and
// rewrites the value text to match the stored value.
void SliderDrag(GLScene* s, GLSlider* sl, Vec2 n) {
  if (!sl->value) return; // unbound: its target has gone
  const float f = sl->orientation == 1 ? n.x - sl->trackStart.x : n.y - sl->trackStart.y;
  *sl->value = SliderValueFromPoint(sl->minimum, sl->maximum, sl->step, sl->trackLength, f);
  SliderLayout(s, sl);
}

void UnbindSliders(GLScene* s, const void* begin, size_t size) {
  const char* b = static_cast<const char*>(begin);
  for (GLSlider* sl = s->sliders; sl; sl = sl->next) {
    const char* v = reinterpret_cast<const char*>(sl->value);
    // The range is half open: with a size of 16, a float at offset 12 is unbound and one at offset
    // 16 is kept.
    if (v && v >= b && v < b + size) sl->value = nullptr;
  }
}

void FreeSlider(GLScene* s, GLSlider* sl) {
  for (GLSlider** p = &s->sliders; *p; p = &(*p)->next)
    if (*p == sl) {
      *p = sl->next;
      break;
    }
  // The slider leaves both the scene's list and its entity registry before it is deleted, since
  // the map drawing walks the registry.
  UnregisterEntity(s, &sl->head);
  delete sl;
}

} // namespace render

using namespace render;

// Caption and units are not copied here, so SetGLSliderInfo leaves the texts as they were created.
static void TakeInfo(GLSlider* sl, const tagGLSLIDERINFO* info) {
  sl->minimum = info->minimum;
  sl->maximum = info->maximum;
  sl->step = info->step;
  sl->nominal = {info->x, info->y};
  sl->length = info->length;
  sl->orientation = info->orientation;
  sl->flip = info->flip;
  sl->flags = info->flags;
  sl->value = info->value;
  sl->start = {info->x, info->y};
  sl->end = info->orientation == 0 ? Vec2{info->x, info->y + info->length} : Vec2{info->x + info->length, info->y};
}

static bool InfoUsable(const tagGLSLIDERINFO* info) {
  // Equal limits are accepted; SliderLayout then keeps the knob at the start of the track.
  return std::isfinite(info->minimum) && std::isfinite(info->maximum) && info->maximum >= info->minimum &&
         std::isfinite(info->x) && std::isfinite(info->y) && std::isfinite(info->length) && std::isfinite(info->step);
}

GLSlider* CreateGLSlider(GLScene* s, const tagGLSLIDERINFO* info) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_slider", 260, nullptr);
  RENDER_REFUSE_IF(!info, "render_slider", 258, nullptr);
  RENDER_REFUSE_IF(!InfoUsable(info), "render_slider", 259, nullptr);
  GLSlider* sl = new (std::nothrow) GLSlider();
  RENDER_REFUSE_IF(!sl, "render_slider", 265, nullptr);
  // Copying the texts may run out of memory. The slider is not linked anywhere yet, so deleting it
  // undoes everything.
  try {
    sl->captionText = info->caption ? info->caption : "";
    sl->unitsText = info->units ? info->units : "";
  } catch (...) {
    delete sl;
    RENDER_ERROR("render_slider", 265);
    return nullptr;
  }
  TakeInfo(sl, info);
  sl->head.type = kEntitySlider;
  sl->head.movable = 1;
  HoldGuard hold(s);
  GLSlider** tail = &s->sliders;
  while (*tail) tail = &(*tail)->next;
  *tail = sl;
  RegisterEntity(s, &sl->head);
  return sl;
}

int32_t DeleteGLSlider(GLScene* s, GLSlider* sl) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_slider", 260, 0);
  HoldGuard hold(s);
  // Checked under the hold, so that the answer still stands when the slider is freed.
  RENDER_REFUSE_IF(!IsLiveSlider(s, sl), "render_slider", 261, 0);
  FreeSlider(s, sl);
  return 1;
}

int32_t SetGLSliderValue(GLScene* s, GLSlider* sl, float* value) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_slider", 260, 0);
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!IsLiveSlider(s, sl), "render_slider", 257, 0);
  RENDER_REFUSE_IF(!value, "render_slider", 258, 0);
  sl->value = value;
  // Clamps the caller's float at once, even in a scene that is not finalized and gets no layout
  // yet.
  Clamped(sl);
  if (s->finalized) SliderLayout(s, sl);
  return 1;
}

int32_t GetGLSliderInfo(GLScene* s, GLSlider* sl, tagGLSLIDERINFO* info) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_slider", 260, 0);
  HoldGuard hold(s, HoldFor::Reading);
  RENDER_REFUSE_IF(!IsLiveSlider(s, sl) || !info, "render_slider", 257, 0);
  info->minimum = sl->minimum;
  info->maximum = sl->maximum;
  info->step = sl->step;
  info->x = sl->nominal.x;
  info->y = sl->nominal.y;
  info->length = sl->length;
  info->orientation = sl->orientation;
  info->flip = sl->flip;
  info->flags = sl->flags;
  info->value = sl->value;
  return 1;
}

int32_t SetGLSliderInfo(GLScene* s, GLSlider* sl, const tagGLSLIDERINFO* info) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_slider", 260, 0);
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!IsLiveSlider(s, sl) || !info, "render_slider", 257, 0);
  // All checks come before TakeInfo, so a refused call leaves the slider unchanged.
  RENDER_REFUSE_IF(!InfoUsable(info), "render_slider", 259, 0);
  TakeInfo(sl, info);
  if (s->finalized) SliderLayout(s, sl);
  return 1;
}
