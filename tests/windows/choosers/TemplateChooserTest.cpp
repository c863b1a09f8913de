/*
 * Tests the chooser that picks, opens or deletes templates of the program database. Each run
 * follows one pattern: a fresh database, a Person whose script works the shown form, ShowModal,
 * and then checks on the form's result, the messages and the stored rows. ChooserMode and OpenOnOK
 * decide what OK does: mode 1 deletes, and mode 0 with OpenOnOK opens. Those two actions ask for
 * the password of a protected template, while a mere choice does not. The mode fields and the
 * typed passwords have to be in place before ShowModal.
 */
#include "ChooserTestSupport.h"
#include "Help.h"
#include "shell/Passwords.h"
#include "shell/SelectTemplateForm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace choosertest;
using shell::TSelectTemplateForm;

namespace {

TSelectTemplateForm& Form(QDialog& d) { return dynamic_cast<TSelectTemplateForm&>(d); }

// The password lives in the template's TemplateFence row, in the form StoredPasswordForm gives it,
// so the tests can work with the plain text. The row must exist already: an UPDATE that matches
// nothing changes nothing.
void SetPassword(plat::Database& db, const QString& name, const QString& password) {
  db.Execute("UPDATE TemplateFence SET Password = :P WHERE [Name] = :N",
             {{"P", shell::StoredPasswordForm(password)}, {"N", name}});
}

// Default plus "Pit Wall" (protected), "Section's \"Page\"" and "Strip".
std::unique_ptr<plat::Database> ProgramDb() {
  auto db = MakeProgramDb();
  // "Default" comes with the new database. The name with both kinds of quote checks that names
  // reach the SQL intact.
  for (const char* n : {"Pit Wall", "Section's \"Page\"", "Strip"}) AddRows(*db, TemplateTables(), n);
  SetPassword(*db, "Pit Wall", "granite");
  return db;
}

// Reads one table through Contents, so the names come back sorted and repeated once per row.
QStringList Stored(plat::Database& db, const QString& table) { return Contents(db, {{table, "Name"}})[table]; }

} // namespace

TEST(TemplateChooser, FormTexts) {
  auto db = MakeProgramDb();
  TSelectTemplateForm form(*db);
  EXPECT_EQ(form.windowTitle(), "Select Template");
  EXPECT_EQ(form.ListLabel->text(), "Templates");
  EXPECT_EQ(form.OkBtn->text(), "OK");
  EXPECT_TRUE(form.OkBtn->isDefault());
  EXPECT_EQ(form.OkBtn->toolTip(), "Press to select template and exit");
  EXPECT_EQ(form.CancelBtn->toolTip(), "Press to exit without selecting a template");
  EXPECT_EQ(form.HelpBtn->toolTip(), "Press for more information on using this form");
  // A new form chooses without opening, and tests that do not set these two fields rely on that.
  EXPECT_EQ(form.ChooserMode, 0);
  EXPECT_FALSE(form.OpenOnOK);
  int asked = 0;
  auto old = plat::SetHelpHandler([&](int c) { asked = c; });
  form.HelpBtn->click();
  EXPECT_EQ(asked, 263);
  plat::SetHelpHandler(old);
}

// Only mode 1 changes the caption and allows several items to be selected. The protected template
// is listed in every mode, and showing the list asks for no password.
TEST(TemplateChooser, ListsTheStoredTemplatesPerMode) {
  auto db = ProgramDb();
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    Person p;
    QStringList items, selected;
    QAbstractItemView::SelectionMode selMode{};
    p.atChooser = [&](QDialog& d) {
      items = Items(Form(d).TemplateList);
      selected = Form(d).SelectedNames();
      selMode = Form(d).TemplateList->selectionMode();
      return plat::mrCancel;
    };
    Answering a(p);
    TSelectTemplateForm form(*db);
    form.ChooserMode = std::uint8_t(mode);
    EXPECT_EQ(plat::ShowModal(form), plat::mrCancel);
    EXPECT_EQ(items, (QStringList{"Default", "Pit Wall", "Section's \"Page\"", "Strip"}));
    EXPECT_EQ(selected, QStringList{"Default"});
    EXPECT_EQ(p.chooserCaptions, QStringList{mode == 1 ? "Delete Template" : "Select Template"});
    EXPECT_EQ(selMode, mode == 1 ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    EXPECT_EQ(p.passwordQuestions, 0);
  }
}

