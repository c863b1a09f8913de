/*
 * Shows a modal check list of crossing sections and turns the user's ticks into ShowXSection
 * flags. The caller fills Crossings before showing the dialog, because the show event builds the
 * rows from it. From then on row i stands for Crossings[i], and OK relies on that pairing, so the
 * vector must not be reordered while the dialog is open.
 */
#include "editor/IntersectingXSectForm.h"

#include "DialogButtons.h"
#include "Help.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TIntersectingXSectForm::TIntersectingXSectForm(QWidget* owner) : QDialog(owner, Qt::Dialog) {
  setObjectName(QStringLiteral("IntersectingXSectForm"));
  setWindowTitle(QStringLiteral("Intersecting Cross Section "));
  setModal(true);
  auto* text1 = new QLabel(QStringLiteral("Select the Intersecting Cross Sections"), this);
  auto* text2 = new QLabel(QStringLiteral("you would like to show."), this);
  XSectionBox = new QListWidget(this);
  XSectionBox->setObjectName(QStringLiteral("XSectionBox"));

  const TDialogButtons buttons =
      MakeDialogButtons(this, QStringLiteral("OK"), QStringLiteral("Save New Project and Exit"),
                        QStringLiteral("Exit and Do Not Save New Project"), QStringLiteral("Help on this Form"));
  OKBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  HelpBtn = buttons.Help;
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));

  auto* all = new QVBoxLayout(this);
  all->addWidget(text1);
  all->addWidget(text2);
  all->addWidget(XSectionBox, 1);
  all->addLayout(DialogButtonRow(buttons));
  resize(300, 320);

  connect(OKBtn, &QPushButton::clicked, this, &TIntersectingXSectForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TIntersectingXSectForm::HelpBtnClick);
  plat::SetFormHelpContext(this, plat::HelpContext::IntersectingSections);
}

void TIntersectingXSectForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
  // Subtracting half the dialog's size from the middle of the usable screen gives its top left
  // corner. For a 1920 by 1080 area at the origin and a 300 by 320 dialog that is (959, 539) -
  // (149, 159) = (810, 380).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TIntersectingXSectForm::FormActivate() {
  // Without this a second showing would append the crossings again below the old rows.
  XSectionBox->clear();
  for (const SInterSectingXSection& c : Crossings) {
    // Naming the list box as parent appends the item and gives the box ownership of it.
    auto* item = new QListWidgetItem(c.IntXSection.trimmed(), XSectionBox);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(c.ShowXSection ? Qt::Checked : Qt::Unchecked);
  }
}

// The loop stops at the shorter of the list and the vector, so neither is indexed past its end.
void TIntersectingXSectForm::OKBtnClick() {
  for (int i = 0; i < XSectionBox->count() && i < int(Crossings.size()); ++i)
    Crossings[std::size_t(i)].ShowXSection = XSectionBox->item(i)->checkState() == Qt::Checked;
  accept();
}

void TIntersectingXSectForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::IntersectingSections); }
