#include "model/SampleProject.h"

#include "model/CrossSection.h"
#include "model/DatabaseSchema.h"
#include "model/FileLookup.h"
#include "model/PatternBitmaps.h"
#include "model/SchemaUpgrade.h"
#include "strata/StrataGeometry.h"

#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace schema {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBlue = 0xFF0000; // 0x00BBGGRR

struct Hole {
  const char* number;
  double x, y, elevation, depth;
};

// A small site: three rows of boreholes on a gentle slope to the north-east.
const Hole kHoles[] = {
    {"BH-01", 512310.5, 5403205.2, 104.82, 15.0}, {"BH-02", 512352.1, 5403231.8, 104.31, 16.5},
    {"BH-03", 512398.7, 5403249.5, 103.77, 15.0}, {"BH-04", 512441.3, 5403270.9, 103.12, 18.0},
    {"BH-05", 512487.6, 5403288.4, 102.65, 15.0}, {"BH-06", 512322.9, 5403150.3, 105.20, 12.0},
    {"BH-07", 512371.4, 5403168.7, 104.58, 15.0}, {"BH-08", 512420.2, 5403190.1, 103.94, 16.5},
    {"BH-09", 512466.8, 5403211.6, 103.31, 18.0}, {"BH-10", 512338.0, 5403101.9, 105.63, 12.0},
    {"BH-11", 512402.5, 5403120.4, 104.87, 15.0}, {"BH-12", 512455.0, 5403140.0, 104.10, 20.0},
};
const char* kDeviatedHole = "BH-12";
const char* kWellHole = "BH-03";

struct Layer {
  int symbol; // number in the shipped library
  double top, bottom;
};

const patterns::ShippedSymbol& Symbol(int number) { return patterns::ShippedSymbols().at(number - 1); }
constexpr int kFill = 9, kClay = 6, kPeat = 8, kSiltySand = 4, kSand = 3, kGravel = 1, kLimestone = 10;

// A symbol of one of the other shipped libraries, named as the library
// names it.
struct LibrarySymbolRef {
  const char* library;
  int number;
  const patterns::LibrarySymbol* symbol;
};
LibrarySymbolRef Shipped(const char* library, const char* name) {
  const int number = patterns::ShippedSymbolNumber(QString::fromLatin1(library), name);
  return {library, number, &patterns::FindShippedLibrary(QString::fromLatin1(library))->symbols.at(number - 1)};
}

// The finer description some layers carry as their second lithology,
// drawn from the soil, rock and material libraries.
const LibrarySymbolRef* SecondLithology(int symbol) {
  static const LibrarySymbolRef brick = Shipped("FILL", "Brick Rubble");
  static const LibrarySymbolRef siltyClay = Shipped("SICL", "Silty Clay");
  static const LibrarySymbolRef fibrousPeat = Shipped("SICL", "Fibrous Peat");
  static const LibrarySymbolRef gravel = Shipped("SAGR", "Well-Graded Gravel (GW)");
  static const LibrarySymbolRef mudstone = Shipped("CARB", "Lime Mudstone");
  switch (symbol) {
  case kFill: return &brick;
  case kClay: return &siltyClay;
  case kPeat: return &fibrousPeat;
  case kGravel: return &gravel;
  case kLimestone: return &mudstone;
  default: return nullptr;
  }
}

double Round(double v, double step = 0.05) { return std::round(v / step) * step; }

// The layers of one borehole, from a smooth model of the site.
std::vector<Layer> Layers(const Hole& h) {
  const double t = (h.x - 512300.0) / 200.0, u = (h.y - 5403100.0) / 200.0;
  const double f = Round(0.4 + 0.6 * u);
  const double c = Round(f + 2.2 + 0.8 * t);
  const bool peat = u < 0.4 && t < 0.6;
  const double p = peat ? Round(c + 0.6) : c;
  const double s = Round(p + 2.4 + 0.5 * u);
  const double g = Round(s + 2.6 - 0.4 * t);
  double r = Round(g + 2.0 + 0.6 * t);
  if (r > h.depth - 1.5) r = h.depth - 1.5;
  std::vector<Layer> out{{kFill, 0.0, f}, {kClay, f, c}};
  if (peat) out.push_back({kPeat, c, p});
  out.push_back({kSiltySand, p, s});
  out.push_back({kSand, s, g});
  out.push_back({kGravel, g, r});
  out.push_back({kLimestone, r, h.depth});
  return out;
}

int LayerAt(const std::vector<Layer>& layers, double depth) {
  for (const Layer& l : layers)
    if (depth >= l.top && depth < l.bottom) return l.symbol;
  return layers.back().symbol;
}

