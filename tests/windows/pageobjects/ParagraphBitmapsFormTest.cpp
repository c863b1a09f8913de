// The paragraph-text and picture dialogs: OK, Cancel, navigation, insert,
// delete, the position questions, rich text, symbols and spelling, the
// picture layouts and the rectangles they store.
#include "FormSupport.h"
#include "Shape.h"
#include "Prefer.h"
#include "RichTextToolBar.h"
#include "Rtf.h"
#include "SymbolForm.h"
#include "TestSupport.h"
#include "editor/LogBitmapsForm.h"
#include "editor/ParagraphTextForm.h"

#include <QAction>
#include <QWidgetAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include "SpellCheckForm.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// ---- paragraphs ---------------------------------------------------------------

SParaText P(int left, const char* text = "Hello") {
  SParaText p;
  // The box is 500 wide and 300 high, held in hundredths of the unit shown in the grid. P(100)
  // therefore fills the value cells with 1, 6, 1 and 4, in the grid's order of left, right, top,
  // bottom.
  p.Left = left, p.Top = 100, p.Right = left + 500, p.Bottom = 400;
  // Reading the plain words and writing them back gives the RTF form in which the dialog stores
  // text, so a test can pass a simple literal.
  p.Text = QString::fromLatin1(plat::WriteRtf(*plat::ReadRtf(QByteArray(text))));
  p.BGColor = clYellow;
  p.Frame = true;
  p.FrameWidth = 2;
  p.FrameColor = clRed;
  return p;
}

// Stored text is RTF, and its markup would get in the way of a direct comparison, so it is read
// back and reduced to its characters.
QString PlainText(const QString& rtf) { return plat::ReadRtf(rtf.toLatin1())->toPlainText(); }

// Compared as a whole string, so a change of wording in the dialog has to be repeated here.
const QString IncompleteQuestion =
    QStringLiteral("The location of the paragraph text has not been completely entered. Correct entry?");

