// The rectangle and lines dialogs: OK, Cancel, navigation, insert, delete,
// position checks and the pen and colour sub-dialogs, worked offscreen.
#include "FormSupport.h"
#include "PenStyleForm.h"
#include "Shape.h"
#include "PenPreview.h"
#include "editor/AddLineForm.h"
#include "editor/RectangleForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The arguments run left, top, right, bottom, but the grid rows run left, right, top, bottom.
// R(1250, 100, 2000, 300) therefore shows as 12.5, 20, 1, 3 from row 1 to row 4.
SRectangle R(int l, int t, int r, int b) {
  SRectangle x;
  x.Left = l, x.Top = t, x.Right = r, x.Bottom = b;
  return x;
}

// ---- rectangles ---------------------------------------------------------------

TEST(RectangleForm, ShowsAndStoresSidesInPageUnits) {
  TRectangleForm form;
  form.Rectangles = {R(1250, 100, 2000, 300)};
  FormScript script;
  const int result = RunForm<TRectangleForm>(form, script, [](TRectangleForm& f) {
    EXPECT_EQ(f.Grid->Cell(1, 1), "12.5");
    EXPECT_EQ(f.Grid->Cell(1, 2), "20");
    EXPECT_EQ(f.Grid->Cell(1, 3), "1");
    EXPECT_EQ(f.Grid->Cell(1, 4), "3");
    Type(*f.Grid, 1, 1, "12.345");
    // Row 3 is the top edge. OK must still store the other cells and leave the top at 100.
    Type(*f.Grid, 1, 3, "abc");  // not a number: the side keeps its value
    f.FillRectBox->setChecked(true);
    f.OkBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  ASSERT_EQ(form.Rectangles.size(), 1u);
  EXPECT_EQ(form.Rectangles[0].Left, 1235);  // 12.345 rounded to hundredths
  EXPECT_EQ(form.Rectangles[0].Top, 100);
  EXPECT_TRUE(form.Rectangles[0].FillRect);
  EXPECT_TRUE(script.messages.empty());
}

TEST(RectangleForm, EmptyCellKeepsTheDialogOpenSilently) {
  TRectangleForm form;
  form.Rectangles = {R(100, 100, 200, 200), R(300, 300, 400, 400)};
  FormScript script;
  const int result = RunForm<TRectangleForm>(form, script, [](TRectangleForm& f) {
    // An empty cell is treated differently from unreadable text. Text such as "abc" lets OK go
    // through with the old value, while an empty cell blocks OK and navigation without a message.
    Type(*f.Grid, 1, 3, "");
    f.OkBtn->click();
    EXPECT_TRUE(f.isVisible());
    f.NextBtn->click();  // navigation does nothing either
    EXPECT_EQ(f.CurrentRectangle, 0);
    // OK was refused, so the run has to be ended by Cancel.
    f.CancelBtn->click();
  });
  EXPECT_EQ(result, plat::mrCancel);
  EXPECT_TRUE(script.messages.empty());
}

TEST(RectangleForm, NavigationStoresAndStopsAtTheEnds) {
  TRectangleForm form;
  form.Rectangles = {R(100, 100, 200, 200), R(300, 300, 400, 400)};
  FormScript script;
  RunForm<TRectangleForm>(form, script, [](TRectangleForm& f) {
    // Next stores the shown rectangle before it moves, so 0.5 becomes a left edge of 50 and is
    // still there when Start comes back.
    Type(*f.Grid, 1, 1, "0.5");
    f.NextBtn->click();
    EXPECT_EQ(f.CurrentRectangle, 1);
    EXPECT_EQ(f.Grid->Cell(1, 1), "3");
    f.NextBtn->click();  // the last stays shown
    EXPECT_EQ(f.CurrentRectangle, 1);
    f.StartBtn->click();
    EXPECT_EQ(f.Grid->Cell(1, 1), "0.5");
    f.PrevBtn->click();
    EXPECT_EQ(f.CurrentRectangle, 0);
    f.EndBtn->click();
    EXPECT_EQ(f.CurrentRectangle, 1);
    f.OkBtn->click();
  });
  EXPECT_EQ(form.Rectangles[0].Left, 50);
}

TEST(RectangleForm, DeleteMovesTheLastIntoThePlace) {
  TRectangleForm form;
  // Only the left edges differ, so they tell which rectangle ends up where.
  const SRectangle A = R(100, 0, 0, 0), B = R(200, 0, 0, 0), C = R(300, 0, 0, 0);
  form.Rectangles = {A, B, C};
  FormScript script;
  const int result = RunForm<TRectangleForm>(form, script, [&](TRectangleForm& f) {
    // The last rectangle takes the place of the deleted first one, so A, B, C becomes C, B. The
    // index moves on from 0 to 1, where B is shown with its left edge of 2.
    f.DeleteBtn->click();
    ASSERT_EQ(f.Rectangles.size(), 2u);
    EXPECT_EQ(f.Rectangles[0], C);
    EXPECT_EQ(f.Rectangles[1], B);
    EXPECT_EQ(f.CurrentRectangle, 1);
    EXPECT_EQ(f.Grid->Cell(1, 1), "2");
    f.DeleteBtn->click();
    f.DeleteBtn->click();
    EXPECT_TRUE(f.Rectangles.empty());
    // With no rectangle left the cells read "0", while the paragraph dialog leaves them blank.
    // These zeros belong to no entry, and OK stores nothing from them.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(f.Grid->Cell(1, row), "0");
    EXPECT_EQ(f.FillColorRect->BrushColor(), clWhite);
    f.DeleteBtn->click();  // nothing left: nothing happens
    f.OkBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_TRUE(form.Rectangles.empty());
}

TEST(RectangleForm, InsertAddsAFilledWhiteRectangleWithBlackBorder) {
  TRectangleForm form;
  form.Rectangles = {R(100, 100, 200, 200)};
  // The existing pen differs from the default in colour, style and width. The checks below would
  // notice if Insert copied it, as the lines dialog does.
  form.Rectangles[0].Pen = {clRed, psDash, 3};
  FormScript script;
  RunForm<TRectangleForm>(form, script, [](TRectangleForm& f) {
    f.InsertBtn->click();
    EXPECT_EQ(f.CurrentRectangle, 1);
    EXPECT_EQ(f.Grid->Cell(1, 1), "0");
    EXPECT_TRUE(f.FillRectBox->isChecked());
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(f.LinePreview->Pen(), (TVornPen{clBlack, psSolid, 1}));
    // The new rectangle still has all four sides at 0, and OK accepts it. This dialog refuses
    // empty cells, not a rectangle without extent.
    f.OkBtn->click();
  });
  ASSERT_EQ(form.Rectangles.size(), 2u);
  const SRectangle& added = form.Rectangles[1];
  EXPECT_EQ(added.Left, 0);
  EXPECT_EQ(added.Bottom, 0);
  EXPECT_TRUE(added.FillRect);
  EXPECT_EQ(added.FillColor, clWhite);
  EXPECT_EQ(added.Pen, (TVornPen{clBlack, psSolid, 1}));
}

TEST(RectangleForm, PenAndFillColourSubDialogs) {
  TRectangleForm form;
  form.Rectangles = {R(100, 100, 200, 200)};
  FormScript script;
  // The pen dialog: the user picks "Dash" and thickness 3, then OK.
  script.onForm = [](QDialog& d) -> int {
    auto* pen = qobject_cast<TPenStyleForm*>(&d);
    // Dialogs other than the pen dialog are left alone. The pen dialog is closed by its own OK
    // button, so the handler returns mrNone in both cases.
    if (!pen) return plat::mrNone;
    pen->LineStyle->setCurrentIndex(1);
    pen->Thickness->setValue(3);
    pen->OKBtn->click();
    return plat::mrNone;
  };
  script.colour = clRed;
  RunForm<TRectangleForm>(form, script, [&](TRectangleForm& f) {
    // The pen dialog runs within this click, so the preview already holds the chosen pen on the
    // next line. OK then takes pen and fill colour into the rectangle.
    f.LineStyleBtn->click();
    EXPECT_EQ(f.LinePreview->Pen().Style, psDash);
    EXPECT_EQ(f.LinePreview->Pen().Width, 3);
    f.FillColorBtn->click();
    EXPECT_EQ(f.FillColorRect->BrushColor(), clRed);
    script.colour.reset();  // a cancelled colour dialog changes nothing
    f.FillColorBtn->click();
    EXPECT_EQ(f.FillColorRect->BrushColor(), clRed);
    f.OkBtn->click();
  });
  EXPECT_EQ(form.Rectangles[0].Pen.Style, psDash);
  EXPECT_EQ(form.Rectangles[0].Pen.Width, 3);
  EXPECT_EQ(form.Rectangles[0].FillColor, clRed);
}

TEST(RectangleForm, CancelReportsCancel) {
  TRectangleForm form;
  form.Rectangles = {R(100, 100, 200, 200)};
  FormScript script;
  const int result = RunForm<TRectangleForm>(form, script, [](TRectangleForm& f) {
    f.InsertBtn->click();
    f.CancelBtn->click();
  });
  EXPECT_EQ(result, plat::mrCancel);
}

// ---- lines ---------------------------------------------------------------------

SLine L(int x1, int y1, int x2, int y2) {
  SLine l;
  l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
  // The same size that the dialog shows when no line is left.
  l.ArrowSize = 8;
  return l;
}

const QString LineMessage = QStringLiteral("The location of the line has not been entered properly.");

TEST(LinesForm, PositionCheckComparesTexts) {
  TAddLineForm form;
  form.Lines = {L(0, 0, 0, 0)};
  FormScript script;
  // In this grid column 1 holds X and column 2 holds Y, while row 1 is the start and row 2 the
  // end. Cell (1, 2) is therefore the X of the end point.
  const int result = RunForm<TAddLineForm>(form, script, [&](TAddLineForm& f) {
    f.OkBtn->click();  // a new line at (0, 0)-(0, 0) is refused
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, LineMessage);
    EXPECT_EQ(script.messages[0].caption, "Error - Line Location");
    Type(*f.PositionGrid, 1, 1, "1");
    Type(*f.PositionGrid, 1, 2, "1");
    Type(*f.PositionGrid, 2, 1, "2");
    Type(*f.PositionGrid, 2, 2, "2");
    // Both ends now read 1 and 2, so the line is refused a second time. The script goes on
    // counting, which makes two messages.
    f.OkBtn->click();
    EXPECT_EQ(script.messages.size(), 2u);
    Type(*f.PositionGrid, 1, 2, "1.0");  // different text, same number
    Type(*f.PositionGrid, 2, 2, "2.0");
    // "1" and "1.0" differ as texts, so the line passes although both ends are stored at the same
    // point. The check does not compare numbers.
    f.OkBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_EQ(script.messages.size(), 2u);
  EXPECT_EQ(form.Lines[0].X1, 100);
  EXPECT_EQ(form.Lines[0].X2, 100);
  EXPECT_EQ(form.Lines[0].Y2, 200);
}

TEST(LinesForm, OrientationFromAndIntoTheCells) {
  TAddLineForm form;
  // The first line differs in both coordinates and shows as diagonal. The second has X = 500 at
  // both ends and shows as vertical. The orientation is worked out from the cells each time a line
  // is shown.
  form.Lines = {L(100, 200, 300, 450), L(500, 100, 500, 900)};
  FormScript script;
  RunForm<TAddLineForm>(form, script, [](TAddLineForm& f) {
    EXPECT_EQ(f.Orientation->ItemIndex(), 0);  // diagonal
    Type(*f.PositionGrid, 2, 2, "9");        // typed, then overwritten by the orientation
    f.Orientation->Click(1);                 // horizontal: the end's Y is the start's
    EXPECT_EQ(f.PositionGrid->Cell(2, 2), "2");
    EXPECT_EQ(f.PositionGrid->Cell(1, 2), "3");
    // Next stores the first line with its new end, so Start later finds equal Y texts and shows it
    // as horizontal.
    f.NextBtn->click();
    EXPECT_EQ(f.Orientation->ItemIndex(), 2);  // equal X texts: vertical
    f.StartBtn->click();
    EXPECT_EQ(f.Orientation->ItemIndex(), 1);
    f.OkBtn->click();
  });
  EXPECT_EQ(form.Lines[0].Y2, 200);
  EXPECT_EQ(form.Lines[0].X2, 300);
}

TEST(LinesForm, InsertTakesThePenAndArrowOfTheLineBefore) {
  TAddLineForm form;
  SLine red = L(100, 100, 500, 500);
  red.Pen = {clRed, psDash, 3};
  red.Arrow = true;
  red.ArrowPosition = true;
  red.ArrowSize = 12;
  form.Lines = {red};
  FormScript script;
  RunForm<TAddLineForm>(form, script, [](TAddLineForm& f) {
    EXPECT_FALSE(f.ArrowSize->isHidden());
    f.InsertBtn->click();
    EXPECT_EQ(f.LineIndex, 1);
    EXPECT_EQ(f.PositionGrid->Cell(1, 1), "0");
    EXPECT_EQ(f.LinePreview->Pen(), (TVornPen{clRed, psDash, 3}));
    EXPECT_EQ(f.ArrowHead->ItemIndex(), 1);
    EXPECT_EQ(f.ArrowPosition->ItemIndex(), 1);
    EXPECT_EQ(f.ArrowSize->value(), 12);
    // A new line has both ends at 0 and would be refused by OK. Moving the X of the end to 4 gives
    // it a length.
    Type(*f.PositionGrid, 1, 2, "4");
    // Without an arrow head its size and position have no use, so both controls are hidden. The
    // copied pen is not affected.
    f.ArrowHead->Click(0);
    EXPECT_TRUE(f.ArrowSize->isHidden());
    EXPECT_TRUE(f.ArrowPosition->isHidden());
    f.OkBtn->click();
  });
  ASSERT_EQ(form.Lines.size(), 2u);
  EXPECT_EQ(form.Lines[1].Pen, (TVornPen{clRed, psDash, 3}));
  EXPECT_EQ(form.Lines[1].X2, 400);
  EXPECT_FALSE(form.Lines[1].Arrow);
}

TEST(LinesForm, InsertIntoEmptyListAndDeleteEverything) {
  TAddLineForm form;
  form.Lines = {L(100, 100, 200, 200)};
  FormScript script;
  const int result = RunForm<TAddLineForm>(form, script, [](TAddLineForm& f) {
    f.DeleteBtn->click();
    EXPECT_TRUE(f.Lines.empty());
    EXPECT_EQ(f.PositionGrid->Cell(1, 1), "0");
    EXPECT_EQ(f.ArrowSize->value(), 8);
    f.NextBtn->click();  // nothing to store into, nothing happens
    // There is no line before this one to copy from, so it gets the default pen: black, solid,
    // width 1.
    f.InsertBtn->click();
    ASSERT_EQ(f.Lines.size(), 1u);
    EXPECT_EQ(f.Lines[0].Pen, (TVornPen{clBlack, psSolid, 1}));
    // The new line still starts and ends at 0. It is deleted before OK, which would otherwise
    // report its location.
    f.DeleteBtn->click();
    f.OkBtn->click();  // with an empty list OK closes at once
  });
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_TRUE(form.Lines.empty());
  EXPECT_TRUE(script.messages.empty());
}

TEST(LinesForm, DeleteSecondOfFourShowsTheThird) {
  TAddLineForm form;
  form.Lines = {L(100, 0, 0, 0), L(200, 0, 0, 0), L(300, 0, 0, 0), L(400, 0, 0, 0)};
  form.LineIndex = 1;
  FormScript script;
  RunForm<TAddLineForm>(form, script, [](TAddLineForm& f) {
    // The fourth line moves into the second place, so the left values run 100, 400, 300. The index
    // goes on to 2, where the former third line is shown.
    f.DeleteBtn->click();
    EXPECT_EQ(f.Lines[1].X1, 400);
    EXPECT_EQ(f.LineIndex, 2);
    EXPECT_EQ(f.PositionGrid->Cell(1, 1), "3");
    f.CancelBtn->click();
  });
}

TEST(LinesForm, NextOnTheLastLineStoresIt) {
  TAddLineForm form;
  form.Lines = {L(100, 100, 200, 200)};
  FormScript script;
  RunForm<TAddLineForm>(form, script, [](TAddLineForm& f) {
    Type(*f.PositionGrid, 1, 1, "7");
    // Unlike the paragraph dialog, this one stores the shown line even when there is no next line
    // to go to. The 7 becomes 700 while the line stays in view.
    f.NextBtn->click();
    EXPECT_EQ(f.Lines[0].X1, 700);
    EXPECT_EQ(f.PositionGrid->Cell(1, 1), "7");
    f.LineStyleBtn->click();  // pen dialog cancelled: the pen stays
    f.CancelBtn->click();
  });
  EXPECT_EQ(form.Lines[0].Pen, (TVornPen{clBlack, psSolid, 1}));
}

} // namespace
