// The graph columns of a deviated borehole: the slot's background along the
// trace, and the graph records of the slot's series in vertical depths,
// handed to the deviated graph routine.
#include "Canvas.h"
#include "HoleRecords.h"
#include "SectionRecords.h"
#include "TemplateRecords.h"
#include "drawing/DeviatedColumns.h"
#include "drawing/DeviatedRotateRect.h"
#include "drawing/FenceView.h"

#include <QRegion>
#include <algorithm>
#include <cmath>

namespace {

// The word "EMPTY" counts as not set, just like an empty string, so an override holding it leaves
// the template's series name in force.
bool IsSet(const QString& s) { return !s.isEmpty() && s != QLatin1String("EMPTY"); }

// Index of the graph series of the wanted type: the first series when the
// name is empty or "0" (and firstFallback), else the last one of that name.
int ChooseGraphSeries(const std::vector<SLogGraph>& series, const QString& name, int type, bool firstFallback) {
  if (name.isEmpty() || name == QLatin1String("0")) {
    // Only the front series is looked at here. When its type differs the answer is -1, even if a
    // later series has the wanted type.
    if (firstFallback && !series.empty() && series.front().GraphType == type)
      return 0;
    return -1;
  }
  int found = -1;
  for (std::size_t i = 0; i < series.size(); ++i)
    if (series[i].GraphName == name && series[i].GraphType == type)
      found = int(i);
  return found;
}

// Index of a geophysical log: the last of that name, or (empty name) the
// first or the last log.
int ChooseLog(const std::vector<SGeophysicData>& logs, const QString& name, bool emptyTakesLast) {
  // This test has to come first: with no logs the lines below would hand back index 0 or the last
  // index of an empty list.
  if (logs.empty())
    return -1;
  if (name.isEmpty())
    return emptyTakesLast ? int(logs.size()) - 1 : 0;
  int found = -1;
  for (std::size_t i = 0; i < logs.size(); ++i)
    if (logs[i].LogName == name)
      found = int(i);
  return found;
}

} // namespace