int BlowCount(int symbol, double depth) {
  const int wobble = int(std::lround(3.0 * std::sin(depth * 1.7)));
  switch (symbol) {
  case kFill: return 9 + wobble;
  case kClay: return 7 + int(depth) + wobble;
  case kPeat: return 3;
  case kSiltySand: return 15 + wobble;
  case kSand: return 24 + int(depth) + wobble;
  case kGravel: return 38 + wobble;
  default: return 50;
  }
}

const char* SoilText(int symbol) {
  switch (symbol) {
  case kFill: return "Loose brown sandy FILL with brick fragments";
  case kClay: return "Stiff grey-brown silty CLAY";
  case kPeat: return "Soft dark brown fibrous PEAT";
  case kSiltySand: return "Medium dense grey silty SAND";
  case kSand: return "Dense grey fine to medium SAND";
  case kGravel: return "Very dense sandy GRAVEL, rounded";
  default: return "Grey fine-grained LIMESTONE, fractured";
  }
}

// Gamma-ray level of a layer, in API units.
double Gamma(int symbol) {
  switch (symbol) {
  case kClay: return 95;
  case kPeat: return 60;
  case kSiltySand: return 55;
  case kSand: return 38;
  case kGravel: return 30;
  case kLimestone: return 18;
  default: return 70;
  }
}

