// The template's "Cross Section Style" dialog and its data-column slots.
#include "DialogDriver.h"
#include "Help.h"
#include "FloatEdit.h"
#include "PenPreview.h"
#include "ScopedAnswerers.h"
#include "TemplateRecords.h"
#include "editor/CrossSectionOptionsForm.h"
#include "RadioGroup.h"
#include "coldialogs/FontButton.h"
#include "coldialogs/GraphColumnForm.h"
#include "coldialogs/TextColumnForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

using namespace coldlg;

namespace {

// In a LOGFONT a negative height is the height of the characters and a positive one that of the
// cell. Weight 400 is normal and 700 is bold.
LOGFONTA logFont(const char* face, int height, int weight) {
  LOGFONTA f;
  SetLogFontFaceName(f, QLatin1String(face));
  f.lfHeight = height;
  f.lfWeight = weight;
  return f;
}

// Fills the block with values that mostly differ from one another, so that a field loaded into or
// stored from the wrong control shows up. The tests below depend on these numbers; a change here
// has to be followed there.
STemplate sampleTemplate() {
  STemplate t;
  t.Name = QStringLiteral("Standard");
  SFence& f = t.Fence;
  // Lengths in hundredths, shown by cells 1 to 4 in this order: 234 appears as 2.34 and 18050 as
  // 180.5.
  f.FenceAreaRect = {234, 1000, 25000, 18050};
  f.FramePen = {0x000080, psSolid, 2};
  // Axis position 3 is the bottom for the horizontal axis, and 0 is the left for the vertical one.
  // The numbers after the title are the major and the minor interval.
  f.HorzAxis = {3, true, QStringLiteral("Distance"), 100, 10};
  f.VertAxis = {0, true, QStringLiteral("Elevation"), 5, 1};
  f.AxisFont = logFont("Arial", -10, 400);
  f.FAxisFontColor = 0x000080;
  f.BoreholeFont = logFont("Arial", 8, 600);  // shown bold, stored back 700 and -8
  f.ElevationFont = logFont("Arial", -7, 700);
  f.XSectionFont = logFont("Arial", -9, 400);
  f.FBoreholeType1 = QStringLiteral("Lithology");
  f.FBoreholeType2 = QStringLiteral("Double Graph");
  f.FBoreholeName2 = QStringLiteral("Pair A");
  f.FBoreholeName22 = QStringLiteral("Pair B");
  f.FBoreholeType3 = QStringLiteral("Text");
  f.FBoreholeName3 = QStringLiteral("Remarks");
  f.FBoreholeName1 = QStringLiteral("stale");  // a lithology slot stores no name
  f.FBoreholeWidth1 = 20;
  f.FBoreholeWidth2 = 30;
  f.FBoreholeWidth3 = 40;
  f.BoreholeLinePen2 = {0x00FF00, psDash, 1};
  // Each column slot owns two graphs: counting slots from 0, slot n has Graphs[2n] and
  // Graphs[2n+1]. Indexes 2 and 3 are therefore the pair of the middle slot, set up as "Double
  // Graph".
  f.Graphs[2].Title = QStringLiteral("First");
  f.Graphs[3].Title = QStringLiteral("Second");
  // The text column dialog shows 9 as the second orientation item and 6 as left aligned.
  f.Orientation3 = 9;
  f.HAlign3 = 6;
  f.VAlign3 = 4;
  // In the label and symbol positions from here on, 2 is top, 3 is bottom and 4 is none.
  f.FHoleLabelPosition = 2;
  f.FWellSymbolPosition = 3;
  f.FWellSymbolColor = 0x0000FF;
  f.FWellSymbolSize = 12;
  f.FElevLabelPosition = 4;
  f.XSectionLabelPosition = 3;
  f.XSectionSymbolPosition = 2;
  f.XSectionSymbolColor = 0xFF00FF;
  f.XSectionSymbolSize = 6;
  f.XSectionLinePen = {0x808080, psDot, 1};
  // Top and bottom are set opposite on purpose: the top has a fixed elevation, while the bottom is
  // fitted and must show an empty, disabled box.
  f.FTopBestFit = false;
  f.FTopElevation = 120.5;
  f.FBottomBestFit = true;
  f.FBottomElevation = 0;
  // These codes select "ft" here and "m/in" for the scale units below.
  f.FXSecUnits = 3;
  f.FXScale = 500;
  f.FYScale = 100;
  f.FScaleUnits = 1;
  return t;
}

// Runs the dialog on a template with one script and answers its sub-dialogs
// with the others; returns what EditCrossSectionStyle returned.
bool runStyle(STemplate& t, DataOptions& options, Driver& drv, std::vector<plat::MessageRequest>* messages = nullptr,
              plat::ColorAnswerer color = nullptr) {
  // The answerers stay installed until the dialog function has returned, so they also serve the
  // sub-dialogs opened from inside a script.
  plat::ScopedAnswerers answer(
      [messages](const plat::MessageRequest& r) {
        if (messages) messages->push_back(r);
        return plat::IDOK;
      },
      drv.Answerer(), nullptr, std::move(color));
  return EditCrossSectionStyle(nullptr, t, options);
}

// The cast is unchecked; it relies on being used in the script registered for this form's name.
TCrossSectionOptionsForm& styleForm(QDialog& d) { return static_cast<TCrossSectionOptionsForm&>(d); }

} // namespace

