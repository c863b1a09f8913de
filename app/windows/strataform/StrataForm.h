#pragma once
// The strata dialog ("Strata Data"): adds a stratum to the open section or
// changes one of its strata: name, type, description, fill colours and
// symbol, curve fitting, the segments with their top and bottom lines, and
// the two boundary pens.
//
// The dialog works on a copy of the section's strata list that its caller
// lends it (StrataList) and writes no database; it only reads stratum
// definitions (project Strata table) and symbol descriptions (the master
// list's LibraryDescriptions).
//
// Use:
//   Add:  TStrataForm form(env);  form.PrepareAdd(section.Strata);
//   Edit: TStrataForm form(env);  form.PrepareEdit(section.Strata, names, selected);
//   if (plat::ShowModal(form) == plat::mrOk) section.Strata = form.StrataList;
// Cancel leaves the caller's list untouched.
#include "HelpContexts.h"
#include "LibraryRecords.h"
#include "StrataRecords.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRect;
class QTabWidget;
class QTableWidget;
class QTextDocument;
class QTextEdit;
class QToolBar;
class QToolButton;
class QWidget;
class TFenceView;
class TIntegerEdit;
class TRecordNavigator;
class TShape;

namespace plat {
class Database;
}

// What the dialog needs of the program and of the editor window that opens it.
struct TStrataFormEnv {
  plat::Database* ProjectDB = nullptr;  // the open project's database (table Strata)
  plat::Database* SharedDB = nullptr;   // the master project list (table LibraryDescriptions)
  std::vector<TLibrary> Libraries;      // the loaded symbol libraries, in load order
  QString BitmapFolder;                 // folder of the symbol pictures (setting "Bitmap")
  QString Dictionary;                   // setting "Dictionary"
  // The items of the editor's strata-name list: item 0 "Select Strata",
  // then the names of the strata that are not hidden.
  QStringList StrataNames;
  // The editor's translation of a strata-name position into a strata-list
  // index (position n is the n-th stratum that is not hidden; 0 and 1 give
  // the first). Empty: the dialog counts on its own list the same way.
  std::function<int(int position)> StrataNamesIndex;
  // Spell check of a description: checks the document in place with the
  // dictionary file named (the setting with ".dct"); true when the user
  // finished the check. Empty: the program's spell-check dialog.
  std::function<bool(QTextDocument& document, const QString& dictionary)> SpellCheck;
};

// The environment of an editor window's view: its project database, bitmap
// folder, dictionary setting, strata-name list and position translation; the
// libraries are the program-wide list. sharedDb is the master project list.
TStrataFormEnv StrataFormEnvFor(TFenceView& view, plat::Database* sharedDb);

class TStrataForm : public QDialog {
  Q_OBJECT
public:
  explicit TStrataForm(TStrataFormEnv env, QWidget* owner = nullptr);
  ~TStrataForm() override;

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::Strata;
  static constexpr plat::HelpContext NewPageHelpContext = plat::HelpContext::NewStratum;
  static constexpr int SymbolColumns = 6;
  static constexpr int SymbolRows = 3;

  // ---- how the editor window drives the dialog ---------------------------
  // Add: caption "Add Strata Form", a copy of the strata with one default
  // stratum appended, the project strata listed (FillProjectStrataGrid).
  void PrepareAdd(const std::vector<StrataStruct>& sectionStrata);
  // Edit: a copy of the strata; NameCombo gets the strata-name list's items
  // (from the environment) and selects `selected`.
  void PrepareEdit(const std::vector<StrataStruct>& sectionStrata, int selected);

  // ---- state ---------------------------------------------------------------
  std::vector<StrataStruct> StrataList;       // the lent copy; read back after OK
  int EditedIndex = -1;                       // the stratum being added or edited
  bool EditMode = false;                      // true: edit an existing stratum
  bool FromProject = false;                   // Add mode: taken from a project definition
  std::vector<StrataStruct> ProjectStrataList;  // the definitions listed on the New page
  std::vector<TFullBoundary> WorkingSegments; // the edited stratum's segments
  // For each working segment the index it had in the stratum when loaded,
  // -1 for one added since: what the other strata's references follow when
  // the segments are taken into the stratum.
  std::vector<int> WorkingOrigins;
  bool NoSelection = true;                    // no click in the project grid since shown

