// The small dialogs of the editor window: scales, template name, scale bar,
// scale question and map extents.
#include "PaintingFixture.h"

#include "Help.h"
#include "FloatEdit.h"
#include "ScopedAnswerers.h"
#include "SectionRecords.h"
#include "TemplateRecords.h"
#include "editor/MapExtentsForm.h"
#include "editor/ScaleBarForm.h"
#include "editor/ScaleErrorForm.h"
#include "editor/CrossSectionDataForm.h"
#include "editor/TemplateNameForm.h"
#include "model/DatabaseSchema.h"
#include "strata/StrataGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace painttest;

namespace {

// Runs the given work on the next dialogs in place of a user. The cast is to a reference, so a
// dialog of another type throws std::bad_cast instead of being answered by mistake. Keep the
// returned object in a local variable for as long as dialogs are asked; the work often captures
// locals by reference, so these must live that long too.
template <class Form>
plat::ScopedAnswerers Answer(std::function<int(Form&)> work) {
  return plat::ScopedAnswerers(nullptr, [work](QDialog& d) { return work(dynamic_cast<Form&>(d)); });
}

// ---- cross-section scales ------------------------------------------------

DataOptions Options() {
  // The data range of 85 to 105 lies inside the stored elevations of 80 to 110, so fitted and
  // stored values can be told apart. Unit codes 2 and 0 appear in the dialog as "m" and "m/cm".
  DataOptions o;
  o.TopBestFit = true;
  o.BottomBestFit = true;
  o.TopElevation = 110.0;
  o.BottomElevation = 80.0;
  o.YMAX = 105.0;
  o.YMIN = 85.0;
  o.XSecUnits = 2;
  o.XScale = 10.0;
  o.YScale = 2.0;
  o.ScaleBarLength = 25.0;
  o.ScaleUnits = 0;
  return o;
}

TEST(ScalesDialog, BestFitBoxesAreEmptyAndDisabledWithoutTakingTheFocus) {
  // Set at the end of the callback. Without it the test would pass even if the dialog never
  // appeared, since the checks inside would not run.
  bool checked = false;
  auto answer = Answer<TCrossSectionDataForm>([&](TCrossSectionDataForm& f) {
    EXPECT_EQ(f.windowTitle(), "Cross Section Scales");
    for (TFloatEdit* box : {f.TopElev, f.BottomElev}) {
      EXPECT_TRUE(box->text().isEmpty());
      EXPECT_FALSE(box->isEnabled());
      // A disabled box is expected to take the tooltip background as its base colour.
      EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::ToolTipBase));
      EXPECT_NE(f.focusWidget(), box);
    }
    EXPECT_EQ(f.HorzScale->Value(), 10.0);
    EXPECT_EQ(f.XSecUnitsCombo->currentText(), "m");
    EXPECT_EQ(f.ScaleUnitsCombo->currentText(), "m/cm");

    // Unchecking enables the box and moves the focus into it; checking again empties it.
    f.TopBFit->click();
    EXPECT_TRUE(f.TopElev->isEnabled());
    EXPECT_EQ(f.focusWidget(), f.TopElev);
    // Gives the box some text, so that the next click has something to empty.
    f.TopElev->setText("123.5");
    f.TopBFit->click();
    EXPECT_TRUE(f.TopElev->text().isEmpty());
    EXPECT_FALSE(f.TopElev->isEnabled());
    checked = true;
    f.CANCELBtn->click();
    // With mrNone the dialog's result is the one set by the button clicked just before.
    return plat::mrNone;
  });
  EXPECT_FALSE(AskCrossSectionScales(Options()).has_value());
  EXPECT_TRUE(checked);
}