// A round trip: the script checks what the controls show and presses OK without editing. Nearly
// every field must then come back as it was. The exceptions are the font that is normalised and
// the name that its column kind does not use.
TEST(CrossSectionOptionsForm, ShowsTheBlockAndStoresItBackOnOk) {
  STemplate t = sampleTemplate();
  // A copy, because OK writes into the same template that the checks below read.
  const SFence before = t.Fence;
  DataOptions options;
  Driver drv;
  drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
    auto& form = styleForm(d);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cross Section Style"));
    EXPECT_EQ(form.PageControl->currentWidget(), form.IntersectingTab);
    EXPECT_TRUE(form.HorzBottom->isChecked());
    EXPECT_TRUE(form.VertLeft->isChecked());
    EXPECT_EQ(form.HorzTitle->text(), QStringLiteral("Distance"));
    EXPECT_EQ(form.VertMajor->text(), QStringLiteral("5"));
    EXPECT_EQ(form.TopElev->text(), QStringLiteral("120.5"));
    EXPECT_TRUE(form.TopElev->isEnabled());
    // A best-fit elevation shows no number, even though the block holds 0 for it.
    EXPECT_TRUE(form.BottomElev->text().isEmpty());
    EXPECT_FALSE(form.BottomElev->isEnabled());
    EXPECT_EQ(form.XSecUnitsCombo->currentText(), QStringLiteral("ft"));
    EXPECT_EQ(form.ScaleUnitsCombo->currentText(), QStringLiteral("m/in"));
    EXPECT_EQ(form.PositionCell(1), QStringLiteral("2.34"));
    EXPECT_EQ(form.PositionCell(4), QStringLiteral("180.5"));
    EXPECT_TRUE(form.HoleLabelTop->isChecked());
    EXPECT_TRUE(form.SymbolBottom->isChecked());
    EXPECT_TRUE(form.ElevLabelNone->isChecked());
    EXPECT_TRUE(form.XSectionLabelBottom->isChecked());
    EXPECT_TRUE(form.XSectionSymbolTop->isChecked());
    EXPECT_EQ(form.SymbolSize->value(), 12);
    // Weight 600 counts as bold, and the positive height 8 shows as size 8. On OK this font is
    // written in the dialog's own terms, as weight 700 and height -8.
    EXPECT_TRUE(form.HoleFontBtn->ButtonFont().Bold());
    EXPECT_EQ(form.HoleFontBtn->ButtonFont().Size(), 8);
    EXPECT_EQ(form.LinePreview->Pen(), before.FramePen);
    EXPECT_EQ(form.Columns[1].BoreholeLinePreview->Pen(), before.BoreholeLinePen2);
    EXPECT_EQ(form.Columns[1].BoreholeName2->text(), QStringLiteral("Pair B"));
    EXPECT_TRUE(form.Columns[0].BoreholeName->text().isEmpty());  // hidden box not filled
    click(d, "OKBtn");
  };
  ASSERT_TRUE(runStyle(t, options, drv));
  const SFence& f = t.Fence;
  EXPECT_EQ(f.FenceAreaRect, before.FenceAreaRect);  // 2.34 comes back as 234
  EXPECT_EQ(f.HorzAxis.Position, 3);
  EXPECT_EQ(f.HorzAxis.Title, QStringLiteral("Distance"));
  EXPECT_EQ(f.HorzAxis.Major, 100.0);
  EXPECT_EQ(f.VertAxis.Minor, 1.0);
  EXPECT_TRUE(f.VertAxis.ShowGrid);
  // This font had weight 400 and a negative height from the start, so it survives the trip
  // unchanged, unlike the borehole font.
  EXPECT_EQ(f.AxisFont, before.AxisFont);
  EXPECT_EQ(f.BoreholeFont.lfWeight, 700);
  EXPECT_EQ(f.BoreholeFont.lfHeight, -8);
  EXPECT_EQ(f.ElevationFont, before.ElevationFont);
  EXPECT_EQ(f.FWellSymbolColor, before.FWellSymbolColor);
  EXPECT_EQ(f.XSectionSymbolColor, before.XSectionSymbolColor);
  EXPECT_EQ(f.FWellSymbolSize, 12);
  EXPECT_EQ(f.XSectionLabelPosition, 3);
  EXPECT_EQ(f.XSectionSymbolPosition, 2);
  EXPECT_EQ(f.FElevLabelPosition, 4);
  // The "stale" name is cleared on OK, because a lithology column has no name box.
  EXPECT_EQ(f.FBoreholeName1, QString());
  EXPECT_EQ(f.FBoreholeName2, QStringLiteral("Pair A"));
  EXPECT_EQ(f.FBoreholeName22, QStringLiteral("Pair B"));
  EXPECT_EQ(f.FBoreholeName3, QStringLiteral("Remarks"));
  EXPECT_EQ(f.FBoreholeWidth2, 30.0);
  EXPECT_EQ(f.Graphs[2].Title, QStringLiteral("First"));
  EXPECT_FALSE(f.FTopBestFit);
  EXPECT_EQ(f.FTopElevation, 120.5);
  EXPECT_TRUE(f.FBottomBestFit);
  EXPECT_EQ(f.FXSecUnits, 3);
  EXPECT_EQ(f.FScaleUnits, 1);
  // The header of the section takes the block's scales and elevations.
  EXPECT_EQ(options.XScale, 500.0);
  EXPECT_EQ(options.YScale, 100.0);
  EXPECT_EQ(options.ScaleUnits, 1);
  EXPECT_EQ(options.XSecUnits, 3);
  EXPECT_EQ(options.TopElevation, 120.5);
  EXPECT_TRUE(options.BottomBestFit);
}