  // ---- controls --------------------------------------------------------------
  QTabWidget* PageControl;
  QWidget* NewSheet;
  QWidget* NameSheet;
  QWidget* FillSheet;
  QWidget* BoundarySheet;
  QWidget* BottomBoundarySheet;
  // New
  QPushButton* NewProjectStrataBtn;
  QTableWidget* ProjectDBGrid;
  QPushButton* OKBtn2;
  QPushButton* CancelBtn2;
  QPushButton* HelpBtn2;
  // Name
  QLineEdit* NameEdit;
  QComboBox* NameCombo;
  QComboBox* Type;
  QLabel* PreviewImage;
  QCheckBox* UseCurveFit;
  QCheckBox* MultipleSegments;
  QToolBar* WPToolBar;
  QTextEdit* Description;
  QToolButton* TakeDescriptionBtn;
  QToolButton* SpellCheckBtn;
  QTextEdit* RichEdit;  // never shown: carries the text through the spell check
  // Fill
  QPushButton* ForegroundBtn;
  TShape* ForegroundColorRect;
  QPushButton* BackgroundBtn;
  TShape* BackgroundColorRect;
  QComboBox* LibraryCombo;
  QLineEdit* FillSize;
  QTableWidget* SymbolGrid;
  // Boundary (top lines)
  TIntegerEdit* TopSeg;
  QToolButton* PrevTopSegBtn;
  QToolButton* NextTopSegBtn;
  QToolButton* AddSegBtn;
  QToolButton* DeleteSegBtn;
  QFrame* TopSnapPanel;
  QComboBox* TopSnapCombo;
  QLabel* TopIndexLabel;
  TIntegerEdit* TopSnapIndex;
  QToolButton* PrevTopSnapSeg;
  QToolButton* NextTopSnapSeg;
  QLabel* TopSnapNote;
  QPushButton* LineBoundary;
  QFrame* TopPanel;
  QTableWidget* BoundaryGrid;
  QAbstractButton* StartBtn;
  QAbstractButton* PrevBtn;
  QAbstractButton* NextBtn;
  QAbstractButton* EndBtn;
  QAbstractButton* InsertBtn;
  QAbstractButton* DeleteBtn;
  // Bottom Boundary (bottom lines)
  TIntegerEdit* BottomSeg;
  QToolButton* PrevBottomSegBtn;
  QToolButton* NextBottomSegBtn;
  QToolButton* InsertBottomSegBtn;
  QToolButton* DeleteBottomSegBtn;
  QFrame* BottomSnapPanel;
  QComboBox* BottomSnapCombo;
  QLabel* BottomIndexLabel;
  TIntegerEdit* BottomSnapIndex;
  QToolButton* PrevBottomSnapSeg;
  QToolButton* NextBottomSnapSeg;
  QLabel* BottomSnapNote;
  QPushButton* BottomLineBoundary;
  QFrame* BottomPanel;
  QTableWidget* BottomBoundaryGrid;
  QAbstractButton* BottomStartBtn;
  QAbstractButton* BottomPrevBtn;
  QAbstractButton* BottomNextBtn;
  QAbstractButton* BottomEndBtn;
  QAbstractButton* BottomInsertBtn;
  QAbstractButton* BottomDeleteBtn;
  // Below the pages
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // ---- operations --------------------------------------------------------------
  void FillProjectStrataGrid();
  void FormShow();
  void FormHide();
  void SetUpPages();
  void LoadStratumIntoControls();
  void LoadProjectStratum(const QString& name);
  // Writes the controls into the edited stratum; false (nothing written)
  // when the Fill Size is not a number (the user has been told). Without
  // an edited stratum nothing is written and the result is true.
  bool ApplyControlsToStratum();
  bool ApplyProjectStratum(const QString& name, int type);
  bool NameNotInSection(const QString& name) const;
  // Paints the chosen symbol in the chosen colours into PreviewImage; runs
  // whenever the library, the symbol cell or a colour changes, and when a
  // stratum is set up.
  void UpdatePreviewImage();
  // Tab visibility by the selected type.
  void TypeChange();
  void NameEditExit();
  void NameComboChange();
  void NewProjectBtnClick();
  void ProjectDBGridClick();
  void ProjectDBGridDblClick();
  void OKBtn2Click();
  void OKBtnClick();
  void ForegroundBtnClick();
  void BackgroundBtnClick();
  void LibraryComboChange();
  void TakeDescriptionBtnClick();
  void SpellCheckBtnClick();
  void HelpBtnClick();
  void HelpBtn2Click();
  // Cell painters of the two symbol grids (after the grid painted the cell).
  void SymbolGridDrawCell(QPainter& painter, int row, int column, const QRect& rect);
  void ProjectDBGridDrawCell(QPainter& painter, int row, int column, const QRect& rect);

  // ---- boundary pages -------------------------------------------------------------
  void ShowTopSegment();
  void ShowBottomSegment();
  void StoreTopSegment();
  void StoreBottomSegment();
  void EnableTopPointEditor(bool enable);
  void EnableBottomPointEditor(bool enable);
  int TopSourceIndexOf(const QString& name) const;
  int BottomSourceIndexOf(const QString& name) const;
  void PrevTopSegBtnClick();
  void PrevBottomSegBtnClick();
  void NextTopSegBtnClick();
  void NextBottomSegBtnClick();
  void AddSegBtnClick();
  void DeleteSegBtnClick();
  void TopSnapComboChange();
  void BottomSnapComboChange();
  void PrevTopSnapSegClick();
  void PrevBottomSnapSegClick();
  void NextTopSnapSegClick();
  void NextBottomSnapSegClick();
  void StartBtnClick();
  void BottomStartBtnClick();
  void PrevBtnClick();
  void BottomPrevBtnClick();
  void NextBtnClick();
  void BottomNextBtnClick();
  void EndBtnClick();
  void BottomEndBtnClick();
  void InsertBtnClick();
  void BottomInsertBtnClick();
  void DeleteBtnClick();
  void BottomDeleteBtnClick();
  void LineBoundaryClick();
  void LineBottomBoundaryClick();

