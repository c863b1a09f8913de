// Boreholes on the map: hit test, symbol, label and trace drawing, selection
// mode, and handing a borehole to the log program.
#include "BoreholeClass.h"
#include "LocationMapForm.h"
#include "MapClass.h"
#include "MapDocFixture.h"
#include "NewBoreholeForm.h"

#include "Canvas.h"
#include "Dialogs.h"
#include "FontDialog.h"
#include "MessageNumbers.h"
#include "RegIniFile.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QWidget>
#include <optional>
#include <vector>
#include <gtest/gtest.h>

using namespace mapwerk;
using mapedit_test::InkBox;
using mapedit_test::InkCount;
using mapedit_test::WhiteImage;

namespace {

// Checks how the map's borehole collection finds, draws, labels and hands over boreholes. Most
// tests build a Holes value, whose constructor prepares a plain map transform and links the
// collection to it before a borehole is added. The tests then either draw into a white image and
// look at the ink, or run the commands that ask a question and start a program. Program starts,
// the entry form and the message boxes are replaced by callbacks, so a test sees what would be
// passed on and decides how it turns out.
struct Holes {
  Holes() {
    mapedit_test::PlainTransform(map);
    holes.MapClass = &map;
  }
  // Takes the collar in picture pixels and stores map coordinates: x is kept, y is turned over
  // because map y grows upwards in a picture 200 high. Pixel (100, 120) becomes X 100, Y 80. The
  // returned reference points into the list; callers set further fields through it before they add
  // another borehole.
  SLog& Add(const QString& number, int px, int py) {
    SLog b;
    b.BoreholeNumber = number;
    b.X = px;
    b.Y = 200.0 - py;
    holes.Boreholes.push_back(b);
    return holes.Boreholes.back();
  }
  // Declared ahead of the collection, which holds a pointer to it. Members are destroyed in
  // reverse order, so the map outlives its user.
  TMapClass map;
  TBoreholeClass holes;
};

// Answers every question with yes and records the texts and captions.
struct Boxes {
  // One answer serves all questions asked while the object lives; plat::IDNO plays a person who
  // declines. The callback captures this, so the object must stay where it was built.
  explicit Boxes(int answer = plat::IDYES)
      : scope([this, answer](const plat::MessageRequest& r) {
          texts << r.text;
          captions << r.caption;
          return answer;
        }) {}
  // Parallel lists: entry i of both belongs to the same box. They come before the scope so that
  // they exist before the first box can be recorded and until the answerer has gone.
  QStringList texts, captions;
  plat::ScopedAnswerers scope;
};

// The running test program is a file sure to exist, so a check for the program's presence passes.
// It is not started again, because the tests put a callback in StartProgram.
QString ExistingProgram() { return QCoreApplication::applicationFilePath(); }

} // namespace

// The cases fit a circle around the collar whose radius in pixels equals the zoom, edge included.
// At zoom 3 the point (102, 102) is about 2.83 away and hits, (103, 100) is exactly 3 away and
// hits, and (103, 101) is about 3.16 away and misses.
TEST(MapBoreholes, HitRadiusFollowsTheZoomAndTheFirstBoreholeWins) {
  struct Case {
    double zoom;
    QPoint mouse;
    int index;
  } cases[] = {
      {1.0, {100, 100}, 0}, {1.0, {101, 100}, 0}, {1.0, {101, 101}, kNoHit}, {1.0, {102, 100}, kNoHit},
      {3.0, {102, 102}, 0}, {3.0, {103, 100}, 0}, {3.0, {103, 101}, kNoHit}, {0.5, {100, 100}, 0},
      {0.5, {101, 100}, kNoHit},
  };
  for (const Case& c : cases) {
    Holes h;
    h.map.ZoomFactor = c.zoom;
    h.Add("A", 100, 100);
    h.Add("B", 100, 100); // same collar: the first in the list wins
    // A marker text: that a miss leaves the status text alone only shows if something stood there
    // before.
    h.holes.StatusText = QStringLiteral("before");
    EXPECT_EQ(h.holes.HitTest(c.mouse), c.index) << c.zoom << " " << c.mouse.x() << "," << c.mouse.y();
    if (c.index == 0) {
      EXPECT_EQ(h.holes.HitIndex, 0);
      EXPECT_EQ(h.holes.HitCursor, MapCursor::HandPoint);
      EXPECT_EQ(h.holes.StatusText, QStringLiteral("Open Borehole in Lodrin -- Double Click"));
    } else {
      EXPECT_EQ(h.holes.StatusText, QStringLiteral("before"));
    }
  }
  Holes empty;
  EXPECT_EQ(empty.holes.HitTest({0, 0}), kNoHit);
}

