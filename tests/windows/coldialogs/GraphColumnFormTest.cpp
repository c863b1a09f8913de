// The graph column dialog: what it shows, what OK stores, what Cancel keeps.
#include "DialogDriver.h"
#include "FloatEdit.h"
#include "PenStyleForm.h"
#include "PenPreview.h"
#include "RadioGroup.h"
#include "ScopedAnswerers.h"
#include "coldialogs/FontButton.h"
#include "coldialogs/GraphColumnForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

using namespace coldlg;

namespace {

// Titles, grid and points are on and fill is off, so a form opened on this record shows the
// controls of the first three and hides the fill colour button. LogScale and Background are not
// assigned here; the tests that want them on switch them through the form.
STemGraph sampleGraph() {
  STemGraph g;
  g.ShowTitles = true;
  g.Title = QStringLiteral("SPT N");
  g.UnitTitle = QStringLiteral("blows");
  SetLogFontFaceName(g.TitleFont, QStringLiteral("Arial"));
  // A negative LOGFONT height is a character height, and the form maps it to a size one to one: -9
  // is shown as size 9, and 12 points picked in the font dialog come back as -12.
  g.TitleFont.lfHeight = -9;
  g.TitleFont.lfWeight = 400;
  g.TitleFontColor = 0x0000FF;
  g.Minimum = 0;
  g.Maximum = 50;
  g.Grid = true;
  g.GridPen = {0x00FF00, psDot, 1};
  g.GridHorzSpacing = 2.5;
  g.GridVertSpacing = 10;
  g.LinePen = {0xFF0000, psSolid, 2};
  g.Fill = false;
  g.FillColor = 0x123456;
  g.PointSize = 4;
  g.PointType = 3;  // circle
  g.PointColor = 0x00AA00;
  g.BackgroundColor = 0xEEEEEE;
  return g;
}

// Button 0 is "No" and button 1 is "Yes". The button is clicked rather than the index set, so the
// form reacts as it does to a user; the scripts check the hidden controls straight afterwards.
void selectYesNo(TRadioGroup* group, bool yes) { group->Button(yes ? 1 : 0)->click(); }

} // namespace

TEST(GraphColumnForm, ShowsTheRecordAndStoresItBackUnchangedOnOk) {
  // EditGraphColumn writes into the record it is given, so the comparison needs a separate copy.
  const STemGraph original = sampleGraph();
  STemGraph g1 = original, g2;
  Driver drv;
  drv.scripts["GraphColumnForm"] = [&](QDialog& d) {
    // The cast is unchecked: it holds because the driver runs this script only for the form whose
    // object name is "GraphColumnForm".
    auto& form = static_cast<TGraphColumnForm&>(d);
    const auto& s = form.Sheets[0];
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Customize Graph Columns"));
    EXPECT_EQ(s.Title->text(), QStringLiteral("SPT N"));
    // isHidden() reports only an explicit hide. isVisible() would also be false for a control
    // whose tab or form is not on screen.
    EXPECT_FALSE(s.Title->isHidden());
    EXPECT_EQ(s.Maximum->Value(), 50.0);
    EXPECT_EQ(s.PointTypeCombo->currentText(), QStringLiteral("Circle"));
    EXPECT_FALSE(s.PointSize->isHidden());
    EXPECT_FALSE(s.GridLineStyleBtn->isHidden());
    EXPECT_FALSE(s.VertSpacing->isHidden());
    EXPECT_TRUE(s.FillColorBtn->isHidden());  // fill "No"
    EXPECT_EQ(s.TitleFont->ButtonFont().Size(), 9);
    EXPECT_EQ(s.TitleFont->ButtonFont().Color, TColor(0x0000FF));
    click(d, "OkBtn");
  };
  // The answerer keeps a pointer to drv, so drv is declared first and is destroyed after it.
  plat::ScopedAnswerers answer(nullptr, drv.Answerer());
  // An untouched g1 would pass the comparisons below as well; this result is what shows that OK
  // was taken.
  ASSERT_TRUE(EditGraphColumn(nullptr, g1, g2, false));
  EXPECT_EQ(g1.Title, original.Title);
  EXPECT_EQ(g1.TitleFont, original.TitleFont);
  EXPECT_EQ(g1.GridHorzSpacing, 2.5);
  EXPECT_EQ(g1.GridVertSpacing, 10.0);
  EXPECT_EQ(g1.PointType, 3);
  EXPECT_EQ(g1.PointSize, 4);
  EXPECT_EQ(g1.Maximum, 50.0);
}

