// The right edge of a section whose last borehole stands near its end: the
// section area on the page reaches further right than the data (room for
// that borehole's columns), but the strata end where the data end. Edited
// lines keep that end, lines drawn to the edge are given it, and the fills
// reach it and no further. Driven through the strata quickbar and mouse
// events on the page image, as the user drives them.
#include "EditorTestSupport.h"
#include "PageMouse.h"

#include "editor/FenceDiagramForm.h"
#include "shell/MainForm.h"
#include "shell/StrataQuickBar.h"
#include "strataform/StrataForm.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using editortest::Env;
using namespace boundarytest;

namespace {

const QString kSectionB = QString::fromLatin1(schema::kSampleSectionB);

QWidget* ImageOf(TFenceDiagramForm* form) { return form->findChild<QWidget*>(QStringLiteral("Image")); }

// Opens B-B' and checks the layout this file is about: the section area
// reaches past the pixel where the data end.
TFenceDiagramForm* OpenB(Env& env) {
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  if (!form) return nullptr;
  form->RepaintPage();
  env.messages.clear();
  const strata::TStrataGeometry& g = form->View.Geo;
  const int dataEnd = g.FromRealToPixX(form->Doc().DataOptions.MMXmax);
  EXPECT_GT(g.FenceRect().Right, dataEnd + 2 * form->PickWidth) << "the columns' room";
  return form;
}

} // namespace

// Moving a point of one of the section's own lines, in the middle or at its
// right end, is accepted, and the line still ends at the section's end.
TEST(SectionRightEdge, AnEditedLineOfTheSampleSectionIsAcceptedAndKeepsItsEnd) {
  struct Case {
    const char* stratum;
    bool bottom;
    bool lastPoint;  // else the point before the last
  };
  for (const Case c : {Case{"Fill", false, false}, Case{"Fill", false, true}, Case{"Fill", true, true},
                       Case{"Sand", true, false}, Case{"Sand", true, true}, Case{"Silty Sand", false, true}}) {
    const std::string what = std::string(c.stratum) + (c.bottom ? " bottom" : " top") +
                             (c.lastPoint ? ", last point" : ", point before the last");
    Env env;
    TFenceDiagramForm* form = OpenB(env);
    ASSERT_NE(form, nullptr);
    QWidget* image = ImageOf(form);
    const strata::TStrataGeometry& g = form->View.Geo;
    const double dataEnd = form->Doc().DataOptions.MMXmax;
    auto& strata = form->Doc().Strata;
    int s = 0;
    while (s < int(strata.size()) && strata[std::size_t(s)].StrataName != QLatin1String(c.stratum)) ++s;
    ASSERT_LT(s, int(strata.size())) << what;
    const auto line = [&]() -> const std::vector<MyPoint>& {
      const TFullBoundary& seg = strata[std::size_t(s)].Segments.at(0);
      return c.bottom ? seg.Bottom.Points : seg.Top.Points;
    };
    const std::vector<MyPoint> before = line();
    ASSERT_GE(before.size(), 3u) << what;
    ASSERT_DOUBLE_EQ(before.back().X, dataEnd) << what;

    Choose(env, form->ReverseStrataNamesIndex(s));
    Press(env, c.bottom ? "EditPtsBottomBtn" : "EditTopPtsBtn");
    ASSERT_EQ(form->BoundaryEditState, 4) << what;
    const std::size_t k = before.size() - (c.lastPoint ? 1 : 2);
    const QPoint from = Pix(form, before[k]);
    // Up along the right edge, or a little up and left inside.
    const QPoint to = from + (c.lastPoint ? QPoint(0, -4) : QPoint(-3, -4));
    Drag(image, from, to);
    Press(env, c.bottom ? "DoneBottomBtn" : "DoneTopBtn");
    EXPECT_TRUE(env.messages.isEmpty()) << what << ": " << env.messages.join("\n").toStdString();
    EXPECT_EQ(form->BoundaryEditState, 5) << what;

    const std::vector<MyPoint>& after = line();
    ASSERT_EQ(after.size(), before.size()) << what;
    EXPECT_NEAR(g.FromRealToPixY(after[k].Y), to.y(), 1) << what;
    // The end stays where the data end (within the pixel it was moved in).
    EXPECT_NEAR(after.back().X, dataEnd, g.UnitsPerPixelX) << what;
    EXPECT_LE(after.back().X, dataEnd) << what;
  }
}

// A line dragged past the data's end into the room kept for the columns
// stops at the section's right edge.
TEST(SectionRightEdge, AnEndDraggedIntoTheColumnsRoomStopsAtTheSectionsEnd) {
  Env env;
  TFenceDiagramForm* form = OpenB(env);
  ASSERT_NE(form, nullptr);
  QWidget* image = ImageOf(form);
  const strata::TStrataGeometry& g = form->View.Geo;
  auto& strata = form->Doc().Strata;
  int s = 0;
  while (s < int(strata.size()) && strata[std::size_t(s)].StrataName != QLatin1String("Fill")) ++s;
  ASSERT_LT(s, int(strata.size()));
  const std::vector<MyPoint> before = strata[std::size_t(s)].Segments.at(0).Top.Points;
  Choose(env, form->ReverseStrataNamesIndex(s));
  Press(env, "EditTopPtsBtn");
  const QPoint from = Pix(form, before.back());
  const QPoint to(g.FenceRect().Right - 2, from.y() - 3);
  Drag(image, from, to);
  Press(env, "DoneTopBtn");
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  const MyPoint end = strata[std::size_t(s)].Segments[0].Top.Points.back();
  EXPECT_NEAR(end.X, form->Doc().DataOptions.MMXmax, g.UnitsPerPixelX);
  EXPECT_LE(end.X, form->Doc().DataOptions.MMXmax);
}

