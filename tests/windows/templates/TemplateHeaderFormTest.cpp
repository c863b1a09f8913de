// "Template Title Bar": the title bar's block and its header rows.
#include "Dialogs.h"
#include "PenStyleForm.h"
#include "ScopedAnswerers.h"
#include "StringGrid.h"
#include "coldialogs/FontButton.h"
#include "templates/TemplateHeaderForm.h"

#include <QAbstractButton>
#include <QLocale>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Runs the title bar dialog through EditTemplateTitleBar, with a callback as the user, and checks
// the block, the header rows, the fonts and the frame that come back. Title and headers are in-out
// arguments: OK writes them, while a refused OK or Cancel leaves the caller's values. RunForm
// starts from the sample data; tests that need other rows or a second dialog set up their own
// answerers. Grid cells are addressed by column, then row, with data from row 1 on, and a stored
// 549 is shown as 5.49.
STitle SampleTitle() {
  STitle t;
  t.Rect = {50, 650, 549, 800};
  t.Visible = true;
  t.BKColor = 0xFFFFFF;
  t.Frame = {0, 0, 1};
  t.HeaderAlignLeft = true;
  t.TitleFont.lfHeight = -16;
  t.TitleFont.lfWeight = 700;
  return t;
}

// Each entry is title, X, Y. The 240 and 685 of Section appear as 2.4 and 6.85 in columns 1 and 2
// of its row.
std::vector<STitleHeaders> SampleHeaders() {
  return {{QStringLiteral("Project"), 240, 660}, {QStringLiteral("Section"), 240, 685},
          {QStringLiteral("Date"), 240, 710}};
}

struct Outcome {
  bool ok = false;
  STitle title = SampleTitle();
  std::vector<STitleHeaders> headers = SampleHeaders();
  QStringList messages;
};

// Shows the dialog on the sample copies and works it with `work`.
Outcome RunForm(const std::function<void(TTemplateHeaderForm&)>& work) {
  Outcome r;
  plat::ScopedAnswerers answers(
      [&r](const plat::MessageRequest& m) {
        r.messages << m.caption + QLatin1Char('|') + m.text;
        return int(plat::IDOK);
      },
      [&](QDialog& d) -> int {
        auto* form = qobject_cast<TTemplateHeaderForm*>(&d);
        // Another dialog, such as the line style one, would be cancelled here; the test that needs
        // it brings its own answerer.
        if (!form) return plat::mrCancel;
        work(*form);
        return plat::mrNone;
      });
  r.ok = EditTemplateTitleBar(r.title, r.headers);
  return r;
}

const QString kBlockError =
    QStringLiteral("Error - Header Block Location|The location of the header block has not been entered properly.");

} // namespace

TEST(TemplateHeaderForm, ShowsTheRowsAndTheBlockInPageUnits) {
  const Outcome r = RunForm([](TTemplateHeaderForm& f) {
    EXPECT_EQ(f.windowTitle(), "Template Title Bar");
    EXPECT_EQ(f.HeaderGrid->rowCount(), 4);
    EXPECT_EQ(f.HeaderGrid->Cell(0, 0), "Title");
    EXPECT_EQ(f.HeaderGrid->Cell(0, 2), "Section");
    EXPECT_EQ(f.HeaderGrid->Cell(1, 2), "2.4");
    EXPECT_EQ(f.HeaderGrid->Cell(2, 2), "6.85");
    EXPECT_EQ(f.HeaderBlockGrid->Cell(1, 1), "0.5");   // Left
    EXPECT_EQ(f.HeaderBlockGrid->Cell(1, 2), "5.49");  // Right
    EXPECT_TRUE(f.HeaderLeftBtn->isChecked());
    EXPECT_FALSE(f.HeaderRightBtn->isChecked());
    EXPECT_TRUE(f.ShowHeader->isChecked());
    EXPECT_EQ(f.HeaderGrid->currentRow(), 1);
    f.CancelBtn->click();
  });
  EXPECT_FALSE(r.ok);
}

