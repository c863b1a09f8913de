/*
 * Edits the drawing style of a cross section in a tabbed dialog that works on its own copy of the
 * template's section block, Fence. Showing the dialog loads Fence into the controls. OK validates
 * the axis intervals, gathers the controls back into Fence and accepts, and EditCrossSectionStyle
 * then copies the block to the template and repeats its scale and elevation settings in the
 * section's header. Pens are edited directly in Fence, while the two symbol colours wait in
 * members until OK. Cancel simply drops the copy, so Fence must be filled before the dialog is
 * shown.
 */
#include "CrossSectionOptionsForm.h"

#include "Dialogs.h"
#include "FontRec.h"
#include "Help.h"
#include "FloatEdit.h"
#include "EditPenDialog.h"
#include "PenPreview.h"
#include "TemplateRecords.h"
#include "Units.h"
#include "DialogButtons.h"
#include "coldialogs/FontButton.h"
#include "coldialogs/GraphColumnForm.h"
#include "coldialogs/TextColumnForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr plat::HelpContext kHelpContext = plat::HelpContext::SectionStyle;

// Returns the widget it was given with its own type kept, so a control can be created, named and
// assigned in one expression.
template <typename W> W* named(W* w, const char* name) {
  w->setObjectName(QLatin1String(name));
  return w;
}
// Overload for names put together at run time, such as the numbered controls of the three column
// groups.
template <typename W> W* named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

// The parent matters here: Qt makes radio buttons exclusive among those that share a parent, so
// each set of choices needs its own group box. Two sets in one box would switch each other off.
QRadioButton* radio(const QString& text, const char* name, QWidget* parent) {
  return named(new QRadioButton(text, parent), name);
}

// The per-slot fields of the block.
struct SlotFields {
  // These members are references into the block, so writing through a SlotFields changes the block
  // itself. It must not be used after the SFence it was made from is gone.
  QString& Type;
  QString& Name;
  QString& Name2;
  double& Width;
  TVornPen& Pen;
  STemGraph& Graph1;
  STemGraph& Graph2;
  int& Orientation;
  int& HAlign;
  int& VAlign;
  TVornFont& Font;
};

// Maps a slot index 0 to 2 onto the block's separately numbered fields, so the column code can
// loop. Each slot owns two neighbouring graph records, 2 * slot and 2 * slot + 1: slot 1 gets
// Graphs[2] and Graphs[3]. An index other than 0 or 1 lands on the third column.
SlotFields slotFields(SFence& f, int slot) {
  switch (slot) {
  case 0:
    return {f.FBoreholeType1, f.FBoreholeName1, f.FBoreholeName12, f.FBoreholeWidth1, f.BoreholeLinePen1,
            f.Graphs[0],      f.Graphs[1],      f.Orientation1,    f.HAlign1,         f.VAlign1,
            f.ColumnFont1};
  case 1:
    return {f.FBoreholeType2, f.FBoreholeName2, f.FBoreholeName22, f.FBoreholeWidth2, f.BoreholeLinePen2,
            f.Graphs[2],      f.Graphs[3],      f.Orientation2,    f.HAlign2,         f.VAlign2,
            f.ColumnFont2};
  default:
    return {f.FBoreholeType3, f.FBoreholeName3, f.FBoreholeName32, f.FBoreholeWidth3, f.BoreholeLinePen3,
            f.Graphs[4],      f.Graphs[5],      f.Orientation3,    f.HAlign3,         f.VAlign3,
            f.ColumnFont3};
  }
}

// The comparison is exact and case-sensitive, so callers trim the text first and the spellings
// below must match those in ColumnKinds().
bool isOneOf(const QString& kind, std::initializer_list<const char*> set) {
  for (const char* k : set)
    if (kind == QLatin1String(k)) return true;
  return false;
}
// Kinds that get the Customize button. This is independent of having a name: "SPT" and "Water
// Content" are customizable but show no name box, while "Well" has a name and no button.
bool isCustomizable(const QString& kind) {
  return isOneOf(kind, {"Graph", "Double Graph", "Bar Graph", "Geophysical Log", "Double Geophysical Log", "SPT",
                        "Water Content", "Text", "N-Value", "Sample Other", "Sample Type(as Text)",
                        "Sample Recovery"});
}
// A subset of the customizable kinds. It decides both the button's caption and which editor opens,
// so a new text kind has to be added here as well as in isCustomizable.
bool isTextKind(const QString& kind) {
  return isOneOf(kind, {"Text", "N-Value", "Sample Other", "Sample Type(as Text)", "Sample Recovery"});
}
// Kinds with exactly one name box. The list decides what is shown and also what is stored: OK
// clears both names of a kind found neither here nor in isDoubleKind.
bool isSingleNameKind(const QString& kind) {
  return isOneOf(kind, {"Graph", "Bar Graph", "Geophysical Log", "Text", "N-Value", "Sample Other",
                        "Sample Type(as Text)", "Sample Recovery", "Well"});
}
bool isDoubleKind(const QString& kind) { return isOneOf(kind, {"Double Graph", "Double Geophysical Log"}); }

// Changes the background role alone on a copy of the widget's palette, so the box keeps its other
// colours.
void setBoxColor(QWidget* box, TColor color) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, plat::ToQColor(color));
  box->setPalette(p);
}

// Position codes shared by the labels and symbols: 2 is top, 3 is bottom, 4 is none. The "None"
// button needs no argument, because 4 is the result whenever neither of the others is checked.
std::uint8_t positionOf(QRadioButton* top, QRadioButton* bottom) {
  return top->isChecked() ? 2 : bottom->isChecked() ? 3 : 4;
}
// Counterpart of positionOf. A code other than 2 or 3 selects "None", so a stored 7 would be shown
// as "None" and written back as 4 on OK.
void selectPosition(std::uint8_t code, QRadioButton* top, QRadioButton* bottom, QRadioButton* none) {
  (code == 2 ? top : code == 3 ? bottom : none)->setChecked(true);
}

// QSpinBox starts with a range of 0 to 99 and clamps setValue to it. Without the wider range a
// stored size of 150 would be shown as 99 and saved as 99 on OK.
QSpinBox* spin(const char* name, QWidget* parent) {
  auto* s = named(new QSpinBox(parent), name);
  s->setRange(-1000000, 1000000);
  return s;
}

} // namespace