TEST(ScalesDialog, OkReturnsTheEditedCopyWithFittedElevations) {
  // One elevation of each kind: the top is fitted and the bottom is typed, so a single OK covers
  // both paths.
  DataOptions feet = Options();
  feet.XSecUnits = 3;
  feet.ScaleUnits = 2;
  feet.TopBestFit = true;
  feet.BottomBestFit = false;
  auto answer = Answer<TCrossSectionDataForm>([](TCrossSectionDataForm& f) {
    EXPECT_EQ(f.XSecUnitsCombo->currentText(), "ft");
    EXPECT_EQ(f.ScaleUnitsCombo->currentText(), "ft/in");
    EXPECT_TRUE(f.BottomElev->isEnabled());
    // The box is enabled from the start here, but opening the dialog must not move the focus into
    // it; only a click on the check box does.
    EXPECT_NE(f.focusWidget(), f.BottomElev);
    f.BottomElev->setText("70");
    f.HorzScale->setText("20");
    f.ScaleBarLength->setText("50");
    f.OKBtn->click();
    return plat::mrNone;
  });
  const std::optional<DataOptions> result = AskCrossSectionScales(feet);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->XSecUnits, 3);
  EXPECT_EQ(result->ScaleUnits, 2);
  EXPECT_DOUBLE_EQ(result->BottomElevation, 70.0);
  EXPECT_DOUBLE_EQ(result->XScale, 20.0);
  // The vertical scale was not edited and comes back as it went in.
  EXPECT_DOUBLE_EQ(result->YScale, 2.0);
  EXPECT_DOUBLE_EQ(result->ScaleBarLength, 50.0);
  EXPECT_TRUE(result->TopBestFit);
  // The top is fitted to the data, not the empty box's 0.
  DataOptions fitted = *result;
  // Clearing the top first means the comparison can only succeed if the fit computes it; a value
  // merely carried over from the result would prove nothing.
  fitted.TopElevation = 0.0;
  SetBestFitElevations(fitted);
  EXPECT_DOUBLE_EQ(result->TopElevation, fitted.TopElevation);
  EXPECT_GT(result->TopElevation, feet.YMAX);
}

TEST(ScalesDialog, HelpOpensItsTopic) {
  int topic = 0;
  plat::SetHelpHandler([&](int c) { topic = c; });
  auto answer = Answer<TCrossSectionDataForm>([](TCrossSectionDataForm& f) {
    f.HelpBtn->click();
    // The help button does not close the dialog, so the callback itself returns a cancel.
    return plat::mrCancel;
  });
  AskCrossSectionScales(Options());
  // The handler refers to the local topic and has to be removed before the test returns.
  plat::SetHelpHandler(nullptr);
  EXPECT_EQ(topic, 448);
}

// ---- template name ---------------------------------------------------------

struct NameCase {
  const char* typed;
  const char* refusal;  // caption of the refusal, or null when accepted
};

TEST(TemplateNameDialog, RefusesEmptyAndUsedNames) {
  const QString folder = cwtest::TempDir("tname");
  schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
  plat::Database program(folder + "/" + schema::kProgramDatabaseFile);
  program.Open();

  // "DEFAULT" is refused because used names are compared without regard to case. " Default" is
  // accepted, so a leading blank makes a different name and is kept in the result.
  const NameCase cases[] = {{"", "Error - Template Name Empty"},
                            {"DEFAULT", "Error - Template Name Used"},
                            {"Default copy", nullptr},
                            {" Default", nullptr}};
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // Made anew for each case, so the expected count of one refusal belongs to this name alone.
    Messages messages;
    QStringList listed;
    bool stayedOpen = false;
    auto answer = Answer<TTemplateNameForm>([&](TTemplateNameForm& f) {
      for (int i = 0; i < f.TemplateList->count(); ++i) listed << f.TemplateList->item(i)->text();
      EXPECT_FALSE(f.TemplateList->isEnabled());
      EXPECT_TRUE(f.NameEdit->text().isEmpty());
      f.NameEdit->setText(QString::fromLatin1(c.typed));
      f.OkBtn->click();
      // Recorded before Cancel is clicked. A refusal leaves the dialog open, and it then needs the
      // Cancel to end; an accepted name has already closed it.
      stayedOpen = f.isVisible();
      EXPECT_EQ(f.NameEdit->text(), QString::fromLatin1(c.typed));  // kept for correcting
      if (stayedOpen) f.CancelBtn->click();
      return plat::mrNone;
    });
    const std::optional<QString> name = AskTemplateName(program);
    // The list shows the one template already in the created database, which is the name the cases
    // collide with.
    EXPECT_EQ(listed, QStringList{"Default"});
    if (c.refusal) {
      EXPECT_FALSE(name.has_value());
      EXPECT_TRUE(stayedOpen);
      // Stops here if the refusal is missing, since the next line reads the first message.
      ASSERT_EQ(messages.seen.size(), 1);
      EXPECT_EQ(messages.seen[0].caption, c.refusal);
    } else {
      ASSERT_TRUE(name.has_value());
      EXPECT_EQ(*name, QString::fromLatin1(c.typed));
      EXPECT_TRUE(messages.seen.isEmpty());
    }
  }

  // Cancel says nothing, whatever the text.
  Messages messages;
  auto answer = Answer<TTemplateNameForm>([](TTemplateNameForm& f) {
    // A name that OK would refuse: Cancel must skip that check and so raise no message.
    f.NameEdit->setText("Default");
    f.CancelBtn->click();
    return plat::mrNone;
  });
  EXPECT_FALSE(AskTemplateName(program).has_value());
  EXPECT_TRUE(messages.seen.isEmpty());
}

