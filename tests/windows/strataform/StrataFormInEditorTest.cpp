// The strata dialog opened from an editor window's strata quickbar, on a
// section of the sample project, and the page drawn after its OK.
#include "EditorTestSupport.h"
#include "PageMouse.h"

#include "strataform/StrataForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using editortest::Env;
using editortest::Scalar;
using namespace boundarytest;

namespace {

int IndexOf(TFenceDiagramForm* form, const QString& name) {
  const auto& strata = form->Doc().Strata;
  for (std::size_t i = 0; i < strata.size(); ++i)
    if (strata[i].StrataName == name) return int(i);
  return -1;
}

// Section B-B' with a lens Pod over its middle (and, asked for, a lens
// Pod 2 left of it), saved so.
TFenceDiagramForm* OpenWithLens(Env& env, bool second = false) {
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  if (!form) return nullptr;
  const strata::TStrataGeometry& geo = form->View.Geo;
  const TRect fr = geo.FenceRect();
  const auto at = [&](double fx, double fy) {
    MyPoint p;
    p.X = geo.FromPixToRealX(int(fr.Left + (fr.Right - fr.Left) * fx));
    p.Y = geo.FromPixToRealY(int(fr.Top + (fr.Bottom - fr.Top) * fy));
    return p;
  };
  StrataStruct pod;
  pod.StrataName = QStringLiteral("Pod");
  pod.StrataType = StrataStruct::Lense;
  pod.UseCurveFit = false;
  pod.Segments.resize(1);
  pod.Segments[0].Top.Points = {at(0.40, 0.50), at(0.50, 0.42), at(0.60, 0.50)};
  form->Doc().Strata.push_back(pod);
  if (second) {
    pod.StrataName = QStringLiteral("Pod 2");
    pod.Segments[0].Top.Points = {at(0.15, 0.60), at(0.25, 0.52), at(0.35, 0.60)};
    form->Doc().Strata.push_back(pod);
  }
  form->CreateStrataList();
  form->RepaintPage();
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  return form;
}

} // namespace

// A layer's top told to use a lens, which is one line and has no bottom
// line to lend: the dialog says so at the choice; the page drawn after OK
// says so once, drops the reference and draws the layer where it was, and
// the section is saved so.
TEST(StrataFormInEditor, ALayerToldToUseALineTheLensDoesNotHaveIsTold) {
  Env env;
  TFenceDiagramForm* form = OpenWithLens(env);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->Saved);
  auto& strata = form->Doc().Strata;
  // The sample's third stratum has a top line of its own.
  const int layer = 2;
  const QString name = strata[std::size_t(layer)].StrataName;
  const std::vector<MyPoint> top = strata[std::size_t(layer)].Segments[0].Top.Points;
  ASSERT_FALSE(strata[std::size_t(layer)].Segments[0].Top.IsBorrowed());
  ASSERT_GE(top.size(), 2u);
  const QRegion drawn = strata[std::size_t(layer)].Region.Get();
  ASSERT_FALSE(drawn.isEmpty());

  Choose(env, form->ReverseStrataNamesIndex(layer));
  QString note;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.TopSnapCombo->setCurrentText(QStringLiteral("Pod"));
    if (!f.TopSnapNote->isHidden()) note = f.TopSnapNote->text();
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  env.messages.clear();
  Press(env, "EditStrataBtn");
  EXPECT_EQ(note, "Pod is a lens and has no bottom line.");
  EXPECT_EQ(env.messages,
            QStringList{"ERROR|Cannot find a bottom line of Pod which " + name + " uses for a top boundary."});
  const TBoundary& after = strata[std::size_t(IndexOf(form, name))].Segments[0].Top;
  EXPECT_FALSE(after.IsBorrowed());
  ASSERT_EQ(after.Points.size(), top.size());
  for (std::size_t i = 0; i < top.size(); ++i) EXPECT_DOUBLE_EQ(after.Points[i].Y, top[i].Y);
  EXPECT_EQ(strata[std::size_t(IndexOf(form, name))].Region.Get(), drawn);

  // Drawn again, it is not told again; saved with its top line of its own.
  form->RepaintPage();
  EXPECT_EQ(env.messages.size(), 1);
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  ASSERT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
  const QVariantMap key{{"N", QString::fromLatin1(schema::kSampleSectionB)}, {"S", name}};
  EXPECT_EQ(Scalar(env.ProjectDbPath(),
                   "SELECT UseThisForTop FROM StrataUseThis WHERE NameID = :N AND StrataName = :S AND LineIndex = 0",
                   key)
                .toString(),
            QString());
  EXPECT_EQ(Scalar(env.ProjectDbPath(),
                   "SELECT COUNT(*) FROM StrataPoints WHERE NameID = :N AND StrataName = :S AND LineIndex = 0 AND "
                   "LineType = 0",
                   key)
                .toInt(),
            int(top.size()));
}

