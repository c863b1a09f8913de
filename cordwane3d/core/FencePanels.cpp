/*
 * Builds one section's panel in the 3D scene and trims its strata so that they do not overlap. The
 * label font and the group come first, then the caller's builder fills the strata list, the list
 * is reduced, textures are made, and one object per remaining layer joins the group. Scene pauses
 * bracket this work: rendering is suspended while layers are built and objects are added, but runs
 * while textures are made. The one early return lies before the first pause, so each pause is
 * matched by a resume.
 */
#include "FencePanels.h"

#include "Dialogs.h"
#include "GLBitmapImage.h"
#include "GLLogFont.h"

#include <QByteArray>
#include <algorithm>
#include <cfloat>

namespace fence3d {

// Works from the last layer, which is kept whole, down to the first. For two layers with columns
// 0-9 and 5-14 in a union of 0-14, the second stays and the first is cut to 0-4. The regions must
// lie inside the union, because only then does the xor mean the part not yet covered.
bool FencePanels::Reduce3DStrataList(std::vector<tagSTRATALAYER>& layers, const QRegion& unionRegion) {
  if (layers.empty()) return true;
  QRegion covered = layers.back().Region;
  QRegion free = unionRegion.xored(covered);
  // Counting down lets a layer be erased without shifting the ones still to be visited.
  for (size_t i = layers.size() - 1; i-- > 0;) {
    QRegion kept = layers[i].Region.intersected(free);
    const QRect box = kept.boundingRect();
    if (box.width() <= 0 || box.height() <= 0) {
      layers.erase(layers.begin() + std::ptrdiff_t(i));
      continue;
    }
    layers[i].Region = kept;
    covered = kept.united(covered);
    free = unionRegion.xored(covered);
  }
  return true;
}

GLGroup* FencePanels::Create3DCrossSection(GLScene* scene, const PanelRequest& request,
                                           const tagDisplayOptions& options) {
  const tagGLLOGFONT labelRequest = GLLogFont(options.XSecLabelFont, request.FontFactor);
  // With a font cache the label font comes from there, otherwise each panel makes its own.
  GLFont* labelFont = request.Fonts ? request.Fonts->Font(scene, labelRequest) : CreateGLFont(scene, &labelRequest);
  const TColor c = options.XSecLabelFontColor;
  const float labelColour[3] = {float(c & 0xFF), float((c >> 8) & 0xFF), float((c >> 16) & 0xFF)};
  const QByteArray name = request.Name.toUtf8();
  GLGroup* group =
      CreateGLGroup(scene, labelFont, static_cast<std::int8_t>(options.XSecLabelPos), labelColour, name.constData());
  if (!group) return nullptr;

  PauseGLScene(scene, 1);
  TStrataLayerList parts;
  // The extremes start inverted, so that the first elevation compared with them replaces both.
  parts.MaxElevation = -FLT_MAX;
  parts.MinElevation = FLT_MAX;
  if (request.BuildLayers) request.BuildLayers(parts);
  Reduce3DStrataList(parts.Layers, parts.Union);
  parts.PatternNames.clear();
  std::vector<float> path;
  // Three floats per point, the third 0; the count passed on later is in points, not floats.
  path.reserve(request.Path.size() * 3);
  for (const QPointF& p : request.Path) {
    path.push_back(float(p.x()));
    path.push_back(float(p.y()));
    path.push_back(0.0f);
  }
  PauseGLScene(scene, 0);
  if (!path.empty()) SetGLGroupPath(scene, group, path.data(), std::uint32_t(request.Path.size()));

  // Textures are made on the render thread, so while it runs. A pattern it
  // cannot make leaves its segments without pattern; the panel is still
  // built, so that it keeps its width and its neighbours their places.
  std::vector<GLTexture*> textures(parts.Textures.size(), nullptr);
  QString failure;
  for (size_t i = 0; i < parts.Textures.size(); ++i) {
    const TStrataTexture& t = parts.Textures[i];
    const tagGLBITMAP source = t.Source();
    const tagGLTEXTUREINFO info = t.Info(source);
    textures[i] = CreateGLTextureEx(scene, &info);
    if (!textures[i] && failure.isEmpty()) failure = QString::fromLocal8Bit(GetVerboseErrorString());
    // Dropped only after the texture call, since the texture request is made from this bitmap.
    parts.Textures[i].Bitmap = QImage();
  }
  if (!failure.isEmpty()) plat::MessageBox(failure, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);

  GLTexture* picture = nullptr;
  if (request.DrawPicture) {
    const QImage image = request.DrawPicture();
    if (!image.isNull()) {
      const GLBitmapImage bitmap(image);
      picture = CreateGLTexture(scene, bitmap.Bitmap(), GLTEX_MIPMAP);
    }
  }

  PauseGLScene(scene, 1);
  // Two stores, so that refilling the one for each layer leaves the union's rectangles alone.
  std::vector<std::int32_t> unionStore, layerStore;
  const tagGLREGION unionRects = ToGLRegion(parts.Union, unionStore);
  const float white[3] = {1.0f, 1.0f, 1.0f};
  for (const tagSTRATALAYER& layer : parts.Layers) {
    const tagGLREGION rects = ToGLRegion(layer.Region, layerStore);
    const QByteArray label = layer.Name.toUtf8();
    tagGLOBJECTINFO info{};
    info.path = path.data();
    info.reserved2 = const_cast<float*>(white);
    info.stratumRegion = &rects;
    info.sectionRegion = &unionRects;
    if (!request.Path.empty()) {
      info.position[0] = float(request.Path.front().x());
      info.position[2] = float(request.Path.front().y());
    }
    // Height is the second coordinate in the scene; map Y goes into the third.
    info.position[1] = layer.Base;
    info.direction[0] = 1.0f;
    // An index outside the list, like a texture that failed, gives a null texture and so no
    // pattern.
    const bool textured = layer.TextureIndex >= 0 && size_t(layer.TextureIndex) < textures.size();
    info.texture = textured ? textures[size_t(layer.TextureIndex)] : nullptr;
    info.kindFlags = GLOBJ_PANEL;
    info.textureScale = layer.TileSize > 0 ? std::uint32_t(layer.TileSize) : 0u;
    info.pathCount = std::uint32_t(request.Path.size());
    info.bottomElevation = parts.MinElevation;
    info.topElevation = parts.MaxElevation;
    info.label = label.constData();
    if (GLObject* object = CreateGLObject(scene, &info)) AddGLGroupObject(scene, group, object);
  }
  PauseGLScene(scene, 0);
  if (picture) BindGLGroupTexture(scene, group, picture);
  return group;
}

} // namespace fence3d
