// The strata dialog: its shell, the pages "New", "Name" and "Fill", the two
// modes, the database reads and what OK writes into the stratum. The two
// boundary pages are in StrataFormSegments.cpp.
#include "strataform/StrataForm.h"
#include "SpellCheckForm.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "Database.h"
#include "Dialogs.h"
#include "FloatText.h"
#include "Help.h"
#include "IntegerEdit.h"
#include "Shape.h"
#include "Units.h"
#include "Prefer.h"
#include "Rtf.h"
#include "drawing/FenceView.h"
#include "shell/StrataLists.h"
#include "strata/StrataGeometry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

namespace {

// Paints a grid cell the normal way, then hands it to the dialog's painter.
class TCellPainter : public QStyledItemDelegate {
public:
  using Painter = std::function<void(QPainter&, int row, int column, const QRect&)>;
  // The view does not take ownership of a delegate, so the owner given here deletes it; both grids
  // pass the dialog itself.
  TCellPainter(Painter painter, QObject* owner) : QStyledItemDelegate(owner), painter_(std::move(painter)) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    // The painter callback may change pen, brush or clipping. Saving and restoring around it keeps
    // those changes out of the next cell, which the view paints with the same QPainter.
    p->save();
    painter_(*p, index.row(), index.column(), option.rect);
    p->restore();
  }

private:
  Painter painter_;
};

QLabel* TitleStrip(const QString& text, QWidget* owner) {
  auto* l = new QLabel(text, owner);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Raised);
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  return l;
}

// Database errors carry their own message and are shown with the class name in front. Other
// exceptions just have the bytes of what(), read in the local 8-bit encoding.
void ShowDbError(const std::exception& e, QWidget* parent) {
  QString text;
  if (const auto* db = dynamic_cast<const plat::EDatabaseError*>(&e))
    text = QLatin1String(plat::EDatabaseError::ClassName()) + QStringLiteral(": ") + db->Message();
  else
    text = QString::fromLocal8Bit(e.what());
  plat::MessageBox(text, QStringLiteral("Error - Strata Data"), plat::MB_OK | plat::MB_ICONERROR, parent);
}

// Colours of enabled and locked boxes: window and info background.
void PaintBox(QWidget* w, bool locked) {
  QPalette pal = w->palette();
  const QColor colour = locked ? QApplication::palette().color(QPalette::ToolTipBase)
                               : QApplication::palette().color(QPalette::Base);
  // The colour goes into the Disabled group as well as the two enabled ones, because a locked box
  // is usually a disabled widget and would otherwise take the style's grey instead of the info
  // colour.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(g, QPalette::Base, colour);
    // Combo boxes may paint with the Button role, so it follows the lock too. Unlocking takes each
    // group's own Button colour back from the application palette.
    pal.setColor(g, QPalette::Button, locked ? colour : QApplication::palette().color(g, QPalette::Button));
  }
  w->setPalette(pal);
}

// Two strata look alike: the same definition as the Strata tables store it.
bool SameLook(const StrataStruct& a, const StrataStruct& b) {
  // Name, visibility, StrataLoc and segments are left out of the comparison. ApplyProjectStratum
  // uses the result to decide whether an edited stratum keeps the StrataLoc it was loaded with, so
  // a new field of the definition has to be added here too.
  return a.StrataType == b.StrataType && a.Description == b.Description && a.Color1 == b.Color1 &&
         a.Color2 == b.Color2 && a.Pattern == b.Pattern && a.Library == b.Library &&
         a.StretchFactor == b.StretchFactor && a.UseCurveFit == b.UseCurveFit &&
         a.MultipleSegments == b.MultipleSegments && a.BP == b.BP && a.BBP == b.BBP;
}

const char* const kNameTakenText = "Strata Name must be a unique, non-zero length string.";
const char* const kNameErrorCaption = "Strata Name Error";

} // namespace

// ---------------------------------------------------------------------------
// Environment

TStrataFormEnv StrataFormEnvFor(TFenceView& view, plat::Database* sharedDb) {
  // Gathers what the dialog needs from the editor window, so that the form itself works without a
  // TFenceView. Without settings the dictionary falls back to the English one.
  TStrataFormEnv env;
  env.ProjectDB = view.Doc.Project.DataDB;
  env.SharedDB = sharedDb;
  env.Libraries = LibraryList;
  env.BitmapFolder = view.BitmapFolder;
  env.Dictionary = view.Settings ? view.Settings->Dictionary : QStringLiteral("English.dct");
  env.StrataNames = view.Geo.StrataNames.Items;
  // The callback holds a reference to the view, so the view has to outlive the environment and the
  // form that it is moved into.
  env.StrataNamesIndex = [&view](int position) { return view.Geo.GetStrataNamesIndex(position); };
  return env;
}

// ---------------------------------------------------------------------------
// Construction