// A new layer whose lines the user draws from the left edge to the right
// edge of the section area as it shows on the page (at the screen's zoom and
// zoomed in): both lines end where the data end, and its fill reaches that
// edge, as the other strata's do, and not into the columns' room.
TEST(SectionRightEdge, ANewLayerDrawnToTheRightEdgeEndsAndIsFilledWhereTheDataEnd) {
  for (const double zoom : {1.0, 2.0}) {
    Env env;
    TFenceDiagramForm* form = OpenB(env);
    ASSERT_NE(form, nullptr);
    if (zoom != 1.0) {
      form->View.Geo.Zoom = zoom;
      form->RepaintPage();
    }
    QWidget* image = ImageOf(form);
    const strata::TStrataGeometry& g = form->View.Geo;
    const double dataEnd = form->Doc().DataOptions.MMXmax;
    const int dataEndPix = g.FromRealToPixX(dataEnd);

    // "Add" on the quickbar takes a stratum of the project the section lacks.
    QString picked;
    env.forms["TStrataForm"] = [&](QDialog& d) {
      auto& f = static_cast<TStrataForm&>(d);
      for (int r = 0; r < f.ProjectDBGrid->rowCount() && picked.isEmpty(); ++r) {
        const QString name = f.ProjectDBGrid->item(r, 0)->text();
        bool have = false;
        for (const StrataStruct& s : form->Doc().Strata) have = have || s.StrataName == name;
        if (have) continue;
        f.ProjectDBGrid->setCurrentCell(r, 0);
        picked = name;
        f.ProjectDBGridClick();
        f.OKBtn2Click();
      }
      return int(plat::mrNone);
    };
    Press(env, "AddStrataBtn");
    env.forms.remove("TStrataForm");
    ASSERT_FALSE(picked.isEmpty()) << zoom;
    ASSERT_EQ(form->Doc().Strata.back().StrataName, picked) << zoom;
    ASSERT_EQ(form->Doc().Strata.back().StrataType, StrataStruct::Layer) << zoom;

    const TRect fr = g.FenceRect();
    const int yTop = fr.Top + (fr.Bottom - fr.Top) * 3 / 10;
    const int yBottom = fr.Top + (fr.Bottom - fr.Top) * 7 / 10;
    for (const auto& [newButton, doneButton, y] : {std::tuple{"AddBoundaryTopBtn", "DoneTopBtn", yTop},
                                                   std::tuple{"AddBoundaryBottomBtn", "DoneBottomBtn", yBottom}}) {
      Press(env, newButton);
      // The last click on the section area's visible right edge.
      for (const QPoint p : {QPoint(fr.Left + 2, y), QPoint((fr.Left + fr.Right) / 2, y), QPoint(fr.Right - 1, y)})
        ClickAt(image, p);
      Press(env, doneButton);
      EXPECT_EQ(form->BoundaryEditState, 5) << zoom;
    }
    ASSERT_TRUE(env.messages.isEmpty()) << zoom << ": " << env.messages.join("\n").toStdString();

    StrataStruct& added = form->Doc().Strata.back();
    ASSERT_EQ(added.Segments.size(), 1u) << zoom;
    for (const auto* line : {&added.Segments[0].Top.Points, &added.Segments[0].Bottom.Points}) {
      ASSERT_EQ(line->size(), 3u) << zoom;
      EXPECT_NEAR(line->back().X, dataEnd, g.UnitsPerPixelX) << zoom;
      EXPECT_LE(line->back().X, dataEnd) << zoom;
    }

    // Filled in plain green: down the pixel columns just left of the data's
    // end the layer lies between its lines; right of it, in the columns'
    // room, it does not.
    added.Color1 = added.Color2 = TColor(0x00FF00);
    form->RepaintPage();
    const QImage page = image->grab().toImage();
    const int mid = (yTop + yBottom) / 2;
    EXPECT_TRUE(added.Region.Contains(QPoint(dataEndPix - 1, mid))) << zoom;
    EXPECT_FALSE(added.Region.Contains(QPoint(dataEndPix + 3, mid))) << zoom;
    int inside = 0, green = 0, beyond = 0, greenBeyond = 0;
    for (int y = yTop + 8; y <= yBottom - 8; y += 2) {
      for (int x = dataEndPix - 3; x <= dataEndPix - 1; ++x, ++inside)
        if ((page.pixel(x, y) & 0xFFFFFF) == 0x00FF00) ++green;
      for (int x = dataEndPix + 3; x < fr.Right - 1; ++x, ++beyond)
        if ((page.pixel(x, y) & 0xFFFFFF) == 0x00FF00) ++greenBeyond;
    }
    ASSERT_GT(inside, 30) << zoom;
    ASSERT_GT(beyond, 30) << zoom;
    EXPECT_GT(green, inside * 9 / 10) << zoom;
    EXPECT_EQ(greenBeyond, 0) << zoom;
  }
}
