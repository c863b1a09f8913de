// Printing, the map extents, the borehole double-click, refreshing the logs
// and the template password, through the editor window and the main window.
#include "EditorTestSupport.h"

#include "FloatEdit.h"
#include "editor/MapExtentsForm.h"
#include "shell/CrossSecName.h"
#include "shell/Passwords.h"
#include "templates/ChgPasswordFrm.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

using editortest::Env;
using editortest::Scalar;

namespace {
const QString kSection = QString::fromLatin1(schema::kSampleSection);

// A missing file fails at open, and the later conditions are then skipped. The size test keeps a
// file with little more than the header from passing.
bool IsPdf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 100;
}
} // namespace

TEST(EditorPrinting, PrintsToAPdfInThePagesOrientationAndRestoresTheView) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  // Zooming first moves the view off its default, so a print that merely reset the zoom to 1 would
  // fail the check for 1.25.
  form->ZoomInBtnClick();
  const TRect pageRect = form->Doc().Template.Page.PageRect;
  const double unitsX = form->View.Geo.UnitsPerPixelX;
  // Both directions run on the same window, so the second pass also starts from the state the
  // first one left behind.
  for (int direction : {int(SPage::Landscape), int(SPage::Portrait)}) {
    SCOPED_TRACE(direction);
    form->Doc().Template.Page.Direction = std::uint8_t(direction);
    const QString file = cwtest::TempDir("print") + "/page.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // The test never sets the printer's orientation. It must come from the page's Direction in
    // here, which the check on the page layout relies on.
    form->PrintStrata(printer);
    EXPECT_TRUE(IsPdf(file));
    EXPECT_EQ(printer.docName(), "Sec: " + kSection);
    EXPECT_EQ(printer.pageLayout().orientation(),
              direction == SPage::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    // The screen view is as before.
    EXPECT_EQ(form->Zoom, 1.25);
    EXPECT_EQ(form->Doc().Template.Page.PageRect, pageRect);
    EXPECT_EQ(form->View.DeviceScaleX, 1.0);
    EXPECT_EQ(form->View.DeviceScaleY, 1.0);
    EXPECT_EQ(form->View.LineScale, 1.0);
    EXPECT_EQ(form->View.PointScale, 0.0);
    EXPECT_EQ(form->View.TextScale, 0.0);
    EXPECT_FALSE(form->View.Printing);
    EXPECT_DOUBLE_EQ(form->View.Geo.UnitsPerPixelX, unitsX);
  }
}

TEST(EditorPrinting, TheMainWindowsPrintCommandAsksAndPrintsTheActiveWindow) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  const QString file = cwtest::TempDir("print") + "/main.pdf";
  // Sets up the printer that belongs to the dialog, so the PDF only appears if the command prints
  // with that same printer.
  env.forms["QPrintDialog"] = [file](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return int(plat::mrOk);
  };
  ASSERT_TRUE(env.window->Action("FilePrintItem")->isEnabled());
  env.window->Action("FilePrintItem")->trigger();
  EXPECT_TRUE(env.modals.contains("QPrintDialog"));
  EXPECT_TRUE(IsPdf(file));
  // Cancelled: nothing printed.
  const QString other = cwtest::TempDir("print") + "/none.pdf";
  // Gives the printer a new file name before cancelling, so that printing in spite of Cancel would
  // leave a file to find.
  env.forms["QPrintDialog"] = [other](QDialog& d) {
    static_cast<QPrintDialog&>(d).printer()->setOutputFileName(other);
    return int(plat::mrCancel);
  };
  env.window->Action("PrintBtn")->trigger();
  EXPECT_FALSE(QFile::exists(other));
}

TEST(EditorMapExtents, OkStoresTheFourValuesCancelKeepsThem) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  DataOptions& o = form->Doc().DataOptions;
  // Four different values, so that two mixed-up fields would show. Horizontal is E and vertical is
  // N, and 1.0 appears as "1.00".
  o.Emin = 1.0, o.Emax = 2.0, o.Nmin = 3.0, o.Nmax = 4.0;
  QStringList shown;
  env.forms["TMapExtentsForm"] = [&](QDialog& d) {
    auto& f = static_cast<TMapExtentsForm&>(d);
    shown = {f.MinHorValue->text(), f.MaxHorValue->text(), f.MinVertValue->text(), f.MaxVertValue->text()};
    // The texts are changed before Cancel to prove that typed values are dropped, not just that
    // unchanged ones survive.
    f.MinHorValue->setText("10.5");
    f.MaxVertValue->setText("99");
    return int(plat::mrCancel);
  };
  form->LocationMapItemClick();
  EXPECT_EQ(shown, (QStringList{"1.00", "2.00", "3.00", "4.00"}));
  EXPECT_EQ(o.Emin, 1.0);
  EXPECT_EQ(o.Nmax, 4.0);
  EXPECT_TRUE(form->UndoList.empty());
  env.forms["TMapExtentsForm"] = [](QDialog& d) {
    auto& f = static_cast<TMapExtentsForm&>(d);
    f.MinHorValue->setText("10.5");
    f.MaxVertValue->setText("99");
    // Clicking the button runs the dialog's own OK code, which reads the texts. Returning mrNone
    // then leaves the result to the dialog; returning mrOk would not click the button.
    f.OkBtn->click();
    return int(plat::mrNone);
  };
  form->LocationMapItemClick();
  EXPECT_EQ(o.Emin, 10.5);
  EXPECT_EQ(o.Emax, 2.0);
  EXPECT_EQ(o.Nmin, 3.0);
  EXPECT_EQ(o.Nmax, 99.0);
  EXPECT_EQ(form->UndoList.size(), 1u);  // the extents are an undo step
}