// What OK makes of the switches, whatever the edits still show.
TEST(GraphColumnForm, OkStoresTheSwitchesRules) {
  STemGraph g1 = sampleGraph(), g2;
  g1.PointType = 1;  // not in the list: shown as "None", stored as 0
  Driver drv;
  drv.scripts["GraphColumnForm"] = [&](QDialog& d) {
    auto& s = static_cast<TGraphColumnForm&>(d).Sheets[0];
    EXPECT_EQ(s.PointTypeCombo->currentIndex(), 0);
    EXPECT_TRUE(s.PointSize->isHidden());
    EXPECT_TRUE(s.PointColorBtn->isHidden());
    selectYesNo(s.GridGroup, false);
    EXPECT_TRUE(s.HorzSpacing->isHidden());
    selectYesNo(s.ShowTitles, false);
    EXPECT_TRUE(s.Title->isHidden());
    EXPECT_TRUE(s.TitleFont->isHidden());
    selectYesNo(s.LogScaleGroup, true);
    click(d, "OkBtn");
  };
  plat::ScopedAnswerers answer(nullptr, drv.Answerer());
  ASSERT_TRUE(EditGraphColumn(nullptr, g1, g2, false));
  EXPECT_FALSE(g1.Grid);
  // The record came in with spacings of 2.5 and 10 and the script edits neither; switching the
  // grid off is enough to store zeros.
  EXPECT_EQ(g1.GridHorzSpacing, 0.0);
  EXPECT_EQ(g1.GridVertSpacing, 0.0);
  EXPECT_EQ(g1.PointType, 0);
  EXPECT_FALSE(g1.ShowTitles);
  // The script never clears the title edits. With titles off, OK stores empty strings in place of
  // "SPT N" and "blows".
  EXPECT_TRUE(g1.Title.isEmpty());
  EXPECT_TRUE(g1.UnitTitle.isEmpty());
  EXPECT_TRUE(g1.LogScale);
}

