#pragma once
// The coordinate frame of the location map: grid lines at fixed map-unit
// spacings, an axis line along each side of the map's frame, major and minor
// tics and major-tic labels. Works on a private copy of the transform taken
// at every set-up; output pixels pass through the output scaling record.
#include "Canvas.h"
#include "LogFont.h"
#include "MapTypes.h"
#include "MapClass.h"

namespace mapwerk {

class TMapPicture;

class TMapGridClass {
public:
  TMapGridClass() = default;

  plat::TRect PageRect;      // the transform's page rectangle (picture pixels) of the last set-up
  TMapClass MapCopy;         // private copy of the document's transform
  double PenFactor = 1.0;    // trunc(Zoom x PenScale), 1 when that is 0
  double UnitsPerPixel = 0.0;
  float Zoom = 0.0f;
  double MinHor = 0.0, MaxHor = 0.0, MinVert = 0.0, MaxVert = 0.0; // the current extent
  SOutputScale OutputScale;
  int FrameRight = 0, FrameLeft = 0, FrameTop = 0, FrameBottom = 0; // output pixels
  bool ShowAxisLabels = true; // label the major tics
  bool ShowAxes = true;       // axes and tics
  bool ShowGridLines = true;  // grid lines
  bool FrameMode = false;     // the frame is the page rectangle instead of the saved extent

  // Takes copies of the arguments and computes the frame from the saved extent.
  void Setup(double unitsPerPixel, const TMapClass& map, TMapPicture& panel, plat::Canvas& canvas,
             plat::TRect pageRect, double minHor, double maxHor, double minVert, double maxVert,
             SOutputScale scale, float zoom);
  // Grid lines and axes as the switches say; call Setup with the same arguments first.
  void DrawGrid(double unitsPerPixel, const TMapClass& map, TMapPicture& panel, plat::Canvas& canvas,
                plat::TRect pageRect, double minHor, double maxHor, double minVert, double maxVert,
                SOutputScale scale, float zoom);
  // The frame widened by margin pixels on every side (narrowed when negative).
  plat::TRect FrameRect(int margin) const;
  void ComputeFrame();
  void DrawGridLines(plat::Canvas& canvas);
  void DrawAxes(plat::Canvas& canvas);
  int WorldToPixel(double v, bool isX) const;
  double PixelToWorld(int p, bool isX) const;
  // The font of the axis labels: the axis font at the zoomed size, at the
  // resolution of base.
  static plat::TFont AxisLabelFont(const plat::TFont& base, const TVornFont& axisFont, float zoom);
  // A logical font turned by angle degrees (escapement in tenths of a degree).
  static LOGFONT RotatedLogFont(const plat::TFont& font, int angle);

private:
  void TakeArguments(double unitsPerPixel, const TMapClass& map, plat::TRect pageRect, double minHor,
                     double maxHor, double minVert, double maxVert, SOutputScale scale, float zoom);
  int OutX(double v) const;
  int OutY(double v) const;
};

} // namespace mapwerk