TStrataForm::TStrataForm(TStrataFormEnv env, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Env(std::move(env)),
      Top_(new Side),
      Bottom_(new Side) {
  setWindowTitle(QStringLiteral("Strata Data"));
  setModal(true);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));

  // ---- New ----
  NewSheet = new QWidget;
  NewProjectStrataBtn = new QPushButton(QStringLiteral("New  "), NewSheet);
  NewProjectStrataBtn->setObjectName(QStringLiteral("NewProjectStrataBtn"));
  NewProjectStrataBtn->setStyleSheet(QStringLiteral("color: blue"));
  NewProjectStrataBtn->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  NewProjectStrataBtn->setLayoutDirection(Qt::RightToLeft);  // glyph right of the text
  // Column 0 takes the name and column 1 the painted symbol. The grid starts with one row and
  // keeps at least one, even when there is nothing to list.
  ProjectDBGrid = new QTableWidget(1, 2, NewSheet);
  ProjectDBGrid->setObjectName(QStringLiteral("ProjectDBGrid"));
  ProjectDBGrid->horizontalHeader()->hide();
  ProjectDBGrid->verticalHeader()->hide();
  ProjectDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ProjectDBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  ProjectDBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ProjectDBGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ProjectDBGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ProjectDBGrid->setToolTip(QStringLiteral("Double click to select Strata"));
  ProjectDBGrid->setMinimumSize(300, 180);
  ProjectDBGrid->setItemDelegate(new TCellPainter(
      [this](QPainter& p, int r, int c, const QRect& rect) { ProjectDBGridDrawCell(p, r, c, rect); }, this));
  OKBtn2 = new QPushButton(QStringLiteral("OK"), NewSheet);
  CancelBtn2 = new QPushButton(QStringLiteral("Cancel"), NewSheet);
  HelpBtn2 = new QPushButton(QStringLiteral("Help"), NewSheet);
  // Push buttons in a QDialog are auto-default, so Enter would press the one that has the focus.
  // Switching that off leaves OKBtn as the dialog's default button.
  for (QPushButton* b : {OKBtn2, CancelBtn2, HelpBtn2}) b->setAutoDefault(false);
  {
    auto* l = new QVBoxLayout(NewSheet);
    l->addWidget(TitleStrip(QStringLiteral("Add  New Project Strata"), NewSheet));
    auto* row = new QHBoxLayout;
    row->addWidget(NewProjectStrataBtn);
    row->addStretch();
    l->addLayout(row);
    l->addWidget(TitleStrip(QStringLiteral("Use Existing Project Strata"), NewSheet));
    l->addWidget(ProjectDBGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn2);
    buttons->addWidget(CancelBtn2);
    buttons->addWidget(HelpBtn2);
    l->addLayout(buttons);
  }

  // The builders create the pages and controls that the tabs, the connections and the library list
  // below rely on, so they run first. The Name page comes before the Fill page because the preview
  // image on it is redrawn by the Fill page's signals.
  BuildNamePage();
  BuildFillPage();
  BoundarySheet = BuildBoundaryPage(*Top_, true);
  BottomBoundarySheet = BuildBoundaryPage(*Bottom_, false);

  PageControl->addTab(NewSheet, QStringLiteral("New"));
  PageControl->addTab(NameSheet, QStringLiteral("Name"));
  PageControl->addTab(FillSheet, QStringLiteral("Fill"));
  PageControl->addTab(BoundarySheet, QStringLiteral("Boundary"));
  PageControl->addTab(BottomBoundarySheet, QStringLiteral("Bottom Boundary"));

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setAutoDefault(false);
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* all = new QVBoxLayout(this);
  all->addWidget(PageControl, 1);
  all->addLayout(buttons);

  connect(NewProjectStrataBtn, &QPushButton::clicked, this, &TStrataForm::NewProjectBtnClick);
  connect(ProjectDBGrid, &QTableWidget::cellClicked, this, [this] { ProjectDBGridClick(); });
  connect(ProjectDBGrid, &QTableWidget::cellDoubleClicked, this, [this] { ProjectDBGridDblClick(); });
  connect(OKBtn2, &QPushButton::clicked, this, &TStrataForm::OKBtn2Click);
  connect(CancelBtn2, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(HelpBtn2, &QPushButton::clicked, this, &TStrataForm::HelpBtn2Click);
  connect(OKBtn, &QPushButton::clicked, this, &TStrataForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(HelpBtn, &QPushButton::clicked, this, &TStrataForm::HelpBtnClick);

  // The symbol libraries, by name.
  for (const TLibrary& lib : Env.Libraries) LibraryCombo->addItem(lib.Name);
  // The point grids' headers.
  for (QTableWidget* grid : {BoundaryGrid, BottomBoundaryGrid})
    grid->setHorizontalHeaderLabels({QStringLiteral("Distance"), QStringLiteral("Depth")});
}

TStrataForm::~TStrataForm() {
  // The child widgets are destroyed after this body, by the base class. Taking the filter off
  // first keeps a focus change during that time from reaching the dialog's name check.
  NameEdit->removeEventFilter(this);
  // The two sides are plain heap objects without a Qt parent, so they are deleted by hand.
  delete Top_;
  delete Bottom_;
}

void TStrataForm::BuildNamePage() {
  NameSheet = new QWidget;
  NameEdit = new QLineEdit(NameSheet);
  NameEdit->setObjectName(QStringLiteral("NameEdit"));
  NameEdit->setMaxLength(40);
  // The dialog watches this box for FocusOut, which is how eventFilter comes to run NameEditExit
  // when the user leaves the name.
  NameEdit->installEventFilter(this);
  NameCombo = new QComboBox(NameSheet);
  NameCombo->setObjectName(QStringLiteral("NameCombo"));
  Type = new QComboBox(NameSheet);
  Type->setObjectName(QStringLiteral("Type"));
  // The order has to match the StrataKind numbers: TypeChange compares the index with
  // StrataStruct::Layer and StrataStruct::Fault, and ApplyProjectStratum casts it to StrataKind.
  // The index runs from 0 to 4, and -1 means a type the list does not offer.
  Type->addItems({QStringLiteral("Layer"), QStringLiteral("Lense"), QStringLiteral("Intrusion"),
                  QStringLiteral("Fault"), QStringLiteral("Alteration Zone")});
  PreviewImage = new QLabel(NameSheet);
  PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
  PreviewImage->setFixedSize(41, 41);
  PreviewImage->setFrameShape(QFrame::Box);
  PreviewImage->setToolTip(QStringLiteral("Double Click to change the Symbol"));
  UseCurveFit = new QCheckBox(QStringLiteral("Use Curve Fit"), NameSheet);
  UseCurveFit->setChecked(true);
  MultipleSegments = new QCheckBox(QStringLiteral("Multiple Segments"), NameSheet);
  Description = new QTextEdit(NameSheet);
  Description->setObjectName(QStringLiteral("Description"));
  Description->setAcceptRichText(true);
  // The Tab key types a tab into the description instead of moving the focus.
  Description->setTabChangesFocus(false);
  Description->setLineWrapMode(QTextEdit::WidgetWidth);
  Description->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 11));
  Description->setMinimumSize(360, 140);
  // A hidden scratch document: the spelling check works on a copy in here, so the description
  // stays as it is until the check has been completed.
  RichEdit = new QTextEdit(NameSheet);
  RichEdit->hide();
  BuildRichTextBar();

  auto* l = new QGridLayout(NameSheet);
  l->addWidget(new QLabel(QStringLiteral("Name:"), NameSheet), 0, 0);
  l->addWidget(NameEdit, 0, 1);
  // The edit box and the combo box share one grid cell. SetUpPages shows the combo box in edit
  // mode and the edit box in add mode, and hides the other.
  l->addWidget(NameCombo, 0, 1);
  l->addWidget(PreviewImage, 0, 2, 2, 1);
  l->addWidget(new QLabel(QStringLiteral("Type:"), NameSheet), 1, 0);
  l->addWidget(Type, 1, 1);
  auto* checks = new QHBoxLayout;
  checks->addWidget(UseCurveFit);
  checks->addWidget(MultipleSegments);
  checks->addStretch();
  l->addLayout(checks, 2, 0, 1, 3);
  l->addWidget(WPToolBar, 3, 0, 1, 3);
  l->addWidget(Description, 4, 0, 1, 3);
  l->setRowStretch(4, 1);
  NameCombo->hide();

  // Connected after the items were added: the first item moves a combo box from index -1 to 0, and
  // TypeChange would then run before the boundary pages exist.
  connect(NameCombo, &QComboBox::currentIndexChanged, this, [this] { NameComboChange(); });
  connect(Type, &QComboBox::currentIndexChanged, this, [this] { TypeChange(); });
}