// The sub-dialogs are accepted with OK and only the main dialog is cancelled. Their results must
// therefore rest in the form's own copy until its OK, or the template would already have changed.
TEST(CrossSectionOptionsForm, CancelChangesNothingEvenAfterSubDialogs) {
  STemplate t = sampleTemplate();
  const SFence before = t.Fence;
  DataOptions options;
  int snapshots = 0;
  Driver drv;
  drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
    auto& form = styleForm(d);
    form.LineStyleBtn->click();
    form.Columns[1].GraphOptionBtn->click();
    form.HorzTitle->setText(QStringLiteral("changed"));
    click(d, "CANCELBtn");
  };
  drv.scripts["PenStyleForm"] = [](QDialog& pen) {
    child<QSlider>(pen, "Thickness")->setValue(5);
    click(pen, "OKBtn");
  };
  drv.scripts["GraphColumnForm"] = [](QDialog& d) {
    static_cast<TGraphColumnForm&>(d).Sheets[0].Title->setText(QStringLiteral("new"));
    click(d, "OkBtn");
  };
  plat::ScopedAnswerers answer(nullptr, drv.Answerer());
  // The last argument is called before the block is overwritten. Cancel writes nothing, so it must
  // not be called.
  EXPECT_FALSE(EditCrossSectionStyle(nullptr, t, options, [&] { ++snapshots; }));
  EXPECT_EQ(snapshots, 0);
  EXPECT_EQ(t.Fence.FramePen, before.FramePen);
  EXPECT_EQ(t.Fence.Graphs[2].Title, QStringLiteral("First"));
  EXPECT_EQ(t.Fence.HorzAxis.Title, QStringLiteral("Distance"));
  // Zero is what a new DataOptions holds; the template's 500 would show that the options had been
  // filled in despite the cancel.
  EXPECT_EQ(options.XScale, 0.0);
}

