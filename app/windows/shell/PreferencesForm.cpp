/*
 * Lets the user edit the program's preferences on seven tabs and stores them when OK is pressed.
 * The constructor builds empty controls, and the first show event fills them from prefs_ through
 * FormActivate. Until OK, edits live in the controls and in member copies of the pens, fonts and
 * colours, so Cancel has nothing to undo in prefs_. OkBtnClick copies the lot into prefs_, saves
 * it and hands the database folder to an optional callback. The 3D page comes from a separate
 * package, found by class name and reached by messages. FormClose removes that page and puts the
 * custom colours back if nothing was stored.
 */
#include "PreferencesForm.h"

#include "Desktop.h"
#include "Dialogs.h"
#include "FontDialog.h"
#include "Help.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "Modules.h"
#include "FloatEdit.h"
#include "IntegerEdit.h"
#include "EditPenDialog.h"
#include "PenPreview.h"
#include "PreferencesSeams.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Help topics: the dialog's own (F1) and the one its Help button opens.
constexpr plat::HelpContext kFormHelpContext = plat::HelpContext::FoldersAndPreferences;
constexpr plat::HelpContext kHelpButtonContext = plat::HelpContext::PreferencesPage;

// Sends a message without parameters to a window of a package.
void sendPackageMessage(QObject* target, unsigned message) {
  // A target without a window handle gets no message, so callers need not check first.
  if (const plat::HWND h = plat::WindowHandle(target)) plat::SendMessage(h, message);
}

// The position in this list is the stored interval, 0 to 5, so the order must stay as it is. A
// seventh entry would also need the upper bound 5 in FormActivate raised, or it would be shown as
// no selection.
const QStringList kBackupIntervals = {QStringLiteral("5 minutes"),  QStringLiteral("10 minutes"),
                                      QStringLiteral("20 minutes"), QStringLiteral("30 minutes"),
                                      QStringLiteral("1 hour"),     QStringLiteral("2 hours")};

// Returns the pointer it was given with its own type, so a control can be created, named and
// assigned to its member in one expression.
template <class W> W* named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
  return named(new QPushButton(caption, parent), name);
}

} // namespace

