// Objects (borehole tubes and panel polygons) and textures.
#include "render_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace render {

// Makes the box empty by turning it inside out: maxima start at -kFloatMax and minima at
// kFloatMax, so the first point grown into it replaces both. The bits of the corner number choose
// the side: bit 0 set is maximum x, bit 2 clear maximum y, bit 1 clear maximum z. Corner 1 (001)
// thus holds three maxima and corner 6 (110) three minima.
void ResetBoundBox(tagGLBOUNDBOX& box) {
  for (int c = 0; c < 8; ++c) {
    const bool maxX = c & 1, maxZ = !(c & 2), maxY = !(c & 4);
    box.corner[c][0] = maxX ? -kFloatMax : kFloatMax;
    box.corner[c][1] = maxY ? -kFloatMax : kFloatMax;
    box.corner[c][2] = maxZ ? -kFloatMax : kFloatMax;
  }
}

// Corner 6 holds the minimum of every axis, corner 1 the maximum.
float BoxMin(const tagGLBOUNDBOX& b, int axis) { return b.corner[6][axis]; }
float BoxMax(const tagGLBOUNDBOX& b, int axis) { return b.corner[1][axis]; }

void GrowSceneBoundBox(GLScene* s, float x, float y, float z) {
  // One NaN or infinite coordinate drops the whole point; an infinity would otherwise stay in the
  // box, since no later point could pull it back.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  tagGLBOUNDBOX& b = s->boundBox;
  const float v[3] = {x, y, z};
  for (int axis = 0; axis < 3; ++axis) {
    for (int c = 0; c < 8; ++c) {
      // Must pick the same corners as ResetBoundBox, or a minimum would be grown as a maximum.
      const bool isMax = axis == 0 ? (c & 1) : axis == 1 ? !(c & 4) : !(c & 2);
      if (isMax ? v[axis] > b.corner[c][axis] : v[axis] < b.corner[c][axis]) b.corner[c][axis] = v[axis];
    }
  }
}

// Kind and texture must be set before the call, because the place is worked out from them. An
// equal name stops the walk: into the names 3, 5, 5, none, another 5 goes right after the 3, while
// an untextured object passes all four.
void InsertObjectByTexture(GLScene* s, GLObject* o) {
  // Textured objects first, by ascending texture name; panel polygons ahead
  // of cylinders in any case, since the frame draws the two kinds in turn.
  const uint32_t name = o->texture ? o->texture->name : 0;
  GLObject** p = &s->objects;
  while (*p) {
    GLObject* q = *p;
    if (q->kind != 1) break;
    if (o->texture && (!q->texture || q->texture->name >= name)) break;
    p = &q->next;
  }
  o->next = *p;
  *p = o;
}

void FreeObject(GLScene* s, GLObject* o) {
  for (GLObject** p = &s->objects; *p; p = &(*p)->next)
    if (*p == o) {
      *p = o->next;
      break;
    }
  if (o->texture && IsLiveTexture(s, o->texture)) --o->texture->useCount;
  for (GLGroup* g = s->groups; g; g = g->next) {
    auto it = std::find(g->members.begin(), g->members.end(), o);
    if (it != g->members.end()) {
      it = g->members.erase(it);
      // Erasing moves the later members down one place, and their stored index must follow: with
      // A, B, C at 0, 1, 2, removing A leaves B at 0 and C at 1.
      for (; it != g->members.end(); ++it) --(*it)->groupIndex;
    }
  }
  UnregisterEntity(s, &o->head);
  // Display lists are queued on the scene, not deleted here, because that needs the GL context,
  // which is current on the render thread alone.
  if (o->geometryList) s->releasedObjectLists.push_back(o->geometryList);
  if (o->outlineList) s->releasedObjectLists.push_back(o->outlineList);
  delete o;
}

// ---------------------------------------------------------------- tubes