// Each sub-dialog's choice must reach its own field of the block. Two pens, two colours and one
// font are changed in one run, so a mix-up between them would show.
TEST(CrossSectionOptionsForm, PensColoursAndFontsReachTheBlockOnOk) {
  STemplate t = sampleTemplate();
  DataOptions options;
  int snapshots = 0;
  std::vector<TColor> colourOpenedOn;
  Driver drv;
  drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
    auto& form = styleForm(d);
    form.LineStyleBtn->click();
    // The preview takes the new pen as soon as the pen dialog closes, before anything is stored.
    EXPECT_EQ(form.LinePreview->Pen().Style, psDashDotDot);
    form.Columns[0].BoreholeLineBtn->click();
    form.SymbolColorBtn->click();
    form.XSectionSymbolBtn->click();
    form.HoleFontBtn->click();
    click(d, "OKBtn");
  };
  // One script serves both pen buttons. Index 4 of the style list is psDashDotDot; the colour and
  // width stay as they were, so the frame pen ends as 0x000080 with width 2.
  drv.scripts["PenStyleForm"] = [](QDialog& pen) {
    child<QComboBox>(pen, "LineStyle")->setCurrentIndex(4);
    click(pen, "OKBtn");
  };
  drv.scripts["FontDialog"] = ChooseFont(QStringLiteral("Liberation Serif"), 14, false);
  plat::ScopedAnswerers answer(nullptr, drv.Answerer(), nullptr, [&](TColor initial) -> std::optional<TColor> {
    // The colour is recorded first, so the size already counts this call: the first answer is
    // 0x112234 and the second 0x112235. Different answers show which button filled which field.
    colourOpenedOn.push_back(initial);
    return TColor(0x112233 + int(colourOpenedOn.size()));
  });
  // The callback runs exactly once, on OK, while the template still holds its old values. That is
  // the moment at which a caller can save a copy for undoing.
  ASSERT_TRUE(EditCrossSectionStyle(nullptr, t, options, [&] {
    ++snapshots;
    EXPECT_EQ(t.Fence.FramePen.Style, psSolid);  // the snapshot sees the old block
  }));
  EXPECT_EQ(snapshots, 1);
  // Each colour dialog starts on the colour stored for its own symbol, in the order the buttons
  // were pressed: the well symbol, then the section symbol.
  EXPECT_EQ(colourOpenedOn, (std::vector<TColor>{0x0000FF, 0xFF00FF}));
  EXPECT_EQ(t.Fence.FramePen, (TVornPen{0x000080, psDashDotDot, 2}));
  EXPECT_EQ(t.Fence.BoreholeLinePen1.Style, psDashDotDot);
  EXPECT_EQ(t.Fence.FWellSymbolColor, TColor(0x112234));
  EXPECT_EQ(t.Fence.XSectionSymbolColor, TColor(0x112235));
  EXPECT_EQ(LogFontFaceName(t.Fence.BoreholeFont), QStringLiteral("Liberation Serif"));
  // Size 14 is stored as a negative height, and a font that is not bold gets weight 400.
  EXPECT_EQ(t.Fence.BoreholeFont.lfHeight, -14);
  EXPECT_EQ(t.Fence.BoreholeFont.lfWeight, 400);
}

// Choosing None empties and disables the axis controls, but that emptiness must not be written
// over the stored title, grid and intervals. Only the position changes, to 4.
TEST(CrossSectionOptionsForm, AnAxisSetToNoneKeepsItsStoredSettings) {
  STemplate t = sampleTemplate();
  DataOptions options;
  Driver drv;
  drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
    auto& form = styleForm(d);
    form.HorzNone->click();
    EXPECT_FALSE(form.ShowHorzGrid->isChecked());
    EXPECT_FALSE(form.ShowHorzGrid->isEnabled());
    for (QLineEdit* box : {static_cast<QLineEdit*>(form.HorzTitle), static_cast<QLineEdit*>(form.HorzMajor),
                           static_cast<QLineEdit*>(form.HorzMinor)}) {
      EXPECT_TRUE(box->text().isEmpty());
      EXPECT_FALSE(box->isEnabled());
    }
    click(d, "OKBtn");
  };
  ASSERT_TRUE(runStyle(t, options, drv));
  EXPECT_EQ(t.Fence.HorzAxis.Position, 4);
  EXPECT_EQ(t.Fence.HorzAxis.Title, QStringLiteral("Distance"));
  EXPECT_TRUE(t.Fence.HorzAxis.ShowGrid);
  EXPECT_EQ(t.Fence.HorzAxis.Major, 100.0);
  EXPECT_EQ(t.Fence.HorzAxis.Minor, 10.0);
}

