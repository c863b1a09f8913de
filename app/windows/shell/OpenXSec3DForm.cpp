#include "OpenXSec3DForm.h"

#include "ChooserDetail.h"
#include "Database.h"
#include "Dialogs.h"
#include "Help.h"
#include "Query.h"
#include "SqlText.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace shell {

TOpenXSec3DForm::TOpenXSec3DForm(plat::Database& dataDb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      DataDB(dataDb) {
  setObjectName(QStringLiteral("OpenXSec3DForm"));
  setWindowTitle(QStringLiteral("Display Fence Diagram"));
  plat::SetFormHelpContext(this, plat::HelpContext::OpenFenceDiagram);

  XSecList = new QListWidget(this);
  XSecList->setObjectName(QStringLiteral("XSecList"));
  OkBtn = new QPushButton(QStringLiteral("Ok"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setToolTip(QStringLiteral("Press to save changes and exit"));
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setToolTip(QStringLiteral("Press to exit without saving changes"));
  Help = new QPushButton(QStringLiteral("Help"), this);
  Help->setObjectName(QStringLiteral("Help"));
  Help->setToolTip(QStringLiteral("Press for more information on using this form"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(XSecList);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(Help);
  layout->addLayout(buttons);

  connect(XSecList, &QListWidget::itemChanged, this, [this] { XSecListChange(); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  connect(Help, &QPushButton::clicked, this, [this] { HelpClick(); });
}

void TOpenXSec3DForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

void TOpenXSec3DForm::FormActivate() {
  QStringList names;
  try {
    plat::Query FenceTable(&DataDB, QStringLiteral("SELECT NameID FROM XFence") + plat::TableOrderClause);
    FenceTable.Open();
    for (FenceTable.First(); !FenceTable.Eof(); FenceTable.Next()) names << FenceTable.AsString(QStringLiteral("NameID"));
  } catch (const std::exception& e) {
    plat::MessageBox(detail::ErrorText(e), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    names.clear();
  }
  const QSignalBlocker quiet(XSecList);
  XSecList->clear();
  if (names.isEmpty()) {
    plat::MessageBox(QStringLiteral("There are no cross sections in the database."), QStringLiteral("Warning"),
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    OkBtn->setEnabled(false);
    return;
  }
  for (const QString& name : names) {
    auto* item = new QListWidgetItem(name, XSecList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  OkBtn->setEnabled(true);
}

QStringList TOpenXSec3DForm::CheckedSections() const {
  QStringList names;
  for (int i = 0; i < XSecList->count(); ++i)
    if (XSecList->item(i)->checkState() == Qt::Checked) names << XSecList->item(i)->text();
  return names;
}

void TOpenXSec3DForm::XSecListChange() { OkBtn->setEnabled(!CheckedSections().isEmpty()); }

void TOpenXSec3DForm::OkBtnClick() {
  const QStringList names = CheckedSections();
  if (names.isEmpty()) return;
  tagCORDWANE3DINIT record = Init;
  record.SectionNames = names;
  record.LastListedSection = XSecList->item(XSecList->count() - 1)->text();
  if (OpenView) OpenView(record);
  accept();
}

void TOpenXSec3DForm::HelpClick() { plat::ShowHelpContext(plat::HelpContext::OpenFenceDiagram); }

} // namespace shell