namespace {
Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Len(Vec3 v) { return std::sqrt(Dot3(v, v)); }
bool Usable(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && Len(v) > 1e-12f; }

// The result is a × (y, -z, x), so it is perpendicular to the axis whatever its direction.
// Straight down, (0, -1, 0), gives (0, 0, -1). An axis along (1, -1, -1) gives a zero vector
// before normalizing, which is why a reference made from a computed axis is tested with Usable.
Vec3 EndReference(Vec3 a) {
  return Normalize3({a.x * a.y + a.z * a.z, a.y * a.z - a.x * a.x, -(a.x * a.z + a.y * a.y)});
}

// The reference of a ring whose bend plane is undefined: the previous
// ring's reference with its part along the new axis taken away.
bool CarryReference(Vec3 previous, Vec3 axis, Vec3* out) {
  // The axis must have unit length for this to measure the whole part along it. When the previous
  // reference lies along the axis nothing is left, and out stays untouched.
  const float d = Dot3(previous, axis);
  const Vec3 r{previous.x - d * axis.x, previous.y - d * axis.y, previous.z - d * axis.z};
  if (!Usable(r)) return false;
  *out = Normalize3(r);
  return true;
}
} // namespace

// Gives kCylinderSides vectors of length 0.5 for each trace point, relative to that point, ring
// after ring. It needs at least two points, since the ends read p[1] and p[n - 2]; CreateGLObject
// refuses fewer. A ring takes its axis and reference from the neighbouring trace points or,
// failing that, from the ring before.
std::vector<Vec3> BuildTubeRings(const std::vector<Vec3>& p) {
  const size_t n = p.size();
  std::vector<Vec3> rings(n * kCylinderSides);
  Vec3 prevAxis{0, -1, 0}, prevRef{0, 0, -1};
  bool havePrev = false;
  for (size_t i = 0; i < n; ++i) {
    Vec3 axis, ref;
    bool ok = false;
    if (i == 0 || i == n - 1) {
      axis = i == 0 ? Sub(p[1], p[0]) : Sub(p[n - 1], p[n - 2]);
      if (Usable(axis)) {
        axis = Normalize3(axis);
        ref = EndReference(axis);
        ok = Usable(ref);
        if (ok && havePrev) {
          // keep a straight run's rings aligned with the ring before
          Vec3 carried;
          // 0.9999 is the cosine of about 0.8 degrees, and fabs lets an axis that runs straight
          // back count as aligned. Only the last ring gets here, as the first has no ring before
          // it.
          if (CarryReference(prevRef, axis, &carried) && std::fabs(Dot3(prevAxis, axis)) > 0.9999f) ref = carried;
        }
      }
    } else {
      // Both vectors start at this point, so B - A is the chord from the previous point to the
      // next, and A × B stands at right angles to that chord.
      const Vec3 A = Sub(p[i - 1], p[i]), B = Sub(p[i + 1], p[i]);
      axis = Sub(B, A);
      if (Usable(axis)) {
        axis = Normalize3(axis);
        const Vec3 c = Cross3(A, B);
        // A straight stretch has no bend plane (A × B is zero): the ring
        // keeps the previous ring's reference direction.
        if (Usable(c) && Len(c) > 1e-6f * Len(A) * Len(B)) {
          ref = Normalize3(c);
          ok = true;
        } else if (havePrev && CarryReference(prevRef, axis, &ref)) {
          ok = true;
        } else {
          ref = EndReference(axis);
          ok = Usable(ref);
        }
      }
    }
    if (!ok) {
      // Two equal trace points: the ring repeats the one before.
      axis = prevAxis;
      ref = havePrev ? prevRef : EndReference(prevAxis);
    }
    for (int k = 0; k < kCylinderSides; ++k) {
      Vec3 v = Normalize3(RotateAboutAxis(axis, ref, float(k) * 360.0f / kCylinderSides));
      rings[i * kCylinderSides + size_t(k)] = {v.x * 0.5f, v.y * 0.5f, v.z * 0.5f};
    }
    prevAxis = axis;
    prevRef = ref;
    havePrev = true;
    // Twist removal: start the ring at the vertex that best continues the
    // previous ring.
    if (i > 0) {
      const Vec3* prev = &rings[(i - 1) * kCylinderSides];
      // D points across the previous ring from its vertex 0. The vertex at the widest angle to D
      // therefore lies on vertex 0's side and becomes this ring's start; otherwise the surface
      // between the rings could twist. The previous ring has already been turned, so the alignment
      // carries on along the tube.
      Vec3 D = Sub(prev[kCylinderSides / 2], prev[0]);
      if (!Usable(D)) continue;
      D = Normalize3(D);
      Vec3* ring = &rings[i * kCylinderSides];
      int winner = -1;
      float best = 0;
      for (int k = 0; k < kCylinderSides; ++k) {
        const float l = Len(ring[k]);
        if (!(l > 0)) continue;
        const float q = Dot3(D, ring[k]) / l;
        // Rounding can push the cosine just past 1 or -1, where acos returns NaN.
        const float angle = q < -1 ? float(M_PI) : q > 1 ? 0.0f : std::acos(q);
        if (angle > best) {
          best = angle;
          winner = k;
        }
      }
      if (winner > 0) std::rotate(ring, ring + winner, ring + kCylinderSides);
    }
  }
  return rings;
}