void FillLog(plat::Database& log, const QString& pid) {
  for (const Hole& h : kHoles) {
    const QString bh = h.number;
    InsertRow(log, "Borehole", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"X-Coord", h.x}, {"Y-Coord", h.y},
                                {"Depth", h.depth}, {"Elevation", h.elevation}, {"WellSymbol", 36},
                                {"DepthUnits", 1}, {"ElevUnits", 1}});
    const std::vector<Layer> layers = Layers(h);
    for (const Layer& l : layers) {
      const auto& s = Symbol(l.symbol);
      const LibrarySymbolRef* second = SecondLithology(l.symbol);
      InsertRow(log, "Lithology",
                {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"Name", s.name},
                 {"Name2", second ? second->symbol->name : s.name}, {"TopDepth", l.top}, {"BottomDepth", l.bottom},
                 {"StratumCode", s.number}, {"StratumCode2", second ? second->number : 0},
                 {"StratumLibrary", kShippedLibrary}, {"StratumLibrary2", second ? second->library : ""},
                 {"ContactAngle", 0.0}, {"FillSize", 1.0}, {"FillSize2", 1.0}, {"StratumFGColor", s.fgColor},
                 {"StratumBGColor", s.bgColor}, {"StratumFGColor2", second ? second->symbol->fgColor : 0},
                 {"StratumBGColor2", second ? second->symbol->bgColor : 0xFFFFFF}, {"LineStyle", 0},
                 {"LineWidth", 1}, {"LineColor", 0}, {"StratumLineStyle", 0}, {"StratumLineWidth", 1},
                 {"StratumLineColor", 0}});
    }
    // Samples every 1.5 m, each with its two sample texts.
    int n = 0;
    for (double d = 0.75; d < h.depth - 0.5; d += 1.5) {
      const int sym = LayerAt(layers, d);
      const bool rock = sym == kLimestone;
      const QString label = "S" + QString::number(++n);
      InsertRow(log, "Samples",
                {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"Depth", d}, {"SampleNumber", label},
                 {"Type", rock ? "Rock Core" : "Split Spoon"}, {"NValue", rock ? "50/75mm" : QString::number(BlowCount(sym, d))},
                 {"Recovery", QString::number(rock ? 92 : 70 + (n * 7) % 25) + "%"}, {"Length", rock ? 1.0 : 0.45},
                 {"TypeCode", rock ? 3 : 1}, {"LineStyle", 0}, {"LineWidth", 1}, {"LineColor", 0}, {"FGColor", 0},
                 {"BGColor", 0xFFFFFF}});
      const double wet = 2.4 + 0.3 * ((h.y - 5403100.0) / 200.0);
      InsertRow(log, "Sample_Text", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"Depth", d},
                                     {"Type", "Moisture"}, {"Value", d < wet ? "Moist" : "Wet"}});
      InsertRow(log, "Sample_Text", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"Depth", d},
                                     {"Type", "Description"}, {"Value", SoilText(sym)}});
    }
    // A moisture graph in the first row of boreholes, with a bar graph of core recovery in BH-01.
    if (bh <= "BH-05") {
      for (double d = 0.5; d <= h.depth - 0.5; d += 1.0) {
        const int sym = LayerAt(layers, d);
        const double base = sym == kClay ? 28 : sym == kPeat ? 65 : sym == kLimestone ? 4 : 14;
        InsertRow(log, "Graph_Data", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"GraphName", "Moisture Content"},
                                      {"GraphType", 4}, {"Depth", d}, {"EndDepth", d},
                                      {"Value", Round(base + 3.0 * std::sin(d), 0.1)}});
      }
    }
    if (bh == "BH-01") {
      for (double d = 0.0; d < h.depth; d += 1.5)
        InsertRow(log, "Graph_Data", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"GraphName", "Core Recovery"},
                                      {"GraphType", 22}, {"Depth", d}, {"EndDepth", std::min(d + 1.5, h.depth)},
                                      {"Value", 60.0 + std::fmod(d * 17.0, 40.0)}});
    }
    // A gamma-ray log in BH-02.
    if (bh == "BH-02") {
      int count = 0;
      for (int i = 0; i * 0.1 <= h.depth + 1e-9; ++i) {
        const double d = Round(i * 0.1, 0.01);
        InsertRow(log, "Geophysic_Data", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"LogName", "Gamma Ray"},
                                          {"Depth", d},
                                          {"Value", Round(Gamma(LayerAt(layers, d)) + 6.0 * std::sin(d * 5.3), 0.1)}});
        ++count;
      }
      InsertRow(log, "Geophysics",
                {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"LogName", "Gamma Ray"}, {"nSample", count}});
    }
    // Laboratory water contents with Atterberg limits in BH-01 and BH-07.
    if (bh == "BH-01" || bh == "BH-07") {
      for (double d = 0.75; d < layers.back().top; d += 1.5) {
        const int sym = LayerAt(layers, d);
        const bool fine = sym == kClay || sym == kPeat || sym == kFill;
        InsertRow(log, "WaterContent", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"Depth", d},
                                        {"WaterContent", Round((fine ? 26.0 : 15.0) + 2.0 * std::cos(d), 0.1)},
                                        {"PlasticLimit", fine ? 19.0 : 0.0}, {"LiquidLimit", fine ? 41.0 : 0.0}});
      }
    }
    // Field remarks in BH-01 and BH-03.
    if (bh == "BH-01" || bh == "BH-03") {
      const QString type = "Field Notes";
      InsertRow(log, "Remarks", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"RemarkType", type}});
      InsertRow(log, "Remarks_Text", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"RemarkType", type},
                                      {"Depth", 0.2}, {"Remark", "Hollow-stem auger to top of rock"}});
      InsertRow(log, "Remarks_Text", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"RemarkType", type},
                                      {"Depth", 2.5}, {"Remark", "Groundwater struck"}});
      InsertRow(log, "Remarks_Text", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"RemarkType", type},
                                      {"Depth", layers.back().top}, {"Remark", "Rock coring, HQ size"}});
      InsertRow(log, "Remarks_Memo", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"RemarkType", type},
                                      {"Depth", 5.0},
                                      {"Remark", "Slow drilling in dense sand.\nCasing advanced to 6.0 m to "
                                                 "hold the hole open."}});
      for (const Layer& l : layers)
        if (l.top > 0)
          InsertRow(log, "Remarks_Lines", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"RemarkType", type},
                                           {"Depth", l.top}, {"Color", 0}, {"Style", 2}, {"Width", 1},
                                           {"Offset", 0}, {"ColumnWidth", 100}});
    }
    // The inclined borehole's survey: 20 degrees from vertical towards azimuth 60.
    if (bh == kDeviatedHole) {
      const double inc = 20.0 * kPi / 180.0, az = 60.0 * kPi / 180.0;
      for (double md = 0.0; md <= h.depth + 1e-9; md += 2.0)
        InsertRow(log, "DeviationSurvey",
                  {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"Depth", md}, {"Inclination", 20.0},
                   {"Azimuth", 60.0}, {"X", Round(h.x + md * std::sin(inc) * std::sin(az), 0.001)},
                   {"Y", Round(h.y + md * std::sin(inc) * std::cos(az), 0.001)},
                   {"Z", Round(h.elevation - md * std::cos(inc), 0.001)}, {"TDepth", md}});
    }
    // A monitoring well in BH-03.
    if (bh == kWellHole) {
      const QString well = "MW-1";
      InsertRow(log, "WellType3", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"WellNumber", well},
                                   {"WellDiameter", 0.2}, {"SealBorderColor", 0}, {"SealBorderWidth", 1},
                                   {"SealBorderStyle", 0}});
      // The seals, the pack and the backfill below the well are filled
      // with patterns of the well-component libraries; casing, screen,
      // cover and cap are drawn as the column's own symbols.
      struct Part {
        const char* kind;
        double top, bottom, inner, outer;
        int symbol;
        const char* library;
        const char* pattern;
      };
      const Part parts[] = {
          {"Seal/Packing", 0.3, 1.0, 0.06, 0.2, 0, "SEAL", "Cement-Bentonite Seal"},
          {"Seal/Packing", 1.0, 5.5, 0.06, 0.2, 0, "SEAL", "Bentonite Chip Seal"},
          {"Seal/Packing", 5.5, 9.5, 0.06, 0.2, 0, "FPAK", "Filter Sand, 0.8-1.2 mm"},
          {"Bottom Seal", 9.5, 10.0, 0.0, 0.2, 0, "SEAL", "Bentonite Bottom Plug"},
          {"Seal/Packing", 10.0, 15.0, 0.0, 0.2, 0, "BKFL", "Native Cuttings Backfill"},
          {"Casing/Screen", 0.0, 6.0, 0.05, 0.06, 1, nullptr, nullptr}, // riser
          {"Casing/Screen", 6.0, 9.0, 0.05, 0.06, 7, nullptr, nullptr}, // slotted screen
          {"Cover", 0.0, 0.3, 0.15, 0.2, 1, nullptr, nullptr},
          {"Cap", 0.0, 0.08, 0.0, 0.07, 1, nullptr, nullptr},
      };
      for (const Part& p : parts) {
        const LibrarySymbolRef fill = p.library ? Shipped(p.library, p.pattern) : LibrarySymbolRef{"", p.symbol, nullptr};
        InsertRow(log, "WellType3_Components",
                  {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"WellNumber", well}, {"Component", p.kind},
                   {"StartDepth", p.top}, {"EndDepth", p.bottom}, {"Offset", 0.0}, {"InnerDiameter", p.inner},
                   {"OuterDiameter", p.outer}, {"Symbol", fill.number}, {"Library", fill.library},
                   {"FGColor", fill.symbol ? fill.symbol->fgColor : 0},
                   {"BGColor", fill.symbol ? fill.symbol->bgColor : 0xFFFFFF}, {"FillSize", 1}, {"VertLines", 7},
                   {"HorzLines", 7}});
      }
      for (double wl : {2.35, 2.80})
        InsertRow(log, "WellType3_WaterLevels", {{"ProjectNumber", pid}, {"BoreholeNumber", bh}, {"WellNumber", well},
                                                 {"Depth", wl}, {"Offset", 0.0}, {"Symbol", 1}, {"FGColor", kBlue},
                                                 {"PenWidth", 1}, {"Size", 10}});
    }
  }
}