// The major interval must be above zero and the minor one between 0 and the major, both ends
// allowed. The vertical axis is checked first, and one press of OK reports one error.
TEST(CrossSectionOptionsForm, IntervalChecksKeepTheDialogOpen) {
  struct Case {
    const char* vertMajor;
    const char* vertMinor;
    const char* horzMajor;
    const char* horzMinor;
    const char* text;     // nullptr: accepted
    const char* caption;
  };
  // In {"5", "6"} the minor exceeds the major and is refused, while {"5", "5"} passes. An empty
  // major is refused like a zero. In the last row both axes are wrong, but just the vertical
  // message is expected.
  const Case cases[] = {
      {"0", "0", "10", "1", "The Major Interval is not valid.", "Vertical Axis Input Error"},
      {"-5", "0", "10", "1", "The Major Interval is not valid.", "Vertical Axis Input Error"},
      {"5", "6", "10", "1", "The Minor Interval is not valid.", "Vertical Axis Input Error"},
      {"5", "-1", "10", "1", "The Minor Interval is not valid.", "Vertical Axis Input Error"},
      {"5", "5", "10", "0", nullptr, nullptr},  // minor equal to major, and 0: fine
      {"5", "1", "", "1", "The Major Interval is not valid.", "Horizontal Axis Input Error"},
      {"5", "1", "10", "11", "The Minor Interval is not valid.", "Horizontal Axis Input Error"},
      {"0", "1", "0", "1", "The Major Interval is not valid.", "Vertical Axis Input Error"},  // vertical first
  };
  for (const Case& c : cases) {
    STemplate t = sampleTemplate();
    DataOptions options;
    std::vector<plat::MessageRequest> messages;
    QWidget* pageAfterOk = nullptr;
    Driver drv;
    drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
      auto& form = styleForm(d);
      form.VertMajor->setText(QLatin1String(c.vertMajor));
      form.VertMinor->setText(QLatin1String(c.vertMinor));
      form.HorzMajor->setText(QLatin1String(c.horzMajor));
      form.HorzMinor->setText(QLatin1String(c.horzMinor));
      click(d, "OKBtn");
      // Read right after the click, while the form still exists. On an error the dialog has turned
      // to the page of the faulty axis, so the user sees the boxes to correct.
      pageAfterOk = form.PageControl->currentWidget();
      if (c.text) {
        EXPECT_EQ(pageAfterOk->objectName(),
                  QLatin1String(c.caption[0] == 'V' ? "VertAxisSheet" : "HorzAxisSheet"));
      }
    };
    // The script presses OK once. A refused entry leaves the dialog unaccepted, so the function
    // must return false for every case that expects a message.
    EXPECT_EQ(runStyle(t, options, drv, &messages), c.text == nullptr) << c.vertMajor << c.horzMajor;
    if (c.text) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].text, QLatin1String(c.text));
      EXPECT_EQ(messages[0].caption, QLatin1String(c.caption));
      EXPECT_EQ(messages[0].flags & plat::MB_ICONMASK, unsigned(plat::MB_ICONERROR));
    } else {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(t.Fence.VertAxis.Minor, 5.0);
      EXPECT_EQ(t.Fence.HorzAxis.Minor, 0.0);
    }
  }
}

// Going to None empties the boxes, and coming back enables them without bringing the old values
// back. The first OK is therefore refused for lack of a major interval. After 50 is typed, the
// second OK succeeds, with the minor interval stored as 0 and the title as empty.
TEST(CrossSectionOptionsForm, AnAxisBackFromNoneNeedsAMajorInterval) {
  STemplate t = sampleTemplate();
  DataOptions options;
  std::vector<plat::MessageRequest> messages;
  Driver drv;
  drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
    auto& form = styleForm(d);
    form.HorzNone->click();
    form.HorzTop->click();
    EXPECT_TRUE(form.HorzTitle->isEnabled());
    EXPECT_TRUE(form.HorzMajor->text().isEmpty());
    click(d, "OKBtn");
    // A failed assertion leaves just the script, since it returns from the lambda and not from the
    // test.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Horizontal Axis Input Error"));
    form.HorzMajor->setText(QStringLiteral("50"));
    click(d, "OKBtn");
  };
  ASSERT_TRUE(runStyle(t, options, drv, &messages));
  EXPECT_EQ(t.Fence.HorzAxis.Position, 2);
  EXPECT_EQ(t.Fence.HorzAxis.Major, 50.0);
  EXPECT_EQ(t.Fence.HorzAxis.Minor, 0.0);
  EXPECT_TRUE(t.Fence.HorzAxis.Title.isEmpty());
}

