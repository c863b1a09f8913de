// "Cross Section Data" and "Edit Data Type": a section's header lines.
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "StringGrid.h"
#include "EditDataTypeForm.h"
#include "HeaderFooterForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Two lines with distinct types, the starting point of every run here: row 0 is Project, row 1 is
// Section. The tests compare against these texts and row numbers.
std::vector<SFenceHeader> Lines() {
  return {{QStringLiteral("Project"), QStringLiteral("Harbour")}, {QStringLiteral("Section"), QStringLiteral("A-A'")}};
}

// What one run of the dialog left behind. `lines` is handed to the dialog and edited in place, so
// it starts as Lines() and still equals Lines() after a Cancel.
struct Outcome {
  bool ok = false;
  std::vector<SFenceHeader> lines = Lines();
  QStringList messages;
  QStringList offered;  // the data types the last "Edit Data Type" offered
  QString shownType;    // and the text it started with
};

// `dataType`: what "Edit Data Type" answers: (list text, new text), or
// nothing for Cancel.
Outcome RunForm(const std::function<void(THeaderFooterForm&)>& work,
            std::optional<std::pair<QString, QString>> dataType = std::nullopt) {
  Outcome r;
  // One answerer serves both dialogs. `work` runs inside the call for the header form, and a click
  // on Insert or Edit Type there calls the answerer again for the nested "Edit Data Type".
  plat::ScopedAnswerers answers(
      [&r](const plat::MessageRequest& m) {
        r.messages << m.caption + QLatin1Char('|') + m.text;
        return int(plat::IDOK);
      },
      [&](QDialog& d) -> int {
        if (auto* ask = qobject_cast<TEditDataTypeForm*>(&d)) {
          // Cleared first, so that a second opening within one run replaces the list instead of
          // adding to it.
          r.offered.clear();
          for (int i = 0; i < ask->DataTypeCombo->count(); ++i) r.offered << ask->DataTypeCombo->itemText(i);
          r.shownType = ask->DataTypeCombo->currentText();
          if (!dataType) return plat::mrCancel;
          ask->DataTypeCombo->setEditText(dataType->first);
          ask->NewDataTypeEdit->setText(dataType->second);
          return plat::mrOk;
        }
        auto* form = qobject_cast<THeaderFooterForm*>(&d);
        if (!form) return plat::mrCancel;
        work(*form);
        // `work` has already pressed OK or Cancel on the form, so no further answer is given. An
        // ASSERT that fails in `work` leaves only that lambda, before its button is pressed.
        return plat::mrNone;
      });
  r.ok = EditSectionHeaderLines(r.lines);
  return r;
}

// Caption and text joined by a bar, the way the message answerer in RunForm records them.
const QString kDuplicate =
    QStringLiteral("Error - Duplicate Data Types|All data types must be unique. Edit or delete duplicate data types.");

} // namespace

TEST(HeaderFooterForm, ShowsTheLinesAndStoresEditedValues) {
  const Outcome r = RunForm([](THeaderFooterForm& f) {
    EXPECT_EQ(f.windowTitle(), "Cross Section Data");
    ASSERT_EQ(f.HeaderGrid->rowCount(), 2);
    EXPECT_EQ(f.HeaderGrid->Cell(0, 1), "Section");
    EXPECT_EQ(f.HeaderGrid->Cell(1, 1), "A-A'");
    EXPECT_FALSE(f.HeaderGrid->item(0, 0)->flags() & Qt::ItemIsEditable);  // the data type is not typed
    // Cells are addressed column first, then row: (1, 0) is the value of the first line.
    f.HeaderGrid->SetCell(1, 0, QStringLiteral("Harbour West"));
    f.HeaderGrid->SetCell(1, 1, QStringLiteral("B-B' [CH]"));
    f.OkBtn->click();
  });
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0].Value, "Harbour West");
  EXPECT_EQ(r.lines[1].Value, "");  // "[CH]" anywhere stores an empty value
}

