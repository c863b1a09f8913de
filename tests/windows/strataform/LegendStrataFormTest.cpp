/*
 * Runs the legend dialog modally and checks how the section's strata, the stored legend and the
 * two Strata tables become its two lists, and what OK or Cancel leaves in LegendStrataList. A test
 * first adds table rows and sets StrataList and LegendStrataList on the form, then calls Run,
 * whose callback clicks buttons while the dialog is open. Once Run returns, the test reads the
 * legend back from the same form object. The definitions go in after the form is constructed, so
 * the form must not read them before it is shown.
 */
#include "StrataFormFixture.h"

#include "Help.h"
#include "ScopedAnswerers.h"
#include "editor/LegendForm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace sftest;

namespace {

QStringList Rows(const QListWidget* list) {
  QStringList r;
  for (int i = 0; i < list->count(); ++i) r << list->item(i)->text();
  return r;
}

// An index of 0 or more is the entry's place in the legend. With -1 the entry is listed but stands
// outside the legend, as Gravel does below. fromProject becomes StrataLoc, the table its
// definition belongs to.
StrataStruct InLegend(const QString& name, int index, bool fromProject = true) {
  StrataStruct s = Stratum(name);
  s.IndexForLegend = index;
  s.StrataLoc = fromProject;
  return s;
}

// The form keeps raw pointers into dbs, so dbs must stay declared first: members are built in this
// order and destroyed in reverse, which lets the databases outlive the form.
struct LegendCase {
  Databases dbs;
  TLegendForm form{dbs.project.get(), dbs.program.get()};

  int Run(const std::function<void(TLegendForm&)>& work) {
    // A message box fails the test but is still answered with IDOK, so the dialog can carry on
    // instead of waiting for a user.
    plat::ScopedAnswerers answers([](const plat::MessageRequest& r) {
      ADD_FAILURE() << "unexpected message " << r.text.toStdString();
      return int(plat::IDOK);
    },
                                  [&](QDialog& d) {
                                    work(dynamic_cast<TLegendForm&>(d));
                                    // The callback has already clicked OK or Cancel, so mrNone
                                    // adds no result of its own and ShowModal returns the one the
                                    // button set.
                                    return int(plat::mrNone);
                                  });
    return plat::ShowModal(form);
  }
};

} // namespace

TEST(LegendStrataForm, Texts) {
  LegendCase c;
  EXPECT_EQ(c.form.windowTitle(), "Strata in Legend");
  EXPECT_EQ(c.form.AvailLabel->text(), "Available Strata:");
  EXPECT_EQ(c.form.IncLabel->text(), "Strata In Legend:");
  EXPECT_EQ(c.form.OkBtn->text(), "Ok");
  int asked = 0;
  // SetHelpHandler hands back the previous handler. It is put back before the test ends because
  // this lambda refers to the local variable asked.
  auto old = plat::SetHelpHandler([&](int h) { asked = h; });
  c.form.BitBtn1->click();
  plat::SetHelpHandler(old);
  EXPECT_EQ(asked, 443);
}

TEST(LegendStrataForm, ListsTheLegendInOrderAndOffersTheRestOnce) {
  LegendCase c;
  for (const char* n : {"Sand", "Clay", "Peat", "Gravel"}) AddDefinition(*c.dbs.project, n);
  // GRAVEL and Sand repeat project names, GRAVEL in another case. Names are matched without regard
  // to case, so just Till is new from this table.
  for (const char* n : {"GRAVEL", "Till", "Sand"}) AddDefinition(*c.dbs.program, n);
  c.form.StrataList = {Stratum("Sand"), Stratum("Clay"), Stratum("Peat")};
  // Given out of order on purpose: sorting by index yields Clay 0, Peat 1, Sand 2. Clay is marked
  // as not from the project although the project table has a Clay, which shows that the flag comes
  // from the legend entry.
  c.form.LegendStrataList = {InLegend("Sand", 2), InLegend("Clay", 0, false), InLegend("Peat", 1),
                             InLegend("Gravel", -1)};
  EXPECT_EQ(c.Run([](TLegendForm& f) {
              EXPECT_EQ(Rows(f.IncList), QStringList({"Clay", "Peat", "Sand"}));
              EXPECT_EQ(Rows(f.AvailList), QStringList({"Gravel", "Till"}));
              // Guards the indexing below. A failed ASSERT returns from the lambda alone, which is
              // why the callback has to return void.
              ASSERT_EQ(f.Available.size(), 2u);
              EXPECT_TRUE(f.Available[0].FromProject);   // in both tables: offered once, from the project
              EXPECT_FALSE(f.Available[1].FromProject);
              EXPECT_FALSE(f.Included[0].FromProject);   // Clay's own source flag
              EXPECT_EQ(f.IncList->currentRow(), 0);
              EXPECT_EQ(f.AvailList->currentRow(), 0);
              f.OkBtn->click();
            }),
            plat::mrOk);
  // Four entries went in and three come out, since OK writes the included rows and Gravel was not
  // among them.
  ASSERT_EQ(c.form.LegendStrataList.size(), 3u);
  QStringList order;
  for (const StrataStruct& s : c.form.LegendStrataList) order << s.StrataName + QString::number(s.IndexForLegend);
  EXPECT_EQ(order, QStringList({"Clay0", "Peat1", "Sand2"}));
}

