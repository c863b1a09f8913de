// The titles and layout dialog of a symbol sheet, opened from the sheet
// window of a real main window: positions shown in inches or millimetres,
// typed positions truncated to page units, the border check, and what OK
// and Cancel give back to the sheet.
#include "IntegerEdit.h"
#include "LibraryWindowSupport.h"
#include "MainWindowEnv.h"
#include "PrintQString.h"
#include "StringGrid.h"
#include "libraries/LegendTitlesForm.h"

#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace libtest;

namespace {

// A main window with the "USCS" library open in its sheet window.
struct OpenSheet {
  cwtest::MainWindowEnv env;
  TLibraryForm* form = nullptr;
  OpenSheet() {
    env.StartWindow();
    form = OpenLibrary(env, QStringLiteral("USCS"));
  }
  // Opens the dialog on a page and lets `work` fill it in; `work` returns
  // the dialog's answer (mrNone: what the dialog itself ended with).
  void Edit(int page, const std::function<int(TLegendTitlesForm&)>& work) {
    env.forms["TLegendTitlesForm"] = [&](QDialog& d) { return work(static_cast<TLegendTitlesForm&>(d)); };
    form->EditSheetTitles(page);
  }
};

// The cells of the border grid: left, right, top, bottom.
QStringList BorderCells(const TLegendTitlesForm& f) {
  QStringList cells;
  for (int row = 1; row <= 4; ++row) cells << f.BorderGrid->Cell(1, row);
  return cells;
}

void SetBorderCells(TLegendTitlesForm& f, const QStringList& cells) {
  for (int row = 1; row <= 4; ++row) f.BorderGrid->SetCell(1, row, cells[row - 1]);
}

const char* const kBorderMessage = "Error - Border Location|The location of the border has not been entered properly.";

} // namespace

TEST(SheetTitlesDialog, PositionsShowInInchesOrMillimetres) {
  OpenSheet s;
  ASSERT_NE(s.form, nullptr);
  const struct {
    int units;
    QStringList border, mainTitle, group;
  } cases[] = {
      // The default sheet: border 50, 800, 50, 1050; main title at 400, 100;
      // the group at 100, 0 with columns 210 apart.
      {0, {"0.5", "8", "0.5", "10.5"}, {"4", "1"}, {"1", "0", "3", "2.1"}},
      {1, {"5", "80", "5", "105"}, {"40", "10"}, {"10", "0", "3", "21"}},
  };
  for (const auto& c : cases) {
    s.form->Lib.Units = c.units;
    s.Edit(0, [&](TLegendTitlesForm& f) {
      EXPECT_EQ(BorderCells(f), c.border) << c.units;
      EXPECT_EQ(QStringList({f.TitleGrid->Cell(2, 1), f.TitleGrid->Cell(3, 1)}), c.mainTitle) << c.units;
      EXPECT_EQ(QStringList({f.TitleGrid->Cell(2, 2), f.TitleGrid->Cell(3, 2), f.TitleGrid->Cell(4, 2),
                             f.TitleGrid->Cell(5, 2)}),
                c.group)
          << c.units;
      EXPECT_EQ(f.TitleGrid->Cell(0, 2), "USCS Library");
      // The symbol box is shown in page units whatever the sheet's units.
      EXPECT_EQ(f.HorizontalSize->Value(), 40);
      EXPECT_EQ(f.VerticalSize->Value(), 40);
      return int(plat::mrCancel);
    });
  }
}