// Draws the same borehole without and with a number and compares the two ink boxes. The number
// must add ink above the symbol and leave the lowest ink row where it was.
TEST(MapBoreholes, StraightBoreholeDrawsItsSymbolRightOfTheCollarAndItsNumberAbove) {
  auto draw = [](const QString& number) {
    Holes h;
    h.Add(number, 100, 120).WellSymbol = 'X';
    QImage image = WhiteImage();
    plat::Canvas canvas(&image);
    h.holes.DrawAll(canvas, IdentityOutputScale(), 1.0);
    EXPECT_EQ(canvas.Font().Name, QStringLiteral("Arial")) << "the label font is left on the canvas";
    EXPECT_EQ(canvas.Font().Size(), 8);
    canvas.End();
    return image;
  };
  // An empty number draws no label, so this box bounds the symbol alone.
  const QRect symbol = InkBox(draw(QString()));
  ASSERT_FALSE(symbol.isEmpty());
  EXPECT_GE(symbol.left(), 100) << "the symbol cell starts at the collar's x";
  EXPECT_LT(symbol.top(), 120);
  EXPECT_GT(symbol.bottom(), 120) << "the symbol cell is centred on the collar's y";
  const QRect all = InkBox(draw(QStringLiteral("BH1")));
  EXPECT_GE(all.left(), 100);
  EXPECT_LT(all.top(), symbol.top()) << "the number stands above the symbol";
  EXPECT_EQ(all.bottom(), symbol.bottom());
}

// The number is left empty, so the measured ink height is the symbol's. The symbol size itself is
// not read; only its growth from one zoom to the other is checked.
TEST(MapBoreholes, SymbolSizeIsTwiceTheFontSizeTimesTheZoom) {
  auto symbolHeight = [](double zoom) {
    Holes h;
    h.Add("", 60, 100).WellSymbol = 'H';
    h.holes.SymbolFont.Name = QStringLiteral("Arial"); // the face is always "Vorn Symbols"
    QImage image = WhiteImage();
    plat::Canvas canvas(&image);
    h.holes.DrawAll(canvas, IdentityOutputScale(), zoom);
    // The label size is cut to a whole number and held at 1 or more: 8 * 1.0 gives 8, 8 * 2.0
    // gives 16.
    EXPECT_EQ(canvas.Font().Size(), std::max(1, int(8 * zoom))) << "label size";
    canvas.End();
    return InkBox(image).height();
  };
  const int one = symbolHeight(1.0), two = symbolHeight(2.0);
  EXPECT_GT(one, 5);
  // Glyph edges fall on whole pixels, so the ratio of the heights is not exactly 2; anything from
  // 1.65 to 2.35 passes.
  EXPECT_NEAR(double(two) / one, 2.0, 0.35);
}

