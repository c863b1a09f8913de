/*
 * Edits the look of one or two graph columns on a tab sheet each: scales, grid, connecting line,
 * points, fill, background and titles. EditGraphColumn copies the caller's graphs into the form,
 * and showing the form fills the sheets from those copies. Most values then live in the controls
 * until OK stores them back, but the line styles are edited directly in the form's copies. The
 * caller's graphs change only after mrOk.
 */
#include "GraphColumnForm.h"

#include "DialogButtons.h"
#include "FontButton.h"
#include "RadioGroup.h"
#include "Dialogs.h"
#include "Help.h"
#include "FloatEdit.h"
#include "EditPenDialog.h"
#include "Shape.h"
#include "PenPreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Stored point codes in the order of the Type list, so position 2, "Filled Circle", stands for
// code 5. The items added in buildSheet must keep this order, or a chosen shape would be saved as
// another one.
constexpr int kPointCodes[] = {0, 3, 5, 4, 2, 6, 7, 8, 9, 10};
constexpr int kPointCount = int(sizeof(kPointCodes) / sizeof(kPointCodes[0]));
constexpr plat::HelpContext kHelpContext = plat::HelpContext::GraphColumn;

// Gives sheet 1 the bare name and sheet 2 the name with a 2 added, as in Minimum and Minimum2.
QString nameFor(const char* base, int which) {
  return which == 0 ? QLatin1String(base) : QLatin1String(base) + QLatin1Char('2');
}
// Background and title controls end in 1 on sheet 1 and 2 on sheet 2.
QString numbered(const char* base, int which) { return QLatin1String(base) + QString::number(which + 1); }

// Returns the pointer it was given, with its own type, so a control can be created, named and
// stored in one expression.
template <typename W> W* named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

// The order carries meaning: the rest of the form treats index 1 as Yes.
QStringList noYes() { return {QStringLiteral("No"), QStringLiteral("Yes")}; }

} // namespace

int TGraphColumnForm::PointTypeCode(int listIndex) {
  // A combo box without a selection reports -1, which gives code 0 just as "None" does.
  return (listIndex >= 0 && listIndex < kPointCount) ? kPointCodes[listIndex] : 0;
}

int TGraphColumnForm::PointTypeIndex(int code) {
  // The reverse of PointTypeCode: code 4 is found at position 3, "Cross". A code that is not in
  // the table, such as 1, shows as "None", and OK then stores 0.
  for (int i = 0; i < kPointCount; ++i)
    if (kPointCodes[i] == code) return i;
  return 0;
}

