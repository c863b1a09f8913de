// The 3D view's preferences page.
#include "TCordwane3DPreferencesForm.h"

#include "CustomColors.h"
#include "Dialogs.h"
#include "LineStyleForm.h"
#include "MessageNumbers.h"
#include "PenPreview.h"
#include "Shape.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Builds the page's controls and keeps them in step with one working copy of the settings, Prefs.
// FormShow reads Prefs and fills the controls from it; the click handlers then change Prefs, and
// colour and pen edits also update the matching swatch or preview. Nothing is stored until
// WM_3DPREFS_STORE reaches Dispatch, which writes Prefs as it stands. The controls must exist
// before FormShow runs at the constructor's end, because it uses them unchecked.
TCordwane3DPreferencesForm::TCordwane3DPreferencesForm(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("Cordwane3DPreferencesForm"));
  setWindowTitle(QStringLiteral("Cordwane3DPreferencesForm"));
  resize(383, 293);
  Prefs.SparePen = Prefs.BoreholeOutlinePen = Prefs.StrataOutlinePen = TVornPen{clBlack, psSolid, 1};
  Prefs.CustomColours.fill(QString());

  auto* layout = new QVBoxLayout(this);

  auto* display = new QGroupBox(QStringLiteral("Display Options"), this);
  auto* colours = new QHBoxLayout(display);
  // The button and swatch parameters are references to the member pointers, so each call sets the
  // two members that the connections and FormShow use later.
  auto swatchColumn = [display, colours](QPushButton*& button, TShape*& swatch, const QString& caption,
                                         const char* buttonName, const char* swatchName) {
    auto* column = new QVBoxLayout;
    button = new QPushButton(caption, display);
    button->setObjectName(QLatin1String(buttonName));
    swatch = new TShape(display);
    swatch->setObjectName(QLatin1String(swatchName));
    swatch->setFixedSize(32, 32);
    column->addWidget(button);
    column->addWidget(swatch, 0, Qt::AlignHCenter);
    colours->addLayout(column);
  };
  swatchColumn(BackgroundBtn, BkColorBox, QStringLiteral("Background Color"), "BackgroundBtn", "BkColorBox");
  swatchColumn(BoreholeColourBtn, BoreholeColorBox, QStringLiteral("Borehole Color"), "BoreholeColourBtn",
               "BoreholeColorBox");
  layout->addWidget(display);

  // Works like swatchColumn, through references to the members. The stretch factor of 1 gives the
  // preview the spare width of the row.
  auto penRow = [this, layout](TPenPreview*& preview, QPushButton*& button, const QString& caption,
                               const char* previewName, const char* buttonName) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, this));
    preview = new TPenPreview(this);
    preview->setObjectName(QLatin1String(previewName));
    button = new QPushButton(QStringLiteral("Line"), this);
    button->setObjectName(QLatin1String(buttonName));
    row->addWidget(preview, 1);
    row->addWidget(button);
    layout->addLayout(row);
  };
  penRow(StrataOutlinePreview, StrataLineBtn, QStringLiteral("Strata Outline:"), "StrataOutlinePreview",
         "StrataLineBtn");
  penRow(BoreholeOutlinePreview, BoreholeLineBtn, QStringLiteral("Borehole Outline:"), "BoreholeOutlinePreview",
         "BoreholeLineBtn");

  auto* rendering = new QGroupBox(QStringLiteral("Rendering Options"), this);
  auto* renderingLayout = new QVBoxLayout(rendering);
  OutlineBoreholes = new QCheckBox(QStringLiteral("Outline Boreholes"), rendering);
  OutlineBoreholes->setObjectName(QStringLiteral("OutlineBoreholes"));
  renderingLayout->addWidget(OutlineBoreholes);
  layout->addWidget(rendering);
  layout->addStretch(1);

  connect(BackgroundBtn, &QPushButton::clicked, this, [this] { BackgroundBtnClick(); });
  connect(BoreholeColourBtn, &QPushButton::clicked, this, [this] { BoreholeColourBtnClick(); });
  connect(StrataLineBtn, &QPushButton::clicked, this, [this] { StrataLineBtnClick(); });
  connect(BoreholeLineBtn, &QPushButton::clicked, this, [this] { BoreholeLineBtnClick(); });
  // setChecked does not emit clicked, so FormShow can set the box without running
  // OutlineBoreholesClick.
  connect(OutlineBoreholes, &QCheckBox::clicked, this, [this] { OutlineBoreholesClick(); });

  handle_ = plat::RegisterWindow(this, [this](plat::UINT m, plat::WPARAM w, plat::LPARAM l) { return Dispatch(m, w, l); });
  // The page holds the stored values from the start, so that the dialog's
  // OK never writes the constructor's blanks, shown or not.
  FormShow();
}