// The trace runs from the collar at (100, 100) to the last reading, and the tick crosses it at a
// right angle there. Probing one pixel to either side of the end, across the trace, therefore
// meets the tick and not the trace.
TEST(MapBoreholes, DeviatedTraceGetsATickAcrossItsEndAndTheLabelByItsHeading) {
  struct Case {
    QPoint end;      // last reading, picture pixels
    bool tickAcrossX; // tick runs horizontally
    bool labelBelow;
  } cases[] = {
      {{100, 40}, true, true},   // due north: horizontal tick, label below the collar
      {{170, 100}, false, false}, // due east: vertical tick, label above
      {{30, 100}, false, false},  // due west
  };
  for (const Case& c : cases) {
    Holes h;
    SLog& b = h.Add("DEV", 100, 100);
    // A space as the symbol, so that the ink counted around the collar tells about the label.
    b.WellSymbol = ' ';
    b.DevSurvey.Deviated = 1;
    SReadingPoint r;
    r.X = c.end.x();
    // The same turn of y as in Holes::Add: picture row 40 becomes map Y 160, north of the collar's
    // 100.
    r.Y = 200.0 - c.end.y();
    b.DevSurvey.Readings.push_back(r);
    QImage image = WhiteImage();
    plat::Canvas canvas(&image);
    h.holes.DrawAll(canvas, IdentityOutputScale(), 1.0);
    canvas.End();
    const int ex = c.end.x(), ey = c.end.y();
    if (c.tickAcrossX) {
      // The mask drops the alpha byte, so any colour other than pure white counts as ink.
      EXPECT_NE(image.pixel(ex + 1, ey) & 0xFFFFFF, 0xFFFFFFu);
      EXPECT_NE(image.pixel(ex - 1, ey) & 0xFFFFFF, 0xFFFFFFu);
    } else {
      EXPECT_NE(image.pixel(ex, ey + 1) & 0xFFFFFF, 0xFFFFFFu);
      EXPECT_NE(image.pixel(ex, ey - 1) & 0xFFFFFF, 0xFFFFFFu);
    }
    // The label is centred on the collar's x, above or below the collar.
    const int below = InkCount(image, 80, 104, 120, 140);
    // The two regions leave out rows 96 to 103, where a trace to the east or west runs along the
    // collar's row.
    const int above = InkCount(image, 80, 60, 120, 96);
    // With the trace going north, its own ink lies in the upper region, so only the lower count
    // says anything about the label there.
    if (c.labelBelow) {
      EXPECT_GT(below, 5);
    } else {
      EXPECT_GT(above, 5);
      EXPECT_EQ(InkCount(image, 80, 104, 98, 140), 0);
    }
  }
}

// Offsets are in picture pixels, y downwards. In these cases a keeps its sign, and b is negated
// only for (-5, -5) and (5, 5), where both offsets have the same sign. With a zero offset b stays
// as it was, as (0, -5) and (5, 0) show.
TEST(MapBoreholes, TraceQuadrantSignsTheTick) {
  struct Case {
    int dx, dy, q, a, b;
  } cases[] = {{5, -5, 1, 2, 3}, {-5, -5, 2, 2, -3}, {0, -5, 2, 2, 3}, {-5, 5, 3, 2, 3},
               {0, 0, 3, 2, 3},  {5, 5, 4, 2, -3},   {5, 0, 4, 2, 3}};
  for (const Case& c : cases) {
    // Set afresh for each case, because the call changes its arguments in place.
    int a = 2, b = 3;
    EXPECT_EQ(TraceQuadrant(c.dx, c.dy, a, b), c.q) << c.dx << "," << c.dy;
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b) << c.dx << "," << c.dy;
  }
}

