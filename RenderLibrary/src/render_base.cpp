// Scenes, their handle checks, errors, appearance, fonts, off-screen bitmaps
// and the camera moves, with the vector and rounding helpers of the library.
#include "render_internal.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace render {

// ---------------------------------------------------------------- helpers

Vec3 Normalize3(Vec3 v) {
  // The length has to be above zero, since a null vector divides by zero and gives NaN; LookCamera
  // tests its axis before it calls.
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / len, v.y / len, v.z / len};
}

Vec3 Cross3(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The axis must have unit length, or the result is scaled as well as turned. h is half the angle
// in radians (pi/360 per degree), because q and its conjugate each contribute half of the turn. 90
// degrees about (0,0,1) takes (1,0,0) to (0,1,0).
Vec3 RotateAboutAxis(Vec3 axis, Vec3 v, float degrees) {
  // v' = q v q* with q = (cos h, axis sin h)
  const float h = degrees * 0.008726646f;
  const float w = std::cos(h), s = std::sin(h);
  const float qx = axis.x * s, qy = axis.y * s, qz = axis.z * s;
  // t = q v (v as a pure quaternion)
  const float tw = -qx * v.x - qy * v.y - qz * v.z;
  const float tx = w * v.x + qy * v.z - qz * v.y;
  const float ty = w * v.y + qz * v.x - qx * v.z;
  const float tz = w * v.z + qx * v.y - qy * v.x;
  // t q*
  return {-tw * qx + tx * w - ty * qz + tz * qy, -tw * qy + ty * w - tz * qx + tx * qz,
          -tw * qz + tz * w - tx * qy + ty * qx};
}

// The angle is in radians here, not in degrees as in RotateAboutAxis. A quarter turn takes (0,0,1)
// to (1,0,0).
Vec3 RotateAboutY(Vec3 v, float a) {
  return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
}

// fmod keeps the sign of v, hence the two branches. With step 2, 7.5 gives 8 and -7.5 gives -8; an
// exact half goes towards zero, so 7 gives 6.
float RoundToStep(float v, float s) {
  const float r = std::fmod(v, s);
  if (v > 0) return (r / s > 0.5f) ? v - r + s : v - r;
  return (std::fabs(r / s) > 0.5f) ? v - r - s : v - r;
}

// A positive multiple of the step is returned as it is (6 with step 2 gives 6), while zero and
// negative values go one step further down: -5 gives -6, -6 gives -8 and 0 gives -2.
float StepBelow(float v, float s) {
  if (v > 0) return v - std::fmod(v, s);
  return v - std::fmod(v, s) - s;
}

// The mirror image of StepBelow: a positive multiple moves up a whole step (6 with step 2 gives
// 8), while -5 gives -4 and -6 and 0 stay.
float StepAbove(float v, float s) {
  if (v > 0) return v - std::fmod(v, s) + s;
  return v - std::fmod(v, s);
}

float Larger(float a, float b) { return a > b ? a : b; }

// -1 means that the span cannot be divided into a usable number of steps. The negated comparison
// also catches a NaN step. The quotient is compared with kMaxSteps while still a double, so a huge
// one never reaches the conversion to int. A span of 10 with step 3 gives 4.
int StepCount(float span, float s) {
  if (!(s > 0) || !std::isfinite(s) || !std::isfinite(span) || span < 0) return -1;
  const double n = std::ceil(double(span) / double(s));
  if (n > kMaxSteps) return -1;
  return int(n);
}

std::string OneDecimal(double value) {
  char text[400]; // the widest double written in full
  // to_chars takes no notice of the locale, so the decimal separator is a point on every system.
  // It writes no terminator, so the string is built from the end pointer.
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  return r.ec == std::errc() ? std::string(text, r.ptr) : std::string();
}

// Called after snprintf with its return value, to drop a UTF-8 character that the end of the
// buffer cut in two. With size 7, "12.5 µm" is cut after the first of the two bytes of µ; the lead
// byte asks for 2 and only 1 is there, so the text ends after the space.
void KeepWholeCharacters(char* text, int written, size_t size) {
  // Nothing is to be mended when the formatting failed, when there is no buffer, or when the whole
  // text and its terminator fitted.
  if (written < 0 || size == 0 || size_t(written) < size) return;
  size_t end = size - 1; // the text was cut here
  size_t start = end;
  while (start > 0 && end - start < 3 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
  if (start == 0) return;
  const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
  // The lead byte tells how long its sequence should be. Below 0xC0 it is plain ASCII or a stray
  // continuation byte, and the text is left alone.
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (lead >= 0xC0 && end - (start - 1) < length) text[start - 1] = 0;
}

void FormatNumber(char* buffer, size_t size, float value, const char* units) {
  const std::string number = OneDecimal(double(value));
  const int written = units ? std::snprintf(buffer, size, "%s %s", number.c_str(), units)
                            : std::snprintf(buffer, size, "%s", number.c_str());
  KeepWholeCharacters(buffer, written, size);
}

// ---------------------------------------------------------------- errors

namespace {
// g_errorLock guards the one failure text shared by all threads. The number and the copy handed to
// the caller exist once per thread and need no lock.
std::mutex g_errorLock;
char g_lastErrorText[256] = "";
thread_local uint32_t t_lastError = 0;
thread_local char t_errorCopy[256];
} // namespace

const char* ErrorText(int code) {
  switch (code) {
  case 257: return "one or more handles are invalid";
  case 258: return "one or more pointers refer to an invalid memory location";
  case 259: return "one or more parameters are invalid";
  case 260: return "the specified scene handle is invalid";
  case 261: return "the specified object handle is invalid or does not exist in the specified scene";
  case 262: return "the specified light handle is invalid or does not exist in the specified scene";
  case 263: return "the vertices denoting the object are invalid";
  case 264: return "the specified region is not a valid windows region";
  case 265: return "a memory allocation error has occurred";
  case 266: return "the specified texture could not be generated";
  case 267: return "the maximum number of supportable lights has been reached in the current scene";
  case 268: return "the rendering thread did not answer in time or has ended";
  case 512: return "unable to set the pixel format on the specified device context";
  case 513: return "unable to choose an appropriate pixel format from the specified device context";
  default: return "unknown error";
  }
}

// Sets the number without touching the shared text. CreateSceneEx uses it to carry the render
// thread's start failure over to the calling thread, whose own value the render thread cannot
// reach. Code 257 (0x101) becomes 0x20000101.
void SetThreadError(int code) { t_lastError = uint32_t(code) + GLERR_CUSTOMER_BIT; }

void RecordError(const char* unit, const char* function, int line, int code) {
  {
    std::lock_guard<std::mutex> lock(g_errorLock);
    // A longer text is cut to fit the buffer and stays terminated.
    std::snprintf(g_lastErrorText, sizeof g_lastErrorText, "%d:%s:%s:%s", line, unit, function, ErrorText(code));
  }
  t_lastError = uint32_t(code) + GLERR_CUSTOMER_BIT;
}

// ---------------------------------------------------------------- scene list

namespace {
// This lock covers the list of scenes only, not what the scenes contain.
std::mutex g_sceneLock;
std::vector<GLScene*> g_scenes;
} // namespace

// Only addresses are compared, so a stale handle is looked up without being read.
bool IsLiveScene(GLScene* scene) {
  if (!scene) return false;
  std::lock_guard<std::mutex> lock(g_sceneLock);
  return std::find(g_scenes.begin(), g_scenes.end(), scene) != g_scenes.end();
}

// Returns a copy so that the caller can walk it without the lock. The Unloader depends on this:
// DeleteScene takes the same non-recursive mutex and removes entries from the list.
std::vector<GLScene*> AllScenes() {
  std::lock_guard<std::mutex> lock(g_sceneLock);
  return g_scenes;
}

namespace {
void AppendScene(GLScene* s) {
  std::lock_guard<std::mutex> lock(g_sceneLock);
  g_scenes.push_back(s);
}
bool UnlinkScene(GLScene* s) {
  std::lock_guard<std::mutex> lock(g_sceneLock);
  auto it = std::find(g_scenes.begin(), g_scenes.end(), s);
  if (it == g_scenes.end()) return false;
  g_scenes.erase(it);
  return true;
}
} // namespace

// The item is compared by address and not read, so a freed handle is simply not found. The links
// must stay still during the walk, which is why the font functions take a hold before they ask.
template <class T> static bool InList(T* head, const T* item) {
  if (!item) return false;
  for (T* p = head; p; p = p->next)
    if (p == item) return true;
  return false;
}

bool IsLiveObject(GLScene* s, const GLObject* o) { return InList(s->objects, o); }
bool IsLiveTexture(GLScene* s, const GLTexture* t) { return InList(s->textures, t); }
bool IsLiveLight(GLScene* s, const GLLight* l) { return InList(s->lights, l); }
// A light still waiting in the queue is not live for IsLiveLight; the two lists are asked
// separately.
bool IsQueuedLight(GLScene* s, const GLLight* l) { return InList(s->lightQueue, l); }
bool IsLiveCamera(GLScene* s, const GLCamera* c) { return InList(s->cameras, c); }
bool IsLiveFont(GLScene* s, const GLFont* f) { return InList(s->fonts, f); }
bool IsLiveGroup(GLScene* s, const GLGroup* g) { return InList(s->groups, g); }
bool IsLiveGrid(GLScene* s, const GLGrid* g) { return InList(s->grids, g); }
bool IsLiveSlider(GLScene* s, const GLSlider* sl) { return InList(s->sliders, sl); }
bool IsLiveEntity(GLScene* s, const GLEntity* e) {
  return e && std::find(s->entities.begin(), s->entities.end(), e) != s->entities.end();
}

// ---------------------------------------------------------------- holds

void Hold(GLScene* s) {
  // Holds are counted, so they nest and several threads may have one at a time; a hold keeps the
  // render thread out, not other callers. The count rises before the wait, so it is already
  // visible when the running pass ends. The wait has no time limit.
  std::unique_lock<std::mutex> lock(s->sync.m);
  ++s->sync.holds;
  s->sync.cv.wait(lock, [s] { return !s->sync.inPass; });
}

void Release(GLScene* s, HoldFor purpose) {
  {
    std::lock_guard<std::mutex> lock(s->sync.m);
    // The test keeps an unmatched release from taking the count below zero.
    if (s->sync.holds > 0) --s->sync.holds;
    // A hold taken only for reading ends without asking for a new frame.
    if (purpose == HoldFor::Change) s->sync.changed = true;
  }
  s->sync.cv.notify_all();
}

// For changes made under valueLock without a hold: the flag asks for a frame and the notification
// wakes the render thread.
void MarkChanged(GLScene* s) {
  {
    std::lock_guard<std::mutex> lock(s->sync.m);
    s->sync.changed = true;
  }
  s->sync.cv.notify_all();
}

// Waits for one of the flags in SceneSync, chosen by the member pointer. The answer is false on a
// time-out, when the thread has ended without setting the flag, or when the calling thread has
// paused the scene. The flag is left set, so whoever makes the next request clears it first.
bool WaitForEvent(GLScene* s, bool SceneSync::*flag) {
  std::unique_lock<std::mutex> lock(s->sync.m);
  if (s->sync.*flag) return true;
  // A caller that holds the scene itself would wait for ever.
  const auto& owners = s->sync.pauseOwners;
  if (std::find(owners.begin(), owners.end(), std::this_thread::get_id()) != owners.end()) return false;
  // Including ended in the condition lets a caller go as soon as the thread is gone, instead of
  // sitting out the whole limit.
  const bool got = s->sync.cv.wait_for(lock, std::chrono::milliseconds(kWaitLimitMs),
                                       [s, flag] { return s->sync.*flag || s->sync.ended; });
  return got && s->sync.*flag;
}

void SetEvent(GLScene* s, bool SceneSync::*flag) {
  {
    std::lock_guard<std::mutex> lock(s->sync.m);
    s->sync.*flag = true;
  }
  // All waiters are woken because they share one condition variable for different conditions;
  // waking a single one could pick a thread that waits for something else.
  s->sync.cv.notify_all();
}

// Call this before the request is placed. Done afterwards, it could wipe out an answer that had
// already come.
static void ResetEvent(GLScene* s, bool SceneSync::*flag) {
  std::lock_guard<std::mutex> lock(s->sync.m);
  s->sync.*flag = false;
}

// ---------------------------------------------------------------- windows

static bool IsWindow(const tagGLWINDOW* w);
bool WindowClientSize(const tagGLWINDOW* w, int32_t* width, int32_t* height);

} // namespace render

using namespace render;

namespace render {
// An offscreen window needs sides of 1 to 16384 pixels. An X11 window needs a display and an id
// and must also answer the query for its size. Any other kind is refused.
static bool IsWindow(const tagGLWINDOW* w) {
  if (!w) return false;
  int32_t width = 0, height = 0;
  if (w->kind == GLWINDOW_OFFSCREEN) return w->width > 0 && w->height > 0 && w->width <= 16384 && w->height <= 16384;
  if (w->kind == GLWINDOW_X11) return w->display && w->window && WindowClientSize(w, &width, &height);
  return false;
}
} // namespace render

// ---------------------------------------------------------------- scenes

static void DeleteSceneContents(GLScene* s);

GLScene* CreateSceneEx(const tagGLSCENEINFO* info) {
  RENDER_REFUSE_IF(!info || !IsWindow(info->renderWindow), "render_base", 257, nullptr);
  GLScene* s = new (std::nothrow) GLScene();
  RENDER_REFUSE_IF(!s, "render_base", 265, nullptr);
  if (info->logFolder) {
    // The folder is copied, at most 259 bytes of it, so the caller's string need not outlive the
    // call.
    s->logFolder.assign(info->logFolder, strnlen(info->logFolder, 259));
  }
  // The window records are kept by address. They must stay in place as long as the scene exists,
  // and GetSceneHandle finds a scene by this same address.
  s->renderWindow = info->renderWindow;
  // An unusable map window is no failure; the scene simply has none.
  s->mapWindow = IsWindow(info->mapWindow) ? info->mapWindow : nullptr;
  AppendScene(s);
  // The first camera stands at (0,1,4) and looks at (0,1,1), along negative Z with Y up.
  // FinalizeScene moves it once the extents are known.
  tagGLCAMERAINFO cam{};
  cam.position[1] = 1;
  cam.position[2] = 4;
  cam.viewPoint[1] = 1;
  cam.viewPoint[2] = 1;
  cam.up[1] = 1;
  GLCamera* first = CreateGLCamera(s, &cam);
  if (!first || !SetActiveGLCamera(s, first)) {
    UnlinkScene(s);
    DeleteSceneContents(s);
    delete s;
    return nullptr;
  }
  // These fields are filled before the thread is created, so it finds them complete without a
  // lock.
  ResetBoundBox(s->boundBox);
  std::memcpy(s->outlineColour, info->outlineColour, sizeof s->outlineColour);
  s->outlineStipple = info->outlineStipple;
  s->outlineWidth = info->outlineWidth;
  try {
    // The constructor throws when the system cannot give a thread. The exception is stopped here
    // because it must not leave a C function.
    s->renderThread = std::thread(RenderProc, s);
  } catch (...) {
    UnlinkScene(s);
    DeleteSceneContents(s);
    delete s;
    return nullptr;
  }
  if (!WaitForEvent(s, &SceneSync::started)) {
    // The thread did not report in time: it may still use the record, so the
    // scene is taken out of the list and left to it.
    UnlinkScene(s);
    {
      std::lock_guard<std::mutex> lock(s->sync.m);
      s->sync.stop = true;
    }
    s->sync.cv.notify_all();
    s->renderThread.detach();
    RENDER_ERROR("render_base", 268);
    return nullptr;
  }
  // The thread reported, but its setup failed. It is joined before the record is freed, so that
  // nothing can still be using it.
  if (s->threadFailed) {
    s->renderThread.join();
    if (s->startError) SetThreadError(s->startError); // the text is the thread's
    UnlinkScene(s);
    DeleteSceneContents(s);
    delete s;
    return nullptr;
  }
  return s;
}

GLScene* CreateScene(const tagGLWINDOW* window) {
  // The zeroed descriptor means no map window, the default log folder and zero for the outline
  // settings.
  tagGLSCENEINFO info{};
  info.renderWindow = window;
  return CreateSceneEx(&info);
}

// Frees every record of a singly linked list and empties it.
template <class T> static void FreeChain(T*& head) {
  while (head) {
    T* next = head->next;
    delete head;
    head = next;
  }
}

// Takes no hold, so the render thread must have ended or never been started. The selection goes
// first, because clearing the marks needs entities that still exist. The loops over groups,
// objects, lights, grids and sliders end only because each Free function takes the head out of its
// list.
static void DeleteSceneContents(GLScene* s) {
  for (GLEntity* e : s->selection) e->selected = 0;
  s->selection.clear();
  while (s->groups) FreeGroup(s, s->groups);
  while (s->objects) FreeObject(s, s->objects);
  FreeChain(s->textures);
  FreeChain(s->textureQueue);
  while (s->lights) FreeLight(s, s->lights);
  while (s->lightQueue) FreeLight(s, s->lightQueue);
  FreeChain(s->fonts);
  FreeChain(s->fontQueue);
  while (s->grids) FreeGrid(s, s->grids);
  while (s->sliders) FreeSlider(s, s->sliders);
  s->activeCamera = nullptr;
  FreeChain(s->cameras);
  s->entities.clear();
  s->selection.clear();
}

int32_t DeleteScene(GLScene* s) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_base", 260, 0);
  {
    std::lock_guard<std::mutex> lock(s->sync.m);
    s->threadFailed = 1;
    s->sync.stop = true;
  }
  s->sync.cv.notify_all();
  bool ended;
  {
    std::unique_lock<std::mutex> lock(s->sync.m);
    // A timed wait for ended stands in front of the join, because a join has no time limit and a
    // hanging thread would block the caller for good.
    ended = s->sync.cv.wait_for(lock, std::chrono::milliseconds(kWaitLimitMs), [s] { return s->sync.ended; });
  }
  // The scene leaves the list on both outcomes, so the handle is finished even when 0 is returned
  // and a second call is refused.
  UnlinkScene(s);
  if (!ended) {
    // The thread still runs and may use the record: leave it to the thread.
    s->renderThread.detach();
    RENDER_ERROR("render_base", 268);
    return 0;
  }
  // ended is set while the thread is still running its last steps; the join waits until it is
  // really over before the record goes.
  if (s->renderThread.joinable()) s->renderThread.join();
  DeleteSceneContents(s);
  delete s;
  return 1;
}