// A lens is one line and is drawn from points of its own: told to use the
// line of another lens or of a layer, the dialog says so at the choice; the
// page drawn after OK says so once, drops the reference and draws the lens
// where it was, and the section is saved so. It never vanishes unsaid.
TEST(StrataFormInEditor, ALensToldToUseAnotherStratumsLineIsToldAndKeepsItsOwn) {
  for (const bool fromLens : {true, false}) {
    SCOPED_TRACE(fromLens ? "the line of a lens" : "the line of a layer");
    Env env;
    TFenceDiagramForm* form = OpenWithLens(env, true);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Saved);
    auto& strata = form->Doc().Strata;
    const QString source = fromLens ? QStringLiteral("Pod") : strata[2].StrataName;
    const int lens = IndexOf(form, QStringLiteral("Pod 2"));
    ASSERT_GE(lens, 0);
    const std::vector<MyPoint> own = strata[std::size_t(lens)].Segments[0].Top.Points;
    const QRegion drawn = strata[std::size_t(lens)].Region.Get();
    ASSERT_FALSE(drawn.isEmpty());

    Choose(env, form->ReverseStrataNamesIndex(lens));
    QString note;
    env.forms["TStrataForm"] = [&](QDialog& d) {
      auto& f = static_cast<TStrataForm&>(d);
      f.TopSnapCombo->setCurrentText(source);
      if (!f.TopSnapNote->isHidden()) note = f.TopSnapNote->text();
      f.OKBtn->click();
      return int(plat::mrNone);
    };
    env.messages.clear();
    Press(env, "EditStrataBtn");
    EXPECT_EQ(note, "Pod 2 is a lens and cannot use another stratum's line.");
    EXPECT_EQ(env.messages, QStringList{"ERROR|Pod 2 is a lens and cannot use " + source + " for its top boundary."});
    const StrataStruct& after = strata[std::size_t(IndexOf(form, QStringLiteral("Pod 2")))];
    EXPECT_FALSE(after.Segments[0].Top.IsBorrowed());
    ASSERT_EQ(after.Segments[0].Top.Points.size(), own.size());
    for (std::size_t i = 0; i < own.size(); ++i) EXPECT_DOUBLE_EQ(after.Segments[0].Top.Points[i].Y, own[i].Y);
    EXPECT_EQ(after.Region.Get(), drawn);

    // Drawn again, it is not told again; saved with its line of its own.
    form->RepaintPage();
    EXPECT_EQ(env.messages.size(), 1);
    env.window->Action(QStringLiteral("SaveXSec"))->trigger();
    ASSERT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
    const QVariantMap key{{"N", QString::fromLatin1(schema::kSampleSectionB)}, {"S", QStringLiteral("Pod 2")}};
    EXPECT_EQ(Scalar(env.ProjectDbPath(),
                     "SELECT UseThisForTop FROM StrataUseThis WHERE NameID = :N AND StrataName = :S AND LineIndex = 0",
                     key)
                  .toString(),
              QString());
  }
}

// A stratum added as a layer, given a segment whose bottom uses another
// stratum's line, and then made a lens before OK: the Bottom Boundary page
// goes with the type, and a lens has no bottom line. The page drawn after OK
// says once that the lens cannot use that line for its bottom boundary and
// drops the reference; the section is saved so.
TEST(StrataFormInEditor, ABottomLineChosenForALayerThatBecomesALensIsTold) {
  Env env;
  TFenceDiagramForm* form = OpenWithLens(env);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->Saved);
  const QString source = form->Doc().Strata[2].StrataName;
  Choose(env, 0);
  bool bottomPageShown = true;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.NewProjectStrataBtn->click();
    f.NameEdit->setText(QStringLiteral("Pod 3"));
    f.NameEditExit();
    f.Type->setCurrentIndex(0);  // Layer
    f.PageControl->setCurrentWidget(f.BottomBoundarySheet);
    f.InsertBottomSegBtn->click();
    f.BottomSnapCombo->setCurrentText(source);
    f.Type->setCurrentIndex(1);  // Lense
    bottomPageShown = f.PageControl->isTabVisible(f.PageControl->indexOf(f.BottomBoundarySheet));
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  env.messages.clear();
  Press(env, "AddStrataBtn");
  env.forms.remove("TStrataForm");
  EXPECT_FALSE(bottomPageShown);
  EXPECT_EQ(env.messages,
            QStringList{"ERROR|Pod 3 is a lens and cannot use " + source + " for its bottom boundary."});
  const int lens = IndexOf(form, QStringLiteral("Pod 3"));
  ASSERT_GE(lens, 0);
  ASSERT_EQ(form->Doc().Strata[std::size_t(lens)].StrataType, StrataStruct::Lense);
  ASSERT_EQ(form->Doc().Strata[std::size_t(lens)].Segments.size(), 1u);
  EXPECT_FALSE(form->Doc().Strata[std::size_t(lens)].Segments[0].Bottom.IsBorrowed());

  // Drawn again, it is not told again; saved without the reference.
  form->RepaintPage();
  EXPECT_EQ(env.messages.size(), 1);
  env.window->Action(QStringLiteral("SaveXSec"))->trigger();
  ASSERT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
  const QVariantMap key{{"N", QString::fromLatin1(schema::kSampleSectionB)}, {"S", QStringLiteral("Pod 3")}};
  EXPECT_EQ(Scalar(env.ProjectDbPath(),
                   "SELECT UseThisForBottom FROM StrataUseThis WHERE NameID = :N AND StrataName = :S AND LineIndex = 0",
                   key)
                .toString(),
            QString());
}