TEST(EditorDoubleClick, ABoreholeGoesToTheLogProgramWithAnArgumentList) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  const QString program = cwtest::TempDir("lodrin") + "/Lodrin4";
  // An empty file is enough, because the command only needs the program to exist; the start itself
  // is replaced below.
  QFile(program).open(QIODevice::WriteOnly);
  struct Started {
    QString program;
    QStringList arguments;
  };
  QList<Started> started;
  bool startWorks = true;
  // Takes the place of the real start, so no process runs. startWorks is captured by reference,
  // which lets each case choose the outcome without a new function.
  form->StartProgram = [&](const QString& p, const QStringList& a) {
    started << Started{p, a};
    return startWorks;
  };
  const TRect r = form->BoreholeColumnRect(1);
  ASSERT_GT(r.Width(), 0);
  ASSERT_GT(r.Height(), 0);
  // ImageDblClick takes no coordinates and works from MouseX and MouseY, so they must be set
  // before the call. The centre of column 1 belongs to Boreholes[1], as the next check confirms.
  form->MouseX = (r.Left + r.Right) / 2;
  form->MouseY = (r.Top + r.Bottom) / 2;
  ASSERT_EQ(form->BoreholeAtPoint(form->MouseX, form->MouseY), 1);
  const QString number = form->Doc().Boreholes[1].BoreholeNumber;
  const QString question = "Edit Borehole|Edit borehole " + number + " in Lodrin?";

  struct Case {
    const char* what;
    QString setting;
    int answer;
    bool works;
    int starts;
    QString error;
  };
  // The order of the steps shows in the starts column. A missing program is reported after the
  // question but before any start, so it counts 0; one that fails to start has been tried, so it
  // counts 1.
  const Case cases[] = {
      {"no", program, plat::IDNO, true, 0, QString()},
      {"yes", program, plat::IDYES, true, 1, QString()},
      {"missing program", program + ".gone", plat::IDYES, true, 0, "Error|Cannot find Lodrin program."},
      {"not startable", program, plat::IDYES, false, 1, "Error|Cannot open Lodrin program."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.messages.clear();
    started.clear();
    Prefs().LodrinProgram = c.setting;
    startWorks = c.works;
    // One reply per case, for the single question a double-click on a borehole asks.
    env.answers = {c.answer};
    form->ImageDblClick();
    ASSERT_FALSE(env.messages.isEmpty());
    EXPECT_EQ(env.messages[0], question);
    EXPECT_EQ(started.size(), c.starts);
    if (c.starts) {
      EXPECT_EQ(started[0].program, program);
      // The project id and the borehole number, each exactly one argument.
      EXPECT_EQ(started[0].arguments, (QStringList{env.installed.projectId, number}));
    }
    EXPECT_EQ(env.messages.contains(c.error), !c.error.isEmpty());
  }
  // Away from every borehole nothing is asked.
  env.messages.clear();
  form->MouseX = 1;
  form->MouseY = 1;
  form->ImageDblClick();
  EXPECT_TRUE(env.messages.isEmpty());
}

TEST(EditorDoubleClick, ArgumentListKeepsBlanksAndQuotesInsideOneArgument) {
  // Quotes and ampersands pass through unescaped, because the arguments stay separate list entries
  // and are not joined into a command line.
  EXPECT_EQ(LodrinArguments("Project 1", "BH \"7\" & x"), (QStringList{"Project 1", "BH \"7\" & x"}));
}