// Windows are matched by the address of their record, not by contents: a second record for the
// same window finds nothing. With several scenes on one record the earliest created is returned.
GLScene* GetSceneHandle(const tagGLWINDOW* window) {
  for (GLScene* s : AllScenes())
    if (s->renderWindow == window) return s;
  return nullptr;
}

int32_t GetSceneOrigin(GLScene* s, float* origin) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_base", 257, 0);
  RENDER_REFUSE_IF(!origin, "render_base", 258, 0);
  // The hold makes the three values belong together, and as it is only for reading it costs no new
  // frame.
  HoldGuard hold(s, HoldFor::Reading);
  origin[0] = s->origin.x;
  origin[1] = s->origin.y;
  origin[2] = s->origin.z;
  return 1;
}

int32_t GetSceneBoundBox(GLScene* s, tagGLBOUNDBOX* box) {
  RENDER_REFUSE_IF(!IsLiveScene(s), "render_base", 257, 0);
  RENDER_REFUSE_IF(!box, "render_base", 258, 0);
  HoldGuard hold(s, HoldFor::Reading);
  *box = s->boundBox;
  return 1;
}

// Only leaves a request; the refit is done later by the render thread. valueLock is given up
// before MarkChanged takes the other mutex.
int32_t UpdateScene(GLScene* s) {
  RENDER_CHECK_SCENE("render_base");
  {
    std::lock_guard<std::mutex> lock(s->valueLock);
    s->look.refitViewRequest = 1;
  }
  MarkChanged(s);
  return 1;
}

