/*
 * Edits the colour and thickness of one line while showing a live sample of it. The swatch holds
 * the colour and the slider holds the thickness; the sample is only derived from these two.
 * SetLineStyle loads them before the dialog runs, each change refreshes the sample, and
 * GetLineStyle reads them back.
 */
#include "LineStyleForm.h"

#include "DialogButtons.h"
#include "Dialogs.h"
#include "Help.h"
#include "PenPreview.h"
#include "Shape.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

namespace fence3d {

TLineStyleForm::TLineStyleForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("LineStyleForm"));
  setWindowTitle(QStringLiteral("Line Properties"));
  setModal(true);

  ThicknessLabel = new QLabel(QStringLiteral("Thickness"), this);
  LineThickness = new QSlider(Qt::Horizontal, this);
  LineThickness->setObjectName(QStringLiteral("LineThickness"));
  LineThickness->setRange(0, 5);
  LineThickness->setSingleStep(1);
  LineThickness->setPageStep(1);
  LineThickness->setTickInterval(1);
  LineThickness->setTickPosition(QSlider::TicksBelow);
  // Set before valueChanged is connected, because LineThicknessChange uses LinePreview, which does
  // not exist yet. The sample therefore gets its matching width of 1 and its colour separately
  // further down.
  LineThickness->setValue(1);
  MinLabel = new QLabel(QStringLiteral("Min"), this);
  MaxLabel = new QLabel(QStringLiteral("Max"), this);

  ColourPreview = new TShape(this);
  ColourPreview->setObjectName(QStringLiteral("ColourPreview"));
  ColourPreview->setFixedSize(33, 29);
  ColourBtn = new QPushButton(QStringLiteral("Colour"), this);
  ColourBtn->setObjectName(QStringLiteral("ColourBtn"));
  ColourBtn->setToolTip(QStringLiteral("Press to change the line style of the grid lines"));
  ColourBtn->setAutoDefault(false);

  LinePreview = new TPenPreview(this);
  LinePreview->setObjectName(QStringLiteral("LinePreview"));
  LinePreview->setMinimumSize(240, 25);
  LinePreview->SetPenWidth(1);

  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("Ok"), QStringLiteral("Click Ok to save chages"),
                                                   QStringLiteral("Click cancel to not save changes."));
  OkBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  BitBtn1 = buttons.Help;

  auto* thickness = new QGridLayout;
  thickness->addWidget(ThicknessLabel, 0, 0, 1, 2, Qt::AlignHCenter);
  thickness->addWidget(LineThickness, 1, 0, 1, 2);
  thickness->addWidget(MinLabel, 2, 0, Qt::AlignLeft);
  thickness->addWidget(MaxLabel, 2, 1, Qt::AlignRight);
  auto* colour = new QVBoxLayout;
  colour->addWidget(ColourBtn);
  colour->addWidget(ColourPreview, 0, Qt::AlignHCenter);
  auto* top = new QHBoxLayout;
  top->addLayout(thickness, 1);
  top->addLayout(colour);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(LinePreview);
  all->addLayout(DialogButtonRow(buttons));
  // Must follow the complete layout, since the size hint is computed from it. The user cannot
  // resize the dialog afterwards.
  setFixedSize(sizeHint());

  connect(LineThickness, &QSlider::valueChanged, this, [this] { LineThicknessChange(); });
  connect(ColourBtn, &QPushButton::clicked, this, [this] { ColourBtnClick(); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  UpdatePreviewColour();
}

// Centres the dialog on the primary screen each time it is shown by the program. Spontaneous
// events are left out so that restoring the window does not move it from where the user put it.
void TLineStyleForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // Subtracting the dialog's own centre gives its top left corner: an available centre of (959,
  // 539) and a 300 by 200 dialog, whose centre is (149, 99), give (810, 440).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// The slider limits the width to its range, and LineThicknessChange then copies the limited value
// to the sample. A width of 8 thus ends as 5 in both, and GetLineStyle returns 5.
void TLineStyleForm::SetLineStyle(TColor colour, int width) {
  LinePreview->SetPenWidth(width);
  ColourPreview->SetBrushColor(colour);
  UpdatePreviewColour();
  // The track bar keeps its position within 0 to 5; a change runs LineThicknessChange.
  LineThickness->setValue(width);
  // Needed because the slider emits valueChanged only when its value differs. If it already stood
  // at the limited width, the sample would keep the raw width and a colour chosen for the old
  // state.
  LineThicknessChange();
}

// The colour comes from the swatch, not the sample, so a thickness of 0 still returns the chosen
// colour rather than the white shown.
void TLineStyleForm::GetLineStyle(TColor& colour, int& width) const {
  colour = ColourPreview->BrushColor();
  width = LineThickness->value();
}

// Depends on the slider's current value, so it has to run after a change of thickness as well as
// after a change of colour.
void TLineStyleForm::UpdatePreviewColour() {
  LinePreview->SetPenColor(LineThickness->value() > 0 ? ColourPreview->BrushColor() : clWhite);
}

void TLineStyleForm::LineThicknessChange() {
  LinePreview->SetPenWidth(LineThickness->value());
  UpdatePreviewColour();
}

void TLineStyleForm::ColourBtnClick() {
  // An empty optional means the colour dialog gave no colour; swatch and sample then stay as they
  // are.
  if (const std::optional<TColor> chosen = plat::ChooseColor(ColourPreview->BrushColor(), this)) {
    ColourPreview->SetBrushColor(*chosen);
    UpdatePreviewColour();
  }
}

void TLineStyleForm::BitBtn1Click() { plat::ShowHelpContext(plat::HelpContext::Fence3DLineProperties); }

} // namespace fence3d
