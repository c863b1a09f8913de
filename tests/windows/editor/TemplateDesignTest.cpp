// Designing templates through the main window and the editor window: a new
// template from the base template, saved, opened again and used by a new
// section; a section switched to another template; every block dialog of
// the template window (and the section's header lines) storing on OK and
// leaving everything on Cancel; and bad or damaged input.
#include "EditorTestSupport.h"

#include "FloatEdit.h"
#include "MapRecords.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "RadioGroup.h"
#include "StringGrid.h"
#include "editor/ScaleBarForm.h"
#include "editor/TemplateNameForm.h"
#include "shell/CrossSecName.h"
#include "shell/NewTemplateForm.h"
#include "shell/Passwords.h"
#include "shell/SelectBoreholesForm.h"
#include "shell/SelectTemplateForm.h"
#include "templates/ChgPasswordFrm.h"
#include "HeaderFooterForm.h"
#include "templates/KeyMapForm.h"
#include "templates/LegendTemForm.h"
#include "templates/PageSetupForm.h"
#include "templates/PaperSizeBox.h"
#include "templates/TemplateHeaderForm.h"
#include "templates/TemplateStore.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using editortest::Env;
using editortest::Scalar;

namespace {

const QString kSection = QString::fromLatin1(schema::kSampleSection);
// The SQL statements, window titles and expected messages below spell this name out as Default, so
// they have to change together with the constant.
const QString kDefault = QString::fromLatin1(schema::kDefaultTemplate);

// Panel 2 of the status bar reads "Modified" while the editor holds changes that are not stored,
// and is empty after a save. The tests compare this text with the form's Saved flag, so that the
// two cannot drift apart unnoticed.
QString Mark(Env& env) { return env.window->StatusPanel(2)->text(); }

// Makes the row current and selects it as well, because in Qt setCurrentRow selects the row or not
// depending on the list's selection mode. A name that is not in the list leaves the selection as
// it was, so a missing template shows up later, in the test's own checks.
void ChooseIn(QListWidget* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == name) {
      list->setCurrentRow(i);
      list->item(i)->setSelected(true);
    }
}

// "New Template" answered with an arrangement and a standard paper.
void AnswerNewTemplate(Env& env, int layout, int paper, int orientation) {
  // The lambda runs later, when the command opens the dialog, so it captures the three numbers by
  // value; references to the parameters would dangle by then.
  env.forms["shell::TNewTemplateForm"] = [=](QDialog& d) {
    auto& f = static_cast<shell::TNewTemplateForm&>(d);
    f.LayoutClick(layout);
    f.Paper->PageSizeCombo->setCurrentIndex(paper);
    // The change handler is called by hand after the index is set, since setCurrentIndex does not
    // send the signal Qt keeps for a choice made by the user. The orientation is set afterwards,
    // on the paper already chosen.
    f.Paper->PageSizeComboChange();
    f.Paper->Orientation->Click(orientation);
    f.OKBtnClick();
    // Handlers return mrNone both where the dialog accepts its input and where it refuses it, so
    // the outcome comes from the dialog's own OK code and not from this value.
    return int(plat::mrNone);
  };
}

void AnswerTemplateName(Env& env, const QString& name) {
  env.forms["TTemplateNameForm"] = [name](QDialog& d) {
    auto& f = static_cast<TTemplateNameForm&>(d);
    f.NameEdit->setText(name);
    f.OkBtnClick();
    return int(plat::mrNone);
  };
}

// Counts the child windows of both kinds, section and template editors. A window closed a moment
// ago may still be a child until its deferred deletion is delivered, so tests deliver that event
// before they count.
int EditorCount(Env& env) {
  int n = 0;
  for (QWidget* w : env.window->Children())
    if (qobject_cast<TFenceDiagramForm*>(w)) ++n;
  return n;
}

// Stores the base template under another name with its own title bar and
// paper, straight into the program database.
void StoreOtherTemplate(Env& env, const QString& name) {
  // Works on the database directly, so no window, undo list or message is involved. The function
  // has to return void for ASSERT_TRUE, and a failure there ends this helper but not the test that
  // called it.
  plat::Database db;
  db.Open(env.ProgramDbPath());
  STemplate t;
  // Starting from the base template keeps the blocks that are not replaced below valid, so the
  // copy differs from it just in title bar, titles and page.
  OpenTemplate(db, kDefault, t, false);
  t.TitleBar.Rect = {100, 100, 700, 300};
  t.Headers = {{QStringLiteral("Client"), 300, 120}};
  t.Page = StandardPageSizes[SPage::Ledger];
  // The type is set after the whole page has been copied from the table; the other way round, the
  // copy would overwrite it.
  t.Page.Type = SPage::Ledger;
  ASSERT_TRUE(SaveTemplate(db, name, true, t, {}));
}

} // namespace

// ---------------------------------------------------------------------------
// A new template

