/*
 * Drives the dialog that divides strata between a legend list and a list of available ones. Tests
 * that open it fill the databases, StrataList and LegendStrataList first, because the dialog
 * builds its two lists from them. LegendCase::Run then shows the form modally and hands it to a
 * function that presses its buttons and checks its state. The outcome is read from
 * LegendStrataList afterwards: OK rewrites it from the legend rows, Cancel leaves it as it was.
 */
#include "StrataFormFixture.h"

#include "Help.h"
#include "editor/LegendStrataForm.h"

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

// Builds a legend entry; index is its place counted from 0, and -1 stands for no place.
// fromProject tells whether its definition comes from the project database or the program
// database.
StrataStruct InLegend(const QString& name, int index, bool fromProject = true) {
  StrataStruct s = Stratum(name);
  s.IndexForLegend = index;
  s.StrataLoc = fromProject;
  return s;
}

// dbs has to be declared before form, which receives plain pointers into it: members are destroyed
// in reverse order, so the form goes first.
struct LegendCase {
  Databases dbs;
  TLegendForm form{dbs.project.get(), dbs.program.get()};

  // Returns the modal result of the button that work clicks; the handler's own mrNone sets none,
  // so work has to end with OK or Cancel. A message box counts as a failure, and a dialog of
  // another type makes the cast throw.
  int Run(const std::function<void(TLegendForm&)>& work) {
    plat::ScopedAnswerers answers([](const plat::MessageRequest& r) {
      ADD_FAILURE() << "unexpected message " << r.text.toStdString();
      return int(plat::IDOK);
    },
                                  [&](QDialog& d) {
                                    work(dynamic_cast<TLegendForm&>(d));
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
  // The handler refers to the local variable asked, so the old handler is put back before the test
  // ends.
  auto old = plat::SetHelpHandler([&](int h) { asked = h; });
  c.form.BitBtn1->click();
  plat::SetHelpHandler(old);
  EXPECT_EQ(asked, 443);
}

TEST(LegendStrataForm, ListsTheLegendInOrderAndOffersTheRestOnce) {
  LegendCase c;
  for (const char* n : {"Sand", "Clay", "Peat", "Gravel"}) AddDefinition(*c.dbs.project, n);
  // GRAVEL differs from the project's Gravel only in case and counts as the same stratum. Sand is
  // already in the legend, so Till is the one new name from this table.
  for (const char* n : {"GRAVEL", "Till", "Sand"}) AddDefinition(*c.dbs.program, n);
  c.form.StrataList = {Stratum("Sand"), Stratum("Clay"), Stratum("Peat")};
  // Places 2, 0 and 1 are given out of order, so the rows must come out sorted as Clay, Peat,
  // Sand. Gravel with -1 appears among the available strata instead.
  c.form.LegendStrataList = {InLegend("Sand", 2), InLegend("Clay", 0, false), InLegend("Peat", 1),
                             InLegend("Gravel", -1)};
  EXPECT_EQ(c.Run([](TLegendForm& f) {
              EXPECT_EQ(Rows(f.IncList), QStringList({"Clay", "Peat", "Sand"}));
              EXPECT_EQ(Rows(f.AvailList), QStringList({"Gravel", "Till"}));
              ASSERT_EQ(f.Available.size(), 2u);
              EXPECT_TRUE(f.Available[0].FromProject);   // in both tables: offered once, from the project
              EXPECT_FALSE(f.Available[1].FromProject);
              EXPECT_FALSE(f.Included[0].FromProject);   // Clay's own source flag
              EXPECT_EQ(f.IncList->currentRow(), 0);
              EXPECT_EQ(f.AvailList->currentRow(), 0);
              f.OkBtn->click();
            }),
            plat::mrOk);
  ASSERT_EQ(c.form.LegendStrataList.size(), 3u);
  QStringList order;
  for (const StrataStruct& s : c.form.LegendStrataList) order << s.StrataName + QString::number(s.IndexForLegend);
  EXPECT_EQ(order, QStringList({"Clay0", "Peat1", "Sand2"}));
}

TEST(LegendStrataForm, MovingEntriesBetweenAndWithinTheLists) {
  LegendCase c;
  for (const char* n : {"Sand", "Clay", "Peat", "Loam"}) AddDefinition(*c.dbs.project, n);
  // Loam has a definition but is not in StrataList: it can be moved into the legend, yet OK drops
  // it.
  c.form.StrataList = {Stratum("Sand"), Stratum("Clay"), Stratum("Peat")};
  c.form.LegendStrataList = {InLegend("Sand", 0)};
  c.Run([](TLegendForm& f) {
    EXPECT_EQ(Rows(f.AvailList), QStringList({"Clay", "Peat", "Loam"}));
    // The last available row into the legend: the new last row is selected.
    f.AvailList->setCurrentRow(2);
    f.ToLegendBtn->click();
    EXPECT_EQ(Rows(f.IncList), QStringList({"Sand", "Loam"}));
    // A moved entry keeps -1 while the dialog is open; places are numbered from the rows on OK.
    EXPECT_EQ(f.Included.back().LegendIndex, -1);
    EXPECT_EQ(f.AvailList->currentRow(), 1);
    EXPECT_EQ(f.IncList->currentRow(), 1);
    f.AvailList->setCurrentRow(0);
    f.ToLegendBtn->click();
    // Row 0 stays selected after Clay has left it, and now holds Peat.
    EXPECT_EQ(f.AvailList->currentRow(), 0);
    EXPECT_EQ(Rows(f.IncList), QStringList({"Sand", "Loam", "Clay"}));
    // Up on the first and Down on the last do nothing.
    f.IncList->setCurrentRow(0);
    f.UpBtn->click();
    f.IncList->setCurrentRow(2);
    f.DownBtn->click();
    EXPECT_EQ(Rows(f.IncList), QStringList({"Sand", "Loam", "Clay"}));
    // Clay moves from row 2 to row 1 and the selection goes with it. Included has to be reordered
    // along with the widget, or OK would save another order than the one on screen.
    f.UpBtn->click();
    EXPECT_EQ(Rows(f.IncList), QStringList({"Sand", "Clay", "Loam"}));
    EXPECT_EQ(f.IncList->currentRow(), 1);
    EXPECT_EQ(f.Included[1].StrataName, "Clay");
    f.IncList->setCurrentRow(0);
    f.DownBtn->click();
    EXPECT_EQ(Rows(f.IncList), QStringList({"Clay", "Sand", "Loam"}));
    // Back out of the legend: appended to the available list and selected.
    f.IncList->setCurrentRow(1);
    f.FromLegendBtn->click();
    EXPECT_EQ(Rows(f.AvailList), QStringList({"Peat", "Sand"}));
    EXPECT_EQ(f.AvailList->currentRow(), 1);
    // Sand left row 1, so Loam has moved up into it and is now selected.
    EXPECT_EQ(f.IncList->currentRow(), 1);
    f.OkBtn->click();
  });
  // Loam is no stratum of the section: left out.
  ASSERT_EQ(c.form.LegendStrataList.size(), 1u);
  EXPECT_EQ(c.form.LegendStrataList[0].StrataName, "Clay");
  EXPECT_EQ(c.form.LegendStrataList[0].IndexForLegend, 0);
}

TEST(LegendStrataForm, EmptyListsDisableTheirButtons) {
  LegendCase c;
  AddDefinition(*c.dbs.project, "Sand");
  c.form.StrataList = {Stratum("Sand")};
  c.Run([](TLegendForm& f) {
    EXPECT_FALSE(f.IncList->isEnabled());
    EXPECT_FALSE(f.UpBtn->isEnabled());
    EXPECT_FALSE(f.FromLegendBtn->isEnabled());
    // Moves the only stratum across, which empties one list and fills the other, so the enabled
    // states swap. The click on FromLegendBtn below swaps them back.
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

TEST(LegendStrataForm, CancelKeepsTheLegend) {
  LegendCase c;
  c.form.StrataList = {Stratum("Sand")};
  c.form.LegendStrataList = {InLegend("Sand", 0)};
  EXPECT_EQ(c.Run([](TLegendForm& f) {
              // Takes Sand out of the dialog's working rows only; LegendStrataList would not
              // change before OK.
              f.FromLegendBtn->click();
              f.CancelBtn->click();
            }),
            plat::mrCancel);
  ASSERT_EQ(c.form.LegendStrataList.size(), 1u);
  EXPECT_EQ(c.form.LegendStrataList[0].StrataName, "Sand");
}