// The texts double as stored values: the chosen one is written to the block's column type.
// Changing a spelling means changing the kind lists above too, and blocks that hold the old text
// would no longer match them. The list is built on first use and shared afterwards.
const QStringList& TCrossSectionOptionsForm::ColumnKinds() {
  static const QStringList kinds{
      QStringLiteral("None"),          QStringLiteral("Lithology"),
      QStringLiteral("Graph"),         QStringLiteral("Bar Graph"),
      QStringLiteral("Double Graph"),  QStringLiteral("Geophysical Log"),
      QStringLiteral("Double Geophysical Log"), QStringLiteral("Well"),
      QStringLiteral("Water Levels"),  QStringLiteral("Sample Type"),
      QStringLiteral("Sample Type(as Text)"), QStringLiteral("Sample Recovery"),
      QStringLiteral("SPT"),           QStringLiteral("Water Content"),
      QStringLiteral("Bar"),           QStringLiteral("Text"),
      QStringLiteral("N-Value"),       QStringLiteral("Sample Other")};
  return kinds;
}

TCrossSectionOptionsForm::TCrossSectionOptionsForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("CrossSectionOptionsForm"));
  setWindowTitle(QStringLiteral("Cross Section Style"));
  auto* outer = new QVBoxLayout(this);
  PageControl = named(new QTabWidget(this), "PageControl");
  // Without scroll buttons the tab bar asks for room for its tabs instead of hiding some of them
  // behind arrows.
  PageControl->setUsesScrollButtons(false);
  outer->addWidget(PageControl);
  // The build order is the tab order, since each builder appends its page to PageControl.
  buildAxisSheets();
  buildScalesSheet();
  buildBoreholeSheet();
  buildPositionSheet();
  buildIntersectingSheet();
  // Has to follow the builders, because IntersectingTab is created by the last of them. The dialog
  // therefore opens on its last page.
  PageControl->setCurrentWidget(IntersectingTab);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
  OKBtn->setDefault(true);
  CANCELBtn = MakeDialogButton(QStringLiteral("Cancel"), "CANCELBtn", this);
  HelpBtn = MakeDialogButton(QStringLiteral("Help"), "HelpBtn", this);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CANCELBtn);
  buttons->addWidget(HelpBtn);
  outer->addLayout(buttons);
  // OK goes through OKBtnClick instead of straight to accept(), so that a bad interval can keep
  // the dialog open. Cancel needs no clean-up, as the changes live in Fence and in the controls.
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CANCELBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

// Builds both axis pages. The font and line style buttons sit on the horizontal page but serve
// both axes, which share one font and one pen in the block.
void TCrossSectionOptionsForm::buildAxisSheets() {
  // Horizontal axis.
  HorzAxisSheet = named(new QWidget, "HorzAxisSheet");
  PageControl->addTab(HorzAxisSheet, QStringLiteral("Horizontal Axis"));
  auto* hl = new QVBoxLayout(HorzAxisSheet);
  auto* hg = new QGroupBox(QStringLiteral("Horizontal Axis"), HorzAxisSheet);
  auto* hgl = new QGridLayout(hg);
  HorzNone = radio(QStringLiteral("None"), "HorzNone", hg);
  HorzTop = radio(QStringLiteral("Top"), "HorzTop", hg);
  HorzBottom = radio(QStringLiteral("Bottom"), "HorzBottom", hg);
  HorzBoth = radio(QStringLiteral("Both"), "HorzBoth", hg);
  hgl->addWidget(HorzNone, 0, 0);
  hgl->addWidget(HorzTop, 1, 0);
  hgl->addWidget(HorzBottom, 2, 0);
  hgl->addWidget(HorzBoth, 3, 0);
  ShowHorzGrid = named(new QCheckBox(QStringLiteral("Show Grid Lines"), hg), "ShowHorzGrid");
  hgl->addWidget(ShowHorzGrid, 0, 1, 1, 2);
  HorzTitle = named(new QLineEdit(hg), "HorzTitle");
  // The limit also applies to text set by the program: a stored title of 45 characters would
  // appear as its first 40.
  HorzTitle->setMaxLength(40);
  HorzMajor = named(new TFloatEdit(hg), "HorzMajor");
  HorzMinor = named(new TFloatEdit(hg), "HorzMinor");
  hgl->addWidget(new QLabel(QStringLiteral("Title:"), hg), 1, 1);
  hgl->addWidget(HorzTitle, 1, 2);
  hgl->addWidget(new QLabel(QStringLiteral("Major Interval:"), hg), 2, 1);
  hgl->addWidget(HorzMajor, 2, 2);
  hgl->addWidget(new QLabel(QStringLiteral("Minor Interval:"), hg), 3, 1);
  hgl->addWidget(HorzMinor, 3, 2);
  hl->addWidget(hg);
  auto* both = new QGridLayout;
  both->addWidget(new QLabel(QStringLiteral("Font For Both Axes:"), HorzAxisSheet), 0, 0);
  AxisFontBtn = named(new TFontButton(QStringLiteral("Axes Font"), HorzAxisSheet), "AxisFontBtn");
  both->addWidget(AxisFontBtn, 1, 0);
  both->addWidget(new QLabel(QStringLiteral("Line Style From Both Axes"), HorzAxisSheet), 0, 1);
  LineStyleBtn = MakeDialogButton(QStringLiteral("Line Style"), "LineStyleBtn", HorzAxisSheet);
  LinePreview = named(new TPenPreview(HorzAxisSheet), "LinePreview");
  both->addWidget(LineStyleBtn, 1, 1);
  both->addWidget(LinePreview, 1, 2);
  hl->addLayout(both);
  hl->addStretch();
  // The clicked signal comes from the user and not from setChecked, so FormActivate has to call
  // HorzNoneClick itself after selecting a button.
  for (QRadioButton* b : {HorzNone, HorzTop, HorzBottom, HorzBoth})
    connect(b, &QRadioButton::clicked, this, [this] { HorzNoneClick(); });
  connect(AxisFontBtn, &QPushButton::clicked, this, [this] { AxisFontBtn->ChooseFont(); });
  connect(LineStyleBtn, &QPushButton::clicked, this, [this] { LineStyleBtnClick(); });

  // Vertical axis.
  VertAxisSheet = named(new QWidget, "VertAxisSheet");
  PageControl->addTab(VertAxisSheet, QStringLiteral("Vertical Axis"));
  auto* vl = new QVBoxLayout(VertAxisSheet);
  auto* vg = new QGroupBox(QStringLiteral("Vertical Axis"), VertAxisSheet);
  auto* vgl = new QGridLayout(vg);
  VertNone = radio(QStringLiteral("None"), "VertNone", vg);
  VertLeft = radio(QStringLiteral("Left"), "VertLeft", vg);
  VertRight = radio(QStringLiteral("Right"), "VertRight", vg);
  VertBoth = radio(QStringLiteral("Both"), "VertBoth", vg);
  vgl->addWidget(VertNone, 0, 0);
  vgl->addWidget(VertLeft, 1, 0);
  vgl->addWidget(VertRight, 2, 0);
  vgl->addWidget(VertBoth, 3, 0);
  ShowVertGrid = named(new QCheckBox(QStringLiteral("Show Grid Lines"), vg), "ShowVertGrid");
  vgl->addWidget(ShowVertGrid, 0, 1, 1, 2);
  VertTitle = named(new QLineEdit(vg), "VertTitle");
  VertTitle->setMaxLength(40);
  VertMajor = named(new TFloatEdit(vg), "VertMajor");
  VertMinor = named(new TFloatEdit(vg), "VertMinor");
  vgl->addWidget(new QLabel(QStringLiteral("Title:"), vg), 1, 1);
  vgl->addWidget(VertTitle, 1, 2);
  vgl->addWidget(new QLabel(QStringLiteral("Major Interval:"), vg), 2, 1);
  vgl->addWidget(VertMajor, 2, 2);
  vgl->addWidget(new QLabel(QStringLiteral("Minor Interval:"), vg), 3, 1);
  vgl->addWidget(VertMinor, 3, 2);
  vl->addWidget(vg);
  vl->addStretch();
  // All four buttons share one handler, which looks only at whether "None" is checked. Moving from
  // "None" to another choice therefore enables the boxes again.
  for (QRadioButton* b : {VertNone, VertLeft, VertRight, VertBoth})
    connect(b, &QRadioButton::clicked, this, [this] { VertNoneClick(); });
}