// The series are chosen first, then each record gets its value scale, its points and its place on
// the page, in that order, because the baseline of a bar graph is the minimum of the scale. A slot
// or setting out of range gives an empty list.
std::vector<SGraph> BuildDeviatedGraphs(const TFenceView& view, const TRect& column, const hole& borehole, int slot,
                                        int kind, int firstSetting) {
  std::vector<SGraph> records;
  const SFence& f = view.Doc.Template.Fence;
  const DataOptions& o = view.Doc.DataOptions;
  // The setting after firstSetting must exist too, since the second graph of a double kind reads
  // it. With six settings, 4 is the last index accepted, whatever the kind.
  if (slot < 0 || slot > 2 || firstSetting < 0 || firstSetting + 1 >= int(f.Graphs.size()))
    return records;
  const bool graphSeries = kind == 4 || kind == 22 || kind == 15;
  const bool logs = kind == 17 || kind == 18;
  if (!graphSeries && !logs)
    return records;  // "SPT" and "Water Content" show their background only

  QString name1 = DevSlotName1(f, slot);
  QString name2 = DevSlotName2(f, slot);
  const QString& override1 = DevSlotRemarkType(o, slot);
  const QString& override2 = DevSlotRemarkType2(o, slot);
  if (IsSet(override1))
    name1 = override1;
  else if ((kind == 15 || kind == 18) && IsSet(override2))
    name2 = override2;

  const DevSurvey& survey = borehole.DevSurvey;
  // Vertical depth of the hole's bottom. It becomes both the bottom depth of the records and the
  // divisor of their depth scale, so the drilled length of an inclined hole does not stretch the
  // graph.
  const double vTotal = MeasuredToVerticalDepth(survey, float(borehole.Depth));
  int s1 = -1, s2 = -1;
  if (graphSeries) {
    s1 = ChooseGraphSeries(borehole.LogGraphs, name1, kind, true);
    // No fallback for the second series: without a name it stays at -1, and the double kind then
    // gives a single record.
    if (kind == 15)
      s2 = ChooseGraphSeries(borehole.LogGraphs, name2, kind, false);
  } else {
    // With empty names the first graph takes the first log and the second graph the last one; when
    // there is just one log, both show it.
    s1 = ChooseLog(borehole.LogGeophysics, name1, false);
    if (kind == 18)
      s2 = ChooseLog(borehole.LogGeophysics, name2, true);
  }
  if (s1 < 0)
    return records;
  const bool twoGraphs = s2 >= 0 && (kind == 15 || kind == 18);
  const int count = twoGraphs ? 2 : 1;
  const auto vertical = [&](double measured) { return double(MeasuredToVerticalDepth(survey, float(measured))); };

  for (int n = 0; n < count; ++n) {
    const STemGraph& t = f.Graphs[std::size_t(firstSetting + n)];
    const int s = n == 0 ? s1 : s2;
    SGraph g;
    // Value scale: the template's, or rounded from the series' values.
    if (t.Minimum == t.Maximum) {
      // These points serve the scale alone. Their depths are still measured depths, and the list
      // is emptied and built again further down.
      if (graphSeries)
        for (const SGraphArray& p : borehole.LogGraphs[std::size_t(s)].Points) g.Points.push_back({p.Depth, p.Value});
      else
        g.Points = borehole.LogGeophysics[std::size_t(s)].LogData;
      g.nPoints = int(g.Points.size());
      if (g.nPoints > 0) {
        SetGraphScale(g);
      } else {
        // A series without points has no values to scale from, so it gets the fixed range 0 to 10.
        g.Minimum = 0.0;
        g.Maximum = 10.0;
        g.Step = 5.0;
      }
    } else {
      g.Minimum = t.Minimum;
      g.Maximum = t.Maximum;
    }

    // Points in vertical depths (geophysical samples as stored).
    g.Points.clear();
    if (kind == 4 || kind == 15) {
      for (const SGraphArray& p : borehole.LogGraphs[std::size_t(s)].Points)
        g.Points.push_back({vertical(p.Depth), p.Value});
    } else if (kind == 22) {
      const auto& bars = borehole.LogGraphs[std::size_t(s)].Points;
      if (!bars.empty()) {
        // The bars become one outline that starts and ends on the minimum. In a hole without a
        // survey, bars 2 to 4 with value 7 and 6 to 8 with value 3 over minimum 0 give (2,0) (2,7)
        // (4,7) (4,0) (6,0) (6,3) (8,3) (8,0).
        g.Points.push_back({vertical(bars.front().Depth), g.Minimum});
        for (std::size_t j = 0; j < bars.size(); ++j) {
          const double top = vertical(bars[j].Depth);
          const double end = vertical(bars[j].EndDepth);
          g.Points.push_back({top, bars[j].Value});
          g.Points.push_back({end, bars[j].Value});
          // Between two bars the outline drops to the minimum and runs along it to the next top. A
          // bar without vertical thickness skips this, and the line goes straight on to the next
          // bar.
          if (j + 1 < bars.size() && end != top) {
            g.Points.push_back({end, g.Minimum});
            g.Points.push_back({vertical(bars[j + 1].Depth), g.Minimum});
          }
        }
        g.Points.push_back({g.Points.back().Depth, g.Minimum});
      }
    } else {
      const SGeophysicData& log = borehole.LogGeophysics[std::size_t(s)];
      g.Points = log.LogData;
    }
    g.nPoints = int(g.Points.size());
    // The stored sample count may differ from the data actually held. A count of 500 over 320
    // points becomes 320 and a negative one 0, so nPoints never runs past Points.
    if (logs)
      g.nPoints = std::clamp(borehole.LogGeophysics[std::size_t(s)].nSample, 0, g.nPoints);

    g.Left = column.Left;
    g.Width = column.Right - column.Left;
    g.TopDepth = 0.0;
    g.BottomDepth = vTotal;
    g.Top = column.Top;
    g.Height = column.Bottom - column.Top;
    g.ScaleY = column.Top;
    g.TopPixel = column.Top;
    // Any step set together with the scale is replaced here. Without a spacing in the template the
    // range is cut in quarters, so 0 to 10 gives 2.5.
    if (t.GridVertSpacing != 0.0)
      g.Step = t.GridVertSpacing;
    else
      g.Step = g.Maximum == g.Minimum ? 1.0 : (g.Maximum - g.Minimum) * 0.25;
    g.DepthSpacing = t.GridHorzSpacing;
    g.Grid = t.Grid;
    g.GridPen = t.GridPen;
    g.LinePen = t.LinePen;
    g.Fill = t.Fill;
    g.FillColor = t.FillColor;
    g.PointColor = t.PointColor;
    g.PointSize = t.PointSize;
    // The points of a bar graph are corners of an outline and not readings, so the template's
    // point type is not passed on.
    g.PointType = kind == 22 ? 0 : t.PointType;
    g.Background = t.Background;
    g.BackgroundColor = t.BackgroundColor;
    g.LogScale = t.LogScale;
    g.ShowTitles = t.ShowTitles;
    g.Title = t.Title;
    g.UnitTitle = t.UnitTitle;
    g.TitleFont = t.TitleFont;
    g.TitleFontColor = t.TitleFontColor;
    // A double kind numbers its records 1 and 2, and keeps 1 when the second series is absent; a
    // single kind carries -1.
    g.SeriesNumber = (kind == 15 || kind == 18) ? n + 1 : -1;
    if (t.LogScale) {
      // A logarithm needs a positive bound, so zero and negative bounds are raised to 1: a range
      // of 0 to 1000 becomes 0 to 3. Step above was taken from the plain range, while ValueScale
      // below uses the converted one. The points keep their plain values.
      if (g.Minimum <= 0.0)
        g.Minimum = 1.0;
      if (g.Maximum <= 0.0)
        g.Maximum = 1.0;
      g.Minimum = std::log10(g.Minimum);
      g.Maximum = std::log10(g.Maximum);
    }
    g.ValueScale = g.Maximum == g.Minimum ? 1.0 : g.Width / (g.Maximum - g.Minimum);
    // Pixels per unit of vertical depth: a column 400 pixels high over a hole 20 deep gives 20.
    // The fallback of 1 avoids dividing by zero for a hole without depth.
    g.DepthScale = vTotal == 0.0 ? 1.0 : g.Height / vTotal;
    records.push_back(std::move(g));
  }
  return records;
}