  // Grid numbers: a number's text shown with `decimals` decimals (0..5,
  // other counts 2) after passing through single precision; an empty or
  // unreadable text gives "0".
  static QString FormatGridNumber(const QString& text, int decimals);
  // A cell's text read in single precision and rounded half up to
  // `decimals` decimals (1..5, other counts 2); empty or unreadable: 0.
  static double ParseGridNumber(const QString& text, int decimals);

  // The library ID of the selected library (empty when none is selected)
  // and the symbol number of the selected cell.
  QString SelectedLibraryID() const;
  int SelectedSymbol() const;

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

private:
  // One data row of a point grid: the two texts, and for a row shown from a
  // point, that point. While a cell still shows the text written for the
  // point, the point's full coordinate stands behind it; the row's point
  // keeps its other fields (its snap state) wherever the row moves.
  struct GridRow {
    QString X;
    QString Y;
    std::optional<MyPoint> Point;
  };
  // The controls of one boundary page, so that the top and the bottom page
  // share their code.
  struct Side {
    bool IsTop = true;
    TIntegerEdit* Seg = nullptr;
    QToolButton* PrevSeg = nullptr;
    QToolButton* NextSeg = nullptr;
    QToolButton* AddSeg = nullptr;
    QToolButton* DeleteSeg = nullptr;
    QFrame* SnapPanel = nullptr;
    QComboBox* SnapCombo = nullptr;
    QLabel* IndexLabel = nullptr;
    TIntegerEdit* SnapIndex = nullptr;
    QToolButton* PrevSnap = nullptr;
    QToolButton* NextSnap = nullptr;
    QLabel* SnapNote = nullptr;  // tells a source line that does not exist
    QPushButton* Line = nullptr;
    QFrame* Panel = nullptr;
    QTableWidget* Grid = nullptr;
    TRecordNavigator* Nav = nullptr;  // the point rows
    // While the grid shows the greyed points of a borrowed line: the rows of
    // the line's own points, shown again when the user goes back to them.
    std::optional<std::vector<GridRow>> OwnRows;

    TBoundary& LineOf(TFullBoundary& segment) const { return IsTop ? segment.Top : segment.Bottom; }
};
  void BuildNamePage();
  void BuildFillPage();
  QWidget* BuildBoundaryPage(Side& side, bool top);
  void BuildRichTextBar();
  void ShowSegment(Side& side);
  void StoreSegment(Side& side);
  void EnablePointEditor(Side& side, bool enable);
  int SourceIndexOf(const Side& side, const QString& name) const;
  void StepSegment(Side& side, int delta);
  void SnapComboChange(Side& side);
  void NextSnapSeg(Side& side);
  void PrevSnapSeg(Side& side);
  void SelectDataRow(Side& side, int row);
  void EditPen(bool top);
  void ShowSnapIndex(Side& side, bool visible, bool withSteps);
  void ShowSource(Side& side);
  const StrataStruct* SourceStratum(const QString& name) const;
  const std::vector<MyPoint>* NamedLine(const Side& side, QString& missing);
  std::vector<GridRow> GridRows(const Side& side) const;
  void ShowRows(Side& side, const std::vector<GridRow>& rows);
  static std::vector<GridRow> RowsOf(const std::vector<MyPoint>& points);
  // The text a point's coordinate is shown as.
  static QString ShownCoordinate(double value);
  void ResetPagesForNewStratum();
  void RefillSnapCombos();
  void SelectSymbolCell(int pattern);
  void SelectLibrary(const QString& id);
  void ShowDescription(const QString& text);
  // The shown description when it is too large to edit: kept as it is.
  std::optional<QString> keptDescription_;
  // The text the description box was filled from, and the box's text as
  // written then: the description is stored again as it came while the box
  // writes the same.
  QString shownDescription_;
  QByteArray shownAsWritten_;
  // The stored symbol number and library last shown, and the symbol cell
  // and library entry that show them: a number or library the grid or the
  // list cannot show is kept while the user leaves that choice alone.
  std::optional<int> shownPattern_;
  int shownSymbol_ = 0;
  QString shownLibrary_;
  int shownLibraryIndex_ = -1;
  // The edited stratum as it was loaded into the controls.
  std::optional<StrataStruct> loadedLook_;
  void SetLocked(bool locked);
  void ChooseSwatchColor(TShape* swatch);
  void SetTabShown(QWidget* page, bool shown);
  void PaintSymbol(QPainter& painter, const QRect& rect, const QString& library, int number, TColor fore,
                   TColor back) const;
  void ShowBottomButtons(bool shown);
  bool ValidFillSize(double& value) const;
  int StrataIndexForPosition(int position) const;
  StrataStruct* Edited();

  TStrataFormEnv Env;
  Side* Top_;
  Side* Bottom_;
  QString checkedName_;    // the last name NameEditExit accepted
  bool checkingName_ = false;
  bool closing_ = false;
  int shownNameIndex_ = -1;  // NameCombo position of the stratum edited so far
};
