/*
 * Runs a modal dialog that edits the paper of one page record. EditPageLayout copies the page into
 * the form, showing the form fills the paper box from that copy, and OK writes the box back into
 * it once the box accepts the size. The caller's page is const throughout; the edited copy is
 * returned only when the dialog ends with mrOk.
 */
#include "templates/PageSetupForm.h"

#include "DialogButtons.h"
#include "Dialogs.h"
#include "Help.h"
#include "templates/PaperSizeBox.h"

#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TPageSetupForm::TPageSetupForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("PageSetupForm"));
  setWindowTitle(QStringLiteral("Page Layout"));
  setModal(true);
  Paper = new TPaperSizeBox(this);
  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
  OKBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  HelpBtn = buttons.Help;
  auto* all = new QVBoxLayout(this);
  all->addWidget(Paper);
  all->addLayout(DialogButtonRow(buttons));
  connect(OKBtn, &QPushButton::clicked, this, &TPageSetupForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TPageSetupForm::HelpBtnClick);
}

void TPageSetupForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a window is restored;
  // loading again then would overwrite what the user has typed.
  if (!event->spontaneous()) FormActivate();
}

void TPageSetupForm::FormActivate() { Paper->ShowPage(Page); }

void TPageSetupForm::OKBtnClick() {
  if (!Paper->CheckPage(this)) return;
  const SPage shown = Paper->ShownPage();
  // Only these five fields are taken over; whatever else Page holds stays as the caller gave it.
  Page.Type = shown.Type;
  Page.Width = shown.Width;
  Page.Height = shown.Height;
  Page.Units = shown.Units;
  Page.Direction = shown.Direction;
  plat::SetModalResult(*this, plat::mrOk);
}

void TPageSetupForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext); }

std::optional<SPage> EditPageLayout(const SPage& page, QWidget* owner) {
  TPageSetupForm form(owner);
  form.Page = page;
  if (plat::ShowModal(form) != plat::mrOk) return std::nullopt;
  return form.Page;
}
