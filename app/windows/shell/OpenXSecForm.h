#pragma once
// The section chooser: lists the sections of the open project and either
// opens one or deletes the chosen ones.
//
// Open mode (DeleteMode false): OK or a double click ends the form with OK
// and hands the chosen name on: the OpenSection hook runs with it when the
// caller set one, and ChosenSection() holds it either way. The main
// window's open command creates the editor window from it.
//
// Delete mode: every selected section is removed with DeleteCrossSection,
// in list order; DeletedSections() names those that went. The caller then
// tells the location map to reload its section paths.
#include "HelpContexts.h"
#include "NameListForm.h"

#include <QStringList>
#include <functional>

namespace plat {
class Database;
}

namespace shell {

// The tables besides CrossSectionTableNames (key column NameID) that hold
// rows of a section, each with the column that names the section.
struct SectionTableKey {
  const char* table;
  const char* keyColumn;
};
extern const SectionTableKey kOtherSectionTables[6];

// Removes every row of section `name` from the project database: the
// tables of CrossSectionTableNames, Polylines, PolylinePoints, WaterLevel,
// WaterLevelPoints, InterSectingXSections and LegendStrata. Names compare
// without regard to letter case, as they do everywhere, so rows written
// under "Pit A" go with "PIT A": they are the same section. A table the
// database does not have yet holds no rows and is passed over.
//
// All in one transaction: when any table fails, the failure is shown in a
// message box ("Error deleting ..."), every table keeps its rows and false
// is returned.
bool DeleteCrossSection(plat::Database& dataDb, const QString& name, QWidget* parent = nullptr);

class TOpenXSecForm : public TNameListForm {
  Q_OBJECT
public:
  explicit TOpenXSecForm(plat::Database& dataDb, QWidget* owner = nullptr);

  // Set by the caller before showing.
  bool DeleteMode = false;
  // Runs in the OK handler of open mode with the chosen section's name.
  std::function<void(const QString& name)> OpenSection;

  QListWidget* XSecList;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::OpenProject;

  // After OK: the section chosen to open ("" in delete mode).
  QString ChosenSection() const { return chosen_; }
  // After OK in delete mode: the sections that were removed, in list order.
  QStringList DeletedSections() const { return deleted_; }

  void FormActivate() override;
  void OKBtnClick();
  void HelpBtnClick();

protected:
  void OkClick() override { OKBtnClick(); }
  void keyPressEvent(QKeyEvent* event) override;

private:
  plat::Database& DataDB;
  QString chosen_;
  QStringList deleted_;
};

} // namespace shell
