#include "Dialogs.h"
#include "StrataFixture.h"

#include <functional>
#include <string>

using namespace cwtest;

namespace {

struct PolygonCase {
  std::string name;
  std::function<void(StrataSection&)> setup;  // adds the strata; the last one is converted
  PixelLine exact;                             // expected polygon, when given
  PixelLine outline;                           // else: corners the polygon follows
  double tolerance = 2.0;
  int dirAfter = -1;                           // expected DirOfFill afterwards, -1: not checked
  int fillAnswer = 0;                          // answer to the fill question, 0: none expected
  std::vector<QPoint> inside;                  // pixels the polygon covers
  std::vector<QPoint> outside;                 // pixels it leaves out
};

PolygonCase Exact(std::string name, std::function<void(StrataSection&)> setup, PixelLine exact, int dirAfter = -1,
                  int fillAnswer = 0) {
  PolygonCase c;
  c.name = std::move(name);
  c.setup = std::move(setup);
  c.exact = std::move(exact);
  c.dirAfter = dirAfter;
  c.fillAnswer = fillAnswer;
  return c;
}

PolygonCase Outline(std::string name, std::function<void(StrataSection&)> setup, PixelLine outline,
                    double tolerance = 2.0) {
  PolygonCase c;
  c.name = std::move(name);
  c.setup = std::move(setup);
  c.outline = std::move(outline);
  c.tolerance = tolerance;
  return c;
}

// A layer borrowing for its bottom the top of "K1", an arch on the contact
// at y = 400 from x = 400 to 600 (top of "Base", or bottom of "Roof"),
// entered left to right or right to left. Its own top is given; the layer is
// the area between that top and the arch, down to the contact where no arch
// lies below it.
struct OverArch {
  bool contactIsBottom;  // the contact is Roof's bottom line, else Base's top line
  bool archLeftToRight;
  int segment = 0;       // the arch is this segment of K1 (earlier ones lie left of it)
};

TSnap ContactKey(const OverArch& a) {
  return a.contactIsBottom ? TSnap{"Roof", 0, BoundaryType::Bottom} : TSnap{"Base", 0, BoundaryType::Top};
}

void AddOverArch(StrataSection& s, const OverArch& a, std::vector<MyPoint> top) {
  using SK = StrataStruct;
  const TSnap key = ContactKey(a);
  if (a.contactIsBottom)
    s.Add("Roof", SK::Layer, {s.Pt(100, 100), s.Pt(1100, 100)}, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
  else
    s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
  const auto on = [&](int x) { return s.Pt(x, 400, key.SnappedToName, key.SnappedToIndex, key.SnappedToType); };
  StrataStruct& arch = s.Add("K1", SK::Layer, {});
  arch.MultipleSegments = a.segment > 0;
  arch.Segments.resize(std::size_t(a.segment + 1));
  for (int g = 0; g <= a.segment; ++g) {
    // The earlier segments: small arches further left.
    std::vector<MyPoint> line = g == a.segment
                                    ? std::vector<MyPoint>{on(400), s.Pt(500, 300), on(600)}
                                    : std::vector<MyPoint>{on(120 + 60 * g), s.Pt(135 + 60 * g, 380), on(150 + 60 * g)};
    if (!a.archLeftToRight)
      std::reverse(line.begin(), line.end());
    arch.Segments[std::size_t(g)].Top.Points = std::move(line);
  }
  StrataStruct& layer = s.Add("K3", SK::Layer, std::move(top));
  layer.Segments[0].Bottom.UseThis = "K1";
  layer.Segments[0].Bottom.UseThisIndex = a.segment;
  s.geo.RefreshBorrowedLines(int(s.strata.size()) - 1, 0);
}

std::vector<PolygonCase> Cases() {
  using SK = StrataStruct;
  std::vector<PolygonCase> c;
  c.push_back(Exact("lens running edge to edge",
               [](StrataSection& s) { s.Add("Pod", SK::Lense, {s.Pt(105, 300), s.Pt(600, 400), s.Pt(1095, 300)}); },
               {{100, 298}, {600, 400}, {1100, 298}, {1100, 650}, {100, 650}}));
  for (int dir : {1, 2}) {
    c.push_back(Exact(dir == 1 ? "top to bottom, fill left" : "top to bottom, fill right",
                 [dir](StrataSection& s) {
                   s.Add("Dyke", SK::Layer, {s.Pt(400, 55), s.Pt(450, 645)}).Segments[0].DirOfFill =
                       TFullBoundary::Dir(dir);
                 },
                 dir == 1 ? PixelLine{{399, 50}, {450, 650}, {100, 650}, {100, 50}}
                          : PixelLine{{399, 50}, {450, 650}, {1100, 650}, {1100, 50}},
                 dir));
  }
  for (int answer : {1, 2}) {
    c.push_back(Exact(answer == 1 ? "top to bottom, not chosen, answered left" : "top to bottom, not chosen, answered right",
                 [](StrataSection& s) { s.Add("Dyke", SK::Layer, {s.Pt(400, 55), s.Pt(450, 645)}); },
                 answer == 1 ? PixelLine{{399, 50}, {450, 650}, {100, 650}, {100, 50}}
                             : PixelLine{{399, 50}, {450, 650}, {1100, 650}, {1100, 50}},
                 answer, answer));
  }
  c.push_back(Exact("two-line layer ending near the corners",
               [](StrataSection& s) {
                 s.Add("Sand", SK::Layer, {s.Pt(105, 200), s.Pt(1095, 300)},
                       {s.Pt(105, 500), s.Pt(900, 560), s.Pt(1080, 645)});
               },
               {{100, 199}, {1100, 300}, {1100, 650}, {1090, 650}, {900, 560}, {100, 499}}));
  c.push_back(Exact("two-line layer across the section",
               [](StrataSection& s) {
                 s.Add("Sand", SK::Layer, {s.Pt(100, 200), s.Pt(1100, 250)}, {s.Pt(100, 400), s.Pt(1100, 450)});
               },
               {{100, 200}, {1100, 250}, {1100, 450}, {100, 400}}));
  c.push_back(Exact("two-line layer whose top was entered right to left",
               [](StrataSection& s) {
                 s.Add("Sand", SK::Layer, {s.Pt(1100, 250), s.Pt(100, 200)}, {s.Pt(100, 400), s.Pt(1100, 450)});
               },
               {{100, 200}, {1100, 250}, {1100, 450}, {100, 400}}));
  c.push_back(Exact("bottom line only, closed above",
               [](StrataSection& s) {
                 s.Add("Ground Surface", SK::GroundSurface, {}, {s.Pt(100, 300), s.Pt(600, 280), s.Pt(1100, 320)});
               },
               {{100, 300}, {600, 280}, {1100, 320}, {1100, 50}, {100, 50}}));
  c.push_back(Outline("lens closed along a shared line",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Pod", SK::Lense, {s.Pt(300, 400, "Base"), s.Pt(500, 300), s.Pt(700, 400, "Base")});
               },
               {{300, 400}, {500, 300}, {700, 400}}));
  c.push_back(Outline("layer pinching out where both lines end on the same line",
               [](StrataSection& s) {
                 s.Add("Floor", SK::Layer, {s.Pt(100, 500), s.Pt(1100, 500)}).UseCurveFit = false;
                 s.Add("Wedge", SK::Layer, {s.Pt(100, 300), s.Pt(800, 500, "Floor")},
                       {s.Pt(100, 450), s.Pt(800, 500, "Floor")});
               },
               {{100, 300}, {800, 500}, {100, 450}},
               5.0));
  c.push_back(Outline("internal snapping follows the other line",
               [](StrataSection& s) {
                 s.Add("Ridge", SK::Layer, {s.Pt(100, 300), s.Pt(600, 200), s.Pt(1100, 300)}).UseCurveFit = false;
                 s.Add("Cap", SK::Layer,
                       {s.Pt(100, 500), s.Pt(350, 250, "Ridge"), s.Pt(500, 220), s.Pt(850, 250, "Ridge"),
                        s.Pt(1100, 500)});
               },
               {{100, 500}, {350, 250}, {600, 200}, {850, 250}, {1100, 500}, {1100, 650}, {100, 650}},
               6.0));
  c.push_back(Exact("chain of borrowed lines",
               [](StrataSection& s) {
                 s.Add("Cap", SK::Layer, {s.Pt(100, 80), s.Pt(1100, 80)}, {s.Pt(100, 300), s.Pt(1100, 320)});
                 s.Add("Middle", SK::Layer, {}, {s.Pt(100, 500), s.Pt(1100, 500)}).Segments[0].Top.UseThis = "Cap";
                 s.Add("Upper", SK::Layer, {s.Pt(100, 100), s.Pt(1100, 100)}, {}).Segments[0].Bottom.UseThis =
                     "Middle";
                 for (int i = 0; i < int(s.strata.size()); ++i)
                   s.geo.RefreshBorrowedLines(i, 0);
               },
               {{100, 100}, {1100, 100}, {1100, 320}, {100, 300}}));
  // A lens ends where its end was placed on another stratum's line: it is
  // not carried along that line to the frame.
  c.push_back(Exact("lens whose last point lies on a contact",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Pod", SK::Lense, {s.Pt(300, 370), s.Pt(450, 340), s.Pt(600, 400, "Base")});
               },
               {{300, 370}, {450, 340}, {600, 400}}));
  c.push_back(Exact("lens from the left edge whose last point lies on a contact",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Pod", SK::Lense, {s.Pt(105, 370), s.Pt(450, 340), s.Pt(600, 402, "Base")});
               },
               {{100, 370}, {450, 340}, {600, 400}}));
  c.push_back(Exact("lens whose first point lies on a contact",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Pod", SK::Lense, {s.Pt(600, 398, "Base"), s.Pt(450, 340), s.Pt(300, 370)});
               },
               {{600, 400}, {450, 340}, {300, 370}}));
  // So does an alteration zone.
  c.push_back(Exact("alteration zone whose last point lies on a contact",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Zone", SK::AlterationZone,
                       {s.Pt(300, 370), s.Pt(450, 300), s.Pt(520, 360), s.Pt(600, 401, "Base")});
               },
               {{300, 370}, {450, 300}, {520, 360}, {600, 400}}));
  c.push_back(Exact("alteration zone whose first point lies on a contact",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)}).UseCurveFit = false;
                 s.Add("Zone", SK::AlterationZone, {s.Pt(600, 399, "Base"), s.Pt(450, 300), s.Pt(300, 370)});
               },
               {{600, 400}, {450, 300}, {300, 370}}));
  // A layer over an arch that another layer's top draws on a contact, its
  // bottom borrowing that top: its top starts or ends on the same contact,
  // or on the frame.
  const OverArch arches[] = {{false, true}, {false, false}, {true, true}, {true, false}, {false, true, 2},
                             {true, false, 2}};
  for (const OverArch& a : arches) {
    const std::string how = std::string(a.contactIsBottom ? "on a bottom line" : "on a top line") +
                            (a.archLeftToRight ? ", arch left to right" : ", arch right to left") +
                            (a.segment ? ", third segment" : "");
    const auto name = [&](const char* what) { return what + (", " + how); };
    const TSnap key = ContactKey(a);
    const auto on = [key](const StrataSection& s, int x) {
      return s.Pt(x, 400, key.SnappedToName, key.SnappedToIndex, key.SnappedToType);
    };
    const std::vector<QPoint> notInside{{150, 60}, {150, 380}, {500, 350}, {700, 500}, {1050, 600}};
    PolygonCase right = Outline(name("layer over an arch, from the contact to the right edge"),
                                [a, on](StrataSection& s) {
                                  AddOverArch(s, a, {on(s, 300), s.Pt(500, 250), s.Pt(1095, 200)});
                                },
                                {{300, 400}, {500, 250}, {1100, 199}, {1100, 400}, {600, 400}, {500, 300}, {400, 400}},
                                3.0);
    right.inside = {{800, 300}, {1090, 390}, {350, 385}, {500, 280}};
    right.outside = notInside;
    right.outside.push_back({800, 150});
    c.push_back(right);
    PolygonCase left = Outline(name("layer over an arch, from the left edge to the contact"),
                               [a, on](StrataSection& s) {
                                 AddOverArch(s, a, {s.Pt(105, 200), s.Pt(500, 250), on(s, 700)});
                               },
                               {{100, 199}, {500, 250}, {700, 400}, {600, 400}, {500, 300}, {400, 400}, {100, 400}},
                               3.0);
    left.inside = {{250, 300}, {110, 390}, {650, 385}, {500, 280}};
    left.outside = {{1050, 60}, {1050, 380}, {500, 350}, {300, 500}, {150, 150}};
    c.push_back(left);
    PolygonCase up = Outline(name("layer over an arch, from the contact to the top edge"),
                             [a, on](StrataSection& s) {
                               AddOverArch(s, a, {on(s, 300), s.Pt(500, 250), s.Pt(900, 50)});
                             },
                             {{300, 400}, {500, 250}, {900, 50}, {1100, 50}, {1100, 400}, {600, 400}, {500, 300},
                              {400, 400}},
                             3.0);
    up.inside = {{1000, 100}, {800, 300}, {350, 385}};
    up.outside = notInside;
    c.push_back(up);
    PolygonCase both = Outline(name("layer over an arch, from the contact to the contact"),
                               [a, on](StrataSection& s) {
                                 AddOverArch(s, a, {on(s, 300), s.Pt(500, 250), on(s, 700)});
                               },
                               {{300, 400}, {500, 250}, {700, 400}, {600, 400}, {500, 300}, {400, 400}}, 3.0);
    both.inside = {{350, 385}, {650, 385}, {500, 280}};
    both.outside = notInside;
    both.outside.push_back({900, 300});
    c.push_back(both);
  }
  // The frame leads only to a point on it: a line ending inside the section
  // is joined straight on, not by a walk round the whole frame.
  {
    PolygonCase c1 = Outline("layer over an arch on a contact that ends inside the section",
                             [](StrataSection& s) {
                               AddOverArch(s, {false, true}, {s.Pt(300, 400, "Base"), s.Pt(500, 250), s.Pt(1095, 200)});
                               s.strata[0].Segments[0].Top.Points.back().X = s.Pt(900, 400).X;
                             },
                             {{300, 400}, {500, 250}, {1100, 199}, {900, 400}, {600, 400}, {500, 300}, {400, 400}},
                             3.0);
    c1.inside = {{800, 300}, {350, 385}};
    c1.outside = {{150, 60}, {1050, 380}, {500, 350}, {700, 500}};
    c.push_back(c1);
    PolygonCase c2 = Outline("two-line layer whose top starts inside the section",
                             [](StrataSection& s) {
                               s.Add("Sand", SK::Layer, {s.Pt(400, 200), s.Pt(1095, 200)},
                                     {s.Pt(105, 500), s.Pt(1095, 500)});
                             },
                             {{400, 200}, {1100, 200}, {1100, 500}, {100, 500}});
    c2.inside = {{700, 350}};
    c2.outside = {{150, 100}, {700, 100}, {700, 600}};
    c.push_back(c2);
    PolygonCase c3 = Outline("top line only, starting on a line that ends inside the section on both sides",
                             [](StrataSection& s) {
                               s.Add("Sill", SK::Intrusion, {s.Pt(200, 400), s.Pt(900, 400)}).UseCurveFit = false;
                               s.Add("Cap", SK::Layer,
                                     {s.Pt(300, 400, "Sill"), s.Pt(500, 250), s.Pt(1095, 200)});
                             },
                             {{200, 400}, {300, 400}, {500, 250}, {1100, 199}}, 3.0);
    c3.inside = {{600, 280}};
    c3.outside = {{150, 60}, {700, 500}, {1050, 600}};
    c.push_back(c3);
  }
  // A layer thinning out inside the section, one of its lines another
  // stratum's line across the whole section: it ends where the end of its
  // own line lies on that line, not carried round the frame.
  {
    PolygonCase top = Outline("layer thinning out under a borrowed top line across the section",
                              [](StrataSection& s) {
                                s.Add("Clay", SK::Layer, {s.Pt(100, 100), s.Pt(1100, 100)},
                                      {s.Pt(100, 300), s.Pt(600, 350), s.Pt(1100, 400)});
                                s.Add("Peat", SK::Layer, {}, {s.Pt(105, 330), s.Pt(600, 350)})
                                    .Segments[0].Top.UseThis = "Clay";
                                s.geo.RefreshBorrowedLines(1, 0);
                              },
                              {{100, 300}, {600, 350}, {100, 330}}, 3.0);
    top.inside = {{300, 329}, {110, 315}};
    top.outside = {{800, 390}, {800, 600}, {300, 500}, {300, 200}};
    c.push_back(top);
    PolygonCase bottom = Outline("layer thinning out over a borrowed bottom line across the section",
                                 [](StrataSection& s) {
                                   s.Add("Sand", SK::Layer, {s.Pt(100, 400), s.Pt(600, 380), s.Pt(1100, 350)},
                                         {s.Pt(100, 600), s.Pt(1100, 600)});
                                   s.Add("Peat", SK::Layer, {s.Pt(105, 370), s.Pt(600, 380)}, {})
                                       .Segments[0].Bottom.UseThis = "Sand";
                                   s.geo.RefreshBorrowedLines(1, 0);
                                 },
                                 {{100, 370}, {600, 380}, {100, 400}}, 3.0);
    bottom.inside = {{300, 382}, {110, 385}};
    bottom.outside = {{800, 340}, {800, 60}, {300, 500}, {300, 300}};
    c.push_back(bottom);
  }
  // A layer thinning out to one point inside the section, that point lying
  // on another stratum's line to which one of its ends is snapped: it ends
  // at that point, not carried along that line.
  {
    PolygonCase pinch = Outline("layer thinning out to a point on a line one of its ends is snapped to",
                                [](StrataSection& s) {
                                  s.Add("Silt", SK::Layer, {s.Pt(100, 380), s.Pt(600, 350), s.Pt(1100, 300)},
                                        {s.Pt(100, 600), s.Pt(1100, 600)});
                                  s.Add("Peat", SK::Layer, {s.Pt(105, 320), s.Pt(600, 350, "Silt")},
                                        {s.Pt(105, 360), s.Pt(600, 350)});
                                },
                                {{100, 320}, {600, 350}, {100, 360}}, 3.0);
    pinch.inside = {{300, 340}};
    pinch.outside = {{900, 250}, {900, 400}, {900, 620}, {300, 500}};
    c.push_back(pinch);
  }
  c.push_back(Exact("snap to a segment that does not exist: the end stays",
               [](StrataSection& s) {
                 s.Add("Base", SK::Layer, {s.Pt(100, 400), s.Pt(1100, 400)});
                 s.Add("Pod", SK::Lense, {s.Pt(300, 400, "Base", 7), s.Pt(500, 300), s.Pt(700, 400, "Base", 7)});
               },
               {{300, 400}, {500, 300}, {700, 400}}));
  return c;
}

} // namespace