TEST(SheetTitlesDialog, TypedPositionsAreTruncatedToPageUnits) {
  OpenSheet s;
  ASSERT_NE(s.form, nullptr);
  // A typed number is multiplied into inches and then cut, not rounded,
  // to hundredths: 0.297 in and 2.97 mm both give 29; a number of whole
  // hundredths gives those.
  const struct {
    int units;
    const char* typed;
    int pageUnits;
  } cases[] = {{0, "0.297", 29}, {0, "0.999", 99}, {0, "1.5", 150}, {1, "2.97", 29}, {1, "9.99", 99}, {1, "15", 150},
               // whole hundredths stay what they are (0.29 x 100 is 28.999... in binary)
               {0, "0.29", 29}, {0, "1.13", 113}, {1, "2.9", 29}, {0, "2,3", 230}};
  for (const auto& c : cases) {
    s.form->Lib.Units = c.units;
    s.env.messages.clear();
    s.Edit(0, [&](TLegendTitlesForm& f) {
      f.BorderGrid->SetCell(1, 1, QString::fromLatin1(c.typed));  // left
      f.TitleGrid->SetCell(2, 2, QString::fromLatin1(c.typed));   // the group's X
      f.TitleGrid->SetCell(5, 2, QString::fromLatin1(c.typed));   // column width
      f.TitleGrid->SetCell(3, 1, QString::fromLatin1(c.typed));   // main title Y
      f.OkBtnClick();
      return int(plat::mrNone);
    });
    EXPECT_TRUE(s.env.messages.isEmpty()) << c.typed;
    EXPECT_EQ(s.form->Lib.Border.Left, c.pageUnits) << c.typed;
    EXPECT_EQ(s.form->Lib.Groups[0].X, c.pageUnits) << c.typed;
    EXPECT_EQ(s.form->Lib.Groups[0].ColumnStep, c.pageUnits) << c.typed;
    EXPECT_EQ(s.form->Lib.MainTitleY, c.pageUnits) << c.typed;
  }
}

TEST(SheetTitlesDialog, BorderIsTakenOnlyWhenRightAndBottomLieBeyondLeftAndTop) {
  OpenSheet s;
  ASSERT_NE(s.form, nullptr);
  const libraries::TSheetRect standard = s.form->Lib.Border;
  const struct {
    const char* what;
    QStringList cells;  // left, right, top, bottom in inches
    bool taken;
  } cases[] = {
      {"a border inside the page", {"1", "7.5", "1", "10"}, true},
      {"right on left", {"2", "2", "1", "10"}, false},
      {"right left of left", {"5", "2", "1", "10"}, false},
      {"bottom on top", {"1", "7", "4", "4"}, false},
      {"bottom above top", {"1", "7", "6", "2"}, false},
      {"an empty cell", {"1", "7", "", "10"}, false},
      {"a blank cell", {"1", " ", "1", "10"}, false},
  };
  for (const auto& c : cases) {
    s.form->Lib.Border = standard;
    s.form->Lib.MainTitle = QStringLiteral("Lithologic Library");
    s.form->Saved = true;
    s.env.messages.clear();
    bool open = false;
    s.Edit(0, [&](TLegendTitlesForm& f) {
      f.TitleGrid->SetCell(1, 1, QStringLiteral("Soils"));
      SetBorderCells(f, c.cells);
      f.OkBtnClick();
      open = f.result() != QDialog::Accepted;
      // Refused: the person gives up and cancels.
      return open ? int(plat::mrCancel) : int(plat::mrNone);
    });
    EXPECT_EQ(open, !c.taken) << c.what;
    if (c.taken) {
      EXPECT_TRUE(s.env.messages.isEmpty()) << c.what;
      EXPECT_EQ(s.form->Lib.Border, (libraries::TSheetRect{100, 100, 750, 1000})) << c.what;
      EXPECT_EQ(s.form->Lib.MainTitle, "Soils") << c.what;
      EXPECT_FALSE(s.form->Saved) << c.what;
    } else {
      EXPECT_EQ(s.env.messages, QStringList({kBorderMessage})) << c.what;
      // Cancel after the refusal: nothing of the dialog reached the sheet.
      EXPECT_EQ(s.form->Lib.Border, standard) << c.what;
      EXPECT_EQ(s.form->Lib.MainTitle, "Lithologic Library") << c.what;
      EXPECT_TRUE(s.form->Saved) << c.what;
    }
  }
  // A refused border can be put right in the same dialog.
  s.form->Lib.Border = standard;
  s.env.messages.clear();
  s.Edit(0, [&](TLegendTitlesForm& f) {
    SetBorderCells(f, {"3", "2", "1", "10"});
    f.OkBtnClick();
    EXPECT_NE(f.result(), QDialog::Accepted);
    SetBorderCells(f, {"2", "3", "1", "10"});
    f.OkBtnClick();
    return int(plat::mrNone);
  });
  EXPECT_EQ(s.env.messages, QStringList({kBorderMessage}));
  EXPECT_EQ(s.form->Lib.Border, (libraries::TSheetRect{200, 100, 300, 1000}));
}

