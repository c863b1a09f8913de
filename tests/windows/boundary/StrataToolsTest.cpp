// The strata tools of the editor window driven as the user drives them: the
// strata quickbar's buttons and list, mouse events on the page image (and,
// for the right button, through the main window as the window system
// delivers them), the answers to the questions; what is kept is read back
// from the project database after the main window's save command.
#include "EditorTestSupport.h"
#include "IntegerEdit.h"
#include "PageMouse.h"
#include "SectionStrataRows.h"

#include "editor/FenceDiagramForm.h"
#include "editor/PolyLineClass.h"
#include "editor/PolyLineSeams.h"
#include "editor/WaterLevelClass.h"
#include "shell/MainForm.h"
#include "shell/StrataQuickBar.h"
#include "strataform/StrataForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using editortest::Env;
using namespace boundarytest;
using editortest::Scalar;
using shell::TStrataQuickBar;

namespace {

const QString kSectionA = QString::fromLatin1(schema::kSampleSection);   // opened without strata
const QString kSectionB = QString::fromLatin1(schema::kSampleSectionB);  // three layers
const QString kSectionC = QString::fromLatin1(schema::kSampleSectionC);  // two layers
const QString kSectionE = QString::fromLatin1(schema::kSampleSectionE);

QWidget* ImageOf(TFenceDiagramForm* form) { return form->findChild<QWidget*>(QStringLiteral("Image")); }

TStrataQuickBar* Bar(Env& env) { return env.window->StrataQuickBar(); }

QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// "Select Strata" and the names of the window's listed strata.
QStringList NamesOf(TFenceDiagramForm* form) {
  QStringList names{QStringLiteral("Select Strata")};
  for (const StrataStruct& s : form->Doc().Strata)
    if (!s.Hidden) names << s.StrataName;
  return names;
}

void Activate(Env& env, TFenceDiagramForm* form) {
  env.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
  QCoreApplication::processEvents();
}

void ClosePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Counts how often the watched menus are shown.
struct MenuShows : QObject {
  int shown = 0;
  explicit MenuShows(std::initializer_list<QMenu*> menus) {
    for (QMenu* m : menus) m->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) ++shown;
    return false;
  }
};

// Section A-A' without strata: its generated strata are deleted from the
// test's copy of the project before it is opened.
TFenceDiagramForm* OpenSectionA(Env& env) {
  cwtest::DeleteSectionStrata(env.ProjectDbPath(), kSectionA);
  return env.OpenSection(kSectionA);
}

int Count(Env& env, const QString& sql, const QVariantMap& params) {
  return Scalar(env.ProjectDbPath(), sql, params).toInt();
}

// "Add" on the quickbar, and in the dialog the first of the project's strata.
void AddFirstProjectStratum(Env& env) {
  env.TakeFirstProjectStratum();
  Press(env, "AddStrataBtn");
  env.forms.remove("TStrataForm");
}

// "Add" on the quickbar, and in the dialog the first of the project's strata
// that the section does not have yet ("Peat" where it can). Returns its name.
QString AddProjectStratum(Env& env, TFenceDiagramForm* form) {
  QString picked;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    const QStringList have = NamesOf(form);
    int row = -1;
    for (int r = 0; r < f.ProjectDBGrid->rowCount(); ++r) {
      const QString name = f.ProjectDBGrid->item(r, 0)->text();
      if (have.contains(name)) continue;
      if (row < 0 || name == QLatin1String("Peat")) row = r;
    }
    if (row < 0) return int(plat::mrCancel);
    f.ProjectDBGrid->setCurrentCell(row, 0);
    picked = f.ProjectDBGrid->item(row, 0)->text();
    f.ProjectDBGridClick();
    f.OKBtn2Click();
    return int(plat::mrNone);
  };
  Press(env, "AddStrataBtn");
  env.forms.remove("TStrataForm");
  return picked;
}

// Index of the stratum of that name, -1 when there is none.
int IndexOf(TFenceDiagramForm* form, const QString& name) {
  const auto& strata = form->Doc().Strata;
  for (std::size_t i = 0; i < strata.size(); ++i)
    if (strata[i].StrataName == name) return int(i);
  return -1;
}

// "Add" on the quickbar, and in the dialog a brand-new stratum of that name
// and type (the position in the dialog's type list; 1 is "Lense").
void AddNewStratum(Env& env, const QString& name, int type = 1) {
  env.forms["TStrataForm"] = [name, type](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.NewProjectStrataBtn->click();
    f.NameEdit->setText(name);
    f.NameEditExit();
    f.Type->setCurrentIndex(type);
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  Press(env, "AddStrataBtn");
  env.forms.remove("TStrataForm");
}

// The stratum is painted in plain green, so that its pixels are known.
void PaintGreen(TFenceDiagramForm* form, int index) {
  StrataStruct& s = form->Doc().Strata[std::size_t(index)];
  s.Color1 = s.Color2 = TColor(0x00FF00);
  form->RepaintPage();
}

// The page pixel of a line of the section at x (section units), on the
// straight pieces between its points.
QPoint OnLine(TFenceDiagramForm* form, const std::vector<MyPoint>& line, double x) {
  strata::TStrataGeometry& geo = form->View.Geo;
  std::size_t i = 0;
  while (i + 2 < line.size() && line[i + 1].X < x) ++i;
  const double t = (x - line[i].X) / (line[i + 1].X - line[i].X);
  return QPoint(geo.FromRealToPixX(x), geo.FromRealToPixY(line[i].Y + t * (line[i + 1].Y - line[i].Y)));
}

const QString kSectionQuestion =
    QStringLiteral("Warning|Changes to the Cross Section have not been saved. Do you wish to save them now?");

} // namespace

// ---------------------------------------------------------------------------
// A new stratum drawn with the quickbar

TEST(StrataTools, ANewStratumDrawnWithTheQuickbarIsStoredAndPainted) {
  Env env;
  TFenceDiagramForm* form = OpenSectionA(env);
  ASSERT_NE(form, nullptr);
  const std::size_t existing = form->Doc().Strata.size();  // at most the generated ground surface
  QWidget* image = ImageOf(form);
  ASSERT_NE(image, nullptr);

  // "Add": the user picks the first definition of the project's strata.
  QString picked;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.ProjectDBGrid->setCurrentCell(0, 0);
    picked = f.ProjectDBGrid->item(0, 0)->text();
    f.ProjectDBGridClick();
    f.OKBtn2Click();
    return int(plat::mrNone);
  };
  Press(env, "AddStrataBtn");
  ASSERT_EQ(form->Doc().Strata.size(), existing + 1);
  ASSERT_FALSE(picked.isEmpty());
  ASSERT_EQ(form->Doc().Strata.back().StrataName, picked);  // a new stratum comes last, drawn over the others
  EXPECT_EQ(Bar(env)->StrataNames()->currentText(), picked);
  const QImage empty = image->grab().toImage();

  // Each boundary: "New", clicks from the left edge across to the right
  // edge of the section, "Done".
  const TRect fr = form->View.Geo.FenceRect();
  const int w = fr.Right - fr.Left;
  const int yTop = fr.Top + (fr.Bottom - fr.Top) * 3 / 10;
  const int yBottom = fr.Top + (fr.Bottom - fr.Top) * 7 / 10;
  const auto draw = [&](const char* newButton, const char* doneButton, int y) {
    Press(env, newButton);
    EXPECT_EQ(form->BoundaryEditState, 1) << newButton;
    for (const QPoint p : {QPoint(fr.Left + 2, y), QPoint(fr.Left + w / 2, y + 12), QPoint(fr.Right - 2, y + 4)})
      ClickAt(image, p);
    Press(env, doneButton);
    EXPECT_EQ(form->BoundaryEditState, 5) << doneButton;
  };
  draw("AddBoundaryTopBtn", "DoneTopBtn", yTop);
  draw("AddBoundaryBottomBtn", "DoneBottomBtn", yBottom);
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();

  const StrataStruct& s = form->Doc().Strata.back();
  ASSERT_EQ(s.Segments.size(), 1u);
  ASSERT_EQ(s.Segments[0].Top.Points.size(), 3u);
  ASSERT_EQ(s.Segments[0].Bottom.Points.size(), 3u);
  EXPECT_TRUE(s.Segments[0].Top.UseThis.isEmpty());
  EXPECT_TRUE(s.Segments[0].Bottom.UseThis.isEmpty());
  EXPECT_FALSE(form->Saved);

  // Painted: its region lies between the two lines and the pixels there
  // are filled; above the top line nothing changed.
  const QPoint inside(fr.Left + w / 2, (yTop + yBottom) / 2);
  EXPECT_TRUE(s.Region.Contains(inside));
  EXPECT_FALSE(s.Region.Contains(QPoint(inside.x(), fr.Top + 3)));
  const QImage painted = image->grab().toImage();
  int changed = 0, total = 0, changedAbove = 0;
  for (int y = inside.y() - 15; y <= inside.y() + 15; ++y)
    for (int x = inside.x() - 40; x <= inside.x() + 40; ++x, ++total)
      if (painted.pixel(x, y) != empty.pixel(x, y)) ++changed;
  for (int y = fr.Top + 2; y < yTop - 4; ++y)
    for (int x = inside.x() - 40; x <= inside.x() + 40; ++x)
      if (painted.pixel(x, y) != empty.pixel(x, y)) ++changedAbove;
  EXPECT_GT(changed, total / 10);
  EXPECT_EQ(changedAbove, 0);

  // The lines have points now: "Add Pts" starts on the top line.
  Press(env, "AddPointsTopBtn");
  EXPECT_EQ(form->BoundaryEditState, 2);
  EXPECT_EQ(form->EditLine().size(), 3u);
  Press(env, "CancelTopBtn");
  EXPECT_EQ(form->BoundaryEditState, 5);
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();

  // Saved: the stratum and both of its own lines are in the project.
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  EXPECT_TRUE(form->Saved);
  const QVariantMap key{{"N", kSectionA}, {"S", picked}};
  EXPECT_EQ(Count(env, "SELECT COUNT(*) FROM StrataUsed WHERE NameID = :N AND StrataName = :S", key), 1);
  EXPECT_EQ(Count(env, "SELECT COUNT(*) FROM StrataUseThis WHERE NameID = :N AND StrataName = :S", key), 1);
  for (int lineType : {0, 1}) {
    QVariantMap k = key;
    k["T"] = lineType;
    EXPECT_EQ(Count(env,
                    "SELECT COUNT(*) FROM StrataPoints WHERE NameID = :N AND StrataName = :S AND LineIndex = 0 "
                    "AND LineType = :T",
                    k),
              3)
        << lineType;
  }
  const double storedX = Scalar(env.ProjectDbPath(),
                                "SELECT X FROM StrataPoints WHERE NameID = :N AND StrataName = :S AND LineType = 1 "
                                "AND [Index] = 2",
                                key)
                             .toDouble();
  EXPECT_NEAR(storedX, s.Segments[0].Bottom.Points[2].X, 1e-6);
}