TEST(SegmentPolygons, TableOfStratumConfigurations) {
  for (const PolygonCase& c : Cases()) {
    StrataSection s;
    int asked = 0;
    s.geo.AskFillDirection = [&] {
      ++asked;
      return c.fillAnswer;
    };
    c.setup(s);
    StrataStruct& subject = s.strata.back();
    PixelLine top, bottom;
    const PixelLine polygon = s.geo.ConvertLayer(subject, 0, top, bottom);
    if (!c.exact.empty()) {
      EXPECT_EQ(polygon, c.exact) << c.name;
    } else {
      EXPECT_TRUE(FollowsOutline(polygon, c.outline, c.tolerance)) << c.name;
    }
    for (const QPoint& p : c.inside)
      EXPECT_TRUE(TStrataGeometry::PointInPolygon(polygon, p)) << c.name << ": (" << p.x() << ", " << p.y() << ")";
    for (const QPoint& p : c.outside)
      EXPECT_FALSE(TStrataGeometry::PointInPolygon(polygon, p)) << c.name << ": (" << p.x() << ", " << p.y() << ")";
    EXPECT_EQ(asked, c.fillAnswer ? 1 : 0) << c.name;
    if (c.dirAfter >= 0) {
      EXPECT_EQ(int(subject.Segments[0].DirOfFill), c.dirAfter) << c.name;
    }
    // The out lines are part of the polygon.
    for (const QPoint& p : top)
      EXPECT_NE(std::find(polygon.begin(), polygon.end(), p), polygon.end()) << c.name;
    for (const QPoint& p : bottom)
      EXPECT_NE(std::find(polygon.begin(), polygon.end(), p), polygon.end()) << c.name;
    // Converting again gives the same polygon and asks nothing more.
    PixelLine top2, bottom2;
    EXPECT_EQ(s.geo.ConvertLayer(subject, 0, top2, bottom2), polygon) << c.name;
    EXPECT_LE(asked, 1) << c.name;
  }
}