// Builds the page for units, elevation limits and scales. The order of the entries in its two
// lists is part of the stored format, because their row numbers are turned into codes.
void TCrossSectionOptionsForm::buildScalesSheet() {
  Scales = named(new QWidget, "Scales");
  PageControl->addTab(Scales, QStringLiteral("Scales"));
  auto* l = new QVBoxLayout(Scales);
  auto* eg = new QGroupBox(QStringLiteral("Elevations"), Scales);
  auto* el = new QGridLayout(eg);
  XSecUnitsCombo = named(new QComboBox(eg), "XSecUnitsCombo");
  // The rows stand for the codes 2 and 3: loading subtracts 2 and storing adds it. A new unit can
  // only go at the end without changing the meaning of saved blocks.
  XSecUnitsCombo->addItems({QStringLiteral("m"), QStringLiteral("ft")});
  el->addWidget(new QLabel(QStringLiteral("Units:"), eg), 0, 0);
  el->addWidget(XSecUnitsCombo, 0, 1);
  TopBFit = named(new QCheckBox(QStringLiteral("Best Fit"), eg), "TopBFit");
  TopElev = named(new TFloatEdit(eg), "TopElev");
  el->addWidget(new QLabel(QStringLiteral("Top:"), eg), 1, 0);
  el->addWidget(TopElev, 1, 1);
  el->addWidget(TopBFit, 1, 2);
  BottomBFit = named(new QCheckBox(QStringLiteral("Best Fit"), eg), "BottomBFit");
  BottomElev = named(new TFloatEdit(eg), "BottomElev");
  el->addWidget(new QLabel(QStringLiteral("Bottom:"), eg), 2, 0);
  el->addWidget(BottomElev, 2, 1);
  el->addWidget(BottomBFit, 2, 2);
  l->addWidget(eg);
  auto* sg = new QGroupBox(QStringLiteral("Scales"), Scales);
  auto* sl = new QGridLayout(sg);
  ScaleUnitsCombo = named(new QComboBox(sg), "ScaleUnitsCombo");
  // Here the row number is the stored code itself, from 0 for "m/cm" to 3 for "ft/cm". Reordering
  // the entries would give existing blocks another unit.
  ScaleUnitsCombo->addItems(
      {QStringLiteral("m/cm"), QStringLiteral("m/in"), QStringLiteral("ft/in"), QStringLiteral("ft/cm")});
  sl->addWidget(new QLabel(QStringLiteral("Units:"), sg), 0, 0);
  sl->addWidget(ScaleUnitsCombo, 0, 1);
  HorzScale = named(new TFloatEdit(sg), "HorzScale");
  VertScale = named(new TFloatEdit(sg), "VertScale");
  sl->addWidget(new QLabel(QStringLiteral("Horizontal Length Scale:"), sg), 1, 0);
  sl->addWidget(HorzScale, 1, 1);
  sl->addWidget(new QLabel(QStringLiteral("Vertical Depth Scale:"), sg), 2, 0);
  sl->addWidget(VertScale, 2, 1);
  l->addWidget(sg);
  l->addStretch();
  // The handler is told which check box was clicked, and picks the elevation box that belongs to
  // it.
  connect(TopBFit, &QCheckBox::clicked, this, [this] { BFitClick(TopBFit); });
  connect(BottomBFit, &QCheckBox::clicked, this, [this] { BFitClick(BottomBFit); });
}

