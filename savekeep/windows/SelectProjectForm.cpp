/*
 * Lets the user pick one project from the Projects table of the master database. Showing the
 * dialog runs FormActivate, which reads the table into projects_, sorts it and copies it to the
 * grid, so the caller must have set MasterDatabase and OpenProjectNumber by then. Grid row 0 holds
 * the headings, so projects_[i] stands in row i + 1; ChosenRow, Chosen and SelectRow depend on
 * that offset. The choice itself is kept only as the grid's current row, which the navigation
 * buttons move through SelectRow.
 */
#include "SelectProjectForm.h"

#include "Database.h"
#include "Dialogs.h"
#include "DialogButtons.h"
#include "Help.h"
#include "Query.h"
#include "StringGrid.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QToolButton* NavButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  return b;
}
} // namespace

TSelectProjectForm::TSelectProjectForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SelectProjectForm"));
  setWindowTitle(QStringLiteral("Select Project Form"));
  ProjectList = new TStringGrid(3, 1, this, 0, 1);
  ProjectList->setObjectName(QStringLiteral("ProjectList"));
  ProjectList->setToolTip(QStringLiteral("Select project from list"));
  ProjectList->setColumnWidth(0, 129);
  ProjectList->setColumnWidth(1, 151);
  ProjectList->setColumnWidth(2, 261);
  ProjectList->setSelectionBehavior(QAbstractItemView::SelectRows);
  ProjectList->setSelectionMode(QAbstractItemView::SingleSelection);
  ProjectList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ProjectList->verticalHeader()->setDefaultSectionSize(18);
  ProjectList->setMinimumSize(560, 220);
  ProjectList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  StartBtn = NavButton(this, "StartBtn", QStringLiteral("|<"), QStringLiteral("Move to first project"));
  PrevBtn = NavButton(this, "PrevBtn", QStringLiteral("<"), QStringLiteral("Move to previous project"));
  NextBtn = NavButton(this, "NextBtn", QStringLiteral(">"), QStringLiteral("Move to next project"));
  EndBtn = NavButton(this, "EndBtn", QStringLiteral(">|"), QStringLiteral("Move to last project"));
  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
  OKBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  HelpBtn = buttons.Help;
  auto* nav = new QHBoxLayout;
  for (QToolButton* b : {StartBtn, PrevBtn, NextBtn, EndBtn}) nav->addWidget(b);
  nav->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProjectList);
  layout->addLayout(nav);
  layout->addLayout(DialogButtonRow(buttons));
  connect(StartBtn, &QToolButton::clicked, this, &TSelectProjectForm::StartBtnClick);
  connect(PrevBtn, &QToolButton::clicked, this, &TSelectProjectForm::PrevBtnClick);
  connect(NextBtn, &QToolButton::clicked, this, &TSelectProjectForm::NextBtnClick);
  connect(EndBtn, &QToolButton::clicked, this, &TSelectProjectForm::EndBtnClick);
  connect(ProjectList, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TSelectProjectForm::HelpBtnClick);
}

void TSelectProjectForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Goes back to a bare heading row with OK disabled before anything can fail. OK is enabled only
// once the rows are in place, so each early return below leaves it disabled.
void TSelectProjectForm::FormActivate() {
  projects_.clear();
  ProjectList->SetRowCount(1);
  ProjectList->SetCell(0, 0, QStringLiteral("Number"));
  ProjectList->SetCell(1, 0, QStringLiteral("Name"));
  ProjectList->SetCell(2, 0, QStringLiteral("Directory"));
  OKBtn->setEnabled(false);
  // isFile() is false for a missing path and for a folder alike, so only an existing file is
  // opened.
  if (!QFileInfo(MasterDatabase).isFile()) {
    plat::MessageBox(QStringLiteral("Master Project database does not exist."),
                     QStringLiteral("Error - Database Does Not Exist"), plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  try {
    plat::Database db(MasterDatabase);
    plat::Query q(&db, QStringLiteral("SELECT ProjectNumber, ProjectName, Directory FROM Projects ORDER BY rowid"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      projects_.push_back({q.AsString(0), q.AsString(1), q.AsString(2)});
  } catch (const std::exception& e) {
    plat::MessageBox(QStringLiteral("The projects cannot be read from the master project database.\n%1")
                         .arg(QString::fromUtf8(e.what())),
                     QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  if (projects_.empty()) {
    plat::MessageBox(QStringLiteral("There are no projects in the database."), QStringLiteral("Warning"),
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    return;
  }
  // Numbers are texts and compare by their UTF-8 bytes: "10" comes before "9", and "B" before "a".
  // Equal numbers keep the query's rowid order because the sort is stable. It must run before the
  // grid is filled, or rows and entries would no longer match.
  std::stable_sort(projects_.begin(), projects_.end(), [](const SProjectEntry& a, const SProjectEntry& b) {
    return a.ProjectNumber.toUtf8() < b.ProjectNumber.toUtf8();
  });
  ProjectList->SetRowCount(int(projects_.size()) + 1);
  for (size_t i = 0; i < projects_.size(); ++i) {
    const int row = int(i) + 1;
    ProjectList->SetCell(0, row, projects_[i].ProjectNumber);
    ProjectList->SetCell(1, row, projects_[i].ProjectName);
    ProjectList->SetCell(2, row, projects_[i].Directory);
  }
  OKBtn->setEnabled(true);
  // Row 1 is the fallback when no project is open or its number is not listed. Among duplicates
  // the first match wins; a match at index 2 gives row 3.
  int open = 1;
  if (!OpenProjectNumber.isEmpty())
    for (size_t i = 0; i < projects_.size(); ++i)
      if (projects_[i].ProjectNumber.compare(OpenProjectNumber, Qt::CaseInsensitive) == 0) {
        open = int(i) + 1;
        break;
      }
  SelectRow(open);
}

// With "A12Main.db" and the ending "Main.db", 10 - 7 = 3 characters are kept, giving "A12". A name
// that is nothing but the ending has no number left and counts as another file.
QString TSelectProjectForm::ProjectNumberOfFile(const QString& databaseFile, const QString& fileNameEnd) {
  if (databaseFile.isEmpty() || fileNameEnd.isEmpty()) return {};
  const QString name = QFileInfo(databaseFile).fileName();
  if (name.size() <= fileNameEnd.size() || !name.endsWith(fileNameEnd, Qt::CaseInsensitive)) return {};
  return name.left(name.size() - fileNameEnd.size());
}

// The current row is -1 when the grid has none and 0 on the headings; both come back as 0, so a
// result above 0 is a valid position in projects_ plus one.
int TSelectProjectForm::ChosenRow() const {
  const int row = ProjectList->currentRow();
  return row >= 1 && row <= int(projects_.size()) ? row : 0;
}

SProjectEntry TSelectProjectForm::Chosen() const {
  const int row = ChosenRow();
  return row > 0 ? projects_[size_t(row - 1)] : SProjectEntry{};
}

// Rows outside the list are ignored, which lets the buttons call this on an empty list. ChosenRow
// reads the current cell, so setCurrentCell is what changes the choice; selectRow marks the whole
// row.
void TSelectProjectForm::SelectRow(int row) {
  if (row < 1 || row > int(projects_.size())) return;
  ProjectList->setCurrentCell(row, 0);
  ProjectList->selectRow(row);
}

void TSelectProjectForm::StartBtnClick() { SelectRow(1); }
void TSelectProjectForm::PrevBtnClick() {
  if (ChosenRow() > 1) SelectRow(ChosenRow() - 1);
}
// With no row chosen ChosenRow() is 0, so this goes to the first project. On the last row, or in
// an empty list, nothing moves.
void TSelectProjectForm::NextBtnClick() {
  if (ChosenRow() < int(projects_.size())) SelectRow(ChosenRow() + 1);
}
void TSelectProjectForm::EndBtnClick() { SelectRow(int(projects_.size())); }
// A caller that gave no topic (the restores of the shared databases) gets
// the contents.
void TSelectProjectForm::HelpBtnClick() { plat::ShowHelpTopic(HelpID); }