void TStrataForm::BuildRichTextBar() {
  WPToolBar = new QToolBar(NameSheet);
  WPToolBar->setObjectName(QStringLiteral("WPToolBar"));
  WPToolBar->setIconSize(QSize(16, 16));
  auto* font = new QFontComboBox(WPToolBar);
  font->setCurrentFont(QFont(QStringLiteral("Arial")));
  WPToolBar->addWidget(font);
  auto* size = new QComboBox(WPToolBar);
  for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36}) size->addItem(QString::number(s));
  size->setCurrentText(QStringLiteral("11"));
  WPToolBar->addWidget(size);
  // Applies a partial format. Without a selection the word under the cursor is changed, through a
  // copy of the cursor so that the user's own cursor does not move or select anything. The second
  // merge makes the text typed next take the format as well.
  auto merge = [this](const QTextCharFormat& f) {
    QTextCursor c = Description->textCursor();
    if (!c.hasSelection()) c.select(QTextCursor::WordUnderCursor);
    c.mergeCharFormat(f);
    Description->mergeCurrentCharFormat(f);
  };
  connect(font, &QFontComboBox::currentFontChanged, this, [merge](const QFont& f) {
    QTextCharFormat fmt;
    fmt.setFontFamilies({f.family()});
    merge(fmt);
  });
  // textActivated reports a choice made by the user, not a change made by code, so setting the
  // size shown in the box does not touch the text.
  connect(size, &QComboBox::textActivated, this, [merge](const QString& t) {
    QTextCharFormat fmt;
    fmt.setFontPointSize(TextToDoubleOr(t, 0.0));
    merge(fmt);
  });
  WPToolBar->addAction(QStringLiteral("Color"), this, [this, merge] {
    const QColor current = Description->textColor();
    // Cancelling the colour dialog gives no value and leaves the text as it is.
    if (auto chosen = plat::ChooseColor(plat::FromQColor(current), this)) {
      QTextCharFormat fmt;
      fmt.setForeground(plat::ToQColor(*chosen));
      merge(fmt);
    }
  });
  // Makes a checkable button from a function that fills in one property. Merging changes just the
  // properties that are set, so Bold leaves font and colour alone. For the same reason the off
  // state has to write an explicit normal value: a property left out would keep what the text had.
  auto toggle = [this, merge](const QString& text, auto apply) {
    QAction* a = WPToolBar->addAction(text);
    a->setCheckable(true);
    connect(a, &QAction::toggled, this, [merge, apply](bool on) {
      QTextCharFormat fmt;
      apply(fmt, on);
      merge(fmt);
    });
  };
  toggle(QStringLiteral("B"), [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
  toggle(QStringLiteral("I"), [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
  toggle(QStringLiteral("U"), [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
  toggle(QStringLiteral("Sup"), [](QTextCharFormat& f, bool on) {
    f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
  });
  toggle(QStringLiteral("Sub"), [](QTextCharFormat& f, bool on) {
    f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
  });
  WPToolBar->addSeparator();
  const std::pair<const char*, Qt::Alignment> aligns[] = {
      {"Left", Qt::AlignLeft}, {"Center", Qt::AlignHCenter}, {"Right", Qt::AlignRight}, {"Justify", Qt::AlignJustify}};
  for (const auto& [text, align] : aligns) {
    // A plain copy of the structured binding, because a lambda cannot capture the binding itself
    // before C++20.
    const Qt::Alignment a = align;
    WPToolBar->addAction(QLatin1String(text), this, [this, a] { Description->setAlignment(a); });
  }
  WPToolBar->addSeparator();
  WPToolBar->addAction(QStringLiteral("Copy"), Description, &QTextEdit::copy);
  WPToolBar->addAction(QStringLiteral("Cut"), Description, &QTextEdit::cut);
  WPToolBar->addAction(QStringLiteral("Paste"), Description, &QTextEdit::paste);
  WPToolBar->addAction(QStringLiteral("Select All"), Description, &QTextEdit::selectAll);
  WPToolBar->addSeparator();
  TakeDescriptionBtn = new QToolButton(WPToolBar);
  TakeDescriptionBtn->setObjectName(QStringLiteral("TakeDescriptionBtn"));
  TakeDescriptionBtn->setText(QStringLiteral("Take Fill Description"));
  WPToolBar->addWidget(TakeDescriptionBtn);
  SpellCheckBtn = new QToolButton(WPToolBar);
  SpellCheckBtn->setObjectName(QStringLiteral("SpellCheckBtn"));
  SpellCheckBtn->setText(QStringLiteral("ABC"));
  SpellCheckBtn->setToolTip(QStringLiteral("Check spelling in paragraph"));
  WPToolBar->addWidget(SpellCheckBtn);
  connect(TakeDescriptionBtn, &QToolButton::clicked, this, &TStrataForm::TakeDescriptionBtnClick);
  connect(SpellCheckBtn, &QToolButton::clicked, this, &TStrataForm::SpellCheckBtnClick);
}

// The symbols are numbered from 1 along the rows of SymbolGrid: cell (row, column) stands for row
// * SymbolColumns + column + 1. SelectSymbolCell, SelectedSymbol and SymbolGridDrawCell share this
// rule and have to be changed together.
void TStrataForm::BuildFillPage() {
  FillSheet = new QWidget;
  ForegroundBtn = new QPushButton(QStringLiteral("Foreground"), FillSheet);
  ForegroundColorRect = new TShape(FillSheet);
  ForegroundColorRect->setFixedSize(33, 25);
  ForegroundColorRect->SetBrushColor(clBlack);
  BackgroundBtn = new QPushButton(QStringLiteral("Background"), FillSheet);
  BackgroundColorRect = new TShape(FillSheet);
  BackgroundColorRect->setFixedSize(33, 25);
  BackgroundColorRect->SetBrushColor(clWhite);
  LibraryCombo = new QComboBox(FillSheet);
  LibraryCombo->setObjectName(QStringLiteral("LibraryCombo"));
  FillSize = new QLineEdit(QStringLiteral("1"), FillSheet);
  FillSize->setObjectName(QStringLiteral("FillSize"));
  SymbolGrid = new QTableWidget(SymbolRows, SymbolColumns, FillSheet);
  SymbolGrid->setObjectName(QStringLiteral("SymbolGrid"));
  SymbolGrid->horizontalHeader()->hide();
  SymbolGrid->verticalHeader()->hide();
  // The style's minimum section size could be larger than the pitch set below and would silently
  // widen the cells, so it is lowered first.
  SymbolGrid->horizontalHeader()->setMinimumSectionSize(1);
  SymbolGrid->verticalHeader()->setMinimumSectionSize(1);
  // Cells of 48 x 48 pixels inside their grid lines, so that a 40 x 40
  // symbol shows pixel for pixel.
  const int pitch = 48 + (SymbolGrid->showGrid() ? 1 : 0);
  for (int c = 0; c < SymbolColumns; ++c) SymbolGrid->setColumnWidth(c, pitch);
  for (int r = 0; r < SymbolRows; ++r) SymbolGrid->setRowHeight(r, pitch);
  SymbolGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SymbolGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SymbolGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SymbolGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  SymbolGrid->setShowGrid(true);
  // With both scroll bars off a cell outside the widget could not be reached. The size is
  // therefore exactly the cells plus the frame on both sides.
  SymbolGrid->setFixedSize(SymbolColumns * pitch + 2 * SymbolGrid->frameWidth(),
                           SymbolRows * pitch + 2 * SymbolGrid->frameWidth());
  SymbolGrid->setItemDelegate(new TCellPainter(
      [this](QPainter& p, int r, int c, const QRect& rect) { SymbolGridDrawCell(p, r, c, rect); }, this));
  // Set before currentCellChanged is connected, so the preview is not drawn while the page is
  // still being built.
  SymbolGrid->setCurrentCell(0, 0);

  auto* l = new QGridLayout(FillSheet);
  l->addWidget(new QLabel(QStringLiteral("Color:"), FillSheet), 0, 0, 1, 2);
  l->addWidget(ForegroundBtn, 1, 0);
  l->addWidget(ForegroundColorRect, 1, 1);
  l->addWidget(BackgroundBtn, 2, 0);
  l->addWidget(BackgroundColorRect, 2, 1);
  l->addWidget(new QLabel(QStringLiteral("Symbol Library:"), FillSheet), 0, 2);
  l->addWidget(LibraryCombo, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Fill Size:"), FillSheet), 3, 0);
  l->addWidget(FillSize, 3, 1);
  l->addWidget(SymbolGrid, 2, 2, 3, 1);
  l->setRowStretch(5, 1);

  connect(ForegroundBtn, &QPushButton::clicked, this, &TStrataForm::ForegroundBtnClick);
  connect(BackgroundBtn, &QPushButton::clicked, this, &TStrataForm::BackgroundBtnClick);
  // The constructor fills this list later, and its first entry moves the index from -1 to 0. That
  // already runs LibraryComboChange, so the symbol grid, the colour swatches and the preview image
  // have to exist by then.
  connect(LibraryCombo, &QComboBox::currentIndexChanged, this, [this] { LibraryComboChange(); });
  // The preview follows the chosen symbol.
  connect(SymbolGrid, &QTableWidget::currentCellChanged, this, [this] { UpdatePreviewImage(); });
}

// ---------------------------------------------------------------------------
// How the editor window drives it

void TStrataForm::PrepareAdd(const std::vector<StrataStruct>& sectionStrata) {
  // Add mode works on a copy of the section's strata with one blank stratum at the end, and that
  // one is edited: with three strata in the section, EditedIndex is 3. To be called before the
  // dialog is shown, since FormShow takes the last entry of the list again.
  setWindowTitle(QStringLiteral("Add Strata Form"));
  EditMode = false;
  StrataList = sectionStrata;
  StrataList.emplace_back();
  EditedIndex = int(StrataList.size()) - 1;
  // Runs after StrataList is set, because strata whose names the section already has are left out
  // of the grid.
  FillProjectStrataGrid();
}

void TStrataForm::PrepareEdit(const std::vector<StrataStruct>& sectionStrata, int selected) {
  // Here selected is a position in the name list, not an index into StrataList; SetUpPages
  // translates it when the dialog is shown. A list built here has a heading at position 0,
  // followed by the strata that are not hidden.
  EditMode = true;
  StrataList = sectionStrata;
  QStringList names = Env.StrataNames;
  if (names.isEmpty()) {
    names << QStringLiteral("Select Strata");
    for (const StrataStruct& s : StrataList)
      if (!s.Hidden) names << s.StrataName;
  }
  // Refilling the list changes its index several times. With the signals blocked none of these
  // changes is taken for the user choosing another stratum.
  const QSignalBlocker quiet(NameCombo);
  NameCombo->clear();
  NameCombo->addItems(names);
  // A position outside the list selects nothing, and SetUpPages then sets EditedIndex to -1, so
  // that no stratum is edited.
  NameCombo->setCurrentIndex(selected >= 0 && selected < names.size() ? selected : -1);
}

int TStrataForm::StrataIndexForPosition(int position) const {
  // The editor's own mapping comes first, as the names in the list are then the editor's too. The
  // count below serves a form without one.
  if (Env.StrataNamesIndex) return Env.StrataNamesIndex(position);
  int seen = 0;
  // Counts the visible strata from 1, with position 0 treated like 1. For A, a hidden B and C,
  // position 2 skips B and returns index 2. A position past the last visible stratum returns the
  // size of the list, which Edited() turns into null.
  const int wanted = std::max(position, 1);
  for (int i = 0; i < int(StrataList.size()); ++i)
    if (!StrataList[size_t(i)].Hidden && ++seen == wanted) return i;
  return int(StrataList.size());
}

// Null when nothing is being edited. The pointer goes into StrataList, so adding or erasing a
// stratum makes it invalid; fetch it again after NameEditExit, which can erase one.
StrataStruct* TStrataForm::Edited() {
  return EditedIndex >= 0 && EditedIndex < int(StrataList.size()) ? &StrataList[size_t(EditedIndex)] : nullptr;
}

// ---------------------------------------------------------------------------
// Listing the project strata

bool TStrataForm::NameNotInSection(const QString& name) const {
  // The names in the section are trimmed here, while the name passed in is expected to be trimmed
  // already, as FillProjectStrataGrid does.
  return std::none_of(StrataList.begin(), StrataList.end(),
                      [&](const StrataStruct& s) { return SameStrataName(s.StrataName.trimmed(), name); });
}

void TStrataForm::FillProjectStrataGrid() {
  // Row r of the grid stands for ProjectStrataList[r]; drawing and double click rely on that. Just
  // the name, type and symbol fields are read here, and LoadProjectStratum fetches the rest for
  // the stratum that is taken.
  ProjectStrataList.clear();
  if (Env.ProjectDB) {
    try {
      plat::Query q(Env.ProjectDB, QStringLiteral("SELECT * FROM Strata") + QLatin1String(plat::TableOrderClause));
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) {
        const QString name = q.AsString("StrataName").trimmed();
        if (!NameNotInSection(name)) continue;
        StrataStruct s;
        s.StrataName = name;
        s.Pattern = q.AsInteger("Pattern");
        s.Library = q.AsString("Library");
        const int type = q.AsInteger("StrataType");
        // The numbers 0 to 5 are kept and others become a Layer. That is one more than the Type
        // list offers, so a stratum of type 5 keeps its type here although the list cannot show
        // it.
        s.StrataType = type >= 0 && type <= 5 ? StrataKind(type) : StrataStruct::Layer;
        s.Color1 = q.AsInteger("Color1");
        s.Color2 = q.AsInteger("Color2");
        ProjectStrataList.push_back(std::move(s));
      }
    } catch (const std::exception& e) {
      // The strata read before the error stay in the list and are shown below.
      ShowDbError(e, this);
    }
  }
  ProjectDBGrid->clearContents();
  // An empty list still leaves one blank row, so a valid row number does not prove that there is a
  // stratum behind it.
  ProjectDBGrid->setRowCount(std::max<int>(1, int(ProjectStrataList.size())));
  // The 50 pixels kept free hold the 22 pixel symbol column with some room to spare. The lower
  // limit of 40 covers a viewport that is still very narrow.
  ProjectDBGrid->setColumnWidth(0, std::max(40, ProjectDBGrid->viewport()->width() - 50));
  ProjectDBGrid->setColumnWidth(1, 22);
  for (int r = 0; r < ProjectDBGrid->rowCount(); ++r) ProjectDBGrid->setRowHeight(r, 22);
  for (int r = 0; r < int(ProjectStrataList.size()); ++r)
    ProjectDBGrid->setItem(r, 0, new QTableWidgetItem(ProjectStrataList[size_t(r)].StrataName));
}

// ---------------------------------------------------------------------------
// Showing and page set-up

void TStrataForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Cleared at each show, so that the name check works again when the same dialog is used a second
  // time.
  closing_ = false;
  // Spontaneous events come from the window system, for instance when a minimised window is
  // restored. Setting the pages up again then would throw away what the user has entered.
  if (!event->spontaneous()) FormShow();
}

void TStrataForm::done(int result) {
  // Set before the dialog is hidden: hiding takes the focus away from NameEdit, and eventFilter
  // would otherwise check the name, perhaps with a message, of a dialog that is already closing.
  closing_ = true;
  QDialog::done(result);
}

void TStrataForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) FormHide();
}

void TStrataForm::FormHide() {}

void TStrataForm::ShowBottomButtons(bool shown) {
  OKBtn->setVisible(shown);
  CancelBtn->setVisible(shown);
  HelpBtn->setVisible(shown);
}

void TStrataForm::SetTabShown(QWidget* page, bool shown) {
  // The tab is hidden and not removed, so the page keeps its place and its contents. Looking it up
  // by widget spares the callers the tab numbers.
  PageControl->setTabVisible(PageControl->indexOf(page), shown);
}

void TStrataForm::RefillSnapCombos() {
  QStringList names;
  if (!Env.StrataNames.isEmpty()) {
    // The first entry is dropped and the blank one added below takes its place, so the positions
    // stay those of Env.StrataNames. From "Select Strata", "A", "B" the boxes get a blank, "A",
    // "B", and A is at position 1 in both.
    names = Env.StrataNames.mid(1);
  } else {
    for (int i = 0; i < int(StrataList.size()); ++i)
      if (!StrataList[size_t(i)].Hidden && (EditMode || i != EditedIndex)) names << StrataList[size_t(i)].StrataName;
  }
  for (QComboBox* box : {TopSnapCombo, BottomSnapCombo}) {
    // Clearing and refilling would otherwise report index changes as if the user had chosen a
    // stratum to snap to.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QString());
    box->addItems(names);
    box->setCurrentIndex(0);
  }
}

// The starting point at each show. Add mode begins with the New page alone, which has its own
// buttons, and goes on when the user starts a new stratum or takes a project stratum. Edit mode
// goes straight to the pages of the chosen stratum.
void TStrataForm::FormShow() {
  WorkingSegments.clear();
  WorkingOrigins.clear();
  NoSelection = true;
  if (!EditMode) EditedIndex = int(StrataList.size()) - 1;
  RefillSnapCombos();
  if (!EditMode) {
    // The common buttons stay hidden while the New page is up, and OK stays disabled until
    // NameEditExit has accepted a name.
    OKBtn->setEnabled(false);
    ShowBottomButtons(false);
    SetTabShown(NewSheet, true);
    for (QWidget* page : {NameSheet, FillSheet, BoundarySheet, BottomBoundarySheet}) SetTabShown(page, false);
    PageControl->setCurrentWidget(NewSheet);
  } else {
    SetUpPages();
  }
}

void TStrataForm::SetLocked(bool locked) {
  // The controls that have to wait for an accepted name: NameEditExit locks them when it refuses
  // one and unlocks them when it takes one.
  for (QWidget* w : {static_cast<QWidget*>(UseCurveFit), static_cast<QWidget*>(MultipleSegments),
                     static_cast<QWidget*>(Description), static_cast<QWidget*>(Type)})
    w->setEnabled(!locked);
  PaintBox(Description, locked);
  PaintBox(Type, locked);
}

// Fills the pages for one stratum. In edit mode it loads the one chosen in NameCombo and returns
// early. In add mode it brings the controls back to their defaults and waits for a name. FormShow,
// NameComboChange and NewProjectBtnClick come through here.
void TStrataForm::SetUpPages() {
  ShowBottomButtons(true);
  if (EditMode) {
    OKBtn->setEnabled(true);
    NameCombo->show();
    NameEdit->hide();
    EditedIndex = NameCombo->currentIndex() >= 0 ? StrataIndexForPosition(NameCombo->currentIndex()) : -1;
    // Remembered so that NameComboChange can go back to this entry when the changes to its stratum
    // could not be stored.
    shownNameIndex_ = NameCombo->currentIndex();
    UseCurveFit->setEnabled(true);
    MultipleSegments->setEnabled(true);
    Description->setEnabled(true);
    PaintBox(Description, false);
    if (NameCombo->currentIndex() >= 0) LoadStratumIntoControls();
    // The type of an existing stratum cannot be changed: the list is locked, and
    // ApplyProjectStratum writes the type in add mode alone.
    Type->setEnabled(false);
    PaintBox(Type, true);
    // Loading sets the type with the signals blocked, so the tabs that go with it have to be
    // brought up to date here.
    TypeChange();
    SymbolGrid->viewport()->update();
    UpdatePreviewImage();
    SetTabShown(NewSheet, false);
    SetTabShown(NameSheet, true);
    PageControl->setCurrentWidget(NameSheet);
    return;
  }

  // Add mode, a brand-new stratum.
  SetTabShown(NewSheet, false);
  SetTabShown(NameSheet, true);
  UseCurveFit->setChecked(true);
  MultipleSegments->setChecked(false);
  Description->clear();
  // Forgets the text shown before. With shownAsWritten_ empty, ApplyProjectStratum takes the
  // description as changed and stores what is in the box, not an earlier stratum's text.
  keptDescription_.reset();
  shownDescription_.clear();
  shownAsWritten_.clear();
  Description->setReadOnly(false);
  // An empty ID that matches no library selects the first one, and no earlier library is
  // remembered to be written back.
  SelectLibrary(QString());
  SymbolGrid->setCurrentCell(0, 0);
  // With no stored symbol number to preserve, the selected cell alone decides what is written.
  shownPattern_.reset();
  ForegroundColorRect->SetBrushColor(clBlack);
  BackgroundColorRect->SetBrushColor(clWhite);
  UpdatePreviewImage();
  FillSize->setText(QStringLiteral("1"));
  NameEdit->show();
  NameEdit->clear();
  checkedName_.clear();
  NameCombo->hide();
  {
    const QSignalBlocker quiet(Type);
    // Blocked so that TypeChange runs once, below, with the type locked and the other controls
    // already reset.
    Type->setCurrentIndex(0);
  }
  Type->setEnabled(false);
  PaintBox(Type, true);
  TypeChange();
  OKBtn->setEnabled(false);
  PageControl->setCurrentWidget(NameSheet);
  WorkingSegments.clear();
  WorkingOrigins.clear();
  ResetPagesForNewStratum();
  // The user starts in the name box; leaving it for the next control runs the check that unlocks
  // the rest.
  NameEdit->setFocus();
}

void TStrataForm::NewProjectBtnClick() {
  FromProject = false;
  SetUpPages();
  UseCurveFit->setEnabled(true);
  MultipleSegments->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Loading a stratum into the controls

void TStrataForm::ShowDescription(const QString& text) {
  Description->clear();
  // Returns the reason, in words for the user, when the text cannot be edited here, and nothing
  // when it can.
  const QString refused = plat::ReadRtfForEditing(plat::RichTextBytes(text), *Description->document());
  // Unless it is changed, the text shown is stored as it was.
  shownDescription_ = text;
  // Writing the document out right after reading it gives the baseline for "unchanged". The stored
  // text itself would not do, because reading and writing can alter the RTF without any edit by
  // the user.
  shownAsWritten_ = plat::WriteRtf(*Description->document());
  keptDescription_.reset();
  if (!refused.isEmpty()) keptDescription_ = text;
  // A text that cannot be edited is kept whole in keptDescription_ and goes back as it came. The
  // box is made read-only so that nobody types changes that would not be stored.
  Description->setReadOnly(keptDescription_.has_value());
  if (keptDescription_)
    plat::MessageBox(refused, QStringLiteral("Warning - Description"), plat::MB_OK | plat::MB_ICONWARNING, this);
}

void TStrataForm::SelectSymbolCell(int pattern) {
  // The reverse of SelectedSymbol. With 8 columns, pattern 11 gives row 10 / 8 = 1 and column 10 %
  // 8 = 2, and back again 1 * 8 + 2 + 1 = 11.
  int row = (pattern - 1) / SymbolColumns;
  int column = (pattern - 1) % SymbolColumns;
  if (row < 0 || row >= SymbolRows) row = 0;
  if (column < 0 || column >= SymbolColumns) column = 0;
  SymbolGrid->setCurrentCell(row, column);
  // Both the stored number and the cell the grid ended up on are kept. A stored 0 shows the first
  // symbol, yet it is written back as 0 as long as that cell stays selected.
  shownPattern_ = pattern;
  shownSymbol_ = SelectedSymbol();
}

void TStrataForm::SelectLibrary(const QString& id) {
  int index = 0;
  for (int i = 0; i < int(Env.Libraries.size()); ++i)
    if (Env.Libraries[size_t(i)].ID == id) {
      index = i;
      break;
    }
  // An unknown ID shows the first library and an empty list shows none. The ID asked for is
  // remembered together with the index shown, so ApplyProjectStratum can write it back while the
  // user has not chosen another library.
  LibraryCombo->setCurrentIndex(LibraryCombo->count() > 0 ? index : -1);
  shownLibrary_ = id;
  shownLibraryIndex_ = LibraryCombo->currentIndex();
}

void TStrataForm::LoadStratumIntoControls() {
  const StrataStruct* s = Edited();
  if (!s) return;
  {
    const QSignalBlocker quiet(Type);
    // Types above 4 have no entry in the list and show as no choice. TypeChange then leaves the
    // tabs as they are.
    Type->setCurrentIndex(int(s->StrataType) <= 4 ? int(s->StrataType) : -1);
  }
  ShowDescription(s->Description);
  ForegroundColorRect->SetBrushColor(s->Color1);
  BackgroundColorRect->SetBrushColor(s->Color2);
  SelectSymbolCell(s->Pattern);
  FillSize->setText(plat::FloatToText(s->StretchFactor));
  UseCurveFit->setChecked(s->UseCurveFit);
  MultipleSegments->setChecked(s->MultipleSegments);
  SelectLibrary(s->Library);
  // A copy of the stratum as it came, compared through SameLook when the changes are written.
  loadedLook_ = *s;

  // The working segments: a copy of every field of the segments, their
  // lines and points, so that a segment left as it was goes back unchanged.
  std::vector<TFullBoundary> segments(s->Segments.begin(), s->Segments.end());
  WorkingSegments = std::move(segments);
  // WorkingOrigins runs parallel to WorkingSegments and says which stored segment each working one
  // came from. It starts as 0, 1, 2 and so on; ApplyProjectStratum uses it to find out which
  // segments were deleted or moved up.
  WorkingOrigins.resize(WorkingSegments.size());
  std::iota(WorkingOrigins.begin(), WorkingOrigins.end(), 0);
  TopSeg->WriteValue(1);
  BottomSeg->WriteValue(1);
  ShowTopSegment();
  ShowBottomSegment();
}

// ---------------------------------------------------------------------------
// Taking a project stratum

void TStrataForm::LoadProjectStratum(const QString& name) {
  // Brings a project stratum into the form in two ways: the two pens go straight into the edited
  // stratum, and the rest goes into the controls, from where ApplyProjectStratum writes it.
  // Database errors pass through to ProjectDBGridDblClick, which shows them.
  StrataStruct* s = Edited();
  if (!s || !Env.ProjectDB) return;
  plat::Query q(Env.ProjectDB, QStringLiteral("SELECT * FROM Strata WHERE StrataName = :NameParam") +
                                   QLatin1String(plat::TableOrderClause));
  // The name is passed as a parameter, so an apostrophe in it cannot break the SQL.
  q.SetParam(QStringLiteral("NameParam"), name);
  q.Open();
  q.First();
  s->BP.Color = q.AsInteger("BPColor");
  s->BP.Width = PenWidthFromData(q.AsInteger("BPWidth"));
  s->BP.Style = std::uint8_t(q.AsInteger("BPStyle"));
  s->BBP.Color = q.AsInteger("BBPColor");
  s->BBP.Width = PenWidthFromData(q.AsInteger("BBPWidth"));
  s->BBP.Style = std::uint8_t(q.AsInteger("BBPStyle"));
  {
    const QSignalBlocker quiet(Type);
    const int type = q.AsInteger("StrataType");
    Type->setCurrentIndex(type >= 0 && type <= 4 ? type : -1);
  }
  ShowDescription(q.AsString("Description"));
  ForegroundColorRect->SetBrushColor(q.AsInteger("Color1"));
  BackgroundColorRect->SetBrushColor(q.AsInteger("Color2"));
  SelectSymbolCell(q.AsInteger("Pattern"));
  FillSize->setText(plat::FloatToText(q.AsFloat("StretchFactor")));
  UseCurveFit->setChecked(q.AsBoolean("UseCurveFit"));
  MultipleSegments->setChecked(q.AsBoolean("MultipleSegments"));
  SelectLibrary(q.AsString("Library"));
  // No boundary points are read with the definition, so both point grids go back to one blank row.
  for (QTableWidget* grid : {BoundaryGrid, BottomBoundaryGrid}) {
    grid->clearContents();
    grid->setRowCount(1);
  }
}

// NoSelection is set again at each show, so OKBtn2Click asks for a choice until the user has
// clicked in the grid.
void TStrataForm::ProjectDBGridClick() { NoSelection = false; }

void TStrataForm::ProjectDBGridDblClick() {
  const int row = ProjectDBGrid->currentRow();
  if (ProjectStrataList.empty() || row < 0 || row >= int(ProjectStrataList.size())) return;
  const QString name = ProjectStrataList[size_t(row)].StrataName;
  // The type comes from the list and not from the Type box. A stratum of type 5 leaves the box at
  // -1, which ApplyProjectStratum would turn into a Layer.
  const int type = int(ProjectStrataList[size_t(row)].StrataType);
  FromProject = true;
  try {
    LoadProjectStratum(name);
  } catch (const std::exception& e) {
    ShowDbError(e, this);
    return;
  }
  // When the values are refused the dialog stays open, after the user has seen the message.
  if (!ApplyProjectStratum(name, type)) return;
  plat::SetModalResult(*this, plat::mrOk);
}

void TStrataForm::OKBtn2Click() {
  if (NoSelection) {
    plat::MessageBox(QStringLiteral("You must select a strata first, or create a new strata"),
                     QStringLiteral("Strata Selection Error"), plat::MB_OK, this);
    return;
  }
  // OK does the same as a double click on the current row.
  ProjectDBGridDblClick();
}

// ---------------------------------------------------------------------------
// Name and type

bool TStrataForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == NameEdit && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Leaving the box for another control; not the window losing activation.
    // Leaving for Cancel or Help checks nothing: the user is giving up or asking.
    const QWidget* next = QApplication::focusWidget();
    // Qt sets the new focus widget before it sends FocusOut, so next is already the control the
    // user is going to. A popup such as the box's own context menu does not count as leaving.
    // Names are checked in add mode alone, as edit mode has no name box.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !EditMode && !closing_ &&
        isVisible() && NameEdit->isVisible() && next != CancelBtn && next != HelpBtn)
      NameEditExit();
  }
  return QDialog::eventFilter(watched, event);
}