// ---- scale bar ---------------------------------------------------------------

SScaleBar Bar() {
  SScaleBar b;
  // Position and height are stored in hundredths of what the grid shows: 85000 appears as 850,
  // 62550 as 625.5 and the height 800 as 8. The length is not scaled.
  b.X = 85000;
  b.Y = 62550;
  b.Visible = true;
  b.Title = "Scale";
  b.Height = 800;
  b.Length = 50.0;
  b.Divisions = 5;
  SetLogFontFaceName(b.Font, "Arial");
  b.Font.lfHeight = -11;
  b.Font.lfWeight = 400;
  b.FontColor = clBlack;
  b.BarColor = clRed;
  // Not shown in the dialog; distinct values reveal whether the record's other fields survive the
  // edit.
  b.DrawnRect = TRect{1, 2, 3, 4};
  return b;
}

TEST(ScaleBarDialog, ShowsTheRecordAndReadsTheGridBack) {
  auto answer = Answer<TScaleBarForm>([](TScaleBarForm& f) {
    EXPECT_EQ(f.windowTitle(), "Scale Bar");
    EXPECT_EQ(f.Grid->item(0, 0)->text(), "Bar");
    EXPECT_EQ(f.Grid->item(0, 1)->text(), "Measurements");
    EXPECT_EQ(f.Grid->item(4, 0)->text(), "Length");
    // Cell(n) is the value beside the label in grid row n. Row 0 holds the headings, so the values
    // start at 1.
    EXPECT_EQ(f.Cell(1), "850");
    EXPECT_EQ(f.Cell(2), "625.5");
    EXPECT_EQ(f.Cell(3), "8");
    EXPECT_EQ(f.Cell(4), "50");
    EXPECT_EQ(f.Cell(5), "5");
    // The button previews the font with the size of lfHeight read as points: -11 gives 11. Going
    // back, 10 points give -10.
    EXPECT_EQ(f.FontBtn->font().pointSize(), 11);
    EXPECT_EQ(f.TitleEdit->text(), "Scale");

    f.SetCell(1, "12.345");
    f.SetCell(3, "high");  // not a number: the height stays
    f.SetCell(4, "");      // blank: a length of 0
    f.SetCell(5, "2.5");   // 2 divisions
    QFont font("Arial");
    font.setPointSize(10);
    font.setBold(true);
    font.setItalic(true);
    f.FontBtn->setFont(font);
    f.TitleEdit->setText("Horizontal scale");
    f.OkBtn->click();
    return plat::mrNone;
  });
  const std::optional<SScaleBar> result = EditScaleBar(Bar());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->X, 1235);  // 12.345 rounded to hundredths
  // Row 2 was left alone: 625.5 is read back as 62550, with nothing lost on the way through the
  // text.
  EXPECT_EQ(result->Y, 62550);
  EXPECT_EQ(result->Height, 800);
  EXPECT_DOUBLE_EQ(result->Length, 0.0);
  EXPECT_EQ(result->Divisions, 2);
  EXPECT_EQ(result->Font.lfHeight, -10);
  // Bold and italic set on the button's font come back as weight 700 and an italic flag of 1.
  EXPECT_EQ(result->Font.lfWeight, 700);
  EXPECT_EQ(result->Font.lfItalic, 1);
  EXPECT_EQ(result->Font.lfUnderline, 0);
  EXPECT_EQ(LogFontFaceName(result->Font), "Arial");
  EXPECT_EQ(result->Title, "Horizontal scale");
  EXPECT_EQ(result->BarColor, clRed);
  EXPECT_TRUE(result->Visible);
  EXPECT_EQ(result->DrawnRect, (TRect{1, 2, 3, 4}));
}

