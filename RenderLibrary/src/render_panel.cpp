// Panel polygons: one stratum of a section picture, given as a region of
// the picture's pixels, cut at the corners of the section's plan path,
// traced into outlines and tessellated into triangles standing on the path.
#include "render_internal.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <new>
#include <unordered_map>

namespace render {

// A region is count rectangles of four numbers: left, top, right, bottom. A region of no
// rectangles may lack the array. Zero width or height passes here, a reversed rectangle does not;
// Rects and RegionBounds skip the empty ones. The limits keep later differences well within an
// int.
bool RegionValid(const tagGLREGION* r) {
  if (!r) return false;
  if (r->count > 0 && !r->rects) return false;
  if (r->count > 1000000) return false;
  for (uint32_t i = 0; i < r->count; ++i) {
    const int32_t* q = r->rects + 4 * i;
    for (int k = 0; k < 4; ++k)
      if (q[k] < -32767 || q[k] > 32767) return false;
    if (q[2] < q[0] || q[3] < q[1]) return false;
  }
  return true;
}

// When no rectangle has an area, a default box comes back, so BuildPanelPolygon tests the size of
// the result.
RegionBox RegionBounds(const std::vector<RegionBox>& rects) {
  RegionBox b;
  bool any = false;
  for (const RegionBox& r : rects) {
    if (r.right <= r.left || r.bottom <= r.top) continue;
    if (!any) {
      b = r;
      any = true;
    } else {
      b.left = std::min(b.left, r.left);
      b.top = std::min(b.top, r.top);
      b.right = std::max(b.right, r.right);
      b.bottom = std::max(b.bottom, r.bottom);
    }
  }
  return b;
}

namespace {

std::vector<RegionBox> Rects(const tagGLREGION* r) {
  std::vector<RegionBox> out;
  out.reserve(r->count);
  for (uint32_t i = 0; i < r->count; ++i) {
    const int32_t* q = r->rects + 4 * i;
    if (q[2] > q[0] && q[3] > q[1]) out.push_back({q[0], q[1], q[2], q[3]});
  }
  return out;
}

// A picture of one byte per pixel, row 0 at the bottom.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  uint8_t& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
  // Anything outside the picture reads as empty, so neighbour tests may step over the edge; at has
  // no such check.
  uint8_t get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return px[size_t(y) * size_t(w) + size_t(x)];
  }
};

// Breadth-first queue of packed pixels with a visited bit per pixel.
struct PixelQueue {
  int w, h;
  std::vector<bool> visited;
  // Popped entries stay here until Reset, so after a fill this is the list of the area's pixels,
  // which AreaExtractor copies.
  std::vector<uint32_t> items;
  size_t read = 0;
  PixelQueue(int w_, int h_) : w(w_), h(h_), visited(size_t(w_) * size_t(h_)) { items.reserve(size_t(w_) * 2); }
  void Push(int x, int y) {
    // Marked when queued, not when popped, so that two neighbours cannot queue the same pixel
    // twice.
    visited[size_t(y) * size_t(w) + size_t(x)] = true;
    items.push_back(uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16));
  }
  bool Seen(int x, int y) const { return visited[size_t(y) * size_t(w) + size_t(x)]; }
  bool Pop(int* x, int* y) {
    if (read >= items.size()) return false;
    const uint32_t p = items[read++];
    *x = int16_t(p & 0xFFFF);
    *y = int16_t(p >> 16);
    return true;
  }
  // Forgets what was queued: only the pixels pushed since the last reset
  // are marked, so only they are cleared (a small area in a large picture
  // costs its own size, not the picture's).
  void Reset() {
    if (items.size() > visited.size() / 16) {
      std::fill(visited.begin(), visited.end(), false);
    } else {
      for (const uint32_t p : items) visited[size_t(p >> 16) * size_t(w) + size_t(p & 0xFFFF)] = false;
    }
    items.clear();
    read = 0;
  }
};

const int kDx4[4] = {1, -1, 0, 0}; // right, left, up, down
const int kDy4[4] = {0, 0, 1, -1};

// Takes the areas of 3s out of a picture one by one, the first (from the
// bottom row, from the left) each time, into the area picture, which then
// holds that area alone.
class AreaExtractor {
public:
  // The queue is shared with TraceOutline, which runs between two calls of Next, so each of them
  // has to leave it reset.
  AreaExtractor(Picture& pic, Picture& area, PixelQueue& q) : pic_(pic), area_(area), q_(q) {}