TEST(StrataTools, DoneOnADrawnLineThatFailsItsChecksKeepsTheEditOpen) {
  Env env;
  TFenceDiagramForm* form = OpenSectionA(env);
  ASSERT_NE(form, nullptr);
  QWidget* image = ImageOf(form);
  AddFirstProjectStratum(env);
  Press(env, "AddBoundaryTopBtn");
  const TRect fr = form->View.Geo.FenceRect();
  const int y = (fr.Top + fr.Bottom) / 2;
  // The line starts on the left edge but ends inside the section, on no line.
  ClickAt(image, QPoint(fr.Left + 2, y));
  ClickAt(image, QPoint((fr.Left + fr.Right) / 2, y));
  Press(env, "DoneTopBtn");
  EXPECT_EQ(env.messages, QStringList{"ERROR|The last point must snap to the boundary."});
  // The line stays for correction; the quickbar goes on with it.
  EXPECT_EQ(form->BoundaryEditState, 4);
  EXPECT_EQ(form->EditLine().size(), 2u);
  EXPECT_TRUE(form->Doc().Strata.back().Segments[0].Top.Points.empty());
  EXPECT_TRUE(Bar(env)->Button("DoneTopBtn")->isEnabled());
  EXPECT_FALSE(Bar(env)->PageShown(Bar(env)->EditSheet()));
  // Done again before the line was corrected refuses it again; the line
  // is not dropped behind the user's back.
  env.messages.clear();
  Press(env, "DoneTopBtn");
  EXPECT_EQ(env.messages, QStringList{"ERROR|The last point must snap to the boundary."});
  EXPECT_EQ(form->BoundaryEditState, 4);
  EXPECT_EQ(form->EditLine().size(), 2u);
}

// The rule of a drawn boundary stands in the status bar from the start, and
// every point placed is shown on the page at once, with its handle.
TEST(StrataTools, DrawingABoundaryTellsTheSnapRuleAndShowsEveryPointPlaced) {
  Env env;
  TFenceDiagramForm* form = OpenSectionA(env);
  ASSERT_NE(form, nullptr);
  QWidget* image = ImageOf(form);
  AddFirstProjectStratum(env);
  ASSERT_EQ(form->Doc().Strata.back().StrataType, StrataStruct::Layer);
  Press(env, "AddBoundaryTopBtn");
  QLabel* prompt = env.window->StatusPanel(0);
  EXPECT_EQ(prompt->text(), "Click on starting point of boundary. Both ends must snap: to the edge of the section or "
                            "to another stratum's line.");
  const TRect fr = form->View.Geo.FenceRect();
  const int y = (fr.Top + fr.Bottom) / 2;
  const QImage before = image->grab().toImage();
  ClickAt(image, QPoint(fr.Left + 2, y));
  EXPECT_EQ(prompt->text(), "Click on the next point of the boundary. The last point must snap: to the edge of the "
                            "section or to another stratum's line.");
  ClickAt(image, QPoint((fr.Left + fr.Right) / 2, y + 20));
  ClickAt(image, QPoint((fr.Left + fr.Right) * 3 / 4, y - 20));
  ASSERT_EQ(form->EditLine().size(), 3u);
  // Each point carries its blue handle on the page; nothing was blue there
  // before.
  const QImage shown = image->grab().toImage();
  for (const MyPoint& p : form->EditLine()) {
    const QPoint inHandle = Pix(form, p) + QPoint(4, -4);
    EXPECT_NE(before.pixel(inHandle), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(inHandle), qRgb(0, 0, 255)) << inHandle.x() << "," << inHandle.y();
  }
}

// Cancel ends a boundary being drawn, also after Done refused the line:
// the stratum is as it was before "New", the page shows nothing of the line,
// no undo step is left behind, and later clicks on the page add nothing.
TEST(StrataTools, CancelEndsTheDrawingOfABoundaryAndPutsTheStratumBack) {
  struct Case {
    const char* name;
    bool newStratum;     // a stratum added first in section A, else the second stratum of section B
    bool endsInside;     // the line ends on nothing and Done refuses it first
  };
  for (const Case c : {Case{"new stratum", true, false}, Case{"refused line", true, true},
                       Case{"borrowed top", false, false}}) {
    SCOPED_TRACE(c.name);
    Env env;
    TFenceDiagramForm* form = c.newStratum ? OpenSectionA(env) : env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    QWidget* image = ImageOf(form);
    int sel = 1;
    if (c.newStratum) {
      AddFirstProjectStratum(env);
      sel = int(form->Doc().Strata.size()) - 1;
    } else {
      ASSERT_FALSE(form->Doc().Strata.at(1).Segments.at(0).Top.UseThis.isEmpty());
      Choose(env, form->ReverseStrataNamesIndex(sel));
    }
    const StrataStruct was = form->Doc().Strata.at(std::size_t(sel));
    const std::size_t undo = form->UndoList.size();
    const QImage before = image->grab().toImage();

    Press(env, "AddBoundaryTopBtn");
    const TRect fr = form->View.Geo.FenceRect();
    const int y = fr.Top + (fr.Bottom - fr.Top) / 3;
    ClickAt(image, QPoint(fr.Left + 2, y));
    ClickAt(image, QPoint((fr.Left + fr.Right) / 2, y + 20));
    if (c.endsInside) {
      Press(env, "DoneTopBtn");
      ASSERT_EQ(env.messages, QStringList{"ERROR|The last point must snap to the boundary."});
      ASSERT_EQ(form->BoundaryEditState, 4);
    }
    Press(env, "CancelTopBtn");
    EXPECT_EQ(form->BoundaryEditState, 5);
    EXPECT_TRUE(form->EditLine().empty());
    const StrataStruct& now = form->Doc().Strata.at(std::size_t(sel));
    EXPECT_EQ(now.StrataName, was.StrataName);
    ASSERT_EQ(now.Segments.size(), was.Segments.size());
    for (std::size_t g = 0; g < was.Segments.size(); ++g) {
      EXPECT_EQ(now.Segments[g].Top.UseThis, was.Segments[g].Top.UseThis);
      EXPECT_EQ(now.Segments[g].Top.Points.size(), was.Segments[g].Top.Points.size());
    }
    EXPECT_EQ(form->UndoList.size(), undo);
    // The quickbar is back with the stratum: every page, no Done.
    TStrataQuickBar* bar = Bar(env);
    EXPECT_TRUE(bar->PageShown(bar->EditSheet()));
    EXPECT_TRUE(bar->PageShown(bar->TopSheet()));
    EXPECT_FALSE(bar->Button("DoneTopBtn")->isEnabled());
    EXPECT_TRUE(bar->Button("AddBoundaryTopBtn")->isEnabled());
    // The page is painted as before "New": nothing of the line is left.
    const QImage after = image->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (int py = 0; py < after.height(); ++py)
      for (int px = 0; px < after.width(); ++px)
        if (after.pixel(px, py) != before.pixel(px, py)) ++changed;
    EXPECT_EQ(changed, 0);
    // A click on the page now draws nothing.
    env.messages.clear();
    ClickAt(image, QPoint((fr.Left + fr.Right) * 3 / 4, y));
    EXPECT_TRUE(form->EditLine().empty());
    EXPECT_EQ(form->BoundaryEditState, 5);
    EXPECT_EQ(form->Doc().Strata.at(std::size_t(sel)).Segments.size(), was.Segments.size());
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    if (c.newStratum) continue;

    // Drawn and kept this time, then undone: the stratum borrows its top
    // line again.
    Press(env, "AddBoundaryTopBtn");
    for (const QPoint p : {QPoint(fr.Left + 2, y), QPoint((fr.Left + fr.Right) / 2, y + 10), QPoint(fr.Right - 2, y)})
      ClickAt(image, p);
    Press(env, "DoneTopBtn");
    ASSERT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    ASSERT_TRUE(form->Doc().Strata.at(std::size_t(sel)).Segments.at(0).Top.UseThis.isEmpty());
    ASSERT_EQ(form->Doc().Strata.at(std::size_t(sel)).Segments.at(0).Top.Points.size(), 3u);
    env.window->Action(QStringLiteral("SecUndoBtn"))->trigger();
    const StrataStruct& undone = form->Doc().Strata.at(std::size_t(sel));
    ASSERT_EQ(undone.Segments.size(), was.Segments.size());
    EXPECT_EQ(undone.Segments[0].Top.UseThis, was.Segments[0].Top.UseThis);
    EXPECT_EQ(form->UndoList.size(), undo);
  }
}

