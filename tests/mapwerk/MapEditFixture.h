#pragma once
// A map document on a 200 x 200 picture with a plain transform: one map unit
// per pixel, map (0, 0) at the bottom-left pixel (0, 200), every collection
// on the document's transform, and a status bar with the two panels.
#include "DataModule.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <memory>

namespace mapedit_test {

inline void PlainTransform(mapwerk::TMapClass& m, int size = 200) {
  m.DrawRect = {0, 0, size, size};
  m.MinHor = 0.0;
  m.MaxHor = size;
  m.MinVert = 0.0;
  m.MaxVert = size;
  m.UnitsPerPixel = 1.0;
  m.BaseUnitsPerPixel = 1.0;
  m.ZoomFactor = 1.0;
}

struct MapDoc {
  MapDoc() {
    panel.resize(200, 200);
    QImage white(200, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    panel.SetPicture(white);
    for (int i = 0; i < 2; ++i) {
      auto* l = new QLabel(&statusBar);
      l->setObjectName(QStringLiteral("Panel%1").arg(i));
      statusBar.addWidget(l);
    }
    doc.StatusBar = &statusBar;
    PlainTransform(doc.Map);
    for (int kind = 0; kind <= 9; ++kind) doc.CollectionOfKind(kind)->MapClass = &doc.Map;
  }
  QString Status(int panelIndex) const {
    return statusBar.findChild<QLabel*>(QStringLiteral("Panel%1").arg(panelIndex))->text();
  }
  // A pixel of the picture (the canvas's drawing so far included).
  QRgb Pixel(int x, int y) {
    panel.ReleaseCanvas();
    return panel.Picture().pixel(x, y) & 0xFFFFFF;
  }

  mapwerk::TDataMod doc;
  mapwerk::TMapImage panel;
  QStatusBar statusBar;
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

inline QImage WhiteImage(int w = 200, int h = 200) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

} // namespace mapedit_test