TEST(ScaleBarDialog, VisibilityColourAndCancel) {
  std::optional<TColor> asked;
  // The fourth slot answers the colour question. It notes the colour offered at first and then
  // picks another, so the offered and the chosen colour can be checked separately.
  plat::ScopedAnswerers colours(nullptr, nullptr, nullptr, [&](TColor initial) -> std::optional<TColor> {
    asked = initial;
    return clLime;
  });
  auto answer = Answer<TScaleBarForm>([](TScaleBarForm& f) {
    // Three clicks in all: hide, show, hide. The record therefore ends up hidden, and the click
    // between proves that the controls come back.
    f.ShowCheck->click();  // hidden
    for (QWidget* w : std::initializer_list<QWidget*>{f.FontBtn, f.FillColorBtn, f.ColorShape, f.Grid, f.TitleEdit,
                                                      f.TitleLabel})
      EXPECT_FALSE(w->isVisible());
    f.ShowCheck->click();
    EXPECT_TRUE(f.Grid->isVisible());
    f.ShowCheck->click();
    // A programmatic click works on a hidden button as long as it is enabled, so the colour can
    // still be changed here.
    f.FillColorBtn->click();
    f.OkBtn->click();
    return plat::mrNone;
  });
  const std::optional<SScaleBar> result = EditScaleBar(Bar());
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->Visible);
  // An empty value would mean the colour question was never asked; the assert also protects the
  // read below.
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(*asked, clRed);
  EXPECT_EQ(result->BarColor, clLime);

  // Takes over from the earlier answer, which is still in scope. The edited length must not come
  // back after Cancel.
  auto cancel = Answer<TScaleBarForm>([](TScaleBarForm& f) {
    f.SetCell(4, "99");
    f.CancelBtn->click();
    return plat::mrNone;
  });
  EXPECT_FALSE(EditScaleBar(Bar()).has_value());
}

// ---- scale question ---------------------------------------------------------

TEST(ScaleErrorDialog, ShowsTheVariantOfItsAxisAndAnswers) {
  struct Case {
    strata::ScaleAxis axis;
    const char* button;  // "reset", "other" or "close"
    int answer;
  };
  // Reset gives 1 on both axes and the other button gives 2. Closing the window without choosing
  // also gives 2, the same as setting the bottom elevation.
  const Case cases[] = {{strata::ScaleAxis::Horizontal, "reset", 1}, {strata::ScaleAxis::Horizontal, "other", 2},
                        {strata::ScaleAxis::Vertical, "reset", 1},   {strata::ScaleAxis::Vertical, "other", 2},
                        {strata::ScaleAxis::Vertical, "close", 2}};
  for (const Case& c : cases) {
    const bool vertical = c.axis == strata::ScaleAxis::Vertical;
    SCOPED_TRACE(std::string(vertical ? "vertical " : "horizontal ") + c.button);
    auto answer = Answer<TScaleErrorForm>([&](TScaleErrorForm& f) {
      EXPECT_EQ(f.windowTitle(), "Question?");
      // One form carries both variants, and the axis decides which text and second button are
      // visible.
      EXPECT_EQ(f.VerticalText->isVisible(), vertical);
      EXPECT_EQ(f.BottomBtn->isVisible(), vertical);
      EXPECT_EQ(f.HorizontalText->isVisible(), !vertical);
      EXPECT_EQ(f.CropBtn->isVisible(), !vertical);
      // Both texts are checked on every pass, since the hidden label keeps its text too.
      EXPECT_EQ(f.VerticalText->text(),
                "The Vertical Scale is too small.  Do you want to reset the scale\r\nor set the bottom elevation?");
      EXPECT_EQ(f.HorizontalText->text(),
                "The Horizontal Scale is too small.  Do you want to reset the scale\r\nor crop the cross section?");
      const std::string which = c.button;
      if (which == "reset") f.ResetBtn->click();
      else if (which == "other") (vertical ? f.BottomBtn : f.CropBtn)->click();
      else f.close();
      return plat::mrNone;
    });
    EXPECT_EQ(AskScaleError(c.axis), c.answer);
  }
}