// Lays out one strip per tube segment, alternating between the rings at its two ends. The trace
// points are relative to the object's position, which is added only for the scene's box and the
// label anchor.
GLObject* Create3DCylinderVertexSet(GLScene* s, const tagGLOBJECTINFO* info) {
  const uint32_t n = info->cylinderVertexCount;
  std::vector<Vec3> points;
  try {
    points.resize(n);
  } catch (...) {
    RENDER_ERROR("render_object", 265);
    return nullptr;
  }
  for (uint32_t i = 0; i < n; ++i) {
    points[i] = {info->cylinderVertices[3 * i], info->cylinderVertices[3 * i + 1], info->cylinderVertices[3 * i + 2]};
    RENDER_REFUSE_IF(!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z), "render_object", 263, nullptr);
  }
  GLObject* o = new (std::nothrow) GLObject();
  RENDER_REFUSE_IF(!o, "render_object", 265, nullptr);
  try {
    o->visible = 1;
    o->head.position = {info->position[0], info->position[1], info->position[2]};
    o->head.view = {info->direction[0], info->direction[1], info->direction[2]};
    o->heading = std::atan2(info->direction[2], info->direction[0]) * 57.29578f;
    o->kind = 4;
    o->head.type = kEntityObject;
    if (info->label) {
      o->label = info->label;
      o->hasLabel = true;
    }
    const float r = info->diameter * 0.5f;
    const std::vector<Vec3> rings = BuildTubeRings(points);
    float top = -kFloatMax, bottom = kFloatMax;
    for (const Vec3& v : points) {
      top = std::max(top, v.y);
      bottom = std::min(bottom, v.y);
    }
    o->stripLength = 2 * kCylinderSides;
    o->segmentCount = int32_t(n - 1);
    // Each strip repeats its first pair at the end to close the tube, hence the 2 extra. Three
    // points and 8 sides, for example, would give 2 segments of 16 + 2 vertices, 36 in all.
    o->vertexCount = o->segmentCount * (o->stripLength + 2);
    // Both arrays get their full size before put runs. It writes by index and allocates nothing,
    // so the object cannot fail after the scene's box has begun to grow.
    o->positions.resize(size_t(o->vertexCount) * 3);
    o->normals.resize(size_t(o->vertexCount) * 3);
    size_t at = 0;
    auto put = [&](const Vec3& ring, const Vec3& p) {
      const Vec3 pos{r * ring.x + p.x, r * ring.y + p.y, r * ring.z + p.z};
      o->positions[3 * at] = pos.x;
      o->positions[3 * at + 1] = pos.y;
      o->positions[3 * at + 2] = pos.z;
      o->normals[3 * at] = -ring.x;
      o->normals[3 * at + 1] = -ring.y;
      o->normals[3 * at + 2] = -ring.z;
      GrowSceneBoundBox(s, pos.x + o->head.position.x, pos.y + o->head.position.y, pos.z + o->head.position.z);
      ++at;
    };
    for (uint32_t i = 0; i + 1 < n; ++i) {
      for (int k = 0; k < kCylinderSides; ++k) {
        put(rings[i * kCylinderSides + size_t(k)], points[i]);
        put(rings[(i + 1) * kCylinderSides + size_t(k)], points[i + 1]);
      }
      put(rings[i * kCylinderSides], points[i]);
      put(rings[(i + 1) * kCylinderSides], points[i + 1]);
    }
    const Vec3 topV{0, top, 0}, bottomV{0, bottom, 0};
    o->head.centre = {0, (top + bottom) * 0.5f, 0};
    const Vec3 anchor = info->labelAtBottom & 0xFF ? bottomV : topV;
    o->labelAnchor = {anchor.x + o->head.position.x, anchor.y + o->head.position.y, anchor.z + o->head.position.z};
  } catch (...) {
    delete o;
    RENDER_ERROR("render_object", 265);
    return nullptr;
  }
  // Tubes go to the tail, behind the objects of kind 1; InsertObjectByTexture depends on this when
  // it stops at the first object of another kind.
  GLObject** tail = &s->objects;
  while (*tail) tail = &(*tail)->next;
  *tail = o;
  RegisterEntity(s, &o->head);
  return o;
}

} // namespace render