// Decides whether the typed name may be used. It looks in the project's table first and in the
// section's strata second. An accepted name goes into checkedName_ and unlocks the pages; a
// refused one is cleared and leaves checkedName_ empty, which is what OKBtnClick tests.
void TStrataForm::NameEditExit() {
  if (checkingName_) return;
  // The message boxes and the setFocus calls below move the focus themselves. The flag stops a
  // second check from starting inside the first.
  checkingName_ = true;
  const QString name = NameEdit->text();
  bool taken = false;
  if (Env.ProjectDB && !name.isEmpty()) {
    try {
      plat::Query q(Env.ProjectDB, QStringLiteral("SELECT StrataName FROM Strata WHERE StrataName = :NameParam"));
      q.SetParam(QStringLiteral("NameParam"), name);
      q.Open();
      taken = !q.IsEmpty();
    } catch (const std::exception& e) {
      ShowDbError(e, this);
      // A name that could not be looked up counts as taken, so that a database error does not let
      // a duplicate through.
      taken = true;
    }
  }
  for (int i = 0; i < int(StrataList.size()); ++i) {
    // Names that differ only in letter case are one name to the database.
    if (i == EditedIndex || !SameStrataName(StrataList[size_t(i)].StrataName, name)) continue;
    // A hidden stratum with this name can be given up in favour of the new one if the user agrees.
    // A visible one refuses the name outright.
    if (StrataList[size_t(i)].Hidden) {
      const int answer = plat::MessageBox(
          QStringLiteral("A strata with the same name is already being used in the legend.  Would you like to "
                         "replace it in the legend with the new strata?"),
          QLatin1String(kNameErrorCaption), plat::MB_YESNO | plat::MB_ICONERROR, this);
      if (answer == plat::IDYES) {
        StrataList.erase(StrataList.begin() + i);
        // Erasing moves the later strata down by one: with EditedIndex 3 and the stratum at 1
        // erased, the edited one is now at 2. Without this step Edited() would give the wrong
        // stratum or null.
        if (i < EditedIndex) --EditedIndex;
      } else {
        taken = true;
      }
    } else {
      taken = true;
    }
    // The first stratum with this name decides. Going on after an erase would also skip an entry,
    // since the next one has moved into place i.
    break;
  }

  if (name.isEmpty() || taken) {
    plat::MessageBox(QLatin1String(kNameTakenText), QLatin1String(kNameErrorCaption), plat::MB_OK | plat::MB_ICONERROR,
                     this);
    NameEdit->clear();
    checkedName_.clear();
    SetLocked(true);
    OKBtn->setEnabled(false);
    // The focus goes to Cancel because eventFilter lets the user leave the name box for that
    // button without a check.
    CancelBtn->setFocus();
    for (QWidget* page : {FillSheet, BoundarySheet, BottomBoundarySheet}) SetTabShown(page, false);
  } else {
    checkedName_ = name;
    SetLocked(false);
    OKBtn->setEnabled(true);
    // Brings back the tabs that an earlier refusal may have hidden, as far as the type has them.
    TypeChange();
    Type->setFocus();
  }
  checkingName_ = false;
}