// Cancel leaves the section saved or unsaved as the edit found it: after an
// edit in which nothing changed, and after one whose change Cancel took
// back, a section that was saved is saved still and closes without asking;
// one that had unsaved changes before the edit keeps them marked.
TEST(StrataTools, CancelLeavesTheSectionSavedOrUnsavedAsTheEditFoundIt) {
  struct Case {
    const char* name;
    bool modifiedBefore;  // a point was moved and kept with Done before the edit
    // The edit up to Cancel, on the silty sand's top line (`line`, as the
    // edit found it); returns the message boxes it expects.
    std::function<QStringList(Env&, TFenceDiagramForm*, QWidget*, const std::vector<MyPoint>&)> edit;
  };
  const auto press = [](const char* button) {
    return [button](Env& env, TFenceDiagramForm*, QWidget*, const std::vector<MyPoint>&) {
      Press(env, button);
      return QStringList();
    };
  };
  const auto onPoint = [](const char* button, QPoint offset) {
    return [button, offset](Env& env, TFenceDiagramForm* form, QWidget* image, const std::vector<MyPoint>& line) {
      Press(env, button);
      ClickAt(image, Pix(form, line.at(1)) + offset);
      return QStringList();
    };
  };
  const auto moved = [](Env& env, TFenceDiagramForm* form, QWidget* image, const std::vector<MyPoint>& line) {
    Press(env, "EditTopPtsBtn");
    Drag(image, Pix(form, line.at(1)), Pix(form, line.at(1)) + QPoint(0, 15));
    return QStringList();
  };
  const auto drawn = [](bool endsInside) {
    return [endsInside](Env& env, TFenceDiagramForm* form, QWidget* image, const std::vector<MyPoint>&) {
      const TRect f = form->View.Geo.StrataFrame();
      const int y = f.Top + (f.Bottom - f.Top) / 3;
      Press(env, "AddBoundaryTopBtn");
      ClickAt(image, QPoint(f.Left + 2, y));
      ClickAt(image, QPoint((f.Left + f.Right) / 2, y + 20));
      if (!endsInside) {
        ClickAt(image, QPoint(f.Right - 2, y));
        return QStringList();
      }
      // Done refuses the line; its last point dragged onto the right edge
      // makes it valid, and it is kept.
      Press(env, "DoneTopBtn");
      Drag(image, Pix(form, form->EditLine().at(1)), QPoint(f.Right - 2, y));
      return QStringList{"ERROR|The last point must snap to the boundary."};
    };
  };
  const Case cases[] = {
      {"Edit Pts, nothing done", false, press("EditTopPtsBtn")},
      {"Edit Pts, a click beside the points", false, onPoint("EditTopPtsBtn", QPoint(0, 40))},
      {"Edit Pts, a point moved", false, moved},
      {"Del Pts, a point deleted", false, onPoint("DeletePtsTopBtn", QPoint())},
      {"Add Pts, a point added", false, onPoint("AddPointsTopBtn", QPoint())},
      {"Snap, nothing picked", false, press("SnapTopBtn")},
      {"New, a line drawn", false, drawn(false)},
      {"New, a refused line corrected", false, drawn(true)},
      {"modified before, Edit Pts, nothing done", true, press("EditTopPtsBtn")},
      {"modified before, Edit Pts, a point moved", true, moved},
      {"modified before, New, a line drawn", true, drawn(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    QWidget* image = ImageOf(form);
    const int sel = IndexOf(form, QStringLiteral("Silty Sand"));
    ASSERT_GE(sel, 0);
    Choose(env, form->ReverseStrataNamesIndex(sel));
    ASSERT_TRUE(form->Saved);
    const auto topLine = [&] { return form->Doc().Strata.at(std::size_t(sel)).Segments.at(0).Top; };
    ASSERT_FALSE(topLine().IsBorrowed());
    ASSERT_GE(topLine().Points.size(), 3u);
    if (c.modifiedBefore) {
      Press(env, "EditTopPtsBtn");
      Drag(image, Pix(form, topLine().Points[2]), Pix(form, topLine().Points[2]) + QPoint(0, -10));
      Press(env, "DoneTopBtn");
      ASSERT_FALSE(form->Saved);
    }
    const TBoundary was = topLine();
    env.messages.clear();

    const QStringList expected = c.edit(env, form, image, was.Points);
    Press(env, "CancelTopBtn");
    EXPECT_EQ(env.messages, expected);
    EXPECT_EQ(form->BoundaryEditState, 5);
    // The line is as the edit found it.
    const TBoundary now = topLine();
    EXPECT_EQ(now.UseThis, was.UseThis);
    ASSERT_EQ(now.Points.size(), was.Points.size());
    for (std::size_t i = 0; i < was.Points.size(); ++i) {
      EXPECT_EQ(now.Points[i].X, was.Points[i].X) << i;
      EXPECT_EQ(now.Points[i].Y, was.Points[i].Y) << i;
    }
    EXPECT_EQ(form->Saved, !c.modifiedBefore);
    EXPECT_EQ(env.window->StatusPanel(2)->text(), c.modifiedBefore ? QStringLiteral("Modified") : QString());

    // Closed: only a section with unsaved changes asks to be saved.
    env.messages.clear();
    env.answers = {plat::IDNO};
    env.window->Action(QStringLiteral("CloseXSec"))->trigger();
    EXPECT_EQ(env.messages, c.modifiedBefore ? QStringList{kSectionQuestion} : QStringList());
  }
}

// ---------------------------------------------------------------------------
// A new stratum and undo

// A new stratum lands last in the drawing order, chosen, and is painted over
// the layers that were there before it.
TEST(StrataTools, ANewStratumIsDrawnOverTheStrataAlreadyThere) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  QWidget* image = ImageOf(form);
  const std::size_t before = form->Doc().Strata.size();
  const QString picked = AddProjectStratum(env, form);
  ASSERT_FALSE(picked.isEmpty());
  ASSERT_EQ(form->Doc().Strata.size(), before + 1);
  EXPECT_EQ(form->Doc().Strata.back().StrataName, picked);
  ASSERT_EQ(form->Doc().Strata.back().StrataType, StrataStruct::Layer);
  QComboBox* names = Bar(env)->StrataNames();
  EXPECT_EQ(Items(names), NamesOf(form));
  EXPECT_EQ(names->currentText(), picked);

  const TRect fr = form->View.Geo.FenceRect();
  const int w = fr.Right - fr.Left;
  const int yTop = fr.Top + (fr.Bottom - fr.Top) * 3 / 10;
  const int yBottom = fr.Top + (fr.Bottom - fr.Top) * 7 / 10;
  for (const auto& [newButton, doneButton, y] : {std::tuple{"AddBoundaryTopBtn", "DoneTopBtn", yTop},
                                                 std::tuple{"AddBoundaryBottomBtn", "DoneBottomBtn", yBottom}}) {
    Press(env, newButton);
    for (const QPoint p : {QPoint(fr.Left + 2, y), QPoint(fr.Left + w / 2, y), QPoint(fr.Right - 2, y)})
      ClickAt(image, p);
    Press(env, doneButton);
  }
  ASSERT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  // Its fill in plain green, so that its pixels are known.
  auto& strata = form->Doc().Strata;
  std::size_t a = 0;
  while (a < strata.size() && strata[a].StrataName != picked) ++a;
  ASSERT_LT(a, strata.size());
  StrataStruct& added = strata[a];
  added.Color1 = added.Color2 = TColor(0x00FF00);
  form->RepaintPage();
  const QImage page = image->grab().toImage();

  // Where it overlaps a layer that was there before (off the borehole
  // columns and its own lines), the page shows the new stratum.
  int overlap = 0, green = 0;
  for (int y = yTop + 6; y < yBottom - 6; y += 4)
    for (int x = fr.Left + 6; x < fr.Right - 6; x += 4) {
      const QPoint p(x, y);
      if (!added.Region.Contains(p) || form->BoreholeAtPoint(x, y) >= 0) continue;
      bool underneath = false;
      for (std::size_t i = 0; i < strata.size(); ++i)
        underneath = underneath ||
                     (i != a && strata[i].StrataType == StrataStruct::Layer && strata[i].Region.Contains(p));
      if (!underneath) continue;
      ++overlap;
      if (page.pixel(p) == qRgb(0, 255, 0)) ++green;
    }
  ASSERT_GT(overlap, 50);
  EXPECT_GT(green, overlap * 9 / 10) << green << " of " << overlap;
}

// After an undo the quickbar lists the strata of the restored section; the
// chosen stratum stays chosen where it is still there, and "Edit" opens the
// dialog on it.
TEST(StrataTools, AfterAnUndoTheQuickbarShowsTheSectionsStrataAndChoice) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  TStrataQuickBar* bar = Bar(env);
  QComboBox* names = bar->StrataNames();
  QAction* undo = env.window->Action(QStringLiteral("SecUndoBtn"));
  ASSERT_NE(undo, nullptr);
  const QStringList original = NamesOf(form);
  ASSERT_GE(original.size(), 4);

  // "Add" then Undo: the added stratum is gone from the list, nothing is
  // chosen and the quickbar waits for a choice.
  const QString picked = AddProjectStratum(env, form);
  ASSERT_FALSE(picked.isEmpty());
  ASSERT_EQ(names->currentText(), picked);
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_EQ(NamesOf(form), original);
  EXPECT_EQ(Items(names), original);
  EXPECT_EQ(names->currentIndex(), 0);
  EXPECT_EQ(form->View.Geo.StrataNames.ItemIndex, 0);  // no stratum outlined
  EXPECT_TRUE(bar->PageShown(bar->EditSheet()));
  EXPECT_FALSE(bar->PageShown(bar->TopSheet()));
  EXPECT_TRUE(bar->Button("AddStrataBtn")->isEnabled());
  EXPECT_FALSE(bar->Button("EditStrataBtn")->isEnabled());
  EXPECT_FALSE(bar->Button("DeleteStrataBtn")->isEnabled());

  // The first stratum deleted, the last one chosen, then Undo: the first is
  // back and the last one is still chosen, one place further down.
  const QString first = original[1], last = original.back();
  Choose(env, 1);
  env.answers = {plat::IDYES, plat::IDYES};
  Press(env, "DeleteStrataBtn");
  ASSERT_EQ(NamesOf(form).size(), original.size() - 1);
  Choose(env, names->findText(last));
  undo->trigger();
  EXPECT_EQ(Items(names), original);
  EXPECT_EQ(names->currentText(), last);
  EXPECT_EQ(names->currentIndex(), original.size() - 1);
  EXPECT_EQ(form->View.Geo.StrataNames.ItemIndex, original.size() - 1);
  EXPECT_TRUE(bar->PageShown(bar->TopSheet()));
  EXPECT_TRUE(bar->PageShown(bar->BottomSheet()));
  EXPECT_TRUE(bar->Button("EditStrataBtn")->isEnabled());
  EXPECT_FALSE(bar->Button("AddStrataBtn")->isEnabled());
  QStringList dialogNames;
  QString dialogChoice, dialogName;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    dialogNames = Items(f.NameCombo);
    dialogChoice = f.NameCombo->currentText();
    f.FormShow();  // the dialog takes up the stratum it is opened on
    if (f.EditedIndex >= 0 && f.EditedIndex < int(f.StrataList.size()))
      dialogName = f.StrataList[std::size_t(f.EditedIndex)].StrataName;
    return int(plat::mrCancel);
  };
  Press(env, "EditStrataBtn");
  EXPECT_EQ(dialogNames, original);
  EXPECT_EQ(dialogChoice, last);
  EXPECT_EQ(dialogName, last);
  EXPECT_EQ(NamesOf(form).at(1), first);
}

// ---------------------------------------------------------------------------
// The quickbar follows the active window

TEST(StrataTools, TheQuickbarFollowsTheActiveSectionWindow) {
  Env env;
  TStrataQuickBar* bar = Bar(env);
  QComboBox* names = bar->StrataNames();
  TFenceDiagramForm* b = env.OpenSection(kSectionB);
  ASSERT_NE(b, nullptr);
  // In B the last stratum is chosen and its top points are being edited.
  ASSERT_EQ(Items(names), NamesOf(b));
  Choose(env, 3);
  Press(env, "EditTopPtsBtn");
  ASSERT_EQ(b->BoundaryEditState, 4);
  const std::size_t bPoints = b->EditLine().size();
  ASSERT_GT(bPoints, 0u);

  // A newly opened section shows its own list, nothing chosen.
  TFenceDiagramForm* c = env.OpenSection(kSectionC);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c, b);
  EXPECT_EQ(Items(names), NamesOf(c));
  EXPECT_EQ(names->currentIndex(), 0);
  EXPECT_TRUE(bar->PageShown(bar->EditSheet()));
  EXPECT_FALSE(bar->PageShown(bar->TopSheet()));
  EXPECT_TRUE(bar->Button("AddStrataBtn")->isEnabled());
  EXPECT_FALSE(bar->Button("EditStrataBtn")->isEnabled());
  Choose(env, 2);
  const QString cChosen = names->currentText();

  struct Expect {
    TFenceDiagramForm* form;
    int position;
    bool editing;  // the Top page alone with its Done button, else all pages
  };
  const auto check = [&](const Expect& e, const char* when) {
    EXPECT_EQ(Items(names), NamesOf(e.form)) << when;
    EXPECT_EQ(names->currentIndex(), e.position) << when;
    EXPECT_EQ(bar->PageShown(bar->EditSheet()), !e.editing) << when;
    EXPECT_TRUE(bar->PageShown(bar->TopSheet())) << when;
    EXPECT_EQ(bar->PageShown(bar->BottomSheet()), !e.editing) << when;
    EXPECT_EQ(bar->Button("DoneTopBtn")->isEnabled(), e.editing) << when;
    EXPECT_EQ(bar->Button("EditStrataBtn")->isEnabled(), !e.editing) << when;
    EXPECT_FALSE(bar->Button("AddStrataBtn")->isEnabled()) << when;
  };
  Activate(env, b);
  check({b, 3, true}, "back in B");
  Activate(env, c);
  check({c, 2, false}, "back in C");

  // "Edit" in C opens the dialog on C's strata at C's choice; B's edit is
  // left as it was.
  QStringList dialogNames;
  QString dialogChoice;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    dialogNames = Items(f.NameCombo);
    dialogChoice = f.NameCombo->currentText();
    return int(plat::mrCancel);
  };
  Press(env, "EditStrataBtn");
  EXPECT_EQ(dialogNames, NamesOf(c));
  EXPECT_EQ(dialogChoice, cChosen);
  EXPECT_EQ(c->BoundaryEditState, 5);
  EXPECT_TRUE(c->EditLine().empty());
  EXPECT_EQ(b->BoundaryEditState, 4);
  EXPECT_EQ(b->EditLine().size(), bPoints);

  // A template window has no strata: the list is empty.
  TFenceDiagramForm* t = env.OpenTemplate(QString::fromLatin1(schema::kDefaultTemplate));
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->EditMode, 2);
  EXPECT_EQ(names->count(), 0);
  Activate(env, b);
  check({b, 3, true}, "from the template to B");

  // Closing windows: whatever window is active afterwards owns the list.
  const auto closeActive = [&](const char* when) {
    env.window->CloseClick();
    QCoreApplication::processEvents();
    auto* now = qobject_cast<TFenceDiagramForm*>(env.window->ActiveChild());
    if (now && now->EditMode == 1)
      EXPECT_EQ(Items(names), NamesOf(now)) << when;
    else
      EXPECT_EQ(names->count(), 0) << when;
  };
  Activate(env, t);
  EXPECT_EQ(names->count(), 0);
  closeActive("template closed");
  Activate(env, c);
  check({c, 2, false}, "C after the template closed");
  Activate(env, b);
  closeActive("B closed");
  Activate(env, c);
  check({c, 2, false}, "C after B closed");
  closeActive("C closed");
  EXPECT_EQ(names->count(), 0);
}