TEST(ScaleErrorDialog, BecomesTheGeometrysScaleQuestion) {
  // Empty inputs are enough, because the test calls only the installed question and computes no
  // geometry.
  DataOptions options;
  STemplate templ;
  std::vector<StrataStruct> strata;
  std::vector<MyPoint> path;
  std::vector<strata::TBoreholeSite> sites;
  strata::TStrataGeometry geometry(options, templ, strata, path, sites);
  InstallScaleErrorQuestion(geometry);
  int shown = 0;
  auto answer = Answer<TScaleErrorForm>([&](TScaleErrorForm& f) {
    ++shown;
    EXPECT_TRUE(f.VerticalScale);
    f.BottomBtn->click();
    return plat::mrNone;
  });
  // Stops before the call below if nothing was installed.
  ASSERT_TRUE(bool(geometry.AskScaleQuestion));
  EXPECT_EQ(geometry.AskScaleQuestion(strata::ScaleAxis::Vertical), 2);
  // The answer 2 must come from the dialog, shown exactly once, and not from a default.
  EXPECT_EQ(shown, 1);
}

// ---- map extents --------------------------------------------------------------

TEST(MapExtentsDialog, ShowsTwoDecimalsAndStoresWhatWasTypedOnOkOnly) {
  DataOptions o;
  // The values test the rounding to two decimals: 1234.567 is shown as 1234.57, and 0.004 as 0.00.
  o.Emin = 1234.567;
  o.Emax = 99999.0;
  o.Nmin = -5.0;
  o.Nmax = 0.004;
  {
    // The inner block ends this answerer before the one for OK is set up.
    auto answer = Answer<TMapExtentsForm>([](TMapExtentsForm& f) {
      EXPECT_EQ(f.windowTitle(), "Map Extents");
      EXPECT_EQ(f.MinHorValue->text(), "1234.57");
      EXPECT_EQ(f.MaxHorValue->text(), "99999.00");
      EXPECT_EQ(f.MinVertValue->text(), "-5.00");
      EXPECT_EQ(f.MaxVertValue->text(), "0.00");
      f.MinHorValue->setText("500");
      f.MaxHorValue->setText("100");  // a minimum above its maximum is kept
      f.CancelBtn->click();
      return plat::mrNone;
    });
    EXPECT_FALSE(EditMapExtents(o));
    // The options are edited in place and the return value only tells whether OK was chosen, so
    // Cancel has to leave the caller's record as it was.
    EXPECT_DOUBLE_EQ(o.Emin, 1234.567);
    EXPECT_DOUBLE_EQ(o.Emax, 99999.0);
  }
  auto answer = Answer<TMapExtentsForm>([](TMapExtentsForm& f) {
    f.MinHorValue->setText("500");
    f.MaxHorValue->setText("100");
    f.OkBtn->click();
    return plat::mrNone;
  });
  EXPECT_TRUE(EditMapExtents(o));
  // The same two entries as in the cancelled run, so the only difference between the runs is the
  // button.
  EXPECT_DOUBLE_EQ(o.Emin, 500.0);
  EXPECT_DOUBLE_EQ(o.Emax, 100.0);
  EXPECT_DOUBLE_EQ(o.Nmin, -5.0);
  // Shown as 0.00 and not retyped: the extent keeps its full value.
  EXPECT_DOUBLE_EQ(o.Nmax, 0.004);
}

} // namespace