int32_t UpdateSceneMap(GLScene* s) {
  RENDER_CHECK_SCENE("render_base");
  {
    std::lock_guard<std::mutex> lock(s->valueLock);
    s->look.refitMapRequest = 1;
  }
  MarkChanged(s);
  return 1;
}

// A usable extent: a flat or empty scene (one borehole, points on a line,
// nothing at all) gets the other extent or 1, so that the map transform and
// the near plane stay finite.
static float UsableExtent(float e, float other) {
  // Points along Z with extents 0 and 200 get 200 for both; a single point gets 1 for both.
  if (std::isfinite(e) && e > 1e-6f) return e;
  if (std::isfinite(other) && other > 1e-6f) return other;
  return 1.0f;
}

int32_t FinalizeScene(GLScene* s) {
  RENDER_CHECK_SCENE("render_base");
  HoldGuard hold(s);
  const tagGLBOUNDBOX& b = s->boundBox;
  float minX = BoxMin(b, 0), maxX = BoxMax(b, 0), minY = BoxMin(b, 1), maxY = BoxMax(b, 1), minZ = BoxMin(b, 2),
        maxZ = BoxMax(b, 2);
  if (minX > maxX) minX = maxX = 0; // empty box
  if (minY > maxY) minY = maxY = 0;
  if (minZ > maxZ) minZ = maxZ = 0;
  const float ex = maxX - minX, ez = maxZ - minZ;
  s->extentX = UsableExtent(ex, ez);
  s->extentZ = UsableExtent(ez, ex);
  s->invExtentX = 1.0f / s->extentX;
  s->invExtentZ = 1.0f / s->extentZ;
  // The origin is the centre in X and Z but the bottom in Y. For X 0 to 100, Y -20 to 0 and Z 0 to
  // 200 it is (50,-20,100), the middle height h is -10 and the near plane is 0.05 × 200 = 10.
  s->origin = {(minX + maxX) * 0.5f, minY, (minZ + maxZ) * 0.5f};
  const float h = (minY + maxY) * 0.5f;
  s->nearPlane = 0.05f * Larger(s->extentX, s->extentZ);
  // Replaces whatever position the active camera had. With the same box it looks at (50,-10,100)
  // from (-150,-10,500), one and a half extents outside the corner. Other cameras are not moved.
  if (GLCamera* c = s->activeCamera) {
    c->head.view = {s->origin.x, h, s->origin.z};
    c->head.position = {minX - 1.5f * s->extentX, h, maxZ + 1.5f * s->extentZ};
  }
  if (s->lights) s->lights->head.position = {s->origin.x, h, s->origin.z};
  s->finalized = 1;
  UpdateAllMapSymbols(s);
  // Declared after the hold and therefore released before it, so valueLock is free again when the
  // hold wakes the render thread.
  std::lock_guard<std::mutex> lock(s->valueLock);
  s->look.refitMapRequest = 1;
  s->look.refitViewRequest = 1;
  return 1;
}