TEST(EditorRefreshLodrin, ReReadsTheActiveSectionByName) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  ASSERT_FALSE(form->Doc().Boreholes.empty());
  const std::size_t layers = form->Doc().Boreholes[0].LogLayers.size();
  ASSERT_GT(layers, 0u);
  // Damages the document in two ways, an emptied log and a dropped borehole, so that only a real
  // re-read can bring back both the layer count and the five boreholes.
  form->Doc().Boreholes[0].LogLayers.clear();
  form->Doc().Boreholes.pop_back();
  form->Saved = false;
  ASSERT_TRUE(env.window->Action("RefreshLodrin")->isEnabled());
  env.answers = {plat::IDYES};  // the unsaved changes may go
  env.window->Action("RefreshLodrin")->trigger();
  EXPECT_EQ(form->Doc().Boreholes.size(), 5u);
  EXPECT_EQ(form->Doc().Boreholes[0].LogLayers.size(), layers);
  EXPECT_EQ(form->windowTitle(), "Sec: " + kSection);
  EXPECT_TRUE(form->Saved);  // the window holds the section as stored
  // The same window is still the active one: the refresh fills it again instead of opening
  // another.
  EXPECT_EQ(env.Active(), form);
}

namespace {
// Works the change-password dialog with the three texts; returns its answer.
std::function<int(QDialog&)> TypePasswords(QString current, QString first, QString second) {
  // Captures by value, because the function is stored in env.forms and runs long after the
  // parameters are gone.
  return [=](QDialog& d) {
    auto& f = static_cast<TChgPasswordFrm&>(d);
    f.CurPass->setText(current);
    f.nPass1Box->setText(first);
    f.nPass2Box->setText(second);
    f.OKBtn1->click();
    return int(plat::mrNone);
  };
}
// Reads the row itself and not the open window, so the checks see what was really written.
QString StoredPassword(Env& env) {
  return Scalar(env.ProgramDbPath(), "SELECT Password FROM TemplateFence WHERE Name = :N", {{"N", "Default"}})
      .toString();
}
} // namespace

TEST(EditorTemplatePassword, ChangeSetsThePasswordThatOpeningThenAsksFor) {
  Env env;
  // A section window is not a template: the command does nothing.
  ASSERT_NE(env.OpenSection(kSection), nullptr);
  env.modals.clear();
  env.window->Action("ChangeTemplatePassword")->trigger();
  EXPECT_FALSE(env.modals.contains("TChgPasswordFrm"));

  TFenceDiagramForm* form = env.OpenTemplate("Default");
  ASSERT_NE(form, nullptr) << env.messages.join("\n").toStdString();
  EXPECT_EQ(form->EditMode, 2);
  EXPECT_EQ(form->windowTitle(), "Tem: Default");
  EXPECT_EQ(form->Menu, form->TemMenu);
  EXPECT_TRUE(env.window->Action("ChangeTemplatePassword")->isEnabled());
  form->Saved = false;  // a pending design change is written with the password

  // The current password is left empty because none is set yet. The blanks around the first entry
  // are trimmed: " secret " agrees with "secret", and the trimmed text is what matches the stored
  // hash.
  env.forms["TChgPasswordFrm"] = TypePasswords("", " secret ", "secret");
  env.window->Action("ChangeTemplatePassword")->trigger();
  EXPECT_TRUE(env.messages.contains("Cordwane|You have successfully changed the template password. "))
      << env.messages.join("\n").toStdString();
  EXPECT_EQ(env.window->StatusPanel(2)->text(), "Saved");
  EXPECT_TRUE(form->Saved);  // the pending change was written with the password
  const QString stored = StoredPassword(env);
  EXPECT_TRUE(shell::IsHashedPassword(stored)) << stored.toStdString();
  EXPECT_TRUE(shell::PasswordMatches("secret", stored));
  // The open document must carry the same hash as the row.
  EXPECT_EQ(form->Doc().Template.Password, stored);

  // Once its window is closed, opening the template for design asks for the
  // password.
  env.answers = {plat::IDNO};
  env.window->Action("CloseTemplateMenuItem")->trigger();
  // Counts only template windows. The section window from the start of the test is still open, but
  // its EditMode is not 2, and children of another class fail the cast.
  const auto templateWindows = [&env] {
    int n = 0;
    for (QWidget* w : env.window->Children())
      if (auto* f = qobject_cast<TFenceDiagramForm*>(w); f && f->EditMode == 2) ++n;
    return n;
  };
  ASSERT_EQ(templateWindows(), 0);
  env.modals.clear();
  TFenceDiagramForm* again = env.OpenTemplate("Default", "wrong");
  EXPECT_TRUE(env.modals.contains("TPasswordForm"));
  EXPECT_EQ(templateWindows(), 0);  // refused: no window
  again = env.OpenTemplate("Default", "secret");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->EditMode, 2);
  EXPECT_EQ(templateWindows(), 1);

  // Removing it: the right current password and two empty entries.
  env.forms["TChgPasswordFrm"] = TypePasswords("secret", "", "");
  env.window->Action("ChangeTemplatePassword")->trigger();
  // A null column and an empty one both pass, since QString compares them as equal.
  EXPECT_EQ(StoredPassword(env), QString());
}

