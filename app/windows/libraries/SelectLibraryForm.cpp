/*
 * Shows the given names in a list and lets the user pick one or several, as the caller's multiple
 * flag decides. OK and a double click both accept; the choice then stays in the list widget, where
 * Chosen reads it.
 */
#include "libraries/SelectLibraryForm.h"

#include "Help.h"
#include "editor/PageObjectFormParts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TSelectLibraryForm::TSelectLibraryForm(const QString& caption, bool multiple, const QStringList& names, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("SelectLibraryForm"));
  setWindowTitle(caption);
  setFixedSize(300, 300);
  auto* head = new QLabel(QStringLiteral("Library Names"), this);
  QFont bold = head->font();
  bold.setBold(true);
  head->setFont(bold);
  QPalette navy = head->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  head->setPalette(navy);
  head->setGeometry(8, 8, 200, 18);
  NameList = new QListWidget(this);
  NameList->setObjectName(QStringLiteral("NameList"));
  NameList->setGeometry(8, 28, 284, 220);
  NameList->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  NameList->addItems(names);
  // Making the first row current also selects it, so pressing OK straight away chooses the first
  // name. An empty list has no row to select.
  if (NameList->count() > 0) NameList->setCurrentRow(0);
  OkBtn = FormButton(this, "OkBtn", QStringLiteral("OK"), QStringLiteral("Press to select library and exit"), 45, 262);
  OkBtn->setDefault(true);
  CancelBtn = FormButton(this, "CancelBtn", QStringLiteral("Cancel"),
                         QStringLiteral("Press to exit without selecting a library"), 130, 262);
  HelpBtn = FormButton(this, "HelpBtn", QStringLiteral("Help"), QString(), 215, 262);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(NameList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContext(plat::HelpContext::SelectLibrary); });
}

QStringList TSelectLibraryForm::Chosen() const {
  QStringList chosen;
  // Walking the rows from the top gives list order, whatever order the names were clicked in. The
  // result is empty when nothing is selected, which can also happen after OK, for instance with an
  // empty list.
  for (int i = 0; i < NameList->count(); ++i)
    if (NameList->item(i)->isSelected()) chosen << NameList->item(i)->text();
  return chosen;
}