using namespace render;

GLObject* CreateGLObject(GLScene* s, const tagGLOBJECTINFO* info) {
  RENDER_CHECK_SCENE("render_object");
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!info, "render_object", 259, nullptr);
  GLObject* o = nullptr;
  // A polygon flag with fewer than three vertices falls through to the cases below.
  if ((info->kindFlags & GLOBJ_POLYGON) && info->cylinderVertexCount >= 3) {
    return nullptr; // polygons from vertices are not drawn by this library
  } else if (info->kindFlags & GLOBJ_CYLINDER) {
    RENDER_REFUSE_IF(info->cylinderVertexCount < 2 || !info->cylinderVertices, "render_object", 263, nullptr);
    RENDER_REFUSE_IF(!(info->diameter > 0) || !std::isfinite(info->diameter), "render_object", 259, nullptr);
    o = Create3DCylinderVertexSet(s, info);
  } else if (info->stratumRegion && (info->kindFlags & GLOBJ_PANEL)) {
    o = BuildPanelPolygon(s, info);
  } else {
    return nullptr;
  }
  if (!o) return nullptr;
  o->groupIndex = -1;
  // A font that is not live is dropped without refusing the object; without a symbol font the
  // symbol character is not stored either.
  o->labelFont = IsLiveFont(s, info->labelFont) ? info->labelFont : nullptr;
  o->symbolFont = IsLiveFont(s, info->symbolFont) ? info->symbolFont : nullptr;
  if (o->symbolFont) {
    o->symbolChar = info->symbolChar;
    // The character of the code's low byte (the symbol fonts' codes lie
    // below 256), as UTF-8.
    const unsigned code = unsigned(info->symbolChar) & 0xFFu;
    if (code < 0x80) {
      o->symbolText[0] = char(code);
      o->symbolText[1] = 0;
    } else {
      // Two-byte form: code 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      o->symbolText[0] = char(0xC0 | (code >> 6));
      o->symbolText[1] = char(0x80 | (code & 0x3F));
      o->symbolText[2] = 0;
    }
  }
  return o;
}

int32_t DeleteGLObject(GLScene* s, GLObject* o) {
  RENDER_CHECK_SCENE("render_object");
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!IsLiveObject(s, o), "render_object", 261, 0);
  FreeObject(s, o);
  return 1;
}

int32_t ShowGLObject(GLScene* s, GLObject* o, int32_t show) {
  RENDER_CHECK_SCENE("render_object");
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!IsLiveObject(s, o), "render_object", 261, 0);
  const int32_t old = o->visible;
  o->visible = show;
  return old;
}

int32_t HilightGLObject(GLScene* s, GLObject* o, int32_t on) {
  RENDER_CHECK_SCENE("render_object");
  HoldGuard hold(s);
  RENDER_REFUSE_IF(!IsLiveObject(s, o), "render_object", 261, 0);
  o->highlighted = on;
  return 0;
}

static tagGLVERTEX InvalidVertex() {
  tagGLVERTEX v;
  // All bits set is a NaN, which compares unequal even to itself, so the mark has to be written
  // and looked for as bits.
  const uint32_t all = 0xFFFFFFFFu;
  std::memcpy(&v.x, &all, 4);
  std::memcpy(&v.y, &all, 4);
  std::memcpy(&v.z, &all, 4);
  return v;
}

tagGLVERTEX MoveGLObject(GLScene* s, GLObject* o, tagGLVERTEX) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_object", 260, InvalidVertex());
  HoldGuard hold(s);
  if (!IsLiveObject(s, o)) RENDER_ERROR("render_object", 261);
  return InvalidVertex();
}