// ---------------------------------------------------------------------------
// Deleting one segment

TEST(StrataTools, NoToDeletingAllSegmentsLetsTheUserPickOneSegment) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  QWidget* image = ImageOf(form);
  strata::TStrataGeometry& geo = form->View.Geo;
  // The last stratum gets a second segment near the bottom of the section.
  const int sel = int(form->Doc().Strata.size()) - 1;
  const QString name = form->Doc().Strata[std::size_t(sel)].StrataName;
  const TRect fr = geo.FenceRect();
  const auto across = [&](int y) {
    std::vector<MyPoint> line;
    for (int k = 0; k <= 2; ++k) {
      MyPoint p;
      p.X = geo.FromPixToRealX(fr.Left + (fr.Right - fr.Left) * k / 2);
      p.Y = geo.FromPixToRealY(y);
      line.push_back(p);
    }
    return line;
  };
  TFullBoundary extra;
  extra.Top.Points = across(fr.Bottom - (fr.Bottom - fr.Top) / 8);
  extra.Bottom.Points = across(fr.Bottom - (fr.Bottom - fr.Top) / 40);
  form->Doc().Strata[std::size_t(sel)].Segments.push_back(extra);
  const TFullBoundary first = form->Doc().Strata[std::size_t(sel)].Segments[0];
  form->CreateStrataList();
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  const QVariantMap key{{"N", kSectionB}, {"S", name}};
  const QString segments = "SELECT COUNT(*) FROM StrataUseThis WHERE NameID = :N AND StrataName = :S";
  ASSERT_EQ(Count(env, segments, key), 2);

  // A pixel of the second segment that is not in the first.
  StrataStruct copy = form->Doc().Strata[std::size_t(sel)];
  strata::PixelLine t0, b0, t1, b1;
  const strata::PixelLine p0 = geo.ConvertLayer(copy, 0, t0, b0);
  const strata::PixelLine p1 = geo.ConvertLayer(copy, 1, t1, b1);
  const QPolygon poly0(QList<QPoint>(p0.begin(), p0.end()));
  const QPolygon poly1(QList<QPoint>(p1.begin(), p1.end()));
  QPoint target(-1, -1);
  for (int y = fr.Bottom - 2; y > fr.Top && target.x() < 0; --y) {
    const QPoint p((fr.Left + fr.Right) / 2, y);
    if (poly1.containsPoint(p, Qt::WindingFill) && !poly0.containsPoint(p, Qt::WindingFill)) target = p;
  }
  ASSERT_GE(target.x(), 0);

  Choose(env, form->ReverseStrataNamesIndex(sel));
  env.answers = {plat::IDNO, plat::IDYES};
  Press(env, "DeleteStrataBtn");
  EXPECT_EQ(form->BoundaryEditState, 6);
  EXPECT_TRUE(form->SegmentPicking);
  EXPECT_EQ(env.window->StatusPanel(0)->text(), "Select segment to delete");
  // Over a segment the pointer becomes the hand; a release off the
  // segments picks nothing.
  Hover(image, target);
  EXPECT_EQ(image->cursor().shape(), Qt::PointingHandCursor);
  ClickAt(image, QPoint(fr.Left - 3 * form->PickWidth, fr.Top - 3 * form->PickWidth));
  EXPECT_EQ(form->BoundaryEditState, 6);
  ASSERT_EQ(env.messages.size(), 1);

  const std::size_t undo = form->UndoList.size();
  ClickAt(image, target);
  EXPECT_EQ(env.messages, (QStringList{"Warning - Deleting All Segments|Delete all segments of strata " + name + "?",
                                       "Warning - Deleting Strata|Are you sure you want to delete this segment of "
                                       "strata " +
                                           name + "?"}));
  EXPECT_EQ(form->UndoList.size(), undo + 1);
  EXPECT_EQ(form->BoundaryEditState, 5);
  EXPECT_FALSE(form->SegmentPicking);
  const StrataStruct& after = form->Doc().Strata[std::size_t(sel)];
  ASSERT_EQ(after.Segments.size(), 1u);
  ASSERT_EQ(after.Segments[0].Bottom.Points.size(), first.Bottom.Points.size());
  EXPECT_DOUBLE_EQ(after.Segments[0].Bottom.Points[0].Y, first.Bottom.Points[0].Y);

  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  EXPECT_EQ(Count(env, segments, key), 1);
  EXPECT_EQ(Count(env, "SELECT COUNT(*) FROM StrataPoints WHERE NameID = :N AND StrataName = :S AND LineIndex = 1",
                  key),
            0);
}

namespace {

// Section B-B' with four strata more, drawn over its own: Seam M, two
// bodies (segment 1 at the left, segment 2 at the right); Cap N below the
// right body, its top borrowed from it; Lid above the left body, its bottom
// borrowed from it; Pod, a lens on the right body with both ends snapped
// to its top. The section is saved so.
struct SeamSection {
  TFenceDiagramForm* form = nullptr;
  int seam = -1, cap = -1, lid = -1, pod = -1;
  QPoint leftBody;  // a page pixel inside Seam M's first segment only
};

SeamSection OpenSeamSection(Env& env) {
  SeamSection out;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  if (!form) return out;
  strata::TStrataGeometry& geo = form->View.Geo;
  const TRect fr = geo.FenceRect();
  const auto pixel = [&](double fx, double fy) {
    return QPoint(int(fr.Left + (fr.Right - fr.Left) * fx), int(fr.Top + (fr.Bottom - fr.Top) * fy));
  };
  const auto at = [&](double fx, double fy) {
    MyPoint p;
    p.X = geo.FromPixToRealX(pixel(fx, fy).x());
    p.Y = geo.FromPixToRealY(pixel(fx, fy).y());
    return p;
  };
  const auto flat = [&](double from, double to, double fy) { return std::vector<MyPoint>{at(from, fy), at(to, fy)}; };
  const auto stratum = [](const QString& name, StrataKind kind) {
    StrataStruct s;
    s.StrataName = name;
    s.StrataType = kind;
    s.UseCurveFit = false;
    s.Segments.resize(1);
    return s;
  };
  StrataStruct seam = stratum("Seam M", StrataStruct::Layer);
  seam.MultipleSegments = true;
  seam.Segments.resize(2);
  seam.Segments[0].Top.Points = flat(0.15, 0.35, 0.40);
  seam.Segments[0].Bottom.Points = flat(0.15, 0.35, 0.48);
  seam.Segments[1].Top.Points = flat(0.60, 0.80, 0.40);
  seam.Segments[1].Bottom.Points = flat(0.60, 0.80, 0.48);
  StrataStruct cap = stratum("Cap N", StrataStruct::Layer);
  cap.Segments[0].Top.UseThis = "Seam M";
  cap.Segments[0].Top.UseThisIndex = 1;
  cap.Segments[0].Bottom.Points = flat(0.60, 0.80, 0.58);
  StrataStruct lid = stratum("Lid", StrataStruct::Layer);
  lid.Segments[0].Top.Points = flat(0.15, 0.35, 0.30);
  lid.Segments[0].Bottom.UseThis = "Seam M";
  StrataStruct pod = stratum("Pod", StrataStruct::Lense);
  pod.Segments[0].Top.Points = {at(0.63, 0.40), at(0.70, 0.34), at(0.77, 0.40)};
  for (MyPoint* p : {&pod.Segments[0].Top.Points.front(), &pod.Segments[0].Top.Points.back()}) {
    p->Snapped = true;
    p->Snap = TSnap{"Seam M", 1, BoundaryType::Top};
  }
  for (StrataStruct* s : {&seam, &cap, &lid, &pod}) form->Doc().Strata.push_back(*s);
  form->CreateStrataList();
  form->RepaintPage();
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  out.form = form;
  out.seam = IndexOf(form, "Seam M");
  out.cap = IndexOf(form, "Cap N");
  out.lid = IndexOf(form, "Lid");
  out.pod = IndexOf(form, "Pod");
  out.leftBody = pixel(0.25, 0.44);
  return out;
}

// The drawn regions of Cap N, Lid and Pod.
std::vector<QRegion> BorrowerRegions(TFenceDiagramForm* form) {
  std::vector<QRegion> r;
  for (const char* name : {"Cap N", "Lid", "Pod"})
    r.push_back(form->Doc().Strata[std::size_t(IndexOf(form, name))].Region.Get());
  return r;
}

// Delete > not all segments > a click on Seam M's left body > Yes.
void DeleteLeftBody(Env& env, const SeamSection& s) {
  Choose(env, s.form->ReverseStrataNamesIndex(s.seam));
  env.messages.clear();
  env.answers = {plat::IDNO, plat::IDYES};
  Press(env, "DeleteStrataBtn");
  ClickAt(ImageOf(s.form), s.leftBody);
}

} // namespace