TEST(MapBoreholes, SelectionModeDrawsOnlyListedBoreholesWithTheSelectedFonts) {
  Holes h;
  h.Add("B1", 40, 100).WellSymbol = 'X';
  h.Add("B2", 140, 100).WellSymbol = 'X';
  // One id is padded with spaces and one differs in case from its borehole: the first must still
  // match, the second must not.
  h.holes.SelectedIds = {QStringLiteral("  B1 "), QStringLiteral("b2")};
  h.holes.SelLabelFont.Color = 0x000000FF; // red
  h.holes.SelSymbolFont.Color = 0x000000FF;
  h.holes.UseSelection = true;
  h.holes.ShowAllBoreholes = false;
  h.holes.ShowSelectedBoreholes = true;
  QImage image = WhiteImage();
  {
    plat::Canvas canvas(&image);
    h.holes.DrawAll(canvas, IdentityOutputScale(), 1.0);
  }
  EXPECT_GT(InkCount(image, 38, 60, 100, 130), 10);
  EXPECT_EQ(InkCount(image, 138, 0, 200, 200), 0) << "b2 differs in case and is not selected";
  // The colour value set above has red in its lowest byte, while an image pixel has it in the
  // highest of its three, so 0x0000FF is looked for as 0xFF0000.
  bool red = false;
  for (int y = 60; y < 130; ++y)
    for (int x = 38; x < 100; ++x) red = red || (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
  EXPECT_TRUE(red);

  // Outside selection mode every borehole is drawn with the plain fonts.
  h.holes.UseSelection = false;
  // A fresh image, since the red ink of the first pass would otherwise still be there. The ids
  // stay listed, which shows that the switch alone decides.
  image = WhiteImage();
  {
    plat::Canvas canvas(&image);
    h.holes.DrawAll(canvas, IdentityOutputScale(), 1.0);
  }
  EXPECT_GT(InkCount(image, 138, 60, 200, 130), 10);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_NE(image.pixel(x, y) & 0xFFFFFF, 0xFF0000u);
}

TEST(MapBoreholes, LabelsDrawnInOnePassLookAsEachDrawnAlone) {
  // Selected and plain boreholes alternate, so one pass switches between the
  // symbol and label fonts of both kinds at every borehole; each borehole's
  // strip must look as it does drawn alone on a canvas of its own.
  struct Hole {
    QString number;
    int x, y;
    char symbol;
  };
  // Columns are 90 apart and rows 110, and a strip is 90 wide and 100 high, so strips do not
  // overlap. The strip of B0 covers x 0 to 89 and y 10 to 109, that of B4 y 120 to 219.
  const std::vector<Hole> holes = {{"B0", 45, 60, 'X'},  {"B1", 135, 60, 'Y'},  {"B2", 225, 60, 'X'},
                                   {"B3", 315, 60, 'Z'}, {"B4", 45, 170, 'Y'}, {"B5", 135, 170, 'Z'}};
  // Uses the same selection and fonts for the whole list as for a single borehole, so the only
  // difference between the pictures is which boreholes share the pass.
  const auto draw = [&](const std::vector<Hole>& list) {
    Holes h;
    h.holes.UseSelection = true;
    h.holes.SelectedIds = {QStringLiteral("B1"), QStringLiteral("B3"), QStringLiteral("B4")};
    h.holes.SelLabelFont.Color = 0x000000FF;  // red
    h.holes.SelSymbolFont.Size = 12;
    h.holes.SelLabelFont.Size = 11;
    for (const Hole& hole : list) h.Add(hole.number, hole.x, hole.y).WellSymbol = hole.symbol;
    QImage image = WhiteImage(360, 230);
    {
      plat::Canvas canvas(&image);
      h.holes.DrawAll(canvas, IdentityOutputScale(), 1.5);
    }
    return image;
  };
  const QImage together = draw(holes);
  // Starts white and receives the strips one by one. Ink of the joint picture outside the strips
  // has no counterpart here and fails the final comparison.
  QImage apart = WhiteImage(360, 230);
  for (const Hole& hole : holes) {
    const QImage alone = draw({hole});
    const QRect strip(hole.x - 45, hole.y - 50, 90, 100);
    // A strip without ink would match without proving anything. QRect's right() and bottom() name
    // the last column and row inside, hence the + 1.
    ASSERT_GT(InkCount(alone, strip.left(), strip.top(), strip.right() + 1, strip.bottom() + 1), 0) << hole.number.toStdString();
    // Cutting the ink box by the strip leaves it unchanged only if it lies wholly inside; ink
    // beyond the strip would be lost in the copy.
    ASSERT_EQ(InkBox(alone) & strip, InkBox(alone)) << hole.number.toStdString() << ": drawn outside its strip";
    for (int y = strip.top(); y <= strip.bottom(); ++y)
      for (int x = strip.left(); x <= strip.right(); ++x) apart.setPixel(x, y, alone.pixel(x, y));
  }
  EXPECT_EQ(together, apart);
}

// Spaces at the ends are ignored both in the listed id and in the one asked for. With nothing
// listed, no id is selected.
TEST(MapBoreholes, IsSelectedIdTrimsButKeepsTheCase) {
  TBoreholeClass holes;
  EXPECT_FALSE(holes.IsSelectedId(QStringLiteral("A")));
  holes.SelectedIds = {QStringLiteral(" A-1 ")};
  EXPECT_TRUE(holes.IsSelectedId(QStringLiteral("A-1  ")));
  EXPECT_FALSE(holes.IsSelectedId(QStringLiteral("a-1")));
}

TEST(MapBoreholes, EditInLodrinStartsTheProgramWithAnArgumentList) {
  Holes h;
  h.Add("First", 10, 10);
  // Quotes and spaces in the number would need escaping in a joined command line; as an entry of
  // its own in the argument list it arrives unchanged.
  h.Add("B \"7\" x", 100, 100);
  // The command takes its borehole from HitIndex, which HitTest sets on a hit. Index 1 shows that
  // it does not simply use the first one.
  h.holes.HitIndex = 1;
  QString program;
  QStringList arguments;
  h.holes.StartProgram = [&](const QString& p, const QStringList& a) {
    program = p;
    arguments = a;
    return true;
  };
  Boxes boxes;
  h.holes.EditInLodrin(ExistingProgram(), QStringLiteral("P 12"));
  EXPECT_EQ(boxes.texts, QStringList({"Edit borehole B \"7\" x in Lodrin?"}));
  EXPECT_EQ(boxes.captions, QStringList({"Edit Borehole"}));
  EXPECT_EQ(program, ExistingProgram());
  EXPECT_EQ(arguments, QStringList({"P 12", "B \"7\" x"}));
}

TEST(MapBoreholes, EditInLodrinReportsAMissingOrFailingProgram) {
  // No program in the settings nor in the log program's own settings.
  {
    Holes h;
    h.Add("A", 10, 10);
    h.holes.HitIndex = 0;
    bool started = false;
    // Notes the call and reports success in one expression.
    h.holes.StartProgram = [&](const QString&, const QStringList&) { return started = true; };
    Boxes boxes;
    h.holes.EditInLodrin(QStringLiteral("/nowhere/lodrin4"), QStringLiteral("P"));
    EXPECT_FALSE(started);
    // The question comes before the search for the program, so the error is the second box.
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[1], QStringLiteral("Cannot find Lodrin program."));
    EXPECT_EQ(boxes.captions[1], QStringLiteral("Error"));
  }
  // Found through the log program's own settings, but it does not start.
  {
    const QString folder = cwtest::TempDir("lodrin");
    QFile exe(QDir(folder).filePath(QStringLiteral("lodrin4.exe")));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    // An empty file is enough: the search only has to find it, and the callback stands for the
    // start.
    exe.close();
    plat::TRegIniFile(QStringLiteral("Software\\Vorn\\Lodrin4"))
        .WriteString(QStringLiteral("Directories"), QStringLiteral("Lodrin"), folder);
    Holes h;
    h.Add("A", 10, 10);
    h.holes.HitIndex = 0;
    QString program;
    h.holes.StartProgram = [&](const QString& p, const QStringList&) {
      program = p;
      return false;
    };
    Boxes boxes;
    h.holes.EditInLodrin(QString(), QStringLiteral("P"));
    // The path joins the folder from the log program's settings with the file name lodrin4.exe.
    EXPECT_EQ(program, exe.fileName());
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Cannot open Lodrin program."));
    // Takes the folder out of the settings again; the missing-program case above counts on none
    // being found there.
    plat::TRegIniFile(QStringLiteral("Software\\Vorn\\Lodrin4"))
        .WriteString(QStringLiteral("Directories"), QStringLiteral("Lodrin"), QString());
  }
  // Answered no: nothing else happens.
  {
    Holes h;
    h.Add("A", 10, 10);
    h.holes.HitIndex = 0;
    bool started = false;
    h.holes.StartProgram = [&](const QString&, const QStringList&) { return started = true; };
    Boxes boxes(plat::IDNO);
    h.holes.EditInLodrin(ExistingProgram(), QStringLiteral("P"));
    EXPECT_FALSE(started);
    EXPECT_EQ(boxes.texts.size(), 1);
  }
}