void TCrossSectionOptionsForm::buildBoreholeSheet() {
  BoreHoleSheet = named(new QWidget, "BoreHoleSheet");
  PageControl->addTab(BoreHoleSheet, QStringLiteral("Borehole"));
  auto* grid = new QGridLayout(BoreHoleSheet);

  // Makes a group with Top, Bottom and None in its first column. The buttons come back through
  // references to the form's pointers, and the layout is returned with the group so that the
  // caller can add fonts, size or colour from column 1 onwards.
  auto positionGroup = [this](const QString& title, const char* top, const char* bottom, const char* none,
                              QRadioButton*& t, QRadioButton*& b, QRadioButton*& n) {
    auto* g = new QGroupBox(title, BoreHoleSheet);
    auto* l = new QGridLayout(g);
    t = radio(QStringLiteral("Top"), top, g);
    b = radio(QStringLiteral("Bottom"), bottom, g);
    n = radio(QStringLiteral("None"), none, g);
    l->addWidget(t, 0, 0);
    l->addWidget(b, 1, 0);
    l->addWidget(n, 2, 0);
    return std::make_pair(g, l);
  };
  auto [holeGroup, holeLayout] = positionGroup(QStringLiteral("Borehole ID Label"), "HoleLabelTop",
                                               "HoleLabelBottom", "HoleLabelNone", HoleLabelTop, HoleLabelBottom,
                                               HoleLabelNone);
  HoleFontBtn = named(new TFontButton(QStringLiteral("Font"), holeGroup), "HoleFontBtn");
  holeLayout->addWidget(HoleFontBtn, 0, 1);
  grid->addWidget(holeGroup, 0, 0);
  auto [elevGroup, elevLayout] = positionGroup(QStringLiteral("Elevation Label"), "ElevLabelTop", "ElevLabelBottom",
                                               "ElevLabelNone", ElevLabelTop, ElevLabelBottom, ElevLabelNone);
  ElevFontBtn = named(new TFontButton(QStringLiteral("Font"), elevGroup), "ElevFontBtn");
  elevLayout->addWidget(ElevFontBtn, 0, 1);
  grid->addWidget(elevGroup, 0, 1);
  auto [symGroup, symLayout] = positionGroup(QStringLiteral("Well Symbols"), "SymbolTop", "SymbolBottom",
                                             "SymbolNone", SymbolTop, SymbolBottom, SymbolNone);
  SymbolSize = spin("SymbolSize", symGroup);
  symLayout->addWidget(new QLabel(QStringLiteral("Size:"), symGroup), 0, 1);
  symLayout->addWidget(SymbolSize, 0, 2);
  SymbolColorBtn = MakeDialogButton(QStringLiteral("Color"), "SymbolColorBtn", symGroup);
  symLayout->addWidget(SymbolColorBtn, 1, 1);
  grid->addWidget(symGroup, 0, 2);
  connect(HoleFontBtn, &QPushButton::clicked, this, [this] { HoleFontBtn->ChooseFont(); });
  connect(ElevFontBtn, &QPushButton::clicked, this, [this] { ElevFontBtn->ChooseFont(); });
  connect(SymbolColorBtn, &QPushButton::clicked, this, [this] { SymbolColorBtnClick(); });

  // The three column groups are alike and are told apart by k in code and by k + 1 in captions and
  // object names, so index 0 is "Column 1".
  for (int k = 0; k < 3; ++k) {
    ColumnSlot& c = Columns[std::size_t(k)];
    const QString d = QString::number(k + 1);
    c.Group = named(new QGroupBox(QStringLiteral("Column ") + d, BoreHoleSheet), QStringLiteral("Column") + d);
    auto* l = new QGridLayout(c.Group);
    c.BoreholeTypeCombo = named(new QComboBox(c.Group), QStringLiteral("BoreholeTypeCombo") + d);
    // The box accepts free text, so a type missing from the list can still be shown and stored.
    // NoInsert keeps such text from being added to the list when Enter is pressed.
    c.BoreholeTypeCombo->setEditable(true);
    c.BoreholeTypeCombo->setInsertPolicy(QComboBox::NoInsert);
    c.BoreholeTypeCombo->setMaxVisibleItems(14);
    c.BoreholeTypeCombo->addItems(ColumnKinds());
    l->addWidget(c.BoreholeTypeCombo, 0, 0, 1, 2);
    c.BoreholeWidth = named(new TFloatEdit(c.Group), QStringLiteral("BoreholeWidth") + d);
    l->addWidget(new QLabel(QStringLiteral("Width:"), c.Group), 1, 0);
    l->addWidget(c.BoreholeWidth, 1, 1);
    c.BoreholeLineBtn = MakeDialogButton(QStringLiteral("Border"), "", c.Group);
    // The name carries the column number, so it is put together and set here after the button has
    // been made.
    c.BoreholeLineBtn->setObjectName(QStringLiteral("BoreholeLineBtn") + d);
    c.BoreholeLinePreview = named(new TPenPreview(c.Group), QStringLiteral("BoreholeLinePreview") + d);
    l->addWidget(c.BoreholeLineBtn, 2, 0);
    l->addWidget(c.BoreholeLinePreview, 2, 1);
    c.NameLabel = named(new QLabel(QStringLiteral("Name:"), c.Group), QStringLiteral("NameLabel") + d);
    c.BoreholeName = named(new QLineEdit(c.Group), QStringLiteral("BoreholeName") + d);
    // The second name control appends a 2 to the column number: the first column has "NameLabel1"
    // and "NameLabel12", the third "NameLabel3" and "NameLabel32". The block's FBoreholeName
    // fields are numbered the same way.
    c.NameLabel2 = named(new QLabel(QStringLiteral("Name:"), c.Group), QStringLiteral("NameLabel") + d + QStringLiteral("2"));
    c.BoreholeName2 = named(new QLineEdit(c.Group), QStringLiteral("BoreholeName") + d + QStringLiteral("2"));
    l->addWidget(c.NameLabel, 3, 0);
    l->addWidget(c.BoreholeName, 3, 1);
    l->addWidget(c.NameLabel2, 4, 0);
    l->addWidget(c.BoreholeName2, 4, 1);
    c.GraphOptionBtn = MakeDialogButton(QStringLiteral("Customize Graph"), "", c.Group);
    c.GraphOptionBtn->setObjectName(QStringLiteral("GraphOptionBtn") + d);
    l->addWidget(c.GraphOptionBtn, 5, 0, 1, 2);
    // The empty row below takes up spare height, so the controls stay together at the top when
    // some of them are hidden.
    l->setRowStretch(6, 1);
    grid->addWidget(c.Group, 1, k);
    // Connected after the list is filled, so filling it does not run the handler. k is captured by
    // value, which gives each connection its own slot number after the loop has moved on.
    connect(c.BoreholeTypeCombo, &QComboBox::currentTextChanged, this, [this, k] { BoreholeTypeComboChange(k); });
    connect(c.BoreholeLineBtn, &QPushButton::clicked, this, [this, k] { BoreholeLineBtnClick(k); });
    connect(c.GraphOptionBtn, &QPushButton::clicked, this, [this, k] { GraphOptionBtnClick(k); });
    // The first entry, "None", is current at this point, so the group starts without name boxes
    // and without the Customize button.
    applyColumnVisibility(k);
  }
}

void TCrossSectionOptionsForm::buildPositionSheet() {
  PositionSheet = named(new QWidget, "PositionSheet");
  PageControl->addTab(PositionSheet, QStringLiteral("Position"));
  auto* l = new QVBoxLayout(PositionSheet);
  // The table draws its own headings: row 0 and column 0 hold fixed text, and the values are in
  // column 1 of rows 1 to 4. FormActivate and OKBtnClick rely on the order left, right, top,
  // bottom.
  Grid = named(new QTableWidget(5, 2, PositionSheet), "Grid");
  Grid->horizontalHeader()->hide();
  Grid->verticalHeader()->hide();
  const QStringList fixedRows{QStringLiteral("Border"), QStringLiteral("Left"), QStringLiteral("Right"),
                              QStringLiteral("Top"), QStringLiteral("Bottom")};
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 2; ++col) {
      auto* item = new QTableWidgetItem;
      if (row == 0 || col == 0) {
        item->setText(col == 0 ? fixedRows[row] : QStringLiteral("Position"));
        // Leaving out the editable and selectable flags makes the heading cells fixed. The four
        // value cells keep the default flags and can be typed into.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
      }
      // Each cell gets an item, the empty ones included, because SetPositionCell writes to the
      // item without looking for it first. The table takes ownership.
      Grid->setItem(row, col, item);
    }
  l->addWidget(Grid);
}

