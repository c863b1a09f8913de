/*
 * Builds the tabbed map setup dialog in code, fills it from a map and a path collection, and puts
 * the edited result into the document. RunLocationMapSetup drives it: it constructs the form,
 * hands over the paths, shows it and, after OK, installs the copies, puts extent and scale in
 * order and redraws. Typed entries stay in the controls until OkBtnClick runs StoreControls, while
 * pen edits and fitted values go into MapData or PathData at once; Cancel still drops them all,
 * because the document is not touched before OK. Fitting runs from AutoScaleClick through FitScale
 * and RoundScale to SetDefaultSpacings, which reads the extent fields just written.
 */
#include "LocationMapGridForm.h"

#include "DataMod.h"
#include "Dialogs.h"
#include "FontDialog.h"
#include "FontRec.h"
#include "Help.h"
#include "MapImage.h"
#include "FloatEdit.h"
#include "EditPenDialog.h"
#include "PenPreview.h"
#include "RadioGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace mapwerk {

namespace {
constexpr plat::HelpContext kHelpContext = plat::HelpContext::MapSetup;
// Feet in one metre (1 / 0.3048). FitScale needs it for the 1:n scale, where metres on the ground
// are compared with inches on the picture.
constexpr double kFeetPerMetre = 3.28083989501312;

// The small builders below give each widget a parent, which deletes it, so nothing here is freed
// by hand. The object name lets a widget be looked up by name.
TFloatEdit* FloatEdit(QWidget* parent, const char* name) {
  auto* e = new TFloatEdit(parent);
  e->setObjectName(QLatin1String(name));
  return e;
}
// The name is optional because a caption that is not changed later, such as "Offset :", needs
// none.
QLabel* Label(QWidget* parent, const QString& text, const char* name = nullptr) {
  auto* l = new QLabel(text, parent);
  if (name) l->setObjectName(QLatin1String(name));
  return l;
}
QPushButton* Button(QWidget* parent, const QString& text, const char* name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}
TRadioGroup* Radio(QWidget* parent, const QString& caption, const QStringList& items, const char* name) {
  auto* g = new TRadioGroup(caption, items, parent);
  g->setObjectName(QLatin1String(name));
  return g;
}
TPenPreview* Preview(QWidget* parent, const char* name) {
  auto* p = new TPenPreview(parent);
  p->setObjectName(QLatin1String(name));
  return p;
}

// Goes through the platform font to get a QFont for a button's face. A QFont has no colour, so the
// colour has to stay in the record.
QFont QtFontOf(const TVornFont& rec) {
  plat::TFont f;
  FontFromFontRec(rec, f);
  return f.ToQFont();
}

// Counts digits by repeated division by ten, leaving out the sign: 0 and 9 give 1, 10 gives 2,
// -999 gives 3. The lowest long long cannot be negated, so both callers keep their values below
// 9.0e18 in size.
int DecimalDigits(long long n) {
  int digits = 1;
  for (long long v = n < 0 ? -n : n; v >= 10; v /= 10) ++digits;
  return digits;
}
} // namespace