TEST(SheetTitlesDialog, LeavingAGridTurnsPositionsThatAreNoNumbersIntoNought) {
  OpenSheet s;
  ASSERT_NE(s.form, nullptr);
  s.Edit(0, [&](TLegendTitlesForm& f) {
    f.TitleGrid->SetCell(1, 1, QStringLiteral("Title x"));  // a title is text
    f.TitleGrid->SetCell(2, 1, QStringLiteral("left"));
    f.TitleGrid->SetCell(3, 2, QStringLiteral("1.5"));
    f.TitleGrid->SetCell(5, 2, QStringLiteral("wide"));
    f.TitleGrid->SetCell(4, 2, QStringLiteral("three"));     // the column count is not checked here
    f.TitleGridExit();
    EXPECT_EQ(f.TitleGrid->Cell(1, 1), "Title x");
    EXPECT_EQ(f.TitleGrid->Cell(2, 1), "0");
    EXPECT_EQ(f.TitleGrid->Cell(3, 2), "1.5");
    EXPECT_EQ(f.TitleGrid->Cell(5, 2), "0");
    EXPECT_EQ(f.TitleGrid->Cell(4, 2), "three");
    f.BorderGrid->SetCell(1, 2, QStringLiteral("far"));
    f.BorderGridExit();
    EXPECT_EQ(BorderCells(f), QStringList({"0.5", "0", "0.5", "10.5"}));
    return int(plat::mrCancel);
  });
}

TEST(SheetTitlesDialog, OkOnTheUntouchedLayoutPageGivesBackTheSameSheet) {
  OpenSheet s;
  ASSERT_NE(s.form, nullptr);
  const libraries::SLib before = s.form->Lib;
  s.Edit(1, [&](TLegendTitlesForm& f) {
    EXPECT_EQ(f.Pages->currentIndex(), 1);
    f.OkBtnClick();
    return int(plat::mrNone);
  });
  const libraries::SLib& after = s.form->Lib;
  EXPECT_EQ(after.Border, before.Border);
  EXPECT_EQ(after.SymbolWidth, before.SymbolWidth);
  EXPECT_EQ(after.SymbolHeight, before.SymbolHeight);
  EXPECT_EQ(after.MainTitle, before.MainTitle);
  EXPECT_EQ(after.MainTitleX, before.MainTitleX);
  EXPECT_EQ(after.MainTitleY, before.MainTitleY);
  EXPECT_EQ(after.MainTitleColor, before.MainTitleColor);
  EXPECT_EQ(after.TitleColor, before.TitleColor);
  ASSERT_EQ(after.Groups.size(), 1u);
  EXPECT_EQ(after.Groups[0].Title, before.Groups[0].Title);
  EXPECT_EQ(after.Groups[0].X, before.Groups[0].X);
  EXPECT_EQ(after.Groups[0].Y, before.Groups[0].Y);
  EXPECT_EQ(after.Groups[0].Columns, before.Groups[0].Columns);
  EXPECT_EQ(after.Groups[0].ColumnStep, before.Groups[0].ColumnStep);
  EXPECT_EQ(LogFontFaceName(after.MainTitleFont), LogFontFaceName(before.MainTitleFont));
  EXPECT_EQ(after.MainTitleFont.lfWeight, before.MainTitleFont.lfWeight);
  // The point sizes come back with a minus sign, which painting ignores.
  EXPECT_EQ(after.MainTitleFont.lfHeight, -14);
  EXPECT_EQ(after.TitleFont.lfHeight, -12);
}