// Builds the page for sections that cross this one: the pen of their line, their label and their
// symbol. Label and symbol use the same top, bottom and none codes as the borehole page.
void TCrossSectionOptionsForm::buildIntersectingSheet() {
  IntersectingTab = named(new QWidget, "IntersectingTab");
  PageControl->addTab(IntersectingTab, QStringLiteral("Intersecting Cross Sections"));
  auto* l = new QVBoxLayout(IntersectingTab);
  auto* lineGroup = new QGroupBox(QStringLiteral("Intersecting Cross Sections"), IntersectingTab);
  auto* ll = new QHBoxLayout(lineGroup);
  XSectionLineBtn = MakeDialogButton(QStringLiteral("Border Style"), "XSectionLineBtn", lineGroup);
  XSectionLinePreview = named(new TPenPreview(lineGroup), "XSectionLinePreview");
  ll->addWidget(XSectionLineBtn);
  ll->addWidget(XSectionLinePreview);
  l->addWidget(lineGroup);

  auto* row = new QHBoxLayout;
  auto* labelGroup = new QGroupBox(QStringLiteral("Cross Section ID Label"), IntersectingTab);
  auto* lg = new QGridLayout(labelGroup);
  XSectionLabelTop = radio(QStringLiteral("Top"), "XSectionLabelTop", labelGroup);
  XSectionLabelBottom = radio(QStringLiteral("Bottom"), "XSectionLabelBottom", labelGroup);
  XSectionLabelNone = radio(QStringLiteral("None"), "XSectionLabelNone", labelGroup);
  XSectionFontBtn = named(new TFontButton(QStringLiteral("Font"), labelGroup), "XSectionFontBtn");
  lg->addWidget(XSectionLabelTop, 0, 0);
  lg->addWidget(XSectionLabelBottom, 1, 0);
  lg->addWidget(XSectionLabelNone, 2, 0);
  lg->addWidget(XSectionFontBtn, 0, 1);
  row->addWidget(labelGroup);
  auto* symGroup = new QGroupBox(QStringLiteral("Cross Section Symbols"), IntersectingTab);
  auto* sg = new QGridLayout(symGroup);
  XSectionSymbolTop = radio(QStringLiteral("Top"), "XSectionSymbolTop", symGroup);
  XSectionSymbolBottom = radio(QStringLiteral("Bottom"), "XSectionSymbolBottom", symGroup);
  XSectionSymbolNone = radio(QStringLiteral("None"), "XSectionSymbolNone", symGroup);
  XSectionSymbolSize = spin("XSectionSymbolSize", symGroup);
  XSectionSymbolBtn = MakeDialogButton(QStringLiteral("Color"), "XSectionSymbolBtn", symGroup);
  sg->addWidget(XSectionSymbolTop, 0, 0);
  sg->addWidget(XSectionSymbolBottom, 1, 0);
  sg->addWidget(XSectionSymbolNone, 2, 0);
  sg->addWidget(new QLabel(QStringLiteral("Size:"), symGroup), 0, 1);
  sg->addWidget(XSectionSymbolSize, 0, 2);
  sg->addWidget(XSectionSymbolBtn, 1, 1);
  row->addWidget(symGroup);
  l->addLayout(row);
  l->addStretch();
  connect(XSectionLineBtn, &QPushButton::clicked, this, [this] { XSectionLineBtnClick(); });
  connect(XSectionFontBtn, &QPushButton::clicked, this, [this] { XSectionFontBtn->ChooseFont(); });
  connect(XSectionSymbolBtn, &QPushButton::clicked, this, [this] { XSectionSymbolBtnClick(); });
}

// Rows count the heading row, so the edges are rows 1 to 4. A cell without an item reads as empty
// text.
QString TCrossSectionOptionsForm::PositionCell(int row) const {
  const QTableWidgetItem* item = Grid->item(row, 1);
  return item ? item->text() : QString();
}

void TCrossSectionOptionsForm::SetPositionCell(int row, const QString& text) { Grid->item(row, 1)->setText(text); }

void TCrossSectionOptionsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, for instance when a minimized window is
  // restored. Refilling then would overwrite what the user has typed, so only a show made by the
  // program loads the controls.
  if (!event->spontaneous()) FormActivate();
}

