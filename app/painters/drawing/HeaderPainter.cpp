/*
 * Writes the section's header values into the title bar, each placed to the right of the room its
 * caption needs. Captions are matched to values by FindValue and are only measured here, not
 * drawn. The template's own fonts are scaled in place for the paint, so the guard that scales them
 * must outlive every font selection made from them.
 */
#include "drawing/HeaderPainter.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "Units.h"
#include "drawing/FenceView.h"

#include <array>

namespace {

// Scales the three fonts of the title bar for one paint and puts their
// heights back afterwards, whatever happens in between.
class ScaledTitleFonts {
public:
  // A height of -12 with a factor of 1.5 becomes -18. The old heights are stored because dividing
  // the rounded ones back could make them drift from paint to paint.
  ScaledTitleFonts(STitle& title, double factor) {
    fonts_ = {&title.TitleFont, &title.HeadingFont, &title.DataFont};
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      saved_[i] = fonts_[i]->lfHeight;
      fonts_[i]->lfHeight = RoundToInt(fonts_[i]->lfHeight * factor);
    }
  }
  ~ScaledTitleFonts() {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
      fonts_[i]->lfHeight = saved_[i];
  }
  ScaledTitleFonts(const ScaledTitleFonts&) = delete;
  ScaledTitleFonts& operator=(const ScaledTitleFonts&) = delete;

private:
  std::array<LOGFONTA*, 3> fonts_{};
  std::array<std::int32_t, 3> saved_{};
};

// The first header value whose data type equals the caption exactly.
const SFenceHeader* FindValue(const std::vector<SFenceHeader>& values, const QString& caption) {
  for (const SFenceHeader& v : values)
    if (v.Type == caption)
      return &v;
  return nullptr;
}

} // namespace

void PaintHeader(TFenceView& view, plat::Canvas& canvas) {
  STemplate& templ = view.Doc.Template;
  STitle& title = templ.TitleBar;
  const strata::TStrataGeometry& geo = view.Geo;
  const ScaledTitleFonts scaled(title, geo.FontScale * geo.Zoom);
  if (templ.Headers.empty())
    return;

  const std::vector<SFenceHeader>& values = view.Doc.FenceHeaders;
  SetFontFromLogFont(canvas, title.TitleFont);
  canvas.Font().Color = title.TitleFontColor;
  canvas.Brush().Color = title.BKColor;
  canvas.Brush().Style = plat::bsSolid;
  const int savedAlign = canvas.TextAlign();
  canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);

  const auto labelOf = [&](const STitleHeaders& line) {
    // Only the width of this text is used: the caption and a blank, or just a blank when
    // HeaderAlignLeft is off.
    return title.HeaderAlignLeft ? line.Header + QLatin1Char(' ') : QStringLiteral(" ");
  };

  // The first line, always in the title font.
  {
    const STitleHeaders& line = templ.Headers.front();
    const int x = geo.FromPageToPixX(line.X) + canvas.TextWidth(labelOf(line));
    const int y = geo.FromPageToPixY(line.Y);
    if (const SFenceHeader* value = FindValue(values, line.Header))
      canvas.TextOut(x, y, value->Value);
  }

  // The others: captions measured in the heading font, values in the data font.
  SetFontFromLogFont(canvas, title.HeadingFont);
  canvas.Font().Color = title.DataFontColor;
  for (std::size_t i = 1; i < templ.Headers.size(); ++i) {
    const STitleHeaders& line = templ.Headers[i];
    const SFenceHeader* value = FindValue(values, line.Header);
    if (!value)
      continue;
    // A line drawn before this one left the data font selected, and the caption's width must come
    // from the heading font.
    if (title.HeaderAlignLeft)
      SetFontFromLogFont(canvas, title.HeadingFont);
    const int x = geo.FromPageToPixX(line.X) + canvas.TextWidth(labelOf(line));
    const int y = geo.FromPageToPixY(line.Y);
    SetFontFromLogFont(canvas, title.DataFont);
    canvas.TextOut(x, y, value->Value);
  }

  // The text alignment goes back to what the caller had, but the font colour ends as black
  // whatever it was before.
  canvas.SetTextAlign(savedAlign);
  canvas.Font().Color = clBlack;
}
