/*
 * Tests the chooser that opens or deletes cross sections of a project database. Most tests fill
 * the section tables, hand the dialog a script through Person and Answering, run it with
 * ShowModal, and then look at the result, the recorded messages and the database. Deletion is
 * checked by comparing a snapshot of the section tables taken before with one taken after, so both
 * missing and surplus deletions show. DeleteMode and OpenSection have to be set before ShowModal.
 */
#include "ChooserTestSupport.h"
#include "Help.h"
#include "model/DatabaseSchema.h"
#include "shell/OpenXSecForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace choosertest;
using shell::TOpenXSecForm;

namespace {

// The cast to a reference throws std::bad_cast if the script is handed another kind of dialog.
TOpenXSecForm& Form(QDialog& d) { return dynamic_cast<TOpenXSecForm&>(d); }

// Contents with the rows of `gone` taken out.
std::map<QString, QStringList> Without(std::map<QString, QStringList> all, const QStringList& gone) {
  // Comparing without regard to case takes out "PIT A" and "pit a" for "Pit A", while "Pit A2"
  // stays. A table left without names keeps its entry with an empty list, matching what Contents
  // returns for an empty table.
  for (auto& [table, names] : all)
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const QString& n) { return gone.contains(n, Qt::CaseInsensitive); }),
                names.end());
  return all;
}

// Holds both kinds of quote and a statement separator, so a name pasted unescaped into SQL would
// break the query or change its meaning.
const QString kQuoted = QStringLiteral("O'Neil \"Cut\"; DROP TABLE XFence");

} // namespace

// Looks at the form as constructed, before it is shown. The caption differs once it runs: it then
// reads "Select Cross Section" or "Delete Cross Section".
TEST(SectionChooser, FormTexts) {
  auto db = MakeProjectDb();
  TOpenXSecForm form(*db);
  EXPECT_EQ(form.windowTitle(), "Open Cross Section");
  EXPECT_EQ(form.ListLabel->text(), "Cross Section Name");
  EXPECT_EQ(form.OKBtn->text(), "OK");
  EXPECT_TRUE(form.OKBtn->isDefault());
  EXPECT_EQ(form.OKBtn->toolTip(), "Open Selected Cross Section");
  EXPECT_EQ(form.CancelBtn->toolTip(), "Do Not Select Any Cross Section");
  EXPECT_EQ(form.HelpBtn->toolTip(), "Help on this Form");
  EXPECT_FALSE(form.DeleteMode);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowSystemMenuHint);

  int asked = 0;
  auto old = plat::SetHelpHandler([&](int c) { asked = c; });
  form.HelpBtn->click();
  EXPECT_EQ(asked, 1040);
  // Cleared so that the number left by the click cannot pass for the answer to F1.
  asked = 0;
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&form, &f1);
  EXPECT_EQ(asked, 1040);
  // The handler refers to the local variable, so it has to be taken out before the test ends.
  plat::SetHelpHandler(old);
}