const Hole& FindHole(const char* number) {
  for (const Hole& h : kHoles)
    if (QLatin1String(h.number) == QLatin1String(number)) return h;
  throw std::logic_error("unknown sample borehole");
}

// A stratum of the sample, defined as the project's Strata row of its symbol.
StrataStruct SampleStratum(int symbol, int legendIndex, const TBoundary& top, const TBoundary& bottom) {
  const auto& sym = Symbol(symbol);
  StrataStruct s;
  s.StrataName = sym.name;
  s.Description = sym.description;
  s.Color1 = sym.fgColor;
  s.Color2 = sym.bgColor;
  s.Pattern = sym.number;
  s.Library = kShippedLibrary;
  s.IndexForLegend = legendIndex;
  // Assigned from copies so that a borrowed line keeps its reference.
  TFullBoundary g;
  g.Top = TBoundary(top);
  g.Bottom = TBoundary(bottom);
  s.Segments.push_back(std::move(g));
  return s;
}

// A line that borrows segment 0 of another stratum's bottom line; its points
// are the working copy of that line.
TBoundary Borrowed(const QString& owner, const TBoundary& line) {
  TBoundary b = line;
  b.UseThis = owner;
  b.UseThisIndex = 0;
  return b;
}

// ---- strata that follow the boreholes' logs -------------------------------

// Depth of the bottom of a layer in a borehole; -1 when the borehole lacks it.
double LayerBottom(const std::vector<Layer>& layers, int symbol) {
  for (const Layer& l : layers)
    if (l.symbol == symbol) return l.bottom;
  return -1.0;
}

// A borehole of a section: its distance along the path and its layers.
struct Site {
  double x;
  const Hole* borehole;
  std::vector<Layer> layers;
  bool Has(int symbol) const { return LayerBottom(layers, symbol) >= 0.0; }
  // Elevation of the bottom of the first of the layers that the borehole
  // has (the ground when it has none of them).
  double Base(const std::vector<int>& symbols) const {
    for (int symbol : symbols) {
      const double d = LayerBottom(layers, symbol);
      if (d >= 0.0) return borehole->elevation - d;
    }
    return borehole->elevation;
  }
};