// The question comes first and the entry form second. A No must keep the form from opening, and a
// form left without confirmation must leave the list as it was.
TEST(MapBoreholes, StartNewAddsTheBoreholeOnlyWhenConfirmed) {
  // Cancelled at the question, or in the entry form: nothing is added.
  for (bool atQuestion : {true, false}) {
    Holes h;
    bool asked = false;
    h.holes.AskNewBorehole = [&](SNewBorehole&) {
      asked = true;
      return false;
    };
    h.holes.StartProgram = [](const QString&, const QStringList&) { return true; };
    Boxes boxes(atQuestion ? plat::IDNO : plat::IDYES);
    h.holes.StartNew(ExistingProgram(), QStringLiteral("P"), 10.0f, 10.0f);
    EXPECT_EQ(asked, !atQuestion);
    EXPECT_TRUE(h.holes.Boreholes.empty());
    EXPECT_EQ(boxes.texts.first(), QStringLiteral("Are you sure you want to add a new Borehole in Lodrin?"));
    EXPECT_EQ(boxes.captions.first(), QStringLiteral("Add Borehole"));
  }
}

TEST(MapBoreholes, StartNewHandsSevenTextsToTheProgramAndAddsTheBoreholeEvenWhenItFails) {
  Holes h;
  h.map.MinHor = 512300.004;
  h.map.MinVert = 4100000.0;
  SNewBorehole seen;
  h.holes.AskNewBorehole = [&](SNewBorehole& e) {
    // Copied before the fields are overwritten, so the test can check what the form was opened
    // with.
    seen = e;
    e.BoreholeID = QStringLiteral("  NEW-1 ");
    e.XCoord = 512345.67;
    e.YCoord = 4100123.45;
    e.Depth = 12.5;
    e.Elevation = 101.25;
    e.SymbolCode = 40;
    return true;
  };
  QStringList arguments;
  // Reports a failed start; the error box appears, yet the borehole is in the list afterwards.
  h.holes.StartProgram = [&](const QString&, const QStringList& a) {
    arguments = a;
    return false;
  };
  Boxes boxes;
  // The fractions of the pressed point are dropped first. 45 gives 512300.004 + 45 = 512345.004,
  // which rounds to 512345.00; row 150 of 200 lies 50 above the lower edge, so y is 4100050.
  h.holes.StartNew(ExistingProgram(), QStringLiteral("P9"), 45.9f, 150.2f);
  // The form opens on the pressed point rounded to two decimals.
  EXPECT_DOUBLE_EQ(seen.XCoord, 512345.0);
  EXPECT_DOUBLE_EQ(seen.YCoord, 4100050.0);
  EXPECT_EQ(seen.BoreholeID, QString());
  EXPECT_EQ(seen.SymbolCode, 43);
  // The id goes out trimmed, and numbers are written without padding zeros: 12.5, not 12.50. The
  // order is fixed by position, as no entry carries a name.
  EXPECT_EQ(arguments, QStringList({"P9", "NEW-1", "512345.67", "4100123.45", "12.5", "101.25", "40"}));
  EXPECT_EQ(boxes.texts.last(), QStringLiteral("Cannot open Lodrin program."));
  ASSERT_EQ(h.holes.Boreholes.size(), 1u);
  const SLog& b = h.holes.Boreholes[0];
  EXPECT_EQ(b.BoreholeNumber, QStringLiteral("NEW-1"));
  EXPECT_DOUBLE_EQ(b.X, 512345.67);
  EXPECT_DOUBLE_EQ(b.Y, 4100123.45);
  EXPECT_DOUBLE_EQ(b.Depth, 12.5);
  EXPECT_DOUBLE_EQ(b.Elevation, 101.25);
  EXPECT_EQ(b.WellSymbol, 40);
  EXPECT_FALSE(b.DevSurvey.Deviated);
  EXPECT_TRUE(b.Trace.empty());
}