// Decides which pages a type has. A layer gets the fill and a top and bottom boundary, a fault
// just its path, and the other types the fill and one boundary. With no type chosen the tabs stay
// as they are.
void TStrataForm::TypeChange() {
  const int type = Type->currentIndex();
  if (type < 0 || type > 4) return;
  SetTabShown(FillSheet, type != StrataStruct::Fault);
  const int boundary = PageControl->indexOf(BoundarySheet);
  PageControl->setTabText(boundary, type == StrataStruct::Layer   ? QStringLiteral("Top Boundary")
                                    : type == StrataStruct::Fault ? QStringLiteral("Fault Path")
                                                                  : QStringLiteral("Boundary"));
  PageControl->setTabVisible(boundary, true);
  SetTabShown(BottomBoundarySheet, type == StrataStruct::Layer);
  // What a chosen source will give depends on the type.
  ShowSource(*Top_);
}

void TStrataForm::NameComboChange() {
  // Edit mode with a visible dialog is the one case where an index change means that the user
  // picked another stratum.
  if (!EditMode || !isVisible()) return;
  // EditedIndex still points to the stratum left behind, because SetUpPages has not run yet. The
  // question and the saving are therefore about the old stratum although the box already shows the
  // new name.
  if (const StrataStruct* s = Edited()) {
    const int answer = plat::MessageBox(
        QStringLiteral("Do you want to save changes to ") + s->StrataName +
            QStringLiteral("?  Answering Yes will update the drawing to reflect any edits you may have done."),
        QStringLiteral("WARNING"), plat::MB_YESNO | plat::MB_ICONWARNING, this);
    if (answer == plat::IDYES && !ApplyControlsToStratum()) {
      // The changes could not be kept: stay with the stratum edited so far.
      const QSignalBlocker quiet(NameCombo);
      // Putting the old entry back would raise this same signal and ask again, hence the blocker.
      NameCombo->setCurrentIndex(shownNameIndex_);
      return;
    }
  }
  // Cleared after the saving above, which still needs the working segments. After a No, SetUpPages
  // loads the new stratum over the controls, and the old one stays in StrataList without the
  // edits.
  WorkingSegments.clear();
  WorkingOrigins.clear();
  NoSelection = true;
  RefillSnapCombos();
  SetUpPages();
}

