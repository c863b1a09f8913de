#pragma once
// The folder chooser: a drive (file-system root) box and a folder list;
// "Select" or Cancel. The folder shown when it closes is the choice.
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

class TSelectDirForm : public QDialog {
  Q_OBJECT
public:
  explicit TSelectDirForm(QWidget* parent = nullptr);
  // The folder the list shows (DirectoryListBox1's folder).
  void SetDirectory(const QString& folder);
  QString Directory() const;

private:
  QComboBox* drives_ = nullptr;
  QTreeView* list_ = nullptr;
  QLabel* selected_ = nullptr;
  QFileSystemModel* model_ = nullptr;
  QString folder_;
};

extern TSelectDirForm* SelectDirForm;