int32_t PauseGLScene(GLScene* s, int32_t pause) {
  if (!IsLiveScene(s)) return 0;
  if (pause) {
    // Hold locks sync.m itself, so it has to come before the lock taken here. The thread is then
    // noted as an owner, which lets WaitForEvent refuse a wait that could not end.
    Hold(s);
    std::lock_guard<std::mutex> lock(s->sync.m);
    s->sync.pauseOwners.push_back(std::this_thread::get_id());
  } else {
    {
      std::lock_guard<std::mutex> lock(s->sync.m);
      auto& owners = s->sync.pauseOwners;
      // Returning here matters because guards and pauses share the counter: an unmatched call
      // would otherwise cancel a hold that belongs to another function.
      if (owners.empty()) return 1; // nothing to release
      auto it = std::find(owners.begin(), owners.end(), std::this_thread::get_id());
      // A pause may be ended by a different thread than the one that began it; then the oldest
      // entry is removed.
      owners.erase(it != owners.end() ? it : owners.begin());
    }
    Release(s);
  }
  return 1;
}

// Uses a counter of its own and does not wait for the running pass, unlike PauseGLScene. After two
// holds the first release only lowers the counter to 1; the second brings it to 0 and asks for the
// frame.
int32_t HoldGLSceneDrawing(GLScene* s, int32_t hold) {
  RENDER_CHECK_SCENE("render_base");
  {
    std::lock_guard<std::mutex> lock(s->sync.m);
    if (hold) {
      ++s->sync.drawHolds;
    } else {
      if (s->sync.drawHolds == 0) return 1; // nothing to release
      // The scene as it now is gets drawn once the last hold is gone.
      if (--s->sync.drawHolds == 0) s->sync.changed = true;
    }
  }
  s->sync.cv.notify_all();
  return 1;
}

