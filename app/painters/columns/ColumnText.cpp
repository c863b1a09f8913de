// Texts in data columns: one text placed in its box, and the remark and
// sample-text columns built on it.
#include "columns/ColumnText.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "FontRec.h"
#include "drawing/FenceView.h"
#include "drawing/StyledLines.h"
#include "columns/ColumnPaintUtil.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

using columns::Trunc;

namespace {

// 1 centres and 2 aligns right; any other code, including the 6 that PaintRemark accepts, aligns
// left. Measuring and drawing both take their flags from here so that lines wrap alike. With
// TextShowMnemonic, Qt treats "&" as an underline mark, and "&&" is needed to show one.
int TextFlags(int horizontal) {
  int align = Qt::AlignLeft;
  if (horizontal == 1) align = Qt::AlignHCenter;
  else if (horizontal == 2) align = Qt::AlignRight;
  return align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

// "/" starts a new line.
QString DrawnText(const QString& text) {
  QString out = text;
  // Every slash counts, also one inside a value: "10/30" is drawn as two lines. Heights must
  // therefore be measured on this text, not on the stored one.
  out.replace(QChar('/'), QChar('\n'));
  return out;
}

// Height of the text wrapped to `width` in the canvas font.
int WrappedHeight(plat::Canvas& canvas, const QString& text, int width, int flags) {
  // A column of zero or negative width is measured as one pixel wide, so the wrapping always has a
  // positive width.
  return canvas.WrappedTextHeight(text, std::max(1, width), flags);
}

// The template and data settings of one column slot. Series is the name that PaintRemark and
// PaintSampleOther look up. VAlign uses the codes of DrawFormatedText, where the default 0 draws
// no text.
struct TSlot {
  QString Series;
  TVornFont Font;
  int HAlign = 0;
  int VAlign = 0;
};

// Slots run from 1 to 3. For any other number the result is false, out is left as it was, and the
// callers return without painting.
bool SlotOf(const TFenceView& view, int slot, TSlot& out) {
  const SFence& f = view.Doc.Template.Fence;
  const DataOptions& o = view.Doc.DataOptions;
  switch (slot) {
    case 1: out = {o.RemarkType1, f.ColumnFont1, f.HAlign1, f.VAlign1}; return true;
    case 2: out = {o.RemarkType2, f.ColumnFont2, f.HAlign2, f.VAlign2}; return true;
    case 3: out = {o.RemarkType3, f.ColumnFont3, f.HAlign3, f.VAlign3}; return true;
    default: return false;
  }
}

// The sample's outline in its line pen.
void SampleOutline(TFenceView& view, plat::Canvas& canvas, const TRect& column, const SLogSample& s, int yTop,
                   int yBot) {
  // The caller passes ends already limited to the column and the section area, so a sample that is
  // cut still gets a closed outline, with its edge at the cut.
  if (s.LinePen.Style == psClear) return;
  columns::SolidPen(canvas, s.LinePen.Color, columns::ScaledWidth(s.LinePen.Width, view.Geo.PenScale));
  DrawStyledLine(canvas, column.Left, column.Left, yBot, yTop, columns::ScaledWidth(s.LinePen.Width, view.Geo.PenScale),
                 s.LinePen.Style, s.LinePen.Color);
  StyledLineTo(canvas, column.Right, yTop, s.LinePen.Style);
  StyledLineTo(canvas, column.Right, yBot, s.LinePen.Style);
  StyledLineTo(canvas, column.Left, yBot, s.LinePen.Style);
}

// One text per sample, in the sample's interval; `textOf` picks the text
// (false: no text, the outline only).
template <class TextOf>
void PaintSampleTexts(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, int slot, TextOf textOf) {
  if (holeIndex < 0 || holeIndex >= int(view.Doc.Boreholes.size())) return;
  TSlot s;
  if (!SlotOf(view, slot, s)) return;
  const hole& h = view.Doc.Boreholes[holeIndex];
  const TRect& fence = view.Geo.FenceRect();
  const double H = column.Bottom - column.Top;
  for (const SLogSample& smp : h.LogSamples) {
    int yTop = columns::DepthToY(smp.Depth, h.Depth, column);
    int yBot = Trunc(smp.Length / h.Depth * H + yTop);
    // Samples with no height after truncation are skipped along with those outside the column or
    // section area, so they get neither text nor outline.
    if (yTop >= column.Bottom || yTop >= yBot || yTop >= fence.Bottom || yBot <= fence.Top) continue;
    // The box shrinks to the visible part of the sample before the text is placed, so centred and
    // bottom-aligned texts are positioned within what can be seen.
    yTop = std::max({yTop, column.Top, fence.Top});
    yBot = std::min({yBot, column.Bottom, fence.Bottom});
    QString text;
    if (textOf(smp, text))
      DrawFormatedText(view, canvas, {column.Left, yTop, column.Right, yBot}, text, s.VAlign, s.HAlign, s.Font, column,
                       nullptr);
    // The outline comes after the text because DrawFormatedText removes its clip region on return;
    // the line is therefore not cut at the column's edges.
    SampleOutline(view, canvas, column, smp, yTop, yBot);
  }
}

} // namespace

namespace {

// The canvas font as DrawFormatedText draws with it: the slot's font, its
// size scaled by the view's zoom.
void SetZoomedFont(TFenceView& view, plat::Canvas& canvas, const TVornFont& font) {
  // Loading the record first makes each call start from the unzoomed size, so repeated calls do
  // not multiply the zoom. Size 9 at zoom 0.5 gives trunc(4.5) = 4, and very small zooms stop at
  // 1.
  FontFromFontRec(font, canvas.Font());
  int size = Trunc(float(canvas.Font().Size()) * float(view.Geo.Zoom));
  if (size <= 0) size = 1;
  canvas.Font().SetSize(size);
}

} // namespace

// The tag is searched for anywhere, but the cut is made from the start by the tag's length (6, 8
// or 7), so the tag has to lead the text: "[LEFT]Clay" gives "Clay". The alignment it names is not
// passed on; the slot's setting decides.
QString RemarkTextAsDrawn(const QString& text) {
  if (text.contains(QLatin1String("[LEFT]"))) return text.mid(6);
  if (text.contains(QLatin1String("[CENTER]"))) return text.mid(8);
  if (text.contains(QLatin1String("[RIGHT]"))) return text.mid(7);
  return text;
}

// The centring flag is fixed because horizontal alignment does not change where lines wrap, and so
// not the height. The canvas font is left as the zoomed slot font.
int FormatedTextHeight(TFenceView& view, plat::Canvas& canvas, const QString& text, const TVornFont& font, int width) {
  SetZoomedFont(view, canvas, font);
  return WrappedHeight(canvas, DrawnText(text), width, TextFlags(1));
}

int MemoPercent(const TFenceView& view) {
  // On the screen, zoom 1.5 gives 150. When printing with DeviceScaleY 6, PixelsPerInch 96 and
  // PointScale 8, the factor is 6 x 96 / 72 / 8 = 1, so zoom 1 stays at 100. A PointScale of 0
  // skips the factor and avoids a division by zero.
  double percent = 100.0 * view.Geo.Zoom;
  // Rich text is laid out in points at the sheet's resolution: sized as on
  // the screen, scaled by the sheet's pixels per screen pixel.
  if (view.Printing && view.PointScale > 0.0)
    percent *= view.DeviceScaleY * plat::TFont{}.PixelsPerInch / 72.0 / view.PointScale;
  return std::max(1, columns::Trunc(percent));
}

void DrawFormatedText(TFenceView& view, plat::Canvas& canvas, TRect box, const QString& text, int vertical,
                      int horizontal, const TVornFont& font, const TRect& clip, const QRegion* extraClip) {
  SetZoomedFont(view, canvas, font);

  const QString drawn = DrawnText(text);
  const int flags = TextFlags(horizontal);

  // The clip is separate from the box, so text too tall for its box is still held within the
  // column. extraClip can only narrow this region further.
  QRegion region = plat::CreateRectRgn(clip.Left, clip.Top, clip.Right, clip.Bottom);
  if (extraClip) region = region.intersected(*extraClip);
  canvas.SelectClipRgn(region);

  const int width = box.Right - box.Left;
  const int h = WrappedHeight(canvas, drawn, width, flags);
  const int free = std::abs(box.Bottom - box.Top) - h;
  bool draw = true;
  // Codes are 3 top, 4 centre and 5 bottom; any other code draws nothing. Text taller than its box
  // has no free space to share out and starts at the top in all three cases.
  switch (vertical) {
    case 3: break;
    case 4:
      if (free > 0) {
        // With a box from 100 to 160 and a text height of 20, free is 40 and the box becomes
        // 120..140, exactly the text's height.
        box.Top = Trunc(box.Top + free * 0.5);
        box.Bottom = Trunc(box.Bottom - free * 0.5);
      }
      break;
    case 5:
      if (free > 0) {
        // The box is moved, not shrunk: 100..160 with a text height of 20 becomes 139..199. The
        // text then covers 139..159, one pixel clear of the original bottom.
        box.Top += free - 1;
        box.Bottom += free - 1;
      }
      break;
    default: draw = false; break;
  }
  if (draw && width > 0)
    canvas.TextInBox(QRect(box.Left, box.Top, width, std::max(0, box.Bottom - box.Top)), flags, drawn);
  // This is reached even when nothing was drawn, so the region never carries over to the next
  // painter. It also means that a clip set by a caller before the call does not survive it.
  canvas.ClearClipRgn();
}

void PaintRemark(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, const QString&, const QString&,
                 int slot) {
  if (holeIndex < 0 || holeIndex >= int(view.Doc.Boreholes.size())) return;
  TSlot s;
  if (!SlotOf(view, slot, s)) return;
  const hole& h = view.Doc.Boreholes[holeIndex];
  const TRect& fence = view.Geo.FenceRect();
  const double H = column.Bottom - column.Top;
  const QString series = s.Series.trimmed();

  // A memo's first line is centred on its depth by the height of "s" in the
  // slot's font.
  FontFromFontRec(s.Font, canvas.Font());
  // Measured before the loop because FormatedTextHeight replaces the canvas font with the zoomed
  // one.
  const int cy = canvas.TextHeight(QStringLiteral("s"));
  // With any other alignment code the remark texts are left out, while the lines and memos are
  // still drawn.
  const bool aligned = s.HAlign == 6 || s.HAlign == 1 || s.HAlign == 2;

  for (const SLogText& remarks : h.LogTexts) {
    if (remarks.RemarkType.trimmed() != series) continue;

    for (const RemarkArray& entry : remarks.Texts) {
      const QString text = RemarkTextAsDrawn(entry.Remark);
      const int y = columns::DepthToY(entry.Depth, h.Depth, column);
      const int th = FormatedTextHeight(view, canvas, text, s.Font, column.Right - column.Left);
      // The text hangs down from its depth: y 200 with height 24 gives 200..224. The box is
      // already as tall as the text, so it is drawn with the top code 3 and the slot's VAlign has
      // no part here.
      int bottom = y + th;
      if (y >= column.Bottom || th <= 0 || y >= fence.Bottom || bottom <= fence.Top) continue;
      int top = std::max(y, column.Top);
      bottom = std::min({bottom, column.Bottom, fence.Bottom});
      top = std::max(top, fence.Top);
      if (aligned)
        DrawFormatedText(view, canvas, {column.Left, top, column.Right, bottom}, text, 3, s.HAlign, s.Font, column,
                         nullptr);
    }

    for (const SLineArray& line : remarks.Lines) {
      int y = columns::DepthToY(line.Depth, h.Depth, column);
      if (y >= column.Bottom || y >= fence.Bottom) continue;
      // A line above the column or section area is moved to the upper edge, whereas one at or
      // below the lower edge was skipped above.
      y = std::max({y, column.Top, fence.Top});
      // The pen is copied and put back after each line, so a line's colour and style do not reach
      // later drawing. The width is one pixel whatever the record says.
      const plat::TPen saved = canvas.Pen();
      canvas.Pen().SetWidth(1);
      canvas.Pen().SetColor(line.Pen.Color);
      canvas.Pen().SetStyle(line.Pen.Style);
      canvas.MoveTo(column.Left, y);
      canvas.LineTo(column.Right, y);
      canvas.SetPen(saved);
    }

    // A memo's first line is centred on its depth; it may run down to the
    // column's bottom within the section area.
    const int memoBottom = std::min(column.Bottom, fence.Bottom);
    for (const RemarkArray& memo : remarks.Memos) {
      // For depth 5 of 20 in a column from 100 to 500 with cy 12, top is 100 + 100 - 6 = 194. It
      // is not limited to the column's top, so a memo at depth 0 starts at 94.
      const int top = Trunc(memo.Depth / h.Depth * H + column.Top - cy * 0.5);
      if (top >= memoBottom || memoBottom <= fence.Top || top >= column.Bottom || top >= fence.Bottom) continue;
      DrawRichTextScaled(canvas, {column.Left, top, column.Right, memoBottom}, memo.Remark, true, MemoPercent(view));
    }
  }
  canvas.ClearClipRgn();
}

void PaintNValue(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, const QString&, const QString&,
                 int slot) {
  // An empty value still goes through DrawFormatedText, which then has nothing to show, and the
  // sample keeps its outline.
  PaintSampleTexts(view, canvas, column, holeIndex, slot, [](const SLogSample& s, QString& text) {
    text = s.NValue;
    return true;
  });
}

void PaintSampleRecovery(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, const QString&,
                         const QString&, int slot) {
  PaintSampleTexts(view, canvas, column, holeIndex, slot, [](const SLogSample& s, QString& text) {
    text = s.Recovery;
    return true;
  });
}

void PaintSampleTypeText(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, const QString&,
                         const QString&, int slot) {
  PaintSampleTexts(view, canvas, column, holeIndex, slot, [](const SLogSample& s, QString& text) {
    // This is the written type of the sample, not the TypeCode by which PaintBoreholeSample picks
    // a symbol.
    text = s.Type;
    return true;
  });
}

void PaintSampleOther(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, const QString&,
                      const QString&, int slot) {
  // Borehole and slot are checked here too, since both are used to find k before PaintSampleTexts
  // makes its own checks.
  if (holeIndex < 0 || holeIndex >= int(view.Doc.Boreholes.size())) return;
  TSlot s;
  if (!SlotOf(view, slot, s)) return;
  const std::vector<QString>& types = view.Doc.Boreholes[holeIndex].SampleTextTypes;
  // The first matching name wins, compared without surrounding blanks. If none matches, k stays 0
  // and the first text of each sample is shown.
  int k = 0;
  for (int i = 0; i < int(types.size()); ++i)
    if (types[i].trimmed() == s.Series.trimmed()) {
      k = i;
      break;
    }
  PaintSampleTexts(view, canvas, column, holeIndex, slot, [k](const SLogSample& smp, QString& text) {
    // Samples may hold fewer texts than there are types. With k = 1, a sample with a single text
    // gets only its outline.
    if (k >= int(smp.Texts.size())) return false;
    text = smp.Texts[k];
    return true;
  });
}
