#pragma once
// The free page objects of a section page or a template page (paragraph
// texts, pictures, lines, rectangles) and the header values of a section.
// Positions and sizes are whole numbers in hundredths of the page unit
// (millimetre or inch of the template page). Plain values, copied whole.
#include "Color.h"
#include "VornPen.h"

#include <QString>

// One paragraph text: a rich-text (RTF) paragraph in a frame.
struct SParaText {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  QString Text;           // RTF as the paragraph editor writes it; stored unchanged
  TColor BGColor = 0;     // background of the frame
  TColor FrameColor = 0;  // colour of the frame line
  bool Frame = false;     // a frame line is drawn
  int FrameWidth = 0;

  friend bool operator==(const SParaText&, const SParaText&) = default;
};

// One picture.
struct SBitmap {
  QString FileName;
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int X = 0;                 // centre of the place, horizontal
  int Y = 0;                 // centre of the place, vertical
  bool Stretch = false;      // stretched to its edges
  bool AspectRatio = false;  // a stretched picture keeps its aspect ratio

  friend bool operator==(const SBitmap&, const SBitmap&) = default;
};

// One straight line, optionally with an arrowhead. Note the declaration
// order X1, X2, Y1, Y2.
struct SLine {
  int X1 = 0;
  int X2 = 0;
  int Y1 = 0;
  int Y2 = 0;
  TVornPen Pen;
  bool Arrow = false;          // an arrowhead is drawn
  bool ArrowPosition = false;  // false: at the end; true: at the start
  int ArrowSize = 0;

  friend bool operator==(const SLine&, const SLine&) = default;
};

// One rectangle. A new rectangle is unfilled with a black solid pen of width 1.
struct SRectangle {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool FillRect = false;  // filled with FillColor
  TVornPen Pen;           // border
  TColor FillColor = 0;

  friend bool operator==(const SRectangle&, const SRectangle&) = default;
};

// One header value of a section: the title-bar header line it belongs to
// (Type, that line's text) and the section's value for it.
struct SFenceHeader {
  QString Type;
  QString Value;

  friend bool operator==(const SFenceHeader&, const SFenceHeader&) = default;
};