// Where a boundary is given along a section: each end (taking the nearest
// borehole's value), each borehole, and each point between two boreholes
// where a layer that only one of them has thins out to nothing.
struct Station {
  double x;
  int site;      // the borehole whose value it takes; for a pinch, the one before it
  bool pinch;
};

// The boundaries of one section's strata, built from its boreholes' layers.
class SampleSection {
public:
  SampleSection(std::vector<Site> sites, double length, int lens) : sites_(std::move(sites)) {
    std::sort(sites_.begin(), sites_.end(), [](const Site& a, const Site& b) { return a.x < b.x; });
    stations_.push_back({0.0, 0, false});
    for (std::size_t i = 0; i < sites_.size(); ++i) {
      if (i > 0 && sites_[i - 1].Has(lens) != sites_[i].Has(lens))
        stations_.push_back({0.5 * (sites_[i - 1].x + sites_[i].x), int(i) - 1, true});
      stations_.push_back({sites_[i].x, int(i), false});
    }
    stations_.push_back({length, int(sites_.size()) - 1, false});
    lens_ = lens;
  }

  using Value = std::function<double(const Site&)>;

  // A boundary across the whole section. At a pinch it takes `atPinch`
  // halfway between the two boreholes, so that the lines meeting there meet.
  TBoundary Across(const Value& value, const Value& atPinch) const {
    std::vector<std::pair<double, double>> points;
    for (const Station& s : stations_) points.push_back({s.x, ValueAt(s, value, atPinch)});
    return Line(points);
  }
  TBoundary Across(const Value& value) const { return Across(value, value); }

  // A boundary of the lens layer: only where the boreholes have it, ending
  // at its pinches.
  TBoundary OfLens(const Value& value, const Value& atPinch) const {
    std::vector<std::pair<double, double>> points;
    for (const Station& s : stations_)
      if (s.pinch || sites_[std::size_t(s.site)].Has(lens_)) points.push_back({s.x, ValueAt(s, value, atPinch)});
    return Line(points);
  }

private:
  std::vector<Site> sites_;
  std::vector<Station> stations_;
  int lens_ = 0;

  double ValueAt(const Station& s, const Value& value, const Value& atPinch) const {
    const Site& a = sites_[std::size_t(s.site)];
    if (!s.pinch) return Round(value(a), 0.01);
    const Site& b = sites_[std::size_t(s.site) + 1];
    const double f = (s.x - a.x) / (b.x - a.x);
    return Round(atPinch(a) + f * (atPinch(b) - atPinch(a)), 0.01);
  }

  static TBoundary Line(const std::vector<std::pair<double, double>>& points) {
    TBoundary b;
    for (const auto& [x, y] : points) {
      MyPoint p;
      p.X = x;
      p.Y = y;
      b.Points.push_back(p);
    }
    return b;
  }
};

// Writes a saved section whose strata follow the logs of its boreholes:
// fill and clay from the ground down, the peat where the boreholes have it
// (thinning out halfway to a borehole without it), then silty sand and sand,
// and gravel down to the rock when `toRock` is set.
void SaveSampleSection(plat::Database& db, const QString& pid, const QString& name, const std::vector<Point_2D>& path,
                       const std::vector<const char*>& holes, bool toRock) {
  CrossSectionProject project;
  project.DataDB = &db;
  project.ProjectNumber = pid;
  CrossSection doc(project);
  ::DataOptions& o = doc.DataOptions;
  o.Template = kDefaultTemplate;
  o.CorridorWidth = 30.0;
  o.TopBestFit = true;
  o.BottomBestFit = true;
  o.XScale = 10.0;
  o.YScale = 2.0;
  o.ScaleUnits = 0;
  o.XSecUnits = 2;
  o.ScaleBarLength = 25.0;
  for (const Point_2D& p : path) {
    MyPoint m;
    m.X = p.x;
    m.Y = p.y;
    doc.SectionPath.push_back(m);
  }
  std::vector<strata::TBoreholeSite> none;
  const strata::TStrataGeometry geo(doc.DataOptions, doc.Template, doc.Strata, doc.SectionPath, none);
  std::vector<Site> sites;
  for (const char* number : holes) {
    const Hole& h = FindHole(number);
    hole b;
    b.BoreholeNumber = h.number;
    b.WellSymbol = 36;
    b.Elevation = h.elevation;
    b.Depth = h.depth;
    b.XCoord = h.x;
    b.YCoord = h.y;
    doc.Boreholes.push_back(std::move(b));
    sites.push_back({geo.DetermineCurrentXCoord(h.x, h.y), &h, Layers(h)});
  }

  const SampleSection section(std::move(sites), geo.LineLength(-1), kPeat);
  const auto base = [](std::vector<int> symbols) {
    return [symbols](const Site& s) { return s.Base(symbols); };
  };
  const auto ground = [](const Site& s) { return s.borehole->elevation; };
  const auto fillBase = base({kFill});
  const auto clayBase = base({kClay});
  const auto peatBase = base({kPeat, kClay});
  const TBoundary fillLine = section.Across(fillBase);
  std::vector<StrataStruct> drawn{
      SampleStratum(kFill, 0, section.Across(ground), fillLine),
      SampleStratum(kClay, 1, Borrowed(Symbol(kFill).name, fillLine), section.Across(clayBase, clayBase)),
      SampleStratum(kSand, 4, section.Across(base({kSiltySand})), section.Across(base({kSand}))),
      SampleStratum(kPeat, 2, section.OfLens(clayBase, clayBase), section.OfLens(peatBase, clayBase)),
      SampleStratum(kSiltySand, 3, section.Across(peatBase, clayBase), section.Across(base({kSiltySand}))),
  };
  if (toRock)
    drawn.push_back(SampleStratum(kGravel, 5, section.Across(base({kSand})), section.Across(base({kGravel}))));
  doc.Strata = std::move(drawn);
  if (!doc.SaveCrossSection(name, false))
    throw plat::EDatabaseError("The sample section \"" + name + "\" could not be saved.");
}