TEST(SegmentPolygons, OutLinesOfTheBuilders) {
  StrataSection s;
  s.Add("Sand", StrataStruct::Layer, {s.Pt(105, 200), s.Pt(1095, 300)},
        {s.Pt(105, 500), s.Pt(900, 560), s.Pt(1080, 645)});
  PixelLine top, bottom;
  s.geo.ConvertLayer(s.strata[0], 0, top, bottom);
  EXPECT_EQ(top, (PixelLine{{100, 199}, {1100, 300}}));
  EXPECT_EQ(bottom, (PixelLine{{1090, 650}, {900, 560}, {100, 499}}));

  s.Add("Pod", StrataStruct::Lense, {s.Pt(105, 300), s.Pt(600, 400), s.Pt(1095, 300)});
  PixelLine lensTop, lensBottom{{5, 5}};
  const PixelLine polygon = s.geo.ConvertLayer(s.strata[1], 0, lensTop, lensBottom);
  EXPECT_EQ(lensTop, polygon);
  EXPECT_EQ(lensBottom, (PixelLine{{5, 5}}));
}

TEST(SegmentPolygons, BrokenInputsGiveEmptyOrPlainPolygons) {
  StrataSection s;
  PixelLine top{{7, 7}}, bottom{{8, 8}};
  // No segment, a segment index out of range, both lines empty.
  StrataStruct& empty = s.Add("Empty", StrataStruct::Layer, {});
  EXPECT_TRUE(s.geo.ConvertLayer(empty, 0, top, bottom).empty());
  EXPECT_TRUE(s.geo.ConvertLayer(empty, 1, top, bottom).empty());
  EXPECT_TRUE(s.geo.ConvertLayer(empty, -1, top, bottom).empty());
  EXPECT_EQ(top, (PixelLine{{7, 7}}));
  EXPECT_EQ(bottom, (PixelLine{{8, 8}}));

  // One-point lines, at every curve order: no crash, the point stays.
  for (int degree : {1, 2, 3, 1000}) {
    s.geo.CurveFitDegree = degree;
    StrataStruct& dot = s.Add("Dot", StrataStruct::Layer, {s.Pt(500, 300)});
    PixelLine t, b;
    const PixelLine p = s.geo.ConvertLayer(dot, 0, t, b);
    ASSERT_FALSE(p.empty()) << degree;
    for (const QPoint& q : p)
      EXPECT_EQ(q, QPoint(500, 300)) << degree;
    StrataStruct& two = s.Add("Two", StrataStruct::Layer, {s.Pt(500, 300)}, {s.Pt(500, 400)});
    EXPECT_FALSE(s.geo.ConvertLayer(two, 0, t, b).empty()) << degree;
    // A line snapped to itself, end to end.
    StrataStruct& self = s.Add("Self", StrataStruct::Lense, {s.Pt(300, 300, "Self"), s.Pt(600, 200), s.Pt(900, 300, "Self")});
    EXPECT_FALSE(s.geo.ConvertLayer(self, 0, t, b).empty()) << degree;
  }
}

