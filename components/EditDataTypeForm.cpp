/*
 * Builds a modal dialog with an editable combo box and a line edit, and reduces the two to one
 * text. The caller fills the combo box before showing the dialog and asks for the chosen text
 * after OK. The text is not checked here, so an empty one can come back.
 */
#include "EditDataTypeForm.h"

#include "DialogButtons.h"
#include "Help.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEditDataTypeForm::TEditDataTypeForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("EditDataTypeForm"));
  setWindowTitle(QStringLiteral("Edit Data Type"));
  setModal(true);
  DataTypeCombo = new QComboBox(this);
  DataTypeCombo->setObjectName(QStringLiteral("DataTypeCombo"));
  DataTypeCombo->setEditable(true);
  // Without this, pressing Enter in the editable box would add the typed text to the list.
  DataTypeCombo->setInsertPolicy(QComboBox::NoInsert);
  DataTypeCombo->setToolTip(QStringLiteral("Select type of data"));
  NewDataTypeEdit = new QLineEdit(this);
  NewDataTypeEdit->setObjectName(QStringLiteral("NewDataTypeEdit"));
  NewDataTypeEdit->setToolTip(QStringLiteral("Specify new data type"));
  auto* select = new QLabel(QStringLiteral("Select Data Type:"), this);
  select->setBuddy(DataTypeCombo);
  auto* add = new QLabel(QStringLiteral("Add New Data Type:"), this);
  add->setBuddy(NewDataTypeEdit);
  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
  OKBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  HelpBtn = buttons.Help;
  auto* all = new QVBoxLayout(this);
  all->addWidget(select);
  all->addWidget(DataTypeCombo);
  all->addWidget(add);
  all->addWidget(NewDataTypeEdit);
  all->addLayout(DialogButtonRow(buttons));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TEditDataTypeForm::HelpBtnClick);
}

QString TEditDataTypeForm::ChosenDataType() const {
  // The line edit wins whenever it holds text, even if the list was changed afterwards. Nothing is
  // trimmed, so a single blank counts as a typed type.
  return NewDataTypeEdit->text().isEmpty() ? DataTypeCombo->currentText() : NewDataTypeEdit->text();
}

void TEditDataTypeForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext); }
