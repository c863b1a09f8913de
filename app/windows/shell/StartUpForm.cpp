/*
 * Builds the start-up dialog from a table of four entries, one button for each. A click passes the
 * entry's number to plat::SetModalResult and then to done(), which closes the dialog with that
 * number as its result.
 */
#include "StartUpForm.h"

#include "Dialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TStartUpForm* StartUpForm = nullptr;

TStartUpForm::TStartUpForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StartUpForm"));
  setWindowTitle(QStringLiteral("What Would You Like To Do?"));
  // Without a close button in the title bar the choice is made with one of the buttons; Escape
  // still ends a QDialog with result 0, which matches none of the Result values.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* col = new QVBoxLayout(this);
  struct Choice {
    const char* name;
    const char* caption;
    const char* hint;
    int result;
  };
  static const Choice choices[] = {
      {"WizardBtn", "Help on using the program", "View help on using the program", WizardResult},
      {"OpenBtn", "Open the last project", "Open the project that was used the last time", OpenLastResult},
      {"ExistingBtn", "Open an existing project", "Select a project from a list of existing projects", ExistingResult},
      {"SkipBtn", "Skip this screen", "Proceed to the main program", SkipResult},
  };
  for (const Choice& c : choices) {
    auto* b = new QPushButton(QString::fromLatin1(c.caption), this);
    b->setObjectName(QString::fromLatin1(c.name));
    b->setToolTip(QString::fromLatin1(c.hint));
    b->setMinimumHeight(40);
    const int result = c.result;
    connect(b, &QPushButton::clicked, this, [this, result] {
      plat::SetModalResult(*this, result);
      done(result);
    });
    col->addWidget(b);
  }
  showScreen_ = new QCheckBox(QStringLiteral("Do not show this screen again."), this);
  showScreen_->setObjectName(QStringLiteral("ShowScreen"));
  showScreen_->setToolTip(QStringLiteral(
      "If checked the startup screen will not be displayed the next time the program is started."));
  col->addWidget(showScreen_);
  // Never narrower than 320: a hint of 280 gives 320, one of 400 stays 400.
  setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}
