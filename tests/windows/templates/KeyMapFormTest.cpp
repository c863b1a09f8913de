// The "Location Map" dialog of the template's location-map block.
#include "Dialogs.h"
#include "PenStyleForm.h"
#include "ScopedAnswerers.h"
#include "templates/KeyMapForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

SKeyMap SampleKeyMap() {
  SKeyMap k;
  k.Visible = true;
  k.Rect = {100, 200, 400, 500};
  k.Margin = 25;
  k.Title = QStringLiteral("Site plan");
  k.TitleX = 150;
  k.TitleY = 220;
  k.SymbolSize = 8;
  k.SelSymbolSize = 12;
  k.ShowGrid = true;
  k.Border = {clRed, 0, 2};
  return k;
}

// Shows the dialog on a record and works it with `work` before pressing a button.
std::optional<SKeyMap> RunKeyMapForm(const SKeyMap& start, const std::function<void(TKeyMapForm&)>& work) {
  plat::ScopedAnswerers answers(
      [](const plat::MessageRequest&) { return int(plat::IDOK); },
      [&](QDialog& d) -> int {
        auto* form = qobject_cast<TKeyMapForm*>(&d);
        if (!form) return plat::mrCancel;
        work(*form);
        return plat::mrNone;
      });
  return EditKeyMap(start);
}

} // namespace

TEST(KeyMapForm, ShowsTheRecordAndStoresEditedValues) {
  const auto edited = RunKeyMapForm(SampleKeyMap(), [](TKeyMapForm& f) {
    EXPECT_TRUE(f.ShowMap->isChecked());
    EXPECT_EQ(f.Cell(f.Grid, 5), "0.25");
    EXPECT_EQ(f.Cell(f.Grid, 1), "1");
    EXPECT_EQ(f.Title->text(), "Site plan");
    EXPECT_EQ(f.SymbolSize->value(), 8);
    EXPECT_TRUE(f.ShowGrid->isChecked());
    f.SetCell(f.Grid, 5, QStringLiteral("0.5"));
    f.SetCell(f.Grid, 2, QStringLiteral("not a number")); // keeps the right edge
    f.Title->setText(QStringLiteral("Plan"));
    f.ShowAxis->setChecked(true);
    f.SelSymbolSize->setValue(20);
    f.OKBtn->click();
  });
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->Margin, 50);
  EXPECT_EQ(edited->Rect.Right, 400);
  EXPECT_EQ(edited->Title, "Plan");
  EXPECT_TRUE(edited->ShowAxis);
  EXPECT_EQ(edited->SelSymbolSize, 20);
}

TEST(KeyMapForm, HidingTheBlockKeepsEveryOtherField) {
  const SKeyMap start = SampleKeyMap();
  const auto edited = RunKeyMapForm(start, [](TKeyMapForm& f) {
    f.Title->setText(QStringLiteral("changed"));
    f.SetCell(f.Grid, 5, QStringLiteral("3"));
    f.ShowMap->click();
    EXPECT_FALSE(f.DataPanel->isVisible());
    f.OKBtn->click();
  });
  ASSERT_TRUE(edited);
  EXPECT_FALSE(edited->Visible);
  EXPECT_EQ(edited->Title, start.Title);
  EXPECT_EQ(edited->Margin, start.Margin);
}

TEST(KeyMapForm, CancelLeavesTheRecord) {
  const auto edited = RunKeyMapForm(SampleKeyMap(), [](TKeyMapForm& f) {
    f.Title->setText(QStringLiteral("changed"));
    f.CancelBtn->click();
  });
  EXPECT_FALSE(edited);
}

// A block without size, or a margin that leaves no room for the map inside
// it, is refused with a message; the dialog stays open with the entries.
TEST(KeyMapForm, ABlockWithoutRoomForTheMapIsRefused) {
  struct Case {
    int row;
    const char* text;
    const char* caption;
  };
  const Case cases[] = {
      {5, "1.5", "Error - Location Map Margin"},      // half of the 3-unit block
      {5, "2", "Error - Location Map Margin"},        // more than half
      {5, "-0.1", "Error - Location Map Margin"},     // outside the block
      {2, "0.5", "Error - Location Map Location"},    // right edge left of the left edge
      {4, "2", "Error - Location Map Location"},      // bottom edge equal to the top edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QStringList messages;
    bool stayedOpen = false;
    plat::ScopedAnswerers answers(
        [&messages](const plat::MessageRequest& m) {
          messages << m.caption;
          return int(plat::IDOK);
        },
        [&](QDialog& d) -> int {
          auto& f = static_cast<TKeyMapForm&>(d);
          f.SetCell(f.Grid, c.row, QString::fromLatin1(c.text));
          f.OKBtn->click();
          stayedOpen = !f.property("cwModalResult").isValid();
          EXPECT_EQ(f.Cell(f.Grid, c.row), QString::fromLatin1(c.text));
          f.CancelBtn->click();
          return plat::mrNone;
        });
    EXPECT_FALSE(EditKeyMap(SampleKeyMap()));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.caption)});
  }
  // Just under half is room enough; a hidden block is not checked.
  EXPECT_EQ(RunKeyMapForm(SampleKeyMap(),
                          [](TKeyMapForm& f) {
                            f.SetCell(f.Grid, 5, QStringLiteral("1.49"));
                            f.OKBtn->click();
                          })
                ->Margin,
            149);
  SKeyMap damaged = SampleKeyMap();
  damaged.Margin = 500;
  const auto hidden = RunKeyMapForm(damaged, [](TKeyMapForm& f) {
    f.ShowMap->click();
    f.OKBtn->click();
  });
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->Visible);
}