// Only builds and wires the controls. PathData is assigned by the caller after this returns, so
// nothing here may read it; the values are loaded by FillControls when the dialog is shown.
TLocationMapGridForm::TLocationMapGridForm(QWidget* owner, TMapImage* drawingImage, TMapClass map,
                                           plat::TRect plotRect, std::vector<SLog> boreholes)
    : QDialog(owner), MapData(std::move(map)), PlotRect(plotRect), Boreholes(std::move(boreholes)),
      DrawingImage(drawingImage) {
  setObjectName(QStringLiteral("LocationMapGridForm"));
  setWindowTitle(QStringLiteral("Location Map Setup"));
  // One pen dialog serves all four pen buttons; EditPen points it at the pen to edit for the
  // length of each call.
  EditPenDialog = new TEditPenDialog(this);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));

  // ---- "Scale /Units"
  auto* scaleSheet = new QWidget(PageControl);
  // The order of the items is part of the stored data: FillControls and StoreControls map index 0
  // to 0 and index 1 to 1, so Metres must stay second. The same holds for the No/Yes groups and
  // the scale setting.
  InputUnitsGroup = Radio(scaleSheet, QStringLiteral("Input Units"), {QStringLiteral("Feet "), QStringLiteral("Metres")},
                          "InputUnitsGroup");
  DisplayUnitsGroup = Radio(scaleSheet, QStringLiteral("Display Units"), {QStringLiteral("Feet"), QStringLiteral("Metres")},
                            "DisplayUnitsGroup");
  ScaleType = Radio(scaleSheet, QStringLiteral("Scale Setting"),
                    {QStringLiteral("1 unit : __ units"), QStringLiteral("1 inch  = __  feet")}, "ScaleType");
  auto* scaleBox = new QGroupBox(QStringLiteral("Location Map Scale"), scaleSheet);
  ScaleLabel = Label(scaleBox, QStringLiteral("1 unit :"), "ScaleLabel");
  MapScale = FloatEdit(scaleBox, "MapScale");
  UnitsLabel = Label(scaleBox, QStringLiteral("units"), "UnitsLabel");
  auto* sb = new QHBoxLayout(scaleBox);
  sb->addWidget(ScaleLabel);
  sb->addWidget(MapScale);
  sb->addWidget(UnitsLabel);
  AutoScale = Button(scaleSheet, QStringLiteral("Calculate Fit Scale / Coords"), "AutoScale");
  auto* sl = new QGridLayout(scaleSheet);
  sl->addWidget(InputUnitsGroup, 0, 0);
  sl->addWidget(DisplayUnitsGroup, 0, 1);
  sl->addWidget(ScaleType, 1, 0);
  sl->addWidget(scaleBox, 1, 1);
  sl->addWidget(AutoScale, 2, 0, 1, 2);

  // ---- "Grid /  Map "
  auto* gridSheet = new QWidget(PageControl);
  auto* mapPanel = new QGroupBox(QStringLiteral("Grid  and Location Map "), gridSheet);
  ShowLocationMapGroup = Radio(mapPanel, QStringLiteral("Show Location Map"), {QStringLiteral("No"), QStringLiteral("Yes")},
                               "ShowLocationMapGroup");
  auto* mapDefaults = new QGroupBox(QStringLiteral("Map Defaults"), mapPanel);
  MapHMinLabel = Label(mapDefaults, QStringLiteral("Min Horizonal Value:"), "MapHMinLabel");
  MapHMaxLabel = Label(mapDefaults, QStringLiteral("Max Horizonal Value:"), "MapHMaxLabel");
  MapVMinLabel = Label(mapDefaults, QStringLiteral("Min Vertical Value:"), "MapVMinLabel");
  MapVMaxLabel = Label(mapDefaults, QStringLiteral("Max Vertical Value:"), "MapVMaxLabel");
  MinHorValue = FloatEdit(mapDefaults, "MinHorValue");
  MaxHorValue = FloatEdit(mapDefaults, "MaxHorValue");
  MinVertValue = FloatEdit(mapDefaults, "MinVertValue");
  MaxVertValue = FloatEdit(mapDefaults, "MaxVertValue");
  auto* md = new QGridLayout(mapDefaults);
  md->addWidget(MapHMinLabel, 0, 0);
  md->addWidget(MinHorValue, 0, 1);
  md->addWidget(MapHMaxLabel, 1, 0);
  md->addWidget(MaxHorValue, 1, 1);
  md->addWidget(MapVMinLabel, 2, 0);
  md->addWidget(MinVertValue, 2, 1);
  md->addWidget(MapVMaxLabel, 3, 0);
  md->addWidget(MaxVertValue, 3, 1);
  auto* gridDefaults = new QGroupBox(QStringLiteral("Grid Defaults"), mapPanel);
  GridGroup = Radio(gridDefaults, QStringLiteral("Show Grid"), {QStringLiteral("No"), QStringLiteral("Yes")}, "GridGroup");
  HorzLabel = Label(gridDefaults, QStringLiteral("Horizontal Spacing:"), "HorzLabel");
  VertLabel = Label(gridDefaults, QStringLiteral("Vertical Spacing:"), "VertLabel");
  HorSpacing = FloatEdit(gridDefaults, "HorSpacing");
  VertSpacing = FloatEdit(gridDefaults, "VertSpacing");
  GridLineStyleBtn = Button(gridDefaults, QStringLiteral("Line Style"), "GridLineStyleBtn");
  GridLinePreview = Preview(gridDefaults, "GridLinePreview");
  auto* gd = new QGridLayout(gridDefaults);
  gd->addWidget(GridGroup, 0, 0, 1, 2);
  gd->addWidget(HorzLabel, 1, 0);
  gd->addWidget(HorSpacing, 1, 1);
  gd->addWidget(VertLabel, 2, 0);
  gd->addWidget(VertSpacing, 2, 1);
  gd->addWidget(GridLineStyleBtn, 3, 0);
  gd->addWidget(GridLinePreview, 3, 1);
  auto* mp = new QGridLayout(mapPanel);
  mp->addWidget(ShowLocationMapGroup, 0, 0);
  mp->addWidget(mapDefaults, 1, 0);
  mp->addWidget(gridDefaults, 0, 1, 2, 1);
  (new QVBoxLayout(gridSheet))->addWidget(mapPanel);

  // ---- "Axis"
  auto* axisSheet = new QWidget(PageControl);
  auto* axisPanel = new QGroupBox(QStringLiteral("Vertical and Horizontal Axis Defaults"), axisSheet);
  HorAxisGroup = Radio(axisPanel, QStringLiteral("Show Horizontal Axis"), {QStringLiteral("No"), QStringLiteral("Yes")},
                       "HorAxisGroup");
  HorMinTicLabel = Label(axisPanel, QStringLiteral("Minor Tic Interval"), "HorMinTicLabel");
  HorMaxTicLabel = Label(axisPanel, QStringLiteral("Major Tic Interval:"), "HorMaxTicLabel");
  HorMinTic = FloatEdit(axisPanel, "HorMinTic");
  HorMajTic = FloatEdit(axisPanel, "HorMajTic");
  VertAxisGroup = Radio(axisPanel, QStringLiteral("Show Vertical Axis"), {QStringLiteral("No"), QStringLiteral("Yes")},
                        "VertAxisGroup");
  VertMinTicLabel = Label(axisPanel, QStringLiteral("Minor Tic Interval"), "VertMinTicLabel");
  VertMaxTicLabel = Label(axisPanel, QStringLiteral("Major Tic Interval:"), "VertMaxTicLabel");
  VertMinTic = FloatEdit(axisPanel, "VertMinTic");
  VertMajTic = FloatEdit(axisPanel, "VertMajTic");
  AxisLineStyleBtn = Button(axisPanel, QStringLiteral("Line Style"), "AxisLineStyleBtn");
  AxisLinePreview = Preview(axisPanel, "AxisLinePreview");
  AxisFontBtn = Button(axisPanel, QStringLiteral("Font"), "AxisFontBtn");
  auto* ap = new QGridLayout(axisPanel);
  ap->addWidget(HorAxisGroup, 0, 0, 1, 2);
  ap->addWidget(HorMinTicLabel, 1, 0);
  ap->addWidget(HorMinTic, 1, 1);
  ap->addWidget(HorMaxTicLabel, 2, 0);
  ap->addWidget(HorMajTic, 2, 1);
  ap->addWidget(VertAxisGroup, 0, 2, 1, 2);
  ap->addWidget(VertMinTicLabel, 1, 2);
  ap->addWidget(VertMinTic, 1, 3);
  ap->addWidget(VertMaxTicLabel, 2, 2);
  ap->addWidget(VertMajTic, 2, 3);
  ap->addWidget(AxisLineStyleBtn, 3, 0);
  ap->addWidget(AxisLinePreview, 3, 1);
  ap->addWidget(AxisFontBtn, 3, 2);
  (new QVBoxLayout(axisSheet))->addWidget(axisPanel);

  // ---- "Fence Line"
  auto* fenceSheet = new QWidget(PageControl);
  auto* linePanel = new QGroupBox(QStringLiteral("Cross Section Line Style"), fenceSheet);
  SelectedFenceBtn = Button(linePanel, QStringLiteral("Selected Line "), "SelectedFenceBtn");
  SelectedFenceLinePreview = Preview(linePanel, "SelectedFenceLinePreview");
  FenceLineBtn = Button(linePanel, QStringLiteral("Default Line "), "FenceLineBtn");
  FenceLinePreview = Preview(linePanel, "FenceLinePreview");
  auto* lp = new QGridLayout(linePanel);
  lp->addWidget(FenceLineBtn, 0, 0);
  lp->addWidget(FenceLinePreview, 0, 1);
  lp->addWidget(SelectedFenceBtn, 1, 0);
  lp->addWidget(SelectedFenceLinePreview, 1, 1);
  auto* labelPanel = new QGroupBox(QStringLiteral("Label Style / Location"), fenceSheet);
  xOffset = FloatEdit(labelPanel, "xOffset");
  FenceFontBtn = Button(labelPanel, QStringLiteral("Label Font"), "FenceFontBtn");
  auto* lb = new QGridLayout(labelPanel);
  lb->addWidget(Label(labelPanel, QStringLiteral("Offset :")), 0, 0);
  lb->addWidget(xOffset, 0, 1);
  lb->addWidget(FenceFontBtn, 1, 0, 1, 2);
  auto* fl = new QVBoxLayout(fenceSheet);
  fl->addWidget(linePanel);
  fl->addWidget(labelPanel);

  // ---- "DXF"
  auto* dxfSheet = new QWidget(PageControl);
  DXFFileBtn = Button(dxfSheet, QStringLiteral("DXF File"), "DXFFileBtn");
  DXFFile = new QLineEdit(dxfSheet);
  DXFFile->setObjectName(QStringLiteral("DXFFile"));
  auto* dl = new QHBoxLayout(dxfSheet);
  dl->addWidget(DXFFileBtn);
  dl->addWidget(DXFFile);

  // FormActivate opens the page at index 1, so a tab added or moved ahead of the grid page changes
  // the page shown first.
  PageControl->addTab(scaleSheet, QStringLiteral("Scale /Units"));
  PageControl->addTab(gridSheet, QStringLiteral("Grid /  Map "));
  PageControl->addTab(axisSheet, QStringLiteral("Axis"));
  PageControl->addTab(fenceSheet, QStringLiteral("Fence Line"));
  PageControl->addTab(dxfSheet, QStringLiteral("DXF"));

  OkBtn = Button(this, QStringLiteral("Ok"), "OkBtn");
  OkBtn->setToolTip(QStringLiteral("Press to save any changes and exit"));
  OkBtn->setDefault(true);
  Cancel = Button(this, QStringLiteral("Cancel"), "Cancel");
  Cancel->setToolTip(QStringLiteral("Press to exit without saving any changes"));
  HelpBtn = Button(this, QStringLiteral("Help"), "HelpBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(Cancel);
  buttons->addWidget(HelpBtn);
  auto* v = new QVBoxLayout(this);
  v->addWidget(PageControl);
  v->addLayout(buttons);

  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContext(kHelpContext); });
  connect(AutoScale, &QPushButton::clicked, this, [this] { AutoScaleClick(); });
  // The groups whose choice affects other controls get a handler. Each handler reads the group's
  // current index and not an argument, so FormActivate and FillControls can call the same methods
  // directly.
  ShowLocationMapGroup->OnClick = [this] { ShowLocationMapGroupClick(); };
  GridGroup->OnClick = [this] { GridGroupClick(); };
  HorAxisGroup->OnClick = [this] { AxisGroupClick(); };
  VertAxisGroup->OnClick = [this] { AxisGroupClick(); };
  ScaleType->OnClick = [this] { ScaleTypeClick(); };
  InputUnitsGroup->OnClick = [this] { InputUnitsGroupClick(); };
  // The pens are reached through the form at the time of the click, so the two fence buttons edit
  // the paths the caller assigned after construction.
  connect(GridLineStyleBtn, &QPushButton::clicked, this, [this] { EditPen(MapData.GridPen, GridLinePreview); });
  connect(AxisLineStyleBtn, &QPushButton::clicked, this, [this] { EditPen(MapData.AxisPen, AxisLinePreview); });
  connect(FenceLineBtn, &QPushButton::clicked, this, [this] { EditPen(PathData.FencePen, FenceLinePreview); });
  connect(SelectedFenceBtn, &QPushButton::clicked, this,
          [this] { EditPen(PathData.SelFencePen, SelectedFenceLinePreview); });
  connect(AxisFontBtn, &QPushButton::clicked, this, [this] { ChooseFont(AxisFontBtn, AxisFontRec); });
  connect(FenceFontBtn, &QPushButton::clicked, this, [this] { ChooseFont(FenceFontBtn, FenceFontRec); });
  connect(DXFFileBtn, &QPushButton::clicked, this, [this] {
    const QString f = plat::GetOpenFileName(QString(), QString(), QStringLiteral("DXF files (*.dxf);;All files (*)"), this);
    // An empty name means that no file was chosen; the entry already in the field is then kept.
    if (!f.isEmpty()) DXFFile->setText(f);
  });
}