int32_t IsVertexValid(const float* vertex) {
  if (!vertex) return 0;
  for (int i = 0; i < 3; ++i) {
    uint32_t bits;
    std::memcpy(&bits, vertex + i, 4);
    if (bits == 0xFFFFFFFFu) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------- textures

static bool BitmapUsable(const tagGLBITMAP* b) {
  if (!b || !b->bits || b->width <= 0 || b->height <= 0 || b->width > 32767 || b->height > 32767) return false;
  if (b->bitsPerPixel != 1 && b->bitsPerPixel != 8 && b->bitsPerPixel != 24 && b->bitsPerPixel != 32) return false;
  // Rounded up to whole bytes: 10 pixels at 1 bit need 2. A negative or short stride fails the
  // comparison below, and CreateGLTextureEx relies on that when it copies stride × height bytes.
  const int64_t rowBytes = (int64_t(b->width) * b->bitsPerPixel + 7) / 8;
  return b->stride >= rowBytes;
}

// Hands the pixels to the render thread through textureQueue and waits for its answer. The texture
// joins the scene's textures only once it has a GL name; without one it is deleted here.
GLTexture* CreateGLTextureEx(GLScene* s, const tagGLTEXTUREINFO* info) {
  RENDER_CHECK_SCENE("render_object");
  RENDER_REFUSE_IF(!info || !BitmapUsable(info->source), "render_object", 257, nullptr);
  GLTexture* t = new (std::nothrow) GLTexture();
  RENDER_REFUSE_IF(!t, "render_object", 265, nullptr);
  // The pixels are copied: the render thread works on its own copy, so the
  // caller's bitmap is never changed and may be deleted after the call.
  const tagGLBITMAP& src = *info->source;
  try {
    t->sourceBits.assign(src.bits, src.bits + size_t(src.stride) * size_t(src.height));
  } catch (...) {
    delete t;
    RENDER_ERROR("render_object", 265);
    return nullptr;
  }
  t->source = src;
  t->source.bits = t->sourceBits.data();
  std::memcpy(t->colour1, info->colour1, sizeof t->colour1);
  std::memcpy(t->colour2, info->colour2, sizeof t->colour2);
  t->flags = info->flags;
  {
    std::lock_guard<std::mutex> lock(s->sync.m);
    // Cleared before the texture is queued, because clearing it afterwards could wipe out an
    // answer already given.
    s->sync.textureDone = false;
  }
  {
    // This hold ends with its block, so the wait below does not run inside it.
    HoldGuard hold(s);
    GLTexture** tail = &s->textureQueue;
    while (*tail) tail = &(*tail)->next;
    *tail = t;
  }
  const bool answered = WaitForEvent(s, &SceneSync::textureDone);
  HoldGuard hold(s);
  for (GLTexture** p = &s->textureQueue; *p; p = &(*p)->next)
    if (*p == t) {
      *p = t->next; // never taken by the thread
      break;
    }
  if (t->name == 0) {
    delete t;
    // 266 means the wait was answered but no name was made, 268 that it ended without an answer.
    RENDER_ERROR("render_object", answered ? 266 : 268);
    return nullptr;
  }
  // The caller's thread no longer needs the copy. clear alone would keep the memory, and
  // source.bits is nulled because it pointed into it; the sizes in source stay.
  t->sourceBits.clear();
  t->sourceBits.shrink_to_fit();
  t->source.bits = nullptr;
  t->useCount = 0;
  t->next = nullptr;
  GLTexture** tail = &s->textures;
  while (*tail) tail = &(*tail)->next;
  *tail = t;
  return t;
}

GLTexture* CreateGLTexture(GLScene* s, const tagGLBITMAP* source, int32_t flags) {
  tagGLTEXTUREINFO info{};
  info.colour2[0] = info.colour2[1] = info.colour2[2] = 1;
  info.source = source;
  info.flags = flags;
  return CreateGLTextureEx(s, &info);
}

int32_t DeleteGLTexture(GLScene* s, GLTexture* t) {
  RENDER_CHECK_SCENE("render_object");
  HoldGuard hold(s);
  // The pointer is only compared until it is found in the list, so an unknown one is refused
  // without being read.
  GLTexture** p = &s->textures;
  while (*p && *p != t) p = &(*p)->next;
  RENDER_REFUSE_IF(!t || !*p, "render_object", 257, 0);
  *p = t->next;
  // Objects that still show it draw without it from now on; its GL names
  // are deleted by the render thread, which alone has the context current.
  for (GLObject* o = s->objects; o; o = o->next) {
    if (o->texture == t) o->texture = nullptr;
    if (o->groupTexture == t) o->groupTexture = nullptr;
  }
  if (t->name) s->releasedTextureNames.push_back(t->name);
  if (t->secondName) s->releasedTextureNames.push_back(t->secondName);
  delete t;
  return 1;
}
