/*
 * Offers the template names stored in the TemplateFence table and lets the user pick one. Each
 * showing by the program reloads the list and selects its first row; the four navigation buttons,
 * like the list itself, only move the current row. The dialog returns just a modal result, so the
 * caller reads the pick from ChosenTemplate after mrOk.
 */
#include "SelectTemplateForm.h"

#include "Database.h"
#include "DialogButtons.h"
#include "Dialogs.h"
#include "Help.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace fence3d {

TSelectTemplateForm::TSelectTemplateForm(plat::Database& programDb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      CordwaneDB(programDb) {
  setObjectName(QStringLiteral("SelectTemplateForm"));
  setWindowTitle(QStringLiteral("Select Template"));
  setModal(true);
  TemplateList = new QListWidget(this);
  TemplateList->setObjectName(QStringLiteral("TemplateList"));
  TemplateList->setSelectionMode(QAbstractItemView::SingleSelection);
  TemplateList->setMinimumSize(220, 200);
  StartBtn = MakeDialogButton(QStringLiteral("|<"), "StartBtn", this);
  PrevBtn = MakeDialogButton(QStringLiteral("<"), "PrevBtn", this);
  NextBtn = MakeDialogButton(QStringLiteral(">"), "NextBtn", this);
  EndBtn = MakeDialogButton(QStringLiteral(">|"), "EndBtn", this);
  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("Ok"));
  OkBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  HelpBtn = buttons.Help;

  auto* navigation = new QHBoxLayout;
  for (QPushButton* b : {StartBtn, PrevBtn, NextBtn, EndBtn}) navigation->addWidget(b);
  auto* all = new QVBoxLayout(this);
  all->addWidget(TemplateList, 1);
  all->addLayout(navigation);
  all->addLayout(DialogButtonRow(buttons));

  connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtnClick(); });
  connect(PrevBtn, &QPushButton::clicked, this, [this] { PrevBtnClick(); });
  connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
  connect(EndBtn, &QPushButton::clicked, this, [this] { EndBtnClick(); });
  connect(TemplateList, &QListWidget::itemDoubleClicked, this, [this] { TemplateListDblClick(); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

void TSelectTemplateForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event, such as restoring a minimised window, must not reload the list, as that
  // would put the selection back on the first row.
  if (!event->spontaneous()) FormActivate();
}

// Being current and being selected are separate states in Qt, so both are tested. The result is an
// empty string when there is no current row, as in an empty list, or when the current row is
// deselected.
QString TSelectTemplateForm::ChosenTemplate() const {
  const QListWidgetItem* item = TemplateList->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

void TSelectTemplateForm::FormActivate() {
  TemplateList->clear();
  // Names are gathered first so they can be sorted before they reach the list box. The inner block
  // ends the query before a message box can wait for the user.
  QStringList names;
  {
    plat::Query q(&CordwaneDB, QStringLiteral("SELECT Name FROM TemplateFence") + QLatin1String(plat::TableOrderClause));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) names << q.AsString("Name");
  }
  if (names.isEmpty()) {
    plat::MessageBox(QStringLiteral("There are no templates in the database."), QStringLiteral("Warning"),
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    // The dialog stays open with an empty list and can only be cancelled or closed.
    // TemplateListDblClick relies on this disabled state too.
    OkBtn->setEnabled(false);
    return;
  }
  // Alphabetical, letter case aside, as the names compare in the database.
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  // Names that differ only in case keep their query order, because the sort is stable: "beta",
  // "Alpha", "alpha" becomes "Alpha", "alpha", "beta".
  TemplateList->addItems(names);
  // Undoes the disabling from an earlier showing that found no templates.
  OkBtn->setEnabled(true);
  // Also selects the row, so ChosenTemplate has an answer before the user clicks anything.
  TemplateList->setCurrentRow(0);
}

void TSelectTemplateForm::StartBtnClick() {
  if (TemplateList->count() > 0) TemplateList->setCurrentRow(0);
}

void TSelectTemplateForm::PrevBtnClick() {
  const int i = TemplateList->currentRow();
  // The test stops at the first row and also covers -1, which currentRow returns when there is no
  // current row.
  if (i > 0) TemplateList->setCurrentRow(i - 1);
}

void TSelectTemplateForm::NextBtnClick() {
  const int i = TemplateList->currentRow();
  // Without the lower bound, a current row of -1 would step to row 0. In a list of three, the last
  // step goes from row 1 to row 2, and row 2 stays.
  if (i >= 0 && i < TemplateList->count() - 1) TemplateList->setCurrentRow(i + 1);
}

void TSelectTemplateForm::EndBtnClick() {
  // In an empty list the target would be -1, so nothing is done.
  if (TemplateList->count() > 0) TemplateList->setCurrentRow(TemplateList->count() - 1);
}

// Acts as a shortcut for OK, but closes the dialog only when OK is enabled and a non-empty name is
// selected.
void TSelectTemplateForm::TemplateListDblClick() {
  if (OkBtn->isEnabled() && !ChosenTemplate().isEmpty()) plat::SetModalResult(*this, plat::mrOk);
}

void TSelectTemplateForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::TemplateChooser); }

} // namespace fence3d