// With MainProgramHost off, both commands send a message to the registered window named MainForm
// instead of starting a program. The questions and the entry form still come first.
TEST(MapBoreholes, UnderTheLogProgramTheHostGetsTheRequests) {
  QWidget host;
  host.setObjectName(QStringLiteral("MainForm"));
  QString edited;
  tagMAPADDBOREHOLE added;
  added.BoreholeID = QStringLiteral("unset");
  // The last message parameter carries a pointer to the request, so the handler copies what it
  // needs while the message is being handled.
  plat::RegisterWindow(&host, [&](plat::UINT msg, plat::WPARAM, plat::LPARAM l) -> plat::LRESULT {
    if (msg == WM_LOGHOST_EDITBOREHOLE) edited = reinterpret_cast<const tagSTRING*>(l)->Text;
    if (msg == WM_LOGHOST_ADDBOREHOLE) added = *reinterpret_cast<const tagMAPADDBOREHOLE*>(l);
    return 0;
  });
  Holes h;
  h.Add("H-3", 10, 10);
  h.holes.MainProgramHost = false;
  h.holes.HitIndex = 0;
  bool started = false;
  h.holes.StartProgram = [&](const QString&, const QStringList&) { return started = true; };
  h.holes.AskNewBorehole = [](SNewBorehole& e) {
    e.BoreholeID = QStringLiteral("N");
    e.XCoord = 1.5;
    return true;
  };
  Boxes boxes;
  h.holes.EditInLodrin(ExistingProgram(), QStringLiteral("P"));
  h.holes.StartNew(ExistingProgram(), QStringLiteral("P"), 0.0f, 0.0f);
  EXPECT_FALSE(started);
  EXPECT_EQ(edited, QStringLiteral("H-3"));
  EXPECT_EQ(added.BoreholeID, QStringLiteral("N"));
  EXPECT_EQ(added.XCoord, QStringLiteral("1.5"));
  // Depth was not filled in by the form callback, so its default of 0 travels as text, as does the
  // default symbol code 43.
  EXPECT_EQ(added.Depth, QStringLiteral("0"));
  EXPECT_EQ(added.WellSymbol, QStringLiteral("43"));
  // H-3 and the new N: the map adds the borehole to its own list as well as telling the host.
  EXPECT_EQ(h.holes.Boreholes.size(), 2u);
}

