/*
 * Works the pen dialog without a user. runDialog installs an answerer that receives the form once
 * Execute shows it, lets a test's function set controls and click buttons, and hands back what
 * Execute returned. The TVornPen is passed by address and is both input and result, so the tests
 * compare it after the dialog has closed. The colour dialog opened from the form is answered the
 * same way, through the optional last argument. The layout test needs no dialog run and builds the
 * form directly.
 */
#include "EditPenDialog.h"
#include "PenStyleForm.h"
#include "Shape.h"

#include "Dialogs.h"
#include "Help.h"
#include "PenPreview.h"
#include "ScopedAnswerers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

using namespace plat;

namespace {
// Runs the pen dialog on a record; the user's actions are given as a function
// of the form.
bool runDialog(TVornPen& pen, const std::function<void(TPenStyleForm&)>& user,
               ColorAnswerer colour = nullptr) {
  // The answerers must be in place before Execute runs and go away when this function returns, so
  // capturing user by reference is enough.
  ScopedAnswerers answer(nullptr, [&](QDialog& d) {
    auto* form = dynamic_cast<TPenStyleForm*>(&d);
    EXPECT_NE(form, nullptr);
    EXPECT_EQ(PenStyleForm, form) << "the form is known while shown";
    // EXPECT_NE does not end the function, so a failed cast still reaches this line and must not
    // be dereferenced.
    if (form) user(*form);
    // This value carries no verdict: the tests expect both true and false from Execute, and the
    // difference comes from the button that the user function clicked.
    return int(mrNone);
  }, nullptr, std::move(colour));
  TEditPenDialog dialog;
  dialog.Pen = &pen;
  const bool ok = dialog.Execute();
  // The global pointer must be null again once Execute returns, the counterpart of the check made
  // while the form is up.
  EXPECT_EQ(PenStyleForm, nullptr);
  return ok;
}
} // namespace