TGraphColumnForm::TGraphColumnForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("GraphColumnForm"));
  setWindowTitle(QStringLiteral("Customize Graph Columns"));
  auto* outer = new QVBoxLayout(this);
  PageControl = named(new QTabWidget(this), QStringLiteral("PageControl"));
  outer->addWidget(PageControl);
  // The order of these calls fixes the tab positions; SetGraph2Visible relies on the second graph
  // being tab 1.
  buildSheet(0);
  buildSheet(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkBtn = named(new QPushButton(QStringLiteral("Ok"), this), QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  CancelBtn = MakeDialogButton(QStringLiteral("Cancel"), "CancelBtn", this);
  HelpBtn = MakeDialogButton(QStringLiteral("Help"), "HelpBtn", this);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  outer->addLayout(buttons);

  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

// Builds one tab and keeps its controls in Sheets[which], where which is 0 or 1. The handlers
// connected at the end receive the same index, so both sheets share all the code.
void TGraphColumnForm::buildSheet(int which) {
  Sheet& s = Sheets[which];
  // Created without a parent because addTab hands the page over to the tab widget.
  s.Page = named(new QWidget, numbered("GraphSheet", which));
  PageControl->addTab(s.Page, which == 0 ? QStringLiteral("Graph 1") : QStringLiteral("Graph 2"));
  auto* grid = new QGridLayout(s.Page);

  // Scales
  auto* scales = new QGroupBox(QStringLiteral("Scales"), s.Page);
  auto* sl = new QGridLayout(scales);
  s.Minimum = named(new TFloatEdit(scales), nameFor("Minimum", which));
  s.Maximum = named(new TFloatEdit(scales), nameFor("Maximum", which));
  sl->addWidget(new QLabel(QStringLiteral("Minimum:"), scales), 0, 0);
  sl->addWidget(s.Minimum, 0, 1);
  sl->addWidget(new QLabel(QStringLiteral("Maximum:"), scales), 1, 0);
  sl->addWidget(s.Maximum, 1, 1);
  s.LogScaleGroup = named(new TRadioGroup(QStringLiteral("Log Scale"), noYes(), scales), nameFor("LogScaleGroup", which));
  sl->addWidget(s.LogScaleGroup, 2, 0, 1, 2);
  grid->addWidget(scales, 0, 0);

  // Grid
  auto* gridBox = new QGroupBox(QStringLiteral("Grid"), s.Page);
  auto* gl = new QGridLayout(gridBox);
  s.GridGroup = named(new TRadioGroup(QStringLiteral("Show Grid"), noYes(), gridBox), nameFor("GridGroup", which));
  gl->addWidget(s.GridGroup, 0, 0, 1, 2);
  // The name is set separately on the next line, since it depends on the sheet. The other buttons
  // made this way follow the same pattern.
  s.GridLineStyleBtn = MakeDialogButton(QStringLiteral("Line Style"), "", gridBox);
  s.GridLineStyleBtn->setObjectName(nameFor("GridLineStyleBtn", which));
  s.GridLinePreview = named(new TPenPreview(gridBox), nameFor("GridLinePreview", which));
  gl->addWidget(s.GridLineStyleBtn, 1, 0);
  gl->addWidget(s.GridLinePreview, 1, 1);
  s.HorzSpacingLabel = new QLabel(QStringLiteral("Horizontal Spacing:"), gridBox);
  s.HorzSpacing = named(new TFloatEdit(gridBox), nameFor("HorzSpacing", which));
  s.VertSpacingLabel = new QLabel(QStringLiteral("Vertical Spacing:"), gridBox);
  s.VertSpacing = named(new TFloatEdit(gridBox), nameFor("VertSpacing", which));
  gl->addWidget(s.HorzSpacingLabel, 2, 0);
  gl->addWidget(s.HorzSpacing, 2, 1);
  gl->addWidget(s.VertSpacingLabel, 3, 0);
  gl->addWidget(s.VertSpacing, 3, 1);
  grid->addWidget(gridBox, 0, 1);

  // Connecting Line
  auto* lineBox = new QGroupBox(QStringLiteral("Connecting Line"), s.Page);
  auto* ll = new QHBoxLayout(lineBox);
  s.LineStyleBtn = MakeDialogButton(QStringLiteral("Line Style"), "", lineBox);
  s.LineStyleBtn->setObjectName(nameFor("LineStyleBtn", which));
  s.LinePreview = named(new TPenPreview(lineBox), nameFor("LinePreview", which));
  ll->addWidget(s.LineStyleBtn);
  ll->addWidget(s.LinePreview);
  grid->addWidget(lineBox, 1, 0);

  // Points
  auto* points = new QGroupBox(QStringLiteral("Points"), s.Page);
  auto* pl = new QGridLayout(points);
  s.PointTypeCombo = named(new QComboBox(points), nameFor("PointTypeCombo", which));
  s.PointTypeCombo->addItems({QStringLiteral("None"), QStringLiteral("Circle"), QStringLiteral("Filled Circle"),
                              QStringLiteral("Cross"), QStringLiteral("Square"), QStringLiteral("Filled Square"),
                              QStringLiteral("Triangle"), QStringLiteral("Filled Triangle"),
                              QStringLiteral("Inverted Triangle"), QStringLiteral("Filled Inverted")});
  pl->addWidget(new QLabel(QStringLiteral("Type:"), points), 0, 0);
  pl->addWidget(s.PointTypeCombo, 0, 1);
  s.PointSizeLabel = new QLabel(QStringLiteral("Size:"), points);
  s.PointSize = named(new QSpinBox(points), nameFor("PointSize", which));
  // The spin box limits what it is given to this range, so a stored size of 1200 shows as 1000 and
  // is saved as 1000 on OK.
  s.PointSize->setRange(0, 1000);
  pl->addWidget(s.PointSizeLabel, 1, 0);
  pl->addWidget(s.PointSize, 1, 1);
  s.PointColorBtn = MakeDialogButton(QStringLiteral("Color"), "", points);
  s.PointColorBtn->setObjectName(nameFor("PointColorBtn", which));
  s.PointColorRect = named(new TShape(points), nameFor("PointColorRect", which));
  // The swatches have no content to give them a size, so a minimum keeps the colour visible in the
  // layout.
  s.PointColorRect->setMinimumSize(24, 24);
  pl->addWidget(s.PointColorBtn, 2, 0);
  pl->addWidget(s.PointColorRect, 2, 1);
  grid->addWidget(points, 1, 1);

  // Fill
  auto* fill = new QGroupBox(QStringLiteral("Fill"), s.Page);
  auto* fl = new QGridLayout(fill);
  s.FillGroup =
      named(new TRadioGroup(QStringLiteral("Fill Area Under Curve"), noYes(), fill), nameFor("FillGroup", which));
  fl->addWidget(s.FillGroup, 0, 0, 1, 2);
  s.FillColorBtn = MakeDialogButton(QStringLiteral("Color"), "", fill);
  s.FillColorBtn->setObjectName(nameFor("FillColorBtn", which));
  s.FillColorRect = named(new TShape(fill), nameFor("FillColorRect", which));
  s.FillColorRect->setMinimumSize(24, 24);
  fl->addWidget(s.FillColorBtn, 1, 0);
  fl->addWidget(s.FillColorRect, 1, 1);
  grid->addWidget(fill, 2, 0);

  // Background
  auto* back = new QGroupBox(QStringLiteral("Background"), s.Page);
  auto* bl = new QGridLayout(back);
  s.Shade = named(new TRadioGroup(QStringLiteral("Shade"), noYes(), back), numbered("Shade", which));
  bl->addWidget(s.Shade, 0, 0, 1, 2);
  s.ShadeColor = MakeDialogButton(QStringLiteral("Color"), "", back);
  s.ShadeColor->setObjectName(numbered("ShadeColor", which));
  s.ShadeColorRect = named(new TShape(back), numbered("ShadeColorRect", which));
  s.ShadeColorRect->setMinimumSize(24, 24);
  bl->addWidget(s.ShadeColor, 1, 0);
  bl->addWidget(s.ShadeColorRect, 1, 1);
  grid->addWidget(back, 2, 1);

  // Titles
  auto* titles = new QGroupBox(QStringLiteral("Titles"), s.Page);
  auto* tl = new QGridLayout(titles);
  s.ShowTitles =
      named(new TRadioGroup(QStringLiteral("Show Titles"), noYes(), titles), numbered("ShowTitles", which));
  tl->addWidget(s.ShowTitles, 0, 0, 3, 1);
  s.TitleLabel = new QLabel(QStringLiteral("Title:"), titles);
  s.Title = named(new QLineEdit(titles), numbered("Title", which));
  s.UnitTitleLabel = new QLabel(QStringLiteral("Unit Title:"), titles);
  s.UnitTitle = named(new QLineEdit(titles), numbered("UnitTitle", which));
  s.TitleFont = named(new TFontButton(QStringLiteral("Font"), titles), numbered("TitleFont", which));
  tl->addWidget(s.TitleLabel, 0, 1);
  tl->addWidget(s.Title, 0, 2);
  tl->addWidget(s.UnitTitleLabel, 1, 1);
  tl->addWidget(s.UnitTitle, 1, 2);
  tl->addWidget(s.TitleFont, 2, 2);
  grid->addWidget(titles, 3, 0, 1, 2);

  // The connections come after all controls exist. Adding items to the empty point list already
  // changes its index, and a handler connected earlier would reach the size and colour controls
  // before they were created. The lambdas capture the index by value, because the local reference
  // s is gone by the time they run.
  connect(s.GridGroup, &TRadioGroup::Clicked, this, [this, which] { applyGridVisibility(which); });
  connect(s.LogScaleGroup, &TRadioGroup::Clicked, this, [this, which] { applyLogScaleVisibility(which); });
  connect(s.FillGroup, &TRadioGroup::Clicked, this, [this, which] { applyFillVisibility(which); });
  connect(s.ShowTitles, &TRadioGroup::Clicked, this, [this, which] { applyTitleVisibility(which); });
  connect(s.PointTypeCombo, &QComboBox::currentIndexChanged, this, [this, which] { applyPointVisibility(which); });
  connect(s.GridLineStyleBtn, &QPushButton::clicked, this, [this, which] { editPen(which, true); });
  connect(s.LineStyleBtn, &QPushButton::clicked, this, [this, which] { editPen(which, false); });
  connect(s.PointColorBtn, &QPushButton::clicked, this, [this, which] { editColor(Sheets[which].PointColorRect); });
  connect(s.FillColorBtn, &QPushButton::clicked, this, [this, which] { editColor(Sheets[which].FillColorRect); });
  connect(s.ShadeColor, &QPushButton::clicked, this, [this, which] { editColor(Sheets[which].ShadeColorRect); });
  connect(s.TitleFont, &QPushButton::clicked, this, [this, which] { Sheets[which].TitleFont->ChooseFont(); });
}

void TGraphColumnForm::SetGraph2Visible(bool visible) {
  // The flag decides whether the second sheet is filled and stored, so it has to be set before the
  // form is shown.
  graph2Visible_ = visible;
  PageControl->setTabVisible(1, visible);
}

bool TGraphColumnForm::Graph2Visible() const { return graph2Visible_; }

void TGraphColumnForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the program's own showing fills the sheets. A restore by the window system must not
  // overwrite unsaved entries with the stored values.
  if (!event->spontaneous()) FormActivate();
}

void TGraphColumnForm::FormActivate() {
  fillSheet(0, Graph1);
  if (graph2Visible_) fillSheet(1, Graph2);
}

void TGraphColumnForm::fillSheet(int which, const STemGraph& g) {
  Sheet& s = Sheets[which];
  // 1. Titles.
  s.ShowTitles->SetItemIndex(g.ShowTitles ? 1 : 0);
  // Texts are shown only when titles are on. With titles off the boxes start empty, so a user who
  // switches to Yes begins with blank titles.
  s.Title->setText(g.ShowTitles ? g.Title : QString());
  s.UnitTitle->setText(g.ShowTitles ? g.UnitTitle : QString());
  applyTitleVisibility(which);
  // 2. Scales.
  s.Minimum->WriteValue(g.Minimum);
  s.Maximum->WriteValue(g.Maximum);
  s.LogScaleGroup->SetItemIndex(g.LogScale ? 1 : 0);
  // 3. Title font.
  s.TitleFont->SetFromLogFont(g.TitleFont, g.TitleFontColor);
  // Taken from the button after the conversion, so that OK can tell whether the user changed the
  // font. A stored weight of 500 becomes bold and would be written back as 700; the comparison in
  // storeSheet keeps the block as it was when the font is unchanged.
  shownTitleFont_[which] = s.TitleFont->ButtonFont();
  // 4. Background shade.
  s.Shade->SetItemIndex(g.Background ? 1 : 0);
  s.ShadeColorRect->SetBrushColor(g.BackgroundColor);
  // 5. Grid.
  s.GridGroup->SetItemIndex(g.Grid ? 1 : 0);
  s.HorzSpacing->WriteValue(g.GridHorzSpacing);
  s.VertSpacing->WriteValue(g.GridVertSpacing);
  s.GridLinePreview->SetPen(g.GridPen);
  // 6. Fill and connecting line.
  s.FillGroup->SetItemIndex(g.Fill ? 1 : 0);
  s.FillColorRect->SetBrushColor(g.FillColor);
  s.LinePreview->SetPen(g.LinePen);
  // 7. Points.
  s.PointTypeCombo->setCurrentIndex(PointTypeIndex(g.PointType));
  s.PointSize->setValue(g.PointSize);
  s.PointColorRect->SetBrushColor(g.PointColor);
  // 8. Visibility.
  applyGridVisibility(which);
  applyPointVisibility(which);
  applyFillVisibility(which);
  applyLogScaleVisibility(which);
}

void TGraphColumnForm::applyTitleVisibility(int which) {
  Sheet& s = Sheets[which];
  const bool show = s.ShowTitles->ItemIndex() == 1;
  // The casts give the list one element type, as the compiler cannot deduce it from different
  // widget classes.
  for (QWidget* w : {static_cast<QWidget*>(s.TitleLabel), static_cast<QWidget*>(s.Title),
                     static_cast<QWidget*>(s.UnitTitleLabel), static_cast<QWidget*>(s.UnitTitle),
                     static_cast<QWidget*>(s.TitleFont)})
    w->setVisible(show);
}

void TGraphColumnForm::applyGridVisibility(int which) {
  Sheet& s = Sheets[which];
  const bool show = s.GridGroup->ItemIndex() == 1;
  for (QWidget* w : {static_cast<QWidget*>(s.GridLineStyleBtn), static_cast<QWidget*>(s.GridLinePreview),
                     static_cast<QWidget*>(s.HorzSpacingLabel), static_cast<QWidget*>(s.HorzSpacing)})
    w->setVisible(show);
  // The vertical spacing also needs a linear value axis.
  const bool vert = show && s.LogScaleGroup->ItemIndex() != 1;
  s.VertSpacingLabel->setVisible(vert);
  s.VertSpacing->setVisible(vert);
}

void TGraphColumnForm::applyLogScaleVisibility(int which) { applyGridVisibility(which); }

void TGraphColumnForm::applyPointVisibility(int which) {
  Sheet& s = Sheets[which];
  // Tests the code and not the list position, so the rule follows kPointCodes; only code 0,
  // "None", hides the size and colour controls.
  const bool show = PointTypeCode(s.PointTypeCombo->currentIndex()) != 0;
  for (QWidget* w : {static_cast<QWidget*>(s.PointSizeLabel), static_cast<QWidget*>(s.PointSize),
                     static_cast<QWidget*>(s.PointColorBtn), static_cast<QWidget*>(s.PointColorRect)})
    w->setVisible(show);
}

void TGraphColumnForm::applyFillVisibility(int which) {
  Sheet& s = Sheets[which];
  const bool show = s.FillGroup->ItemIndex() == 1;
  s.FillColorBtn->setVisible(show);
  s.FillColorRect->setVisible(show);
}

// Lets the dialog work straight on the pen inside the form's Graph1 or Graph2. This is why
// storeSheet does not copy pens. Cancelling the whole form still discards the edit, since
// EditGraphColumn then leaves the caller's graphs alone.
void TGraphColumnForm::editPen(int which, bool grid) {
  STemGraph& g = graph(which);
  TVornPen& pen = grid ? g.GridPen : g.LinePen;
  TEditPenDialog dialog(this);
  dialog.Pen = &pen;
  // The result is not needed: the preview is simply redrawn from whatever the pen holds
  // afterwards.
  dialog.Execute();
  (grid ? Sheets[which].GridLinePreview : Sheets[which].LinePreview)->SetPen(pen);
}

void TGraphColumnForm::editColor(TShape* swatch) {
  // The swatch itself holds the chosen colour until storeSheet reads it. If no colour comes back,
  // it keeps the old one.
  if (const std::optional<TColor> chosen = plat::ChooseColor(swatch->BrushColor(), this))
    swatch->SetBrushColor(*chosen);
}

// Copies the controls into g, the reverse of fillSheet. Fields not assigned here, such as the
// pens, keep what the form's copy already holds.
void TGraphColumnForm::storeSheet(int which, STemGraph& g) {
  Sheet& s = Sheets[which];
  // 1. Titles; with "No" the font stays as it was.
  if (s.ShowTitles->ItemIndex() == 1) {
    g.ShowTitles = true;
    g.Title = s.Title->text();
    g.UnitTitle = s.UnitTitle->text();
    if (!(s.TitleFont->ButtonFont() == shownTitleFont_[which]))
      s.TitleFont->StoreToLogFont(g.TitleFont, g.TitleFontColor);
  } else {
    g.ShowTitles = false;
    // Switching titles off erases both texts in the graph, so switching them on again in a later
    // run starts from blanks.
    g.Title.clear();
    g.UnitTitle.clear();
  }
  // 2. Scales.
  g.Minimum = s.Minimum->Value();
  g.Maximum = s.Maximum->Value();
  g.LogScale = s.LogScaleGroup->ItemIndex() == 1;
  // 3. Background.
  g.Background = s.Shade->ItemIndex() == 1;
  g.BackgroundColor = s.ShadeColorRect->BrushColor();
  // 4. Grid.
  if (s.GridGroup->ItemIndex() == 1) {
    g.Grid = true;
    g.GridHorzSpacing = s.HorzSpacing->Value();
    // Stored even when a log scale hides the box, so the spacing is still there when the user goes
    // back to a linear scale.
    g.GridVertSpacing = s.VertSpacing->Value();
  } else {
    g.Grid = false;
    // With the grid off both spacings are saved as zero, whatever the hidden boxes contain.
    g.GridHorzSpacing = 0.0;
    g.GridVertSpacing = 0.0;
  }
  // 5. Fill.
  g.Fill = s.FillGroup->ItemIndex() == 1;
  // The colour is saved even with the fill off, so it is there when the fill is switched on again.
  // The background colour is handled alike.
  g.FillColor = s.FillColorRect->BrushColor();
  // 6. Points.
  g.PointType = PointTypeCode(s.PointTypeCombo->currentIndex());
  g.PointSize = s.PointSize->value();
  g.PointColor = s.PointColorRect->BrushColor();
}

void TGraphColumnForm::OkBtnClick() {
  storeSheet(0, Graph1);
  // A hidden second sheet was never filled, so storing it would overwrite Graph2 with the
  // controls' initial values.
  if (graph2Visible_) storeSheet(1, Graph2);
  accept();
}

void TGraphColumnForm::HelpBtnClick() { plat::ShowHelpContext(kHelpContext); }

bool EditGraphColumn(QWidget* parent, STemGraph& graph1, STemGraph& graph2, bool twoGraphs) {
  TGraphColumnForm form(parent);
  form.Graph1 = graph1;
  form.Graph2 = graph2;
  form.PageControl->setCurrentIndex(0);
  // Must come before ShowModal, because FormActivate reads the flag while the form is being shown.
  form.SetGraph2Visible(twoGraphs);
  if (plat::ShowModal(form) != plat::mrOk) return false;
  graph1 = form.Graph1;
  // With a single graph this copies back the same values that went in, so graph2 stays as it was.
  graph2 = form.Graph2;
  return true;
}
