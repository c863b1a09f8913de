/*
 * Shows the backups the caller put into Backups and lets the user pick one. Each showing refills
 * the grid and clears the choice, so Backups has to be set before the dialog is shown. Selecting a
 * row records its number, Chosen turns that into an entry of Backups, and OK is enabled only while
 * there is such an entry.
 */
#include "SelectBackupDatabaseForm.h"

#include "DialogButtons.h"
#include "Help.h"
#include "StringGrid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

TSelectBackupDatabaseForm::TSelectBackupDatabaseForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SelectBackupDatabaseForm"));
  setWindowTitle(QStringLiteral("Select Backup Database"));
  setToolTip(QStringLiteral("Select the Backup Database to make current"));
  resize(524, 266);
  FileList = new TStringGrid(2, 2, this, 0, 1);
  FileList->setObjectName(QStringLiteral("FileList"));
  FileList->setToolTip(QStringLiteral("Select Backup Database from the list"));
  FileList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FileList->setSelectionMode(QAbstractItemView::SingleSelection);
  FileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FileList->verticalHeader()->setDefaultSectionSize(18);
  FileList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FileList->setColumnWidth(0, int(500 * 0.35));
  FileList->setColumnWidth(1, int(500 * 0.65));
  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
  OKBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  HelpBtn = buttons.Help;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FileList);
  layout->addLayout(DialogButtonRow(buttons));
  // The lambda takes only the first argument of the signal, the new current row, so keyboard moves
  // count as well as clicks.
  connect(FileList, &QTableWidget::currentCellChanged, this, [this](int row) { FileListSelectCell(row); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TSelectBackupDatabaseForm::HelpBtnClick);
}

void TSelectBackupDatabaseForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TSelectBackupDatabaseForm::FormActivate() {
  // Filling the grid and clearing the current cell would otherwise emit currentCellChanged; the
  // choice and the OK button are reset by hand below.
  const QSignalBlocker quiet(FileList);
  // One heading row plus one per backup, at least 2: three backups give 4 rows, none still leaves
  // row 1 for the notice.
  FileList->SetRowCount(std::max<int>(int(Backups.size()) + 1, 2));
  FileList->SetCell(0, 0, QStringLiteral("Date Time Information"));
  FileList->SetCell(1, 0, QStringLiteral("File Name"));
  for (size_t i = 0; i < Backups.size(); ++i) {
    FileList->SetCell(0, int(i) + 1, Backups[i].DateText);
    FileList->SetCell(1, int(i) + 1, Backups[i].FileName);
  }
  if (Backups.empty()) FileList->SetCell(0, 1, QStringLiteral("NO BAKCKUP PRESENT!!"));
  FileList->setCurrentCell(-1, -1);
  chosenRow_ = 0;
  // OK restores the chosen backup: it waits until one is chosen.
  OKBtn->setEnabled(false);
}

void TSelectBackupDatabaseForm::FileListSelectCell(int row) {
  // The heading (row 0) and no current cell (row -1) both count as no choice.
  chosenRow_ = row > 0 ? row : 0;
  OKBtn->setEnabled(Chosen() != nullptr);
}

// Grid row 2 is Backups[1]. The notice row of an empty list is out of range and gives null. The
// pointer refers into Backups, so it must not be used after that list changes or the form is gone.
const SBackupFile* TSelectBackupDatabaseForm::Chosen() const {
  if (chosenRow_ < 1 || chosenRow_ > int(Backups.size())) return nullptr;
  return &Backups[size_t(chosenRow_ - 1)];
}

// A caller that gave no topic (the restores of the shared databases) gets
// the contents.
void TSelectBackupDatabaseForm::HelpBtnClick() { plat::ShowHelpTopic(HelpID); }