// Deleting one segment of a stratum leaves every other stratum on the
// segments it names: a line that borrowed a later segment borrows it under
// its new number, a line that borrowed the deleted one keeps it as its own,
// snap keys follow, and nothing else moves, also once saved and opened again.
TEST(StrataTools, DeletingOneSegmentKeepsTheOtherStrataOnTheSegmentsTheyName) {
  Env env;
  const SeamSection s = OpenSeamSection(env);
  ASSERT_NE(s.form, nullptr);
  ASSERT_TRUE(s.form->Saved);
  auto& strata = s.form->Doc().Strata;
  const std::vector<QRegion> drawn = BorrowerRegions(s.form);
  for (const QRegion& r : drawn) ASSERT_FALSE(r.isEmpty());
  const std::vector<MyPoint> leftTop = strata[std::size_t(s.seam)].Segments[0].Top.Points;

  DeleteLeftBody(env, s);
  ASSERT_EQ(env.messages.size(), 2) << env.messages.join("\n").toStdString();  // the two questions only
  ASSERT_EQ(strata[std::size_t(s.seam)].Segments.size(), 1u);
  EXPECT_EQ(strata[std::size_t(s.cap)].Segments[0].Top.UseThis, "Seam M");
  EXPECT_EQ(strata[std::size_t(s.cap)].Segments[0].Top.UseThisIndex, 0);
  const TBoundary& lidBottom = strata[std::size_t(s.lid)].Segments[0].Bottom;
  EXPECT_FALSE(lidBottom.IsBorrowed());
  ASSERT_EQ(lidBottom.Points.size(), leftTop.size());
  EXPECT_DOUBLE_EQ(lidBottom.Points[0].Y, leftTop[0].Y);
  for (const MyPoint* q : {&strata[std::size_t(s.pod)].Segments[0].Top.Points.front(),
                           &strata[std::size_t(s.pod)].Segments[0].Top.Points.back()})
    EXPECT_EQ(q->Snap, (TSnap{"Seam M", 0, BoundaryType::Top}));
  EXPECT_EQ(BorrowerRegions(s.form), drawn);  // nothing else moved

  // Saved so, and opened again without a word and in the same place.
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  ASSERT_TRUE(s.form->Saved) << env.messages.join("\n").toStdString();
  const auto row = [&](const char* column, const QString& name) {
    return Scalar(env.ProjectDbPath(),
                  QStringLiteral("SELECT %1 FROM StrataUseThis WHERE NameID = :N AND StrataName = :S AND LineIndex = 0")
                      .arg(QLatin1String(column)),
                  {{"N", kSectionB}, {"S", name}});
  };
  EXPECT_EQ(row("UseThisForTop", "Cap N").toString(), "Seam M");
  EXPECT_EQ(row("UseThisIndexTop", "Cap N").toInt(), 0);
  EXPECT_EQ(row("UseThisForBottom", "Lid").toString(), QString());
  EXPECT_EQ(Count(env,
                  "SELECT COUNT(*) FROM StrataPoints WHERE NameID = :N AND StrataName = 'Pod' AND Snapped <> 0 "
                  "AND SnappedToName = 'Seam M' AND SnappedToIndex = 0",
                  {{"N", kSectionB}}),
            2);
  QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(s.form->parentWidget());
  frame->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(frame.isNull());
  env.messages.clear();
  TFenceDiagramForm* again = env.OpenSection(kSectionB);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  EXPECT_EQ(BorrowerRegions(again), drawn);
}

// The same deletion undone: the segment is back and so is every reference
// to it and to the segment after it.
TEST(StrataTools, UndoingASegmentDeletionPutsBackTheReferencesToIt) {
  Env env;
  const SeamSection s = OpenSeamSection(env);
  ASSERT_NE(s.form, nullptr);
  auto& strata = s.form->Doc().Strata;
  const std::vector<QRegion> drawn = BorrowerRegions(s.form);

  DeleteLeftBody(env, s);
  ASSERT_EQ(strata[std::size_t(s.seam)].Segments.size(), 1u);
  ASSERT_EQ(strata[std::size_t(s.cap)].Segments[0].Top.UseThisIndex, 0);

  env.window->Action(QStringLiteral("SecUndoBtn"))->trigger();
  ASSERT_EQ(strata[std::size_t(s.seam)].Segments.size(), 2u);
  EXPECT_EQ(strata[std::size_t(s.cap)].Segments[0].Top.UseThis, "Seam M");
  EXPECT_EQ(strata[std::size_t(s.cap)].Segments[0].Top.UseThisIndex, 1);
  EXPECT_EQ(strata[std::size_t(s.lid)].Segments[0].Bottom.UseThis, "Seam M");
  EXPECT_EQ(strata[std::size_t(s.lid)].Segments[0].Bottom.UseThisIndex, 0);
  EXPECT_EQ(strata[std::size_t(s.pod)].Segments[0].Top.Points.front().Snap, (TSnap{"Seam M", 1, BoundaryType::Top}));
  EXPECT_EQ(BorrowerRegions(s.form), drawn);
  EXPECT_EQ(env.messages.size(), 2) << env.messages.join("\n").toStdString();
}

// ---------------------------------------------------------------------------
// The left button is read from the events

TEST(StrataTools, APressWhoseReleaseADialogTookLeavesNoDragBehind) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GrabbedPoint, -1);
  QWidget* image = ImageOf(form);
  strata::TStrataGeometry& geo = form->View.Geo;
  const int sel = int(form->Doc().Strata.size()) - 1;
  Choose(env, form->ReverseStrataNamesIndex(sel));

  // A press on the legend opens its dialog, which takes the release.
  const TRect legend = geo.FromPageToPixRect(form->Doc().Template.Legend.Rect);
  const QPoint onLegend((legend.Left + legend.Right) / 2, (legend.Top + legend.Bottom) / 2);
  QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, onLegend);
  EXPECT_TRUE(env.modals.contains("TLegendForm")) << env.modals.join(",").toStdString();
  QTest::mouseRelease(env.window.get(), Qt::LeftButton);

  Press(env, "EditTopPtsBtn");
  ASSERT_EQ(form->BoundaryEditState, 4);
  EXPECT_EQ(form->GrabbedPoint, -1);
  const std::vector<MyPoint> before = form->EditLine();
  ASSERT_GE(before.size(), 3u);
  // Hovering with no button held moves nothing.
  const TRect fr = geo.FenceRect();
  Hover(image, QPoint((fr.Left + fr.Right) / 2, fr.Top + 5));
  ASSERT_EQ(form->EditLine().size(), before.size());
  EXPECT_DOUBLE_EQ(form->EditLine()[0].X, before[0].X);
  EXPECT_DOUBLE_EQ(form->EditLine()[0].Y, before[0].Y);

  // A drag with the left button held moves the grabbed point.
  const QPoint from = Pix(form, before[1]);
  const QPoint to = from + QPoint(5, 6);
  QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, from);
  EXPECT_EQ(form->GrabbedPoint, 1);
  QTest::mouseMove(image, to);
  QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, to);
  Press(env, "DoneTopBtn");
  EXPECT_EQ(form->GrabbedPoint, -1);
  const auto& line = form->Doc().Strata[std::size_t(sel)].Segments[0].Top.Points;
  ASSERT_EQ(line.size(), before.size());
  EXPECT_DOUBLE_EQ(line[0].X, before[0].X);
  EXPECT_DOUBLE_EQ(line[0].Y, before[0].Y);
  EXPECT_DOUBLE_EQ(line[1].X, geo.FromPixToRealX(to.x()));
  EXPECT_DOUBLE_EQ(line[1].Y, geo.FromPixToRealY(to.y()));
}

// ---------------------------------------------------------------------------
// The right button while a polyline or water level is drawn

TEST(StrataTools, RightClickEndsALineBeingDrawnAndElseOpensThePopupMenu) {
  struct Case {
    const char* button;
    std::uint8_t mode;
    const char* dialog;
    const char* table;
  };
  for (const Case c : {Case{"PolylineBtn", 5, "TPolylineForm", "Polylines"},
                       Case{"WaterLevelBtn", 6, "TWaterLevelForm", "WaterLevel"}}) {
    Env env;
    TFenceDiagramForm* form = OpenSectionA(env);
    ASSERT_NE(form, nullptr);
    QWidget* image = ImageOf(form);
    QWindow* window = env.window->windowHandle();
    ASSERT_NE(window, nullptr);
    // Points in the visible part of the page, delivered through the main
    // window as the window system delivers them.
    QWidget* viewport = form->ScrollBox->viewport();
    const QPoint centre = image->mapFrom(viewport, viewport->rect().center());
    const auto at = [&](QPoint p) { return window->mapFromGlobal(image->mapToGlobal(p)); };

    // Without a line being drawn the right button opens the popup menu.
    // (Without a display the menu closes again at once; that it was shown
    // is what counts.)
    MenuShows menus{form->XSecPopupMenu, form->StrataPopupMenu};
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at(centre));
    EXPECT_EQ(menus.shown, 1) << c.button;
    ClosePopups();

    TPolyLineClass* object = c.mode == 5 ? PolylineObjectOf(form->View) : WaterLevelObjectOf(form->View);
    ASSERT_NE(object, nullptr);
    QAction* tool = env.window->Action(QString::fromLatin1(c.button));
    ASSERT_TRUE(tool && tool->isEnabled()) << c.button;
    tool->trigger();
    if (form->PlacementMode != c.mode) tool->trigger();  // the first water-level command may build from the wells
    ASSERT_EQ(form->PlacementMode, c.mode) << c.button;
    const std::size_t before = object->Polylines.size();
    int shown = 0;
    env.forms[c.dialog] = [&](QDialog&) {
      ++shown;
      return int(plat::mrOk);
    };
    for (const QPoint d : {QPoint(-60, 10), QPoint(0, -20), QPoint(60, 15)})
      QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(centre + d));
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at(centre + QPoint(60, 15)));
    EXPECT_EQ(menus.shown, 1) << c.button;  // no menu this time
    ClosePopups();
    EXPECT_EQ(shown, 1) << c.button;
    EXPECT_EQ(form->PlacementMode, 0) << c.button;
    ASSERT_EQ(object->Polylines.size(), before + 1) << c.button;
    EXPECT_EQ(object->Polylines.back().Points.size(), 3u) << c.button;

    env.window->Action(QStringLiteral("SaveXSec"))->trigger();
    EXPECT_EQ(Count(env, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FenceName = :N").arg(c.table),
                    {{"N", kSectionA}}),
              int(before + 1))
        << c.button;
  }
}

// ---------------------------------------------------------------------------
// Strata of one line