TEST(PenDialog, OpensOnThePenAndOkWritesItBack) {
  TVornPen pen{clRed, psDot, 3};
  const bool ok = runDialog(pen, [](TPenStyleForm& f) {
    EXPECT_EQ(f.ColorRect->BrushColor(), clRed);
    EXPECT_EQ(f.LineStyle->currentText(), "Dot");
    EXPECT_EQ(f.Thickness->value(), 3);
    EXPECT_EQ(f.PenPreview->Pen(), (TVornPen{clRed, psDot, 3}));
    // red dots three pixels wide along the preview's line
    const QImage im = f.PenPreview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Row 10 is the middle of the preview less two: its height is 25, and 25 / 2 - 2 = 10. The
    // first and last columns are left out because they belong to the border. Any pixel that is not
    // pure red counts as blank.
    int red = 0, blank = 0;
    for (int x = 1; x < im.width() - 1; ++x) (im.pixel(x, 10) == qRgb(255, 0, 0) ? red : blank)++;
    EXPECT_GT(red, 10);
    EXPECT_GT(blank, 10) << "dots, not a line";
    // A line three pixels wide around row 10 covers rows 9 to 11, so row 6 must show the same
    // background as row 2. Comparing two rows of one column avoids naming the background colour.
    EXPECT_EQ(im.pixel(20, 10 - 4), im.pixel(20, 2)) << "no wider than 3 pixels";
    f.OKBtn->click();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(pen, (TVornPen{clRed, psDot, 3}));
}

// OK writes the form's choice into the record and Cancel leaves the record as it was, whatever was
// changed before. Each case alters one property, so the expected record also shows that the other
// two stay untouched.
TEST(PenDialog, CancelLeavesTheRecordAndOkStoresTheChoice) {
  struct Case {
    const char* what;
    std::function<void(TPenStyleForm&)> user;
    bool ok;
    TVornPen expected;
  };
  const TVornPen start{clBlue, psDash, 1};
  // Index 5 is "None", the last entry of the list checked in FormLayoutAndTexts, and it is stored
  // as psClear.
  const Case cases[] = {
      {"thickness then cancel", [](TPenStyleForm& f) { f.Thickness->setValue(5); f.CancelBtn->click(); }, false, start},
      {"none then OK", [](TPenStyleForm& f) { f.LineStyle->setCurrentIndex(5); f.OKBtn->click(); }, true,
       TVornPen{clBlue, psClear, 1}},
      {"thickness then OK", [](TPenStyleForm& f) {
         f.Thickness->setValue(4);
         EXPECT_EQ(f.PenPreview->Pen().Width, 4);
         f.OKBtn->click();
       }, true, TVornPen{clBlue, psDash, 4}},
      {"colour then OK", [](TPenStyleForm& f) {
         f.EditColor->click();
         EXPECT_EQ(f.ColorRect->BrushColor(), clLime);
         EXPECT_EQ(f.PenPreview->Pen().Color, clLime);
         f.OKBtn->click();
       }, true, TVornPen{clLime, psDash, 1}},
      {"colour then cancel", [](TPenStyleForm& f) { f.EditColor->click(); f.CancelBtn->click(); }, false, start},
  };
  for (const Case& k : cases) {
    // Each case gets a fresh copy, so a record changed by one case cannot leak into the next.
    TVornPen pen = start;
    std::vector<TColor> colourAsked;
    const bool ok = runDialog(pen, k.user, [&](TColor initial) -> std::optional<TColor> {
      colourAsked.push_back(initial);
      return clLime;
    });
    EXPECT_EQ(ok, k.ok) << k.what;
    EXPECT_EQ(pen, k.expected) << k.what;
    // Cases that never click EditColor leave colourAsked empty, and this loop then checks nothing.
    for (TColor c : colourAsked) EXPECT_EQ(c, clBlue) << "the colour dialog opens on the current colour";
  }
}

// An empty optional stands for a cancelled colour dialog. OK on the form still returns true, but
// clRed must come through unchanged.
TEST(PenDialog, ColourDialogCancelKeepsTheColour) {
  TVornPen pen{clRed, psSolid, 2};
  EXPECT_TRUE(runDialog(pen, [](TPenStyleForm& f) { f.EditColor->click(); f.OKBtn->click(); },
                        [](TColor) -> std::optional<TColor> { return std::nullopt; }));
  EXPECT_EQ(pen, (TVornPen{clRed, psSolid, 2}));
}

TEST(PenDialog, HelpAsksForItsContext) {
  std::vector<int> asked;
  HelpHandler old = SetHelpHandler([&](int c) { asked.push_back(c); });
  TVornPen pen;
  EXPECT_FALSE(runDialog(pen, [](TPenStyleForm& f) {
    f.HelpBtn->click();
    EXPECT_TRUE(f.isVisible()) << "help leaves the form open";
    f.CancelBtn->click();
  }));
  // The handler captures the local vector by reference, so the old one goes back before that
  // vector dies. LastHelpContext keeps 1005 independently of which handler is installed.
  SetHelpHandler(old);
  EXPECT_EQ(asked, std::vector<int>{1005});
  EXPECT_EQ(LastHelpContext(), 1005);
}

// Pen is left unset, so Execute must return false before any form appears. The answerer would
// reply mrOk, but the flag shows that it was never asked.
TEST(PenDialog, WithoutAPenNothingIsShown) {
  bool shown = false;
  ScopedAnswerers answer(nullptr, [&](QDialog&) {
    shown = true;
    return int(mrOk);
  });
  TEditPenDialog dialog;
  EXPECT_FALSE(dialog.Execute());
  EXPECT_FALSE(shown);
}

// psInsideFrame has no entry in the combo box, which therefore shows no selection (-1). OK must
// then keep the record's own style instead of deriving one from that index.
TEST(PenDialog, AStyleTheListLacksSurvivesOk) {
  TVornPen pen{clBlack, psInsideFrame, 2};
  EXPECT_TRUE(runDialog(pen, [](TPenStyleForm& f) {
    EXPECT_EQ(f.LineStyle->currentIndex(), -1);
    f.OKBtn->click();
  }));
  EXPECT_EQ(pen, (TVornPen{clBlack, psInsideFrame, 2}));
}

TEST(PenDialog, FormLayoutAndTexts) {
  TPenStyleForm f;
  EXPECT_EQ(f.windowTitle(), "Line Properties");
  EXPECT_EQ(f.toolTip(), "Edit Pen Style");
  EXPECT_EQ(int(f.HelpContext), 1005);
  EXPECT_EQ(f.size(), QSize(302, 158));
  QStringList items;
  for (int i = 0; i < f.LineStyle->count(); ++i) items << f.LineStyle->itemText(i);
  EXPECT_EQ(items, QStringList({"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot", "None"}));
  EXPECT_EQ(f.Thickness->minimum(), 1);
  EXPECT_EQ(f.Thickness->maximum(), 5);
  struct Text { const char* name; const char* text; const char* hint; };
  for (Text t : {Text{"Label2", "Line Style", ""}, Text{"Label1", "Thickness", ""}, Text{"Label3", "Min", ""},
                 Text{"Label4", "Max", ""}}) {
    // The labels are looked up by object name, so renaming one breaks this test even if its text
    // stays. ASSERT is needed because the pointer is used on the next line.
    auto* l = f.findChild<QLabel*>(t.name);
    ASSERT_NE(l, nullptr) << t.name;
    EXPECT_EQ(l->text(), t.text);
  }
  EXPECT_EQ(f.EditColor->text(), "Color");
  EXPECT_EQ(f.EditColor->toolTip(), "Edit line color");
  EXPECT_EQ(f.LineStyle->toolTip(), "Select line style");
  EXPECT_EQ(f.Thickness->toolTip(), "Set line thickness, min. on left and max. on right");
  for (const char* name : {"Panel1", "LineStyle", "Thickness", "EditColor", "ColorRect", "PenPreview", "OKBtn",
                           "CancelBtn", "HelpBtn"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  // The height of 25 here is what puts the sample on row 10 in the first test; a change of height
  // moves that row.
  EXPECT_EQ(f.PenPreview->geometry(), QRect(5, 80, 281, 25));
  EXPECT_EQ(f.OKBtn->geometry(), QRect(20, 125, 75, 25));
}