// The registered handler captures this, so the registration must end with the page.
TCordwane3DPreferencesForm::~TCordwane3DPreferencesForm() { plat::UnregisterWindow(this); }

plat::LRESULT TCordwane3DPreferencesForm::Dispatch(plat::UINT msg, plat::WPARAM, plat::LPARAM) {
  if (msg == WM_3DPREFS_STORE) OnStorePreferences();
  return 0;
}

void TCordwane3DPreferencesForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window. Together with shown_ this limits the reload to the first real show; reading again on a
  // later one would discard edits not yet stored.
  if (!event->spontaneous() && !shown_) {
    shown_ = true;
    FormShow();
  }
}

// Reading comes first, since the controls are filled from Prefs. A call replaces what the user has
// changed but not stored.
void TCordwane3DPreferencesForm::FormShow() {
  ReadPreferences();
  OutlineBoreholes->setChecked(Prefs.ShowBoreholeOutline);
  BoreholeColorBox->SetBrushColor(Prefs.CylinderColour);
  BkColorBox->SetBrushColor(Prefs.BackgroundColour);
  ShowPenInPreview(*BoreholeOutlinePreview, Prefs.BoreholeOutlinePen);
  ShowPenInPreview(*StrataOutlinePreview, Prefs.StrataOutlinePen);
}

void TCordwane3DPreferencesForm::ReadPreferences() {
  Prefs.Read();
  Prefs.ReadCustomColours();
}

void TCordwane3DPreferencesForm::WritePreferences() { Prefs.Write(); }

// The dialog starts from the colour the swatch shows. After OK the swatch and the caller's
// setting, a reference into Prefs, receive the same colour, so display and stored value cannot
// drift apart.
bool TCordwane3DPreferencesForm::ChooseSwatchColour(TShape& swatch, TColor& chosen) {
  PutCustomColors(Prefs.CustomColours);
  const std::optional<TColor> colour = plat::ChooseColor(swatch.BrushColor(), this);
  // Cancel leaves before the custom colours are taken back and before either assignment, so swatch
  // and setting keep their colour.
  if (!colour) return false;
  TakeCustomColors(Prefs.CustomColours);
  swatch.SetBrushColor(*colour);
  chosen = *colour;
  return true;
}

void TCordwane3DPreferencesForm::BackgroundBtnClick() { ChooseSwatchColour(*BkColorBox, Prefs.BackgroundColour); }

void TCordwane3DPreferencesForm::BoreholeColourBtnClick() {
  ChooseSwatchColour(*BoreholeColorBox, Prefs.CylinderColour);
}

// The box has already changed state when clicked is emitted, so isChecked gives the new value.
void TCordwane3DPreferencesForm::OutlineBoreholesClick() { Prefs.ShowBoreholeOutline = OutlineBoreholes->isChecked(); }

// Only colour and width pass through the dialog; the pen's style is not handed to it. pen refers
// into Prefs, so OK changes the working copy at once, while any other result returns before pen or
// preview is touched.
void TCordwane3DPreferencesForm::EditOutline(TVornPen& pen, TPenPreview& preview) {
  fence3d::TLineStyleForm dialog(this);
  dialog.SetLineStyle(pen.Color, pen.Width);
  if (plat::ShowModal(dialog) != plat::mrOk) return;
  dialog.GetLineStyle(pen.Color, pen.Width);
  ShowPenInPreview(preview, pen);
}

void TCordwane3DPreferencesForm::StrataLineBtnClick() { EditOutline(Prefs.StrataOutlinePen, *StrataOutlinePreview); }

void TCordwane3DPreferencesForm::BoreholeLineBtnClick() {
  EditOutline(Prefs.BoreholeOutlinePen, *BoreholeOutlinePreview);
}

void TCordwane3DPreferencesForm::ShowPenInPreview(TPenPreview& preview, const TVornPen& pen) {
  // White is used for the sample only, and the pen keeps its colour: a red pen of width 0 previews
  // white, and once its width is 2 it previews red again.
  preview.SetPenColor(pen.Width > 0 ? pen.Color : clWhite);
  preview.SetPenWidth(pen.Width);
}