  // The next area's pixel count and seed; 0 when none is left.
  int Next(int* seedX, int* seedY) {
    // The area picture starts empty (the caller makes it so) and loses the
    // pixels of the area taken before.
    for (const uint32_t p : taken_) area_.at(int(p & 0xFFFF), int(p >> 16)) = 0;
    taken_.clear();
    // Areas are only ever taken out, so nothing before the last seed is a 3:
    // the search goes on from there.
    const size_t size = size_t(pic_.w) * size_t(pic_.h);
    while (next_ < size && pic_.px[next_] != 3) ++next_;
    if (next_ >= size) return 0;
    const int sx = int(next_ % size_t(pic_.w)), sy = int(next_ / size_t(pic_.w));
    *seedX = sx;
    *seedY = sy;
    int count = 0;
    q_.Push(sx, sy);
    int x, y;
    while (q_.Pop(&x, &y)) {
      area_.at(x, y) = 3;
      pic_.at(x, y) = 0;
      ++count;
      // Only side neighbours join, so two areas that touch at a corner are taken one after the
      // other.
      for (int k = 0; k < 4; ++k) {
        const int nx = x + kDx4[k], ny = y + kDy4[k];
        if (nx < 0 || ny < 0 || nx >= pic_.w || ny >= pic_.h) continue;
        if (pic_.at(nx, ny) == 3 && !q_.Seen(nx, ny)) q_.Push(nx, ny);
      }
    }
    // Copied because TraceOutline refills and resets the queue before the next call needs this
    // list.
    taken_.assign(q_.items.begin(), q_.items.end());
    q_.Reset();
    return count;
  }

private:
  Picture& pic_;
  Picture& area_;
  PixelQueue& q_;
  size_t next_ = 0;
  std::vector<uint32_t> taken_;
};

struct Edge {
  int x0, y0, x1, y1;
};

uint64_t Key(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }

// The outline of the area around its outside, as pixel-corner vertices.
std::vector<Vec2> TraceOutline(const Picture& area, PixelQueue& q, int seedX, int seedY) {
  static const int d8x[8] = {1, -1, 0, 0, 1, 1, -1, -1}; // right, left, up, down, down-right, up-right, down-left, up-left
  static const int d8y[8] = {0, 0, 1, -1, -1, 1, -1, 1};
  auto isOutline = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= area.w || y >= area.h) return false;
    if (area.get(x, y) != 0) return false;
    for (int k = 0; k < 8; ++k)
      if (area.get(x + d8x[k], y + d8y[k]) == 3) return true;
    return false;
  };
  std::vector<Edge> edges;
  // The seed is the leftmost pixel of the area's lowest row, so the pixel diagonally below it lies
  // outside the area and touches it. Stepping from there over side neighbours stays on the outer
  // rim. The rim of an enclosed hole is not reached, so holes leave no edges.
  const int startX = seedX - 1, startY = seedY - 1;
  if (isOutline(startX, startY)) {
    q.Push(startX, startY);
    int x, y;
    while (q.Pop(&x, &y)) {
      // Pixel (x, y) covers x to x + 1 and y to y + 1, so an area pixel on its right gives the
      // edge from (x + 1, y) to (x + 1, y + 1). Edges are found from the outside only and each rim
      // pixel is popped once, so no edge appears twice.
      if (area.get(x + 1, y) == 3) edges.push_back({x + 1, y, x + 1, y + 1});
      if (area.get(x - 1, y) == 3) edges.push_back({x, y, x, y + 1});
      if (area.get(x, y + 1) == 3) edges.push_back({x, y + 1, x + 1, y + 1});
      if (area.get(x, y - 1) == 3) edges.push_back({x, y, x + 1, y});
      for (int k = 0; k < 4; ++k) {
        const int nx = x + kDx4[k], ny = y + kDy4[k];
        if (nx < 0 || ny < 0 || nx >= area.w || ny >= area.h) continue;
        if (!q.Seen(nx, ny) && isOutline(nx, ny)) q.Push(nx, ny);
      }
    }
    q.Reset();
  }
  std::vector<Vec2> out;
  if (edges.empty()) return out;
  // Chain the edges: always the earliest found edge that touches the last
  // vertex; the last remaining edge closes the loop.
  std::unordered_map<uint64_t, std::vector<uint32_t>> at;
  at.reserve(edges.size() * 2);
  for (uint32_t i = 0; i < edges.size(); ++i) {
    at[Key(edges[i].x0, edges[i].y0)].push_back(i);
    at[Key(edges[i].x1, edges[i].y1)].push_back(i);
  }
  std::vector<bool> used(edges.size());
  used[0] = true;
  std::vector<std::pair<int, int>> chain{{edges[0].x0, edges[0].y0}, {edges[0].x1, edges[0].y1}};
  size_t remaining = edges.size() - 1;
  // Stops with one edge left, since that one leads back to the start. A single pixel has 4 edges:
  // the first gives 2 vertices, the loop adds 2 more, and the last edge would only repeat the
  // first vertex.
  while (remaining >= 2) {
    // A copy of the last vertex, not a reference, because push_back below may move the chain's
    // storage.
    const auto [lx, ly] = chain.back();
    const auto& list = at[Key(lx, ly)];
    uint32_t pick = UINT32_MAX;
    for (uint32_t i : list)
      if (!used[i] && i < pick) pick = i;
    if (pick == UINT32_MAX) break; // the rest does not join: left out
    used[pick] = true;
    const Edge& e = edges[pick];
    if (e.x0 == lx && e.y0 == ly)
      chain.push_back({e.x1, e.y1});
    else
      chain.push_back({e.x0, e.y0});
    --remaining;
  }
  // Simplify: drop vertices in the middle of a straight run.
  std::vector<std::pair<int, int>> kept;
  kept.push_back(chain[0]);
  for (size_t i = 1; i + 1 < chain.size(); ++i) {
    const auto& a = kept.back();
    const auto& b = chain[i];
    const auto& c = chain[i + 1];
    // In (0, 0), (1, 0), (2, 0), (2, 1) the vertex (1, 0) is dropped, as all three y are equal,
    // and (2, 0) is kept. The chain's first and last vertices are kept without this test.
    const bool straight = (a.first == b.first && b.first == c.first) || (a.second == b.second && b.second == c.second);
    if (!straight) kept.push_back(b);
  }
  if (chain.size() > 1) kept.push_back(chain.back());
  out.reserve(kept.size());
  for (const auto& v : kept) out.push_back({float(v.first), float(v.second)});
  return out;
}

