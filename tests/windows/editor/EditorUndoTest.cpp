// Undo in the editor window, worked as a user works it: real commands and
// mouse strokes change the section, the main window's Undo button takes the
// changes back, and the section is saved afterwards.
#include "EditorTestSupport.h"

#include "FloatEdit.h"
#include "coldialogs/TextColumnTypeForm.h"
#include "editor/DrawingOrderForm.h"
#include "editor/MapExtentsForm.h"
#include "editor/ParagraphTextForm.h"
#include "editor/PolyLineClass.h"
#include "editor/PolylineForm.h"
#include "editor/PolyLineSeams.h"
#include "editor/ScaleBarForm.h"
#include "editor/TemplateNameForm.h"
#include "editor/WaterLevelClass.h"
#include "editor/WaterLevelForm.h"
#include "shell/CrossSecName.h"
#include "shell/Passwords.h"
#include "shell/StrataQuickBar.h"
#include "strataform/StrataForm.h"
#include "templates/ChgPasswordFrm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using editortest::Env;
using editortest::Rows;

namespace {

const QString kSection = QString::fromLatin1(schema::kSampleSection);
const QString kSectionB = QString::fromLatin1(schema::kSampleSectionB);

// Every field of the strata that the section keeps, one line per stratum and
// per line of a segment.
QStringList Describe(const std::vector<StrataStruct>& strata) {
  QStringList out;
  for (const StrataStruct& s : strata) {
    out << QStringLiteral("%1 type %2 hidden %3 legend %4 loc %5 look %6 %7 %8 %9 %10 fit %11 multi %12 pens %13 %14 %15 "
                          "%16 %17 %18")
               .arg(s.StrataName)
               .arg(int(s.StrataType))
               .arg(s.Hidden)
               .arg(s.IndexForLegend)
               .arg(s.StrataLoc)
               .arg(s.Color1)
               .arg(s.Color2)
               .arg(s.Pattern)
               .arg(s.StretchFactor)
               .arg(s.Library)
               .arg(s.UseCurveFit)
               .arg(s.MultipleSegments)
               .arg(s.BP.Color)
               .arg(s.BP.Style)
               .arg(s.BP.Width)
               .arg(s.BBP.Color)
               .arg(s.BBP.Style)
               .arg(s.BBP.Width);
    for (std::size_t g = 0; g < s.Segments.size(); ++g) {
      const TFullBoundary& seg = s.Segments[g];
      for (const TBoundary* line : {&seg.Top, &seg.Bottom}) {
        QString text = QStringLiteral("  %1 %2 %3 dir %4 uses '%5' %6:")
                           .arg(s.StrataName)
                           .arg(g)
                           .arg(line == &seg.Top ? QStringLiteral("top") : QStringLiteral("bottom"))
                           .arg(int(seg.DirOfFill))
                           .arg(line->UseThis)
                           .arg(line->UseThisIndex);
        for (const MyPoint& p : line->Points)
          text += QStringLiteral(" (%1 %2 %3 %4 %5 %6)")
                      .arg(p.X)
                      .arg(p.Y)
                      .arg(p.Snapped)
                      .arg(p.Snap.SnappedToName)
                      .arg(p.Snap.SnappedToIndex)
                      .arg(int(p.Snap.SnappedToType));
        out << text;
      }
    }
  }
  return out;
}

QStringList Describe(const std::vector<SRealPolyline>& lines) {
  QStringList out;
  for (const SRealPolyline& l : lines) {
    QString text = QStringLiteral("pen %1 %2 %3:").arg(l.Pen.Color).arg(l.Pen.Style).arg(l.Pen.Width);
    for (const SDoublePoints& p : l.Points) text += QStringLiteral(" (%1 %2)").arg(p.X).arg(p.Y);
    out << text;
  }
  return out;
}

QStringList Describe(const TWaterLevelBackUp& levels) {
  QStringList out = Describe(levels.Lines);
  for (const SWaterLevel& w : levels.Levels)
    out << QStringLiteral("symbol %1 %2 %3 %4 %5 %6 %7")
               .arg(w.Type)
               .arg(w.ShowSymbol)
               .arg(w.ShowWaterLevel)
               .arg(w.Percent)
               .arg(w.SymSize)
               .arg(w.SymLineWidth)
               .arg(w.SymColor);
  return out;
}

// The stored strata of a section: which strata in which order, their
// segments with the lines they borrow, and their own points.
QStringList StoredStrata(const Env& env, const QString& section) {
  const QVariantMap n{{"N", section}};
  return Rows(env.ProjectDbPath(), "SELECT StrataName, IndexForDrawing FROM StrataUsed WHERE NameID = :N ORDER BY rowid",
              n) +
         Rows(env.ProjectDbPath(),
              "SELECT StrataName, LineIndex, UseThisForTop, UseThisIndexTop, UseThisForBottom, UseThisIndexBottom "
              "FROM StrataUseThis WHERE NameID = :N ORDER BY StrataName, LineIndex",
              n) +
         Rows(env.ProjectDbPath(),
              "SELECT StrataName, LineIndex, LineType, [Index], X, Y FROM StrataPoints WHERE NameID = :N "
              "ORDER BY StrataName, LineIndex, LineType, [Index]",
              n);
}

QStringList StoredLineObjects(const Env& env, const QString& section) {
  const QVariantMap n{{"N", section}};
  return Rows(env.ProjectDbPath(), "SELECT PolyNumber, Color, Style, Width FROM Polylines WHERE FenceName = :N "
                                   "ORDER BY PolyNumber",
              n) +
         Rows(env.ProjectDbPath(), "SELECT PolyNumber, PIndex, X, Y FROM PolylinePoints WHERE FenceName = :N "
                                   "ORDER BY PolyNumber, PIndex",
              n) +
         Rows(env.ProjectDbPath(), "SELECT WaterNumber, Color, Width FROM WaterLevel WHERE FenceName = :N "
                                   "ORDER BY WaterNumber",
              n) +
         Rows(env.ProjectDbPath(), "SELECT WaterNumber, PIndex, X, Y FROM WaterLevelPoints WHERE FenceName = :N "
                                   "ORDER BY WaterNumber, PIndex",
              n);
}

void PressUndo(Env& env) { env.window->Action(QStringLiteral("SecUndoBtn"))->trigger(); }
void PressSave(Env& env) { env.window->Action(QStringLiteral("SaveBtn"))->trigger(); }

// The stratum at `position` of the strata quickbar's list, picked as the user
// picks it.
void ChooseStratum(Env& env, int position) {
  QComboBox* names = env.window->StrataQuickBar()->StrataNames();
  ASSERT_LT(position, names->count());
  names->setCurrentIndex(position);
  emit names->activated(position);
}

void PressQuickbar(Env& env, const char* name) {
  QToolButton* b = env.window->StrataQuickBar()->Button(QString::fromLatin1(name));
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isEnabled()) << name;
  b->click();
}