// A spontaneous show event comes from the window system, for example when a minimised window is
// restored. Refilling then would overwrite what the user has typed.
void TLocationMapGridForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Filled when the dialog is shown, not again when a nested pen or font
  // dialog closes, so entries not yet stored stay.
  if (!event->spontaneous()) FormActivate();
}

// FillControls has to run first: the three group handlers and the scale field's state are worked
// out from the indexes it sets.
void TLocationMapGridForm::FormActivate() {
  PageControl->setCurrentIndex(1);
  FillControls();
  ShowLocationMapGroupClick();
  GridGroupClick();
  AxisGroupClick();
  MapScale->setEnabled(ShowLocationMapGroup->ItemIndex() == 1);
}

// Loads the controls from MapData and PathData. The pens go only to their previews, since EditPen
// changes the pen records themselves, while the two fonts are copied into records of their own
// that wait for StoreControls.
void TLocationMapGridForm::FillControls() {
  // Read before the group is set, so that the scale captions are rewritten only if filling changes
  // the setting.
  const int oldScaleType = ScaleType->ItemIndex();
  ShowLocationMapGroup->SetItemIndex(MapData.SHOWmap ? 1 : 0);
  InputUnitsGroup->SetItemIndex(MapData.InputUnits ? 1 : 0);
  DisplayUnitsGroup->SetItemIndex(MapData.DisplayUnits ? 1 : 0);
  ScaleType->SetItemIndex(MapData.ScaleType ? 1 : 0);
  InputUnitsGroupClick();
  // DisplayUnitsGroup must be set by now, because ScaleTypeClick picks its wording from it.
  if (ScaleType->ItemIndex() != oldScaleType) ScaleTypeClick();
  MapScale->WriteValue(double(MapData.MapScale));
  MinHorValue->WriteValue(double(MapData.MinHorValue));
  MaxHorValue->WriteValue(double(MapData.MaxHorValue));
  MinVertValue->WriteValue(double(MapData.MinVertValue));
  MaxVertValue->WriteValue(double(MapData.MaxVertValue));
  GridGroup->SetItemIndex(MapData.Grid ? 1 : 0);
  HorSpacing->WriteValue(double(MapData.HorSpacing));
  VertSpacing->WriteValue(double(MapData.VertSpacing));
  VertAxisGroup->SetItemIndex(MapData.VertAxis ? 1 : 0);
  VertMajTic->WriteValue(double(MapData.VertAxisMajTic));
  VertMinTic->WriteValue(double(MapData.VertAxisMinTic));
  HorAxisGroup->SetItemIndex(MapData.HorAxis ? 1 : 0);
  HorMajTic->WriteValue(double(MapData.HorAxisMajTic));
  HorMinTic->WriteValue(double(MapData.HorAxisMinTic));
  // The record is kept beside the button's font because the button cannot hold the colour;
  // ChooseFont later updates both.
  AxisFontRec = MapData.AxisFont;
  AxisFontBtn->setFont(QtFontOf(AxisFontRec));
  GridLinePreview->SetPen(MapData.GridPen);
  AxisLinePreview->SetPen(MapData.AxisPen);
  FenceFontRec = PathData.FenceFont;
  FenceFontBtn->setFont(QtFontOf(FenceFontRec));
  FenceFontBtn->update();
  FenceLinePreview->SetPen(PathData.FencePen);
  SelectedFenceLinePreview->SetPen(PathData.SelFencePen);
  xOffset->WriteValue(double(MapData.LabelOffset));
}

