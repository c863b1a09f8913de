// The paper of a template: "Page Layout" and the "New Template" dialog.
#include "Dialogs.h"
#include "FloatEdit.h"
#include "RadioGroup.h"
#include "ScopedAnswerers.h"
#include "shell/NewTemplateForm.h"
#include "templates/PageSetupForm.h"
#include "templates/PaperSizeBox.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Drives the two dialogs that choose a template's paper, with a callback acting as the user and
// messages logged as caption and text. Page Layout is reached through EditPageLayout, which
// returns a page after OK and nothing after Cancel. New Template is built here and shown directly,
// and its StartTemplate hook records the layout and page it would start with. Both hold the same
// kind of paper box, so Choose and the size error text serve both groups of tests.
SPage A4Page() {
  SPage p = StandardPageSizes[SPage::A4];
  p.Type = SPage::A4;
  p.Direction = SPage::Portrait;
  return p;
}

struct Outcome {
  std::optional<SPage> page;
  QStringList messages;
};

Outcome RunPageLayout(const SPage& start, const std::function<void(TPageSetupForm&)>& work) {
  Outcome r;
  plat::ScopedAnswerers answers(
      [&r](const plat::MessageRequest& m) {
        r.messages << m.caption + QLatin1Char('|') + m.text;
        return int(plat::IDOK);
      },
      [&](QDialog& d) -> int {
        work(static_cast<TPageSetupForm&>(d));
        return plat::mrNone;
      });
  r.page = EditPageLayout(start);
  return r;
}

// The combo's index is the SPage type itself. PageSizeComboChange is called by hand so that size,
// units and locks match the new index before the test goes on.
void Choose(TPaperSizeBox& box, int type) {
  box.PageSizeCombo->setCurrentIndex(type);
  box.PageSizeComboChange();
}

const QString kSizeError = QStringLiteral(
    "Error - Page Size|The width and the height of the page must each be at least 1 cm (0.4 in) and at most 10 m.");

} // namespace

TEST(PageLayoutDialog, ShowsThePageAndStoresTheChoice) {
  const Outcome r = RunPageLayout(A4Page(), [](TPageSetupForm& f) {
    EXPECT_EQ(f.windowTitle(), "Page Layout");
    TPaperSizeBox& p = *f.Paper;
    EXPECT_EQ(p.PageSizeCombo->currentText(), "A4");
    EXPECT_EQ(p.PaperWidth->text(), "210");
    EXPECT_EQ(p.PaperHeight->text(), "297");
    EXPECT_EQ(p.PaperUnitsCombo->currentText(), "mm");
    EXPECT_EQ(p.Orientation->ItemIndex(), 1);
    EXPECT_TRUE(p.PaperWidth->isEnabled());  // filling does not lock
    Choose(p, SPage::Letter);
    EXPECT_EQ(p.PaperWidth->text(), "8.5");
    EXPECT_EQ(p.PaperHeight->text(), "11");
    EXPECT_EQ(p.PaperUnitsCombo->currentText(), "in");
    EXPECT_FALSE(p.PaperWidth->isEnabled());
    EXPECT_FALSE(p.PaperUnitsCombo->isEnabled());
    // Index 0 is landscape and 1 portrait. Turning the sheet does not swap its sides: Letter is
    // still stored as 8.5 by 11, with the direction beside it.
    p.Orientation->Click(0);
    f.OKBtn->click();
  });
  ASSERT_TRUE(r.page);
  EXPECT_EQ(r.page->Type, SPage::Letter);
  EXPECT_EQ(r.page->Width, 8.5);
  EXPECT_EQ(r.page->Height, 11.0);
  EXPECT_EQ(r.page->Units, SPage::Inches);
  EXPECT_EQ(r.page->Direction, SPage::Landscape);
  EXPECT_TRUE(r.messages.isEmpty());
}

TEST(PageLayoutDialog, AWidthEditedUnderAStandardSizeKeepsThatType) {
  const Outcome r = RunPageLayout(A4Page(), [](TPageSetupForm& f) {
    // Possible because the dialog opens with the size fields unlocked. Only the width changes;
    // neither the type nor the height of 297 follows it.
    f.Paper->PaperWidth->setText(QStringLiteral("200"));
    f.OKBtn->click();
  });
  ASSERT_TRUE(r.page);
  EXPECT_EQ(r.page->Type, SPage::A4);
  EXPECT_EQ(r.page->Width, 200.0);
  EXPECT_EQ(r.page->Height, 297.0);
}