// A lens is drawn from one line. The line the user draws for it on the
// quickbar's Bottom page is that line: Done keeps it without a word, the
// page shows the lens filled and outlined, and the section saves it.
TEST(StrataTools, ALensLineDrawnOnTheBottomPageIsKeptPaintedAndSaved) {
  Env env;
  TFenceDiagramForm* form = OpenSectionA(env);
  ASSERT_NE(form, nullptr);
  QWidget* image = ImageOf(form);
  env.forms["TStrataForm"] = [](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.NewProjectStrataBtn->click();
    f.NameEdit->setText(QStringLiteral("Sand lens"));
    f.NameEditExit();
    f.Type->setCurrentIndex(1);  // Lense
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  Press(env, "AddStrataBtn");
  env.forms.remove("TStrataForm");
  const StrataStruct& lens = form->Doc().Strata.back();
  ASSERT_EQ(lens.StrataName, "Sand lens");
  ASSERT_EQ(lens.StrataType, StrataStruct::Lense);
  const QImage empty = image->grab().toImage();

  // Its outline, clicked on the page from the Bottom page's "New".
  const TRect fr = form->View.Geo.FenceRect();
  const int w = fr.Right - fr.Left, h = fr.Bottom - fr.Top;
  const QPoint centre(fr.Left + w / 2, fr.Top + h / 2);
  Press(env, "AddBoundaryBottomBtn");
  for (const QPoint p : {centre + QPoint(-w / 4, 0), centre + QPoint(0, -h / 8), centre + QPoint(w / 4, 0),
                         centre + QPoint(0, h / 8)})
    ClickAt(image, p);
  Press(env, "DoneBottomBtn");
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  EXPECT_EQ(form->BoundaryEditState, 5);

  ASSERT_EQ(lens.Segments.size(), 1u);
  EXPECT_EQ(lens.Segments[0].Top.Points.size(), 4u);
  EXPECT_TRUE(lens.Segments[0].Bottom.Points.empty());
  EXPECT_FALSE(form->Saved);
  // Painted: the region holds the lens's middle and, in plain green so that
  // its pixels are known, the page shows it there.
  EXPECT_TRUE(lens.Region.Contains(centre));
  form->Doc().Strata.back().Color1 = form->Doc().Strata.back().Color2 = TColor(0x00FF00);
  form->RepaintPage();
  const QImage painted = image->grab().toImage();
  int green = 0, greenBefore = 0, total = 0;
  for (int y = centre.y() - h / 20; y <= centre.y() + h / 20; y += 2)
    for (int x = centre.x() - w / 10; x <= centre.x() + w / 10; x += 2) {
      if (form->BoreholeAtPoint(x, y) >= 0) continue;  // the columns stand over it
      ++total;
      if (painted.pixel(x, y) == qRgb(0, 255, 0)) ++green;
      if (empty.pixel(x, y) == qRgb(0, 255, 0)) ++greenBefore;
    }
  ASSERT_GT(total, 100);
  EXPECT_EQ(greenBefore, 0);
  EXPECT_GT(green, total * 9 / 10);
  // Its points can be edited from either page.
  Press(env, "EditPtsBottomBtn");
  EXPECT_EQ(form->BoundaryEditState, 4);
  EXPECT_EQ(form->EditLine().size(), 4u);
  Press(env, "CancelBottomBtn");
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();

  // Saved and opened again: the line is there.
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  EXPECT_TRUE(form->Saved);
  const QVariantMap key{{"N", kSectionA}, {"S", QStringLiteral("Sand lens")}};
  EXPECT_EQ(Count(env, "SELECT COUNT(*) FROM StrataPoints WHERE NameID = :N AND StrataName = :S AND LineType = 0", key),
            4);
  EXPECT_EQ(Count(env, "SELECT COUNT(*) FROM StrataPoints WHERE NameID = :N AND StrataName = :S AND LineType = 1", key),
            0);
}

// An outline (a lens, an alteration zone) whose last point is placed on a
// contact with another stratum ends there: it is not carried along the
// contact to the end of the section, neither when drawn nor when the
// section is saved and opened again.
TEST(StrataTools, AnOutlineEndingOnAContactEndsWhereItsLastPointWasPlaced) {
  struct Case {
    const char* what;
    int type;            // in the dialog's type list
    StrataKind kind;
    const char* add;     // quickbar buttons the line is drawn with
    const char* done;
    int inside;          // points placed inside the stratum before the last one
  };
  const Case cases[] = {
      {"lens", 1, StrataStruct::Lense, "AddBoundaryTopBtn", "DoneTopBtn", 2},
      {"alteration zone drawn with the Bottom buttons", 4, StrataStruct::AlterationZone, "AddBoundaryBottomBtn",
       "DoneBottomBtn", 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    const int contact = IndexOf(form, QStringLiteral("Silty Sand"));
    ASSERT_GE(contact, 0);

    // The contact: the silty sand's top, between the two of its points that
    // lie farthest apart.
    const std::vector<MyPoint> top = form->Doc().Strata[std::size_t(contact)].Segments.at(0).Top.Points;
    ASSERT_GE(top.size(), 3u);
    std::size_t j = 0;
    for (std::size_t i = 1; i + 1 < top.size(); ++i)
      if (top[i + 1].X - top[i].X > top[j + 1].X - top[j].X) j = i;
    const double dx = top[j + 1].X - top[j].X;
    const auto contactAt = [&](TFenceDiagramForm* f, double x) { return OnLine(f, top, x); };
    std::vector<QPoint> clicks;
    for (int i = 0; i < k.inside; ++i) {
      const double t = 0.2 + 0.45 * i / std::max(1, k.inside - 1);
      clicks.push_back(contactAt(form, top[j].X + t * dx) + QPoint(0, i % 2 ? -35 : -22));
    }
    clicks.push_back(contactAt(form, top[j].X + 0.7 * dx));
    ASSERT_GT(clicks.back().x() - clicks.front().x(), 30);
    // Green pixels along the contact beyond the last point. The outline is
    // filled in plain green; an alteration zone's fill is laid over what
    // lies below it (AND), which keeps only its green.
    const auto greenBeyond = [&](TFenceDiagramForm* f, int& looked) {
      strata::TStrataGeometry& geo = f->View.Geo;
      const QImage page = ImageOf(f)->grab().toImage();
      int green = 0;
      looked = 0;
      for (int x = clicks.back().x() + 8; x < geo.StrataFrame().Right - 8; x += 2) {
        const QPoint c = contactAt(f, geo.FromPixToRealX(x));
        if (f->BoreholeAtPoint(x, c.y()) >= 0) continue;
        for (int y = c.y() - 6; y <= c.y() + 6; ++y, ++looked) {
          const QRgb px = page.pixel(x, y);
          if (qRed(px) < 40 && qBlue(px) < 40 && qGreen(px) > 200) ++green;
        }
      }
      return green;
    };
    int looked = 0;
    const int greenBefore = greenBeyond(form, looked);

    const QString name = QStringLiteral("Drawn outline");
    AddNewStratum(env, name, k.type);
    const int drawn = IndexOf(form, name);
    ASSERT_GE(drawn, 0);
    ASSERT_EQ(form->Doc().Strata[std::size_t(drawn)].StrataType, k.kind);

    Press(env, k.add);
    for (const QPoint p : clicks) ClickAt(ImageOf(form), p);
    Press(env, k.done);
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    ASSERT_EQ(form->BoundaryEditState, 5);
    {
      const StrataStruct& s = form->Doc().Strata[std::size_t(drawn)];
      ASSERT_EQ(s.Segments.size(), 1u);
      ASSERT_EQ(s.Segments[0].Top.Points.size(), clicks.size());
      EXPECT_FALSE(s.Segments[0].Top.Points.front().Snapped);
      ASSERT_TRUE(s.Segments[0].Top.Points.back().Snapped);
      EXPECT_EQ(s.Segments[0].Top.Points.back().Snap.SnappedToName, "Silty Sand");
    }

    // Drawn, and once more after saving and opening the section again.
    for (const bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "opened again" : "drawn");
      if (reopened) {
        form = SaveAndReopen(env, form, kSectionB);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
      }
      const int index = IndexOf(form, name);
      ASSERT_GE(index, 0);
      PaintGreen(form, index);
      // Its region lies between its first and its last point, and holds the
      // middle of what the user outlined.
      const StrataStruct& s = form->Doc().Strata[std::size_t(index)];
      const QRect bounds = s.Region.Get().boundingRect();
      EXPECT_GE(bounds.left(), clicks.front().x() - 3);
      EXPECT_LE(bounds.right(), clicks.back().x() + 3);
      EXPECT_TRUE(s.Region.Contains((clicks.front() + clicks[1] + clicks.back()) / 3));
      // On the page no green runs along the contact beyond the last point.
      EXPECT_EQ(greenBeyond(form, looked), greenBefore);
      EXPECT_GT(looked, 40);
    }
  }
}

// A layer whose bottom borrows another layer's line that draws an arch on a
// contact, and whose top runs from that contact up over the arch to the
// right edge of the section, is the area between its two lines: above the
// arch, and down to the contact beside it; not the section above its top,
// nor the arch's own area. So it is drawn, and once more after saving and
// opening the section again. The arch is the only segment of K1 (both drawn
// on the contact of the sand over the gravel), or the third of Seam L's
// (on the contact of the silty sand over the sand).
TEST(StrataTools, ALayerOverABorrowedArchIsTheAreaBetweenItsLines) {
  struct Case {
    const char* arch;       // the stratum drawing the arches
    const char* layer;      // the layer over its last arch
    const char* contact;    // the stratum whose line the arches are drawn on
    BoundaryType side;      // ... its line they snap to
    int segments;           // arches drawn, left to right; the layer borrows the last
  };
  const Case cases[] = {
      {"K1", "K3", "Gravel", BoundaryType::Top, 1},
      {"Seam L", "Cap L", "Silty Sand", BoundaryType::Bottom, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.layer);
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSectionC);
    ASSERT_NE(form, nullptr);
    QWidget* image = ImageOf(form);
    const int c = IndexOf(form, QString::fromLatin1(k.contact));
    ASSERT_GE(c, 0);
    const TFullBoundary& contactSegment = form->Doc().Strata[std::size_t(c)].Segments.at(0);
    const std::vector<MyPoint> contact =
        (k.side == BoundaryType::Top ? contactSegment.Top : contactSegment.Bottom).Points;
    ASSERT_GE(contact.size(), 2u);
    const TRect f = form->View.Geo.StrataFrame();
    // The page pixel on the contact at a fraction of the section's width.
    const auto on = [&](TFenceDiagramForm* w, double fx) {
      return OnLine(w, contact, w->View.Geo.FromPixToRealX(int(f.Left + fx * (f.Right - f.Left))));
    };

    // The arches: Add > New, a layer; Top > New, three clicks, Done; for a
    // further segment "Create New Segment".
    const QString arch = QString::fromLatin1(k.arch);
    env.forms["TStrataForm"] = [&](QDialog& d) {
      auto& s = static_cast<TStrataForm&>(d);
      s.NewProjectStrataBtn->click();
      s.NameEdit->setText(arch);
      s.NameEditExit();
      s.Type->setCurrentIndex(0);  // Layer
      s.MultipleSegments->setChecked(k.segments > 1);
      s.OKBtn->click();
      return int(plat::mrNone);
    };
    Press(env, "AddStrataBtn");
    env.forms.remove("TStrataForm");
    env.forms["QDialog"] = [](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Create New Segment");
      return int(plat::mrOk);
    };
    const double archFrom = 0.45, archTo = 0.65;  // the last arch
    for (int g = 0; g < k.segments; ++g) {
      const bool last = g == k.segments - 1;
      const double from = last ? archFrom : 0.06 + 0.12 * g, to = last ? archTo : from + 0.08;
      Press(env, "AddBoundaryTopBtn");
      ClickAt(image, on(form, from));
      ClickAt(image, on(form, (from + to) / 2) - QPoint(0, 30));
      ClickAt(image, on(form, to));
      Press(env, "DoneTopBtn");
    }
    env.forms.remove("QDialog");
    ASSERT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    const int a = IndexOf(form, arch);
    ASSERT_GE(a, 0);
    ASSERT_EQ(form->Doc().Strata[std::size_t(a)].Segments.size(), std::size_t(k.segments));
    const TSnap key{QString::fromLatin1(k.contact), 0, k.side};
    for (const MyPoint* end : {&form->Doc().Strata[std::size_t(a)].Segments.back().Top.Points.front(),
                               &form->Doc().Strata[std::size_t(a)].Segments.back().Top.Points.back()}) {
      ASSERT_TRUE(end->Snapped);
      ASSERT_EQ(end->Snap, key);
    }

    // The layer: "Select Strata" in the list, Add > New, a layer; Bottom
    // Boundary > add segment > Use Strata, the arch's last segment > OK.
    Choose(env, 0);
    const QString layer = QString::fromLatin1(k.layer);
    env.forms["TStrataForm"] = [&](QDialog& d) {
      auto& s = static_cast<TStrataForm&>(d);
      s.NewProjectStrataBtn->click();
      s.NameEdit->setText(layer);
      s.NameEditExit();
      s.Type->setCurrentIndex(0);
      s.PageControl->setCurrentWidget(s.BottomBoundarySheet);
      s.InsertBottomSegBtn->click();
      s.BottomSnapCombo->setCurrentText(arch);
      for (int g = 1; g < k.segments; ++g) s.NextBottomSnapSeg->click();
      EXPECT_EQ(s.BottomSnapIndex->Value(), k.segments);
      s.OKBtn->click();
      return int(plat::mrNone);
    };
    Press(env, "AddStrataBtn");
    env.forms.remove("TStrataForm");
    const int l = IndexOf(form, layer);
    ASSERT_GE(l, 0);
    ASSERT_EQ(form->Doc().Strata[std::size_t(l)].Segments.size(), 1u);
    EXPECT_EQ(form->Doc().Strata[std::size_t(l)].Segments[0].Bottom.UseThis, arch);
    EXPECT_EQ(form->Doc().Strata[std::size_t(l)].Segments[0].Bottom.UseThisIndex, k.segments - 1);

    // Its top: Top > New, from the contact left of the arch, up over it, to
    // the right edge; Done.
    const QPoint peak = on(form, (archFrom + archTo) / 2) - QPoint(0, 30);
    Press(env, "AddBoundaryTopBtn");
    ClickAt(image, on(form, 0.38));
    ClickAt(image, peak - QPoint(0, 40));
    ClickAt(image, QPoint(f.Right - 2, on(form, 1.0).y() - 60));
    Press(env, "DoneTopBtn");
    ASSERT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    ASSERT_EQ(form->BoundaryEditState, 5);
    const std::vector<MyPoint> top = form->Doc().Strata[std::size_t(l)].Segments[0].Top.Points;
    ASSERT_EQ(top.size(), 3u);
    ASSERT_TRUE(top.front().Snapped);
    ASSERT_EQ(top.front().Snap, key);
    ASSERT_FALSE(top.back().Snapped);

    for (const bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "opened again" : "drawn");
      if (reopened) {
        form = SaveAndReopen(env, form, kSectionC);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
      }
      const int index = IndexOf(form, layer);
      ASSERT_GE(index, 0);
      PaintGreen(form, index);
      const StrataStruct& s = form->Doc().Strata[std::size_t(index)];
      // The region: between the lines beside the arch and over it; not the
      // corner of the section above the top, not the arch, not below the
      // contact.
      const auto topAt = [&](double fx) { return OnLine(form, top, form->View.Geo.FromPixToRealX(on(form, fx).x())); };
      for (const double fx : {0.42, 0.55, 0.8, 0.97}) {
        const QPoint between = (topAt(fx) + on(form, fx)) / 2;
        EXPECT_TRUE(s.Region.Contains(between)) << fx;
        EXPECT_FALSE(s.Region.Contains(on(form, fx) + QPoint(0, 8))) << fx;
      }
      EXPECT_FALSE(s.Region.Contains(QPoint(f.Left + 5, f.Top + 5)));
      EXPECT_FALSE(s.Region.Contains(on(form, (archFrom + archTo) / 2) - QPoint(0, 8)));
      // On the page: green between the lines right of the arch, none above
      // the top line nor inside the arch.
      const QImage page = ImageOf(form)->grab().toImage();
      const auto green = [&](QPoint p) {
        const QRgb px = page.pixel(p);
        return qRed(px) < 40 && qBlue(px) < 40 && qGreen(px) > 200;
      };
      int above = 0, looked = 0, between = 0, room = 0;
      for (int x = f.Left + 3; x < f.Right - 3; x += 7) {
        const double fx = double(x - f.Left) / (f.Right - f.Left);
        const QPoint t = fx > 0.38 ? topAt(fx) : QPoint(x, on(form, fx).y());
        if (form->BoreholeAtPoint(x, t.y()) >= 0) continue;
        for (int y = f.Top + 2; y < t.y() - 3; y += 2, ++looked) above += green(QPoint(x, y));
        if (fx > archTo + 0.02)
          for (int y = t.y() + 4; y < on(form, fx).y() - 4; y += 2, ++room) between += green(QPoint(x, y));
      }
      EXPECT_GT(looked, 100);
      EXPECT_EQ(above, 0);
      EXPECT_GT(room, 20);
      EXPECT_GT(between, room * 9 / 10);
      EXPECT_FALSE(green(on(form, (archFrom + archTo) / 2) - QPoint(0, 8)));
    }
  }
}