TEST(LegendStrataForm, MovingEntriesBetweenAndWithinTheLists) {
  LegendCase c;
  for (const char* n : {"Sand", "Clay", "Peat", "Loam"}) AddDefinition(*c.dbs.project, n);
  c.form.StrataList = {Stratum("Sand"), Stratum("Clay"), Stratum("Peat")};
  c.form.LegendStrataList = {InLegend("Sand", 0)};
  c.Run([](TLegendForm& f) {
    EXPECT_EQ(Rows(f.AvailList), QStringList({"Clay", "Peat", "Loam"}));
    // The last available row into the legend: the new last row is selected.
    f.AvailList->setCurrentRow(2);
    f.ToLegendBtn->click();
    EXPECT_EQ(Rows(f.IncList), QStringList({"Sand", "Loam"}));
    // A newly moved row has LegendIndex -1. OK numbers entries by row instead, so Loam ends with
    // IndexForLegend 1.
    EXPECT_EQ(f.Included.back().LegendIndex, -1);
    // Row 2 was the last one, so the selection falls back to the new last row, 1. Removing row 0
    // further down keeps row 0 selected, which is then Peat.
    EXPECT_EQ(f.AvailList->currentRow(), 1);
    EXPECT_EQ(f.IncList->currentRow(), 1);
    f.AvailList->setCurrentRow(0);
    f.ToLegendBtn->click();
    EXPECT_EQ(f.AvailList->currentRow(), 0);
    EXPECT_EQ(Rows(f.IncList), QStringList({"Sand", "Loam", "Clay"}));
    // Up on the first and Down on the last do nothing.
    f.IncList->setCurrentRow(0);
    f.UpBtn->click();
    f.IncList->setCurrentRow(2);
    f.DownBtn->click();
    EXPECT_EQ(Rows(f.IncList), QStringList({"Sand", "Loam", "Clay"}));
    // Clay moves from row 2 to row 1 and stays selected. Included must be swapped together with
    // the widget rows, because OK has to save the order the user sees.
    f.UpBtn->click();
    EXPECT_EQ(Rows(f.IncList), QStringList({"Sand", "Clay", "Loam"}));
    EXPECT_EQ(f.IncList->currentRow(), 1);
    EXPECT_EQ(f.Included[1].StrataName, "Clay");
    f.IncList->setCurrentRow(0);
    f.DownBtn->click();
    EXPECT_EQ(Rows(f.IncList), QStringList({"Clay", "Sand", "Loam"}));
    // Back out of the legend: appended to the available list and selected.
    f.IncList->setCurrentRow(1);
    // Taking Sand out of row 1 leaves Clay and Loam, and row 1, now Loam, stays selected.
    f.FromLegendBtn->click();
    EXPECT_EQ(Rows(f.AvailList), QStringList({"Peat", "Sand"}));
    EXPECT_EQ(f.AvailList->currentRow(), 1);
    EXPECT_EQ(f.IncList->currentRow(), 1);
    f.OkBtn->click();
  });
  // Loam is no stratum of the section: it stays in the legend, with its
  // definition from the project's Strata table, hidden and without segments.
  ASSERT_EQ(c.form.LegendStrataList.size(), 2u);
  EXPECT_EQ(c.form.LegendStrataList[0].StrataName, "Clay");
  EXPECT_EQ(c.form.LegendStrataList[0].IndexForLegend, 0);
  const StrataStruct& loam = c.form.LegendStrataList[1];
  EXPECT_EQ(loam.StrataName, "Loam");
  EXPECT_EQ(loam.IndexForLegend, 1);
  EXPECT_TRUE(loam.StrataLoc);
  EXPECT_TRUE(loam.Hidden);
  EXPECT_TRUE(loam.Segments.empty());
  // Pattern 1, USCS and white are the defaults of AddDefinition, so these values were read from
  // Loam's table row.
  EXPECT_EQ(loam.Pattern, 1);
  EXPECT_EQ(loam.Library, "USCS");
  EXPECT_EQ(loam.Color2, TColor(0xFFFFFF));
}

