/*
 * Lets the user pick a folder from a tree of directories, with a box of mounted volumes to jump
 * between roots. The choice lives in folder_, which the label mirrors in native separators.
 * SetDirectory sets both and moves the tree to match, while a click in the tree sets them
 * directly. Select and Cancel only end the dialog with a different result.
 */
#include "SelectDirForm.h"

#include "Help.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

TSelectDirForm* SelectDirForm = nullptr;

TSelectDirForm::TSelectDirForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelectDirForm"));
  setWindowTitle(QStringLiteral("Select Directory"));
  auto* col = new QVBoxLayout(this);
  col->addWidget(new QLabel(QStringLiteral("Look In:"), this));
  drives_ = new QComboBox(this);
  drives_->setObjectName(QStringLiteral("DriveComboBox1"));
  // Volumes that are not ready, such as a drive without a medium, are left out.
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
    if (s.isValid() && s.isReady()) drives_->addItem(s.rootPath());
  col->addWidget(drives_);
  model_ = new QFileSystemModel(this);
  // Files are never listed, and without the dot entries a click cannot yield a path ending in
  // "..".
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QDir::rootPath());
  list_ = new QTreeView(this);
  list_->setObjectName(QStringLiteral("DirectoryListBox1"));
  list_->setModel(model_);
  // Column 0 holds the name; the model's other columns (size, type, date) are hidden.
  for (int c = 1; c < model_->columnCount(); ++c) list_->hideColumn(c);
  list_->header()->hide();
  col->addWidget(list_);
  auto* selectedRow = new QHBoxLayout;
  selectedRow->addWidget(new QLabel(QStringLiteral("Selected:"), this));
  selected_ = new QLabel(this);
  selected_->setObjectName(QStringLiteral("SelectedLabel"));
  selectedRow->addWidget(selected_, 1);
  col->addLayout(selectedRow);
  // The clicked row is already current and visible, so SetDirectory with its expanding and
  // scrolling is not needed here.
  connect(list_, &QTreeView::clicked, this, [this](const QModelIndex& i) {
    folder_ = model_->filePath(i);
    selected_->setText(QDir::toNativeSeparators(folder_));
  });
  // textActivated fires only when the user picks an entry, so filling the box does not change the
  // folder.
  connect(drives_, &QComboBox::textActivated, this, [this](const QString& root) { SetDirectory(root); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* select = new QPushButton(QStringLiteral("Select"), this);
  select->setObjectName(QStringLiteral("OkBtn"));
  select->setToolTip(QStringLiteral("Click Ok to save chages"));
  select->setDefault(true);
  connect(select, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  cancel->setToolTip(QStringLiteral("Click cancel to not save changes."));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  help->setObjectName(QStringLiteral("HelpBtn"));
  help->setToolTip(QStringLiteral("Click help for more information on how to fill out this form."));
  help->setAutoDefault(false);
  connect(help, &QPushButton::clicked, this, [] { plat::ShowHelpContext(plat::HelpContext::FoldersAndPreferences); });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [] { plat::ShowHelpContext(plat::HelpContext::FoldersAndPreferences); });
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  col->addLayout(buttons);
  resize(360, 420);
  // There are no drive letters: the list starts at the user's home.
  SetDirectory(QDir::homePath());
}

// Stores the cleaned path before looking it up, so "/data/x/../maps/" becomes "/data/maps". A
// folder the model cannot find is still kept and shown in the label; only the tree's highlight
// stays where it was.
void TSelectDirForm::SetDirectory(const QString& folder) {
  folder_ = QDir::cleanPath(folder);
  selected_->setText(QDir::toNativeSeparators(folder_));
  const QModelIndex index = model_->index(folder_);
  if (index.isValid()) {
    list_->setCurrentIndex(index);
    list_->expand(index);
    list_->scrollTo(index);
  }
}

// Cancel does not restore an earlier folder, so callers must check the dialog's result before
// using this.
QString TSelectDirForm::Directory() const { return folder_; }
