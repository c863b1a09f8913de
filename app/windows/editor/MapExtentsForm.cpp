/*
 * Builds a fixed-size modal dialog with four number boxes and passes a section's map extents
 * through it. EditMapExtents drives the exchange: it creates the form, fills the boxes, waits in
 * ShowModal and reads the boxes back only on mrOk. The form itself never touches the options, so a
 * cancelled run has nothing to undo.
 */
#include "editor/MapExtentsForm.h"

#include "Dialogs.h"
#include "FloatEdit.h"
#include "SectionRecords.h"
#include "DialogButtons.h"
#include "Help.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TMapExtentsForm::TMapExtentsForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Map Extents"));
  setModal(true);
  MinHorValue = new TFloatEdit(this);
  MaxHorValue = new TFloatEdit(this);
  MinVertValue = new TFloatEdit(this);
  MaxVertValue = new TFloatEdit(this);
  auto* boxes = new QFormLayout;
  boxes->addRow(QStringLiteral("Min Horizonal Value:"), MinHorValue);
  boxes->addRow(QStringLiteral("Max Horizonal Value:"), MaxHorValue);
  boxes->addRow(QStringLiteral("Min Vertical Value:"), MinVertValue);
  boxes->addRow(QStringLiteral("Max Vertical Value:"), MaxVertValue);

  const TDialogButtons buttonSet = MakeDialogButtons(this, QStringLiteral("Ok"));
  OkBtn = buttonSet.Ok;
  CancelBtn = buttonSet.Cancel;
  HelpBtn = buttonSet.Help;
  QHBoxLayout* buttons = DialogButtonRow(buttonSet);
  auto* all = new QVBoxLayout(this);
  all->addLayout(boxes);
  all->addLayout(buttons);
  // Ties the window to the layout's preferred size, so longer captions or a larger font enlarge
  // the dialog instead of clipping it.
  all->setSizeConstraint(QLayout::SetFixedSize);

  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContents(); });
}

void TMapExtentsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres in the area left free by task bars. rect() starts at 0,0, so its centre is half the
  // dialog's size: a 300 wide dialog starts about 150 left of the screen's centre.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

bool EditMapExtents(DataOptions& options, QWidget* owner) {
  TMapExtentsForm form(owner);
  // Shown with two decimals; an extent whose box is left as shown keeps
  // its full value.
  form.MinHorValue->WriteValue(options.Emin, 2);
  form.MaxHorValue->WriteValue(options.Emax, 2);
  form.MinVertValue->WriteValue(options.Nmin, 2);
  form.MaxVertValue->WriteValue(options.Nmax, 2);
  if (plat::ShowModal(form) != plat::mrOk)
    return false;
  options.Emin = form.MinHorValue->Value();
  options.Emax = form.MaxHorValue->Value();
  options.Nmin = form.MinVertValue->Value();
  options.Nmax = form.MaxVertValue->Value();
  return true;
}