// Three sections with strata drawn from the logs beside them: one along the
// middle row of boreholes (the clay's top borrowed from the fill's bottom),
// one across the western column and one across the middle of the site,
// both down to the rock.
void FillSectionsWithStrata(plat::Database& db, const QString& pid) {
  SaveSampleSection(db, pid, kSampleSectionB, {{512310.0, 5403145.0}, {512480.0, 5403218.0}},
                    {"BH-06", "BH-07", "BH-08", "BH-09"}, false);
  SaveSampleSection(db, pid, kSampleSectionC, {{512305.0, 5403215.0}, {512345.0, 5403095.0}},
                    {"BH-01", "BH-06", "BH-10"}, true);
  // Across the middle of the site from south to north, crossing B-B' and
  // A-A' between their boreholes.
  SaveSampleSection(db, pid, kSampleSectionE, {{512398.0, 5403120.0}, {512372.0, 5403262.0}},
                    {"BH-11", "BH-07", "BH-03"}, true);
}

const int kProjectStrata[] = {kFill, kClay, kPeat, kSiltySand, kSand, kGravel, kLimestone};

// The project's definition of the stratum of a symbol, as its Strata row
// holds it.
StrataStruct ProjectStratum(int symbol) {
  const auto& sym = Symbol(symbol);
  StrataStruct s;
  s.StrataType = StrataStruct::Layer;
  s.StrataName = sym.name;
  s.Description = sym.description;
  s.Color1 = sym.fgColor;
  s.Color2 = sym.bgColor;
  s.Pattern = sym.number;
  s.StretchFactor = 1.0;
  s.Library = kShippedLibrary;
  s.UseCurveFit = true;
  s.MultipleSegments = false;
  for (TVornPen* pen : {&s.BP, &s.BBP}) {
    pen->Color = 0;
    pen->Width = 1;
    pen->Style = 0;
  }
  return s;
}

QVariantMap StrataRow(const QString& pid, const StrataStruct& s) {
  return {{"ProjectID", pid},          {"StrataName", s.StrataName},   {"StrataType", int(s.StrataType)},
          {"Description", s.Description}, {"Color1", s.Color1},           {"Color2", s.Color2},
          {"Pattern", s.Pattern},      {"StretchFactor", s.StretchFactor}, {"Library", s.Library},
          {"UseCurveFit", s.UseCurveFit}, {"MultipleSegments", s.MultipleSegments}, {"BPColor", s.BP.Color},
          {"BPWidth", s.BP.Width},     {"BPStyle", int(s.BP.Style)},   {"BBPColor", s.BBP.Color},
          {"BBPWidth", s.BBP.Width},   {"BBPStyle", int(s.BBP.Style)}};
}