// ---------------------------------------------------------------------------
// Fill

void TStrataForm::ChooseSwatchColor(TShape* swatch) {
  // Cancelling keeps the colour. A new one shows in the symbol cells and in the preview, as both
  // are painted with the two swatches.
  if (const std::optional<TColor> chosen = plat::ChooseColor(swatch->BrushColor(), this)) {
    swatch->SetBrushColor(*chosen);
    SymbolGrid->viewport()->update();
    UpdatePreviewImage();
  }
}

void TStrataForm::ForegroundBtnClick() { ChooseSwatchColor(ForegroundColorRect); }
void TStrataForm::BackgroundBtnClick() { ChooseSwatchColor(BackgroundColorRect); }
void TStrataForm::LibraryComboChange() {
  SymbolGrid->viewport()->update();
  UpdatePreviewImage();
}

QString TStrataForm::SelectedLibraryID() const {
  const int i = LibraryCombo->currentIndex();
  // The list was filled from Env.Libraries in order, so its index is also the library's index. An
  // empty string means that no library is selected.
  return i >= 0 && i < int(Env.Libraries.size()) ? Env.Libraries[size_t(i)].ID : QString();
}

// Gives the symbol number counted from 1. A grid without a current cell counts as its first cell,
// so the result is at least 1.
int TStrataForm::SelectedSymbol() const {
  int row = SymbolGrid->currentRow();
  int column = SymbolGrid->currentColumn();
  if (row < 0 || row >= SymbolRows) row = 0;
  if (column < 0 || column >= SymbolColumns) column = 0;
  return row * SymbolColumns + column + 1;
}