void PaintDeviatedGraph(TFenceView& view, plat::Canvas& canvas, const TRect& column, const hole& borehole,
                        const TDevTrace&, int slot, const QRegion& strip, int kind, int firstSetting) {
  const auto& graphs = view.Doc.Template.Fence.Graphs;
  // Looser than the check in BuildDeviatedGraphs: the last setting can still paint its background
  // although no record comes back for it.
  if (firstSetting < 0 || firstSetting >= int(graphs.size()))
    return;
  const STemGraph& first = graphs[std::size_t(firstSetting)];
  if (first.Background) {
    canvas.Brush().Style = plat::bsSolid;
    canvas.Brush().Color = first.BackgroundColor;
    FillRegionWithBrush(canvas, strip);
    // A clip region set by the caller still bounds the fill above and is dropped after it, so it
    // no longer applies to the graphs. Without a background it stays set.
    canvas.ClearClipRgn();
  }
  std::vector<SGraph> records = BuildDeviatedGraphs(view, column, borehole, slot, kind, firstSetting);
  if (records.empty())
    return;
  // The first series is handed over before the second. The brush turns white only after this loop;
  // the earlier returns leave it as it was.
  for (SGraph& g : records) EmptyGraphColumnHook(g, canvas, 0, 0, view.LineScale, float(view.Geo.Zoom));
  canvas.Brush().Color = clWhite;
}
