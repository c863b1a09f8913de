/*
 * Drawing on the device ends in one engine that appends lines and polygons in drawing order and
 * tallies pictures and texts. A test paints first and then reads the engine's public members
 * through Engine(). begin() clears nothing, so a second painting on the same device adds to the
 * first; pens, brushes and transforms are not recorded.
 */
#pragma once
// A paint device that keeps the lines and polygons drawn on it, so tests can
// check the pieces a painter drew exactly, and counts the pictures and
// texts drawn on it.
#include <QImage>
#include <QLineF>
#include <QPixmap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygonF>
#include <algorithm>
#include <vector>

class RecordingEngine : public QPaintEngine {
public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap& pixmap, const QRectF&) override { Picture(pixmap.size()); }
  void drawImage(const QRectF&, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override {
    Picture(image.size());
  }
  void drawTextItem(const QPointF&, const QTextItem&) override { ++Texts; }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) Lines.push_back(QLineF(lines[i]));
  }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) Lines.push_back(lines[i]);
  }
  // The mode is dropped, so polylines, which Qt also sends here, land in Polygons too, without a
  // closing point added.
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    QPolygonF poly;
    for (int i = 0; i < count; ++i) poly << points[i];
    Polygons.push_back(poly);
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override {
    QPolygonF poly;
    for (int i = 0; i < count; ++i) poly << QPointF(points[i]);
    Polygons.push_back(poly);
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<QLineF> Lines;
  std::vector<QPolygonF> Polygons;
  int Pictures = 0;            // images and pixmaps
  qint64 PicturePixels = 0;    // of all of them
  qint64 LargestPicture = 0;   // pixels of the largest
  int Texts = 0;

private:
  void Picture(const QSize& size) {
    // Widened before multiplying: 50000 x 50000 is 2.5e9, more than an int holds.
    const qint64 pixels = qint64(size.width()) * size.height();
    ++Pictures;
    PicturePixels += pixels;
    LargestPicture = std::max(LargestPicture, pixels);
  }
};

class RecordingDevice : public QPaintDevice {
public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  RecordingEngine& Engine() { return engine_; }

protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
    case PdmWidth: return 2000;
    case PdmHeight: return 2000;
    // 2000 pixels at 96 per inch are 2000 / 96 * 25.4 = 529 mm, so size and resolution agree.
    case PdmWidthMM: return 529;
    case PdmHeightMM: return 529;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
  }

private:
  // Mutable because paintEngine() is const in Qt but has to return a pointer that can be drawn
  // through.
  mutable RecordingEngine engine_;
};