int32_t GetRenderSubsystemInfo(GLScene* s, tagGLRENDERINFO* info) {
  RENDER_CHECK_SCENE("render_base");
  RENDER_REFUSE_IF(!info, "render_base", 258, 0);
  *info = s->processor;
  // The text pointers lead into the scene record and are good only until the scene is deleted.
  // They are set after the structure copy, which would overwrite them.
  info->extensions = s->hasExtensions ? s->glExtensions.c_str() : nullptr;
  info->vendor = s->glVendor.c_str();
  info->renderer = s->glRenderer.c_str();
  info->version = s->glVersion.c_str();
  info->maxTextureSize = s->maxTextureSize;
  return 1;
}

const char* GetVerboseErrorString(void) {
  std::lock_guard<std::mutex> lock(g_errorLock);
  // The copy keeps the text steady while other threads fail. It lasts until this thread calls
  // again, and it may describe a failure on another thread, whereas GetGLLastError is this
  // thread's own.
  std::memcpy(t_errorCopy, g_lastErrorText, sizeof t_errorCopy);
  return t_errorCopy;
}

uint32_t GetGLLastError(void) { return t_lastError; }

// Returns the previous setting, so a caller can put it back later.
int32_t ShowGLObjectOutlines(GLScene* s, int32_t on) {
  if (!IsLiveScene(s)) return 0;
  int32_t old;
  {
    std::lock_guard<std::mutex> lock(s->valueLock);
    old = s->look.showOutlines;
    s->look.showOutlines = on;
  }
  MarkChanged(s);
  return old;
}

int32_t SetRenderMode(GLScene* s, int32_t mode) {
  RENDER_CHECK_SCENE("render_base");
  static const int32_t modes[] = {0x1B02 /*GL_FILL*/, 0x1B01 /*GL_LINE*/, 0x1B00 /*GL_POINT*/};
  // Modes 1, 2 and 3 select filled faces, lines and points; the check keeps the index within the
  // table.
  if (mode < 1 || mode > 3) return 0;
  {
    std::lock_guard<std::mutex> lock(s->valueLock);
    s->look.polygonMode = modes[mode - 1];
  }
  MarkChanged(s);
  return 1;
}

// ---------------------------------------------------------------- fonts

GLFont* CreateGLFont(GLScene* s, const tagGLLOGFONT* logFont) {
  RENDER_CHECK_SCENE("render_base");
  RENDER_REFUSE_IF(!logFont, "render_base", 258, nullptr);
  GLFont* f = new (std::nothrow) GLFont();
  RENDER_REFUSE_IF(!f, "render_base", 265, nullptr);
  f->logFont = *logFont;
  // The caller may have filled all 32 bytes, so the end is forced.
  f->logFont.faceName[sizeof f->logFont.faceName - 1] = 0;
  if (!LoadFontGlyphs(f)) {
    delete f;
    RENDER_ERROR("render_base", 265);
    return nullptr;
  }
  // A flag left from an earlier font would end the wait below at once, so it is cleared before the
  // new font is queued.
  ResetEvent(s, &SceneSync::fontDone);
  {
    HoldGuard hold(s);
    f->next = nullptr;
    GLFont** tail = &s->fontQueue;
    while (*tail) tail = &(*tail)->next;
    *tail = f;
  }
  // The hold has ended by now. With it still in place the render thread could not run the pass
  // that makes the font.
  const bool answered = WaitForEvent(s, &SceneSync::fontDone);
  HoldGuard hold(s, HoldFor::Reading);
  // Success is read from the font itself, not from the event, so one that was finished just after
  // the time-out is still returned.
  if (IsLiveFont(s, f) && f->listBase) return f;
  // Not made: take it out of the queue when it is still there.
  for (GLFont** p = &s->fontQueue; *p; p = &(*p)->next)
    if (*p == f) {
      *p = f->next;
      break;
    }
  // A font that did reach the scene's list stays there and is freed with the scene; otherwise this
  // is its last reference.
  if (!IsLiveFont(s, f)) delete f;
  RENDER_ERROR("render_base", answered ? 265 : 268);
  return nullptr;
}