// The section's header and scales, every field.
QString Describe(const DataOptions& o) {
  return QStringList{o.NameID, o.Template, QString::number(o.TopBestFit), QString::number(o.BottomBestFit),
                     QString::number(o.TopElevation), QString::number(o.BottomElevation),
                     QString::number(o.XSecUnits), QString::number(o.XScale), QString::number(o.YScale),
                     QString::number(o.ScaleBarLength), QString::number(o.ScaleUnits), o.RemarkType1, o.RemarkType2,
                     o.RemarkType3, o.RemarkType11, o.RemarkType22, o.RemarkType33, QString::number(o.Emin),
                     QString::number(o.Emax), QString::number(o.Nmin), QString::number(o.Nmax)}
      .join(QLatin1Char('|'));
}

// Each borehole with the logs read for it.
QStringList Describe(const std::vector<hole>& boreholes) {
  QStringList out;
  for (const hole& h : boreholes) {
    QString text = QStringLiteral("%1 at %2 elevation %3 depth %4:").arg(h.BoreholeNumber).arg(h.HorzCoor).arg(h.Elevation).arg(h.Depth);
    for (const SLogLayer& l : h.LogLayers) text += QStringLiteral(" [%1 %2 %3]").arg(l.Name).arg(l.TopDepth).arg(l.BottomDepth);
    text += QStringLiteral(" graphs %1").arg(h.LogGraphs.size());
    out << text;
  }
  return out;
}

// What the section's undo takes back: strata, header and scales, boreholes.
QStringList DocumentState(TFenceDiagramForm* form) {
  return Describe(form->Doc().Strata) + QStringList{Describe(form->Doc().DataOptions)} +
         Describe(form->Doc().Boreholes);
}

// The user takes the first project stratum the Add dialog lists.
void AddFirstListedStratum(Env& env, TFenceDiagramForm* form) {
  env.TakeFirstProjectStratum();
  form->MenuItem(QStringLiteral("InsertStrataItem"))->trigger();
}

// The user moves row `row` of the Drawing Order list (layers) one up.
void MoveLayerUp(Env& env, TFenceDiagramForm* form, int row) {
  env.forms["TDrawingOrderForm"] = [row](QDialog& d) {
    auto& f = static_cast<TDrawingOrderForm&>(d);
    f.StrataNames->setCurrentRow(row);
    f.UpBtn->click();
    f.OkBtn->click();
    return int(plat::mrNone);
  };
  form->MenuItem(QStringLiteral("DrawingOrderItem"))->trigger();
}

// A page pixel of a world point of the section.
QPoint Pixel(TFenceDiagramForm* form, double x, double y) {
  return {form->View.Geo.FromRealToPixX(x), form->View.Geo.FromRealToPixY(y)};
}

// Both world points lie well inside the section area.
struct TWorldStroke {
  double x1, y1, x2, y2;
};
TWorldStroke InsideStroke(TFenceDiagramForm* form) {
  const DataOptions& o = form->Doc().DataOptions;
  const double w = o.MMXmax - o.MMXmin;
  const double h = o.TopElevation - o.BottomElevation;
  return {o.MMXmin + 0.2 * w, o.BottomElevation + 0.6 * h, o.MMXmin + 0.7 * w, o.BottomElevation + 0.4 * h};
}

void Click(TFenceDiagramForm* form, const QPoint& p) {
  form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
  form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
}

// Draws a two-point line with the placement tool that is on, ends it with
// the right button and takes the object's dialog with OK.
void DrawTwoPointLine(TFenceDiagramForm* form, const TWorldStroke& s) {
  Click(form, Pixel(form, s.x1, s.y1));
  const QPoint end = Pixel(form, s.x2, s.y2);
  form->ImageMouseMove(Qt::NoModifier, end.x(), end.y());
  Click(form, end);
  form->ImageMouseUp(Qt::RightButton, Qt::NoModifier, end.x(), end.y());
}

// A three-point line: level from (x1, y1) to the middle, then down to (x2, y2).
SRealPolyline WorldLine(const TWorldStroke& s) {
  SRealPolyline l;
  l.Points = {{s.x1, s.y1}, {(s.x1 + s.x2) / 2, s.y1}, {s.x2, s.y2}};
  l.Pen = {clRed, psSolid, 2};
  return l;
}

// A pixel on the first segment of WorldLine, `fraction` of the way along it.
QPoint OnFirstSegment(TFenceDiagramForm* form, double fraction) {
  const TWorldStroke s = InsideStroke(form);
  const QPoint a = Pixel(form, s.x1, s.y1), b = Pixel(form, (s.x1 + s.x2) / 2, s.y1);
  return a + (b - a) * fraction;
}

// A stroke clear of WorldLine: level, below its first segment.
TWorldStroke ClearStroke(TFenceDiagramForm* form) {
  const TWorldStroke s = InsideStroke(form);
  return {s.x1, s.y2, (s.x1 + s.x2) / 2, s.y2};
}

} // namespace