// Tessellator output of one object.
struct TessState {
  GLObject* o = nullptr;
  // A deque, because GLU holds on to the addresses TessCombine returns, and push_back on a deque
  // leaves the existing elements where they are.
  std::deque<std::array<double, 3>> combined;
  bool failed = false;
};

void TessBegin(GLenum type, void* data) {
  auto* t = static_cast<TessState*>(data);
  // BuildPanelPolygon reserves element 0 of primitiveCounts for the number of primitives, so this
  // list is one longer than primitiveTypes.
  t->o->primitiveCounts.push_back(0);
  t->o->primitiveTypes.push_back(type);
}
void TessVertex(void* vertex, void* data) {
  auto* t = static_cast<TessState*>(data);
  const double* v = static_cast<const double*>(vertex);
  t->o->positions.push_back(float(v[0]));
  t->o->positions.push_back(float(v[1]));
  t->o->positions.push_back(float(v[2]));
  ++t->o->primitiveCounts.back();
  ++t->o->vertexCount;
}
// GLU calls this when it needs a vertex it was not given, as where edges cross. The coordinates
// must stay in place until the polygon has ended.
void TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto* t = static_cast<TessState*>(data);
  t->combined.push_back({coords[0], coords[1], coords[2]});
  *out = t->combined.back().data();
}
void TessEnd(void*) {}
void TessError(GLenum, void* data) { static_cast<TessState*>(data)->failed = true; }

} // namespace