// Reads the controls back into the copies, the reverse of FillControls. The pens are missing here
// because EditPen has already written them. Disabled fields are stored as well, so switching the
// grid or an axis off does not lose its spacings.
void TLocationMapGridForm::StoreControls() {
  // Index 0 stores 0 and every other index stores 1.
  auto flag = [](TRadioGroup* g) { return std::uint8_t(g->ItemIndex() != 0 ? 1 : 0); };
  MapData.ScaleType = flag(ScaleType);
  MapData.MapScale = float(MapScale->Value());
  MapData.InputUnits = flag(InputUnitsGroup);
  MapData.DisplayUnits = flag(DisplayUnitsGroup);
  MapData.SHOWmap = flag(ShowLocationMapGroup);
  MapData.MinHorValue = float(MinHorValue->Value());
  MapData.MaxHorValue = float(MaxHorValue->Value());
  MapData.MinVertValue = float(MinVertValue->Value());
  MapData.MaxVertValue = float(MaxVertValue->Value());
  MapData.Grid = flag(GridGroup);
  MapData.HorSpacing = float(HorSpacing->Value());
  MapData.VertSpacing = float(VertSpacing->Value());
  MapData.HorAxis = flag(HorAxisGroup);
  MapData.HorAxisMajTic = float(HorMajTic->Value());
  MapData.HorAxisMinTic = float(HorMinTic->Value());
  MapData.VertAxis = flag(VertAxisGroup);
  MapData.VertAxisMajTic = float(VertMajTic->Value());
  MapData.VertAxisMinTic = float(VertMinTic->Value());
  MapData.AxisFont = AxisFontRec;
  // The offset is a whole number, cut toward zero: 12.9 becomes 12 and -3.7 becomes -3. Converting
  // a double outside the int range is undefined, so a value of 2147483647 or more in size becomes
  // 0; NaN fails the comparison and becomes 0 too.
  const double offset = std::trunc(xOffset->Value());
  MapData.LabelOffset = std::fabs(offset) < 2147483647.0 ? int(offset) : 0;
  PathData.FenceFont = FenceFontRec;
}