TEST(TemplateChooser, NoTemplatesWarnsAndDisablesOk) {
  auto db = MakeProgramDb();
  // The list is built from this table, so clearing it alone is enough to make the chooser warn.
  db->Execute("DELETE FROM TemplateFence");
  Person p;
  bool okEnabled = true;
  p.atChooser = [&](QDialog& d) {
    okEnabled = Form(d).OkBtn->isEnabled();
    return plat::mrCancel;
  };
  Answering a(p);
  TSelectTemplateForm form(*db);
  plat::ShowModal(form);
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(p.messages, QStringList{"There are no templates in the database."});
  EXPECT_EQ(p.captions, QStringList{"Warning"});
  EXPECT_EQ(p.flags[0] & plat::MB_ICONMASK, unsigned(plat::MB_ICONWARNING));
}

// Each case picks one template and presses OK. OpenTemplate may be called only in mode 0 with
// OpenOnOK set, and for a protected template only after the right password.
TEST(TemplateChooser, ChoosingAndOpening) {
  struct Case {
    const char* name;
    int mode;
    bool openOnOk;
    QString pick;
    QStringList typed;
    int result;
    QString chosen;
    bool opened;
    int questions;
  };
  // The spaces around " granite " do not matter but the capital in "Granite" does. A refused or
  // cancelled password turns OK into mrCancel with no chosen name. Three wrong entries count as
  // one question, because they are typed into the same form.
  const Case cases[] = {
      {"choose for a section asks nothing", 0, false, "Pit Wall", {}, plat::mrOk, "Pit Wall", false, 0},
      {"loader's choice asks nothing", 2, false, "Pit Wall", {}, plat::mrOk, "Pit Wall", false, 0},
      {"mode 2 ignores OpenOnOK", 2, true, "Pit Wall", {}, plat::mrOk, "Pit Wall", false, 0},
      {"open without password", 0, true, "Strip", {}, plat::mrOk, "Strip", true, 0},
      {"open protected, right password", 0, true, "Pit Wall", {" granite "}, plat::mrOk, "Pit Wall", true, 1},
      {"open protected, three wrong", 0, true, "Pit Wall", {"Granite", "x", "y"}, plat::mrCancel, "", false, 1},
      {"open protected, cancel", 0, true, "Pit Wall", {"<cancel>"}, plat::mrCancel, "", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = ProgramDb();
    Person p;
    // The password form appears while the script's click on OK is still running, so its entries
    // have to be ready before the chooser is shown.
    p.typed = c.typed;
    p.atChooser = [&](QDialog& d) {
      SelectOnly(Form(d).TemplateList, {c.pick});
      Form(d).OkBtn->click();
      return plat::mrNone;
    };
    Answering a(p);
    TSelectTemplateForm form(*db);
    form.ChooserMode = std::uint8_t(c.mode);
    form.OpenOnOK = c.openOnOk;
    QStringList opened;
    form.OpenTemplate = [&](const QString& n) { opened << n; };
    EXPECT_EQ(plat::ShowModal(form), c.result);
    EXPECT_EQ(form.ChosenTemplate(), c.chosen);
    EXPECT_EQ(opened, c.opened ? QStringList{c.pick} : QStringList{});
    EXPECT_EQ(p.passwordQuestions, c.questions);
    // Four rows: "Default" and the three that ProgramDb adds, each with one row in TemplateFence.
    EXPECT_EQ(Stored(*db, "TemplateFence").size(), 4) << "nothing deleted";
  }
}

TEST(TemplateChooser, DoubleClickChoosesAtOnce) {
  auto db = ProgramDb();
  Person p;
  p.atChooser = [&](QDialog& d) {
    QListWidget* l = Form(d).TemplateList;
    // The sorted list is "Default", "Pit Wall", "Section's "Page"", "Strip", so index 3 is
    // "Strip". The form is left in its default mode, where choosing ends the dialog.
    emit l->itemDoubleClicked(l->item(3));
    return plat::mrNone;
  };
  Answering a(p);
  TSelectTemplateForm form(*db);
  EXPECT_EQ(plat::ShowModal(form), plat::mrOk);
  EXPECT_EQ(form.ChosenTemplate(), "Strip");
}

TEST(TemplateChooser, DeletesTheChosenTemplatesFromEveryTable) {
  auto db = ProgramDb();
  const auto before = Contents(*db, TemplateTables());
  Person p;
  p.atChooser = [&](QDialog& d) {
    // Neither template has a password, so the deletion must run without a question or a message.
    SelectOnly(Form(d).TemplateList, {"Section's \"Page\"", "Strip"});
    Form(d).OkBtn->click();
    return plat::mrNone;
  };
  Answering a(p);
  TSelectTemplateForm form(*db);
  form.ChooserMode = 1;
  EXPECT_EQ(plat::ShowModal(form), plat::mrOk);
  EXPECT_EQ(form.DeletedTemplates(), (QStringList{"Section's \"Page\"", "Strip"}));
  EXPECT_EQ(p.passwordQuestions, 0);
  EXPECT_TRUE(p.messages.isEmpty());
  for (const auto& [table, names] : Contents(*db, TemplateTables())) {
    // The expected rows are worked out from the snapshot, so the same check fits tables with one
    // row or two per template.
    QStringList expected = before.at(table);
    expected.removeAll("Section's \"Page\"");
    expected.removeAll("Strip");
    EXPECT_EQ(names, expected) << table.toStdString();
    EXPECT_TRUE(names.contains("Pit Wall")) << table.toStdString();
  }
}

// Selects a protected and an unprotected template together, so each case also shows that a refusal
// for "Pit Wall" does not keep "Strip" from going.
TEST(TemplateChooser, AProtectedTemplateGoesOnlyWithItsPassword) {
  struct Case {
    const char* name;
    QStringList typed;
    bool deleted;
    QStringList messages;
  };
  // The first two wrong entries each bring "Incorrect Password" and leave the form open for
  // another try. The third ends it with the access message. Cancelling brings no message.
  const Case cases[] = {
      {"right password", {"granite"}, true, {}},
      {"wrong, then right", {"Granite", "granite"}, true, {"Incorrect Password"}},
      {"three wrong", {"a", "b", "c"}, false,
       {"Incorrect Password", "Incorrect Password", "You do not have access to this template"}},
      {"cancel", {"<cancel>"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = ProgramDb();
    const auto before = Contents(*db, TemplateTables());
    Person p;
    p.typed = c.typed;
    p.atChooser = [&](QDialog& d) {
      SelectOnly(Form(d).TemplateList, {"Pit Wall", "Strip"});
      Form(d).OkBtn->click();
      return plat::mrNone;
    };
    Answering a(p);
    TSelectTemplateForm form(*db);
    form.ChooserMode = 1;
    // The result is mrOk even when a template was refused; DeletedTemplates tells which ones went.
    EXPECT_EQ(plat::ShowModal(form), plat::mrOk);
    EXPECT_EQ(p.passwordQuestions, 1) << "asked for Pit Wall only";
    EXPECT_EQ(p.messages, c.messages);
    const QStringList expectedGone = c.deleted ? QStringList{"Pit Wall", "Strip"} : QStringList{"Strip"};
    EXPECT_EQ(form.DeletedTemplates(), expectedGone);
    for (const auto& [table, names] : Contents(*db, TemplateTables())) {
      EXPECT_EQ(names.contains("Pit Wall"), !c.deleted) << table.toStdString();
      EXPECT_FALSE(names.contains("Strip")) << table.toStdString();
      // Compared with the earlier count, not a fixed number, since the new database decides how
      // many "Default" rows each table has.
      EXPECT_EQ(names.count("Default"), before.at(table).count("Default")) << table.toStdString();
    }
  }
}

TEST(TemplateChooser, AFailingTableLeavesTheTemplate) {
  auto db = ProgramDb();
  // "Strip" has no password, so the guarded rows are the one thing that can stop its deletion.
  GuardRows(*db, {"TemplateTitleBar", "Name"}, "Strip");
  const auto before = Contents(*db, TemplateTables());
  Person p;
  Answering a(p);
  EXPECT_FALSE(shell::DeleteTemplate(*db, "Strip"));
  ASSERT_EQ(p.messages.size(), 1);
  EXPECT_TRUE(p.messages[0].startsWith("Error deleting TemplateTitleBar. EDatabaseError")) << p.messages[0].toStdString();
  // Full equality means that rows already deleted from other tables were restored as well.
  EXPECT_EQ(Contents(*db, TemplateTables()), before);
}