TEST(CrossSectionOptionsForm, BestFitEmptiesItsBoxAndTurningItOffFreesTheBox) {
  STemplate t = sampleTemplate();
  DataOptions options;
  Driver drv;
  drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
    auto& form = styleForm(d);
    // The sample has best fit off for the top and on for the bottom, so one click on each box
    // turns both around.
    form.TopBFit->click();  // on
    EXPECT_TRUE(form.TopElev->text().isEmpty());
    EXPECT_FALSE(form.TopElev->isEnabled());
    form.BottomBFit->click();  // off
    EXPECT_TRUE(form.BottomElev->isEnabled());
    // Turning best fit off frees the box but puts no number in it, and an empty box is stored as
    // 0. The top's former 120.5 is likewise replaced by 0.
    EXPECT_TRUE(form.BottomElev->text().isEmpty());
    click(d, "OKBtn");
  };
  ASSERT_TRUE(runStyle(t, options, drv));
  EXPECT_TRUE(t.Fence.FTopBestFit);
  EXPECT_EQ(t.Fence.FTopElevation, 0.0);
  EXPECT_FALSE(t.Fence.FBottomBestFit);
  EXPECT_EQ(t.Fence.FBottomElevation, 0.0);
  EXPECT_TRUE(options.TopBestFit);
}

// Typed lengths are turned into hundredths: 2.349 gives 234.9 and is stored as 235, and "150,5"
// gives 15050. The empty cell and "abc" are not numbers, so the stored 1000 and 25000 stay.
TEST(CrossSectionOptionsForm, PositionCellsInHundredths) {
  STemplate t = sampleTemplate();
  DataOptions options;
  Driver drv;
  drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
    auto& form = styleForm(d);
    form.SetPositionCell(1, QStringLiteral("2.349"));  // rounded to hundredths
    form.SetPositionCell(2, QString());
    form.SetPositionCell(3, QStringLiteral("abc"));
    form.SetPositionCell(4, QStringLiteral("150,5"));  // "," is a decimal point too
    click(d, "OKBtn");
  };
  ASSERT_TRUE(runStyle(t, options, drv));
  EXPECT_EQ(t.Fence.FenceAreaRect, (TRect{235, 1000, 25000, 15050}));
}

// The column kind alone decides which controls are on view: the customize button and its caption,
// and no, one or two name boxes. " Text " shows that surrounding spaces are ignored, and
// "Something" that an unknown kind gets neither button nor name. All three slots must behave
// alike.
TEST(CrossSectionOptionsForm, EachColumnKindShowsItsNamesAndCustomizeButton) {
  struct Case {
    const char* kind;
    const char* button;  // nullptr: hidden
    int names;           // name boxes shown
  };
  const Case cases[] = {
      {"None", nullptr, 0},
      {"Lithology", nullptr, 0},
      {"Water Levels", nullptr, 0},
      {"Sample Type", nullptr, 0},
      {"Bar", nullptr, 0},
      {"Graph", "Customize Graph", 1},
      {"Bar Graph", "Customize Graph", 1},
      {"Geophysical Log", "Customize Graph", 1},
      {"Double Graph", "Customize Graph", 2},
      {"Double Geophysical Log", "Customize Graph", 2},
      {"SPT", "Customize Graph", 0},
      {"Water Content", "Customize Graph", 0},
      {"Text", "Customize Text", 1},
      {"N-Value", "Customize Text", 1},
      {"Sample Other", "Customize Text", 1},
      {"Sample Type(as Text)", "Customize Text", 1},
      {"Sample Recovery", "Customize Text", 1},
      {"Well", nullptr, 1},
      {" Text ", "Customize Text", 1},
      {"Something", nullptr, 0},
  };
  // The form is not shown here, so isVisible would be false for every control. The checks ask
  // isHidden, which tells whether a control was hidden explicitly.
  TCrossSectionOptionsForm form;
  EXPECT_EQ(TCrossSectionOptionsForm::ColumnKinds().size(), 18);
  for (int slot = 0; slot < 3; ++slot)
    for (const Case& c : cases) {
      auto& col = form.Columns[std::size_t(slot)];
      // The combo box is editable, so kinds outside its list can be entered. Changing the text is
      // enough to update the slot's controls.
      col.BoreholeTypeCombo->setEditText(QLatin1String(c.kind));
      EXPECT_EQ(col.GraphOptionBtn->isHidden(), c.button == nullptr) << c.kind;
      if (c.button) {
        EXPECT_EQ(col.GraphOptionBtn->text(), QLatin1String(c.button)) << c.kind;
      }
      EXPECT_EQ(col.BoreholeName->isHidden(), c.names < 1) << c.kind;
      EXPECT_EQ(col.NameLabel->isHidden(), c.names < 1) << c.kind;
      EXPECT_EQ(col.BoreholeName2->isHidden(), c.names < 2) << c.kind;
      EXPECT_EQ(col.NameLabel2->isHidden(), c.names < 2) << c.kind;
    }
}