TEST(SegmentPolygons, PointsBeyondTheDrawableRangeAreClippedNotDropped) {
  PixelLine square{{-500, 100}, {500, 100}, {500, 500}, {-500, 500}};
  TStrataGeometry::RemoveOutOfRangePoints(square);
  EXPECT_EQ(square, (PixelLine{{1, 100}, {500, 100}, {500, 500}, {1, 500}}));

  PixelLine line{{-100, 200}, {300, 200}, {20000, 200}};
  TStrataGeometry::RemoveOutOfRangePoints(line, false);
  EXPECT_EQ(line, (PixelLine{{1, 200}, {300, 200}, {10000, 200}}));

  PixelLine inside{{1, 1}, {10000, 1}, {10000, 10000}};
  const PixelLine before = inside;
  TStrataGeometry::RemoveOutOfRangePoints(inside);
  EXPECT_EQ(inside, before);

  PixelLine gone{{-5, -5}, {-10, -5}, {-10, -10}};
  TStrataGeometry::RemoveOutOfRangePoints(gone);
  EXPECT_TRUE(gone.empty());

  // A section area wider than the range, as on a printer page: the fill
  // still covers the area up to the range's edge below the line.
  StrataSection s;
  s.templ.Fence.FenceRect = TRect{100, 50, 12000, 650};
  s.options.MMXmax = (12000 - 100) * 0.125;  // the data reach across it
  s.Add("Pod", StrataStruct::Lense, {s.Pt(100, 300), s.Pt(12000, 300)});
  PixelLine top, bottom;
  const PixelLine polygon = s.geo.ConvertLayer(s.strata[0], 0, top, bottom);
  EXPECT_EQ(polygon, (PixelLine{{100, 300}, {10000, 300}, {10000, 650}, {100, 650}}));
  EXPECT_TRUE(TStrataGeometry::PointInPolygon(polygon, {9990, 600}));
}