// Section A-A' gets the strata that a new section over its boreholes gets:
// the section is opened as stored (template, path, boreholes and their logs
// from the log database), and the layer joiner generates its strata from
// the logs with the project's strata as the known strata. Only the strata
// are written; the section's other rows stay as they are. The template comes
// from a program database made for this run, so a changed "Default" of the
// user's cannot change the sample.
void GenerateSampleStrata(plat::Database& db, const QString& pid, const QString& folder, const QString& name) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) throw plat::EDatabaseError("No temporary folder for the sample's template.");
  const QString programPath = QDir(scratch.path()).filePath(kProgramDatabaseFile);
  CreateProgramDatabase(programPath);
  plat::Database program(programPath);
  program.Open();

  CrossSectionProject project;
  project.DataDB = &db;
  project.CordwaneDB = &program;
  project.ProjectNumber = pid;
  project.Directory = folder;
  CrossSection doc(project);
  for (int symbol : kProjectStrata) doc.ProjectStrataList.push_back(ProjectStratum(symbol));
  if (doc.OpenFenceDiagram(name) != CrossSection::LoadResult::Loaded)
    throw plat::EDatabaseError("The sample section \"" + name + "\" could not be opened.");
  if (!doc.GenerateStrataFromLogs(false) || !doc.SaveStrata(name, false))
    throw plat::EDatabaseError("The strata of the sample section \"" + name + "\" could not be made.");
  program.Close();
}

void FillProject(plat::Database& db, const QString& pid, const QString& folder) {
  for (const Hole& h : kHoles)
    InsertRow(db, "Borehole", {{"ProjectID", pid}, {"BoreholeNumber", h.number}, {"WellSymbol", 36},
                               {"Elevation", h.elevation}, {"Depth", h.depth}, {"X-Coord", h.x}, {"Y-Coord", h.y}});
  for (int symbol : kProjectStrata) InsertRow(db, "Strata", StrataRow(pid, ProjectStratum(symbol)));
  // One section along the first row of boreholes, its strata generated.
  const QString sec = kSampleSection;
  InsertRow(db, "XFence", {{"ProjectID", pid},       {"NameID", sec},          {"Template", kDefaultTemplate},
                           {"CorridorWidth", 30.0},  {"TopBestFit", true},     {"TopElevation", 110.0},
                           {"BottomBestFit", true},  {"BottomElevation", 80.0}, {"XScale", 10.0},
                           {"YScale", 2.0},          {"ScaleUnits", 0},        {"XSecUnits", 2},
                           {"ScaleBarLength", 25.0}, {"RemarkType1", "EMPTY"}, {"RemarkType2", "EMPTY"},
                           {"RemarkType3", "MW-1"},  {"RemarkType11", "EMPTY"}, {"RemarkType22", "EMPTY"},
                           {"RemarkType33", "EMPTY"}, {"Nmin", 0.0},           {"Nmax", 99999.0},
                           {"Emin", 0.0},            {"Emax", 99999.0}});
  const double path[][2] = {{512300.0, 5403198.0}, {512400.0, 5403247.0}, {512500.0, 5403292.0}};
  for (int i = 0; i < 3; ++i)
    InsertRow(db, "XPath", {{"ProjectID", pid}, {"NameID", sec}, {"Index", i}, {"X-Coord", path[i][0]},
                            {"Y-Coord", path[i][1]}});
  for (const char* bh : {"BH-01", "BH-02", "BH-03", "BH-04", "BH-05"})
    InsertRow(db, "XWell", {{"ProjectID", pid}, {"NameID", sec}, {"BoreholeNumber", bh}});
  GenerateSampleStrata(db, pid, folder, sec);
  FillSectionsWithStrata(db, pid);
  // Saving a section writes the look of its strata as the project's
  // definitions; the project keeps the sample's own.
  for (int symbol : kProjectStrata) {
    const StrataStruct s = ProjectStratum(symbol);
    QVariantMap row = StrataRow(pid, s);
    db.Execute("UPDATE Strata SET ProjectID = :ProjectID, StrataType = :StrataType, Description = :Description, "
               "Color1 = :Color1, Color2 = :Color2, Pattern = :Pattern, StretchFactor = :StretchFactor, "
               "Library = :Library, UseCurveFit = :UseCurveFit, MultipleSegments = :MultipleSegments, "
               "BPColor = :BPColor, BPWidth = :BPWidth, BPStyle = :BPStyle, BBPColor = :BBPColor, "
               "BBPWidth = :BBPWidth, BBPStyle = :BBPStyle WHERE StrataName = :StrataName",
               row);
  }
}

// The sample's location map counts in metres, as its logs and sections do
// (a map without settings counts in feet). A master list too old to keep
// map settings is left as it is.
void SetSampleMapUnits(plat::Database& list, const QString& projectId) {
  const QStringList columns = list.ColumnNames(QStringLiteral("Projects"));
  if (!columns.contains(QStringLiteral("InputUnits"), Qt::CaseInsensitive) ||
      !columns.contains(QStringLiteral("DisplayUnits"), Qt::CaseInsensitive))
    return;
  list.Execute("UPDATE Projects SET InputUnits = -1, DisplayUnits = -1 WHERE ProjectNumber = :Id",
               {{"Id", projectId}});
}

} // namespace