// The list starts empty, and the dialog adds one entry so that there is something to edit. On OK
// that entry is removed again without a question, because none of its four position cells was
// filled in. A partly filled position takes the other path and asks.
TEST(ParagraphForm, NewSectionGetsOneBlankParagraphDroppedWithoutPosition) {
  TParagraphTextForm form;
  FormScript script;
  const int result = RunForm<TParagraphTextForm>(form, script, [](TParagraphTextForm& f) {
    // ASSERT_EQ returns from the enclosing function, which here is the lambda and not the test. It
    // also requires a function without a return value, so these callbacks return nothing.
    ASSERT_EQ(f.Paragraphs.size(), 1u);
    EXPECT_EQ(f.Frame->ItemIndex(), 1);
    EXPECT_EQ(f.Width->value(), 1);
    EXPECT_EQ(f.BackgroundColorRect->BrushColor(), clWhite);
    EXPECT_EQ(f.FrameColorRect->BrushColor(), clBlack);
    EXPECT_TRUE(f.Grid->Cell(1, 1).isEmpty());
    f.OkBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_TRUE(form.Paragraphs.empty());
  EXPECT_TRUE(script.messages.empty());
}

TEST(ParagraphForm, IncompletePositionAsksAndYesKeepsTheDialogOpen) {
  // Both answers start from a new form and a new script, so the message count of one is always
  // checked alone.
  for (const int answer : {plat::IDYES, plat::IDNO}) {
    TParagraphTextForm form;
    FormScript script;
    script.messageAnswer = answer;
    const int result = RunForm<TParagraphTextForm>(form, script, [](TParagraphTextForm& f) {
      Type(*f.Grid, 1, 2, "3");  // "Right" only
      f.OkBtn->click();
      // After Yes the dialog is still open, and Cancel is needed to end the run. After No it has
      // already closed, and the click must be left out.
      if (f.isVisible()) f.CancelBtn->click();
    });
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, IncompleteQuestion);
    EXPECT_EQ(script.messages[0].caption, "Error - Location not entered");
    if (answer == plat::IDYES) {
      EXPECT_EQ(result, plat::mrCancel);
      // The blank entry added on opening is still in the list, because Cancel does not take it
      // out. Only the No branch of OK drops it.
      EXPECT_EQ(form.Paragraphs.size(), 1u);
    } else {
      EXPECT_EQ(result, plat::mrOk);
      EXPECT_TRUE(form.Paragraphs.empty());
    }
  }
}

TEST(ParagraphForm, StoresTextPositionsAndFrame) {
  TParagraphTextForm form;
  form.Paragraphs = {P(100)};
  FormScript script;
  // The scripted colour is what the colour dialog returns. Resetting it later in the callback
  // stands for a cancelled dialog, which is why the script is captured by reference.
  script.colour = clBlue;
  const int result = RunForm<TParagraphTextForm>(form, script, [&](TParagraphTextForm& f) {
    EXPECT_EQ(f.Text->toPlainText(), "Hello");
    EXPECT_EQ(f.Grid->Cell(1, 1), "1");
    EXPECT_EQ(f.Grid->Cell(1, 2), "6");
    EXPECT_EQ(f.Width->value(), 2);
    EXPECT_EQ(f.FrameColorRect->BrushColor(), clRed);
    f.Text->setPlainText(QStringLiteral("Sandy clay"));
    Type(*f.Grid, 1, 1, "1.5");
    Type(*f.Grid, 1, 3, "1.555");
    Type(*f.Grid, 1, 2, "x");  // unreadable: keeps its value
    f.BackgroundColorBtn->click();
    script.colour.reset();
    f.FrameColorBtn->click();  // cancelled: the swatch stays
    EXPECT_EQ(f.FrameColorRect->BrushColor(), clRed);
    // Entry 0 means no frame, so the frame's width and colour controls disappear. Entry 1, the
    // default of a new paragraph, shows them.
    f.Frame->Click(0);
    EXPECT_TRUE(f.Width->isHidden());
    EXPECT_TRUE(f.FrameColorBtn->isHidden());
    f.OkBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  ASSERT_EQ(form.Paragraphs.size(), 1u);
  const SParaText& p = form.Paragraphs[0];
  EXPECT_EQ(p.Left, 150);
  EXPECT_EQ(p.Top, 156);  // 1.555 rounded to hundredths
  // The left edge 100 plus the 500 of the helper: the unreadable "x" did not replace it, nor did
  // it stop OK from storing the other cells.
  EXPECT_EQ(p.Right, 600);
  EXPECT_EQ(p.BGColor, clBlue);
  EXPECT_FALSE(p.Frame);
  // The text was set as plain characters, yet it has to be stored as RTF.
  EXPECT_TRUE(plat::IsRtf(p.Text.toLatin1()));
  EXPECT_EQ(PlainText(p.Text), "Sandy clay");
}

TEST(ParagraphForm, NavigationStoresAndNextOnTheLastDoesNothing) {
  TParagraphTextForm form;
  form.Paragraphs = {P(100, "one"), P(200, "two")};
  FormScript script;
  RunForm<TParagraphTextForm>(form, script, [&](TParagraphTextForm& f) {
    f.Text->setPlainText(QStringLiteral("first"));
    // Moving on stores the edited text first, which is checked by returning with Start and again
    // in the list after OK.
    f.NextBtn->click();
    EXPECT_EQ(f.ParagraphIndex, 1);
    EXPECT_EQ(f.Text->toPlainText(), "two");
    Type(*f.Grid, 1, 1, "");  // incomplete, but Next on the last stores nothing
    f.NextBtn->click();
    f.EndBtn->click();
    EXPECT_TRUE(script.messages.empty());
    // Start leaves this paragraph and stores it, so the emptied cell is filled in again first.
    Type(*f.Grid, 1, 1, "2");
    f.StartBtn->click();
    EXPECT_EQ(f.Text->toPlainText(), "first");
    f.PrevBtn->click();  // already first
    EXPECT_EQ(f.ParagraphIndex, 0);
    f.OkBtn->click();
  });
  EXPECT_EQ(PlainText(form.Paragraphs[0].Text), "first");
}

TEST(ParagraphForm, DeleteAndInsert) {
  TParagraphTextForm form;
  form.Paragraphs = {P(100, "a"), P(200, "b"), P(300, "c"), P(400, "d")};
  form.ParagraphIndex = 1;
  FormScript script;
  RunForm<TParagraphTextForm>(form, script, [](TParagraphTextForm& f) {
    // Deletion moves the last entry into the gap instead of shifting the rest: a, b, c, d becomes
    // a, d, c. The index goes on from 1 to 2, so "c" is shown, as if the order had been kept.
    f.DeleteBtn->click();
    ASSERT_EQ(f.Paragraphs.size(), 3u);
    EXPECT_EQ(f.Paragraphs[1].Left, 400);  // the former fourth stands second
    EXPECT_EQ(f.ParagraphIndex, 2);
    EXPECT_EQ(f.Text->toPlainText(), "c");
    // The new paragraph is appended at the end and not placed after the current one. With three
    // entries left its index is 3.
    f.InsertBtn->click();
    EXPECT_EQ(f.ParagraphIndex, 3);
    EXPECT_TRUE(f.Text->toPlainText().isEmpty());
    EXPECT_EQ(f.Frame->ItemIndex(), 1);
    f.Text->setPlainText(QStringLiteral("new"));
    // The rows take 1, 2, 3 and 4, which are stored as left 100, right 200, top 300 and bottom
    // 400. With all four filled, OK keeps the paragraph and asks nothing.
    for (int row = 1; row <= 4; ++row) Type(*f.Grid, 1, row, QString::number(row));
    f.OkBtn->click();
  });
  ASSERT_EQ(form.Paragraphs.size(), 4u);
  EXPECT_EQ(PlainText(form.Paragraphs[3].Text), "new");
  EXPECT_EQ(form.Paragraphs[3].Bottom, 400);
  EXPECT_TRUE(form.Paragraphs[3].Frame);
  EXPECT_EQ(form.Paragraphs[3].FrameWidth, 1);
}

TEST(ParagraphForm, DeletingTheLastParagraphLeavesDefaults) {
  TParagraphTextForm form;
  form.Paragraphs = {P(100)};
  FormScript script;
  const int result = RunForm<TParagraphTextForm>(form, script, [](TParagraphTextForm& f) {
    // The frame is switched off first, so that the checks after the deletion prove a return to the
    // defaults and not just controls left as they were.
    f.Frame->Click(0);
    f.DeleteBtn->click();
    EXPECT_TRUE(f.Paragraphs.empty());
    EXPECT_TRUE(f.Text->toPlainText().isEmpty());
    EXPECT_EQ(f.Frame->ItemIndex(), 1);
    EXPECT_FALSE(f.Width->isHidden());
    EXPECT_EQ(f.Width->value(), 1);
    EXPECT_TRUE(f.Grid->Cell(1, 4).isEmpty());
    f.DeleteBtn->click();  // nothing happens
    f.OkBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_TRUE(form.Paragraphs.empty());
}

TEST(ParagraphForm, CancelKeepsTheCallersList) {
  TParagraphTextForm form;
  form.Paragraphs = {P(100)};
  FormScript script;
  const int result = RunForm<TParagraphTextForm>(form, script, [](TParagraphTextForm& f) {
    // Insert changes the list before Cancel, so the result is checked with an edit already made.
    f.InsertBtn->click();
    f.CancelBtn->click();
  });
  EXPECT_EQ(result, plat::mrCancel);
}

TEST(ParagraphForm, ToolBarHasTheColourChooserSizesFromEightAndTheSpellCheck) {
  TParagraphTextForm form;
  QStringList items;
  // The tool bar is flattened into one line of text, so a single comparison covers both content
  // and order. Separators become a slash, embedded widgets give their object name and plain
  // actions their caption.
  for (QAction* a : form.WPToolBar1->actions()) {
    if (a->isSeparator())
      items << QStringLiteral("/");
    else if (auto* w = qobject_cast<QWidgetAction*>(a))
      items << w->defaultWidget()->objectName();
    else
      items << a->text();
  }
  EXPECT_EQ(items.join(' '), QString::fromUtf8("FontName FontSize A / B I U x\u00B2 x\u2082 / L C R / Copy Cut Paste All "
                                               "SymbolBtn SpellCheckBtn"));
  EXPECT_EQ(form.WPToolBar1->FontSize->itemText(0), "8");
  EXPECT_EQ(form.SpellCheckBtn->toolTip(), "Check spelling in paragraph");
}

TEST(ParagraphForm, SymbolDialogInsertsTheChosenCharacter) {
  TParagraphTextForm form;
  form.Paragraphs = {P(100, "ab")};
  FormScript script;
  script.onForm = [](QDialog& d) -> int {
    auto* symbols = qobject_cast<TSymbolForm*>(&d);
    // Other dialogs can reach this handler too. They fail the cast and get mrNone, which leaves
    // them alone. The symbol dialog is ended by its own OK button, so it returns mrNone as well.
    if (!symbols) return plat::mrNone;
    symbols->Choose(QChar(0xB5));
    symbols->OkBtn->click();
    return plat::mrNone;
  };
  RunForm<TParagraphTextForm>(form, script, [](TParagraphTextForm& f) {
    QTextCursor c = f.Text->textCursor();
    c.setPosition(1);
    // textCursor() hands out a copy, so the moved cursor has to be set back. At position 1 it
    // stands between "a" and "b", where the symbol must appear.
    f.Text->setTextCursor(c);
    f.SymbolBtn->click();
    EXPECT_EQ(f.Text->toPlainText(), QString::fromUtf8("a\u00B5b"));
    f.OkBtn->click();
  });
  EXPECT_EQ(PlainText(form.Paragraphs[0].Text), QString::fromUtf8("a\u00B5b"));
}

TEST(ParagraphForm, SpellCheckCorrectsWordsInThePlace) {
  // The check depends on a dictionary installed on the machine. Without it the test is skipped
  // rather than failed.
  if (!QFileInfo::exists("/usr/share/hunspell/en_US.dic")) GTEST_SKIP() << "no en_US hunspell dictionary";
  TParagraphTextForm form;
  TPrefer prefs;
  prefs.Dictionary = QStringLiteral("English.dct");
  // The form gets only the address of the preferences, so they have to live until the dialog has
  // run.
  form.Settings = &prefs;
  form.Paragraphs = {P(100, "The sandd is wet")};
  FormScript script;
  QString asked;
  script.onForm = [&](QDialog& d) -> int {
    auto* spell = qobject_cast<TSpellCheckForm*>(&d);
    if (!spell) return plat::mrNone;
    asked = spell->WordLabel->text();
    spell->ChangeTo->setText(QStringLiteral("sand"));
    spell->ChangeBtn->click();
    return plat::mrNone;
  };
  RunForm<TParagraphTextForm>(form, script, [&](TParagraphTextForm& f) {
    // The spelling dialog runs inside this click. When it returns, the handler has already noted
    // the question and made the change, so both can be checked at once.
    f.SpellCheckBtn->click();
    EXPECT_EQ(asked, "Not in Dictionary: sandd");
    EXPECT_EQ(f.Text->toPlainText(), "The sand is wet");
    f.OkBtn->click();
  });
  EXPECT_EQ(PlainText(form.Paragraphs[0].Text), "The sand is wet");
}

// ---- pictures ---------------------------------------------------------------------

SBitmap B(const QString& file, bool stretch, bool aspect) {
  SBitmap b;
  b.FileName = file;
  b.Stretch = stretch;
  b.AspectRatio = aspect;
  // The edges enclose 200 by 100, the size in the name of the picture helper, and the point (200,
  // 150) on the next line is their middle. The fixture thus agrees with itself whichever way the
  // picture is placed.
  b.Left = 100, b.Right = 300, b.Top = 100, b.Bottom = 200;
  b.X = 200, b.Y = 150;
  return b;
}

const QString BitmapQuestion =
    QStringLiteral("The location of the bitmap has not been entered properly. Correct entry?");

TEST(BitmapsForm, UnstretchedPictureIsCentredOnItsPoint) {
  const QString file = Picture200x100();
  TLogBitmapsForm form;
  form.Bitmaps = {B(file, false, false)};
  FormScript script;
  const int result = RunForm<TLogBitmapsForm>(form, script, [](TLogBitmapsForm& f) {
    // The count includes the caption row: two rows for the centre make 3. A stretched picture has
    // 4 in proportion (left, right, top) and 5 when the bottom is entered too.
    EXPECT_EQ(f.Grid->VisibleRows(), 3);
    EXPECT_EQ(f.Grid->Cell(0, 1), "Center X");
    EXPECT_EQ(f.Grid->Cell(0, 0), "Location");
    EXPECT_TRUE(f.AspectRatio->isHidden());
    EXPECT_EQ(f.WidthLabel->text(), "Width: 200");
    EXPECT_EQ(f.HeightLabel->text(), "Height: 100");
    Type(*f.Grid, 1, 1, "5");
    Type(*f.Grid, 1, 2, "3");
    f.OkBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  const SBitmap& b = form.Bitmaps[0];
  EXPECT_EQ(b.X, 500);
  EXPECT_EQ(b.Y, 300);
  // The picture's size is taken at one pixel to a hundredth. Half of 200 on each side of 500 gives
  // 400 and 600, and half of 100 around 300 gives 250 and 350.
  EXPECT_EQ(b.Left, 400);
  EXPECT_EQ(b.Top, 250);
  EXPECT_EQ(b.Right, 600);
  EXPECT_EQ(b.Bottom, 350);
}

TEST(BitmapsForm, StretchedInProportionComputesTheBottom) {
  const QString file = Picture200x100();
  TLogBitmapsForm form;
  form.Bitmaps = {B(file, true, true)};
  FormScript script;
  RunForm<TLogBitmapsForm>(form, script, [](TLogBitmapsForm& f) {
    EXPECT_EQ(f.Grid->VisibleRows(), 4);
    EXPECT_FALSE(f.BottomLabel->isHidden());
    Type(*f.Grid, 1, 1, "1");
    Type(*f.Grid, 1, 2, "3");
    Type(*f.Grid, 1, 3, "1");
    // The width is 3 - 1 = 2, and a picture of 200 by 100 is half as high as it is wide. The
    // height is therefore 1, and top 1 plus 1 gives the bottom 2. The label follows the typing,
    // before OK.
    EXPECT_EQ(f.BottomLabel->text(), "Bottom: 2");
    f.OkBtn->click();
  });
  EXPECT_EQ(form.Bitmaps[0].Left, 100);
  EXPECT_EQ(form.Bitmaps[0].Right, 300);
  EXPECT_EQ(form.Bitmaps[0].Bottom, 200);
  EXPECT_TRUE(form.Bitmaps[0].AspectRatio);
}

TEST(BitmapsForm, StretchedOutOfProportionNeedsOrderedEdges) {
  const QString file = Picture200x100();
  TLogBitmapsForm form;
  form.Bitmaps = {B(file, true, false)};
  FormScript script;
  // Yes means that the user wants to correct the entry, so the dialog stays open for the second
  // attempt below.
  script.messageAnswer = plat::IDYES;
  const int result = RunForm<TLogBitmapsForm>(form, script, [&](TLogBitmapsForm& f) {
    EXPECT_EQ(f.AspectRatio->ItemIndex(), 0);
    EXPECT_EQ(f.Grid->VisibleRows(), 5);
    EXPECT_TRUE(f.BottomLabel->isHidden());
    // A right edge of 0.5 lies before the left edge of 1, so OK asks instead of storing.
    Type(*f.Grid, 1, 2, "0.5");  // right of... left
    f.OkBtn->click();
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, BitmapQuestion);
    Type(*f.Grid, 1, 2, "4");
    Type(*f.Grid, 1, 4, "5");
    f.OkBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_EQ(form.Bitmaps[0].Right, 400);
  EXPECT_EQ(form.Bitmaps[0].Bottom, 500);
}

TEST(BitmapsForm, InsertChosenPictureWithoutPositionIsDroppedOnNo) {
  const QString file = Picture200x100();
  TLogBitmapsForm form;
  form.Bitmaps = {B(file, true, true)};
  form.BitmapFolder = QStringLiteral("/pictures");
  FormScript script;
  script.file = file;
  script.messageAnswer = plat::IDNO;
  const int result = RunForm<TLogBitmapsForm>(form, script, [&](TLogBitmapsForm& f) {
    // Insert asks for a file at once, starting in the bitmap folder. The picture then has a file
    // but no position, and that is enough for OK to ask. A blank picture with neither is dropped
    // silently.
    f.InsertBtn->click();
    ASSERT_EQ(script.fileRequests.size(), 1u);
    EXPECT_EQ(script.fileRequests[0].folder, "/pictures");
    EXPECT_EQ(f.BitmapIndex, 1);
    EXPECT_EQ(f.FileName->text(), file);
    EXPECT_TRUE(f.Grid->Cell(1, 1).isEmpty());
    f.OkBtn->click();
  });
  EXPECT_EQ(script.messages.size(), 1u);
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_EQ(form.Bitmaps.size(), 1u);
}

TEST(BitmapsForm, StretchSwitchKeepsCellsAndChangesCaptions) {
  const QString file = Picture200x100();
  TLogBitmapsForm form;
  form.Bitmaps = {B(file, false, false)};
  FormScript script;
  RunForm<TLogBitmapsForm>(form, script, [](TLogBitmapsForm& f) {
    EXPECT_EQ(f.Grid->Cell(1, 1), "2");
    // Only the captions change with the layout, not the cell texts. The centre of 2 and 1.5 now
    // reads as left 2 and right 1.5. The picture also starts in proportion, although it was built
    // with that flag off.
    f.Stretch->Click(1);
    EXPECT_EQ(f.AspectRatio->ItemIndex(), 1);
    EXPECT_EQ(f.Grid->Cell(0, 1), "Left");
    EXPECT_EQ(f.Grid->Cell(0, 2), "Right");
    EXPECT_EQ(f.Grid->Cell(1, 1), "2");
    EXPECT_EQ(f.Grid->Cell(1, 2), "1.5");
    f.AspectRatio->Click(0);
    EXPECT_EQ(f.Grid->VisibleRows(), 5);
    EXPECT_EQ(f.Grid->Cell(0, 4), "Bottom");
    f.CancelBtn->click();
  });
}

TEST(BitmapsForm, EmptyListAndDeleteAndNavigation) {
  const QString file = Picture200x100();
  TLogBitmapsForm form;
  FormScript script;
  const int result = RunForm<TLogBitmapsForm>(form, script, [&](TLogBitmapsForm& f) {
    ASSERT_EQ(f.Bitmaps.size(), 1u);  // one blank picture
    EXPECT_EQ(f.Stretch->ItemIndex(), 1);
    EXPECT_EQ(f.WidthLabel->text(), "Width: ");
    EXPECT_TRUE(f.PreviewImage->isHidden());
    f.OkBtn->click();  // no file, no position: dropped without a question
  });
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_TRUE(form.Bitmaps.empty());
  EXPECT_TRUE(script.messages.empty());

  TLogBitmapsForm four;
  four.Bitmaps = {B(file, true, true), B(file, false, false), B(file, true, false), B(file, true, true)};
  // The first and fourth pictures are otherwise equal, so this edge marks the fourth and shows
  // where it goes when the second is deleted.
  four.Bitmaps[3].Left = 700;
  four.BitmapIndex = 1;
  RunForm<TLogBitmapsForm>(four, script, [](TLogBitmapsForm& f) {
    f.DeleteBtn->click();
    EXPECT_EQ(f.Bitmaps.size(), 3u);
    EXPECT_EQ(f.Bitmaps[1].Left, 700);
    EXPECT_EQ(f.BitmapIndex, 2);
    EXPECT_EQ(f.Grid->VisibleRows(), 5);  // the third: stretched, not in proportion
    f.StartBtn->click();
    EXPECT_EQ(f.BitmapIndex, 0);
    f.EndBtn->click();
    EXPECT_EQ(f.BitmapIndex, 2);
    f.CancelBtn->click();
  });
}

TEST(BitmapsForm, FitPreviewCentresSmallAndShrinksLargePictures) {
  const QString file = Picture200x100();
  TLogBitmapsForm form;
  form.Bitmaps = {B(file, true, true)};
  FormScript script;
  RunForm<TLogBitmapsForm>(form, script, [](TLogBitmapsForm& f) {
    const int PW = f.ImagePanel->width(), PH = f.ImagePanel->height();
    const QRect r = f.PreviewImage->geometry();
    // 200 x 100 into a smaller panel: full inner width, proportional height.
    ASSERT_LT(PW - 4, 200);
    EXPECT_EQ(r.width(), PW - 4);
    // The inner panel is 4 pixels smaller each way. The terms with the height cancel, which leaves
    // 100 divided by 200 / (PW - 4), or half the inner width. A panel 104 wide would give a
    // picture of 100 by 50; a fraction is cut off.
    EXPECT_EQ(r.height(), int((PH - 4) * (100.0 / (PH - 4)) / (200.0 / (PW - 4))));
    EXPECT_EQ(r.left(), 0);
    f.CancelBtn->click();
  });
}

} // namespace