// Loads Fence into the controls, replacing whatever they held. It mirrors OKBtnClick, so a setting
// added to one of them normally belongs in the other too.
void TCrossSectionOptionsForm::FormActivate() {
  // 1. Horizontal axis.
  ShowHorzGrid->setChecked(Fence.HorzAxis.ShowGrid);
  HorzTitle->setText(Fence.HorzAxis.Title);
  HorzMajor->WriteValue(Fence.HorzAxis.Major);
  HorzMinor->WriteValue(Fence.HorzAxis.Minor);
  // Axis codes are 2 for top, 3 for bottom and 5 for both. Other values select "None", which OK
  // stores as 4.
  switch (Fence.HorzAxis.Position) {
  case 3: HorzBottom->setChecked(true); break;
  case 2: HorzTop->setChecked(true); break;
  case 5: HorzBoth->setChecked(true); break;
  default: HorzNone->setChecked(true); break;
  }
  // Runs after the boxes are filled, so an axis set to "None" ends up with empty, disabled boxes
  // although Fence still holds its title and intervals.
  HorzNoneClick();
  // 2. Vertical axis.
  ShowVertGrid->setChecked(Fence.VertAxis.ShowGrid);
  VertTitle->setText(Fence.VertAxis.Title);
  VertMajor->WriteValue(Fence.VertAxis.Major);
  VertMinor->WriteValue(Fence.VertAxis.Minor);
  // The vertical axis uses 0 for left and 1 for right, but shares 5 for both and 4 for none with
  // the horizontal one.
  switch (Fence.VertAxis.Position) {
  case 0: VertLeft->setChecked(true); break;
  case 1: VertRight->setChecked(true); break;
  case 5: VertBoth->setChecked(true); break;
  default: VertNone->setChecked(true); break;
  }
  VertNoneClick();
  // 3. Elevations.
  FillingControls = true;
  // Holds back the focus change in BFitClick, so that opening the dialog does not move the cursor
  // into an elevation box.
  NoFocusOnBestFit = true;
  TopBFit->setChecked(Fence.FTopBestFit);
  TopElev->WriteValue(Fence.FTopElevation);
  BottomBFit->setChecked(Fence.FBottomBestFit);
  BottomElev->WriteValue(Fence.FBottomElevation);
  FillingControls = false;
  // FillingControls must be off again here, or these calls would return at once. Each one brings
  // its box in line with the check box, which clears the elevation just written if best fit is on.
  BFitClick(TopBFit);
  BFitClick(BottomBFit);
  NoFocusOnBestFit = false;
  // 4. Scales; a code outside a list selects no row.
  HorzScale->WriteValue(Fence.FXScale);
  VertScale->WriteValue(Fence.FYScale);
  ScaleUnitsCombo->setCurrentIndex(Fence.FScaleUnits < ScaleUnitsCombo->count() ? Fence.FScaleUnits : -1);
  // Undoes the offset of 2: code 2 gives row 0 ("m") and code 3 gives row 1 ("ft"). Code 0 would
  // give -2, which becomes -1 for no selection, and OK then leaves the stored code alone.
  const int unitRow = int(Fence.FXSecUnits) - 2;
  XSecUnitsCombo->setCurrentIndex(unitRow >= 0 && unitRow < XSecUnitsCombo->count() ? unitRow : -1);
  // 5. The column groups.
  fillColumns();
  // 6. Intersecting-section font and pen.
  XSectionFontBtn->SetFromLogFont(Fence.XSectionFont, Fence.XSectionFontColor);
  XSectionLinePreview->SetPen(Fence.XSectionLinePen);
  // 7. Intersecting sections.
  selectPosition(Fence.XSectionLabelPosition, XSectionLabelTop, XSectionLabelBottom, XSectionLabelNone);
  selectPosition(Fence.XSectionSymbolPosition, XSectionSymbolTop, XSectionSymbolBottom, XSectionSymbolNone);
  XSectionSymbolSize->setValue(Fence.XSectionSymbolSize);
  // The colour buttons show no value of their own, so the pending colour is kept in a member. It
  // reaches Fence in OKBtnClick.
  CurrentXSectionSymbolColor = Fence.XSectionSymbolColor;
  // 8. Borehole page.
  selectPosition(Fence.FHoleLabelPosition, HoleLabelTop, HoleLabelBottom, HoleLabelNone);
  selectPosition(Fence.FWellSymbolPosition, SymbolTop, SymbolBottom, SymbolNone);
  SymbolSize->setValue(Fence.FWellSymbolSize);
  CurrentWellSymbolColor = Fence.FWellSymbolColor;
  selectPosition(Fence.FElevLabelPosition, ElevLabelTop, ElevLabelBottom, ElevLabelNone);
  // 9. Fonts onto the buttons.
  AxisFontBtn->SetFromLogFont(Fence.AxisFont, Fence.FAxisFontColor);
  HoleFontBtn->SetFromLogFont(Fence.BoreholeFont, Fence.FBoreHoleFontColor);
  ElevFontBtn->SetFromLogFont(Fence.ElevationFont, Fence.FElevationFontColor);
  // 10. Axes pen.
  LinePreview->SetPen(Fence.FramePen);
  // 11. Position of the area, in page units.
  SetPositionCell(1, HundredthsText(Fence.FenceAreaRect.Left));
  SetPositionCell(2, HundredthsText(Fence.FenceAreaRect.Right));
  SetPositionCell(3, HundredthsText(Fence.FenceAreaRect.Top));
  SetPositionCell(4, HundredthsText(Fence.FenceAreaRect.Bottom));
}

// Choosing "None" empties the axis boxes, and choosing another position later enables them without
// bringing the old text back. The stored values in Fence are not touched here.
void TCrossSectionOptionsForm::HorzNoneClick() {
  const bool none = HorzNone->isChecked();
  if (none) {
    ShowHorzGrid->setChecked(false);
    HorzTitle->clear();
    HorzMajor->clear();
    HorzMinor->clear();
  }
  for (QWidget* w : {static_cast<QWidget*>(ShowHorzGrid), static_cast<QWidget*>(HorzTitle),
                     static_cast<QWidget*>(HorzMajor), static_cast<QWidget*>(HorzMinor)})
    w->setEnabled(!none);
  // The check box is left out of this list: it is enabled with the others, but only the text boxes
  // show their state by colour.
  for (QWidget* w : {static_cast<QWidget*>(HorzTitle), static_cast<QWidget*>(HorzMajor),
                     static_cast<QWidget*>(HorzMinor)})
    setBoxColor(w, none ? clInfoBk : clWindow);
}

// Does for the vertical axis what HorzNoneClick does for the horizontal one; the two should be
// changed together.
void TCrossSectionOptionsForm::VertNoneClick() {
  const bool none = VertNone->isChecked();
  if (none) {
    ShowVertGrid->setChecked(false);
    VertTitle->clear();
    VertMajor->clear();
    VertMinor->clear();
  }
  for (QWidget* w : {static_cast<QWidget*>(ShowVertGrid), static_cast<QWidget*>(VertTitle),
                     static_cast<QWidget*>(VertMajor), static_cast<QWidget*>(VertMinor)})
    w->setEnabled(!none);
  for (QWidget* w : {static_cast<QWidget*>(VertTitle), static_cast<QWidget*>(VertMajor),
                     static_cast<QWidget*>(VertMinor)})
    setBoxColor(w, none ? clInfoBk : clWindow);
}

// With best fit on, the elevation box is cleared, coloured and locked. Turning it off unlocks an
// empty box, since the earlier number is not restored, and puts the cursor there for a new one.
void TCrossSectionOptionsForm::BFitClick(QCheckBox* sender) {
  if (FillingControls) return;
  TFloatEdit* box = sender == TopBFit ? TopElev : BottomElev;
  if (sender->isChecked()) {
    box->clear();
    setBoxColor(box, clInfoBk);
    box->setEnabled(false);
  } else {
    setBoxColor(box, clWindow);
    box->setEnabled(true);
    // The box has to be enabled before this, because a disabled widget cannot take the focus.
    if (!NoFocusOnBestFit) box->setFocus();
  }
}

void TCrossSectionOptionsForm::LineStyleBtnClick() {
  TEditPenDialog dialog(this);
  // The pen dialog works directly on the pen in Fence, without waiting for OK here. That is
  // acceptable because Fence is itself a working copy. The preview is then set from Fence whatever
  // Execute returned.
  dialog.Pen = &Fence.FramePen;
  dialog.Execute();
  LinePreview->SetPen(Fence.FramePen);
}

void TCrossSectionOptionsForm::XSectionLineBtnClick() {
  TEditPenDialog dialog(this);
  dialog.Pen = &Fence.XSectionLinePen;
  dialog.Execute();
  XSectionLinePreview->SetPen(Fence.XSectionLinePen);
}