void CreateSampleProject(const QString& folder, const QString& projectId) {
  const QString projectPath = ProjectDatabasePath(folder, projectId);
  const QString logPath = LogDatabasePath(folder, projectId);
  if (projectPath.isEmpty()) throw plat::EDatabaseError("\"" + projectId + "\" can not be a project id.");
  QDir().mkpath(folder);

  // Each file is made and filled in one go, and the two stand or fall
  // together: a sample left half-made would be kept by the next install.
  // The log database comes first: the project's section A-A' is made from
  // its logs.
  CreateDatabaseFile(logPath, [&projectId](plat::Database& db) {
    CreateTables(db, LogDatabaseTables());
    FillLog(db, projectId);
  });
  try {
    CreateDatabaseFile(projectPath, [&projectId, &folder](plat::Database& db) {
      CreateTables(db, ProjectDatabaseTables());
      UpgradeProjectDatabase(db);
      FillProject(db, projectId, folder);
    });
  } catch (...) {
    QFile::remove(logPath);
    throw;
  }
}

InstallResult InstallShippedData(const QString& databaseFolder, const QString& bitmapFolder) {
  InstallResult r;
  QDir().mkpath(databaseFolder);
  const QDir db(databaseFolder);

  const QString master = db.filePath(kMasterListFile);
  const bool newMaster = !QFileInfo::exists(master);
  struct Shipped {
    QString path;
    void (*create)(const QString&);
  };
  const Shipped files[] = {{master, CreateMasterList},
                           {db.filePath(kProgramDatabaseFile), CreateProgramDatabase},
                           {db.filePath(kBlankProjectFile), CreateBlankProjectDatabase}};
  for (const Shipped& f : files) {
    if (QFileInfo::exists(f.path)) {
      r.kept << f.path;
    } else {
      f.create(f.path);
      r.written << f.path;
    }
  }

  const QStringList bitmaps = patterns::WritePatternBitmaps(bitmapFolder);
  r.written << bitmaps;

  r.projectId = kSampleProjectId;
  r.projectName = kSampleProjectName;
  r.projectFolder = db.filePath(kSampleProjectId);
  const QString projectPath = ProjectDatabasePath(r.projectFolder, r.projectId);
  const QString logPath = LogDatabasePath(r.projectFolder, r.projectId);
  const bool haveProject = FileExistsNoCase(projectPath) || FileExistsNoCase(logPath);
  if (haveProject) {
    r.kept << projectPath;
  } else {
    CreateSampleProject(r.projectFolder, r.projectId);
    r.written << projectPath << logPath;
  }
  // The sample is listed in a new master list, or when its files were just
  // made and the list does not know it yet; a list the user changed keeps
  // its rows.
  if (newMaster || !haveProject) {
    plat::Database list(master);
    list.Open();
    plat::Query q(&list, "SELECT Count(*) AS N FROM Projects WHERE ProjectNumber = :Id");
    q.SetParam("Id", r.projectId);
    q.Open();
    const bool listed = q.AsInteger("N") > 0;
    q.Close();
    if (!listed) {
      RegisterProject(list, r.projectId, r.projectName, r.projectFolder);
      SetSampleMapUnits(list, r.projectId);
    }
    list.Close();
  }
  return r;
}

void CreateOlderProjectDatabase(const QString& path) {
  plat::Database db;
  QDir().mkpath(QFileInfo(path).absolutePath());
  db.Open(path, plat::Database::OpenMode::CreateIfMissing);
  plat::Transaction t(db);
  CreateTables(db, ProjectDatabaseTables());
  InsertRow(db, "Rectangles", {{"ProjectID", "P1"}, {"NameID", "North"}, {"RectangleNumber", 0}, {"Left", 10},
                               {"Right", 200}, {"Top", 20}, {"Bottom", 120}, {"Color", 255}, {"Style", 0},
                               {"Width", 2}, {"FillColor", 0xFFFFFF}});
  InsertRow(db, "XFence", {{"ProjectID", "P1"}, {"NameID", "North"}, {"Template", kDefaultTemplate},
                           {"XScale", 10.0}, {"YScale", 2.0}});
  t.Commit();
  db.Close();
}

void CreateOlderProgramDatabase(const QString& path) {
  plat::Database db;
  QDir().mkpath(QFileInfo(path).absolutePath());
  db.Open(path, plat::Database::OpenMode::CreateIfMissing);
  plat::Transaction t(db);
  CreateTables(db, ProgramDatabaseTables());
  FillDefaultTemplate(db);
  t.Commit();
  db.Close();
}

} // namespace schema