TEST(SectionChooser, ListsTheProjectsSectionsSortedPerMode) {
  auto db = MakeProjectDb();
  // The names go in out of order, and each one fills many rows across the tables, yet the list
  // must show it once and in sorted place.
  for (const QString& n : {QString("pit b"), QString("Pit A"), kQuoted, QString("Cut 7")}) AddRows(*db, SectionTables(), n);
  for (bool deleting : {false, true}) {
    SCOPED_TRACE(deleting);
    Person p;
    QStringList items;
    QAbstractItemView::SelectionMode mode{};
    QStringList selected;
    bool okEnabled = false;
    // The state is copied out while the dialog is on screen and checked after it closes. Returning
    // mrCancel from the script ends the run with that result.
    p.atChooser = [&](QDialog& d) {
      auto& f = Form(d);
      items = Items(f.XSecList);
      mode = f.XSecList->selectionMode();
      selected = f.SelectedNames();
      okEnabled = f.OKBtn->isEnabled();
      return plat::mrCancel;
    };
    Answering a(p);
    TOpenXSecForm form(*db);
    form.DeleteMode = deleting;
    EXPECT_EQ(plat::ShowModal(form), plat::mrCancel);
    EXPECT_EQ(items, (QStringList{"Cut 7", kQuoted, "Pit A", "pit b"}));
    EXPECT_EQ(selected, QStringList{"Cut 7"});
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(p.chooserCaptions, QStringList{deleting ? "Delete Cross Section" : "Select Cross Section"});
    EXPECT_EQ(mode, deleting ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    EXPECT_TRUE(p.messages.isEmpty());
  }
}

TEST(SectionChooser, EmptyProjectWarnsAndDisablesOk) {
  auto db = MakeProjectDb();
  Person p;
  bool okEnabled = true;
  int opened = 0;
  p.atChooser = [&](QDialog& d) {
    okEnabled = Form(d).OKBtn->isEnabled();
    // Qt ignores click() on a disabled button, so OpenSection must not be reached.
    Form(d).OKBtn->click();  // does nothing
    return plat::mrCancel;
  };
  Answering a(p);
  TOpenXSecForm form(*db);
  form.OpenSection = [&](const QString&) { ++opened; };
  EXPECT_EQ(plat::ShowModal(form), plat::mrCancel);
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(p.messages, QStringList{"There are no Cross Sections in the database."});
  EXPECT_EQ(p.captions, QStringList{"Warning"});
  EXPECT_EQ(p.flags[0] & plat::MB_ICONMASK, unsigned(plat::MB_ICONWARNING));
}

// Each case works the buttons of a fresh form on the same four sections, which start with "A"
// selected. For "next next prev" the selection goes A, B, C and back to B, so OK opens "B".
TEST(SectionChooser, NavigationAndOpening) {
  auto db = MakeProjectDb();
  for (const char* n : {"A", "B", "C", "D"}) AddRows(*db, SectionTables(), n);
  struct Case {
    const char* name;
    std::function<void(TOpenXSecForm&)> work;
    int result;
    QString chosen;
  };
  const std::vector<Case> cases = {
      {"OK on the first", [](TOpenXSecForm& f) { f.OKBtn->click(); }, plat::mrOk, "A"},
      {"next next prev", [](TOpenXSecForm& f) { f.NextBtn->click(); f.NextBtn->click(); f.PrevBtn->click(); f.OKBtn->click(); }, plat::mrOk, "B"},
      {"prev at the first stays", [](TOpenXSecForm& f) { f.PrevBtn->click(); f.OKBtn->click(); }, plat::mrOk, "A"},
      {"end, next stays", [](TOpenXSecForm& f) { f.EndBtn->click(); f.NextBtn->click(); f.OKBtn->click(); }, plat::mrOk, "D"},
      {"end then start", [](TOpenXSecForm& f) { f.EndBtn->click(); f.StartBtn->click(); f.OKBtn->click(); }, plat::mrOk, "A"},
      {"double click opens at once",
       [](TOpenXSecForm& f) {
         QListWidget* l = f.XSecList;
         // The signal is emitted directly in place of a mouse action. Item 2 counts from zero, so
         // it is "C".
         emit l->itemDoubleClicked(l->item(2));
       },
       plat::mrOk, "C"},
      {"cancel", [](TOpenXSecForm& f) { f.NextBtn->click(); f.CancelBtn->click(); }, plat::mrCancel, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Person p;
    p.atChooser = [&](QDialog& d) {
      c.work(Form(d));
      // mrNone leaves the result to the form, so the value compared below is the one its own
      // buttons set.
      return plat::mrNone;
    };
    Answering a(p);
    TOpenXSecForm form(*db);
    QStringList opened;
    form.OpenSection = [&](const QString& n) { opened << n; };
    EXPECT_EQ(plat::ShowModal(form), c.result);
    EXPECT_EQ(form.ChosenSection(), c.chosen);
    // Opening must call OpenSection exactly once with the chosen name; after Cancel the name is
    // empty and no call is expected.
    EXPECT_EQ(opened, c.chosen.isEmpty() ? QStringList{} : QStringList{c.chosen});
  }
  // Opening deletes nothing.
  EXPECT_EQ(Contents(*db, SectionTables())["XFence"], (QStringList{"A", "B", "C", "D"}));
}

TEST(SectionChooser, DeletesEveryRowOfTheChosenSectionsAndNothingElse) {
  auto db = MakeProjectDb();
  // "Pit A" is also stored as "PIT A" and "pit a" in some tables: the same
  // section, since names compare without regard to case. "Pit A2" and "Pit"
  // are other sections.
  for (const QString& n : {QString("Pit A"), QString("Pit A2"), QString("Pit"), QString("B"), kQuoted, QString("C")})
    AddRows(*db, SectionTables(), n);
  // The variant spellings go into four tables other than XFence, beside the two "Pit A" rows that
  // each already has.
  AddRows(*db, {{"XPath", "NameID"}, {"LegendStrata", "XSectName"}}, "PIT A");
  AddRows(*db, {{"WaterLevelPoints", "FenceName"}, {"InterSectingXSections", "NameID"}}, "pit a");
  // Rows of another project under the same name go too: the section is found
  // by its name alone.
  schema::InsertRow(*db, "XWell", {{"ProjectID", "P2"}, {"NameID", "B"}});
  // Taken after all rows are in, the variants included, so the comparison covers them too.
  const auto before = Contents(*db, SectionTables());

  Person p;
  p.atChooser = [&](QDialog& d) {
    SelectOnly(Form(d).XSecList, {"Pit A", "B", kQuoted});
    Form(d).OKBtn->click();
    return plat::mrNone;
  };
  Answering a(p);
  TOpenXSecForm form(*db);
  form.DeleteMode = true;
  int opened = 0;
  form.OpenSection = [&](const QString&) { ++opened; };
  EXPECT_EQ(plat::ShowModal(form), plat::mrOk);
  // The deleted names come in the order of the list, not in the order the script named them.
  EXPECT_EQ(form.DeletedSections(), (QStringList{"B", kQuoted, "Pit A"}));
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(p.messages.isEmpty()) << p.messages.join("|").toStdString();

  const auto after = Contents(*db, SectionTables());
  // One comparison covers both directions: rows of the three sections that stayed, and rows of
  // other sections that went.
  EXPECT_EQ(after, Without(before, {"Pit A", "B", kQuoted}));
  // Names that merely begin like a deleted one are counted again on their own, against the number
  // AddRows wrote: one in XFence and two elsewhere. This would catch deletion by prefix.
  for (const auto& [table, names] : after) {
    EXPECT_EQ(names.count("Pit A2"), table == "XFence" ? 1 : 2) << table.toStdString();
    EXPECT_EQ(names.count("Pit"), table == "XFence" ? 1 : 2) << table.toStdString();
  }
}

TEST(SectionChooser, TablesAnOlderProjectLacksArePassedOver) {
  auto db = MakeProjectDb();
  AddRows(*db, SectionTables(), "A");
  AddRows(*db, SectionTables(), "B");
  for (const char* t : {"Polylines", "PolylinePoints", "WaterLevel", "WaterLevelPoints", "InterSectingXSections", "LegendStrata"})
    db->Execute(QStringLiteral("DROP TABLE %1").arg(t));
  // Only tables still present can be read for the snapshots. Six of the seventeen were dropped,
  // which leaves eleven.
  std::vector<KeyedTable> base;
  for (const KeyedTable& t : SectionTables())
    if (db->TableNames().contains(t.table, Qt::CaseInsensitive)) base.push_back(t);
  ASSERT_EQ(base.size(), 11u);
  const auto before = Contents(*db, base);
  Person p;
  Answering a(p);
  // Calls the deletion directly, without the dialog, and passes "a" for the section stored as "A".
  // The missing tables must cause neither a failure nor a message.
  EXPECT_TRUE(shell::DeleteCrossSection(*db, "a"));
  EXPECT_TRUE(p.messages.isEmpty());
  EXPECT_EQ(Contents(*db, base), Without(before, {"A"}));
}

TEST(SectionChooser, AFailingTableLeavesTheWholeSection) {
  struct Case {
    KeyedTable broken;
    QString message;
  };
  const Case cases[] = {
      // One of the tables of the common list: the store's message.
      {{"XWell", "NameID"}, "Error deleting XWell. EDatabaseError"},
      // The chooser's own tables, the last one included.
      {{"WaterLevelPoints", "FenceName"}, "Error deleting WaterLevelPoints WHERE FenceName = 'Pit A' -->EDatabaseError"},
      {{"LegendStrata", "XSectName"}, "Error deleting LegendStrata WHERE XSectName = 'Pit A' -->EDatabaseError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.broken.table.toStdString());
    // Each case needs its own database, since the guard alters the schema and the deletion removes
    // rows.
    auto db = MakeProjectDb();
    for (const char* n : {"Pit A", "Zed", "Other"}) AddRows(*db, SectionTables(), n);
    GuardRows(*db, c.broken, "Pit A");
    // Read after GuardRows, so that the snapshot describes exactly what the deletion finds.
    const auto before = Contents(*db, SectionTables());

    Person p;
    p.atChooser = [&](QDialog& d) {
      // "Zed" follows "Pit A" in the list, so its deletion shows that the run goes on after a
      // failure.
      SelectOnly(Form(d).XSecList, {"Pit A", "Zed"});
      Form(d).OKBtn->click();
      return plat::mrNone;
    };
    Answering a(p);
    TOpenXSecForm form(*db);
    form.DeleteMode = true;
    // The dialog still ends with mrOk although one of the two sections could not be deleted; the
    // failure is told by the message and by DeletedSections.
    EXPECT_EQ(plat::ShowModal(form), plat::mrOk);
    ASSERT_EQ(p.messages.size(), 1);
    // Only the beginning is compared, because the text goes on after the exception's class name.
    EXPECT_TRUE(p.messages[0].startsWith(c.message)) << p.messages[0].toStdString();
    if (c.broken.table != "XWell") {  // the store's box has its own caption
      EXPECT_EQ(p.captions[0], "Error");
    }
    EXPECT_EQ(p.flags[0] & plat::MB_ICONMASK, unsigned(plat::MB_ICONERROR));
    // "Pit A" keeps every row; the next section still goes.
    EXPECT_EQ(form.DeletedSections(), QStringList{"Zed"});
    // Rows of "Pit A" deleted before the failing table was reached must be back, so a section goes
    // as a whole or not at all.
    EXPECT_EQ(Contents(*db, SectionTables()), Without(before, {"Zed"}));
    // A transaction left open here would hold up or swallow later work on the same connection.
    EXPECT_FALSE(db->InTransaction());
  }
}