// Reads nothing from prefs_; the controls stay empty until showEvent. Both arguments are kept for
// OkBtnClick, which writes to prefs_ and passes main_ on to SaveSettings, so they must outlive the
// dialog.
TPreferencesForm::TPreferencesForm(TPrefer& prefs, TMainFormSettings& main, QWidget* parent)
    : QDialog(parent), prefs_(prefs), main_(main) {
  setObjectName(QStringLiteral("PreferencesForm"));
  setWindowTitle(QStringLiteral("Preferences"));
  // CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back just
  // the title. The user therefore leaves through Ok, Cancel or the Escape key.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  plat::SetFormHelpContext(this, kFormHelpContext);
  // One pen dialog serves the five pens. It belongs to this form, and editPen lends it a pen for
  // the length of a call.
  editPenDialog_ = new TEditPenDialog(this);
  editPenDialog_->setObjectName(QStringLiteral("EditPenDialog"));

  auto* layout = new QVBoxLayout(this);
  pageControl_ = named(new QTabWidget(this), "PageControl");
  layout->addWidget(pageControl_);
  buildDirectoriesPage(pageControl_);
  buildScalesPage(pageControl_);
  buildMapPage(pageControl_);
  buildBackupsPage(pageControl_);
  buildOtherPage(pageControl_);
  buildSectionPage(pageControl_);
  // An empty holder for the 3D package's page, which FormActivate adds later. The margins are zero
  // because that page is a whole form of its own. If the package is not found, the tab stays but
  // is blank.
  fence3DTab_ = named(new QWidget(pageControl_), "Cordwane3DPreferences");
  new QVBoxLayout(fence3DTab_);
  fence3DTab_->layout()->setContentsMargins(0, 0, 0, 0);
  pageControl_->addTab(fence3DTab_, QStringLiteral("Fence Diagrams"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = button(QStringLiteral("Ok"), "OkBtn", this);
  ok->setDefault(true);
  QPushButton* cancel = button(QStringLiteral("Cancel"), "CancelBtn", this);
  QPushButton* help = button(QStringLiteral("Help"), "HelpBtn", this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &TPreferencesForm::OkBtnClick);
  // Rejecting leaves prefs_ as it was, because nothing before OkBtnClick writes to it.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, &TPreferencesForm::HelpBtnClick);
}

// Covers the ways out that send no close event. A second run after closeEvent does no harm, since
// FormClose clears its flag and its page pointer once they are dealt with.
TPreferencesForm::~TPreferencesForm() { FormClose(); }

// ---- pages -------------------------------------------------------------

void TPreferencesForm::buildDirectoriesPage(QTabWidget* pages) {
  auto* page = new QWidget(pages);
  auto* grid = new QGridLayout(page);
  // Places one folder entry on two grid rows: the label at r * 2 across both columns, the edit and
  // its button at r * 2 + 1. Entry 3, for instance, takes grid rows 6 and 7. The edit parameter is
  // a reference to a member pointer, so the call also sets that member.
  auto row = [&](int r, const QString& label, const char* editName, const char* btnName, QLineEdit*& edit,
                 void (TPreferencesForm::*slot)()) {
    edit = named(new QLineEdit(page), editName);
    QPushButton* b = button(QStringLiteral("..."), btnName, page);
    grid->addWidget(new QLabel(label, page), r * 2, 0, 1, 2);
    grid->addWidget(edit, r * 2 + 1, 0);
    grid->addWidget(b, r * 2 + 1, 1);
    connect(b, &QPushButton::clicked, this, slot);
  };
  row(0, QStringLiteral("Database Directory:"), "DatabaseDir", "DataBtn", databaseDir_,
      &TPreferencesForm::DataBtnClick);
  row(1, QStringLiteral("Bitmap Directory:"), "BitmapDir", "BitBtn", bitmapDir_, &TPreferencesForm::BitBtnClick);
  row(2, QStringLiteral("Default Directory:"), "DefaultDir", "DefBtn", defaultDir_, &TPreferencesForm::DefBtnClick);
  row(3, QStringLiteral("Temporary Directory:"), "TempDir", "TempDirBtn", tempDir_,
      &TPreferencesForm::TempDirBtnClick);
  row(4, QStringLiteral("Lodrin Program:"), "LodrinProgram", "LodrinBtn", lodrinProgram_,
      &TPreferencesForm::LodrinBtnClick);
  // Five entries fill grid rows 0 to 9, so row 10 takes the spare height and keeps them together
  // at the top.
  grid->setRowStretch(10, 1);
  pages->addTab(page, QStringLiteral("Directories"));
}

void TPreferencesForm::buildScalesPage(QTabWidget* pages) {
  auto* page = new QWidget(pages);
  auto* form = new QFormLayout(page);
  horzScale_ = named(new TFloatEdit(page), "HorzScale");
  vertScale_ = named(new TFloatEdit(page), "VertScale");
  unitsCombo_ = named(new QComboBox(page), "UnitsCombo");
  // The list position is what ScaleUnits stores, 0 for m/cm up to 3 for ft/cm. Reordering the
  // items would change the meaning of preferences already saved.
  unitsCombo_->addItems({QStringLiteral("m/cm"), QStringLiteral("m/in"), QStringLiteral("ft/in"), QStringLiteral("ft/cm")});
  form->addRow(QStringLiteral("Horizontal Length Scale:"), horzScale_);
  form->addRow(QStringLiteral("Vertical Depth Scale:"), vertScale_);
  form->addRow(QStringLiteral("Units:"), unitsCombo_);
  pages->addTab(page, QStringLiteral("Scales"));
}

void TPreferencesForm::buildMapPage(QTabWidget* pages) {
  auto* page = new QWidget(pages);
  auto* grid = new QGridLayout(page);

  // Radio buttons exclude each other within one parent, so giving each pair its own box keeps the
  // map and grid choices independent. Both pairs use the object names "No" and "Yes"; a search by
  // name has to start from the box.
  auto radioGroup = [&](const QString& caption, const char* name, QRadioButton*& no, QRadioButton*& yes) {
    auto* box = named(new QGroupBox(caption, page), name);
    auto* l = new QHBoxLayout(box);
    no = named(new QRadioButton(QStringLiteral("No"), box), "No");
    yes = named(new QRadioButton(QStringLiteral("Yes"), box), "Yes");
    l->addWidget(no);
    l->addWidget(yes);
    return box;
  };
  grid->addWidget(radioGroup(QStringLiteral("Show Location Map"), "LocationMapGroup", locationMapNo_, locationMapYes_),
                  0, 0);
  grid->addWidget(radioGroup(QStringLiteral("Show Grid"), "GridGroup", gridNo_, gridYes_), 0, 1);

  auto* spacing = new QFormLayout;
  horSpacing_ = named(new TFloatEdit(page), "HorSpacing");
  vertSpacing_ = named(new TFloatEdit(page), "VertSpacing");
  spacing->addRow(QStringLiteral("Horizontal Spacing:"), horSpacing_);
  spacing->addRow(QStringLiteral("Vertical Spacing:"), vertSpacing_);
  grid->addLayout(spacing, 1, 0);

  // Ties a button, a preview and a pen together through the index: previews_[which] shows
  // pens_[which], and the slot passes the same index to editPen. The grid is a parameter because
  // the rows go into three different layouts.
  auto penRow = [&](QGridLayout* g, int r, const QString& caption, const char* btnName, const char* previewName,
                    PenIndex which, void (TPreferencesForm::*slot)()) {
    QPushButton* b = button(caption, btnName, page);
    previews_[which] = named(new TPenPreview(page), previewName);
    g->addWidget(b, r, 0);
    g->addWidget(previews_[which], r, 1);
    connect(b, &QPushButton::clicked, this, slot);
  };
  auto* gridLine = new QGridLayout;
  penRow(gridLine, 0, QStringLiteral("Line Style"), "GridLineStyleBtn", "GridLinePreview", GridPen,
         &TPreferencesForm::GridLineStyleBtnClick);
  grid->addLayout(gridLine, 1, 1);

  auto* fenceBox = named(new QGroupBox(QStringLiteral("Cross Section Line Style"), page), "FenceGroup");
  auto* fenceGrid = new QGridLayout(fenceBox);
  penRow(fenceGrid, 0, QStringLiteral("Selected Line "), "SelectedFenceLineBtn", "SelectedFenceLinePreview",
         SelectedFencePen, &TPreferencesForm::SelectedFenceLineBtnClick);
  penRow(fenceGrid, 1, QStringLiteral("Default Line "), "FenceLineBtn", "FenceLinePreview", FencePen,
         &TPreferencesForm::FenceLineBtnClick);
  fenceFontBtn_ = button(QStringLiteral("Label Font"), "FenceFontBtn", page);
  fenceGrid->addWidget(fenceFontBtn_, 2, 0);
  connect(fenceFontBtn_, &QPushButton::clicked, this, &TPreferencesForm::FenceFontBtnClick);
  grid->addWidget(fenceBox, 2, 0);

  auto* axisBox = named(new QGroupBox(QStringLiteral("Horizontal / Vertical Axis "), page), "AxisGroup");
  auto* axisGrid = new QGridLayout(axisBox);
  penRow(axisGrid, 0, QStringLiteral("Line Style"), "AxisLineStyleBtn", "AxisLinePreview", AxisPen,
         &TPreferencesForm::AxisLineStyleBtnClick);
  axisFontBtn_ = button(QStringLiteral("Font"), "AxisFontBtn", page);
  axisGrid->addWidget(axisFontBtn_, 1, 0);
  connect(axisFontBtn_, &QPushButton::clicked, this, &TPreferencesForm::AxisFontBtnClick);
  grid->addWidget(axisBox, 2, 1);

  pages->addTab(page, QStringLiteral("Map"));
}

void TPreferencesForm::buildBackupsPage(QTabWidget* pages) {
  auto* page = new QWidget(pages);
  auto* grid = new QGridLayout(page);
  // Pairs a check box with its interval list and sets both member pointers through the references.
  auto row = [&](int r, const QString& caption, const char* checkName, const char* listName, QCheckBox*& check,
                 QComboBox*& list) {
    check = named(new QCheckBox(caption, page), checkName);
    list = named(new QComboBox(page), listName);
    list->addItems(kBackupIntervals);
    grid->addWidget(check, r, 0);
    grid->addWidget(list, r, 1);
  };
  row(0, QStringLiteral("Back Up Project Databases"), "BackUpProjectDB", "BackUpProjectsCBox", backUpProjectDB_,
      backUpProjectsCBox_);
  row(1, QStringLiteral("Back Up Project List Database"), "BackUpProjectListDB", "BackUpProjectListCBox",
      backUpProjectListDB_, backUpProjectListCBox_);
  row(2, QStringLiteral("Back Up Main Database"), "BackUpMainDB", "BackUpMainCBox", backUpMainDB_, backUpMainCBox_);
  grid->setRowStretch(3, 1);
  pages->addTab(page, QStringLiteral("Auto Backups"));
}

void TPreferencesForm::buildOtherPage(QTabWidget* pages) {
  auto* page = new QWidget(pages);
  auto* grid = new QGridLayout(page);
  skipIntro_ = named(new QCheckBox(QStringLiteral("Skip Introduction Screen"), page), "SkipIntro");
  grid->addWidget(skipIntro_, 0, 0, 1, 2);

  auto* numbers = new QFormLayout;
  pickWidth_ = named(new TIntegerEdit(page), "PickWidth");
  curveFit_ = named(new TIntegerEdit(page), "CurveFit");
  dictionary_ = named(new QComboBox(page), "Dictionary");
  // Unlike the units and the intervals, the dictionary is stored by its text. The order here is
  // free, except that the first entry is the fallback for a stored name that is not in the list.
  dictionary_->addItems({QStringLiteral("American"), QStringLiteral("British"), QStringLiteral("Dutch"),
                         QStringLiteral("English"), QStringLiteral("French"), QStringLiteral("German"),
                         QStringLiteral("Italian"), QStringLiteral("Spanish")});
  numbers->addRow(QStringLiteral("Pick Width:"), pickWidth_);
  numbers->addRow(QStringLiteral("Curve Fit Degree:"), curveFit_);
  numbers->addRow(QStringLiteral("Dictionay:"), dictionary_);
  grid->addLayout(numbers, 1, 0);

  auto* colours = new QGridLayout;
  QPushButton* bg = button(QStringLiteral("Background Color"), "BackgroundBtn", page);
  colorBox_ = named(new QFrame(page), "ColorBox");
  colorBox_->setFrameShape(QFrame::Box);
  colorBox_->setMinimumSize(40, 24);
  // Without this the frame would not paint its own background, and the Window colour set by
  // showBackground would not be seen.
  colorBox_->setAutoFillBackground(true);
  connect(bg, &QPushButton::clicked, this, &TPreferencesForm::BackgroundBtnClick);
  colours->addWidget(bg, 0, 0);
  colours->addWidget(colorBox_, 0, 1);
  colours->addWidget(new QLabel(QStringLiteral("Selected Strata Outline:"), page), 1, 0, 1, 2);
  QPushButton* sel = button(QStringLiteral("Line"), "SelectedLineBtn", page);
  // The fifth preview sits on this page while the other four are on the map page. FormActivate
  // loops over the whole array, so both pages must be built before it runs.
  previews_[SelectedPen] = named(new TPenPreview(page), "SelectedPreview");
  connect(sel, &QPushButton::clicked, this, &TPreferencesForm::SelectedLineBtnClick);
  colours->addWidget(sel, 2, 0);
  colours->addWidget(previews_[SelectedPen], 2, 1);
  grid->addLayout(colours, 1, 1);

  auto* updates = named(new QGroupBox(QStringLiteral("AutoUpdates"), page), "AutoUpdatesGroup");
  auto* ul = new QHBoxLayout(updates);
  autoCheckBox_ = named(new QCheckBox(QStringLiteral("Automatic Updates On"), updates), "AutoCheckBox");
  updatesComboBox_ = named(new QComboBox(updates), "UpdatesComboBox");
  // The position is turned into days by prefer::UpdateIntervalDays and back by
  // prefer::UpdateIntervalItem. A change to this list has to be made in those two functions as
  // well.
  updatesComboBox_->addItems(
      {QStringLiteral("3 Days"), QStringLiteral("1 Week"), QStringLiteral("2 Weeks"), QStringLiteral("1 Month")});
  ul->addWidget(autoCheckBox_);
  ul->addWidget(updatesComboBox_);
  grid->addWidget(updates, 2, 0, 1, 2);
  grid->setRowStretch(3, 1);
  pages->addTab(page, QStringLiteral("Other"));
}

void TPreferencesForm::buildSectionPage(QTabWidget* pages) {
  auto* page = new QWidget(pages);
  auto* layout = new QVBoxLayout(page);
  auto* inter = named(new QGroupBox(QStringLiteral("Intersecting Cross Section"), page), "IntersectGroup");
  auto* il = new QVBoxLayout(inter);
  intersectXSection_ =
      named(new QCheckBox(QStringLiteral("Generate Intersecting Cross Sections"), inter), "IntersectXSection");
  il->addWidget(intersectXSection_);
  auto* creation = named(new QGroupBox(QStringLiteral("Cross Section Creation"), page), "CreationGroup");
  auto* cl = new QVBoxLayout(creation);
  autoGenerateStrata_ = named(new QCheckBox(QStringLiteral("Auto-Generate Strata"), creation), "AutoGenerateStrata");
  useInterX_ = named(new QCheckBox(QStringLiteral("Use Intersecting Cross Sections"), creation), "UseInterX");
  autoGeneratedStrataMessage_ = named(new QCheckBox(QStringLiteral("Use Auto-generated Strata Message"), creation),
                                      "AutoGeneratedStrataMessage");
  cl->addWidget(autoGenerateStrata_);
  cl->addWidget(useInterX_);
  cl->addWidget(autoGeneratedStrataMessage_);
  layout->addWidget(inter);
  layout->addWidget(creation);
  layout->addStretch();
  // The clicked signal comes from the user and not from setChecked. Filling the dialog therefore
  // does not trigger these slots, and FormActivate has to call applyStrataRules itself.
  connect(autoGenerateStrata_, &QCheckBox::clicked, this, &TPreferencesForm::AutoGenerateStrataClick);
  connect(intersectXSection_, &QCheckBox::clicked, this, &TPreferencesForm::IntersectXSectionClick);
  pages->addTab(page, QStringLiteral("Section Generation"));
}

// ---- filling -----------------------------------------------------------

void TPreferencesForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Filled once: activating the dialog again must not make a second 3D
  // page nor throw away what the user typed.
  if (!filled_) {
    // Set before the fill, so a show event that arrives while FormActivate is running does not
    // start a second one.
    filled_ = true;
    FormActivate();
  }
}

// Loads the 3D page, then the member copies, then the controls. The copies come first because the
// background box, the previews and the font buttons are drawn from them and not from prefs_.
void TPreferencesForm::FormActivate() {
  if (const plat::ClassRef* cls = plat::FindClass(QStringLiteral("TCordwane3DPreferencesForm"))) {
    // The creator may return null. The pointer then stays null, and both OkBtnClick and FormClose
    // skip their 3D steps.
    embedded3DPage_ = cls->CreateWidget(fence3DTab_);
    if (embedded3DPage_) {
      embedded3DPage_->setParent(fence3DTab_);
      fence3DTab_->layout()->addWidget(embedded3DPage_);
      // Qt hides a widget when its parent changes, so the page has to be shown again explicitly.
      embedded3DPage_->setVisible(true);
    }
  }

  // The order must match PenIndex: OkBtnClick reads the entries back by index, and a swapped pair
  // would store one line's pen as another's.
  pens_ = {prefs_.SelectedLine, prefs_.GridLine, prefs_.FenceLine, prefs_.SelectedFenceLine, prefs_.AxisLine};
  fenceFont_ = prefs_.FenceFont;
  axisFont_ = prefs_.AxisFont;
  background_ = prefs_.BackgroundColor;
  // The colour dialogs' list may hold colours confirmed elsewhere in this run.
  customColors_ = prefs_.CustomColors;
  TakeCustomColors(customColors_);
  // Snapshot made after TakeCustomColors has worked on the list, so FormClose puts back what was
  // in force when the dialog was filled and not merely what the preferences held.
  openingColors_ = customColors_;

  showBackground();
  databaseDir_->setText(prefs_.DatabaseDirectory);
  bitmapDir_->setText(prefs_.BitmapDirectory);
  defaultDir_->setText(prefs_.DefaultDirectory);
  tempDir_->setText(prefs_.TemporaryDirectory);
  lodrinProgram_->setText(prefs_.LodrinProgram);
  horzScale_->WriteValue(prefs_.XScale);
  vertScale_->WriteValue(prefs_.YScale);
  // A stored unit outside 0 to 3 selects nothing, so a damaged value is not shown as a real unit:
  // 2 shows ft/in, 7 leaves the list blank.
  unitsCombo_->setCurrentIndex(prefs_.ScaleUnits >= 0 && prefs_.ScaleUnits < 4 ? prefs_.ScaleUnits : -1);
  pickWidth_->WriteValue(prefs_.PickWidth);
  curveFit_->WriteValue(prefs_.CurveFitDegree);

  // The stored name may carry the file extension ("English.dct").
  dictionary_->setCurrentIndex(0);
  // The first entry was selected beforehand, so a name that is not found shows American. The match
  // is exact and case sensitive: "English" is found, "english" is not.
  const int dict = dictionary_->findText(prefer::DictionaryName(prefs_.Dictionary), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (dict >= 0) dictionary_->setCurrentIndex(dict);

  for (int i = 0; i < PenCount; ++i) previews_[std::size_t(i)]->SetPen(pens_[std::size_t(i)]);
  skipIntro_->setChecked(prefs_.SkipIntroduction);
  (prefs_.ShowLocationMap ? locationMapYes_ : locationMapNo_)->setChecked(true);
  (prefs_.ShowGrid ? gridYes_ : gridNo_)->setChecked(true);
  horSpacing_->WriteValue(prefs_.HorzGridSpacing);
  vertSpacing_->WriteValue(prefs_.VertGridSpacing);

  QFont f;
  // The button wears the font as its sample, and editFont later starts from that same button font.
  // One QFont can serve both buttons because the conversion replaces it completely.
  prefsui::FontFromFontRec(fenceFont_, f);
  fenceFontBtn_->setFont(f);
  prefsui::FontFromFontRec(axisFont_, f);
  axisFontBtn_->setFont(f);

  // Shows one backup setting. The list is disabled while the backup is off but still shows its
  // interval. An interval of 3 selects "30 minutes"; a 9 selects nothing, and OkBtnClick then
  // leaves the 9 in place.
  auto backup = [](QCheckBox* check, QComboBox* list, bool on, int interval) {
    check->setChecked(on);
    list->setEnabled(on);
    list->setCurrentIndex(interval >= 0 && interval <= 5 ? interval : -1);
  };
  backup(backUpProjectDB_, backUpProjectsCBox_, prefs_.BackUpProjDB, prefs_.ProjBackUpInterval);
  backup(backUpProjectListDB_, backUpProjectListCBox_, prefs_.BackUpProjListDB, prefs_.ProjListBackUpInterval);
  backup(backUpMainDB_, backUpMainCBox_, prefs_.BackUpMainDB, prefs_.MainBackUpInterval);

  updatesComboBox_->setCurrentIndex(prefer::UpdateIntervalItem(prefs_.UpdateInterval));
  autoCheckBox_->setChecked(prefs_.AutoUpdatesOn);

  intersectXSection_->setChecked(prefs_.CreateInterSections);
  useInterX_->setChecked(prefs_.UseInterX);
  autoGeneratedStrataMessage_->setChecked(prefs_.AutoStrataMessage);
  autoGenerateStrata_->setChecked(prefs_.AutoStrata);
  // Must come after the check boxes are set, because the enabled state is worked out from what
  // they show now.
  applyStrataRules();
}

// Changes which boxes can be used but not their ticks, so a choice comes back when the user
// switches auto-generation off and on again. A disabled box may therefore still be ticked, which
// is why OkBtnClick applies the same rule once more when storing.
void TPreferencesForm::applyStrataRules() {
  const bool autoStrata = autoGenerateStrata_->isChecked();
  useInterX_->setEnabled(autoStrata && intersectXSection_->isChecked());
  autoGeneratedStrataMessage_->setEnabled(autoStrata);
}

void TPreferencesForm::AutoGenerateStrataClick() { applyStrataRules(); }
void TPreferencesForm::IntersectXSectionClick() { applyStrataRules(); }

void TPreferencesForm::showBackground() {
  // Starts from the box's present palette so that its other colours stay as they are. The raw
  // colour is also put into the "Color" property, where it can be read without converting it back
  // from the palette.
  QPalette pal = colorBox_->palette();
  pal.setColor(QPalette::Window, plat::ToQColor(background_));
  colorBox_->setPalette(pal);
  colorBox_->setProperty("Color", int(background_));
}

// ---- buttons inside the dialog ------------------------------------------

void TPreferencesForm::chooseFolder(QLineEdit* edit) {
  const QString current = edit->text();
  // A folder that no longer exists is not handed to the chooser, which gets an empty start
  // instead.
  const QString start = QFileInfo::exists(current) ? current : QString();
  const QString chosen = plat::GetExistingDirectory(QStringLiteral("Select Directory"), start, this);
  // An empty answer means cancelled and keeps the text. Otherwise the path is tidied first:
  // "C:/data/../maps/" goes into the edit as "C:/maps".
  if (!chosen.isEmpty()) edit->setText(QDir::cleanPath(chosen));
}
void TPreferencesForm::DataBtnClick() { chooseFolder(databaseDir_); }
void TPreferencesForm::BitBtnClick() { chooseFolder(bitmapDir_); }
void TPreferencesForm::DefBtnClick() { chooseFolder(defaultDir_); }
void TPreferencesForm::TempDirBtnClick() { chooseFolder(tempDir_); }

// Opens the file dialog on the folder and name now in the edit. The chosen path goes back into the
// edit, and prefs_ gets it with OK; an empty answer changes nothing.
void TPreferencesForm::LodrinBtnClick() {
  plat::FileDialogRequest r;
  r.kind = plat::FileDialogKind::Open;
  r.caption = QStringLiteral("Lodrin Program");
  const QFileInfo current(lodrinProgram_->text());
  r.folder = current.absolutePath();
  r.fileName = lodrinProgram_->text();
  r.filter = QStringLiteral("Lodrin (lodrin* Lodrin* lodrin.exe)");
  const QString chosen = plat::ChooseFile(r, this);
  if (!chosen.isEmpty()) lodrinProgram_->setText(chosen);
}

// The pen dialog works on a local copy. Both pens_ and the preview are updated after a confirmed
// edit, so a cancelled one leaves no trace even if the dialog has already changed the copy.
void TPreferencesForm::editPen(PenIndex which) {
  TVornPen pen = pens_[which];
  editPenDialog_->Pen = &pen;
  const bool ok = editPenDialog_->Execute();
  // The pointer refers to a local variable, so it must be cleared before this method returns; the
  // pen dialog outlives the call.
  editPenDialog_->Pen = nullptr;
  if (!ok) return;
  pens_[which] = pen;
  previews_[which]->SetPen(pen);
}
void TPreferencesForm::SelectedLineBtnClick() { editPen(SelectedPen); }
void TPreferencesForm::GridLineStyleBtnClick() { editPen(GridPen); }
void TPreferencesForm::FenceLineBtnClick() { editPen(FencePen); }
void TPreferencesForm::SelectedFenceLineBtnClick() { editPen(SelectedFencePen); }
void TPreferencesForm::AxisLineStyleBtnClick() { editPen(AxisPen); }

// The font argument is the form's copy, fenceFont_ or axisFont_, and reaches prefs_ with OK.
// Cancelling the font dialog leaves both the record and the button alone.
void TPreferencesForm::editFont(QPushButton* btn, TVornFont& font) {
  plat::TFontDialog dialog(this);
  dialog.setObjectName(QStringLiteral("FontDialog"));
  // A QFont carries no colour, so the colour is taken from the record and travels beside the font
  // in both directions.
  dialog.SetFont(btn->font(), font.Color);
  if (!dialog.Execute()) return;
  const QFont chosen = dialog.CurrentFont();
  btn->setFont(chosen);
  prefsui::FontRecFromFont(font, chosen, dialog.Color());
}
void TPreferencesForm::FenceFontBtnClick() { editFont(fenceFontBtn_, fenceFont_); }
void TPreferencesForm::AxisFontBtnClick() { editFont(axisFontBtn_, axisFont_); }

void TPreferencesForm::BackgroundBtnClick() {
  const std::optional<TColor> chosen = plat::ChooseColor(background_, this);
  if (!chosen) return;
  TakeCustomColors(customColors_);
  // Tells FormClose that the custom colours may have changed since the dialog was filled. A
  // cancelled colour dialog returns earlier and leaves the flag alone.
  coloursConfirmed_ = true;
  background_ = *chosen;
  showBackground();
}

void TPreferencesForm::HelpBtnClick() { plat::ShowHelpContext(kHelpButtonContext); }

// F1 opens the form's own topic, which differs from that of the Help button. Other keys must go on
// to QDialog, or Escape and Enter would stop working.
void TPreferencesForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    plat::ShowHelpContext(kFormHelpContext);
    return;
  }
  QDialog::keyPressEvent(event);
}

