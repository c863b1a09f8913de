#include "OpenXSecForm.h"

#include "ChooserDetail.h"
#include "Database.h"
#include "Dialogs.h"
#include "Help.h"
#include "model/SchemaUpgrade.h"
#include "templates/TemplateStore.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace shell {

const SectionTableKey kOtherSectionTables[6] = {
    {"Polylines", "FenceName"},
    {"PolylinePoints", "FenceName"},
    {"WaterLevel", "FenceName"},
    {"WaterLevelPoints", "FenceName"},
    {"InterSectingXSections", "NameID"},
    {"LegendStrata", "XSectName"},
};

bool DeleteCrossSection(plat::Database& dataDb, const QString& name, QWidget* parent) {
  QString table, column;
  try {
    plat::Transaction tr(dataDb);
    // Shows its own message naming the table when one fails.
    if (!DeleteNamedRows(dataDb, QStringLiteral("NameID"), name, CrossSectionTableNames)) return false;
    for (const SectionTableKey& t : kOtherSectionTables) {
      table = QLatin1String(t.table);
      column = QLatin1String(t.keyColumn);
      if (!schema::TableExists(table, dataDb)) continue;
      DeleteAllRecords(dataDb, table, column, name);
    }
    table.clear();
    tr.Commit();
    return true;
  } catch (const std::exception& e) {
    const QString where = table.isEmpty()
                              ? QStringLiteral("Error deleting ") + name + QStringLiteral(" -->")
                              : QStringLiteral("Error deleting ") + table + QStringLiteral(" WHERE ") + column +
                                    QStringLiteral(" = '") + name + QStringLiteral("' -->");
    plat::MessageBox(where + detail::ErrorText(e), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, parent);
    return false;
  }
}

TOpenXSecForm::TOpenXSecForm(plat::Database& dataDb, QWidget* owner)
    : TNameListForm(QStringLiteral("Cross Section Name"), owner), DataDB(dataDb) {
  setObjectName(QStringLiteral("OpenXSecForm"));
  setWindowTitle(QStringLiteral("Open Cross Section"));
  XSecList = NameList;
  XSecList->setObjectName(QStringLiteral("XSecList"));
  OKBtn = OkButton;
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setToolTip(QStringLiteral("Open Selected Cross Section"));
  CancelBtn = CancelButton;
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setToolTip(QStringLiteral("Do Not Select Any Cross Section"));
  HelpBtn = HelpButton;
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setToolTip(QStringLiteral("Help on this Form"));
  connect(HelpBtn, &QPushButton::clicked, this, &TOpenXSecForm::HelpBtnClick);
}

void TOpenXSecForm::FormActivate() {
  chosen_.clear();
  deleted_.clear();
  QStringList names;
  try {
    plat::Query FenceTable(&DataDB, QStringLiteral("SELECT NameID FROM XFence") + plat::TableOrderClause);
    FenceTable.Open();
    for (FenceTable.First(); !FenceTable.Eof(); FenceTable.Next()) names << FenceTable.AsString(QStringLiteral("NameID"));
  } catch (const std::exception& e) {
    plat::MessageBox(detail::ErrorText(e), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    XSecList->clear();
    OKBtn->setEnabled(false);
    SetMultiSelect(DeleteMode);
    setWindowTitle(DeleteMode ? QStringLiteral("Delete Cross Section") : QStringLiteral("Select Cross Section"));
    return;
  }
  if (names.isEmpty()) {
    XSecList->clear();
    plat::MessageBox(QStringLiteral("There are no Cross Sections in the database."), QStringLiteral("Warning"),
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    OKBtn->setEnabled(false);
  } else {
    OKBtn->setEnabled(true);
  }
  SetMultiSelect(DeleteMode);
  FillList(names);
  setWindowTitle(DeleteMode ? QStringLiteral("Delete Cross Section") : QStringLiteral("Select Cross Section"));
}

void TOpenXSecForm::OKBtnClick() {
  if (!OKBtn->isEnabled()) return;
  if (DeleteMode) {
    deleted_.clear();
    for (const QString& name : SelectedNames())
      if (DeleteCrossSection(DataDB, name, this)) deleted_ << name;
    plat::SetModalResult(*this, plat::mrOk);
    return;
  }
  const QString name = CurrentName();
  if (name.isEmpty()) return;  // nothing chosen: the form stays open
  chosen_ = name;
  if (OpenSection) OpenSection(name);
  plat::SetModalResult(*this, plat::mrOk);
}

void TOpenXSecForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext); }

void TOpenXSecForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    HelpBtnClick();
    return;
  }
  TNameListForm::keyPressEvent(event);
}

} // namespace shell
