#pragma once
// A framed paragraph whose lines a picture of the page tells apart: a few
// short lines, each in a colour of its own and none long enough to wrap,
// inside a frame of another colour. A test judges from a rendering of any
// output (the screen's picture, an exported bitmap, a replayed metafile, a
// rendered PDF) which lines it shows whole: the ink of each line's colour
// inside the frame, set beside that of the paragraph shown in a box tall
// enough for all of them.
#include "PageObjectRecords.h"
#include "PageRect.h"
#include "TemplateRecords.h"
#include "Units.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace cwtest {

namespace paragraphlines {

struct Line {
  const char* text;
  int red, green, blue;
  int hue;
};
inline constexpr Line kLines[] = {
    {"Dense grey silty sand", 200, 0, 0, 0},      {"with shell fragments,", 0, 150, 0, 120},
    {"clayey below the water", 0, 150, 150, 180}, {"table; water struck at", 0, 0, 220, 240},
    {"two metres, rose soon.", 170, 0, 170, 300},
};
// The frame's colour (stored colours are 0x00BBGGRR): a strong yellow, hue
// 60, which the pale yellow of a sand pattern beside the paragraph is not.
inline constexpr TColor kFrame = 0x00DCDC;
inline constexpr int kFrameHue = 60;

// The hue of a pixel whose colour is at least `strength` strong (its largest
// channel less its smallest; 0 to 359), or -1 for a greyer one.
inline int HueOf(QRgb p, int strength = 50) {
  const QColor c(p);
  const int r = c.red(), g = c.green(), b = c.blue();
  if (std::max({r, g, b}) - std::min({r, g, b}) < strength) return -1;
  return c.hsvHue();
}

inline bool NearHue(int hue, int target) {
  if (hue < 0) return false;
  const int d = std::abs(hue - target) % 360;
  return std::min(d, 360 - d) <= 20;
}

} // namespace paragraphlines

// The paragraph at (left, top) of the page, `width` x `height` hundredths
// of a page unit, its text at 10 points.
inline SParaText ColouredLinesParagraph(int left, int top, int width, int height) {
  using paragraphlines::kLines;
  QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;");
  for (const paragraphlines::Line& line : kLines)
    rtf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(line.red).arg(line.green).arg(line.blue);
  rtf += QStringLiteral("}\\f0\\fs20 ");
  int n = 0;
  for (const paragraphlines::Line& line : kLines)
    rtf += QStringLiteral("\\cf%1 %2\\par ").arg(++n).arg(QLatin1String(line.text));
  rtf += QLatin1Char('}');
  SParaText para;
  para.Left = left;
  para.Right = left + width;
  para.Top = top;
  para.Bottom = top + height;
  para.Frame = true;
  para.FrameWidth = 1;
  para.FrameColor = paragraphlines::kFrame;
  para.BGColor = clWhite;
  para.Text = rtf;
  return para;
}

// The paragraph's box (hundredths of a page unit).
inline TRect BoxOf(const SParaText& para) { return TRect{para.Left, para.Top, para.Right, para.Bottom}; }

// The ink of each line (pixels of its colour) inside the paragraph's frame
// in a picture: `box` is where the paragraph stands in the picture, give or
// take a few pixels; the frame is sought around it.
inline std::vector<int> ParagraphLineInk(const QImage& picture, const QRectF& box) {
  using namespace paragraphlines;
  std::vector<int> ink(std::size(kLines), 0);
  const int reach = std::max(4, picture.width() / 100);
  const QRect around = box.toAlignedRect().adjusted(-reach, -reach, reach, reach) & picture.rect();
  QRect frame;
  for (int y = around.top(); y <= around.bottom(); ++y)
    for (int x = around.left(); x <= around.right(); ++x)
      if (NearHue(HueOf(picture.pixel(x, y), 120), kFrameHue)) frame |= QRect(x, y, 1, 1);
  for (int y = frame.top(); y <= frame.bottom(); ++y)
    for (int x = frame.left(); x <= frame.right(); ++x) {
      const int hue = HueOf(picture.pixel(x, y));
      for (std::size_t k = 0; k < std::size(kLines); ++k)
        if (NearHue(hue, kLines[k].hue)) ++ink[k];
    }
  return ink;
}

// Where a rectangle of the page (hundredths of a page unit) stands in a
// picture of the whole page of `pixels`.
inline QRectF PageBoxIn(const SPage& page, const TRect& units, QSize pixels) {
  const int unit = IsMetricUnit(page.Units) ? 0 : 1;  // hundredths of a mm or of an inch
  const double width = ConvertLength(page.Width, page.Units, unit) * 100.0;
  const double height = ConvertLength(page.Height, page.Units, unit) * 100.0;
  const double sx = pixels.width() / width, sy = pixels.height() / height;
  return QRectF(QPointF(units.Left * sx, units.Top * sy), QPointF(units.Right * sx, units.Bottom * sy));
}

// Every line of `whole` (the ink of the paragraph shown whole) is shown
// whole in `ink`; says which are not.
inline ::testing::AssertionResult ShowsEveryLine(const std::vector<int>& ink, const std::vector<int>& whole) {
  QStringList missing;
  for (std::size_t k = 0; k < whole.size(); ++k) {
    if (whole[k] < 20)
      return ::testing::AssertionFailure() << "line " << k + 1 << " has only " << whole[k] << " pixels shown whole";
    if (k >= ink.size() || ink[k] < whole[k] * 9 / 10)
      missing << QStringLiteral("line %1: %2 of %3 pixels").arg(k + 1).arg(k < ink.size() ? ink[k] : 0).arg(whole[k]);
  }
  if (missing.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << missing.join(QStringLiteral("; ")).toStdString();
}

// Makes `para` as low as a screen lets it be and still show every line
// whole: `shown` puts the paragraph on the page, paints it and gives each
// line's ink in the screen's picture. False when even a tall box does not
// show every line, or a very low one does.
inline bool LowestWhole(SParaText& para, const std::function<std::vector<int>(const SParaText&)>& shown) {
  const auto inBox = [&para, &shown](int height) {
    para.Bottom = para.Top + height;
    return shown(para);
  };
  int low = 10, high = 600;
  const std::vector<int> whole = inBox(high);
  if (!ShowsEveryLine(whole, whole) || ShowsEveryLine(inBox(low), whole)) return false;
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    (ShowsEveryLine(inBox(middle), whole) ? high : low) = middle;
  }
  return bool(ShowsEveryLine(inBox(high), whole));
}

} // namespace cwtest
