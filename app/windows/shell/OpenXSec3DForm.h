#pragma once
// "Display Fence Diagram": the sections of the open project, each with a
// check box (all checked when the dialog opens), from which the user opens
// a 3D view. OK is available while at least one section is checked; it
// completes the init record with the checked names (in list order) and the
// last listed name, hands it to OpenView, which creates the view and starts
// it, and closes the dialog. A project without sections is told so and
// only Cancel and Help are left.
#include "Cordwane3DInit.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

namespace plat {
class Database;
}

namespace shell {

class TOpenXSec3DForm : public QDialog {
  Q_OBJECT
public:
  explicit TOpenXSec3DForm(plat::Database& dataDb, QWidget* owner = nullptr);

  // Set by the caller: the record's databases, settings and project. The
  // dialog adds the section names.
  tagCORDWANE3DINIT Init;
  // Creates the view and sends it the record; runs in the OK handler.
  std::function<void(const tagCORDWANE3DINIT&)> OpenView;

  QListWidget* XSecList;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* Help;

  void FormActivate();
  void XSecListChange();
  void OkBtnClick();
  void CancelBtnClick() { reject(); }
  void HelpClick();
  // The checked sections' names in list order.
  QStringList CheckedSections() const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  plat::Database& DataDB;
};

} // namespace shell