// The entries must be stored before the dialog closes, because RunLocationMapSetup copies MapData
// and PathData as soon as the modal call returns. Values are not checked here; a reversed extent
// or an unusable scale is dealt with there.
void TLocationMapGridForm::OkBtnClick() {
  StoreControls();
  accept();
}

// Enables the extent fields and their captions only while the map is shown. Their values are left
// alone, so switching to No and back to Yes keeps the entries.
void TLocationMapGridForm::ShowLocationMapGroupClick() {
  const bool on = ShowLocationMapGroup->ItemIndex() == 1;
  // The casts give the braced list a single element type; labels and edit fields are different
  // classes, and the loop could not deduce one from them.
  for (QWidget* w : {static_cast<QWidget*>(MapHMinLabel), static_cast<QWidget*>(MapHMaxLabel),
                     static_cast<QWidget*>(MapVMinLabel), static_cast<QWidget*>(MapVMaxLabel),
                     static_cast<QWidget*>(MinHorValue), static_cast<QWidget*>(MaxHorValue),
                     static_cast<QWidget*>(MinVertValue), static_cast<QWidget*>(MaxVertValue)})
    w->setEnabled(on);
}

void TLocationMapGridForm::GridGroupClick() {
  const bool on = GridGroup->ItemIndex() == 1;
  for (QWidget* w : {static_cast<QWidget*>(HorzLabel), static_cast<QWidget*>(VertLabel),
                     static_cast<QWidget*>(HorSpacing), static_cast<QWidget*>(VertSpacing),
                     static_cast<QWidget*>(GridLineStyleBtn), static_cast<QWidget*>(GridLinePreview)})
    w->setEnabled(on);
}