// Clears every reference to a font that goes away.
static void ForgetFont(GLScene* s, GLFont* f) {
  {
    // The fonts in look are guarded by valueLock; the remaining references rely on the hold that
    // DeleteGLFont has taken.
    std::lock_guard<std::mutex> lock(s->valueLock);
    if (s->look.boreholeFont == f) s->look.boreholeFont = nullptr;
    if (s->look.boreholeSymbolFont == f) s->look.boreholeSymbolFont = nullptr;
    if (s->look.xsecFont == f) s->look.xsecFont = nullptr;
  }
  if (s->mapFont == f) s->mapFont = nullptr;
  if (s->mapLabelFont == f) s->mapLabelFont = nullptr;
  for (GLObject* o = s->objects; o; o = o->next) {
    if (o->labelFont == f) o->labelFont = nullptr;
    if (o->symbolFont == f) o->symbolFont = nullptr;
  }
  for (GLGroup* g = s->groups; g; g = g->next)
    if (g->labelFont == f) g->labelFont = nullptr;
  for (GLGrid* g = s->grids; g; g = g->next)
    if (g->font == f) g->font = nullptr;
}

int32_t DeleteGLFont(GLScene* s, GLFont* f) {
  RENDER_CHECK_SCENE("render_base");
  HoldGuard hold(s);
  // p points at the link that leads to the font, so the head of the list needs no case of its own.
  // A NULL font runs to the end and is refused.
  GLFont** p = &s->fonts;
  while (*p && *p != f) p = &(*p)->next;
  RENDER_REFUSE_IF(!f || !*p, "render_base", 257, 0);
  *p = f->next;
  ForgetFont(s, f);
  // GL names can be deleted only where the context is current, which is on the render thread. They
  // are handed over in these lists before the record that holds them is gone.
  if (f->listBase) s->releasedFontLists.push_back(f->listBase);
  for (const auto& [number, page] : f->pages)
    if (page.atlas) s->releasedTextureNames.push_back(page.atlas);
  delete f;
  return 1;
}

// ---------------------------------------------------------------- bitmaps

static tagGLBITMAP* NewBitmap24(int32_t w, int32_t h) {
  auto* b = new (std::nothrow) tagGLBITMAP();
  if (!b) return nullptr;
  b->width = w;
  b->height = h;
  b->bitsPerPixel = 24;
  // Rounds the row up to a multiple of 4: 5 pixels are 15 bytes and take 16.
  b->stride = (w * 3 + 3) & ~3;
  // The product is formed in size_t because the largest bitmap, 32767 × 98304 bytes, exceeds 32
  // bits signed. The zeroed memory makes pixels that are never written black.
  b->bits = static_cast<uint8_t*>(std::calloc(size_t(b->stride) * size_t(h), 1));
  if (!b->bits) {
    delete b;
    return nullptr;
  }
  return b;
}

void DeleteGLBitmap(tagGLBITMAP* b) {
  if (!b) return;
  // The pixels come from calloc and the record from new, so each is given back in its own way.
  std::free(b->bits);
  delete b;
}