TEST(TemplateHeaderForm, OkStoresRowsBlockAndJustificationRoundedToHundredths) {
  const Outcome r = RunForm([](TTemplateHeaderForm& f) {
    f.HeaderGrid->SetCell(1, 1, QStringLiteral("12.345"));  // 1235
    // A header position that is not a number leaves the stored value, unlike a Right side of the
    // block, where such text counts as 0 and gets the block refused.
    f.HeaderGrid->SetCell(2, 1, QStringLiteral("x"));       // keeps 660
    f.HeaderBlockGrid->SetCell(1, 3, QStringLiteral("1"));  // Top
    f.HeaderRightBtn->click();
    f.OkBtn->click();
  });
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.headers.size(), 3u);
  EXPECT_EQ(r.headers[0].X, 1235);
  EXPECT_EQ(r.headers[0].Y, 660);
  EXPECT_EQ(r.title.Rect.Top, 100);
  EXPECT_FALSE(r.title.HeaderAlignLeft);
  EXPECT_TRUE(r.title.Visible);
  // The fonts go back as they came: height minus the size, weight 700 or 400.
  EXPECT_EQ(r.title.TitleFont.lfHeight, -16);
  EXPECT_EQ(r.title.TitleFont.lfWeight, 700);
}

TEST(TemplateHeaderForm, ABlockWithoutSizeOrAnEmptyCellIsRefusedAndNothingStored) {
  struct Case {
    int row;
    const char* text;
  };
  // Right equal to Left, Bottom above Top, an empty cell, Right not a number (0).
  const Case cases[] = {{2, "0.5"}, {4, "6"}, {3, ""}, {2, "wide"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bool stayedOpen = false;
    const Outcome r = RunForm([&](TTemplateHeaderForm& f) {
      // Changes a row as well, so that the check after closing can show that a refusal over the
      // block stores nothing of the rows either.
      f.HeaderGrid->SetCell(0, 1, QStringLiteral("Renamed"));
      // With Left at 0.5 and Top at 6.5 from the sample, a Right of 0.5 leaves no width and a
      // Bottom of 6 lies above the Top.
      f.HeaderBlockGrid->SetCell(1, c.row, QString::fromLatin1(c.text));
      f.OkBtn->click();
      stayedOpen = !f.property("cwModalResult").isValid();
      EXPECT_EQ(f.HeaderGrid->Cell(0, 1), "Renamed");  // the entries stay
      f.CancelBtn->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages, QStringList{kBlockError});
    EXPECT_EQ(r.headers[0].Header, "Project");
  }
}

TEST(TemplateHeaderForm, RowCommandsInsertBelowAndDeleteClosesUp) {
  // The rows go from Project, Section, Date to Project, Section, Drawn By, Date with the
  // insertion, and to Section, Drawn By, Date with the deletion. Section is then blanked and falls
  // out on OK, which leaves two.
  const Outcome r = RunForm([](TTemplateHeaderForm& f) {
    f.NextBtnH1->click();
    EXPECT_EQ(f.HeaderGrid->currentRow(), 2);
    f.InsertBtnH1->click();  // below "Section"
    EXPECT_EQ(f.HeaderGrid->currentRow(), 3);
    // A new row starts with zero positions. Its X is not filled in below, so it is stored as 0.
    EXPECT_EQ(f.HeaderGrid->Cell(1, 3), "0.");
    EXPECT_EQ(f.HeaderGrid->Cell(0, 4), "Date");
    f.HeaderGrid->SetCell(0, 3, QStringLiteral("Drawn By"));
    f.HeaderGrid->SetCell(2, 3, QStringLiteral("7.1"));
    f.StartBtnH1->click();
    f.PrevBtnH1->click();  // not above the first row
    EXPECT_EQ(f.HeaderGrid->currentRow(), 1);
    f.DeleteBtnH1->click();  // "Project" goes
    EXPECT_EQ(f.HeaderGrid->rowCount(), 4);
    EXPECT_EQ(f.HeaderGrid->Cell(0, 1), "Section");
    f.EndBtnH1->click();
    EXPECT_EQ(f.HeaderGrid->currentRow(), 3);
    // A row whose title was emptied is dropped, its numbers too.
    f.HeaderGrid->SetCell(0, 1, QString());
    f.OkBtn->click();
  });
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.headers.size(), 2u);
  EXPECT_EQ(r.headers[0].Header, "Drawn By");
  EXPECT_EQ(r.headers[0].Y, 710);
  EXPECT_EQ(r.headers[0].X, 0);
  EXPECT_EQ(r.headers[1].Header, "Date");
}

TEST(TemplateHeaderForm, DeletingTheOnlyRowBlanksItAndOkStoresNoRows) {
  Outcome r;
  // RunForm starts with the three sample rows, so the dialog is called directly here with a single
  // one.
  r.headers = {{QStringLiteral("Only"), 1, 2}};
  plat::ScopedAnswerers answers([](const plat::MessageRequest&) { return int(plat::IDOK); },
                                [](QDialog& d) -> int {
                                  auto& f = static_cast<TTemplateHeaderForm&>(d);
                                  f.DeleteBtnH1->click();
                                  // The grid keeps one blank row beneath the heading, so there is
                                  // still a row to type in. It has no title, so OK drops it and
                                  // the list comes back empty.
                                  EXPECT_EQ(f.HeaderGrid->rowCount(), 2);
                                  EXPECT_EQ(f.HeaderGrid->Cell(0, 1), "");
                                  f.OkBtn->click();
                                  return plat::mrNone;
                                });
  ASSERT_TRUE(EditTemplateTitleBar(r.title, r.headers));
  EXPECT_TRUE(r.headers.empty());
}

TEST(TemplateHeaderForm, HidingTheBarHidesItsPageAndKeepsTheRows) {
  const Outcome r = RunForm([](TTemplateHeaderForm& f) {
    // The sample bar is visible, so this click clears the box. The bar's own controls disappear,
    // but the box stays, or the bar could not be turned on again.
    f.ShowHeader->click();
    EXPECT_FALSE(f.Pages->isTabVisible(f.Pages->indexOf(f.HeaderSheet)));
    EXPECT_EQ(f.Pages->currentWidget(), f.Layout);
    EXPECT_TRUE(f.HeaderBlockGrid->isHidden());
    EXPECT_TRUE(f.TitleFontBtn->isHidden());
    EXPECT_FALSE(f.ShowHeader->isHidden());
    f.OkBtn->click();
  });
  ASSERT_TRUE(r.ok);
  EXPECT_FALSE(r.title.Visible);
  ASSERT_EQ(r.headers.size(), 3u);
  EXPECT_EQ(r.headers[2].Header, "Date");
  EXPECT_EQ(r.headers[2].Y, 710);
}

TEST(TemplateHeaderForm, CancelAfterALineStyleChangeLeavesTheFrame) {
  Outcome r;
  const TVornPen before = r.title.Frame;
  int penWidthSeen = 0;
  plat::ScopedAnswerers answers([](const plat::MessageRequest&) { return int(plat::IDOK); },
                                [&](QDialog& d) -> int {
                                  // The callback is entered twice: first for the title bar form,
                                  // then, from inside its HeaderLineBtn click, for the pen form.
                                  // The pen type has to be tested first, because the cast below
                                  // takes the dialog to be the title bar form.
                                  if (auto* pen = qobject_cast<TPenStyleForm*>(&d)) {
                                    pen->Thickness->setValue(5);
                                    pen->OKBtnClick();
                                    return plat::mrNone;
                                  }
                                  auto& f = static_cast<TTemplateHeaderForm&>(d);
                                  f.HeaderLineBtn->click();
                                  // Read while the form is still open. 5 occurs nowhere in the
                                  // sample frame, so seeing it shows that the pen dialog ran and
                                  // reached the form's own copy.
                                  penWidthSeen = f.TitleBar.Frame.Width;
                                  f.CancelBtn->click();
                                  return plat::mrNone;
                                });
  EXPECT_FALSE(EditTemplateTitleBar(r.title, r.headers));
  EXPECT_EQ(penWidthSeen, 5);  // the pen dialog changed the working copy
  EXPECT_EQ(r.title.Frame, before);
}

// Positions whose page units have no exact binary form (1.13 is 1.1299...):
// shown and read back, they must come back as they were.
TEST(TemplateHeaderForm, AnUnchangedOkGivesBackEveryPositionAsItCame) {
  Outcome r;
  r.title.Rect = {29, 57, 113, 1005};
  // Fonts as a stored template has them (the dialog writes weights 400/700).
  for (LOGFONTA* f : {&r.title.TitleFont, &r.title.HeadingFont, &r.title.DataFont}) {
    f->lfHeight = -10;
    f->lfWeight = 700;
    SetLogFontFaceName(*f, "Arial");
  }
  r.headers.clear();
  // X runs from 0.01 to 3.00 and Y from 10.07 to 31.00 as shown, 600 values in all. 0.29 is among
  // them: times 100 it gives 28.999999999999996, which must be rounded to 29, not cut to 28.
  for (int v = 1; v <= 300; ++v) r.headers.push_back({QStringLiteral("Row %1").arg(v), v, 1000 + 7 * v});
  // Copies for the comparison, taken before the call because it writes into r.
  const STitle title = r.title;
  const std::vector<STitleHeaders> headers = r.headers;
  plat::ScopedAnswerers answers(
      [&r](const plat::MessageRequest& m) {
        r.messages << m.caption + QLatin1Char('|') + m.text;
        return int(plat::IDOK);
      },
      [](QDialog& d) -> int {
        static_cast<TTemplateHeaderForm&>(d).OkBtn->click();
        return plat::mrNone;
      });
  ASSERT_TRUE(EditTemplateTitleBar(r.title, r.headers)) << r.messages.join('\n').toStdString();
  EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();
  EXPECT_EQ(r.title.Rect, title.Rect);
  ASSERT_EQ(r.headers.size(), headers.size());
  for (std::size_t i = 0; i < headers.size(); ++i) {
    EXPECT_EQ(r.headers[i].X, headers[i].X) << headers[i].Header.toStdString();
    EXPECT_EQ(r.headers[i].Y, headers[i].Y) << headers[i].Header.toStdString();
  }
  EXPECT_TRUE(r.title == title);
}

// Numbers are shown with "." and read with "." or ",", whatever the user's
// regional settings (this suite runs again under a German locale).
TEST(TemplateHeaderForm, NumbersAreReadWithAPointOrACommaUnderEveryLocale) {
  const QLocale before;
  for (const QLocale& l : {before, QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
    SCOPED_TRACE(l.name().toStdString());
    QLocale::setDefault(l);
    const Outcome r = RunForm([](TTemplateHeaderForm& f) {
      EXPECT_EQ(f.HeaderBlockGrid->Cell(1, 2), "5.49");
      f.HeaderGrid->SetCell(1, 1, QStringLiteral("2,5"));
      f.HeaderGrid->SetCell(2, 1, QStringLiteral("6.75"));
      f.HeaderBlockGrid->SetCell(1, 4, QStringLiteral("8,25"));  // Bottom
      f.OkBtn->click();
    });
    ASSERT_TRUE(r.ok) << r.messages.join('\n').toStdString();
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_EQ(r.headers[0].X, 250);
    EXPECT_EQ(r.headers[0].Y, 675);
    // Only Bottom was edited, from 800 to 825; the other three sides must survive the trip through
    // text.
    EXPECT_EQ(r.title.Rect, (TRect{50, 650, 549, 825}));
  }
  // The last pass leaves the C locale as the default of the whole process, which would carry over
  // to later tests.
  QLocale::setDefault(before);
}
