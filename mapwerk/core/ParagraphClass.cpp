#include "ParagraphClass.h"

#include "BoxTableDialogs.h"
#include "MapClass.h"
#include "Rtf.h"

#include <QByteArray>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mapwerk {

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

} // namespace

QString TParagraphClass::ScaleFontSizes(const QString& text, int percent) {
  if (percent == 100) return text;
  const QLatin1String word("\\fs");
  QString out;
  out.reserve(text.size());
  qsizetype pos = 0;
  while (true) {
    const qsizetype at = text.indexOf(word, pos);
    if (at < 0) break;
    qsizetype digitsEnd = at + word.size();
    while (digitsEnd < text.size() && text.at(digitsEnd).isDigit() && text.at(digitsEnd).unicode() < 128) ++digitsEnd;
    out += QStringView(text).mid(pos, digitsEnd - pos);
    if (digitsEnd > at + word.size()) {
      // Replace the size (half points) just copied.
      const qsizetype digits = digitsEnd - (at + word.size());
      out.chop(digits);
      const double n = text.mid(at + word.size(), digits).toDouble();
      const double product = n * (percent * 0.01);
      const double scaled = product == 0.0 ? 1.0 : std::trunc(product);
      out += QString::number(qint64(std::clamp(scaled, 0.0, 2147483647.0)));
    }
    pos = digitsEnd;
  }
  out += QStringView(text).mid(pos);
  return out;
}

int TParagraphClass::DrawRichText(plat::Canvas& canvas, plat::TRect rc, plat::TRect, const QString& text, QObject*,
                                  bool render, int percent, TColor) {
  // Work on a copy with its font sizes scaled; the stored text stays as it is.
  const QString scaled = ScaleFontSizes(text, percent);
  canvas.Brush().Style = plat::bsClear;
  const QByteArray data = plat::RichTextBytes(scaled);
  if (rc.IsEmpty() || !canvas.IsActive()) return 0;
  // The sizes are scaled already: the engine renders at 100 %. Lines that
  // do not fit into rc are cut off, but the first line is always shown: a
  // label in a box lower than its line is not left empty.
  return plat::RenderRichText(canvas.Painter(), rc.ToQRect(), data, 100, render, /*firstLineAlways=*/true);
}

bool TParagraphClass::RunDialog(std::vector<SParaTextDouble> list, int index) {
  if (!BoxTableDialogs().Paragraphs || !BoxTableDialogs().Paragraphs(list, index, Prefs, false)) return false;
  if (MapClass) MapClass->NotifyUndo();
  Items = std::move(list);
  return true;
}

void TParagraphClass::FinishNew(plat::Canvas&, int x, int y) {
  Dragging = false;
  std::vector<SParaTextDouble> list = Items;
  SParaTextDouble rec;
  rec.Rect = ToMap(NewBoxPixels(x, y));
  rec.pText.clear();
  rec.Reserved = 0;
  rec.Frame = true;
  rec.FrameWidth = 1;
  rec.bkgdColor = clWhite;
  rec.FrameColor = clBlack;
  list.push_back(rec);
  const int index = int(list.size()) - 1;
  RunDialog(std::move(list), index);
}

void TParagraphClass::EditSelected(plat::Canvas&, int, int) { EditCurrent(); }

void TParagraphClass::EditAll() {
  HitIndex = 0;
  EditCurrent();
}

void TParagraphClass::EditCurrent() {
  // Also an empty collection goes to the dialog as it is.
  if (RunDialog(Items, HitIndex)) StatusText = QStringLiteral("Modified");
  HitCursor = MapCursor::Default;
}

void TParagraphClass::DrawAll(plat::Canvas& canvas, SOutputScale s, double zoom) {
  if (!MapClass) return;
  const int h = canvas.TextExtent(QStringLiteral("s")).height();
  int f = Trunc(zoom * s.PenScale);
  if (f == 0) f = 1;
  plat::TRect page;
  if (canvas.HasClipRgn()) page = plat::TRect::FromQRect(canvas.ClipRgn().boundingRect());
  else if (canvas.Device()) page = {0, 0, canvas.Device()->width(), canvas.Device()->height()};
  // The text engine sizes fonts for the target's resolution; the texts keep
  // their size against the map, which the output record scales.
  const int deviceDpi = canvas.Device() && canvas.Device()->logicalDpiY() > 0 ? canvas.Device()->logicalDpiY()
                                                                             : ScreenPixelsPerInchY();
  const int percent = Trunc(zoom * 100.0 * OutputFontResolution(s) / deviceDpi);
  if (Items.empty()) return;
  const int savedAlign = canvas.TextAlign();
  canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
  canvas.Pen().SetMode(plat::pmCopy);
  for (const SParaTextDouble& rec : Items) {
    const int L = Trunc(MapClass->WorldToScreen(rec.Rect.Left, true) * s.ScaleX + s.OffsetX);
    const int R = Trunc(MapClass->WorldToScreen(rec.Rect.Right, true) * s.ScaleX + s.OffsetX);
    const int T = Trunc(MapClass->WorldToScreen(rec.Rect.Top, false) * s.ScaleY + s.OffsetY);
    const int B = Trunc(MapClass->WorldToScreen(rec.Rect.Bottom, false) * s.ScaleY + s.OffsetY);
    canvas.Brush().Color = rec.bkgdColor;
    canvas.Brush().Style = plat::bsSolid;
    canvas.FillRect({L, T, R, B});
    plat::TRect text{L, T, R, B};
    if (rec.Frame) {
      canvas.Pen().SetColor(rec.FrameColor);
      canvas.Pen().SetWidth(rec.FrameWidth * f);
      canvas.Pen().SetStyle(plat::psSolidPen);
      canvas.MoveTo(L, T);
      canvas.LineTo(R, T);
      canvas.LineTo(R, B);
      canvas.LineTo(L, B);
      canvas.LineTo(L, T);
      // The text keeps half a letter height off the frame, measured as on
      // the screen: on paper the margin grows with the map, as the box does
      // (the canvas's font is as many device pixels high on any device).
      const int insetX = Trunc(h * 0.5 * s.ScaleX), insetY = Trunc(h * 0.5 * s.ScaleY);
      text = {L + insetX, T + insetY, R - insetX, B - insetY};
    }
    DrawRichText(canvas, text, page, rec.pText, RichEdit, true, percent, rec.bkgdColor);
  }
  canvas.SetTextAlign(savedAlign);
  canvas.Font().Color = clBlack;
  canvas.Brush().Color = clWhite;
}

} // namespace mapwerk
