/*
 * Asks the user for a cross-section name that no other section holds, and offers the test for a
 * name held by an open window. Each time the dialog is shown, showEvent runs FormActivate, which
 * reads the stored names from XFence into the list and empties the edit field. OKBtnClick then
 * checks the typed text against that list and, through SectionOpenElsewhere, against the open
 * section windows. The dialog stores nothing: it ends with mrOk and the caller takes the name from
 * NameEdit.
 */
#include "CrossSecName.h"

#include "Database.h"
#include "Dialogs.h"
#include "FenceDiagramCommands.h"
#include "MainForm.h"
#include "MenuRules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

bool SectionOpenElsewhere(const TMainForm& main, const QString& name, const QWidget* except) {
  for (QWidget* child : main.Children()) {
    // The editor interface is asked for only on children of the editor's class. A null except
    // matches no child, so each section window then counts.
    if (child == except || shell::ClassNameOf(child) != QLatin1String("TFenceDiagramForm")) continue;
    const auto* other = dynamic_cast<const IFenceDiagramCommands*>(child);
    // Kind 1 is a cross-section, so an open template of the same name does not block it; "A-1" and
    // "a-1" count as one name.
    if (other && other->DocumentKind() == 1 && other->DocumentName().compare(name, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

TCrossSecName::TCrossSecName(plat::Database& dataDb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), DataDB(dataDb) {
  setObjectName(QStringLiteral("CrossSecName"));
  setWindowTitle(QStringLiteral("Enter Cross Section Name"));
  setModal(true);
  auto* listLabel = new QLabel(QStringLiteral("Existing Cross Sections"), this);
  XSecList = new QListWidget(this);
  XSecList->setObjectName(QStringLiteral("XSecList"));
  XSecList->setEnabled(false);
  XSecList->setSortingEnabled(false);
  auto* nameLabel = new QLabel(QStringLiteral("Cross Section Name:"), this);
  NameEdit = new QLineEdit(this);
  NameEdit->setObjectName(QStringLiteral("NameEdit"));
  nameLabel->setBuddy(NameEdit);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* all = new QVBoxLayout(this);
  all->addWidget(listLabel);
  all->addWidget(XSecList);
  all->addWidget(nameLabel);
  all->addWidget(NameEdit);
  all->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &TCrossSecName::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
}

void TCrossSecName::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TCrossSecName::FormActivate() {
  XSecList->clear();
  QStringList names;
  try {
    plat::Query q(&DataDB, QStringLiteral("SELECT NameID FROM XFence"));
    q.Open();
    // The names are collected outside the try block, so rows read before a failure are still
    // listed after the error message.
    for (q.First(); !q.Eof(); q.Next()) names << q.AsString(QStringLiteral("NameID"));
  } catch (const std::exception& e) {
    plat::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
  }
  // Sorted here because the list's own sorting is off. Ignoring case puts "alpha" before "Beta"; a
  // plain comparison would put the capital first.
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  XSecList->addItems(names);
  NameEdit->clear();
  NameEdit->setFocus();
}

// Each failed check returns without a modal result, so the dialog stays open with the typed text
// for correction. parentWidget() is left out of the search for open windows; when the owner is the
// main window itself, no child is left out.
void TCrossSecName::OKBtnClick() {
  const QString name = NameEdit->text();
  if (name.isEmpty()) {
    plat::MessageBox(QStringLiteral("Cross Section name cannot be empty."),
                     QStringLiteral("Error - Cross Section Name Empty"), plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  for (int i = 0; i < XSecList->count(); ++i) {
    if (XSecList->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
      plat::MessageBox(QStringLiteral("Cross Section name has been used. Enter a unique name."),
                       QStringLiteral("Error - Cross Section Name Used"), plat::MB_OK | plat::MB_ICONERROR, this);
      return;
    }
  }
  // A section open in another window, saved or never saved, holds the name
  // as well: two sections of one name would replace each other's rows.
  if (::MainForm && SectionOpenElsewhere(*::MainForm, name, parentWidget())) {
    plat::MessageBox(QStringLiteral("A cross section named \"%1\" is open in another window. Enter a unique name.")
                         .arg(name),
                     QStringLiteral("Error - Cross Section Name Used"), plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  plat::SetModalResult(*this, plat::mrOk);
}