tagGLBITMAP* RenderGLBitmap(GLScene* s, const tagGLDEVICEINFO* device, const tagGLBITMAPINFO* request) {
  RENDER_CHECK_SCENE("render_base");
  RENDER_REFUSE_IF(!request, "render_base", 258, nullptr);
  int32_t w, h;
  {
    HoldGuard hold(s, HoldFor::Reading);
    w = s->renderRect[0];
    h = s->renderRect[1];
  }
  RENDER_REFUSE_IF(w <= 0 || h <= 0, "render_base", 259, nullptr);
  const float dpiX = device ? float(device->pixelsPerInchX) : 96.0f;
  const float dpiY = device ? float(device->pixelsPerInchY) : 96.0f;
  float sx = 1, sy = 1, width, height;
  const int32_t flags = request->flags;
  // The flags also decide which member of the union is read: the float for inches and centimetres,
  // the integer for plain pixels. Inches win when both units are set.
  if (flags & GLBITMAP_PER_INCH) {
    sx = dpiX;
    sy = dpiY;
    width = request->width.f;
    height = request->height.f;
  } else if (flags & GLBITMAP_PER_CM) {
    // The sizes are centimetres: pixels per centimetre are pixels per inch
    // divided by 2.54.
    sx = dpiX / 2.54f;
    sy = dpiY / 2.54f;
    width = request->width.f;
    height = request->height.f;
  } else {
    width = float(request->width.i);
    height = float(request->height.i);
  }
  double W, H;
  // The side that is not given follows the shape of the window. At 800 × 600, a width of 4 inches
  // at 300 per inch with the height derived gives 1200 × 900. Deriving the width wins if both
  // flags are set.
  if (flags & GLBITMAP_WIDTH_FROM_HEIGHT) {
    H = double(sy) * height;
    W = H * w / h;
  } else if (flags & GLBITMAP_HEIGHT_FROM_WIDTH) {
    W = double(sx) * width;
    H = W * h / w;
  } else {
    W = double(sx) * width;
    H = double(sy) * height;
  }
  // Written as a negation so that NaN is refused too. The limits also make the conversions to
  // int32_t below exact in range.
  RENDER_REFUSE_IF(!(W >= 1 && H >= 1 && W <= 32767 && H <= 32767), "render_base", 259, nullptr);
  tagGLBITMAP* result = NewBitmap24(int32_t(W), int32_t(H));
  // The frame has the window's size, because the render thread delivers the pixels at that size;
  // the scaling is done here afterwards.
  tagGLBITMAP* frame = NewBitmap24(w, h);
  if (!result || !frame) {
    DeleteGLBitmap(result);
    DeleteGLBitmap(frame);
    RENDER_ERROR("render_base", 265);
    return nullptr;
  }
  ResetEvent(s, &SceneSync::bitmapDone);
  {
    HoldGuard hold(s);
    s->bitmapBits = frame->bits;
    s->bitmapWidth = w;
    s->bitmapHeight = h;
    s->bitmapReadWidth = s->bitmapReadHeight = 0;
    s->bitmapRequest = 1;
  }
  const bool answered = WaitForEvent(s, &SceneSync::bitmapDone);
  int32_t readW, readH;
  {
    // The request is withdrawn under a hold, when no pass is running. Only then may the frame be
    // freed, since the render thread had its address.
    HoldGuard hold(s, HoldFor::Reading);
    s->bitmapRequest = 0;
    s->bitmapBits = nullptr;
    readW = s->bitmapReadWidth;
    readH = s->bitmapReadHeight;
  }
  if (!answered) {
    DeleteGLBitmap(result);
    DeleteGLBitmap(frame);
    RENDER_ERROR("render_base", 268);
    return nullptr;
  }
  // Stretch the pixels read into the result, nearest pixel.
  if (readW > 0 && readH > 0) {
    for (int32_t y = 0; y < result->height; ++y) {
      // Scaled by the window height and not by the rows actually read, so a partly read frame
      // keeps its proportions and the rest stays black. With 600 rows stretched to 900, row 899
      // takes row 599. The 64-bit product cannot overflow.
      const int32_t fy = int32_t(int64_t(y) * h / result->height);
      if (fy >= readH) continue;
      const uint8_t* src = frame->bits + size_t(fy) * frame->stride;
      uint8_t* dst = result->bits + size_t(y) * result->stride;
      for (int32_t x = 0; x < result->width; ++x) {
        const int32_t fx = int32_t(int64_t(x) * w / result->width);
        if (fx >= readW) continue;
        std::memcpy(dst + 3 * x, src + 3 * fx, 3);
      }
    }
  }
  DeleteGLBitmap(frame);
  return result;
}

// ---------------------------------------------------------------- camera moves

int32_t MoveCamera(GLScene* s, int32_t direction, float distance) {
  RENDER_CHECK_SCENE("render_base");
  HoldGuard hold(s);
  GLCamera* c = s->activeCamera;
  if (!c) return 1;
  Vec3& p = c->head.position;
  Vec3& v = c->head.view;
  const Vec3 d{v.x - p.x, v.y - p.y, v.z - p.z};
  const float len = std::sqrt(Dot3(d, d));
  // With the view point on the camera there is no direction, and the step is zero; only the
  // vertical moves, which use the distance directly, still have an effect.
  const Vec3 m = len > 0 ? Vec3{d.x * distance / len, d.y * distance / len, d.z * distance / len} : Vec3{};
  // Camera and view point shift together, so the direction and the viewing distance stay the same.
  auto both = [&](float dx, float dy, float dz) {
    p = {p.x + dx, p.y + dy, p.z + dz};
    v = {v.x + dx, v.y + dy, v.z + dz};
  };
  switch (direction) {
  case 1: both(m.x, m.y, m.z); break;
  case 2: both(-m.x, -m.y, -m.z); break;
  // The sideways step is the horizontal part of m turned by a quarter: looking along negative Z, 4
  // goes to negative X and 8 to positive X. It gets shorter as the view is steeper, since the
  // vertical part is left out.
  case 4: both(m.z, 0, -m.x); break;
  case 8: both(-m.z, 0, m.x); break;
  case 16: both(0, distance, 0); break;
  case 32: both(0, -distance, 0); break;
  default: break;
  }
  return 1;
}

int32_t LookCamera(GLScene* s, int32_t direction, float angle) {
  RENDER_CHECK_SCENE("render_base");
  HoldGuard hold(s);
  GLCamera* c = s->activeCamera;
  if (!c) return 1;
  Vec3& p = c->head.position;
  Vec3& v = c->head.view;
  // The camera stays where it is; this offset to the view point is turned and added back at the
  // end.
  const Vec3 d{v.x - p.x, v.y - p.y, v.z - p.z};
  Vec3 r;
  switch (direction) {
  case 1:
  case 2: {
    // RotateAboutY wants radians. Looking along negative Z, direction 1 with 90 degrees ends up
    // looking along negative X.
    const float a = (direction == 1 ? angle : -angle) * 0.017453292f;
    r = RotateAboutY(d, a);
    // The pitch axis turns along, so that later looks up and down still tilt about the camera's
    // own sideways axis.
    c->pitchAxis = RotateAboutY(c->pitchAxis, a);
    break;
  }
  case 4:
  case 8: {
    const float len = std::sqrt(Dot3(c->pitchAxis, c->pitchAxis));
    // Normalize3 would turn a zero axis into NaN and the view point with it.
    if (!(len > 0)) return 1; // no axis to turn about
    r = RotateAboutAxis(Normalize3(c->pitchAxis), d, direction == 4 ? angle : -angle);
    break;
  }
  default: return 1;
  }
  v = {p.x + r.x, p.y + r.y, p.z + r.z};
  return 1;
}

