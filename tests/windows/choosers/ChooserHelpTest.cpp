// The Help buttons (and F1) of the choosers: one click opens one help page,
// the dialog's own topic, with nothing opened before it.
#include "ChooserTestSupport.h"
#include "Help.h"
#include "OpenUrl.h"
#include "PrintQString.h"
#include "shell/NewTemplateForm.h"
#include "shell/OpenXSecForm.h"
#include "shell/SelectBoreholesForm.h"
#include "shell/SelectTemplateForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace choosertest;

namespace {

// Records the pages the desktop is asked to open.
struct OpenedPages {
  QStringList pages;  // file names
  // Installing the recorder hands back the opener it replaces, which is kept so the destructor can
  // put it back. The lambda holds this object's address, so a recorder has to stay where it was
  // built. Returning true reports the page as opened.
  plat::UrlOpener old = plat::SetUrlOpener([this](const QUrl& url) {
    pages << QFileInfo(url.toLocalFile()).fileName();
    return true;
  });
  ~OpenedPages() { plat::SetUrlOpener(old); }
};

QString PageOf(plat::HelpContext context) { return QString::number(int(context)) + QStringLiteral(".html"); }

} // namespace

TEST(ChooserHelp, OneClickOnHelpOpensOnePageOfTheDialogsTopic) {
  plat::SetHelpFolder(QString());  // the pages installed beside the program
  // With no handler installed, a help request goes on to the URL opener, which is where the
  // recorder sits.
  const plat::HelpHandler noHandler = plat::SetHelpHandler(nullptr);
  Person person;  // the empty lists' warnings are answered
  Answering answering(person);
  auto projectDb = MakeProjectDb();
  auto programDb = MakeProgramDb();
  const QString contents = QString::fromLatin1(plat::HelpContentsPage());
  struct Case {
    const char* dialog;
    std::function<std::unique_ptr<QDialog>()> make;
    QStringList pages;  // opened by one click, and by F1
  };
  // Each dialog is built by its own function only when its turn comes. The template chooser
  // appears twice because its mode fields differ, yet both must lead to the same topic. The last
  // dialog is expected to open the contents page.
  const Case cases[] = {
      {"section chooser", [&] { return std::make_unique<shell::TOpenXSecForm>(*projectDb); },
       {PageOf(shell::TOpenXSecForm::HelpContext)}},
      {"template chooser", [&] { return std::make_unique<shell::TSelectTemplateForm>(*programDb); },
       {PageOf(shell::TSelectTemplateForm::HelpTopic)}},
      {"template chooser of a new section",
       [&] {
         auto f = std::make_unique<shell::TSelectTemplateForm>(*programDb);
         f->ChooserMode = 0;
         f->OpenOnOK = false;
         return f;
       },
       {PageOf(shell::TSelectTemplateForm::HelpTopic)}},
      {"new template", [] { return std::make_unique<shell::TNewTemplateForm>(); },
       {PageOf(shell::TNewTemplateForm::HelpContext)}},
      {"boreholes of a new section", [] { return std::make_unique<shell::TSelectBoreholesForm>(); }, {contents}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    std::unique_ptr<QDialog> dialog = c.make();
    dialog->show();
    QPushButton* help = nullptr;
    // The button is found by its caption, with the mnemonic mark taken out, so one loop serves
    // forms of different classes.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text().remove('&') == QLatin1String("Help")) help = b;
    ASSERT_NE(help, nullptr);
    {
      // Each action gets its own recorder, so a page opened by the click cannot be counted for F1.
      OpenedPages opened;
      help->click();
      EXPECT_EQ(opened.pages, c.pages);
    }
    {
      OpenedPages opened;
      // The key goes to the focused child when there is one, as a real key press would. Qt passes
      // an unaccepted key event up to the parent, so the dialog gets it from there.
      QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog.get();
      QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
      QApplication::sendEvent(target, &f1);
      EXPECT_EQ(opened.pages, c.pages) << "by F1";
    }
    dialog->hide();
  }
  plat::SetHelpHandler(noHandler);
}