TEST(GraphColumnForm, ControlsAndSubDialogsReachBothGraphsOfADoubleColumn) {
  STemGraph g1 = sampleGraph(), g2;
  Driver drv;
  // Collects the colour each colour dialog opens on. The answerer below refers to it, so it has to
  // outlive that object.
  std::vector<TColor> colourOpenedOn;
  drv.scripts["GraphColumnForm"] = [&](QDialog& d) {
    auto& form = static_cast<TGraphColumnForm&>(d);
    EXPECT_TRUE(form.PageControl->isTabVisible(1));
    EXPECT_EQ(form.PageControl->currentIndex(), 0);
    auto& s1 = form.Sheets[0];
    s1.Minimum->setText(QStringLiteral("1.5"));
    s1.Maximum->setText(QStringLiteral("99"));
    selectYesNo(s1.FillGroup, true);
    EXPECT_FALSE(s1.FillColorBtn->isHidden());
    // Opens the colour dialog inside this script; the answerer's lambda replies at once with
    // 0x00C0FF, so the choice is made before the next line runs.
    s1.FillColorBtn->click();
    // The "Shade" switch is stored in the record's Background field.
    selectYesNo(s1.Shade, true);
    s1.PointTypeCombo->setCurrentIndex(2);  // "Filled Circle"
    s1.PointSize->setValue(7);
    s1.TitleFont->click();
    s1.Title->setText(QStringLiteral("Moisture"));
    s1.LineStyleBtn->click();
    EXPECT_EQ(s1.LinePreview->Pen(), (TVornPen{0xFF0000, psDashDot, 4}));
    auto& s2 = form.Sheets[1];
    // Titles have to be on for the second graph, otherwise OK would store its title as empty.
    selectYesNo(s2.ShowTitles, true);
    s2.Title->setText(QStringLiteral("Second"));
    s2.PointTypeCombo->setCurrentIndex(9);  // "Filled Inverted"
    click(d, "OkBtn");
  };
  drv.scripts["FontDialog"] = ChooseFont(QStringLiteral("Liberation Serif"), 12, true);
  drv.scripts["PenStyleForm"] = [](QDialog& pen) {
    // Index 3 is the dash-dot style. The pen opened as solid with width 2, and its colour is not
    // touched, so the result is {0xFF0000, psDashDot, 4}.
    child<QComboBox>(pen, "LineStyle")->setCurrentIndex(3);
    child<QSlider>(pen, "Thickness")->setValue(4);
    click(pen, "OKBtn");
  };
  plat::ScopedAnswerers answer(nullptr, drv.Answerer(), nullptr, [&](TColor initial) -> std::optional<TColor> {
    colourOpenedOn.push_back(initial);
    return TColor(0x00C0FF);
  });
  ASSERT_TRUE(EditGraphColumn(nullptr, g1, g2, true));
  // One entry means the dialog opened once, and its value shows that it started from the stored
  // fill colour.
  EXPECT_EQ(colourOpenedOn, std::vector<TColor>{0x123456});
  EXPECT_EQ(g1.Minimum, 1.5);
  EXPECT_EQ(g1.Maximum, 99.0);
  EXPECT_TRUE(g1.Fill);
  EXPECT_EQ(g1.FillColor, TColor(0x00C0FF));
  EXPECT_TRUE(g1.Background);
  EXPECT_EQ(g1.PointType, 5);
  EXPECT_EQ(g1.PointSize, 7);
  EXPECT_EQ(g1.Title, QStringLiteral("Moisture"));
  EXPECT_EQ(g1.TitleFont.lfHeight, -12);
  EXPECT_EQ(g1.TitleFont.lfWeight, 700);
  EXPECT_EQ(LogFontFaceName(g1.TitleFont), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(g1.TitleFontColor, TColor(0x0000FF));  // the colour stays with the font
  EXPECT_EQ(g1.LinePen, (TVornPen{0xFF0000, psDashDot, 4}));
  EXPECT_TRUE(g2.ShowTitles);
  EXPECT_EQ(g2.Title, QStringLiteral("Second"));
  EXPECT_EQ(g2.PointType, 10);
}

TEST(GraphColumnForm, SingleColumnHidesGraph2AndLeavesItAlone) {
  STemGraph g1 = sampleGraph(), g2 = sampleGraph();
  // Code 1 is not in the list, so storing the second sheet would turn it into 0. That makes any
  // write to g2 visible.
  g2.PointType = 1;
  Driver drv;
  drv.scripts["GraphColumnForm"] = [&](QDialog& d) {
    auto& form = static_cast<TGraphColumnForm&>(d);
    EXPECT_FALSE(form.PageControl->isTabVisible(1));
    click(d, "OkBtn");
  };
  plat::ScopedAnswerers answer(nullptr, drv.Answerer());
  ASSERT_TRUE(EditGraphColumn(nullptr, g1, g2, false));
  EXPECT_EQ(g2.PointType, 1);  // untouched, not even normalised
  EXPECT_EQ(g2.Title, QStringLiteral("SPT N"));
}

TEST(GraphColumnForm, CancelKeepsBothRecordsEvenAfterAPenChange) {
  const STemGraph original = sampleGraph();
  STemGraph g1 = original, g2 = original;
  Driver drv;
  drv.scripts["GraphColumnForm"] = [&](QDialog& d) {
    auto& s = static_cast<TGraphColumnForm&>(d).Sheets[0];
    s.GridLineStyleBtn->click();
    s.Title->setText(QStringLiteral("changed"));
    click(d, "CancelBtn");
  };
  // The pen dialog itself is accepted with OK. Its new thickness must still be dropped when the
  // outer form is cancelled.
  drv.scripts["PenStyleForm"] = [](QDialog& pen) {
    child<QSlider>(pen, "Thickness")->setValue(5);
    click(pen, "OKBtn");
  };
  plat::ScopedAnswerers answer(nullptr, drv.Answerer());
  EXPECT_FALSE(EditGraphColumn(nullptr, g1, g2, true));
  EXPECT_EQ(g1.GridPen, original.GridPen);
  EXPECT_EQ(g1.Title, original.Title);
}

TEST(GraphColumnForm, PointTypeCodesFollowTheListOrder) {
  // The position is the row in the list and the value is the stored code: row 1, "Circle", is code
  // 3 and row 2, "Filled Circle", is code 5. The order is not numeric, so neither can stand in for
  // the other.
  const int codes[] = {0, 3, 5, 4, 2, 6, 7, 8, 9, 10};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(TGraphColumnForm::PointTypeCode(i), codes[i]);
    EXPECT_EQ(TGraphColumnForm::PointTypeIndex(codes[i]), i);
  }
  // Rows outside 0 to 9 give code 0; -1 is also what a combo box reports when nothing is selected.
  EXPECT_EQ(TGraphColumnForm::PointTypeCode(-1), 0);
  EXPECT_EQ(TGraphColumnForm::PointTypeCode(10), 0);
  EXPECT_EQ(TGraphColumnForm::PointTypeIndex(1), 0);
}
