#pragma once
// "Create New Lithologic Library": the ID and name of a new library, checked
// against the libraries that exist.
#include "LibraryRecords.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

class TNewLibraryForm : public QDialog {
  Q_OBJECT
public:
  explicit TNewLibraryForm(const std::vector<TLibrary>& existing, QWidget* owner = nullptr);
  QListWidget* IdList;
  QLineEdit* IdEdit;
  QLineEdit* NameEdit;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  // Closes with OK only for an ID that may be used.
  void OkBtnClick();

private:
  std::vector<TLibrary> existing_;
};
