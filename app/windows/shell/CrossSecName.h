#pragma once
// "Enter Cross Section Name": asks for a new section name that is neither
// empty nor one of the project's section names (compared without regard to
// letter case). The caller reads NameEdit after OK.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace plat {
class Database;
}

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