// Widths are rounded up, not to the nearest: 12.34 becomes 12.4 and 0.10001 becomes 0.101, while
// 10 stays 10.
TEST(CrossSectionOptionsForm, OkStoresKindsNamesAndRoundedWidths) {
  STemplate t = sampleTemplate();
  DataOptions options;
  Driver drv;
  drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
    auto& form = styleForm(d);
    auto& c1 = form.Columns[0];
    // Here the kind is picked from the list, while the other two slots have it typed in; both ways
    // must update the controls.
    c1.BoreholeTypeCombo->setCurrentIndex(TCrossSectionOptionsForm::ColumnKinds().indexOf("Sample Recovery"));
    EXPECT_FALSE(c1.BoreholeName->isHidden());
    EXPECT_EQ(c1.GraphOptionBtn->text(), QStringLiteral("Customize Text"));
    c1.BoreholeName->setText(QStringLiteral("Recovery %"));
    c1.BoreholeWidth->setText(QStringLiteral("12.34"));
    auto& c2 = form.Columns[1];
    c2.BoreholeTypeCombo->setEditText(QStringLiteral("Graph"));
    EXPECT_TRUE(c2.BoreholeName2->isHidden());
    EXPECT_EQ(c2.BoreholeName2->text(), QStringLiteral("Pair B"));  // hidden boxes keep their text
    c2.BoreholeWidth->setText(QStringLiteral("0.10001"));
    auto& c3 = form.Columns[2];
    // The trailing space does not keep the kind from being recognised, so its name is stored, but
    // the text itself is kept as typed.
    c3.BoreholeTypeCombo->setEditText(QStringLiteral("Well "));
    c3.BoreholeName->setText(QStringLiteral("W1"));
    c3.BoreholeWidth->setText(QStringLiteral("10"));
    click(d, "OKBtn");
  };
  ASSERT_TRUE(runStyle(t, options, drv));
  const SFence& f = t.Fence;
  EXPECT_EQ(f.FBoreholeType1, QStringLiteral("Sample Recovery"));
  EXPECT_EQ(f.FBoreholeName1, QStringLiteral("Recovery %"));
  EXPECT_EQ(f.FBoreholeName12, QString());
  EXPECT_EQ(f.FBoreholeType2, QStringLiteral("Graph"));
  EXPECT_EQ(f.FBoreholeName2, QStringLiteral("Pair A"));
  // "Pair B" was still in the hidden second box, but "Graph" uses one name, so the second is
  // stored empty.
  EXPECT_EQ(f.FBoreholeName22, QString());
  EXPECT_EQ(f.FBoreholeType3, QStringLiteral("Well "));  // as typed
  EXPECT_EQ(f.FBoreholeName3, QStringLiteral("W1"));
  EXPECT_DOUBLE_EQ(f.FBoreholeWidth1, 12.4);
  EXPECT_DOUBLE_EQ(f.FBoreholeWidth2, 0.101);
  EXPECT_DOUBLE_EQ(f.FBoreholeWidth3, 10.0);
}

// The dialog must open on the graphs of the slot whose button was pressed. For slot 2 these are
// Graphs[4] and Graphs[5]. The second tab appears only for the two "Double" kinds.
TEST(CrossSectionOptionsForm, CustomizeOpensTheGraphDialogOnTheSlotsGraphs) {
  struct Case {
    int slot;
    const char* kind;
    bool secondTab;
  };
  const Case cases[] = {{0, "SPT", false}, {1, "Double Geophysical Log", true}, {2, "Double Graph", true},
                        {2, "Water Content", false}};
  for (const Case& c : cases) {
    STemplate t = sampleTemplate();
    // Gives the slot's first graph a title to recognise. For slot 1 this replaces "First", as its
    // first graph is Graphs[2].
    t.Fence.Graphs[std::size_t(2 * c.slot)].Title = QStringLiteral("g1");
    t.Fence.Graphs[std::size_t(2 * c.slot)].ShowTitles = true;
    DataOptions options;
    Driver drv;
    drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
      auto& col = styleForm(d).Columns[std::size_t(c.slot)];
      col.BoreholeTypeCombo->setEditText(QLatin1String(c.kind));
      col.GraphOptionBtn->click();
      click(d, "OKBtn");
    };
    drv.scripts["GraphColumnForm"] = [&](QDialog& d) {
      auto& g = static_cast<TGraphColumnForm&>(d);
      EXPECT_EQ(g.PageControl->isTabVisible(1), c.secondTab) << c.kind;
      EXPECT_EQ(g.PageControl->currentIndex(), 0);
      EXPECT_EQ(g.Sheets[0].Title->text(), QStringLiteral("g1"));
      g.Sheets[0].Title->setText(QStringLiteral("changed"));
      if (c.secondTab) {
        g.Sheets[1].ShowTitles->Button(1)->click();
        g.Sheets[1].Title->setText(QStringLiteral("second"));
      }
      click(d, "OkBtn");
    };
    ASSERT_TRUE(runStyle(t, options, drv));
    // Customize opens exactly one sub-dialog. A text column dialog, or a second graph dialog,
    // would appear in this list.
    EXPECT_EQ(drv.opened, (std::vector<QString>{"CrossSectionOptionsForm", "GraphColumnForm"}));
    EXPECT_EQ(t.Fence.Graphs[std::size_t(2 * c.slot)].Title, QStringLiteral("changed")) << c.kind;
    const STemGraph& second = t.Fence.Graphs[std::size_t(2 * c.slot + 1)];
    if (c.secondTab) {
      EXPECT_EQ(second.Title, QStringLiteral("second")) << c.kind;
    }
    // Graphs[2] belongs to slot 1, so only the cases for the other two slots can expect it
    // unchanged.
    if (c.slot != 1) {
      EXPECT_EQ(t.Fence.Graphs[2].Title, QStringLiteral("First"));  // another slot's graph stays
    }
  }
}