// Each axis controls its own tic fields. The line style, its preview and the font are shared by
// both axes, so they stay enabled as long as either one is shown.
void TLocationMapGridForm::AxisGroupClick() {
  const bool hor = HorAxisGroup->ItemIndex() == 1, vert = VertAxisGroup->ItemIndex() == 1;
  for (QWidget* w : {static_cast<QWidget*>(HorMinTicLabel), static_cast<QWidget*>(HorMaxTicLabel),
                     static_cast<QWidget*>(HorMinTic), static_cast<QWidget*>(HorMajTic)})
    w->setEnabled(hor);
  for (QWidget* w : {static_cast<QWidget*>(VertMinTicLabel), static_cast<QWidget*>(VertMaxTicLabel),
                     static_cast<QWidget*>(VertMinTic), static_cast<QWidget*>(VertMajTic)})
    w->setEnabled(vert);
  for (QWidget* w : {static_cast<QWidget*>(AxisLineStyleBtn), static_cast<QWidget*>(AxisLinePreview),
                     static_cast<QWidget*>(AxisFontBtn)})
    w->setEnabled(hor || vert);
}

// Words the captions around the scale field. The ratio 1:n has no units, so its right-hand caption
// is empty; for the other setting the display units decide between centimetres with metres and
// inches with feet.
void TLocationMapGridForm::ScaleTypeClick() {
  if (ScaleType->ItemIndex() != 1) {
    ScaleLabel->setText(QStringLiteral("    1:"));
    UnitsLabel->clear();
  } else if (DisplayUnitsGroup->ItemIndex() == 1) {
    ScaleLabel->setText(QStringLiteral(" 1 cm = "));
    UnitsLabel->setText(QStringLiteral(" metres "));
  } else {
    ScaleLabel->setText(QStringLiteral(" 1 inch = "));
    UnitsLabel->setText(QStringLiteral(" feet"));
  }
}

// Renames the second scale choice to suit the input units, the same units by which FitScale
// computes that kind of scale. Nothing happens if the group returns no such button.
void TLocationMapGridForm::InputUnitsGroupClick() {
  if (QAbstractButton* b = ScaleType->Button(1))
    b->setText(InputUnitsGroup->ItemIndex() == 1 ? QStringLiteral("1 cm  = __  metres")
                                                  : QStringLiteral("1 inch  = __  feet"));
}

// Shortens a computed scale by the length of its whole part: 7.9 gives 7, 37.8 keeps its fraction,
// and 3779.5 gives 3700.
double TLocationMapGridForm::RoundScale(double scale) {
  // A long long ends near 9.22e18, and converting anything larger, an infinity or NaN is
  // undefined, so such values are returned unchanged.
  if (!std::isfinite(scale) || std::fabs(scale) >= 9.0e18) return scale;
  const long long t = (long long)std::trunc(scale);
  // A minus sign counts as a character of the length. For -1234 the length is 5, so the divisor
  // below is 1000 and the result -1000, with one leading digit kept instead of two.
  const int length = DecimalDigits(t) + (t < 0 ? 1 : 0);
  if (length == 1) return double(t);
  if (length == 2) return double(float(scale));
  if (length >= 3 && length <= 9) {
    // The divisor is ten to the power of length - 2. For 123456 it is 10000; the integer division
    // leaves 12, and multiplying back gives 120000.
    long long p = 1;
    for (int i = 0; i < length - 2; ++i) p *= 10;
    return double(t / p * p);
  }
  // From ten digits up only the fraction is dropped.
  return double(t);
}