TEST(HeaderFooterForm, DuplicateDataTypesAreRefusedLetterCaseCounts) {
  bool stayedOpen = false;
  Outcome r = RunForm([&](THeaderFooterForm& f) {
    f.HeaderGrid->SetCell(0, 1, QStringLiteral("Project"));
    f.OkBtn->click();
    // The property holds the dialog's result once a button has closed it; while it is unset, OK
    // was refused.
    stayedOpen = !f.property("cwModalResult").isValid();
    // Differs from row 0's "Project" in case alone and passes. The single message expected below
    // shows that this second OK raised none.
    f.HeaderGrid->SetCell(0, 1, QStringLiteral("PROJECT"));
    f.OkBtn->click();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(r.messages, QStringList{kDuplicate});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.lines[1].Type, "PROJECT");
}

TEST(HeaderFooterForm, InsertAsksForADataTypeAndANewOneWins) {
  Outcome r = RunForm(
      [](THeaderFooterForm& f) {
        f.EndBtn->click();
        f.InsertBtn->click();  // on the last row: appended
        ASSERT_EQ(f.HeaderGrid->rowCount(), 3);
        EXPECT_EQ(f.HeaderGrid->currentRow(), 2);
        EXPECT_EQ(f.HeaderGrid->currentColumn(), 1);
        f.HeaderGrid->SetCell(1, 2, QStringLiteral("J. Smith"));
        f.OkBtn->click();
      },
      std::make_pair(QStringLiteral("Project"), QStringLiteral("Drawn By")));
  EXPECT_EQ(r.offered, (QStringList{"Project", "Section"}));
  // The text starts as the type of the row that was current, here the last one after EndBtn.
  EXPECT_EQ(r.shownType, "Section");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.lines.size(), 3u);
  // The list text "Project" was given too; had it been taken, it would have repeated row 0's type
  // and OK would have been refused.
  EXPECT_EQ(r.lines[2].Type, "Drawn By");
  EXPECT_EQ(r.lines[2].Value, "J. Smith");
}

TEST(HeaderFooterForm, EditDataTypeTakesTheListTextAndCancelChangesNothing) {
  Outcome r = RunForm(
      [](THeaderFooterForm& f) {
        f.StartBtn->click();
        f.EditTypeBtn->click();
        EXPECT_EQ(f.HeaderGrid->Cell(0, 0), "Client");
        f.OkBtn->click();
      },
      std::make_pair(QStringLiteral("Client"), QString()));
  // The new text was empty, so the list text "Client" became the type.
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.lines[0].Type, "Client");

  // Without a `dataType`, RunForm answers each "Edit Data Type" with Cancel, so neither Insert nor
  // Edit Type may alter the grid.
  r = RunForm([](THeaderFooterForm& f) {
    f.InsertBtn->click();  // cancelled
    EXPECT_EQ(f.HeaderGrid->rowCount(), 2);
    f.EditTypeBtn->click();
    EXPECT_EQ(f.HeaderGrid->Cell(0, 0), "Project");
    f.CancelBtn->click();
  });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.lines, Lines());
}

TEST(HeaderFooterForm, DeletingTheOnlyLineBlanksItAndOkStoresNone) {
  Outcome r = RunForm([](THeaderFooterForm& f) {
    f.DeleteBtn->click();  // the first line goes, the second closes up
    ASSERT_EQ(f.HeaderGrid->rowCount(), 1);
    EXPECT_EQ(f.HeaderGrid->Cell(0, 0), "Section");
    // The grid keeps at least one row: deleting the last one empties its cells, and OK then leaves
    // that blank row out of the stored lines.
    f.DeleteBtn->click();
    ASSERT_EQ(f.HeaderGrid->rowCount(), 1);
    EXPECT_EQ(f.HeaderGrid->Cell(0, 0), "");
    f.OkBtn->click();
  });
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.lines.empty());
}