void TCrossSectionOptionsForm::SymbolColorBtnClick() {
  // An empty result means no colour was chosen and leaves the pending one as it was.
  if (const std::optional<TColor> chosen = plat::ChooseColor(CurrentWellSymbolColor, this))
    CurrentWellSymbolColor = *chosen;
}

void TCrossSectionOptionsForm::XSectionSymbolBtnClick() {
  if (const std::optional<TColor> chosen = plat::ChooseColor(CurrentXSectionSymbolColor, this))
    CurrentXSectionSymbolColor = *chosen;
}

void TCrossSectionOptionsForm::HelpBtnClick() { plat::ShowHelpContext(kHelpContext); }

// ---- the data-column slots ---------------------------------------------------

void TCrossSectionOptionsForm::applyColumnVisibility(int slot) {
  ColumnSlot& c = Columns[std::size_t(slot)];
  // Blanks around the text are ignored, so " Graph" shows the same controls as "Graph". OK trims
  // in the same way when it decides which names to keep.
  const QString kind = c.BoreholeTypeCombo->currentText().trimmed();
  // Everything is hidden first and then shown by kind, so nothing is left over from the previous
  // choice. A kind found in none of the lists, such as "Lithology", keeps all five hidden.
  c.NameLabel->hide();
  c.BoreholeName->hide();
  c.NameLabel2->hide();
  c.BoreholeName2->hide();
  c.GraphOptionBtn->hide();
  if (isCustomizable(kind)) {
    c.GraphOptionBtn->setText(isTextKind(kind) ? QStringLiteral("Customize Text") : QStringLiteral("Customize Graph"));
    c.GraphOptionBtn->show();
  }
  if (isSingleNameKind(kind) || isDoubleKind(kind)) {
    c.NameLabel->show();
    c.BoreholeName->show();
  }
  // A double kind has passed the test above as well, so it ends up with both name boxes.
  if (isDoubleKind(kind)) {
    c.NameLabel2->show();
    c.BoreholeName2->show();
  }
}

void TCrossSectionOptionsForm::BoreholeTypeComboChange(int slot) { applyColumnVisibility(slot); }

void TCrossSectionOptionsForm::fillColumns() {
  for (int k = 0; k < 3; ++k) {
    ColumnSlot& c = Columns[std::size_t(k)];
    SlotFields f = slotFields(Fence, k);
    c.BoreholeTypeCombo->setEditText(f.Type);
    c.BoreholeName->clear();
    c.BoreholeName2->clear();
    // Called explicitly because setEditText signals a change only when the text differs. The
    // boxes' hidden state must be settled before the next two lines test it.
    applyColumnVisibility(k);
    // isHidden reports the box's own state. isVisible would also be false while the Borehole page
    // is not the current tab, and the names would then not be loaded.
    if (!c.BoreholeName->isHidden()) c.BoreholeName->setText(f.Name);
    if (!c.BoreholeName2->isHidden()) c.BoreholeName2->setText(f.Name2);
  }
  for (int k = 0; k < 3; ++k) {
    ColumnSlot& c = Columns[std::size_t(k)];
    SlotFields f = slotFields(Fence, k);
    c.BoreholeWidth->WriteValue(f.Width);
    c.BoreholeLinePreview->SetPen(f.Pen);
  }
}

// Writes the column groups back to Fence. Names are stored by kind and otherwise cleared, so
// switching a column from "Graph" to "Lithology" and pressing OK drops its name.
void TCrossSectionOptionsForm::storeColumns() {
  for (int k = 0; k < 3; ++k) {
    ColumnSlot& c = Columns[std::size_t(k)];
    SlotFields f = slotFields(Fence, k);
    // The type is stored as typed, surrounding blanks included; the trimmed copy below serves only
    // to choose the names.
    f.Type = c.BoreholeTypeCombo->currentText();
    // The names follow the name boxes the user saw, so a kind typed with a
    // stray blank keeps its name.
    const QString kind = f.Type.trimmed();
    if (isDoubleKind(kind)) {
      f.Name = c.BoreholeName->text();
      f.Name2 = c.BoreholeName2->text();
    } else if (isSingleNameKind(kind)) {
      f.Name = c.BoreholeName->text();
      f.Name2.clear();
    } else {
      f.Name.clear();
      f.Name2.clear();
    }
  }
  // A width is rounded up to three significant digits when the user gives
  // another one; a width left as it was stays as stored.
  for (int k = 0; k < 3; ++k) {
    SlotFields f = slotFields(Fence, k);
    const double width = Columns[std::size_t(k)].BoreholeWidth->Value();
    // The test is an exact comparison with the stored number, so opening the dialog and pressing
    // OK does not round a width whose box still gives that same number.
    if (width != f.Width) f.Width = RoundToSignificantDigits(width, 3, true);
  }
}

void TCrossSectionOptionsForm::BoreholeLineBtnClick(int slot) {
  SlotFields f = slotFields(Fence, slot);
  TEditPenDialog dialog(this);
  // The local struct holds a reference, so this is the address of the pen in Fence and not of a
  // temporary copy.
  dialog.Pen = &f.Pen;
  dialog.Execute();
  Columns[std::size_t(slot)].BoreholeLinePreview->SetPen(f.Pen);
}

// Picks the editor from the text now in the type box, not from the type last stored in Fence. The
// editor is handed references to the slot's fields in Fence, so it has the working copy in hand
// before OK is pressed.
void TCrossSectionOptionsForm::GraphOptionBtnClick(int slot) {
  ColumnSlot& c = Columns[std::size_t(slot)];
  SlotFields f = slotFields(Fence, slot);
  const QString typed = c.BoreholeTypeCombo->currentText();
  const QString kind = typed.trimmed();
  if (isTextKind(kind)) {
    EditTextColumn(this, kind, f.Orientation, f.HAlign, f.VAlign, f.Font);
  } else {
    const bool two = typed == QLatin1String("Double Graph") || typed == QLatin1String("Double Geophysical Log");
    EditGraphColumn(this, f.Graph1, f.Graph2, two);
  }
}

// ---- OK ----------------------------------------------------------------------