// ---- storing -----------------------------------------------------------

void TPreferencesForm::OkBtnClick() {
  // 1. The 3D package stores its own page, then its open views re-read it.
  if (embedded3DPage_) {
    // The page has to store before the views are told, or they would read the old values again.
    sendPackageMessage(embedded3DPage_, WM_3DPREFS_STORE);
    if (mdiArea_) {
      const QList<QMdiSubWindow*> children = mdiArea_->subWindowList(QMdiArea::CreationOrder);
      for (qsizetype i = children.size() - 1; i >= 0; --i) {
        QWidget* child = children.at(i)->widget();
        // The class name is compared as text, so this code needs no type from the 3D package. It
        // must match exactly; a derived class with its own meta-object would be passed over.
        if (child && qstrcmp(child->metaObject()->className(), "TFenceDiagram3DForm") == 0)
          sendPackageMessage(child, WM_3D_PREFERENCESCHANGED);
      }
    }
  }

  // 2.
  prefs_.BackgroundColor = background_;
  // The paths are stored as they stand in the edits; whether they exist is not checked here.
  prefs_.DatabaseDirectory = databaseDir_->text();
  prefs_.BitmapDirectory = bitmapDir_->text();
  prefs_.DefaultDirectory = defaultDir_->text();
  prefs_.TemporaryDirectory = tempDir_->text();
  prefs_.LodrinProgram = lodrinProgram_->text();
  prefs_.SkipIntroduction = skipIntro_->isChecked();
  prefs_.XScale = horzScale_->Value();
  prefs_.YScale = vertScale_->Value();
  prefs_.ScaleUnits = std::int8_t(unitsCombo_->currentIndex());
  prefs_.PickWidth = pickWidth_->Value();
  // The same dictionary keeps its stored name (with or without extension).
  if (dictionary_->currentText() != prefer::DictionaryName(prefs_.Dictionary)) prefs_.Dictionary = dictionary_->currentText();

  // 3.
  const int degree = curveFit_->Value();
  // A degree outside 2 to 5 becomes 2 and is not moved to the nearest limit: 4 stays 4, while 6
  // and 1 both give 2.
  prefs_.CurveFitDegree = degree >= 2 && degree <= 5 ? degree : 2;

  // 4.
  prefs_.ShowLocationMap = !locationMapNo_->isChecked();
  // Asks the No button, so a pair with neither button chosen would count as yes. FormActivate sets
  // one of the two on filling.
  prefs_.ShowGrid = !gridNo_->isChecked();
  prefs_.HorzGridSpacing = horSpacing_->Value();
  prefs_.VertGridSpacing = vertSpacing_->Value();

  // 5. Fonts, pens and custom colours from the dialog's copies.
  prefs_.FenceFont = fenceFont_;
  prefs_.AxisFont = axisFont_;
  prefs_.SelectedLine = pens_[SelectedPen];
  prefs_.GridLine = pens_[GridPen];
  prefs_.FenceLine = pens_[FencePen];
  prefs_.SelectedFenceLine = pens_[SelectedFencePen];
  prefs_.AxisLine = pens_[AxisPen];
  prefs_.CustomColors = customColors_;

  // 6. A list without a selection keeps the stored interval.
  auto interval = [](QComboBox* list, int& stored) {
    // With "1 hour" selected the index 4 is stored. With no selection the index is -1 and the old
    // value survives.
    if (list->currentIndex() >= 0) stored = list->currentIndex();
  };
  prefs_.BackUpProjDB = backUpProjectDB_->isChecked();
  prefs_.BackUpProjListDB = backUpProjectListDB_->isChecked();
  prefs_.BackUpMainDB = backUpMainDB_->isChecked();
  interval(backUpProjectsCBox_, prefs_.ProjBackUpInterval);
  interval(backUpProjectListCBox_, prefs_.ProjListBackUpInterval);
  interval(backUpMainCBox_, prefs_.MainBackUpInterval);

  // 7.
  const int days = prefer::UpdateIntervalDays(updatesComboBox_->currentIndex());
  // A result of zero or less is taken as no usable choice and leaves the stored number of days as
  // it was.
  if (days > 0) prefs_.UpdateInterval = days;
  prefs_.AutoUpdatesOn = autoCheckBox_->isChecked();

  // 8.
  prefs_.CreateInterSections = intersectXSection_->isChecked();
  prefs_.AutoStrata = autoGenerateStrata_->isChecked();
  if (prefs_.AutoStrata) {
    // The tick alone is not enough, since applyStrataRules disables the box without clearing it.
    // With the intersecting sections off, a ticked box is stored as false.
    prefs_.UseInterX = useInterX_->isChecked() && intersectXSection_->isChecked();
    prefs_.AutoStrataMessage = autoGeneratedStrataMessage_->isChecked();
  } else {
    // With auto-generation off both dependent settings are cleared, so the ticks that were merely
    // disabled on screen are gone the next time the dialog is filled.
    prefs_.UseInterX = false;
    prefs_.AutoStrataMessage = false;
  }

  // 9.
  stored_ = true;
  // Runs once the fields above are complete, so the full set is saved. With stored_ already set,
  // the FormClose that follows keeps the confirmed colours.
  SaveSettings(prefs_, main_);
  // 10.
  if (repoint_) repoint_(prefs_.DatabaseDirectory);

  // Comes last, so by the time the dialog reports success the settings are saved and the callback
  // has had the new database folder.
  accept();
}

void TPreferencesForm::closeEvent(QCloseEvent* event) {
  FormClose();
  QDialog::closeEvent(event);
}

void TPreferencesForm::FormClose() {
  // Closed without OK: colours confirmed in the colour dialog leave the
  // shared list again.
  if (coloursConfirmed_ && !stored_) {
    // Reached when colours were confirmed but OK was not pressed. Clearing the flag afterwards
    // stops a second call, from the destructor say, from writing the old list over later changes.
    PutCustomColors(openingColors_);
    coloursConfirmed_ = false;
  }
  if (embedded3DPage_) {
    // The page is deleted at once and the pointer cleared. Qt takes a deleted child out of its
    // parent, so the tab does not delete it a second time.
    embedded3DPage_->close();
    delete embedded3DPage_;
    embedded3DPage_ = nullptr;
  }
}
