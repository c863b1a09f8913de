/*
 * A dialog for picking a folder from a drive list and a directory tree. A drive choice, a click in
 * the tree and a call to SetDirectory all end in folder_, which Directory returns. Cancelling does
 * not put folder_ back, so callers must look at the dialog result before using it.
 */
#include "SelectDirForm.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

TSelectDirForm* SelectDirForm = nullptr;

TSelectDirForm::TSelectDirForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelectDirForm"));
  setWindowTitle(QStringLiteral("Select Directory"));
  auto* col = new QVBoxLayout(this);
  drives_ = new QComboBox(this);
  drives_->setObjectName(QStringLiteral("DriveComboBox1"));
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
    if (s.isValid() && s.isReady()) drives_->addItem(s.rootPath());
  col->addWidget(drives_);
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QDir::rootPath());
  list_ = new QTreeView(this);
  list_->setObjectName(QStringLiteral("DirectoryListBox1"));
  list_->setModel(model_);
  // Column 0 holds the name; the model's size, type and date columns are hidden.
  for (int c = 1; c < model_->columnCount(); ++c) list_->hideColumn(c);
  list_->header()->hide();
  col->addWidget(list_);
  connect(list_, &QTreeView::clicked, this, [this](const QModelIndex& i) { folder_ = model_->filePath(i); });
  // textActivated fires only on the user's choice, not when code changes the combo box.
  connect(drives_, &QComboBox::textActivated, this, [this](const QString& root) { SetDirectory(root); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* select = new QPushButton(QStringLiteral("Select"), this);
  select->setObjectName(QStringLiteral("SelectBtn"));
  select->setDefault(true);
  connect(select, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  col->addLayout(buttons);
  resize(360, 420);
}

void TSelectDirForm::SetDirectory(const QString& folder) {
  // Kept even if the model has no such folder; the tree selection then stays where it was.
  // cleanPath turns "/a/../b/" into "/b".
  folder_ = QDir::cleanPath(folder);
  const QModelIndex index = model_->index(folder_);
  if (index.isValid()) {
    list_->setCurrentIndex(index);
    list_->expand(index);
    list_->scrollTo(index);
  }
}

QString TSelectDirForm::Directory() const { return folder_; }