bool TCrossSectionOptionsForm::ValidateAxisIntervals() {
  struct AxisCheck {
    QRadioButton* none;
    TFloatEdit* major;
    TFloatEdit* minor;
    SFence::Axis* axis;
    QWidget* page;
    const char* caption;
  };
  const AxisCheck checks[] = {
      {VertNone, VertMajor, VertMinor, &Fence.VertAxis, VertAxisSheet, "Vertical Axis Input Error"},
      {HorzNone, HorzMajor, HorzMinor, &Fence.HorzAxis, HorzAxisSheet, "Horizontal Axis Input Error"},
  };
  // The vertical axis is checked first, and the first error ends the check, so the user sees one
  // message at a time.
  for (const AxisCheck& a : checks) {
    // An axis set to "None" is skipped, as its boxes are empty. Its stored intervals therefore
    // survive.
    if (a.none->isChecked()) continue;
    QString error;
    TFloatEdit* offending = nullptr;
    // Checking also stores: the intervals are written to Fence here and OKBtnClick does not write
    // them again. A refused value stays in the working copy until the next attempt overwrites it.
    a.axis->Major = a.major->Value();
    // Written as a negated comparison, so a value that is not a number is refused too.
    if (!(a.axis->Major > 0)) {
      error = QStringLiteral("The Major Interval is not valid.");
      offending = a.major;
    } else {
      a.axis->Minor = a.minor->Value();
      if (a.axis->Minor < 0 || a.axis->Minor > a.axis->Major) {
        error = QStringLiteral("The Minor Interval is not valid.");
        offending = a.minor;
      }
    }
    if (offending) {
      plat::MessageBox(error, QLatin1String(a.caption), plat::MB_OK | plat::MB_ICONERROR, this);
      // The page is brought to the front before the focus is set, since the box may be on a tab
      // that is not showing.
      PageControl->setCurrentWidget(a.page);
      offending->setFocus();
      return true;
    }
  }
  return false;
}

void TCrossSectionOptionsForm::OKBtnClick() {
  // 1.
  if (ValidateAxisIntervals()) return;
  // 2. Horizontal axis; with "None" the stored grid switch and title stay.
  Fence.HorzAxis.Position = HorzBottom->isChecked() ? 3 : HorzTop->isChecked() ? 2 : HorzBoth->isChecked() ? 5 : 4;
  // Choosing "None" has emptied the controls, so storing them would erase the title. Skipping them
  // keeps it for when the axis is turned on again.
  if (Fence.HorzAxis.Position != 4) {
    Fence.HorzAxis.ShowGrid = ShowHorzGrid->isChecked();
    Fence.HorzAxis.Title = HorzTitle->text();
  }
  // 3. Vertical axis.
  Fence.VertAxis.Position = VertLeft->isChecked() ? 0 : VertRight->isChecked() ? 1 : VertBoth->isChecked() ? 5 : 4;
  if (Fence.VertAxis.Position != 4) {
    Fence.VertAxis.ShowGrid = ShowVertGrid->isChecked();
    Fence.VertAxis.Title = VertTitle->text();
  }
  // 4. Scales; a list without a selected row keeps the stored code.
  Fence.FXScale = HorzScale->Value();
  Fence.FYScale = VertScale->Value();
  if (ScaleUnitsCombo->currentIndex() >= 0) Fence.FScaleUnits = std::uint8_t(ScaleUnitsCombo->currentIndex());
  // Adds back the offset taken off in FormActivate: row 0 is stored as 2 and row 1 as 3.
  if (XSecUnitsCombo->currentIndex() >= 0) Fence.FXSecUnits = std::uint8_t(XSecUnitsCombo->currentIndex() + 2);
  // 5. Elevations.
  Fence.FTopBestFit = TopBFit->isChecked();
  Fence.FTopElevation = TopElev->Value();
  Fence.FBottomBestFit = BottomBFit->isChecked();
  Fence.FBottomElevation = BottomElev->Value();
  // 6. The column groups.
  storeColumns();
  // 7. Labels and symbols.
  Fence.FHoleLabelPosition = positionOf(HoleLabelTop, HoleLabelBottom);
  Fence.FWellSymbolPosition = positionOf(SymbolTop, SymbolBottom);
  // From here the chosen colour is part of the block; until now it existed only in the form's
  // member.
  Fence.FWellSymbolColor = CurrentWellSymbolColor;
  Fence.FWellSymbolSize = SymbolSize->value();
  Fence.FElevLabelPosition = positionOf(ElevLabelTop, ElevLabelBottom);
  Fence.XSectionLabelPosition = positionOf(XSectionLabelTop, XSectionLabelBottom);
  Fence.XSectionSymbolPosition = positionOf(XSectionSymbolTop, XSectionSymbolBottom);
  Fence.XSectionSymbolColor = CurrentXSectionSymbolColor;
  Fence.XSectionSymbolSize = XSectionSymbolSize->value();
  // 8. Fonts from the buttons.
  XSectionFontBtn->StoreToLogFont(Fence.XSectionFont, Fence.XSectionFontColor);
  AxisFontBtn->StoreToLogFont(Fence.AxisFont, Fence.FAxisFontColor);
  HoleFontBtn->StoreToLogFont(Fence.BoreholeFont, Fence.FBoreHoleFontColor);
  ElevFontBtn->StoreToLogFont(Fence.ElevationFont, Fence.FElevationFontColor);
  // 9. Position of the area.
  TRect& r = Fence.FenceAreaRect;
  r.Left = TextToHundredths(PositionCell(1), r.Left);
  r.Right = TextToHundredths(PositionCell(2), r.Right);
  r.Top = TextToHundredths(PositionCell(3), r.Top);
  r.Bottom = TextToHundredths(PositionCell(4), r.Bottom);
  // 10.
  accept();
}

// Runs the dialog and applies its result; true means the template and the header were updated.
// After Cancel it returns false with both untouched. The form starts from the template's block, so
// the header's own scales and elevations are not read and are overwritten on OK.
bool EditCrossSectionStyle(QWidget* parent, STemplate& pageTemplate, DataOptions& sectionOptions,
                           const std::function<void()>& beforeChange) {
  TCrossSectionOptionsForm form(parent);
  form.Fence = pageTemplate.Fence;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  // Called after OK but before the first write, so the callback still finds the old template and
  // header, for example to save them. It may be empty, and it is not called after Cancel.
  if (beforeChange) beforeChange();
  pageTemplate.Fence = form.Fence;
  const SFence& f = pageTemplate.Fence;
  // The block and the header both hold these eight settings. Copying them from the block just
  // stored keeps the two in agreement; a scale or elevation setting added to both needs a line
  // here.
  sectionOptions.XScale = f.FXScale;
  sectionOptions.YScale = f.FYScale;
  sectionOptions.ScaleUnits = f.FScaleUnits;
  sectionOptions.XSecUnits = f.FXSecUnits;
  sectionOptions.TopBestFit = f.FTopBestFit;
  sectionOptions.BottomBestFit = f.FBottomBestFit;
  sectionOptions.TopElevation = f.FTopElevation;
  sectionOptions.BottomElevation = f.FBottomElevation;
  return true;
}