TEST(NewTemplate, IsMadeFromTheBaseTemplateSavedOpenedAgainAndUsedByANewSection) {
  Env env;
  // Arrangement 2 on A4 with orientation 1, which the checks below find again as Portrait. The
  // answer has to be registered before the command is triggered, because a dialog without a
  // handler counts as cancelled.
  AnswerNewTemplate(env, 2, SPage::A4, 1);
  QAction* command = env.window->Action(QStringLiteral("NewTemplateMenuItem"));
  ASSERT_TRUE(command->isEnabled());
  command->trigger();
  TFenceDiagramForm* form = env.Active();
  ASSERT_NE(form, nullptr) << env.messages.join("\n").toStdString();
  EXPECT_EQ(form->EditMode, 2);
  // The new template has no name of its own until its first save, although the window title
  // already shows the base template it was made from.
  EXPECT_TRUE(form->Doc().Template.Name.isEmpty());
  EXPECT_EQ(form->windowTitle(), "Tem: Default");
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(Mark(env), "Modified");
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  const STemplate& made = form->Doc().Template;
  EXPECT_EQ(made.Page.Type, SPage::A4);
  EXPECT_EQ(made.Page.Units, SPage::Millimetres);
  EXPECT_EQ(made.Page.Direction, SPage::Portrait);
  // Positions are hundredths of the page unit, so A4 is 21000 x 29700. With a margin of 1269 on
  // both sides the block runs from 1269 to 21000 - 1269 = 19731.
  EXPECT_EQ(made.TitleBar.Rect, (TRect{1269, 1269, 19731, 4758}));
  // The base template's axes are at the bottom and on the left.
  EXPECT_EQ(made.Fence.FenceAreaRect, (TRect{2538, 5075, 19731, 24624}));
  // The legend ends one margin above the paper's lower edge, 29700 - 1269 = 28431, and starts one
  // margin below the fence area, 24624 + 1269 = 25893.
  EXPECT_EQ(made.Legend.Rect, (TRect{1269, 25893, 19731, 28431}));
  ASSERT_EQ(made.Headers.size(), 4u);
  // The sum is 1269 + 1903.5 + 253.8 = 3426.3 and is cut to 3426, which lies inside the title bar
  // that ends at 4758. The conversion has to cut and not round up, as positions are whole numbers.
  EXPECT_EQ(made.Headers[3].Y, int(1269 + 1.5 * 1269 + 0.2 * 1269));
  // The base template is untouched.
  EXPECT_EQ(Scalar(env.ProgramDbPath(), "SELECT TBRight FROM TemplateTitleBar WHERE Name = 'Default'").toInt(), 549);

  // Its first save asks for a name; a cancelled name leaves it unsaved.
  env.window->Action(QStringLiteral("SaveTemplate"))->trigger();
  // No answer is registered for the name dialog yet, so this first save is the cancelled one: the
  // dialog was shown, and the template must still count as unsaved.
  EXPECT_TRUE(env.modals.contains("TTemplateNameForm"));
  EXPECT_FALSE(form->Saved);
  AnswerTemplateName(env, QStringLiteral("Survey A4"));
  env.window->Action(QStringLiteral("SaveTemplate"))->trigger();
  EXPECT_TRUE(form->Saved);
  EXPECT_EQ(form->windowTitle(), "Tem: Survey A4");
  EXPECT_EQ(Mark(env), QString());
  // The plain numbers 3 and 1 pin what A4 and Portrait look like in the database. Comparing with
  // the enumerators would still pass if someone reordered them, while templates stored earlier
  // would be read as another paper.
  EXPECT_EQ(Scalar(env.ProgramDbPath(), "SELECT PType FROM TemplatePage WHERE Name = 'Survey A4'").toInt(), 3);
  EXPECT_EQ(Scalar(env.ProgramDbPath(), "SELECT PDirection FROM TemplatePage WHERE Name = 'Survey A4'").toInt(), 1);
  // Emptied here so that the check after closing sees just what the close itself says.
  env.messages.clear();
  env.window->Action(QStringLiteral("CloseTemplateMenuItem"))->trigger();
  // Qt keeps an object passed to deleteLater until its DeferredDelete event is delivered, and the
  // test runs no event loop of its own. Without this line the closed window could still be
  // counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(env.messages.isEmpty());  // saved: nothing to ask
  EXPECT_EQ(EditorCount(env), 0);

  // Opened again, it is what was saved.
  TFenceDiagramForm* again = env.OpenTemplate(QStringLiteral("Survey A4"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Doc().Template.TitleBar.Rect, (TRect{1269, 1269, 19731, 4758}));
  EXPECT_EQ(again->Doc().Template.Page.Units, SPage::Millimetres);
  // Loading must not count as a change, otherwise closing an untouched template would ask whether
  // to save it.
  EXPECT_TRUE(again->Saved);
  env.window->Action(QStringLiteral("CloseTemplateMenuItem"))->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A new section drawn on the map takes it.
  Prefs().AutoStrata = false;
  Prefs().AutoStrataMessage = false;
  Prefs().CreateInterSections = false;
  env.forms["TCrossSecName"] = [](QDialog& d) {
    auto& f = static_cast<TCrossSecName&>(d);
    f.NameEdit->setText(QStringLiteral("On A4"));
    f.OKBtnClick();
    return int(plat::mrNone);
  };
  env.forms["shell::TSelectTemplateForm"] = [](QDialog& d) {
    auto& f = static_cast<shell::TSelectTemplateForm&>(d);
    ChooseIn(f.TemplateList, QStringLiteral("Survey A4"));
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  env.forms["shell::TSelectBoreholesForm"] = [](QDialog& d) {
    static_cast<shell::TSelectBoreholesForm&>(d).OKBtnClick();
    return int(plat::mrNone);
  };
  env.answers = {plat::IDNO};
  tagNEWXSECTION record;
  // The area is 200 x 200, and the path runs inside it from the middle of the left edge, 150 to
  // the right and 75 up.
  record.MinHor = 512300.0;
  record.MaxHor = 512500.0;
  record.MinVert = 5403100.0;
  record.MaxVert = 5403300.0;
  record.Path = {{512300.0, 5403200.0}, {512450.0, 5403275.0}};
  for (const char* n : {"BH-01", "BH-03"}) {
    SBorehole b;
    b.ProjectID = QStringLiteral("Samples");
    b.BoreholeNumber = QString::fromLatin1(n);
    // The boreholes arrive already marked as selected, so the handler for the borehole dialog can
    // press OK without choosing anything.
    b.Selected = 1;
    record.Boreholes.push_back(b);
  }
  // The address of a local record travels in the message parameter. That works because SendMessage
  // returns after the message has been handled; a posted message would find the record gone.
  plat::SendMessage(plat::WindowHandle(env.window.get()), WM_MAINFORM_NEWXSECTION, 0,
                    reinterpret_cast<plat::LPARAM>(&record));
  TFenceDiagramForm* section = env.Active();
  ASSERT_NE(section, nullptr);
  // Mode 1 is a section and mode 2 a template. The check makes sure that the active window is the
  // new section and not an editor left from before.
  EXPECT_EQ(section->EditMode, 1);
  // The section stores the template's name in its data options and also holds a loaded copy of the
  // template, so the name and the contents are checked separately.
  EXPECT_EQ(section->Doc().DataOptions.Template, "Survey A4");
  EXPECT_EQ(section->Doc().Template.TitleBar.Rect, (TRect{1269, 1269, 19731, 4758}));
  EXPECT_EQ(section->Doc().Template.Page.Type, SPage::A4);
  // Its header lines start from the new template's titles.
  ASSERT_EQ(section->Doc().FenceHeaders.size(), 4u);
  EXPECT_EQ(section->Doc().FenceHeaders[0].Type, "Project");
}

TEST(NewTemplate, CancelMakesNoWindow) {
  Env env;
  env.window->Action(QStringLiteral("NewTemplate"))->trigger();
  // Comparing the whole list shows that the dialog did open and that no second one followed the
  // cancel.
  EXPECT_EQ(env.modals, QStringList{"shell::TNewTemplateForm"});
  EXPECT_EQ(EditorCount(env), 0);
}

TEST(NewTemplate, DoesNotTakeTheBaseTemplatesPassword) {
  Env env;
  // The password goes into the base template's row in its stored form, straight through the
  // window's database connection, as if it had been set earlier.
  const QString stored = shell::StoredPasswordForm(QStringLiteral("vendor"));
  env.window->CordwaneDB->Execute(QStringLiteral("UPDATE TemplateFence SET Password = :P WHERE Name = 'Default'"),
                                  {{QStringLiteral("P"), stored}});
  AnswerNewTemplate(env, 1, SPage::Letter, 0);
  env.window->Action(QStringLiteral("NewTemplate"))->trigger();
  TFenceDiagramForm* form = env.Active();
  ASSERT_NE(form, nullptr);
  // Checked in the open document and again in the stored row after the save, since a password
  // could slip in while the base is copied or while the copy is written. Either way the new
  // template would ask for a password its maker never set.
  EXPECT_TRUE(form->Doc().Template.Password.isEmpty());
  AnswerTemplateName(env, QStringLiteral("Mine"));
  env.window->Action(QStringLiteral("SaveTemplate"))->trigger();
  EXPECT_EQ(Scalar(env.ProgramDbPath(), "SELECT Password FROM TemplateFence WHERE Name = 'Mine'").toString(), "");
}

// Without a base template the new template starts from empty blocks, said
// once, laid out on the chosen paper in metres.
TEST(NewTemplate, WithoutTheBaseTemplateStartsEmptyAfterAMessage) {
  Env env;
  // Removes the rows named Default from the tables listed in TemplateTableNames, so that no block
  // of the base template can still be found.
  ASSERT_TRUE(DeleteNamedRows(*env.window->CordwaneDB, QStringLiteral("Name"), kDefault, TemplateTableNames));
  AnswerNewTemplate(env, 4, SPage::Letter, 0);
  env.window->Action(QStringLiteral("NewTemplate"))->trigger();
  TFenceDiagramForm* form = env.Active();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(env.messages, QStringList{"Warning|The program database holds no base template \"Default\"; the new "
                                      "template starts from empty blocks."});
  const STemplate& t = form->Doc().Template;
  // Letter with orientation 0 lies on its side, 11 inches or 1100 hundredths wide. With a margin
  // of 50 the block runs from 50 to 1100 - 50 = 1050.
  EXPECT_EQ(t.TitleBar.Rect, (TRect{50, 50, 1050, 200}));
  EXPECT_TRUE(t.Headers.empty());
  // Unit 2 is metres. The template and the document's data options each keep the unit, and the two
  // have to agree.
  EXPECT_EQ(t.Fence.FXSecUnits, 2);
  EXPECT_EQ(form->Doc().DataOptions.XSecUnits, 2);
}

// ---------------------------------------------------------------------------
// Switching a section's template

TEST(ChangeTemplate, GivesTheSectionTheChosenTemplateAsOneUndoStep) {
  Env env;
  // The other template has to be in the database before the command runs, because the selection
  // dialog is answered by its name.
  StoreOtherTemplate(env, QStringLiteral("Wide"));
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  // Copied by value, because the document is changed in place and a reference would compare the
  // new state with itself.
  const std::vector<SFenceHeader> headers = form->Doc().FenceHeaders;
  const std::size_t boreholes = form->Doc().Boreholes.size();
  QAction* command = env.window->Action(QStringLiteral("ChangeTempBtn"));
  ASSERT_TRUE(command->isEnabled());

  // Cancelled: nothing changes.
  command->trigger();
  EXPECT_EQ(form->Doc().Template.Name, kDefault);
  EXPECT_TRUE(form->UndoList.empty());
  EXPECT_TRUE(form->Saved);

  // Registered after the cancelled run above, which depends on there being no handler.
  env.forms["shell::TSelectTemplateForm"] = [](QDialog& d) {
    auto& f = static_cast<shell::TSelectTemplateForm&>(d);
    ChooseIn(f.TemplateList, QStringLiteral("Wide"));
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  command->trigger();
  // A reference to the live document, so the checks below read its state after the change.
  const CrossSection& d = form->Doc();
  EXPECT_EQ(d.Template.Name, "Wide");
  EXPECT_EQ(d.DataOptions.Template, "Wide");
  EXPECT_EQ(d.Template.TitleBar.Rect, (TRect{100, 100, 700, 300}));
  EXPECT_EQ(d.Template.Page.Type, SPage::Ledger);
  EXPECT_EQ(form->windowTitle(), "Sec: " + kSection);
  EXPECT_EQ(d.FenceHeaders, headers);  // the section keeps its own data
  EXPECT_EQ(d.Boreholes.size(), boreholes);
  // The name, the contents and the data options change together but must make one step; with more,
  // a single undo would leave the section half switched.
  EXPECT_EQ(form->UndoList.size(), 1u);
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(Mark(env), "Modified");

  // Saved, the section opens with it.
  form->SaveXSecClick();
  // If the save failed, the row read next would still hold the old name and hide the real cause,
  // so the test stops here.
  ASSERT_TRUE(form->Saved);
  EXPECT_EQ(Scalar(env.ProjectDbPath(), "SELECT Template FROM XFence WHERE NameID = :n", {{"n", kSection}}).toString(),
            "Wide");

  // Undone, the old template is back.
  form->UndoLastChange();
  // The undo comes after a save, so saving must not clear the undo list. The name in the template,
  // the name in the data options and the blocks have to come back together, or the next save would
  // store a mixture.
  EXPECT_EQ(form->Doc().Template.Name, kDefault);
  EXPECT_EQ(form->Doc().DataOptions.Template, kDefault);
  EXPECT_EQ(form->Doc().Template.TitleBar.Rect, (TRect{50, 650, 549, 800}));
}

// ---------------------------------------------------------------------------
// The block dialogs: OK stores with one undo step and marks the template
// unsaved; Cancel leaves the template, the undo list and the saved flag.

namespace {

// One run of the dialog test. The test expects stored to be false after a cancel, true after OK
// and false again after the undo, so edit has to enter something the sample data does not already
// hold, or the case fails at its first check.
struct DialogCase {
  const char* name;
  int kind;             // 1 section, 2 template
  const char* item;     // the window's menu item
  const char* form;     // the dialog's class
  // Plays the user in the open dialog and has to press OK itself, because the handler around it
  // returns mrNone.
  std::function<void(QDialog&)> edit;
  std::function<bool(const CrossSection&)> stored;  // whether the edit arrived
};

// GoogleTest finds this by the parameter's type and prints the case name with a failure; otherwise
// it would dump the bytes of the struct. It has to stay in the namespace of DialogCase to be
// found.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class BlockDialog : public ::testing::TestWithParam<DialogCase> {};

const DialogCase kDialogs[] = {
    {"TitleBar", 2, "TitleBarTemItem", "TTemplateHeaderForm",
     [](QDialog& d) {
       auto& f = static_cast<TTemplateHeaderForm&>(d);
       // The first title is at cell (0, 1) in this dialog, whereas the first value in the
       // section's header dialog below is at (1, 0).
       f.HeaderGrid->SetCell(0, 1, QStringLiteral("Client"));
       // The grid shows page units and the template keeps hundredths of them, so 8.25 arrives as
       // 825 in place of the former 800.
       f.HeaderBlockGrid->SetCell(1, 4, QStringLiteral("8.25"));
       f.OkBtn->click();
     },
     [](const CrossSection& d) {
       return d.Template.Headers.front().Header == "Client" && d.Template.TitleBar.Rect.Bottom == 825;
     }},
    {"Legend", 2, "LegendTemItem", "TLegendTemForm",
     [](QDialog& d) {
       auto& f = static_cast<TLegendTemForm&>(d);
       f.Title->setText(QStringLiteral("Key"));
       f.AvailList->setCurrentRow(0);
       f.ToLegendBtn->click();
       f.OkBtn->click();
     },
     [](const CrossSection& d) {
       // The strata belong to the document and not to the template block. A size of exactly 1
       // relies on the base template starting without legend strata and on Gravel being first in
       // the list of available ones.
       return d.Template.Legend.Title == "Key" && d.Strata.size() == 1 && d.Strata[0].StrataName == "Gravel";
     }},
    {"PageLayout", 2, "PageLayoutItem", "TPageSetupForm",
     [](QDialog& d) {
       auto& f = static_cast<TPageSetupForm&>(d);
       // The unit is not set here: choosing A4 has to bring millimetres with it, which the check
       // below expects.
       f.Paper->PageSizeCombo->setCurrentIndex(SPage::A4);
       f.Paper->PageSizeComboChange();
       f.OKBtn->click();
     },
     [](const CrossSection& d) {
       // The paper only: the blocks keep their numbers.
       return d.Template.Page.Type == SPage::A4 && d.Template.Page.Units == SPage::Millimetres &&
              d.Template.TitleBar.Rect == TRect{50, 650, 549, 800};
     }},
    {"LocationMap", 2, "LocationMapTemItem", "TKeyMapForm",
     [](QDialog& d) {
       auto& f = static_cast<TKeyMapForm&>(d);
       // A click toggles the box, so this case relies on the map being hidden in the base
       // template.
       f.ShowMap->click();
       f.OKBtn->click();
     },
     [](const CrossSection& d) { return d.Template.KeyMap.Visible; }},
    {"SectionHeaderLines", 1, "TitleBarItem", "THeaderFooterForm",
     [](QDialog& d) {
       auto& f = static_cast<THeaderFooterForm&>(d);
       f.HeaderGrid->SetCell(1, 0, QStringLiteral("Harbour"));
       f.OkBtn->click();
     },
     [](const CrossSection& d) { return d.FenceHeaders.front().Value == "Harbour"; }},
};

} // namespace

TEST_P(BlockDialog, OkStoresAsOneUndoStepAndMarksTheDocumentCancelLeavesIt) {
  const DialogCase& c = GetParam();
  Env env;
  TFenceDiagramForm* form = c.kind == 1 ? env.OpenSection(kSection) : env.OpenTemplate(kDefault);
  ASSERT_NE(form, nullptr);
  // The starting point has to be a saved document, or the later checks of the flag would say
  // nothing about the dialog.
  ASSERT_TRUE(form->Saved);
  QAction* item = form->MenuItem(QString::fromLatin1(c.item));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  // Full copies taken before the first dialog, to compare with after the cancel and after the
  // undo.
  const STemplate before = form->Doc().Template;
  const std::vector<SFenceHeader> headers = form->Doc().FenceHeaders;
  const std::size_t strata = form->Doc().Strata.size();

  // Opening the document may have shown dialogs of its own; clearing the list lets the next check
  // name exactly one.
  env.modals.clear();
  item->trigger();  // no handler: cancelled
  EXPECT_EQ(env.modals, QStringList{QString::fromLatin1(c.form)});
  EXPECT_FALSE(c.stored(form->Doc()));
  EXPECT_EQ(form->Doc().Template.TitleBar.Rect, before.TitleBar.Rect);
  EXPECT_EQ(form->Doc().Template.Headers.size(), before.Headers.size());
  EXPECT_EQ(form->Doc().FenceHeaders, headers);
  EXPECT_TRUE(form->UndoList.empty());
  EXPECT_TRUE(form->Saved);

  // The case is captured by reference, which is sound because GoogleTest keeps the parameter for
  // the whole run of the test.
  env.forms[QString::fromLatin1(c.form)] = [&c](QDialog& d) {
    c.edit(d);
    return int(plat::mrNone);
  };
  item->trigger();
  EXPECT_TRUE(c.stored(form->Doc()));
  EXPECT_EQ(form->UndoList.size(), 1u);
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(Mark(env), "Modified");
  // The messages are not cleared in this test, so the check also covers opening the document and
  // the cancelled run.
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();

  // The undo step brings everything back, the legend strata too.
  form->UndoLastChange();
  EXPECT_FALSE(c.stored(form->Doc()));
  // The legend case adds a stratum outside the template block, so an undo step that restored the
  // template alone would fail here.
  EXPECT_EQ(form->Doc().Strata.size(), strata);
  EXPECT_EQ(form->Doc().FenceHeaders, headers);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, BlockDialog, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& i) { return std::string(i.param.name); });

// OK without a change in the title-bar and legend dialogs changes nothing:
// no undo step, the template stays saved, also for positions whose page units
// have no exact binary form (1.13 is 1.1299..., 0.29 is 0.28999...).
TEST(TemplateWindow, AnUnchangedOkInTheTitleBarAndLegendDialogsTakesNoStepAndMarksNothing) {
  Env env;
  {
    // The connection has a scope of its own and is gone before the window opens the template.
    plat::Database db;
    db.Open(env.ProgramDbPath());
    STemplate t;
    OpenTemplate(db, kDefault, t, false);
    // For example, 29 is shown as 0.29, and 0.29 * 100 in double arithmetic is 28.999999999999996,
    // which cuts to 28. Likewise 57 would become 56 and 113 would become 112. Numbers such as 50
    // or 800 survive that trip and would not show the drift.
    t.TitleBar.Rect = {29, 57, 1005, 1113};
    t.Headers = {{QStringLiteral("Client"), 113, 29}, {QStringLiteral("Site"), 227, 58}};
    t.Legend.Rect = {113, 1129, 2005, 1227};
    t.Legend.TitleX = 114;
    t.Legend.TitleY = 1133;
    t.Legend.ColumnWidth = 29;
    // The strata of the base template are passed along, so the legend dialog opens on the same
    // list it would show for Default.
    ASSERT_TRUE(SaveTemplate(db, QStringLiteral("Drifting"), true, t, ReadTemplateLegendStrata(db, kDefault)));
  }
  TFenceDiagramForm* form = env.OpenTemplate(QStringLiteral("Drifting"));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->Saved);
  const STemplate before = form->Doc().Template;
  const std::size_t strata = form->Doc().Strata.size();
  env.forms["TTemplateHeaderForm"] = [](QDialog& d) {
    static_cast<TTemplateHeaderForm&>(d).OkBtn->click();
    return int(plat::mrNone);
  };
  env.forms["TLegendTemForm"] = [](QDialog& d) {
    static_cast<TLegendTemForm&>(d).OkBtn->click();
    return int(plat::mrNone);
  };
  env.modals.clear();
  for (const char* item : {"TitleBarTemItem", "LegendTemItem"}) form->MenuItem(QString::fromLatin1(item))->trigger();
  // Proves that both dialogs really opened; without it, a command that did nothing would pass the
  // checks that nothing changed.
  EXPECT_EQ(env.modals, (QStringList{"TTemplateHeaderForm", "TLegendTemForm"}));
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  EXPECT_TRUE(form->UndoList.empty());
  EXPECT_TRUE(form->Saved);
  EXPECT_NE(Mark(env), "Modified");
  EXPECT_EQ(form->Doc().Template.TitleBar.Rect, before.TitleBar.Rect);
  ASSERT_EQ(form->Doc().Template.Headers.size(), 2u);
  EXPECT_EQ(form->Doc().Template.Headers[0].X, 113);
  EXPECT_EQ(form->Doc().Template.Headers[1].Y, 58);
  EXPECT_EQ(form->Doc().Template.Legend.Rect, before.Legend.Rect);
  EXPECT_EQ(form->Doc().Template.Legend.ColumnWidth, 29);
  EXPECT_EQ(form->Doc().Strata.size(), strata);
}

TEST(TemplateWindow, TheTemplateCommandsOpenTheirDialogsFromMenuAndPopup) {
  Env env;
  TFenceDiagramForm* form = env.OpenTemplate(kDefault);
  ASSERT_NE(form, nullptr);
  // Pairs of a menu item and the dialog class it must open. The first two are the popup versions
  // of items whose main menu entries the dialog cases above already use.
  const std::pair<const char*, const char*> items[] = {
      {"TitleBarTemPopup", "TTemplateHeaderForm"}, {"LegendTemPopup", "TLegendTemForm"},
      {"ParagraphTextTemItem", "TParagraphTextForm"}, {"BitmapsTemItem", "TLogBitmapsForm"},
      {"LinesTemItem", "TAddLineForm"},           {"RectanglesTemItem", "TRectangleForm"}};
  for (const auto& [item, dialog] : items) {
    SCOPED_TRACE(item);
    // Cleared on each pass, because the check compares the whole list with a single name.
    env.modals.clear();
    QAction* a = form->MenuItem(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_EQ(env.modals, QStringList{QString::fromLatin1(dialog)});
  }
  // The section's "Title Bar" popup item.
  TFenceDiagramForm* section = env.OpenSection(kSection);
  ASSERT_NE(section, nullptr);
  env.modals.clear();
  section->MenuItem(QStringLiteral("TitleBarPopup"))->trigger();
  EXPECT_EQ(env.modals, QStringList{"THeaderFooterForm"});
}

// ---------------------------------------------------------------------------
// Bad and damaged input

// A custom page of no size is refused in the dialog; the template keeps
// its paper.
TEST(TemplateWindow, PageLayoutRefusesAPageOfNoSize) {
  Env env;
  TFenceDiagramForm* form = env.OpenTemplate(kDefault);
  ASSERT_NE(form, nullptr);
  const SPage before = form->Doc().Template.Page;
  env.forms["TPageSetupForm"] = [](QDialog& d) {
    auto& f = static_cast<TPageSetupForm&>(d);
    f.Paper->PageSizeCombo->setCurrentIndex(SPage::Custom);
    f.Paper->PageSizeComboChange();  // 0 x 0 mm
    // The refusal leaves the dialog usable, so the second attempt follows in the same run and
    // brings the second of the two messages expected below.
    f.OKBtn->click();
    // The height entered next is a proper one, so the second refusal can come from nothing but the
    // negative width.
    f.Paper->PaperWidth->setText(QStringLiteral("-8.5"));
    f.Paper->PaperHeight->setText(QStringLiteral("11"));
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  form->MenuItem(QStringLiteral("PageLayoutItem"))->trigger();
  EXPECT_EQ(env.messages.size(), 2);
  for (const QString& m : env.messages) EXPECT_TRUE(m.startsWith("Error - Page Size|")) << m.toStdString();
  const SPage& page = form->Doc().Template.Page;
  EXPECT_EQ(page.Type, before.Type);
  EXPECT_EQ(page.Width, before.Width);
  EXPECT_EQ(page.Height, before.Height);
  EXPECT_EQ(page.Units, before.Units);
  // A refused page must leave no trace: an undo step that restores the same paper would also mark
  // the template as changed.
  EXPECT_TRUE(form->UndoList.empty());
  EXPECT_TRUE(form->Saved);
}

// A location map whose margin leaves no room inside its block is refused.
TEST(TemplateWindow, LocationMapRefusesAMarginOfHalfTheBlock) {
  Env env;
  TFenceDiagramForm* form = env.OpenTemplate(kDefault);
  ASSERT_NE(form, nullptr);
  env.forms["TKeyMapForm"] = [](QDialog& d) {
    auto& f = static_cast<TKeyMapForm&>(d);
    // Checked first because a click toggles: on a map already shown it would hide it.
    if (!f.ShowMap->isChecked()) f.ShowMap->click();
    // Half of 2 is 1, and the margin has to be less than half, so this is the smallest refused
    // value: 1 on both sides uses up the whole width.
    f.SetCell(f.Grid, 5, QStringLiteral("1"));  // the block is 2 x 2
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  form->LocationMapClick();
  EXPECT_EQ(env.messages, QStringList{"Error - Location Map Margin|The margin of the location map must be at least 0 "
                                      "and less than half the width and half the height of its block."});
  // The stored margin is in hundredths, so 25 is a quarter of a page unit. The entered 1 would
  // have arrived as 100.
  EXPECT_EQ(form->Doc().Template.KeyMap.Margin, 25);
  EXPECT_TRUE(form->UndoList.empty());
}

// A stored location map whose margin is half its block or more: the page
// asks the map for no plan, whatever the block holds.
TEST(TemplateWindow, ASectionAsksNoMapWhereTheMarginLeavesNoRoom) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  int requests = 0;
  // Replaces the view's request for a plan by a counter, so the test needs no map to answer it.
  form->View.RequestKeyMap = [&requests](tagMAPINFO&) { ++requests; };
  SKeyMap& key = form->Doc().Template.KeyMap;
  key.Visible = true;
  // The block is 200 wide and high. A margin of 100 leaves 200 - 2 * 100 = 0, and 150 leaves -100.
  // The values are written into the document directly, since the dialog refuses them.
  key.Rect = {50, 50, 250, 250};
  for (int margin : {100, 150}) {
    key.Margin = margin;
    form->RepaintPage();
  }
  EXPECT_EQ(requests, 0);
  // One less than half leaves 200 - 2 * 99 = 2, so the plan is asked for once. This shows that the
  // zero above comes from the margin and not from a map that is never drawn.
  key.Margin = 99;
  form->RepaintPage();
  EXPECT_EQ(requests, 1);
}

// A template whose section length unit reads as 0 (millimetres, no unit a
// section is measured in) is designed in metres, once said.
TEST(TemplateWindow, ATemplateWithoutALengthUnitIsDesignedInMetres) {
  Env env;
  // The unit is changed in the database before the template is opened, because it is while opening
  // that it is checked and replaced.
  env.window->CordwaneDB->Execute(QStringLiteral("UPDATE TemplateFence SET FXSecUnits = 0 WHERE Name = 'Default'"));
  TFenceDiagramForm* form = env.OpenTemplate(kDefault);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(env.messages, QStringList{"Warning|The template \"Default\" names no section length unit (metres or "
                                      "feet); metres are used."});
  EXPECT_EQ(form->Doc().Template.Fence.FXSecUnits, 2);
  EXPECT_EQ(form->Doc().DataOptions.XSecUnits, 2);
}

// Rows of a template gone from the database: the dialogs show zeros and
// refuse to store a block without size.
TEST(TemplateWindow, ATemplateWithMissingRowsOpensAndItsDialogsRefuseEmptyBlocks) {
  Env env;
  // The rows in the other template tables stay, so the template can still be opened by its name
  // while its title bar, legend and page have nothing stored.
  for (const char* table : {"TemplateTitleBar", "TemplateLegend", "TemplatePage"})
    env.window->CordwaneDB->Execute(QStringLiteral("DELETE FROM %1 WHERE Name = 'Default'").arg(QLatin1String(table)));
  TFenceDiagramForm* form = env.OpenTemplate(kDefault);
  ASSERT_NE(form, nullptr);
  // Whatever opening the damaged template says is not the subject here; the list checked below is
  // to hold the two refusals alone, in the order in which the dialogs are run.
  env.messages.clear();
  env.forms["TTemplateHeaderForm"] = [](QDialog& d) {
    auto& f = static_cast<TTemplateHeaderForm&>(d);
    EXPECT_EQ(f.HeaderBlockGrid->Cell(1, 1), "0");
    f.OkBtn->click();
    return int(plat::mrNone);
  };
  env.forms["TLegendTemForm"] = [](QDialog& d) {
    static_cast<TLegendTemForm&>(d).OkBtn->click();
    return int(plat::mrNone);
  };
  form->TitleBarTemBtnClick();
  form->LegendTemBtnClick();
  EXPECT_EQ(env.messages,
            (QStringList{
                "Error - Header Block Location|The location of the header block has not been entered properly.",
                "Error - Leader Block Location|The location of the legend block has not been entered properly."}));
  EXPECT_TRUE(form->UndoList.empty());
  EXPECT_TRUE(form->Saved);
}

// ---------------------------------------------------------------------------
// The template password and the designer's saves

TEST(TemplatePasswordAndDesign, AChangeSavesTheDesignAndTheWindowCountsAsSaved) {
  Env env;
  TFenceDiagramForm* form = env.OpenTemplate(kDefault);
  ASSERT_NE(form, nullptr);
  env.forms["TScaleBarForm"] = [](QDialog& d) {
    auto& f = static_cast<TScaleBarForm&>(d);
    f.TitleEdit->setText(QStringLiteral("Metres"));
    f.OkBtn->click();
    return int(plat::mrNone);
  };
  // Makes an unsaved change to the design first, so that the password change has something to
  // store besides the password.
  form->ScaleBarTemBtnClick();
  ASSERT_FALSE(form->Saved);
  env.forms["TChgPasswordFrm"] = [](QDialog& d) {
    auto& f = static_cast<TChgPasswordFrm&>(d);
    f.nPass1Box->setText("secret");
    f.nPass2Box->setText("secret");
    f.OKBtn1->click();
    return int(plat::mrNone);
  };
  env.window->Action(QStringLiteral("ChangeTemplatePassword"))->trigger();
  // What the window holds is what is stored.
  EXPECT_TRUE(form->Saved);
  env.messages.clear();
  // Closing a template with unsaved changes would ask about them, so silence here confirms the
  // Saved flag from the user's side.
  env.window->Action(QStringLiteral("CloseTemplateMenuItem"))->trigger();
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
}

TEST(TemplatePasswordAndDesign, TheDesignersSavesKeepThePassword) {
  Env env;
  // The stored form is kept and later compared letter by letter, so a save that drops the password
  // or writes a changed form of it fails.
  const QString stored = shell::StoredPasswordForm(QStringLiteral("secret"));
  env.window->CordwaneDB->Execute(QStringLiteral("UPDATE TemplateFence SET Password = :P WHERE Name = 'Default'"),
                                  {{QStringLiteral("P"), stored}});
  // The second argument answers the password question asked when a protected template is opened
  // for design.
  TFenceDiagramForm* form = env.OpenTemplate(kDefault, QStringLiteral("secret"));
  ASSERT_NE(form, nullptr);
  env.forms["TTemplateHeaderForm"] = [](QDialog& d) {
    auto& f = static_cast<TTemplateHeaderForm&>(d);
    f.HeaderGrid->SetCell(0, 1, QStringLiteral("Client"));
    f.OkBtn->click();
    return int(plat::mrNone);
  };
  form->TitleBarTemBtnClick();
  form->SaveTemplateClick();
  ASSERT_TRUE(form->Saved);
  AnswerTemplateName(env, QStringLiteral("Copy"));
  // Save and Save As are both checked: the first writes over rows that hold the password, the
  // second makes new rows that have to receive it.
  form->SaveAsTemplateClick();
  for (const char* name : {"Default", "Copy"})
    EXPECT_EQ(Scalar(env.ProgramDbPath(), "SELECT Password FROM TemplateFence WHERE Name = :N", {{"N", name}}).toString(),
              stored)
        << name;
  env.window->Action(QStringLiteral("CloseTemplateMenuItem"))->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Opening it for design still asks.
  env.modals.clear();
  EXPECT_EQ(env.OpenTemplate(QStringLiteral("Copy"), QStringLiteral("wrong")), nullptr);
  // Shows that the failed opening came from the password question and not from a missing template.
  EXPECT_TRUE(env.modals.contains("TPasswordForm"));
  TFenceDiagramForm* copy = env.OpenTemplate(QStringLiteral("Copy"), QStringLiteral("secret"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Doc().Template.Headers.front().Header, "Client");
}

// A new template has no stored rows to keep a password in.
TEST(TemplatePasswordAndDesign, ANewTemplateIsSavedBeforeItGetsAPassword) {
  Env env;
  AnswerNewTemplate(env, 1, SPage::Letter, 0);
  env.window->Action(QStringLiteral("NewTemplate"))->trigger();
  ASSERT_NE(env.Active(), nullptr);
  // The dialog that made the template is on the list by now and is not of interest here.
  env.modals.clear();
  env.window->Action(QStringLiteral("ChangeTemplatePassword"))->trigger();
  // The refusal comes before the dialog, so the user does not type a password that could not be
  // kept.
  EXPECT_FALSE(env.modals.contains("TChgPasswordFrm"));
  EXPECT_EQ(env.messages, QStringList{"Error - Template Not Saved|Save the new template under a name before you give "
                                      "it a password."});
  // The message alone is not enough: no row for a template without a name may have been written on
  // the way.
  EXPECT_EQ(Scalar(env.ProgramDbPath(), "SELECT COUNT(*) FROM TemplateFence WHERE Name = ''").toInt(), 0);
}