// A layer added without a line, then told on the Bottom Boundary page of
// Strata Data to use a lens's line, keeps that choice: the dialog makes its
// first segment for it, as the top page does, and says nothing, since the
// lens has the line. "Edit" shows the choice again, and the top drawn later
// makes the layer the area between its top and the lens's line, not the
// section down to its floor; so the section saves it and opens again.
TEST(StrataTools, ABottomLineChosenBeforeTheLayerHasASegmentIsKept) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionE);
  ASSERT_NE(form, nullptr);
  QWidget* image = ImageOf(form);
  const TRect fr = form->View.Geo.StrataFrame();
  const int w = fr.Right - fr.Left, h = fr.Bottom - fr.Top;
  const auto at = [&](double fx, double fy) { return QPoint(fr.Left + int(w * fx), fr.Top + int(h * fy)); };

  // LinseE: Add > New, a lens; Top > New, six clicks (a dome across the
  // section), Done.
  AddNewStratum(env, QStringLiteral("LinseE"), 1);
  ASSERT_EQ(Bar(env)->StrataNames()->currentText(), "LinseE");
  Press(env, "AddBoundaryTopBtn");
  for (const QPoint p : {QPoint(fr.Left + 2, at(0, 0.8).y()), at(0.2, 0.64), at(0.4, 0.5), at(0.6, 0.5),
                         at(0.8, 0.64), QPoint(fr.Right - 2, at(0, 0.8).y())})
    ClickAt(image, p);
  Press(env, "DoneTopBtn");
  ASSERT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  ASSERT_EQ(form->BoundaryEditState, 5);
  const int lens = IndexOf(form, QStringLiteral("LinseE"));
  ASSERT_GE(lens, 0);
  ASSERT_EQ(form->Doc().Strata[std::size_t(lens)].Segments.size(), 1u);
  const std::vector<MyPoint> dome = form->Doc().Strata[std::size_t(lens)].Segments[0].Top.Points;
  ASSERT_EQ(dome.size(), 6u);

  // CapF: Select Strata, Add > New, a layer, OK: no line yet.
  Choose(env, 0);
  AddNewStratum(env, QStringLiteral("CapF"), 0);
  ASSERT_EQ(Bar(env)->StrataNames()->currentText(), "CapF");
  ASSERT_TRUE(form->Doc().Strata[std::size_t(IndexOf(form, QStringLiteral("CapF")))].Segments.empty());

  // CapF > Edit > Bottom Boundary > Use Strata "LinseE" > OK.
  QString note = QStringLiteral("not looked at");
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    EXPECT_TRUE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.BottomBoundarySheet)));
    f.PageControl->setCurrentWidget(f.BottomBoundarySheet);
    EXPECT_TRUE(f.BottomSnapPanel->isVisible());
    const int item = f.BottomSnapCombo->findText(QStringLiteral("LinseE"));
    EXPECT_GT(item, 0);
    f.BottomSnapCombo->setCurrentIndex(item);
    note = f.BottomSnapNote->isHidden() ? QString() : f.BottomSnapNote->text();
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  Press(env, "EditStrataBtn");
  EXPECT_EQ(note, QString());
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  {
    const StrataStruct& capF = form->Doc().Strata[std::size_t(IndexOf(form, QStringLiteral("CapF")))];
    EXPECT_EQ(capF.Segments.size(), 1u);
    if (!capF.Segments.empty()) {
      EXPECT_EQ(capF.Segments[0].Bottom.UseThis, "LinseE");
      EXPECT_EQ(capF.Segments[0].Bottom.UseThisIndex, 0);
      EXPECT_FALSE(capF.Segments[0].Top.IsBorrowed());
    }
  }

  // CapF > Edit again: Use Strata shows LinseE, segment 1.
  QString shown;
  int shownSegment = 0;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    shown = f.BottomSnapCombo->currentText();
    shownSegment = f.BottomSnapIndex->Value();
    f.CancelBtn->click();
    return int(plat::mrNone);
  };
  Press(env, "EditStrataBtn");
  env.forms.remove("TStrataForm");
  EXPECT_EQ(shown, "LinseE");
  EXPECT_EQ(shownSegment, 1);

  // CapF's top: Top > New, three clicks across the section above the dome,
  // Done.
  Press(env, "AddBoundaryTopBtn");
  for (const QPoint p : {QPoint(fr.Left + 2, at(0, 0.36).y()), at(0.5, 0.37), QPoint(fr.Right - 2, at(0, 0.36).y())})
    ClickAt(image, p);
  Press(env, "DoneTopBtn");
  ASSERT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  ASSERT_EQ(form->BoundaryEditState, 5);
  const std::vector<MyPoint> top =
      form->Doc().Strata[std::size_t(IndexOf(form, QStringLiteral("CapF")))].Segments.at(0).Top.Points;
  ASSERT_EQ(top.size(), 3u);

  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "opened again" : "drawn");
    if (reopened) {
      form = SaveAndReopen(env, form, kSectionE);
      ASSERT_NE(form, nullptr);
      EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
      const QVariantMap key{{"N", kSectionE}, {"S", QStringLiteral("CapF")}};
      EXPECT_EQ(Scalar(env.ProjectDbPath(),
                       "SELECT UseThisForBottom FROM StrataUseThis WHERE NameID = :N AND StrataName = :S AND "
                       "LineIndex = 0",
                       key)
                    .toString(),
                "LinseE");
      EXPECT_EQ(Count(env,
                      "SELECT UseThisIndexBottom FROM StrataUseThis WHERE NameID = :N AND StrataName = :S AND "
                      "LineIndex = 0",
                      key),
                0);
      EXPECT_EQ(Count(env, "SELECT COUNT(*) FROM StrataPoints WHERE NameID = :N AND StrataName = :S AND LineType = 1",
                      key),
                0);
    }
    const int capF = IndexOf(form, QStringLiteral("CapF"));
    ASSERT_GE(capF, 0);
    PaintGreen(form, capF);
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    const StrataStruct& s = form->Doc().Strata[std::size_t(capF)];
    ASSERT_EQ(s.Segments.size(), 1u);
    EXPECT_EQ(s.Segments[0].Bottom.UseThis, "LinseE");
    // Between its top and the dome it is there; below the dome, down to the
    // section's floor, it is not: neither its region nor green on the page.
    const TRect f = form->View.Geo.StrataFrame();
    const QImage page = ImageOf(form)->grab().toImage();
    const auto green = [&](QPoint p) {
      const QRgb px = page.pixel(p);
      return qRed(px) < 40 && qBlue(px) < 40 && qGreen(px) > 200;
    };
    int between = 0, room = 0, below = 0, looked = 0;
    for (int x = f.Left + w / 10; x < f.Right - w / 10; x += 5) {
      const double rx = form->View.Geo.FromPixToRealX(x);
      const int yTop = OnLine(form, top, rx).y(), yDome = OnLine(form, dome, rx).y();
      if (form->BoreholeAtPoint(x, (yTop + yDome) / 2) >= 0) continue;
      EXPECT_TRUE(s.Region.Contains(QPoint(x, (yTop + yDome) / 2))) << x;
      EXPECT_FALSE(s.Region.Contains(QPoint(x, f.Bottom - 4))) << x;
      for (int y = yTop + 4; y < yDome - 4; y += 2, ++room) between += green(QPoint(x, y));
      for (int y = yDome + 4; y < f.Bottom - 2; y += 2, ++looked) below += green(QPoint(x, y));
    }
    // The crossing sections' columns stand over it in places.
    EXPECT_GT(room, 100);
    EXPECT_GT(between, room * 4 / 5) << between << " of " << room;
    EXPECT_GT(looked, 100);
    EXPECT_EQ(below, 0);
  }
}