void TStrataForm::PaintSymbol(QPainter& painter, const QRect& rect, const QString& library, int number, TColor fore,
                              TColor back) const {
  const QString file = PatternBitmapFile(Env.BitmapFolder, library, number);
  // Without a bitmap for this symbol, or without room to draw, the cell stays as the normal
  // painting left it.
  if (file.isEmpty() || rect.width() <= 0 || rect.height() <= 0) return;
  plat::Canvas canvas(painter);
  FillPatternArea(canvas, file, plat::TRect::FromQRect(rect), fore, back, 1.0, 1.0, 1.0, false, false, true, 0.0, 0.0,
                  SRCCOPY);
}

void TStrataForm::SymbolGridDrawCell(QPainter& painter, int row, int column, const QRect& rect) {
  const QString library = SelectedLibraryID();
  if (library.isEmpty()) return;
  // The margin of 4 on each side leaves 48 - 8 = 40 pixels of the cell for the symbol.
  PaintSymbol(painter, rect.adjusted(4, 4, -4, -4), library, row * SymbolColumns + column + 1,
              ForegroundColorRect->BrushColor(), BackgroundColorRect->BrushColor());
}

void TStrataForm::ProjectDBGridDrawCell(QPainter& painter, int row, int column, const QRect& rect) {
  // Column 0 holds the name as ordinary text. Column 1 shows the stratum's own library, symbol and
  // colours, not those chosen on the Fill page.
  if (column != 1 || ProjectStrataList.empty() || row < 0 || row >= int(ProjectStrataList.size())) return;
  const StrataStruct& s = ProjectStrataList[size_t(row)];
  PaintSymbol(painter, rect.adjusted(2, 2, -2, -2), s.Library, s.Pattern, s.Color1, s.Color2);
}

void TStrataForm::UpdatePreviewImage() {
  int row = SymbolGrid->currentRow();
  int column = SymbolGrid->currentColumn();
  if (row < 0 || row >= SymbolRows) row = 0;
  if (column < 0 || column >= SymbolColumns) column = 0;
  // If this changes the cell, currentCellChanged runs the method again from within itself. The
  // nested call finds the cell already in range, nothing changes and no further signal comes.
  // Setting the library index on the next line ends in the same way.
  SymbolGrid->setCurrentCell(row, column);
  if (LibraryCombo->currentIndex() < 0 && LibraryCombo->count() > 0) LibraryCombo->setCurrentIndex(0);
  QPixmap picture(PreviewImage->size());
  picture.fill(Qt::white);
  {
    // The inner block ends the painter before the pixmap is handed to the label; a pixmap should
    // not be copied while a painter is still active on it.
    QPainter painter(&picture);
    PaintSymbol(painter, picture.rect(), SelectedLibraryID(), SelectedSymbol(), ForegroundColorRect->BrushColor(),
                BackgroundColorRect->BrushColor());
  }
  PreviewImage->setPixmap(picture);
}

// ---------------------------------------------------------------------------
// Description