// Finds the map units each pixel must cover for the extent to fit PlotRect, then turns that into
// the kind of scale selected. It reads the unit and scale groups and not MapData, so choices not
// yet stored already count.
double TLocationMapGridForm::FitScale(double minX, double maxX, double minY, double maxY) {
  // Pixels per inch of the picture the map is drawn on, or of the screen if the form was given no
  // picture.
  const double dpi = DrawingImage ? DrawingImage->logicalDpiX() : ScreenPixelsPerInch();
  // A plot rectangle without area gives no factor in that direction.
  const double w = PlotRect.Right - PlotRect.Left, h = PlotRect.Bottom - PlotRect.Top;
  const double a = w != 0.0 ? (maxX - minX) / w : 0.0;
  const double b = h != 0.0 ? (maxY - minY) / h : 0.0;
  // The larger of the two factors is taken so that the extent fits in both directions. If both are
  // 0, as for a single point, one unit per pixel stands in and the scale does not collapse to 0.
  const double u = (a == 0.0 && b == 0.0) ? 1.0 : std::max(a, b);
  double scale;
  const bool metres = InputUnitsGroup->ItemIndex() == 1;
  // At 96 pixels per inch and one unit per pixel, an inch covers 96 units. In feet that is 96 * 12
  // = 1152, rounded to 1:1100; in metres it is 96 * 12 * 3.2808 = 3779.5, rounded to 1:3700. With
  // the other setting it is 96 feet to the inch, or 96 / 2.54 = 37.8 metres to the centimetre.
  if (ScaleType->ItemIndex() != 1) scale = metres ? dpi * 12.0 * kFeetPerMetre * u : dpi * u * 12.0;
  else scale = metres ? dpi * u / 2.54 : dpi * u;
  return RoundScale(scale);
}

// Fits extent, scale and spacings to all boreholes and path points. Results go to the fields and
// to MapData alike, so the two agree before StoreControls runs; the document itself is unchanged
// until OK.
void TLocationMapGridForm::AutoScaleClick() {
  // The limits start inside out, so the first point taken replaces all four.
  double minX = 9.99e99, minY = 9.99e99, maxX = -9.99e99, maxY = -9.99e99;
  bool found = false;
  auto take = [&](double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    found = true;
  };
  for (const SLog& b : Boreholes) take(b.X, b.Y);
  for (const SCrossSection& p : PathData.Paths)
    for (const Point_2D& pt : p.Path) take(double(float(pt.x)), double(float(pt.y)));
  // With no point at all the limits would still be inside out, so a square of 0 to 500 is used.
  // After the border below it runs from -50 to 550.
  if (!found) {
    minX = minY = 0.0;
    maxX = maxY = 500.0;
  }
  // A border of a tenth of the span on each side keeps the outermost points off the edge. Both
  // borders are worked out before any limit moves, since they depend on the span. A single point
  // has no span and gets no border.
  const double mx = 0.1 * std::fabs(maxX - minX), my = 0.1 * std::fabs(maxY - minY);
  minX -= mx;
  maxX += mx;
  minY -= my;
  maxY += my;
  const double scale = FitScale(minX, maxX, minY, maxY);
  MapScale->WriteValue(scale);
  MapData.MapScale = float(scale);
  MinHorValue->WriteValue(minX);
  MaxHorValue->WriteValue(maxX);
  MinVertValue->WriteValue(minY);
  MaxVertValue->WriteValue(maxY);
  MapData.MinHorValue = float(minX);
  MapData.MaxHorValue = float(maxX);
  MapData.MinVertValue = float(minY);
  MapData.MaxVertValue = float(maxY);
  // Must come after the extent fields are written, because the step is derived from what they
  // hold.
  SetDefaultSpacings();
}

// Derives one step from the horizontal extent and uses it in both directions, so the grid cells
// are square. The step is the spacing and the minor tic interval; major tics are five steps apart.
void TLocationMapGridForm::SetDefaultSpacings() {
  const double span = std::trunc(MinHorValue->Value() - MaxHorValue->Value());
  // A tenth of the width in whole units. A width too large for a long long, or NaN, counts as 0
  // and leads to a step of 1.
  const long long n = std::fabs(span) < 9.0e18 ? (long long)std::fabs(span) / 10 : 0;
  const int length = DecimalDigits(n);
  double step = 100.0;
  // The step is the power of ten with as many digits as that tenth. A width of 600 gives 60, two
  // digits and a step of 10, with major tics every 50; a width of 1234 gives 123 and a step of
  // 100. Widths below 100 give a step of 1. A tenth of more than nine digits keeps the 100 set
  // above.
  if (length >= 1 && length <= 9) step = std::pow(10.0, length - 1);
  HorSpacing->WriteValue(step);
  VertSpacing->WriteValue(step);
  HorMinTic->WriteValue(step);
  VertMinTic->WriteValue(step);
  HorMajTic->WriteValue(5 * step);
  VertMajTic->WriteValue(5 * step);
  MapData.HorSpacing = float(step);
  MapData.VertSpacing = float(step);
  MapData.HorAxisMinTic = float(step);
  MapData.VertAxisMinTic = float(step);
  MapData.HorAxisMajTic = float(5 * step);
  MapData.VertAxisMajTic = float(5 * step);
}