// Strata whose lines are borrowed from another stratum come back from an
// undo with every field as they were, whatever the change did to the order
// or number of strata, and the save that follows stores them so.
TEST(EditorUndo, StrataWithBorrowedLinesComeBackExactlyAndAreStoredSo) {
  struct Case {
    const char* what;
    std::function<void(Env&, TFenceDiagramForm*)> change;
  };
  const Case cases[] = {
      {"a stratum added", [](Env& env, TFenceDiagramForm* form) { AddFirstListedStratum(env, form); }},
      {"the drawing order changed", [](Env& env, TFenceDiagramForm* form) { MoveLayerUp(env, form, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    const auto& strata = form->Doc().Strata;
    // The second stratum's top line is the first one's bottom line.
    ASSERT_GE(strata.size(), 3u);
    ASSERT_EQ(strata[1].Segments.at(0).Top.UseThis, strata[0].StrataName);
    const QStringList before = Describe(strata);
    const QStringList storedBefore = StoredStrata(env, kSectionB);

    c.change(env, form);
    ASSERT_NE(Describe(strata), before) << env.messages.join("\n").toStdString();
    ASSERT_EQ(form->UndoList.size(), 1u);

    env.messages.clear();
    PressUndo(env);
    EXPECT_EQ(Describe(strata), before);
    // The repaint after the undo found every borrowed line where it belongs.
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();

    form->Saved = false;
    PressSave(env);
    EXPECT_TRUE(form->Saved);
    EXPECT_EQ(StoredStrata(env, kSectionB), storedBefore);
  }
}

// Polylines and water levels take part in the snapshots: an undo after a
// change made with the mouse, the tools or the dialogs gives back both lists
// as they were before the change, and a save stores them so.
TEST(EditorUndo, PolylinesAndWaterLevelsComeBackFromAnUndo) {
  struct Case {
    const char* what;
    std::function<void(Env&, TFenceDiagramForm*)> setUp;  // before the saved starting state
    std::function<void(Env&, TFenceDiagramForm*)> change;
  };
  const auto onePolyline = [](Env&, TFenceDiagramForm* form) {
    PolylineObjectOf(form->View)->SetPolylines({WorldLine(InsideStroke(form))});
    form->RepaintPage();
  };
  const auto oneWaterLevel = [](Env&, TFenceDiagramForm* form) {
    TWaterLevelClass* w = WaterLevelObjectOf(form->View);
    w->AutoBuildPending = false;
    w->SetBackUp({{WorldLine(InsideStroke(form))}, {SWaterLevel{}}});
    form->RepaintPage();
  };
  const Case cases[] = {
      {"a polyline drawn with the mouse", onePolyline,
       [](Env& env, TFenceDiagramForm* form) {
         env.forms["TPolylineForm"] = [](QDialog&) { return int(plat::mrOk); };
         env.window->Action(QStringLiteral("PolylineBtn"))->trigger();
         DrawTwoPointLine(form, ClearStroke(form));
       }},
      {"a polyline dragged by its middle", onePolyline,
       [](Env&, TFenceDiagramForm* form) {
         const QPoint middle = OnFirstSegment(form, 0.5);
         form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, middle.x(), middle.y());
         form->ImageMouseMove(Qt::NoModifier, middle.x() + 30, middle.y() + 20, Qt::LeftButton);
         form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, middle.x() + 30, middle.y() + 20);
       }},
      {"a polyline edited in its dialog", onePolyline,
       [](Env& env, TFenceDiagramForm* form) {
         env.forms["TPolylineForm"] = [](QDialog& d) {
           static_cast<TPolylineForm&>(d).Polylines.at(0).Pen.Width = 7;
           return int(plat::mrOk);
         };
         // A quarter of the way along the first segment: neither an end nor the middle.
         const QPoint p = OnFirstSegment(form, 0.25);
         form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
         form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
       }},
      {"a water level built from the wells", nullptr,
       [](Env& env, TFenceDiagramForm*) { env.window->Action(QStringLiteral("WaterLevelBtn"))->trigger(); }},
      {"a water level drawn with the mouse", oneWaterLevel,
       [](Env& env, TFenceDiagramForm* form) {
         env.forms["TWaterLevelForm"] = [](QDialog&) { return int(plat::mrOk); };
         env.window->Action(QStringLiteral("WaterLevelBtn"))->trigger();
         DrawTwoPointLine(form, ClearStroke(form));
       }},
      {"the water levels edited in their dialog", oneWaterLevel,
       [](Env& env, TFenceDiagramForm* form) {
         env.forms["TWaterLevelForm"] = [](QDialog& d) {
           auto& f = static_cast<TWaterLevelForm&>(d);
           f.Levels.at(0).Percent = 60.0f;
           f.Lines.at(0).Points.at(0).Y += 1.0;
           return int(plat::mrOk);
         };
         form->MenuItem(QStringLiteral("WaterLevelItem"))->trigger();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSection);
    ASSERT_NE(form, nullptr);
    TPolyLineClass* lines = PolylineObjectOf(form->View);
    TWaterLevelClass* levels = WaterLevelObjectOf(form->View);
    ASSERT_TRUE(lines && levels);
    if (c.setUp) c.setUp(env, form);
    form->Saved = false;
    PressSave(env);
    ASSERT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
    const QStringList linesBefore = Describe(lines->GetPolylines());
    const QStringList levelsBefore = Describe(levels->GetBackUp());
    const QStringList storedBefore = StoredLineObjects(env, kSection);
    form->UndoList.clear();

    c.change(env, form);
    ASSERT_TRUE(Describe(lines->GetPolylines()) != linesBefore || Describe(levels->GetBackUp()) != levelsBefore)
        << "the change changed nothing";
    // One change, one step to undo: the clicks that place a line's points
    // change nothing of the document until the line is taken with OK.
    ASSERT_EQ(form->UndoList.size(), 1u);

    PressUndo(env);
    EXPECT_EQ(Describe(lines->GetPolylines()), linesBefore);
    EXPECT_EQ(Describe(levels->GetBackUp()), levelsBefore);
    EXPECT_TRUE(form->UndoList.empty());

    form->Saved = false;
    PressSave(env);
    EXPECT_TRUE(form->Saved);
    EXPECT_EQ(StoredLineObjects(env, kSection), storedBefore);
  }
}

// Several changes, then one press of the main window's Undo button per
// change: each press gives back the state before the latest change left,
// newest first; the press that takes back the first change disables the
// button, and a further Undo then changes nothing.
TEST(EditorUndo, TheUndoButtonStepsBackThroughEveryChange) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  QAction* undo = env.window->Action(QStringLiteral("SecUndoBtn"));
  const auto names = [form] {
    QStringList n;
    for (const StrataStruct& s : form->Doc().Strata) n << s.StrataName;
    return n;
  };
  std::vector<QStringList> states{Describe(form->Doc().Strata)};
  std::vector<QStringList> orders{names()};
  MoveLayerUp(env, form, 1);
  states.push_back(Describe(form->Doc().Strata));
  orders.push_back(names());
  MoveLayerUp(env, form, 2);
  states.push_back(Describe(form->Doc().Strata));
  orders.push_back(names());
  AddFirstListedStratum(env, form);
  orders.push_back(names());
  ASSERT_EQ(form->UndoList.size(), 3u);
  // Four different orders of strata.
  for (std::size_t i = 1; i < orders.size(); ++i) ASSERT_NE(orders[i], orders[i - 1]);
  EXPECT_TRUE(undo->isEnabled());

  for (int k = 2; k >= 0; --k) {
    SCOPED_TRACE(k);
    PressUndo(env);
    EXPECT_EQ(names(), orders[std::size_t(k)]);
    EXPECT_EQ(Describe(form->Doc().Strata), states[std::size_t(k)]);
    EXPECT_EQ(form->UndoList.size(), std::size_t(k));
    EXPECT_EQ(undo->isEnabled(), k > 0);
  }
  PressUndo(env);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(names(), orders[0]);
  EXPECT_EQ(Describe(form->Doc().Strata), states[0]);
}

// The user's steps: a stratum deleted, then another one's fill changed in
// "Strata Data". The first undo takes back the new fill alone, the deleted
// stratum staying deleted; the second brings the stratum back, and the
// section is as it was before both, also as saved.
TEST(EditorUndo, TheStrataDialogsChangeIsUndoneAloneAfterADeletion) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  const auto& strata = form->Doc().Strata;
  ASSERT_GE(strata.size(), 3u);
  const QStringList before = Describe(strata);
  const QStringList storedBefore = StoredStrata(env, kSectionB);
  const auto named = [&](const QString& name) {
    for (const StrataStruct& s : strata)
      if (s.StrataName == name) return &s;
    return static_cast<const StrataStruct*>(nullptr);
  };

  // Select a stratum > Delete > Yes.
  ChooseStratum(env, 1);
  const StrataStruct& doomed = strata.at(std::size_t(form->GetStrataNamesIndex(1)));
  const QString deleted = doomed.StrataName;
  env.answers = QList<int>(doomed.Segments.size() > 1 ? 2 : 1, plat::IDYES);
  PressQuickbar(env, "DeleteStrataBtn");
  ASSERT_EQ(named(deleted), nullptr) << env.messages.join("\n").toStdString();
  const QStringList afterDeletion = Describe(strata);

  // Select another > Edit > Fill: another symbol > OK.
  ChooseStratum(env, 1);
  const QString edited = strata.at(std::size_t(form->GetStrataNamesIndex(1))).StrataName;
  const int pattern = named(edited)->Pattern;
  env.forms["TStrataForm"] = [pattern](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.PageControl->setCurrentWidget(f.FillSheet);
    const int other = pattern % (TStrataForm::SymbolRows * TStrataForm::SymbolColumns);  // the next symbol, 0-based
    f.SymbolGrid->setCurrentCell(other / TStrataForm::SymbolColumns, other % TStrataForm::SymbolColumns);
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  PressQuickbar(env, "EditStrataBtn");
  ASSERT_NE(named(edited), nullptr);
  ASSERT_NE(named(edited)->Pattern, pattern);

  PressUndo(env);
  EXPECT_EQ(Describe(strata), afterDeletion);
  EXPECT_EQ(named(deleted), nullptr);
  ASSERT_NE(named(edited), nullptr);
  EXPECT_EQ(named(edited)->Pattern, pattern);

  PressUndo(env);
  EXPECT_EQ(Describe(strata), before);
  EXPECT_TRUE(form->UndoList.empty());
  PressSave(env);
  EXPECT_TRUE(form->Saved);
  EXPECT_EQ(StoredStrata(env, kSectionB), storedBefore);
}

// A change made after another one, each by a command whose OK changes what
// the section's undo takes back: the first undo takes back that change
// alone, the second the change before it.
TEST(EditorUndo, EachCommandsChangeIsUndoneAloneAfterAnEarlierOne) {
  struct Case {
    const char* what;
    std::function<void(Env&)> prepare;  // before the section is opened
    std::function<void(Env&, TFenceDiagramForm*)> change;
  };
  const Case cases[] = {
      {"Strata Data: curve fitting switched", nullptr,
       [](Env& env, TFenceDiagramForm*) {
         ChooseStratum(env, 2);
         env.forms["TStrataForm"] = [](QDialog& d) {
           auto& f = static_cast<TStrataForm&>(d);
           f.UseCurveFit->setChecked(!f.UseCurveFit->isChecked());
           f.OKBtn->click();
           return int(plat::mrNone);
         };
         PressQuickbar(env, "EditStrataBtn");
       }},
      {"Location Map: the map extents", nullptr,
       [](Env& env, TFenceDiagramForm* form) {
         env.forms["TMapExtentsForm"] = [](QDialog& d) {
           auto& f = static_cast<TMapExtentsForm&>(d);
           f.MinHorValue->setText(QStringLiteral("512250.5"));
           f.MaxVertValue->setText(QStringLiteral("5403300"));
           f.OkBtn->click();
           return int(plat::mrNone);
         };
         form->MenuItem(QStringLiteral("LocationMapItem"))->trigger();
       }},
      {"Graph: the series of a column",
       [](Env& env) {
         // The template's first data column shows graphs.
         plat::Database db;
         db.Open(env.ProgramDbPath());
         db.Execute("UPDATE TemplateFence SET FBoreholeType1 = 'Graph' WHERE Name = 'Default'");
       },
       [](Env& env, TFenceDiagramForm* form) {
         env.forms["TTextColumnTypeForm"] = [](QDialog& d) {
           auto& f = static_cast<TTextColumnTypeForm&>(d);
           const int moisture = f.ColumnBox[0]->findText(QStringLiteral("Moisture Content"));
           EXPECT_GE(moisture, 0);
           f.ColumnBox[0]->setCurrentIndex(moisture);
           f.OKBtn->click();
           return int(plat::mrNone);
         };
         form->MenuItem(QStringLiteral("GraphItem"))->trigger();
       }},
      {"Refresh Lodrin Information: the logs read again",
       nullptr,
       [](Env& env, TFenceDiagramForm* form) {
         // Saved first, so that reading the section again gives up nothing.
         PressSave(env);
         ASSERT_TRUE(form->Saved);
         plat::Database log;
         log.Open(schema::LogDatabasePath(env.installed.projectFolder, env.installed.projectId));
         log.Execute("DELETE FROM Lithology WHERE BoreholeNumber = :B",
                     {{"B", form->Doc().Boreholes.at(0).BoreholeNumber}});
         env.window->Action(QStringLiteral("RefreshLodrin"))->trigger();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env;
    if (c.prepare) c.prepare(env);
    TFenceDiagramForm* form = env.OpenSection(kSection);
    ASSERT_NE(form, nullptr);
    const QStringList before = DocumentState(form);

    MoveLayerUp(env, form, 1);
    const QStringList earlier = DocumentState(form);
    ASSERT_NE(earlier, before);
    c.change(env, form);
    ASSERT_NE(DocumentState(form), earlier) << env.messages.join("\n").toStdString();
    EXPECT_EQ(form->UndoList.size(), 2u);

    PressUndo(env);
    EXPECT_EQ(DocumentState(form), earlier);
    PressUndo(env);
    EXPECT_EQ(DocumentState(form), before);
    EXPECT_TRUE(form->UndoList.empty());
  }
}

// What a document is saved under is no change to undo: after a Save As, and
// after a template's new password, an undo of an earlier change keeps the
// name and the password, and the save that follows writes the document
// under that name with that password, not over the one it was opened from.
TEST(EditorUndo, AnUndoKeepsTheNameAndPasswordTheDocumentIsSavedUnder) {
  {
    SCOPED_TRACE("section");
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    const QStringList stored = StoredStrata(env, kSectionB);
    MoveLayerUp(env, form, 1);
    env.forms["TCrossSecName"] = [](QDialog& d) {
      auto& f = static_cast<TCrossSecName&>(d);
      f.NameEdit->setText(QStringLiteral("B copy"));
      f.OKBtnClick();
      return int(plat::mrNone);
    };
    env.window->Action(QStringLiteral("SecSaveAsBtn"))->trigger();
    ASSERT_EQ(form->Doc().DataOptions.NameID, "B copy");

    PressUndo(env);
    EXPECT_EQ(form->Doc().DataOptions.NameID, "B copy");
    EXPECT_EQ(form->windowTitle(), "Sec: B copy");
    PressSave(env);
    EXPECT_TRUE(form->Saved);
    // The copy holds the section as the undo left it; the section it was
    // made from is as it was stored.
    EXPECT_EQ(StoredStrata(env, "B copy"), stored);
    EXPECT_EQ(StoredStrata(env, kSectionB), stored);
  }
  {
    SCOPED_TRACE("template");
    Env env;
    TFenceDiagramForm* form = env.OpenTemplate(QStringLiteral("Default"));
    ASSERT_NE(form, nullptr);
    const QString title = form->Doc().Template.ScaleBar.Title;
    env.forms["TScaleBarForm"] = [](QDialog& d) {
      auto& f = static_cast<TScaleBarForm&>(d);
      f.TitleEdit->setText(QStringLiteral("Metres"));
      f.OkBtn->click();
      return int(plat::mrNone);
    };
    form->MenuItem(QStringLiteral("ScaleBarTemItem"))->trigger();
    ASSERT_EQ(form->Doc().Template.ScaleBar.Title, "Metres");
    ASSERT_NE(title, "Metres");
    env.forms["TTemplateNameForm"] = [](QDialog& d) {
      auto& f = static_cast<TTemplateNameForm&>(d);
      f.NameEdit->setText(QStringLiteral("Default copy"));
      f.OkBtnClick();
      return int(plat::mrNone);
    };
    env.window->Action(QStringLiteral("SaveAsTemplate"))->trigger();
    ASSERT_EQ(form->Doc().Template.Name, "Default copy");
    env.forms["TChgPasswordFrm"] = [](QDialog& d) {
      auto& f = static_cast<TChgPasswordFrm&>(d);
      f.CurPass->setText(QString());
      f.nPass1Box->setText(QStringLiteral("secret"));
      f.nPass2Box->setText(QStringLiteral("secret"));
      f.OKBtn1->click();
      return int(plat::mrNone);
    };
    env.window->Action(QStringLiteral("ChangeTemplatePassword"))->trigger();
    const QString password = form->Doc().Template.Password;
    ASSERT_TRUE(shell::PasswordMatches(QStringLiteral("secret"), password));

    env.window->Action(QStringLiteral("UndoTemplate"))->trigger();
    EXPECT_EQ(form->Doc().Template.ScaleBar.Title, title);
    EXPECT_EQ(form->Doc().Template.Name, "Default copy");
    EXPECT_EQ(form->Doc().Template.Password, password);
    env.window->Action(QStringLiteral("SaveTemplate"))->trigger();
    EXPECT_TRUE(form->Saved);
    const auto storedOf = [&env](const char* sql, const char* name) {
      return Rows(env.ProgramDbPath(), QString::fromLatin1(sql), {{"N", QString::fromLatin1(name)}}).value(0);
    };
    EXPECT_EQ(storedOf("SELECT SBTitle FROM TemplateScaleBar WHERE Name = :N", "Default copy"), title);
    EXPECT_EQ(storedOf("SELECT Password FROM TemplateFence WHERE Name = :N", "Default copy"), password);
    EXPECT_EQ(storedOf("SELECT SBTitle FROM TemplateScaleBar WHERE Name = :N", "Default"), title);
  }
}

namespace {

// A page pixel inside the stratum's painted region: the middle of its widest band.
QPoint InsideRegion(const StrataStruct& s) {
  QRect widest;
  for (const QRect& r : s.Region.Get())
    if (r.width() > widest.width()) widest = r;
  return widest.center();
}

} // namespace

// The boundary steps of the strata quickbar that change a line at once (a
// point deleted, a point added, a line taken from another layer), each
// after an earlier change to the same line: the first undo takes back the
// step alone, the second the earlier change.
TEST(EditorUndo, EachBoundaryStepIsUndoneAloneAfterAnEarlierOne) {
  struct Case {
    const char* what;
    std::function<void(Env&, TFenceDiagramForm*, const StrataStruct& edited)> step;
    bool multipleSegments = false;  // the stratum may have several segments
  };
  const auto snap = [](Env& env, TFenceDiagramForm* form, const StrataStruct& edited) {
    const StrataStruct* other = nullptr;
    for (const StrataStruct& s : form->Doc().Strata)
      if (&s != &edited && s.Region.IsSet()) other = &s;
    ASSERT_NE(other, nullptr);
    PressQuickbar(env, "SnapTopBtn");
    Click(form, InsideRegion(*other));
  };
  const Case cases[] = {
      {"Del Pts: a point deleted",
       [](Env& env, TFenceDiagramForm* form, const StrataStruct& edited) {
         PressQuickbar(env, "DeletePtsTopBtn");
         const MyPoint p = edited.Segments.at(0).Top.Points.at(1);
         Click(form, Pixel(form, p.X, p.Y));
         PressQuickbar(env, "DoneTopBtn");
       }},
      {"Add Pts: a point added",
       [](Env& env, TFenceDiagramForm* form, const StrataStruct& edited) {
         PressQuickbar(env, "AddPointsTopBtn");
         const MyPoint p = edited.Segments.at(0).Top.Points.at(1);
         Click(form, Pixel(form, p.X, p.Y));
         PressQuickbar(env, "DoneTopBtn");
       }},
      {"Snap: the top line taken from another layer", snap},
      // "Create New Segment": the line goes to a segment added for it, which
      // the undo takes away with it.
      {"Snap: a new segment's top line taken from another layer", snap, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env;
    if (c.multipleSegments) {
      plat::Database db;
      db.Open(env.ProjectDbPath());
      db.Execute("UPDATE Strata SET MultipleSegments = -1 WHERE StrataName = 'Silty Sand'");
      env.forms["QDialog"] = [](QDialog&) { return int(plat::mrOk); };
    }
    TFenceDiagramForm* form = env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    const auto& strata = form->Doc().Strata;
    int sel = -1;
    for (std::size_t i = 0; i < strata.size(); ++i)
      if (strata[i].StrataName == QLatin1String("Silty Sand")) sel = int(i);
    ASSERT_GE(sel, 0);
    ChooseStratum(env, form->ReverseStrataNamesIndex(sel));
    const StrataStruct& edited = strata.at(std::size_t(sel));
    ASSERT_EQ(edited.MultipleSegments, c.multipleSegments);
    ASSERT_FALSE(edited.Segments.at(0).Top.IsBorrowed());
    ASSERT_GE(edited.Segments.at(0).Top.Points.size(), 3u);
    const QStringList before = Describe(strata);

    // The earlier change: a point of the line moved.
    PressQuickbar(env, "EditTopPtsBtn");
    const MyPoint p = edited.Segments.at(0).Top.Points.at(2);
    const QPoint from = Pixel(form, p.X, p.Y), to = from + QPoint(0, 12);
    form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, from.x(), from.y());
    form->ImageMouseMove(Qt::NoModifier, to.x(), to.y(), Qt::LeftButton);
    form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, to.x(), to.y());
    PressQuickbar(env, "DoneTopBtn");
    const QStringList earlier = Describe(strata);
    ASSERT_NE(earlier, before);
    ASSERT_EQ(form->UndoList.size(), 1u);

    env.messages.clear();
    c.step(env, form, edited);
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    ASSERT_NE(Describe(strata), earlier);
    EXPECT_EQ(form->UndoList.size(), 2u);

    PressUndo(env);
    EXPECT_EQ(Describe(strata), earlier);
    PressUndo(env);
    EXPECT_EQ(Describe(strata), before);
  }
}

namespace {

// The user's mouse on the page: the events go to the page image as the
// window system delivers them.
void SendMouse(TFenceDiagramForm* form, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
  QWidget* image = form->findChild<QWidget*>(QStringLiteral("Image"));
  ASSERT_NE(image, nullptr);
  QMouseEvent e(type, QPointF(p), QPointF(image->mapToGlobal(p)), button, held, Qt::NoModifier);
  QApplication::sendEvent(image, &e);
}

// The pointer goes to `from`, the left button goes down, the pointer goes
// to `to` with the button held and the button is let go there.
void DragOnPage(TFenceDiagramForm* form, QPoint from, QPoint to) {
  SendMouse(form, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
  SendMouse(form, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  if (to != from) SendMouse(form, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  SendMouse(form, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void ClickOnPage(TFenceDiagramForm* form, QPoint p) { DragOnPage(form, p, p); }

// The page pixel of a point of a page object (page hundredths).
QPoint PagePixel(TFenceDiagramForm* form, int x, int y) {
  return {form->View.Geo.FromPageToPixX(x), form->View.Geo.FromPageToPixY(y)};
}

// The stratum "Silty Sand" of B-B', chosen in the quickbar's list; its top
// line has points of its own.
const StrataStruct* ChooseSiltySand(Env& env, TFenceDiagramForm* form) {
  const auto& strata = form->Doc().Strata;
  for (std::size_t i = 0; i < strata.size(); ++i)
    if (strata[i].StrataName == QLatin1String("Silty Sand")) {
      ChooseStratum(env, form->ReverseStrataNamesIndex(int(i)));
      return &strata[i];
    }
  return nullptr;
}

// The page pixel of point `index` of the chosen stratum's first top line.
QPoint TopPoint(TFenceDiagramForm* form, const StrataStruct& s, std::size_t index) {
  const MyPoint p = s.Segments.at(0).Top.Points.at(index);
  return Pixel(form, p.X, p.Y);
}

// Silty Sand chosen and a point added to its first top line with Add Pts,
// clicked on its point 1: the added point is point 2. Gives the stratum and
// how many points the line had before.
struct AddedPoint {
  const StrataStruct* stratum = nullptr;
  std::size_t pointsBefore = 0;
};
void AddSiltySandTopPoint(Env& env, TFenceDiagramForm* form, AddedPoint& added) {
  added.stratum = ChooseSiltySand(env, form);
  ASSERT_NE(added.stratum, nullptr);
  added.pointsBefore = added.stratum->Segments.at(0).Top.Points.size();
  PressQuickbar(env, "AddPointsTopBtn");
  ClickOnPage(form, TopPoint(form, *added.stratum, 1));
  ASSERT_EQ(added.stratum->Segments.at(0).Top.Points.size(), added.pointsBefore + 1);
}

// Everything the section's undo takes back that these tests change.
QStringList SectionState(TFenceDiagramForm* form) {
  QStringList state = DocumentState(form);
  for (const SParaText& p : form->Doc().Paragraphs)
    state << QStringLiteral("paragraph %1 %2 %3 %4 '%5'").arg(p.Left).arg(p.Top).arg(p.Right).arg(p.Bottom).arg(p.Text);
  for (const SBitmap& b : form->Doc().Bitmaps) state << QStringLiteral("picture ") + b.FileName;
  if (const TPolyLineClass* lines = PolylineObjectOf(form->View)) state << Describe(lines->GetPolylines());
  return state;
}

// A paragraph on the page: its box dragged with the Text tool, its dialog
// taken with OK.
void PlaceParagraph(Env& env, TFenceDiagramForm* form) {
  const TWorldStroke s = ClearStroke(form);
  env.forms["TParagraphTextForm"] = [](QDialog& d) {
    static_cast<TParagraphTextForm&>(d).OkBtn->click();
    return int(plat::mrNone);
  };
  env.window->Action(QStringLiteral("SecParagraphBtn"))->trigger();
  DragOnPage(form, Pixel(form, s.x1, s.y1), Pixel(form, s.x2, s.y2) + QPoint(0, 40));
  env.forms.remove("TParagraphTextForm");
}

// The section's dialog of a menu item left with OK, nothing changed in it.
template <class Form>
void OkUnchanged(Env& env, TFenceDiagramForm* form, const char* formClass, const char* item) {
  env.forms[QString::fromLatin1(formClass)] = [](QDialog& d) {
    static_cast<Form&>(d).OkBtn->click();
    return int(plat::mrNone);
  };
  form->MenuItem(QString::fromLatin1(item))->trigger();
}

} // namespace

// A command that ends without a change takes no undo step: one cancelled
// (a boundary step taken back with Cancel, a new page object whose dialog
// or file chooser is cancelled), one that fails (Refresh Lodrin Information
// on a log database that cannot be read), and one that changes nothing (a
// point, a paragraph or a polyline pressed and let go where it was, a
// dialog left with OK as it was). After an earlier change, one press of
// Undo takes that earlier change back; on a saved section the command
// leaves the section saved, and Undo with nothing to undo leaves it so.
TEST(EditorUndo, ACommandThatChangesNothingLeavesNoUndoStep) {
  struct Case {
    const char* what;
    // Before the section is saved for the case: what the command needs on the page.
    std::function<void(Env&, TFenceDiagramForm*)> setUp;
    std::function<void(Env&, TFenceDiagramForm*)> command;
  };
  const auto cancelPointStep = [](const char* button, bool drag) {
    return [button, drag](Env& env, TFenceDiagramForm* form) {
      const StrataStruct* s = ChooseSiltySand(env, form);
      ASSERT_NE(s, nullptr);
      const std::vector<MyPoint> before = s->Segments.at(0).Top.Points;
      PressQuickbar(env, button);
      const QPoint p = TopPoint(form, *s, 1);
      DragOnPage(form, p, drag ? p + QPoint(0, 15) : p);
      ASSERT_FALSE(s->Segments.at(0).Top.Points.size() == before.size() &&
                   s->Segments.at(0).Top.Points.at(1).Y == before.at(1).Y)
          << "the step changed nothing";
      PressQuickbar(env, "CancelTopBtn");
      EXPECT_EQ(s->Segments.at(0).Top.Points.size(), before.size());
    };
  };
  const auto addDragAndCancel = [](Env& env, TFenceDiagramForm* form) {
    AddedPoint a;
    ASSERT_NO_FATAL_FAILURE(AddSiltySandTopPoint(env, form, a));
    const QPoint added = TopPoint(form, *a.stratum, 2);
    DragOnPage(form, added, added + QPoint(0, 15));
    PressQuickbar(env, "CancelTopBtn");
    EXPECT_EQ(a.stratum->Segments.at(0).Top.Points.size(), a.pointsBefore);
  };
  const auto pressPointInPlace = [](Env& env, TFenceDiagramForm* form) {
    const StrataStruct* s = ChooseSiltySand(env, form);
    ASSERT_NE(s, nullptr);
    PressQuickbar(env, "EditTopPtsBtn");
    ClickOnPage(form, TopPoint(form, *s, 1));
    PressQuickbar(env, "DoneTopBtn");
  };
  const auto strataDataOk = [](Env& env, TFenceDiagramForm* form) {
    ASSERT_NE(ChooseSiltySand(env, form), nullptr);
    env.forms["TStrataForm"] = [](QDialog& d) {
      static_cast<TStrataForm&>(d).OKBtn->click();
      return int(plat::mrNone);
    };
    PressQuickbar(env, "EditStrataBtn");
  };
  const Case cases[] = {
      {"Del Pts: a point deleted, then Cancel", nullptr, cancelPointStep("DeletePtsTopBtn", false)},
      {"Add Pts: a point added, then Cancel", nullptr, cancelPointStep("AddPointsTopBtn", false)},
      {"Add Pts: a point added and dragged to its place, then Cancel", nullptr, addDragAndCancel},
      {"Edit Points: a point dragged, then Cancel", nullptr, cancelPointStep("EditTopPtsBtn", true)},
      {"Edit Points: a point pressed and let go where it is, then Done", nullptr, pressPointInPlace},
      {"Refresh Lodrin Information: the log database cannot be read", nullptr,
       [](Env& env, TFenceDiagramForm* form) {
         const QString log = schema::LogDatabasePath(env.installed.projectFolder, env.installed.projectId);
         QFile file(log);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         file.write(QByteArray(4096, 'x'));
         file.close();
         // Unsaved work is given up for the reading when the user agrees.
         if (!form->Saved) env.answers = {plat::IDYES};
         env.messages.clear();
         env.window->Action(QStringLiteral("RefreshLodrin"))->trigger();
         EXPECT_FALSE(env.messages.isEmpty()) << "the failure is not told";
       }},
      {"Refresh Lodrin Information: the section is no longer stored", nullptr,
       [](Env& env, TFenceDiagramForm* form) {
         plat::Database db;
         db.Open(env.ProjectDbPath());
         db.Execute("DELETE FROM XFence WHERE NameID = :N", {{"N", kSectionB}});
         if (!form->Saved) env.answers = {plat::IDYES};
         env.messages.clear();
         env.window->Action(QStringLiteral("RefreshLodrin"))->trigger();
         EXPECT_FALSE(env.messages.isEmpty()) << "the failure is not told";
       }},
      {"Text tool: a paragraph's box dragged, its dialog cancelled", nullptr,
       [](Env& env, TFenceDiagramForm* form) {
         const TWorldStroke s = ClearStroke(form);
         env.window->Action(QStringLiteral("SecParagraphBtn"))->trigger();
         DragOnPage(form, Pixel(form, s.x1, s.y1), Pixel(form, s.x2, s.y2) + QPoint(0, 40));
         EXPECT_EQ(env.modals.value(env.modals.size() - 1), "TParagraphTextForm");
       }},
      {"Picture tool: the picture's file not chosen", nullptr,
       [](Env& env, TFenceDiagramForm* form) {
         int asked = 0;
         const plat::ScopedAnswerers files(nullptr, nullptr, [&asked](const plat::FileDialogRequest&) {
           ++asked;
           return QString();
         });
         env.window->Action(QStringLiteral("SecBitmapBtn"))->trigger();
         const TWorldStroke s = ClearStroke(form);
         ClickOnPage(form, Pixel(form, s.x1, s.y1));
         EXPECT_EQ(asked, 1);
       }},
      {"a paragraph pressed on its middle and let go there", PlaceParagraph,
       [](Env&, TFenceDiagramForm* form) {
         ASSERT_EQ(form->Doc().Paragraphs.size(), 1u);
         const SParaText& p = form->Doc().Paragraphs.front();
         ClickOnPage(form, PagePixel(form, (p.Left + p.Right) / 2, (p.Top + p.Bottom) / 2));
       }},
      {"a polyline pressed on its middle and let go there",
       [](Env&, TFenceDiagramForm* form) {
         PolylineObjectOf(form->View)->SetPolylines({WorldLine(InsideStroke(form))});
         form->RepaintPage();
       },
       [](Env&, TFenceDiagramForm* form) { ClickOnPage(form, OnFirstSegment(form, 0.5)); }},
      {"Strata Data: OK without a change", nullptr, strataDataOk},
      {"Location Map: OK without a change", nullptr,
       [](Env& env, TFenceDiagramForm* form) { OkUnchanged<TMapExtentsForm>(env, form, "TMapExtentsForm", "LocationMapItem"); }},
      {"Paragraph Text: OK without a change", PlaceParagraph,
       [](Env& env, TFenceDiagramForm* form) { OkUnchanged<TParagraphTextForm>(env, form, "TParagraphTextForm", "ParagraphTextItem"); }},
      {"Drawing Order: OK without a change", nullptr,
       [](Env& env, TFenceDiagramForm* form) { OkUnchanged<TDrawingOrderForm>(env, form, "TDrawingOrderForm", "DrawingOrderItem"); }},
  };
  for (const Case& c : cases) {
    for (const bool earlierChange : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (earlierChange ? ", after an earlier change" : ", on the saved section"));
      Env env;
      TFenceDiagramForm* form = env.OpenSection(kSectionB);
      ASSERT_NE(form, nullptr);
      if (c.setUp) c.setUp(env, form);
      form->Saved = false;
      PressSave(env);
      ASSERT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
      form->UndoList.clear();
      const QStringList before = SectionState(form);
      QAction* undo = env.window->Action(QStringLiteral("SecUndoBtn"));

      if (earlierChange) {
        MoveLayerUp(env, form, 1);
        ASSERT_NE(SectionState(form), before);
        ASSERT_EQ(form->UndoList.size(), 1u);
        const QStringList earlier = SectionState(form);
        c.command(env, form);
        EXPECT_EQ(SectionState(form), earlier);
        EXPECT_EQ(form->UndoList.size(), 1u);
        // The one Undo takes back the earlier change.
        PressUndo(env);
        EXPECT_EQ(SectionState(form), before);
        EXPECT_TRUE(form->UndoList.empty());
        continue;
      }
      c.command(env, form);
      EXPECT_EQ(SectionState(form), before);
      EXPECT_TRUE(form->UndoList.empty());
      const auto expectSavedAsBefore = [&] {
        EXPECT_TRUE(form->Saved);
        EXPECT_EQ(env.window->StatusPanel(2)->text(), QString());
      };
      expectSavedAsBefore();
      // Undo with nothing to undo changes nothing, and marks nothing.
      PressUndo(env);
      EXPECT_EQ(SectionState(form), before);
      expectSavedAsBefore();
      EXPECT_FALSE(undo->isEnabled());
    }
  }
}

// One change, one undo step: a point added with Add Pts (and then pressed
// where it is, as the prompt invites, or dragged to its place), a line drawn
// with Add Boundary after a first click that did not snap, a paragraph
// placed with the Text tool. One press of Undo takes the change back whole.
TEST(EditorUndo, OneChangeIsOneUndoStep) {
  struct Case {
    const char* what;
    std::function<void(Env&, TFenceDiagramForm*)> setUp;  // the state to go back to
    std::function<void(Env&, TFenceDiagramForm*)> change;
  };
  const Case cases[] = {
      {"Add Pts: a point added", nullptr,
       [](Env& env, TFenceDiagramForm* form) {
         AddedPoint a;
         ASSERT_NO_FATAL_FAILURE(AddSiltySandTopPoint(env, form, a));
         ClickOnPage(form, TopPoint(form, *a.stratum, 2));  // the new point
         PressQuickbar(env, "DoneTopBtn");
       }},
      {"Add Pts: a point added and dragged to its place", nullptr,
       [](Env& env, TFenceDiagramForm* form) {
         AddedPoint a;
         ASSERT_NO_FATAL_FAILURE(AddSiltySandTopPoint(env, form, a));
         const QPoint added = TopPoint(form, *a.stratum, 2);
         DragOnPage(form, added, added + QPoint(0, 15));
         ASSERT_NEAR(TopPoint(form, *a.stratum, 2).y(), added.y() + 15, 1);
         PressQuickbar(env, "DoneTopBtn");
       }},
      {"Add Boundary: a line drawn after a first click that did not snap",
       [](Env& env, TFenceDiagramForm* form) {
         AddFirstListedStratum(env, form);
         ASSERT_EQ(form->Doc().Strata.back().StrataType, StrataStruct::Layer);
       },
       [](Env& env, TFenceDiagramForm* form) {
         const TRect fr = form->View.Geo.FenceRect();
         const int w = fr.Right - fr.Left;
         const int y = fr.Top + (fr.Bottom - fr.Top) * 8 / 10;  // below every line of the section
         PressQuickbar(env, "AddBoundaryTopBtn");
         env.messages.clear();
         ClickOnPage(form, QPoint(fr.Left + w / 3, y + 5));
         EXPECT_EQ(env.messages.value(0), "ERROR|The first point must snap to the boundary.");
         for (const QPoint p : {QPoint(fr.Left + 2, y), QPoint(fr.Left + w / 2, y + 12), QPoint(fr.Right - 2, y + 4)})
           ClickOnPage(form, p);
         PressQuickbar(env, "DoneTopBtn");
         ASSERT_EQ(form->Doc().Strata.back().Segments.at(0).Top.Points.size(), 3u);
       }},
      {"Text tool: a paragraph placed", nullptr, PlaceParagraph},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    if (c.setUp) c.setUp(env, form);
    form->UndoList.clear();
    const QStringList before = SectionState(form);
    c.change(env, form);
    ASSERT_NE(SectionState(form), before);
    EXPECT_EQ(form->UndoList.size(), 1u) << env.messages.join("\n").toStdString();
    PressUndo(env);
    EXPECT_EQ(SectionState(form), before);
    EXPECT_TRUE(form->UndoList.empty());
  }
}