// The third slot is a "Text" column in the sample, so its button opens the text dialog with the
// fields ending in 3. The script centres the text and chooses another font; the orientation has to
// come back as the stored 9.
TEST(CrossSectionOptionsForm, CustomizeTextHandsTheSlotsLayoutAndFont) {
  STemplate t = sampleTemplate();
  // The size shown is 11, the value after the face name, and style code 5 includes italic.
  t.Fence.ColumnFont3 = TVornFont{0x00AA00, 10, QStringLiteral("Arial"), 11, 5};
  DataOptions options;
  Driver drv;
  drv.scripts["CrossSectionOptionsForm"] = [&](QDialog& d) {
    styleForm(d).Columns[2].GraphOptionBtn->click();
    click(d, "OKBtn");
  };
  drv.scripts["TextColumnForm"] = [&](QDialog& d) {
    auto& form = static_cast<TTextColumnForm&>(d);
    EXPECT_EQ(form.Kind, QStringLiteral("Text"));
    EXPECT_TRUE(form.LeftAlignBtn->isChecked());
    EXPECT_EQ(form.OrientationGroup->ItemIndex(), 1);
    EXPECT_FALSE(form.VertAlignGroup->isEnabled());
    EXPECT_EQ(form.FontBtn->ButtonFont().Size(), 11);
    EXPECT_TRUE(form.FontBtn->ButtonFont().Italic());
    form.CenterAlignBtn->click();
    form.FontBtn->click();
    click(d, "OkBtn");
  };
  drv.scripts["FontDialog"] = ChooseFont(QStringLiteral("Liberation Sans"), 9, true);
  ASSERT_TRUE(runStyle(t, options, drv));
  // Centring is stored as 1, in place of the 6 that stood for left.
  EXPECT_EQ(t.Fence.HAlign3, 1);
  EXPECT_EQ(t.Fence.VAlign3, 4);  // a text column has no vertical choice: the stored one stays
  EXPECT_EQ(t.Fence.Orientation3, 9);
  EXPECT_EQ(t.Fence.ColumnFont3.Size, 9);
  EXPECT_EQ(t.Fence.ColumnFont3.StyleCode, 1);
  // The font dialog's choice sets face, size and style; the column's colour is carried over from
  // the stored font.
  EXPECT_EQ(t.Fence.ColumnFont3.Color, TColor(0x00AA00));
}

// One handler records the topic of three forms. The three numbers differ, so a button that did
// nothing would leave the previous number and fail the check.
TEST(CrossSectionOptionsForm, HelpOpensItsTopic) {
  int asked = 0;
  plat::HelpHandler old = plat::SetHelpHandler([&](int context) { asked = context; });
  TCrossSectionOptionsForm form;
  form.HelpBtn->click();
  EXPECT_EQ(asked, 495);
  TGraphColumnForm graph;
  graph.HelpBtn->click();
  EXPECT_EQ(asked, 505);
  TTextColumnForm text;
  text.HelpBtn->click();
  EXPECT_EQ(asked, 357);
  // The handler writes to a local variable, so the former one is put back before that variable
  // goes away.
  plat::SetHelpHandler(old);
}
