#pragma once
// The map documents the map's suites fill by hand: a transform set field by
// field, boreholes and the saved extent; and a map document on a 200 x 200
// picture with a plain transform: one map unit per pixel, map (0, 0) at the
// bottom-left pixel (0, 200), every collection on the document's transform,
// and the texts of the two status panels. No widget: the map core's suites
// use it as well as the map window's.
#include "Canvas.h"
#include "DataMod.h"
#include "OffscreenMapPicture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>

namespace mapedit_test {

// The transform: the picture's drawing rectangle, the map range it shows and
// the scale and zoom.
struct Transform {
  plat::TRect DrawRect;
  double MinHor = 0.0, MaxHor = 0.0, MinVert = 0.0, MaxVert = 0.0;
  double UnitsPerPixel = 1.0, BaseUnitsPerPixel = 1.0, ZoomFactor = 1.0;
};

inline void SetTransform(mapwerk::TMapClass& m, const Transform& t) {
  m.DrawRect = t.DrawRect;
  m.MinHor = t.MinHor;
  m.MaxHor = t.MaxHor;
  m.MinVert = t.MinVert;
  m.MaxVert = t.MaxVert;
  m.UnitsPerPixel = t.UnitsPerPixel;
  m.BaseUnitsPerPixel = t.BaseUnitsPerPixel;
  m.ZoomFactor = t.ZoomFactor;
}

inline void PlainTransform(mapwerk::TMapClass& m, int size = 200) {
  SetTransform(m, {{0, 0, size, size}, 0.0, double(size), 0.0, double(size)});
}

// The saved extent of the map (the grid's frame).
inline void SetSavedExtent(mapwerk::TMapClass& m, float minHor, float maxHor, float minVert, float maxVert) {
  m.MinHorValue = minHor;
  m.MaxHorValue = maxHor;
  m.MinVertValue = minVert;
  m.MaxVertValue = maxVert;
}

// Adds a borehole with its number and position to the document's list.
inline SLog& AddBorehole(mapwerk::TDataMod& doc, const QString& number, double x, double y) {
  SLog b;
  b.BoreholeNumber = number;
  b.X = x;
  b.Y = y;
  doc.Boreholes().push_back(b);
  return doc.Boreholes().back();
}

struct MapDoc {
  MapDoc() {
    panel.resize(200, 200);
    QImage white(200, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    panel.SetPicture(white);
    doc.StatusPanels = [this](int panelIndex, const QString& text) {
      if (panelIndex >= 0 && panelIndex < 2) status[panelIndex] = text;
    };
    PlainTransform(doc.Map);
    for (int kind = 0; kind <= 9; ++kind) doc.CollectionOfKind(kind)->MapClass = &doc.Map;
  }
  MapDoc(const MapDoc&) = delete;
  MapDoc& operator=(const MapDoc&) = delete;
  QString Status(int panelIndex) const { return status[panelIndex]; }
  // A pixel of the picture (the canvas's drawing so far included).
  QRgb Pixel(int x, int y) {
    panel.ReleaseCanvas();
    return panel.Picture().pixel(x, y) & 0xFFFFFF;
  }

  QString status[2]; // before the document, which may write them while it ends
  mapwerk::TDataMod doc;
  TOffscreenMapPicture panel;
};

// Number of non-white pixels in a box of an image (right and bottom excluded).
inline int InkCount(const QImage& image, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
    for (int x = std::max(0, left); x < std::min(image.width(), right); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
  return n;
}

// Bounding box of the non-white pixels of an image (empty when none).
inline QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

// Whether a pixel of an image has the stored colour (0x00BBGGRR).
inline bool Is(const QImage& image, int x, int y, TColor c) { return QColor(image.pixel(x, y)) == plat::ToQColor(c); }

inline QImage WhiteImage(int w = 200, int h = 200) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

} // namespace mapedit_test