// ---------------------------------------------------------------- appearance

#define SET_LOOK(body)                                                                                                 \
  RENDER_CHECK_SCENE("render_base");                                                                                   \
  {                                                                                                                    \
    std::lock_guard<std::mutex> lock(s->valueLock);                                                                    \
    body;                                                                                                              \
  }                                                                                                                    \
  MarkChanged(s);                                                                                                      \
  return 1;

static void Set3(float* d, float r, float g, float b) {
  d[0] = r;
  d[1] = g;
  d[2] = b;
}

int32_t SetGLVerticalScale(GLScene* s, float scale) {
  RENDER_CHECK_SCENE("render_base");
  // The negated test refuses NaN as well as zero and negative scales.
  RENDER_REFUSE_IF(!(scale > 0) || !std::isfinite(scale), "render_base", 259, 0);
  {
    std::lock_guard<std::mutex> lock(s->valueLock);
    s->look.verticalScale = scale;
  }
  MarkChanged(s);
  return 1;
}
// SET_LOOK supplies the whole body including the return, so nothing may follow it. The three
// components are written under one lock, so that no reader holding it sees half a colour.
int32_t SetGLClearColour(GLScene* s, float r, float g, float b) { SET_LOOK(Set3(s->look.clearColour, r, g, b)) }
int32_t SetGLCylinderColour(GLScene* s, float r, float g, float b) { SET_LOOK(Set3(s->look.cylinderColour, r, g, b)) }
int32_t SetGLCylinderLine(GLScene* s, uint32_t width, float r, float g, float b) {
  // Both assignments go in as one macro argument, and so colour and width change under the same
  // lock.
  SET_LOOK(Set3(s->look.cylinderLineColour, r, g, b); s->look.cylinderLineWidth = width)
}
int32_t SetGLPolygonLine(GLScene* s, uint32_t width, float r, float g, float b) {
  SET_LOOK(Set3(s->look.polygonLineColour, r, g, b); s->look.polygonLineWidth = width)
}
int32_t SetGLBoreholeFontColour(GLScene* s, float r, float g, float b) {
  SET_LOOK(Set3(s->look.boreholeFontColour, r, g, b))
}
int32_t SetGLBoreholeSymbolColour(GLScene* s, float r, float g, float b) {
  SET_LOOK(Set3(s->look.boreholeSymbolColour, r, g, b))
}
int32_t SetGLXSecFontColour(GLScene* s, float r, float g, float b) { SET_LOOK(Set3(s->look.xsecFontColour, r, g, b)) }

// The font setters keep a font of this scene or NULL; another handle would
// be drawn with after it is gone, so it is refused.
static int32_t SetLookFont(GLScene* s, GLFont* f, GLFont* SceneLook::*field, const char* function, int line) {
  // The function name and position come from the caller, so that the recorded text names the
  // export and not this helper.
  if (!IsLiveScene(s)) {
    RecordError("render_base", function, line, 260);
    return 0;
  }
  HoldGuard hold(s);
  if (f && !IsLiveFont(s, f)) {
    RecordError("render_base", function, line, 257);
    return 0;
  }
  std::lock_guard<std::mutex> lock(s->valueLock);
  s->look.*field = f;
  return 1; // the hold asks for the frame
}
int32_t SetGLBoreholeFont(GLScene* s, GLFont* f) {
  return SetLookFont(s, f, &SceneLook::boreholeFont, __func__, __LINE__);
}
int32_t SetGLBoreholeSymbolFont(GLScene* s, GLFont* f) {
  return SetLookFont(s, f, &SceneLook::boreholeSymbolFont, __func__, __LINE__);
}
int32_t SetGLXSecFont(GLScene* s, GLFont* f) { return SetLookFont(s, f, &SceneLook::xsecFont, __func__, __LINE__); }
int32_t SetGLXSecLabelPos(GLScene* s, int32_t position) { SET_LOOK(s->look.xsecLabelPos = position) }

int32_t GetGLCylinderScale(GLScene* s, float* scale) {
  RENDER_CHECK_SCENE("render_base");
  RENDER_REFUSE_IF(!scale, "render_base", 258, 0);
  std::lock_guard<std::mutex> lock(s->valueLock);
  *scale = s->look.cylinderScale;
  return 1;
}

int32_t SetGLCylinderScale(GLScene* s, float scale) {
  RENDER_CHECK_SCENE("render_base");
  // NaN needs its own test because it compares unequal to zero.
  RENDER_REFUSE_IF(scale == 0 || std::isnan(scale), "render_base", 258, 0);
  {
    std::lock_guard<std::mutex> lock(s->valueLock);
    s->look.cylinderScale = scale;
  }
  MarkChanged(s);
  return 1;
}

int32_t GetGLCylinderScalev(GLScene* s, float** scale) {
  RENDER_CHECK_SCENE("render_base");
  // Hands out the address of the value inside the scene, good until the scene is deleted. A write
  // through it asks for no frame by itself, unlike SetGLCylinderScale.
  RENDER_REFUSE_IF(!scale, "render_base", 258, 0);
  *scale = &s->look.cylinderScale;
  return 1;
}

// When the library is unloaded, scenes still in the list are deleted.
namespace {
// Defined after the scene list and the locks in the same source, so it is destroyed before them
// and they still work while the scenes are being deleted.
struct Unloader {
  ~Unloader() {
    for (GLScene* s : AllScenes()) DeleteScene(s);
  }
} g_unloader;
} // namespace