void TStrataForm::TakeDescriptionBtnClick() {
  // Replaces the description with the text of the selected library symbol. If there is no shared
  // database, or no record for the symbol, the description stays as it was.
  if (!Env.SharedDB) return;
  try {
    plat::Query q(Env.SharedDB, QStringLiteral("SELECT * FROM LibraryDescriptions WHERE [Name] = :NameParam AND "
                                               "[Number] = :NumParam") +
                                    QLatin1String(plat::TableOrderClause));
    q.SetParam(QStringLiteral("NameParam"), SelectedLibraryID());
    q.SetParam(QStringLiteral("NumParam"), SelectedSymbol());
    q.Open();
    if (!q.IsEmpty()) {
      q.First();
      // ShowDescription makes the library text the new baseline, so without further edits it is
      // stored exactly as the table has it.
      ShowDescription(q.AsString("Description"));
    }
  } catch (const std::exception& e) {
    ShowDbError(e, this);
  }
}

void TStrataForm::SpellCheckBtnClick() {
  if (keptDescription_) return;  // not shown for editing
  const QByteArray stream = plat::WriteRtf(*Description->document());
  RichEdit->clear();
  plat::ReadRtf(stream, *RichEdit->document());
  const QString dictionary = prefer::DictionaryFileName(Env.Dictionary);
  bool done = false;
  // A checker supplied through the environment takes the place of the built-in dialog.
  done = Env.SpellCheck ? Env.SpellCheck(*RichEdit->document(), dictionary)
                       : SpellCheckDocument(*RichEdit->document(), dictionary, this);
  // A check that was not completed leaves the description untouched, since the corrections so far
  // are in the scratch copy.
  if (!done) return;
  ShowDescription(QString::fromLatin1(plat::WriteRtf(*RichEdit->document())));
}

// ---------------------------------------------------------------------------
// Writing the stratum

bool TStrataForm::ValidFillSize(double& value) const {
  // The value is changed on success alone, so a caller's default survives a text that is not a
  // number.
  const std::optional<double> typed = TextToNumber(FillSize->text());
  if (typed) value = *typed;
  return typed.has_value();
}

// Writes the controls into the edited stratum. The checks that can refuse, on fill size and
// description, come before the first write, so a result of false means that nothing was stored
// from the controls. Keep new checks above that point too.
bool TStrataForm::ApplyProjectStratum(const QString& name, int type) {
  StrataStruct* s = Edited();
  // Counts as success, so that the dialog can still be closed when no stratum is chosen.
  if (!s) return true;  // no stratum to write
  double stretch = 1.0;
  if (!ValidFillSize(stretch)) {
    plat::MessageBox(QStringLiteral("Fill Size must be a decimal number."), QStringLiteral("Error - Fill Size"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    // While a project stratum is being taken from the New page the Fill page is hidden, so the
    // focus goes there just when the user can see it.
    if (FillSheet->isVisible() || PageControl->isTabVisible(PageControl->indexOf(FillSheet))) {
      PageControl->setCurrentWidget(FillSheet);
      FillSize->setFocus();
    }
    return false;
  }
  // A changed description is stored only when the form could edit it again.
  QString description;
  const QByteArray written = keptDescription_ ? QByteArray() : plat::WriteRtf(*Description->document());
  // Three cases: a text that could not be edited goes back as it was, an unchanged one is stored
  // in its original form, and a changed one is written out anew if it passes the check.
  if (keptDescription_) {
    description = *keptDescription_;
  } else if (!shownAsWritten_.isEmpty() && written == shownAsWritten_) {
    // Unchanged, an empty text included: stored as it came.
    description = shownDescription_;
  } else {
    const QString refused = plat::RefusalToStoreRtf(written);
    if (!refused.isEmpty()) {
      plat::MessageBox(refused, QStringLiteral("Error - Description"), plat::MB_OK | plat::MB_ICONERROR, this);
      PageControl->setCurrentWidget(NameSheet);
      Description->setFocus();
      return false;
    }
    description = QString::fromLatin1(written);
  }
  // An existing stratum keeps its name and type; the dialog can set them for a new one alone.
  if (!EditMode) {
    s->StrataName = name;
    s->StrataType = type >= 0 && type <= 5 ? StrataKind(type) : StrataStruct::Layer;
  }
  s->Description = description;
  s->StrataLoc = true;
  s->Color1 = ForegroundColorRect->BrushColor();
  s->Color2 = BackgroundColorRect->BrushColor();
  // A symbol or library the grid and the list cannot show stays as stored
  // until the user chooses another.
  s->Pattern = shownPattern_ && SelectedSymbol() == shownSymbol_ ? *shownPattern_ : SelectedSymbol();
  s->UseCurveFit = UseCurveFit->isChecked();
  s->MultipleSegments = MultipleSegments->isChecked();
  s->StretchFactor = stretch;
  // While the list still stands where SelectLibrary put it, the stored ID is written back, even if
  // that library is not in the list. With no library selected at all, the stratum keeps the one it
  // had.
  if (!shownLibrary_.isEmpty() && LibraryCombo->currentIndex() == shownLibraryIndex_)
    s->Library = shownLibrary_;
  else if (const QString library = SelectedLibraryID(); !library.isEmpty())
    s->Library = library;
  // The definition is the project's from now on, unless it is the one the
  // stratum came with: a stratum of the master table left as it was keeps
  // reading its definition from there.
  if (EditMode && loadedLook_ && SameLook(*s, *loadedLook_)) s->StrataLoc = loadedLook_->StrataLoc;
  StoreTopSegment();
  StoreBottomSegment();
  // The other strata's references to the stratum's segments follow the
  // segments that were deleted or moved up in the dialog.
  std::vector<int> now(s->Segments.size(), -1);
  // Turns the origins around: now[old] is the new place of a stored segment, or -1 if it is gone.
  // With three segments and the second deleted, the origins are 0 and 2, so now becomes 0, -1, 1.
  // A negative origin belongs to no stored segment and is skipped.
  for (std::size_t j = 0; j < WorkingOrigins.size() && j < WorkingSegments.size(); ++j) {
    const int origin = WorkingOrigins[j];
    if (origin >= 0 && origin < int(now.size())) now[std::size_t(origin)] = int(j);
  }
  // Has to run before the next line, because it is given the stratum's old segments, which are
  // replaced there.
  strata::TStrataGeometry::FollowSegmentChanges(StrataList, int(s - StrataList.data()), now, s->Segments, false);
  s->Segments = std::vector<TFullBoundary>(WorkingSegments.begin(), WorkingSegments.end());
  // The working segments are now the stored ones, so the origins start from 0 again. Otherwise a
  // second write would move the other strata's references once more for the same deletions.
  WorkingOrigins.resize(WorkingSegments.size());
  std::iota(WorkingOrigins.begin(), WorkingOrigins.end(), 0);
  return true;
}

// In edit mode the hidden name box may hold anything, as ApplyProjectStratum then ignores both
// arguments.
bool TStrataForm::ApplyControlsToStratum() { return ApplyProjectStratum(NameEdit->text(), Type->currentIndex()); }

void TStrataForm::OKBtnClick() {
  // Pressing Enter in the name box triggers OK without moving the focus, so the name may not have
  // been checked yet. The same goes for a name changed since its last check. OK is disabled while
  // checkedName_ is empty, so an empty name does not slip past the comparison.
  if (!EditMode && NameEdit->text() != checkedName_) {
    NameEditExit();
    if (checkedName_.isEmpty()) return;
  }
  // A refused value has already shown its message, and the dialog stays open for the user to
  // correct it.
  if (!ApplyControlsToStratum()) return;
  plat::SetModalResult(*this, plat::mrOk);
}

void TStrataForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext); }
void TStrataForm::HelpBtn2Click() { plat::ShowHelpContext(NewPageHelpContext); }