std::vector<std::vector<Vec2>> TraceAreas(const std::vector<uint8_t>& mask, int w, int h) {
  // Two empty pixels on each side keep the outline walk inside the picture. A mask with only pixel
  // (0, 0) set is drawn at (2, 2), traced from 2 to 3, and comes back as the square from 0 to 1.
  Picture pic{w + 4, h + 4, std::vector<uint8_t>(size_t(w + 4) * size_t(h + 4))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (mask[size_t(y) * size_t(w) + size_t(x)]) pic.at(x + 2, y + 2) = 3;
  Picture area{pic.w, pic.h, std::vector<uint8_t>(pic.px.size())};
  PixelQueue q(pic.w, pic.h);
  AreaExtractor areas(pic, area, q);
  std::vector<std::vector<Vec2>> out;
  int sx, sy;
  while (areas.Next(&sx, &sy) > 0) {
    std::vector<Vec2> c = TraceOutline(area, q, sx, sy);
    for (Vec2& v : c) {
      v.x -= 2;
      v.y -= 2;
    }
    out.push_back(std::move(c));
  }
  return out;
}

// Goes along the path segment by segment: each gets its share of the section picture's columns,
// and the stratum's rectangles are clipped to it, drawn into a small picture, traced and
// tessellated. The first two numbers of a path triple are plan x and z. Bad arguments are refused
// before the object exists; later failures all end in one handler, which gives back the texture
// use and deletes the object.
GLObject* BuildPanelPolygon(GLScene* s, const tagGLOBJECTINFO* info) {
  const uint32_t n = info->pathCount;
  RENDER_REFUSE_IF(n < 2 || !info->path, "render_object", 263, nullptr);
  RENDER_REFUSE_IF(!RegionValid(info->stratumRegion) || !RegionValid(info->sectionRegion), "render_object", 264, nullptr);
  for (uint32_t i = 0; i < 3 * n; ++i)
    RENDER_REFUSE_IF(!std::isfinite(info->path[i]), "render_object", 263, nullptr);
  const std::vector<RegionBox> R = Rects(info->stratumRegion);
  const RegionBox boxS = RegionBounds(Rects(info->sectionRegion));
  const RegionBox boxR = RegionBounds(R);
  RENDER_REFUSE_IF(boxS.Width() <= 0 || boxS.Height() <= 0 || boxR.Width() <= 0 || boxR.Height() <= 0, "render_object", 264, nullptr);
  // Segments; a path without length has no place to stand on.
  std::vector<float> L(n - 1), cs(n - 1), sn(n - 1);
  std::vector<Vec3> N(n - 1);
  double total = 0;
  for (uint32_t i = 0; i + 1 < n; ++i) {
    const float dx = info->path[3 * (i + 1)] - info->path[3 * i];
    const float dy = info->path[3 * (i + 1) + 1] - info->path[3 * i + 1];
    L[i] = std::sqrt(dx * dx + dy * dy);
    if (L[i] > 0) {
      cs[i] = dx / L[i];
      sn[i] = dy / L[i];
      N[i] = Normalize3({-dy, 0, dx});
    }
    total += L[i];
  }
  RENDER_REFUSE_IF(!(total > 0), "render_object", 263, nullptr);
  GLObject* o = new (std::nothrow) GLObject();
  RENDER_REFUSE_IF(!o, "render_object", 265, nullptr);
  GLUtesselator* tess = nullptr;
  try {
    o->head.position.x = info->path[0];
    o->head.position.z = info->path[1];
    o->visible = 1;
    if (info->label) {
      o->label = info->label;
      o->hasLabel = true;
    }
    if (info->texture && IsLiveTexture(s, info->texture)) {
      o->texture = info->texture;
      ++o->texture->useCount;
    }
    o->kind = 1;
    o->head.type = kEntityObject;
    const Vec3 dir{info->direction[0], info->direction[1], info->direction[2]};
    if (std::sqrt(Dot3(dir, dir)) > 0) {
      o->head.view = Normalize3(dir);
      o->heading = -std::atan2(o->head.view.z, o->head.view.x) * 57.29578f;
    }
    const float b = info->bottomElevation, t = info->topElevation, range = t - b;
    const float e = info->position[1];
    // Picture rows count downwards, elevations upwards. With rows 0 to 100 for elevations 0 to 50
    // and a stratum ending at row 80, the object stands at 0 + 20 × 50 / 100 = 10. Vertex heights
    // are relative to this.
    o->head.position.y = b + float(boxS.bottom - boxR.bottom) * range / float(boxS.Height());
    o->segmentCount = int32_t(n - 1);
    o->segmentLengths = L;
    o->segmentVertexCounts.assign(n - 1, 0);
    o->segmentQuads.assign(size_t(n - 1) * 12, 0);
    // Slot 0 of both lists holds a count: of primitives, filled in at the end, and of contours,
    // raised as they are traced.
    o->primitiveCounts.push_back(0);
    o->contourSizes.push_back(0);
    TessState state;
    state.o = o;
    tess = gluNewTess();
    if (!tess) throw std::bad_alloc();
    // The _DATA callbacks are passed the pointer given to gluTessBeginPolygon, which is how they
    // reach this object's arrays.
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&TessVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&TessCombine));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&TessEnd));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&TessError));
    float objLow = kFloatMax, objHigh = -kFloatMax;
    std::vector<char> segmentHasPiece(n - 1, 0);
    std::vector<float> segLow(n - 1, 0), segHigh(n - 1, 0);
    double before = 0;
    for (uint32_t i = 0; i + 1 < n; ++i) {
      const double A = before;
      before += L[i];
      // Columns are shared out by length along the path: a section 1000 wide over segments of 30
      // and 70 gives 0 to 300 and 300 to 1000. This segment's end and the next one's start come
      // from the same sum, so no column is lost or used twice.
      const int32_t sx0 = int32_t(double(boxS.Width()) * A / total + boxS.left);
      const int32_t sx1 = int32_t(double(boxS.Width()) * (A + L[i]) / total + boxS.left);
      const RegionBox G{sx0, boxS.top, sx1, boxS.bottom};
      std::vector<RegionBox> piece;
      for (const RegionBox& r : R) {
        RegionBox c{std::max(r.left, G.left), std::max(r.top, G.top), std::min(r.right, G.right),
                    std::min(r.bottom, G.bottom)};
        if (c.right > c.left && c.bottom > c.top) piece.push_back(c);
      }
      const RegionBox P = RegionBounds(piece);
      const float Hp = float(P.Height()) / float(boxS.Height()) * range;
      const float Wp = float(P.Width()) / float(boxS.Width()) * float(total);
      // A skipped segment keeps a vertex count of 0; a segment without length ends here too, since
      // it gets no columns.
      if (piece.empty() || Hp == 0 || Wp == 0 || G.Width() <= 0) continue;
      // Height of the piece's bottom above the stratum's bottom, the object's origin: rows 60 and
      // 80, with 50 units over 100 rows, give 20 × 50 / 100 = 10.
      const float up = float(boxR.bottom - P.bottom) * range / float(boxS.Height());
      const float along = float(P.left - G.left) / float(G.Width()) * L[i];
      // The piece's picture: margins of 2 pixels, rows bottom-up.
      const int W = P.Width(), H = P.Height();
      // The picture's width stays a multiple of 4 with at least 2 empty columns at the right:
      // pieces 5 and 8 wide both get 12.
      const int picW = (W % 4 == 0) ? W + 4 : ((W + 3) / 4) * 4 + 4;
      const int picH = H + 4;
      Picture pic{picW, picH, std::vector<uint8_t>(size_t(picW) * size_t(picH))};
      for (const RegionBox& r : piece)
        for (int y = r.top; y < r.bottom; ++y) {
          // Turns the rows over: the piece's last row, y = P.bottom - 1, lands on row 2, just
          // above the lower margin, and y = P.top on row H + 1.
          const int row = picH - 1 - (y - P.top + 2);
          std::fill(pic.px.begin() + ptrdiff_t(row) * picW + (r.left - P.left + 2),
                    pic.px.begin() + ptrdiff_t(row) * picW + (r.right - P.left + 2), uint8_t(3));
        }
      Picture area{picW, picH, std::vector<uint8_t>(pic.px.size())};
      PixelQueue q(picW, picH);
      AreaExtractor areas(pic, area, q);
      const int vertexStart = o->vertexCount;
      float aMin = kFloatMax, aMax = -kFloatMax, low = kFloatMax, high = -kFloatMax;
      int sxp, syp;
      while (areas.Next(&sxp, &syp) > 0) {
        const std::vector<Vec2> outline = TraceOutline(area, q, sxp, syp);
        o->contourSizes.push_back(int32_t(outline.size()));
        ++o->contourSizes[0];
        if (outline.empty()) continue;
        std::vector<std::array<double, 3>> verts;
        verts.reserve(outline.size());
        for (const Vec2& v : outline) {
          // Takes off the margin and scales to plan and elevation units, so that x from 2 to W + 2
          // becomes 0 to Wp.
          const float xw = (v.x - 2) * Wp / float(W), yw = (v.y - 2) * Hp / float(H);
          const float a = xw + along;
          const Vec3 rel{info->path[3 * i] - o->head.position.x + a * cs[i], yw + up,
                         info->path[3 * i + 1] - o->head.position.z + a * sn[i]};
          verts.push_back({rel.x, rel.y, rel.z});
          o->contourVertices.push_back(rel.x);
          o->contourVertices.push_back(rel.y);
          o->contourVertices.push_back(rel.z);
          aMin = std::min(aMin, a);
          aMax = std::max(aMax, a);
          low = std::min(low, rel.y);
          high = std::max(high, rel.y);
        }
        // A contour the tessellator refuses is left out (its outline stays).
        const size_t posBefore = o->positions.size();
        const size_t primBefore = o->primitiveCounts.size();
        const int32_t vcBefore = o->vertexCount;
        state.failed = false;
        // Each outline is a polygon of its own, so an error costs that outline alone. GLU keeps
        // the pointers into verts until the polygon ends, so verts is filled completely before the
        // first one is passed.
        gluTessBeginPolygon(tess, &state);
        gluTessBeginContour(tess);
        for (auto& v : verts) gluTessVertex(tess, v.data(), v.data());
        gluTessEndContour(tess);
        gluTessEndPolygon(tess);
        if (state.failed) {
          o->positions.resize(posBefore);
          o->primitiveCounts.resize(primBefore);
          // One less than primitiveCounts, as the types have no leading slot.
          o->primitiveTypes.resize(primBefore - 1);
          o->vertexCount = vcBefore;
        }
        state.combined.clear();
      }
      o->segmentVertexCounts[i] = o->vertexCount - vertexStart;
      // The starting values are still the wrong way round when no outline gave a vertex.
      if (aMin <= aMax) {
        segmentHasPiece[i] = 1;
        segLow[i] = low;
        segHigh[i] = high;
        o->alongMin += aMin;
        o->alongMax += aMax;
        objLow = std::min(objLow, low);
        objHigh = std::max(objHigh, high);
      }
    }
    gluDeleteTess(tess);
    // Nulled so that the handler does not delete it a second time if a later allocation throws.
    tess = nullptr;
    if (objLow > objHigh) objLow = objHigh = 0; // nothing of the stratum lies on the path
    // Quads; a segment without a piece takes the panel's own heights.
    for (uint32_t i = 0; i + 1 < n; ++i) {
      const float hi = e + (segmentHasPiece[i] ? segHigh[i] : objHigh);
      const float lo = e + (segmentHasPiece[i] ? segLow[i] : objLow);
      float* qd = &o->segmentQuads[size_t(i) * 12];
      const float x0 = info->path[3 * i], z0 = info->path[3 * i + 1];
      const float x1 = info->path[3 * (i + 1)], z1 = info->path[3 * (i + 1) + 1];
      const float v[12] = {x0, hi, z0, x1, hi, z1, x0, lo, z0, x1, lo, z1};
      std::copy(v, v + 12, qd);
    }
    // Texture coordinates and normals, segment by segment.
    const float scale = float(info->textureScale) / float(total);
    o->texCoords.resize(size_t(o->vertexCount) * 2);
    o->normals.resize(size_t(o->vertexCount) * 3);
    size_t vi = 0;
    float segBefore = 0;
    for (uint32_t i = 0; i + 1 < n; ++i) {
      // Positions were stored segment after segment, so these counts are enough to tell which
      // segment a vertex belongs to; vi runs on across segments.
      for (int32_t k = 0; k < o->segmentVertexCounts[i]; ++k, ++vi) {
        const float x = o->positions[3 * vi], y = o->positions[3 * vi + 1], z = o->positions[3 * vi + 2];
        const float wx = x + o->head.position.x, wz = z + o->head.position.z;
        const float d = std::hypot(wx - info->path[3 * i], wz - info->path[3 * i + 1]);
        // The first coordinate follows the distance along the path and reaches textureScale at its
        // end. Height uses the same scale, so the texture keeps its proportions.
        o->texCoords[2 * vi] = (d + segBefore) * scale;
        o->texCoords[2 * vi + 1] = y * scale;
        o->normals[3 * vi] = N[i].x;
        o->normals[3 * vi + 1] = N[i].y;
        o->normals[3 * vi + 2] = N[i].z;
        GrowSceneBoundBox(s, wx, y + o->head.position.y, wz);
      }
      segBefore += L[i];
    }
    o->topY = o->head.position.y + objHigh;
    o->bottomY = o->head.position.y + objLow;
    o->primitiveCounts[0] = int32_t(o->primitiveCounts.size() - 1);
    o->mapOutlinePoints.assign(size_t(n) * 2, 0);
  } catch (...) {
    if (tess) gluDeleteTess(tess);
    // The object is in no list and not registered yet, so its texture use is all there is to give
    // back before deleting it.
    if (o->texture) --o->texture->useCount;
    delete o;
    RENDER_ERROR("render_object", 265);
    return nullptr;
  }
  // Kind and texture are final by now, as the place in the drawing order depends on both.
  InsertObjectByTexture(s, o);
  RegisterEntity(s, &o->head);
  return o;
}

} // namespace render