TEST(EditorTemplatePassword, TheDialogRefusesWrongEntriesAndGivesUpAfterFourAttempts) {
  Env env;
  TFenceDiagramForm* form = env.OpenTemplate("Default");
  ASSERT_NE(form, nullptr);
  {
    plat::Database db;
    db.Open(env.ProgramDbPath());
    // The row changes after the template was opened. That "old" is accepted further down therefore
    // shows that the command checks against the stored value and not against what the window
    // loaded.
    db.Execute("UPDATE TemplateFence SET Password = 'old' WHERE Name = 'Default'");  // an older plain value
  }
  const QString confirm = "Error|ERROR: Incorrect Confirmation of New Password!!";
  const QString wrong = "Error|ERROR: You have entered an incorrect current password!!";
  struct Attempt {
    const char* current;
    const char* first;
    const char* second;
    QString message;
  };
  // The confirmation is checked first, also when the current one is wrong.
  const Attempt attempts[] = {{"nope", "a", "b", confirm},
                              {"nope", "a", "a", wrong},
                              {"old", "a", "b", confirm},
                              {"OLD", "x", "x", wrong}};
  int result = -1;
  env.forms["TChgPasswordFrm"] = [&](QDialog& d) {
    auto& f = static_cast<TChgPasswordFrm&>(d);
    int i = 0;
    for (const Attempt& a : attempts) {
      // The property has no value until the dialog ends, so this proves it is still open before
      // each of the four attempts.
      EXPECT_FALSE(d.property("cwModalResult").isValid()) << "closed before attempt " << i;
      f.CurPass->setText(a.current);
      f.nPass1Box->setText(a.first);
      f.nPass2Box->setText(a.second);
      f.OKBtn1->click();
      EXPECT_EQ(env.messages.value(i), a.message) << i;
      ++i;
    }
    // Read only after the last click, when the fourth failure has set it. Returning mrNone lets
    // that result stand.
    result = d.property("cwModalResult").toInt();
    return int(plat::mrNone);
  };
  // Must come right before the command, because the function compares message i with attempt i,
  // counting from 0.
  env.messages.clear();
  env.window->Action("ChangeTemplatePassword")->trigger();
  EXPECT_EQ(result, int(plat::mrCancel));  // the fourth failure gives up
  EXPECT_EQ(StoredPassword(env), "old");
  EXPECT_NE(env.window->StatusPanel(2)->text(), "Saved");

  // The older plain password is accepted and replaced by its hashed form.
  env.messages.clear();
  // Blanks are trimmed from the current password and from the second entry as well, so " old" and
  // "new " are both accepted.
  env.forms["TChgPasswordFrm"] = TypePasswords(" old", "new", "new ");
  env.window->Action("ChangeTemplatePassword")->trigger();
  const QString stored = StoredPassword(env);
  EXPECT_TRUE(shell::IsHashedPassword(stored));
  EXPECT_TRUE(shell::PasswordMatches("new", stored));
}

TEST(EditorDoubleClick, AStratumUnderThePointerIsSelectedPastHiddenStrata) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr);
  auto& strata = form->Doc().Strata;
  ASSERT_GE(strata.size(), 3u);
  strata[0].Hidden = true;  // no entry in the name list
  // Has to follow the change of Hidden, since the name list is built here from the strata that are
  // visible.
  form->CreateStrataList();
  // With every region emptied and only strata[2] given the square from 0 to 20, the point 5, 5 can
  // hit no other stratum.
  for (StrataStruct& s : strata) s.Region.Clear();
  strata[2].Region.Set(QRegion(0, 0, 20, 20));
  form->MouseX = 5;
  form->MouseY = 5;
  // A borehole under the point would bring up the question about editing it, so the test first
  // makes sure there is none.
  ASSERT_EQ(form->BoreholeAtPoint(5, 5), -1);
  form->ImageDblClick();
  EXPECT_TRUE(env.messages.isEmpty());
  EXPECT_TRUE(form->StrataSelected);
  ASSERT_NE(form->StrataCombo, nullptr);
  // Position 2 of the list: the second visible stratum.
  EXPECT_EQ(form->StrataCombo->currentIndex(), 2);
  // The name tells which stratum was meant. List position 2 and vector index 2 agree here only
  // because the hidden stratum takes one entry away while the list has one entry ahead of its
  // strata.
  EXPECT_EQ(form->StrataCombo->currentText(), strata[2].StrataName);
  EXPECT_EQ(form->View.Geo.CurrentStrata, 2);
}