// Goes through the form's command, so it covers the way from the dialog back to the collection's
// LabelFont: Cancel changes nothing, OK takes the chosen font.
TEST(MapBoreholes, LabelFontCommandTakesTheChosenFontOnOkOnly) {
  TLocationMapForm form;
  TBoreholeClass& holes = form.Document->BoreholeObjects;
  holes.LabelFont.Color = 0x00123456;
  const TVornFont before = holes.LabelFont;
  {
    plat::ScopedAnswerers answers(nullptr, [](QDialog&) { return int(plat::mrCancel); });
    form.IDFontBtnClick();
  }
  EXPECT_EQ(holes.LabelFont, before);
  {
    plat::ScopedAnswerers answers(nullptr, [](QDialog& d) {
      EXPECT_EQ(d.objectName(), QStringLiteral("LabelFontDialog"));
      auto& dialog = static_cast<plat::TFontDialog&>(d);
      EXPECT_EQ(dialog.Color(), TColor(0x00123456)) << "opens on the label colour";
      QFont f(QStringLiteral("Liberation Serif"));
      f.setPointSize(14);
      f.setBold(true);
      dialog.SetCurrentFont(f);
      return int(plat::mrOk);
    });
    form.IDFontBtnClick();
  }
  EXPECT_EQ(holes.LabelFont.Size, 14);
  EXPECT_EQ(holes.LabelFont.StyleCode, 1);
  // A QFont carries no colour, so choosing another font must not reset the one the label had.
  EXPECT_EQ(holes.LabelFont.Color, TColor(0x00123456)) << "the colour stays";

  // A colour of the user's own, through the font dialog's "Other..." button.
  std::vector<TColor> colourOpenedOn;
  {
    plat::ScopedAnswerers answers(
        nullptr,
        [](QDialog& d) {
          static_cast<plat::TFontDialog&>(d).OtherColorButton()->click();
          return int(plat::mrOk);
        },
        nullptr,
        [&](TColor initial) -> std::optional<TColor> {
          // Stands for the colour chooser behind the button: it notes the colour the chooser was
          // opened on and returns the user's pick.
          colourOpenedOn.push_back(initial);
          return plat::RGB(0x20, 0x40, 0x60);
        });
    form.IDFontBtnClick();
  }
  EXPECT_EQ(colourOpenedOn, std::vector<TColor>{0x00123456});
  EXPECT_EQ(holes.LabelFont.Color, plat::RGB(0x20, 0x40, 0x60));
  EXPECT_EQ(holes.LabelFont.Size, 14) << "the rest of the font stays";
}