// ---------------------------------------------------------------------------
// Deleting a stratum

// Deleting the top stratum of section C-C' (the fill, whose bottom line the
// clay below borrows for its top): the clay keeps that line as its own, so
// nothing of it is drawn above the ground; the section saves it so, and
// Undo brings the fill and the borrowed line back.
TEST(StrataTools, DeletingAStratumWhoseLineIsBorrowedLeavesTheBorrowerInItsPlace) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionC);
  ASSERT_NE(form, nullptr);
  QWidget* image = ImageOf(form);
  strata::TStrataGeometry& geo = form->View.Geo;
  auto& strata = form->Doc().Strata;
  const std::size_t count = strata.size();
  ASSERT_GE(count, 2u);
  const QString fill = strata[0].StrataName;
  const int clay = 1;
  const QString clayName = strata[clay].StrataName;
  ASSERT_EQ(strata[clay].Segments.at(0).Top.UseThis, fill);
  const std::vector<MyPoint> ground = strata[0].Segments.at(0).Top.Points;
  const std::vector<MyPoint> fillBase = strata[0].Segments.at(0).Bottom.Points;
  ASSERT_GE(ground.size(), 2u);
  ASSERT_FALSE(fillBase.empty());
  PaintGreen(form, clay);

  Choose(env, 1);
  ASSERT_EQ(Bar(env)->StrataNames()->currentText(), fill);
  env.messages.clear();
  env.answers = {plat::IDYES};
  Press(env, "DeleteStrataBtn");
  // Asked once; no word about a line that cannot be found.
  EXPECT_EQ(env.messages, QStringList{"Warning - Deleting Strata|Are you sure you want to delete strata " + fill + "?"});
  ASSERT_EQ(strata.size(), count - 1);
  ASSERT_EQ(strata[0].StrataName, clayName);
  const TBoundary& top = strata[0].Segments.at(0).Top;
  EXPECT_TRUE(top.UseThis.isEmpty());
  EXPECT_EQ(top.Points.size(), fillBase.size());
  for (std::size_t i = 0; i < fillBase.size() && i < top.Points.size(); ++i) {
    EXPECT_EQ(top.Points[i].X, fillBase[i].X) << i;
    EXPECT_EQ(top.Points[i].Y, fillBase[i].Y) << i;
  }

  // Above the ground the page shows nothing of the clay; below, it is there.
  const QImage page = image->grab().toImage();
  const TRect f = geo.StrataFrame();
  int green = 0, looked = 0, below = 0;
  for (std::size_t i = 0; i + 1 < ground.size(); ++i)
    for (double t : {0.25, 0.5, 0.75}) {
      const double x = ground[i].X + t * (ground[i + 1].X - ground[i].X);
      const int px = geo.FromRealToPixX(x);
      const int groundY = geo.FromRealToPixY(ground[i].Y + t * (ground[i + 1].Y - ground[i].Y));
      if (px <= f.Left || px >= f.Right || form->BoreholeAtPoint(px, groundY) >= 0) continue;
      for (int py = f.Top + 1; py < groundY - 2; ++py, ++looked)
        if (page.pixel(px, py) == qRgb(0, 255, 0)) ++green;
      for (int py = groundY + 2; py < f.Bottom; ++py)
        if (page.pixel(px, py) == qRgb(0, 255, 0)) ++below;
    }
  EXPECT_GT(looked, 20);
  EXPECT_EQ(green, 0);
  EXPECT_GT(below, 0);

  // Saved so: the clay's top is its own line.
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  EXPECT_TRUE(form->Saved);
  const QVariantMap key{{"N", kSectionC}, {"S", clayName}};
  EXPECT_EQ(Scalar(env.ProjectDbPath(),
                   "SELECT UseThisForTop FROM StrataUseThis WHERE NameID = :N AND StrataName = :S AND LineIndex = 0",
                   key)
                .toString(),
            QString());
  EXPECT_EQ(Count(env, "SELECT COUNT(*) FROM StrataPoints WHERE NameID = :N AND StrataName = :S AND LineType = 0", key),
            int(fillBase.size()));

  // Undo: the fill is back and the clay borrows its line again.
  env.window->Action(QStringLiteral("SecUndoBtn"))->trigger();
  ASSERT_EQ(strata.size(), count);
  EXPECT_EQ(strata[0].StrataName, fill);
  EXPECT_EQ(strata[clay].Segments.at(0).Top.UseThis, fill);
  EXPECT_EQ(env.messages.size(), 1) << env.messages.join("\n").toStdString();
}

// ---------------------------------------------------------------------------
// Strata that meet

// Where two strata meet each has its own line through the same points (the
// silty sand's top and the clay's bottom of section B-B'). Moving a point of
// one of them with the quickbar's "Edit Pts" moves the other's point too:
// no white gap opens under the stratum above, the section saves both, and
// Cancel puts both back.
TEST(StrataTools, MovingWhereTwoStrataMeetLeavesNoGapBetweenThem) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  QWidget* image = ImageOf(form);
  auto& strata = form->Doc().Strata;
  const auto indexOf = [&](const char* name) {
    for (std::size_t i = 0; i < strata.size(); ++i)
      if (strata[i].StrataName == QLatin1String(name)) return int(i);
    return -1;
  };
  const int above = indexOf("Clay"), below = indexOf("Silty Sand");
  ASSERT_GE(above, 0);
  ASSERT_GE(below, 0);
  const std::vector<MyPoint> aboveWas = strata[std::size_t(above)].Segments.at(0).Bottom.Points;
  const std::vector<MyPoint> belowWas = strata[std::size_t(below)].Segments.at(0).Top.Points;
  // The point of the silty sand's top that the clay's bottom shares, at the
  // third borehole.
  std::size_t shared = 0;
  while (shared < belowWas.size() &&
         !(belowWas[shared].X > 100 && belowWas[shared].X < 150)) ++shared;
  ASSERT_LT(shared, belowWas.size());
  std::size_t inAbove = 0;
  while (inAbove < aboveWas.size() && aboveWas[inAbove].X != belowWas[shared].X) ++inAbove;
  ASSERT_LT(inAbove, aboveWas.size());
  ASSERT_EQ(aboveWas[inAbove].Y, belowWas[shared].Y);

  Choose(env, form->ReverseStrataNamesIndex(below));
  Press(env, "EditTopPtsBtn");
  ASSERT_EQ(form->BoundaryEditState, 4);
  const QPoint from = Pix(form, belowWas[shared]);
  const QPoint to = from + QPoint(0, 30);
  Drag(image, from, to);
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  const MyPoint moved = strata[std::size_t(below)].Segments[0].Top.Points.at(shared);
  EXPECT_NEAR(form->View.Geo.FromRealToPixY(moved.Y), to.y(), 1);
  // The clay's bottom went along.
  const std::vector<MyPoint> aboveNow = strata[std::size_t(above)].Segments[0].Bottom.Points;
  ASSERT_EQ(aboveNow.size(), aboveWas.size());
  EXPECT_DOUBLE_EQ(aboveNow[inAbove].X, moved.X);
  EXPECT_DOUBLE_EQ(aboveNow[inAbove].Y, moved.Y);
  for (std::size_t i = 0; i < aboveWas.size(); ++i)
    if (i != inAbove) {
      EXPECT_DOUBLE_EQ(aboveNow[i].Y, aboveWas[i].Y) << i;
    }

  // On the page, down every pixel column beside the borehole, between where
  // the boundary was and where it is now, lies a stratum, not paper.
  const auto whiteBetween = [&] {
    const QImage page = image->grab().toImage();
    int white = 0, looked = 0;
    for (double f : {0.3, 0.5, 0.7}) {
      const double x = belowWas[shared].X + f * (belowWas[shared + 1].X - belowWas[shared].X);
      const int px = form->View.Geo.FromRealToPixX(x);
      if (form->BoreholeAtPoint(px, from.y()) >= 0) continue;
      const double wasY = belowWas[shared].Y + f * (belowWas[shared + 1].Y - belowWas[shared].Y);
      const double nowY = moved.Y + f * (belowWas[shared + 1].Y - moved.Y);
      for (int py = form->View.Geo.FromRealToPixY(wasY) + 2; py < form->View.Geo.FromRealToPixY(nowY) - 2; ++py, ++looked)
        if ((page.pixel(px, py) & 0xFFFFFF) == 0xFFFFFF) ++white;
    }
    EXPECT_GT(looked, 10);
    return white;
  };
  EXPECT_EQ(whiteBetween(), 0);
  Press(env, "DoneTopBtn");
  EXPECT_EQ(whiteBetween(), 0);

  // Saved: both strata's points are in the project.
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  EXPECT_TRUE(form->Saved);
  for (const auto& [name, lineType, index] :
       {std::tuple{"Clay", 1, int(inAbove)}, std::tuple{"Silty Sand", 0, int(shared)}}) {
    const QVariantMap key{{"N", kSectionB}, {"S", QString::fromLatin1(name)}, {"T", lineType}, {"I", index}};
    EXPECT_NEAR(Scalar(env.ProjectDbPath(),
                       "SELECT Y FROM StrataPoints WHERE NameID = :N AND StrataName = :S AND LineType = :T AND "
                       "[Index] = :I",
                       key)
                    .toDouble(),
                moved.Y, 1e-6)
        << name;
  }

  // Another step, then Cancel: both lines are back as before that step.
  Press(env, "EditTopPtsBtn");
  const QPoint again = Pix(form, moved);
  QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, again);
  QMouseEvent up(QEvent::MouseMove, QPointF(again - QPoint(0, 12)), QPointF(image->mapToGlobal(again - QPoint(0, 12))),
                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(image, &up);
  QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, again - QPoint(0, 12));
  ASSERT_NE(strata[std::size_t(above)].Segments[0].Bottom.Points[inAbove].Y, moved.Y);
  Press(env, "CancelTopBtn");
  EXPECT_DOUBLE_EQ(strata[std::size_t(below)].Segments[0].Top.Points[shared].Y, moved.Y);
  EXPECT_DOUBLE_EQ(strata[std::size_t(above)].Segments[0].Bottom.Points[inAbove].Y, moved.Y);
}