// A page laid out for a printer (13 200 dots across at 1200 dpi) or zoomed
// in has section areas beyond 10 000 pixels: nothing on the page is cut,
// the range follows the page.
TEST(SegmentPolygons, ThePageOfAPrinterKeepsItsStrataWhole) {
  StrataSection s;
  s.templ.Page.PageRect = TRect{0, 0, 13200, 10200};
  s.templ.Fence.FenceRect = TRect{100, 50, 12000, 650};
  s.options.MMXmax = (12000 - 100) * 0.125;  // the data reach across it
  s.Add("Pod", StrataStruct::Lense, {s.Pt(100, 300), s.Pt(12000, 300)});
  PixelLine top, bottom;
  const PixelLine polygon = s.geo.ConvertLayer(s.strata[0], 0, top, bottom);
  EXPECT_EQ(polygon, (PixelLine{{100, 300}, {12000, 300}, {12000, 650}, {100, 650}}));
  EXPECT_TRUE(TStrataGeometry::PointInPolygon(polygon, {11990, 600}));
}

// A line of hundreds of thousands of points (a damaged or generated line, or
// its fitted curve) keeps only the points that change what it covers, so
// the region made from it stays cheap; the pixels it runs through stay.
TEST(SegmentPolygons, VeryLongLinesAreThinnedToWhatTheyCover) {
  PixelLine line;
  for (int i = 0; i < 200000; ++i) line.push_back(QPoint(10 + i / 400, 100 + (i * 7) % 13));
  TStrataGeometry::RemoveOutOfRangePoints(line, false);
  EXPECT_LE(line.size(), 4u * 500u);
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.front(), QPoint(10, 100));
  // Every column still reaches from its lowest to its highest point.
  for (int x = 10; x < 510; ++x) {
    int lo = 1000, hi = -1;
    for (const QPoint& p : line)
      if (p.x() == x) lo = std::min(lo, p.y()), hi = std::max(hi, p.y());
    EXPECT_EQ(lo, 100) << x;
    EXPECT_EQ(hi, 112) << x;
  }
  // Lines of ordinary length are left as they are, repeats included.
  PixelLine shortLine{{5, 5}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10}};
  const PixelLine before = shortLine;
  TStrataGeometry::RemoveOutOfRangePoints(shortLine, false);
  EXPECT_EQ(shortLine, before);
}