// A custom page must be a sheet the page can be laid out on.
TEST(PageLayoutDialog, ACustomPageWithoutSizeIsRefusedUntilItHasOne) {
  struct Case {
    const char* width;
    const char* height;
  };
  // These are millimetres, the unit shown after Custom is chosen from an A4 start. The limits are
  // then 10 and 10000: 5 is too small and 20000, which is 20 m, too large.
  const Case refused[] = {{"0", "0"}, {"-11", "8.5"}, {"210", "-297"}, {"", "297"}, {"5", "297"}, {"20000", "297"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    bool stayedOpen = false;
    const Outcome r = RunPageLayout(A4Page(), [&](TPageSetupForm& f) {
      Choose(*f.Paper, SPage::Custom);
      EXPECT_TRUE(f.Paper->PaperWidth->isEnabled());
      EXPECT_EQ(f.Paper->PaperWidth->text(), "0");
      EXPECT_EQ(f.Paper->PaperUnitsCombo->currentText(), "mm");
      f.Paper->PaperWidth->setText(QString::fromLatin1(c.width));
      f.Paper->PaperHeight->setText(QString::fromLatin1(c.height));
      f.OKBtn->click();
      // Read before Cancel is clicked, since Cancel gives the form a result too and the property
      // would then be valid in any case.
      stayedOpen = !f.property("cwModalResult").isValid();
      f.CancelBtn->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(r.page);
    // One message for each refused OK, even where both sides are wrong, as in 0 by 0.
    EXPECT_EQ(r.messages, QStringList{kSizeError});
  }
  const Outcome r = RunPageLayout(A4Page(), [](TPageSetupForm& f) {
    Choose(*f.Paper, SPage::Custom);
    f.Paper->PaperWidth->setText(QStringLiteral("500"));
    f.Paper->PaperHeight->setText(QStringLiteral("420.5"));
    f.OKBtn->click();
  });
  ASSERT_TRUE(r.page);
  EXPECT_EQ(r.page->Type, SPage::Custom);
  EXPECT_EQ(r.page->Width, 500.0);
  EXPECT_EQ(r.page->Height, 420.5);
  EXPECT_EQ(r.page->Units, SPage::Millimetres);
}

TEST(PageLayoutDialog, CancelGivesNothing) {
  const Outcome r = RunPageLayout(A4Page(), [](TPageSetupForm& f) {
    Choose(*f.Paper, SPage::Ledger);
    f.CancelBtn->click();
  });
  EXPECT_FALSE(r.page);
}

// ---------------------------------------------------------------------------
// New Template

namespace {

// What the StartTemplate hook received. The counter tells a start that never came from one that
// came twice.
struct Started {
  int calls = 0;
  int layout = 0;
  SPage page;
};

int RunNewTemplate(Started& started, QStringList& messages, const std::function<void(shell::TNewTemplateForm&)>& work) {
  plat::ScopedAnswerers answers(
      [&messages](const plat::MessageRequest& m) {
        messages << m.caption + QLatin1Char('|') + m.text;
        return int(plat::IDOK);
      },
      [&](QDialog& d) -> int {
        work(static_cast<shell::TNewTemplateForm&>(d));
        return plat::mrNone;
      });
  shell::TNewTemplateForm form;
  // Set before the form is shown, since OK calls it while ShowModal is running. The page is
  // copied, so started can be read after the form is gone.
  form.StartTemplate = [&started](int layout, const SPage& page) {
    ++started.calls;
    started.layout = layout;
    started.page = page;
  };
  return plat::ShowModal(form);
}

} // namespace

TEST(NewTemplateDialog, StartsOnLetterLandscapeLayoutOneAndStartsTheChoice) {
  Started started;
  QStringList messages;
  const int result = RunNewTemplate(started, messages, [](shell::TNewTemplateForm& f) {
    EXPECT_EQ(f.windowTitle(), "New Template");
    EXPECT_EQ(f.Layout, 1);
    EXPECT_EQ(f.Pages->currentWidget(), f.LayoutSheet);
    EXPECT_EQ(f.Paper->PageSizeCombo->currentText(), "Letter");
    EXPECT_EQ(f.Paper->PaperWidth->text(), "8.5");
    EXPECT_FALSE(f.Paper->PaperWidth->isEnabled());
    EXPECT_EQ(f.Paper->Orientation->ItemIndex(), 0);
    EXPECT_EQ(f.LayoutPanels[0]->palette().color(QPalette::Window), QColor(Qt::blue));
    // LayoutClick counts from 1 and LayoutPanels from 0, so layout 3 is panel 2. Blue marks the
    // chosen panel, and the one chosen before loses it.
    f.LayoutClick(3);
    EXPECT_EQ(f.LayoutPanels[2]->palette().color(QPalette::Window), QColor(Qt::blue));
    EXPECT_NE(f.LayoutPanels[0]->palette().color(QPalette::Window), QColor(Qt::blue));
    Choose(*f.Paper, SPage::A4);
    f.Paper->Orientation->Click(1);
    f.OKBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_TRUE(messages.isEmpty());
  ASSERT_EQ(started.calls, 1);
  EXPECT_EQ(started.layout, 3);
  EXPECT_EQ(started.page.Type, SPage::A4);
  EXPECT_EQ(started.page.Width, 210.0);
  EXPECT_EQ(started.page.Height, 297.0);
  EXPECT_EQ(started.page.Units, SPage::Millimetres);
  EXPECT_EQ(started.page.Direction, SPage::Portrait);
}

TEST(NewTemplateDialog, ACustomPaperWithoutSizeStartsNothing) {
  Started started;
  QStringList messages;
  const int result = RunNewTemplate(started, messages, [](shell::TNewTemplateForm& f) {
    Choose(*f.Paper, SPage::Custom);
    f.OKBtn->click();
    // The form opens on the layout page, so the refusal has brought the paper page to the front,
    // where the size is missing.
    EXPECT_EQ(f.Pages->currentWidget(), f.Paper);
    f.CANCELBtn->click();
  });
  EXPECT_EQ(result, plat::mrCancel);
  EXPECT_EQ(started.calls, 0);
  EXPECT_EQ(messages, QStringList{kSizeError});
}