// Legend entries that name no stratum of the section are kept at OK: one
// already in the legend with its stored look, a newly chosen one with its
// definition from the table it was offered from, and one whose definition
// was deleted while the dialog was open with its name and a blank symbol.
TEST(LegendStrataForm, EntriesTheSectionDoesNotUseKeepTheirLook) {
  LegendCase c;
  AddDefinition(*c.dbs.project, "Sand");
  AddDefinition(*c.dbs.project, "Loam", 0, 0x112233, 0x445566, 5, "USCS");
  AddDefinition(*c.dbs.program, "Till", 0, 0x010203, 0x040506, 7, "Rock");
  AddDefinition(*c.dbs.program, "Gone", 0, 0x0A0B0C, 0x0D0E0F, 9, "USCS");
  c.form.StrataList = {Stratum("Sand")};
  StrataStruct marl = InLegend("Marl", 0, false);  // stored in the legend only, in neither table
  // These values occur in neither table, so finding them again after OK proves that the stored
  // entry was kept.
  marl.Pattern = 11;
  marl.Library = "Lib";
  marl.Color2 = 0x778899;
  c.form.LegendStrataList = {marl};
  c.Run([&](TLegendForm& f) {
    // The lower-case loam still finds Loam, because MatchFixedString ignores case unless
    // MatchCaseSensitive is added.
    for (const char* name : {"loam", "Till", "Gone"}) {
      const QList<QListWidgetItem*> found = f.AvailList->findItems(name, Qt::MatchFixedString);
      ASSERT_EQ(found.size(), 1) << name;
      f.AvailList->setCurrentItem(found.front());
      f.ToLegendBtn->click();
    }
    // Deleted after the move but before OK. Gone had pattern 9 when it was offered and comes out
    // with 0, so the definition is looked up at OK and not remembered from the list.
    c.dbs.program->Execute("DELETE FROM Strata WHERE StrataName = 'Gone'");
    f.OkBtn->click();
  });
  struct Expected {
    const char* name;
    bool fromProject;
    int pattern;
    const char* library;
    TColor color2;
  };
  // In legend order: Marl was there first and the others were appended as they were clicked, so
  // the array position is also the expected IndexForLegend.
  const Expected expected[] = {{"Marl", false, 11, "Lib", 0x778899},
                               {"Loam", true, 5, "USCS", 0x445566},
                               {"Till", false, 7, "Rock", 0x040506},
                               {"Gone", false, 0, "", 0}};
  ASSERT_EQ(c.form.LegendStrataList.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const StrataStruct& s = c.form.LegendStrataList[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(s.StrataName, expected[i].name);
    EXPECT_EQ(s.IndexForLegend, int(i));
    EXPECT_EQ(s.StrataLoc, expected[i].fromProject);
    EXPECT_EQ(s.Pattern, expected[i].pattern);
    EXPECT_EQ(s.Library, expected[i].library);
    EXPECT_EQ(s.Color2, expected[i].color2);
    EXPECT_TRUE(s.Segments.empty());
  }
}

TEST(LegendStrataForm, EmptyListsDisableTheirButtons) {
  LegendCase c;
  AddDefinition(*c.dbs.project, "Sand");
  c.form.StrataList = {Stratum("Sand")};
  c.Run([](TLegendForm& f) {
    EXPECT_FALSE(f.IncList->isEnabled());
    EXPECT_FALSE(f.UpBtn->isEnabled());
    EXPECT_FALSE(f.FromLegendBtn->isEnabled());
    // Sand is the one entry, so each move empties one list and fills the other. Qt ignores click()
    // on a disabled button, so the move back also depends on FromLegendBtn having been enabled
    // again.
    f.ToLegendBtn->click();
    EXPECT_EQ(f.AvailList->count(), 0);
    EXPECT_FALSE(f.AvailList->isEnabled());
    EXPECT_FALSE(f.ToLegendBtn->isEnabled());
    EXPECT_TRUE(f.IncList->isEnabled());
    f.FromLegendBtn->click();
    EXPECT_EQ(f.IncList->count(), 0);
    EXPECT_FALSE(f.DownBtn->isEnabled());
    f.OkBtn->click();
  });
  EXPECT_TRUE(c.form.LegendStrataList.empty());
}

// Moves change the dialog's working lists, and LegendStrataList is replaced at OK. Cancel after
// removing Sand therefore still leaves Sand in the legend.
TEST(LegendStrataForm, CancelKeepsTheLegend) {
  LegendCase c;
  c.form.StrataList = {Stratum("Sand")};
  c.form.LegendStrataList = {InLegend("Sand", 0)};
  EXPECT_EQ(c.Run([](TLegendForm& f) {
              f.FromLegendBtn->click();
              f.CancelBtn->click();
            }),
            plat::mrCancel);
  ASSERT_EQ(c.form.LegendStrataList.size(), 1u);
  EXPECT_EQ(c.form.LegendStrataList[0].StrataName, "Sand");
}
