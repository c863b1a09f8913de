/*
 * Lets the user edit the units, elevations and scales of a cross section on a private copy of the
 * options. AskCrossSectionScales fills WorkingOptions and shows the form, whose show event loads
 * the controls through FormActivate. OKBtnClick writes the controls back into the same record and
 * then applies SetBestFitElevations to it. Each elevation box is tied to a best-fit check box that
 * empties and disables it, a rule kept in BFitClick for both loading and user clicks.
 */
#include "editor/CrossSectionDataForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "FloatEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr plat::HelpContext kHelpContext = plat::HelpContext::SectionScales;
// Unit codes of the "Units" list start at metres.
constexpr int kFirstUnitCode = 2;

void CenterOnScreen(QWidget& w) {
  // The size is settled before the move because the centre is computed from it. With no primary
  // screen the window stays where it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    w.adjustSize();
    w.move(screen->availableGeometry().center() - w.rect().center());
  }
}

} // namespace

TCrossSectionDataForm::TCrossSectionDataForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Cross Section Scales"));
  setModal(true);

  XSecUnitsCombo = new QComboBox(this);
  XSecUnitsCombo->addItems({QStringLiteral("m"), QStringLiteral("ft")});
  auto* units = new QGroupBox(QStringLiteral("Units"), this);
  (new QHBoxLayout(units))->addWidget(XSecUnitsCombo);

  // Builds one elevation box with its check box and hands both back through the reference
  // parameters, so the top and bottom groups share the same layout.
  const auto elevationGroup = [this](const QString& title, TFloatEdit*& box, QCheckBox*& check) {
    auto* group = new QGroupBox(title, this);
    box = new TFloatEdit(group);
    check = new QCheckBox(QStringLiteral("Best Fit"), group);
    check->setChecked(true);
    auto* row = new QHBoxLayout(group);
    row->addWidget(box);
    row->addWidget(check);
    return group;
  };
  QGroupBox* top = elevationGroup(QStringLiteral("Top Elevation"), TopElev, TopBFit);
  QGroupBox* bottom = elevationGroup(QStringLiteral("Bottom Elevation"), BottomElev, BottomBFit);

  auto* scales = new QGroupBox(QStringLiteral("Scales"), this);
  HorzScale = new TFloatEdit(scales);
  VertScale = new TFloatEdit(scales);
  ScaleUnitsCombo = new QComboBox(scales);
  ScaleUnitsCombo->addItems(
      {QStringLiteral("m/cm"), QStringLiteral("m/in"), QStringLiteral("ft/in"), QStringLiteral("ft/cm")});
  ScaleBarLength = new TFloatEdit(scales);
  auto* form = new QFormLayout(scales);
  form->addRow(QStringLiteral("Horizontal Length Scale:"), HorzScale);
  form->addRow(QStringLiteral("Vertical Depth Scale:"), VertScale);
  form->addRow(QStringLiteral("Units:"), ScaleUnitsCombo);
  form->addRow(QStringLiteral("Scale Bar Length:"), ScaleBarLength);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setDefault(true);
  OKBtn->setToolTip(QStringLiteral("Save New Project and Exit"));
  CANCELBtn = new QPushButton(QStringLiteral("Cancel"), this);
  // Push buttons in a dialog are auto-default and would take over the Enter key when focused.
  // Turning this off here and for Help leaves Enter to OK.
  CANCELBtn->setAutoDefault(false);
  CANCELBtn->setToolTip(QStringLiteral("Exit and Do Not Save New Project"));
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setAutoDefault(false);
  HelpBtn->setToolTip(QStringLiteral("Help on this Form"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CANCELBtn);
  buttons->addWidget(HelpBtn);

  auto* all = new QVBoxLayout(this);
  all->addWidget(units);
  all->addWidget(top);
  all->addWidget(bottom);
  all->addWidget(scales);
  all->addLayout(buttons);
  // Ties the dialog to the layout's size hint, so the user cannot resize it.
  all->setSizeConstraint(QLayout::SetFixedSize);

  // The clicked signal is emitted for user action but not by setChecked, which is why FormActivate
  // has to call BFitClick itself.
  connect(TopBFit, &QCheckBox::clicked, this, [this] { BFitClick(TopBFit); });
  connect(BottomBFit, &QCheckBox::clicked, this, [this] { BFitClick(BottomBFit); });
  connect(OKBtn, &QPushButton::clicked, this, &TCrossSectionDataForm::OKBtnClick);
  connect(CANCELBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TCrossSectionDataForm::HelpBtnClick);
}

void TCrossSectionDataForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
  CenterOnScreen(*this);
}

void TCrossSectionDataForm::FormActivate() {
  // Two separate guards: IgnoreBestFitClick makes BFitClick return at once while the values are
  // loaded, and Activating lets it run afterwards without moving the focus.
  IgnoreBestFitClick = true;
  Activating = true;
  const DataOptions& o = WorkingOptions;
  TopBFit->setChecked(o.TopBestFit);
  TopElev->WriteValue(o.TopElevation);
  BottomBFit->setChecked(o.BottomBestFit);
  BottomElev->WriteValue(o.BottomElevation);
  IgnoreBestFitClick = false;
  // Comes after both elevations are written, since BFitClick clears the box when best fit is on
  // and leaves the written value when it is off.
  BFitClick(TopBFit);
  BFitClick(BottomBFit);
  Activating = false;

  HorzScale->WriteValue(o.XScale);
  VertScale->WriteValue(o.YScale);
  ScaleBarLength->WriteValue(o.ScaleBarLength);
  // The stored code is used directly as the list position, from 0 for m/cm to 3 for ft/cm, so the
  // order of the list items must not change.
  ScaleUnitsCombo->setCurrentIndex(o.ScaleUnits);
  // Code 2 selects index 0, "m", and code 3 selects index 1, "ft".
  XSecUnitsCombo->setCurrentIndex(int(o.XSecUnits) - kFirstUnitCode);
}

void TCrossSectionDataForm::BFitClick(QCheckBox* sender) {
  if (IgnoreBestFitClick)
    return;
  // Any sender other than the top check box is taken to be the bottom one.
  TFloatEdit* box = sender == TopBFit ? TopElev : BottomElev;
  QPalette palette = box->palette();
  if (sender->isChecked()) {
    box->clear();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    box->setPalette(palette);
    box->setEnabled(false);
  } else {
    // A default-constructed palette removes the override, so the box goes back to its inherited
    // colours.
    box->setPalette(QPalette());
    box->setEnabled(true);
    // Focus moves to the box only after a real click, ready for typing; during loading it stays
    // where it was.
    if (!Activating)
      box->setFocus();
  }
}

void TCrossSectionDataForm::OKBtnClick() {
  DataOptions& o = WorkingOptions;
  o.TopBestFit = TopBFit->isChecked();
  o.TopElevation = TopElev->Value();
  o.BottomBestFit = BottomBFit->isChecked();
  o.BottomElevation = BottomElev->Value();
  o.XScale = HorzScale->Value();
  o.YScale = VertScale->Value();
  o.ScaleBarLength = ScaleBarLength->Value();
  // A combo box with no selection reports -1, which would become 255 in this unsigned byte, so it
  // is raised to 0 first.
  o.ScaleUnits = std::uint8_t(std::max(ScaleUnitsCombo->currentIndex(), 0));
  // The same lower limit applies before the offset, so no selection is stored as code 2, metres.
  o.XSecUnits = std::uint8_t(std::max(XSecUnitsCombo->currentIndex(), 0) + kFirstUnitCode);
  // Works on the record rather than the controls, so it follows once the flags and elevations
  // above are in place.
  SetBestFitElevations(o);
  accept();
}

void TCrossSectionDataForm::HelpBtnClick() { plat::ShowHelpContext(kHelpContext); }

// The caller's options are never modified: the edited copy is returned on OK, and an empty
// optional for any other result.
std::optional<DataOptions> AskCrossSectionScales(const DataOptions& options, QWidget* owner) {
  TCrossSectionDataForm form(owner);
  form.WorkingOptions = options;
  if (plat::ShowModal(form) != plat::mrOk)
    return std::nullopt;
  return form.WorkingOptions;
}