// Edits a pen of MapData or PathData in place. The dialog's result is not looked at: the preview
// is simply set from whatever the pen holds afterwards.
void TLocationMapGridForm::EditPen(TVornPen& pen, TPenPreview* preview) {
  EditPenDialog->Pen = &pen;
  EditPenDialog->Execute();
  // The pen is only lent for the call; clearing the pointer keeps the long-lived dialog from
  // holding on to it.
  EditPenDialog->Pen = nullptr;
  preview->SetPenColor(pen.Color);
  preview->SetPenStyle(pen.Style);
  preview->SetPenWidth(pen.Width);
}

// Starts from the button's font and the record's colour, and changes both button and record only
// if the dialog is accepted. The record reaches MapData or PathData in StoreControls.
void TLocationMapGridForm::ChooseFont(QPushButton* button, TVornFont& font) {
  plat::TFontDialog dialog(this);
  dialog.setObjectName(QStringLiteral("FontDialog"));
  dialog.SetFont(button->font(), font.Color);
  if (!dialog.Execute()) return;
  const QFont chosen = dialog.CurrentFont();
  button->setFont(chosen);
  plat::TFont f = dialog.Font();
  // A QFont sized in pixels reports a point size of -1. The record then gets 10 points, while the
  // button keeps the font exactly as chosen.
  if (chosen.pointSize() <= 0) f.SetSize(10);
  FontRecFromFont(font, f);
}

// Returns false after Cancel, with the document unchanged and no undo snapshot taken; true means
// the settings were installed and the map redrawn.
bool RunLocationMapSetup(QWidget* owner, TDataMod& document, TMapImage& panel, SOutputScale outputScale) {
  TLocationMapGridForm form(owner, &panel, document.Map, document.Map.DrawRect, document.Boreholes());
  // Must happen before the dialog is shown, since showing it fills the fence pens and label font
  // from PathData.
  form.PathData = document.CrossSectionObjects;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  // Taken while the document still holds its old map and paths, so that undo can bring them back.
  document.SaveUndoSnapshot();
  // Saved before the map is replaced, as the last resort for the scale check below.
  const float scaleBefore = document.Map.MapScale;
  document.Map = form.MapData;
  document.CrossSectionObjects = form.PathData;
  TMapClass& m = document.Map;
  // An extent given the wrong way round is turned.
  if (m.MinHorValue > m.MaxHorValue) std::swap(m.MinHorValue, m.MaxHorValue);
  if (m.MinVertValue > m.MaxVertValue) std::swap(m.MinVertValue, m.MaxVertValue);
  // The current view is set to the stored extent, after the swaps above, so its minimum does not
  // exceed its maximum.
  m.MinHor = m.MinHorValue;
  m.MaxHor = m.MaxHorValue;
  m.MinVert = m.MinVertValue;
  m.MaxVert = m.MaxVertValue;
  // Without a usable scale the map takes the one that fits the extent given
  // into its picture; the extent and grid spacings stay as they were given.
  // (Should that give none either, the scale from before the dialog stays.)
  if (!(m.MapScale > 0.0f) || !std::isfinite(m.MapScale)) {
    // Reached for a scale of 0, a negative one, an infinity or NaN; the test is written as "not
    // greater than 0" because NaN fails every comparison. The fitted value has to pass the same
    // test before it is used.
    const float fitted = float(m.ScaleFromExtent());
    m.MapScale = fitted > 0.0f && std::isfinite(fitted) ? fitted : scaleBefore;
  }
  // Has to wait until the scale is final, because the pixel size is derived from it.
  m.UnitsPerPixel = m.UnitsPerPixelFromScale(double(m.MapScale));
  m.ScaleFitted = false; // the scale is the user's from now on
  m.ZoomFactor = 1.0;
  // A zoom factor of 1 goes with a base equal to the current units per pixel, so the two are reset
  // together, before the map is drawn.
  m.BaseUnitsPerPixel = m.UnitsPerPixel;
  document.DrawMap(panel, outputScale);
  return true;
}

} // namespace mapwerk
