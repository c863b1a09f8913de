#pragma once
// "Enter Cross Section Name": asks for a new section name that is neither
// empty nor one of the project's section names, nor the name of a section
// open in another window of the main window, stored or not (compared
// without regard to letter case). The window that asks (the dialog's owner)
// does not count. The caller reads NameEdit after OK.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class TMainForm;

namespace plat {
class Database;
}

// Whether a section window of the main window other than `except` shows a
// section of this name (compared without regard to case, as the database
// does), saved or not: saving under it would replace that section's rows.
bool SectionOpenElsewhere(const TMainForm& main, const QString& name, const QWidget* except = nullptr);

class TCrossSecName : public QDialog {
  Q_OBJECT
public:
  explicit TCrossSecName(plat::Database& dataDb, QWidget* owner = nullptr);

  QListWidget* XSecList;  // "Existing Cross Sections", read only
  QLineEdit* NameEdit;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // Fills the list from XFence (sorted) and clears NameEdit.
  void FormActivate();
  void OKBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  plat::Database& DataDB;
};
