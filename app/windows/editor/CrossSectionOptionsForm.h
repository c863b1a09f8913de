#pragma once
// "Cross Section Style": the template's section-area block (SFence): axes,
// scales and elevations, borehole labels and well symbols, the three data
// columns beside each borehole, the area's position on the page and the
// look of intersecting sections.
//
// The dialog works on its own copy, Fence. The caller copies the template's
// block in, runs the form through plat::ShowModal and copies Fence back
// only on mrOk (EditCrossSectionStyle does all of it). The pen, column-graph
// and column-text sub-dialogs write into Fence at once, so a Cancel of the
// style dialog drops them too.
#include "SectionRecords.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TFloatEdit;
class TFontButton;
class TPenPreview;
struct STemplate;

class TCrossSectionOptionsForm : public QDialog {
  Q_OBJECT
public:
  explicit TCrossSectionOptionsForm(QWidget* owner = nullptr);

  SFence Fence;                      // working copy of the template's block
  bool FillingControls = false;      // the fill is setting the best-fit boxes
  bool NoFocusOnBestFit = false;     // the fill applies the best-fit state: no focus moves
  TColor CurrentWellSymbolColor = 0;
  TColor CurrentXSectionSymbolColor = 0;

  QTabWidget* PageControl;
  // "Horizontal Axis"
  QWidget* HorzAxisSheet;
  QRadioButton* HorzNone;
  QRadioButton* HorzTop;
  QRadioButton* HorzBottom;
  QRadioButton* HorzBoth;
  QCheckBox* ShowHorzGrid;
  QLineEdit* HorzTitle;
  TFloatEdit* HorzMajor;
  TFloatEdit* HorzMinor;
  TFontButton* AxisFontBtn;
  QPushButton* LineStyleBtn;
  TPenPreview* LinePreview;
  // "Vertical Axis"
  QWidget* VertAxisSheet;
  QRadioButton* VertNone;
  QRadioButton* VertLeft;
  QRadioButton* VertRight;
  QRadioButton* VertBoth;
  QCheckBox* ShowVertGrid;
  QLineEdit* VertTitle;
  TFloatEdit* VertMajor;
  TFloatEdit* VertMinor;
  // "Scales"
  QWidget* Scales;
  QComboBox* XSecUnitsCombo;
  QCheckBox* TopBFit;
  TFloatEdit* TopElev;
  QCheckBox* BottomBFit;
  TFloatEdit* BottomElev;
  QComboBox* ScaleUnitsCombo;
  TFloatEdit* HorzScale;
  TFloatEdit* VertScale;
  // "Borehole"
  QWidget* BoreHoleSheet;
  QRadioButton* HoleLabelTop;
  QRadioButton* HoleLabelBottom;
  QRadioButton* HoleLabelNone;
  TFontButton* HoleFontBtn;
  QRadioButton* ElevLabelTop;
  QRadioButton* ElevLabelBottom;
  QRadioButton* ElevLabelNone;
  TFontButton* ElevFontBtn;
  QRadioButton* SymbolTop;
  QRadioButton* SymbolBottom;
  QRadioButton* SymbolNone;
  QSpinBox* SymbolSize;
  QPushButton* SymbolColorBtn;
  // The three data-column groups "Column 1" .. "Column 3" (index 0..2).
  struct ColumnSlot {
    QGroupBox* Group = nullptr;
    QComboBox* BoreholeTypeCombo = nullptr;
    TFloatEdit* BoreholeWidth = nullptr;
    QPushButton* BoreholeLineBtn = nullptr;
    TPenPreview* BoreholeLinePreview = nullptr;
    QLabel* NameLabel = nullptr;
    QLineEdit* BoreholeName = nullptr;
    QLabel* NameLabel2 = nullptr;       // second series (NameLabel12, 22, 32)
    QLineEdit* BoreholeName2 = nullptr; // BoreholeName12, 22, 32
    QPushButton* GraphOptionBtn = nullptr;
  };
  std::array<ColumnSlot, 3> Columns;
  // "Position"
  QWidget* PositionSheet;
  QTableWidget* Grid;
  // "Intersecting Cross Sections"
  QWidget* IntersectingTab;
  QPushButton* XSectionLineBtn;
  TPenPreview* XSectionLinePreview;
  QRadioButton* XSectionLabelTop;
  QRadioButton* XSectionLabelBottom;
  QRadioButton* XSectionLabelNone;
  TFontButton* XSectionFontBtn;
  QRadioButton* XSectionSymbolTop;
  QRadioButton* XSectionSymbolBottom;
  QRadioButton* XSectionSymbolNone;
  QSpinBox* XSectionSymbolSize;
  QPushButton* XSectionSymbolBtn;

  QPushButton* OKBtn;
  QPushButton* CANCELBtn;
  QPushButton* HelpBtn;

  // The kind texts of the column combos, in list order.
  static const QStringList& ColumnKinds();

  void FormActivate();
  void OKBtnClick();
  void HorzNoneClick();
  void VertNoneClick();
  void BFitClick(QCheckBox* sender);
  void LineStyleBtnClick();
  void XSectionLineBtnClick();
  void SymbolColorBtnClick();
  void XSectionSymbolBtnClick();
  void HelpBtnClick();
  void BoreholeTypeComboChange(int slot);
  void BoreholeLineBtnClick(int slot);
  void GraphOptionBtnClick(int slot);
  // True when an axis interval is invalid (after telling the user).
  bool ValidateAxisIntervals();

  // Text of a position cell (column 1, rows 1..4: left, right, top, bottom).
  QString PositionCell(int row) const;
  void SetPositionCell(int row, const QString& text);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildAxisSheets();
  void buildScalesSheet();
  void buildBoreholeSheet();
  void buildPositionSheet();
  void buildIntersectingSheet();
  void applyColumnVisibility(int slot);
  void fillColumns();
  void storeColumns();
};

// Runs the dialog on a copy of the template's section-area block. On OK it
// calls beforeChange (the editor's undo snapshot) when given, copies the
// block back into the template and the block's scales, unit codes, best-fit
// switches and elevations into the section header, and returns true.
bool EditCrossSectionStyle(QWidget* parent, STemplate& pageTemplate, DataOptions& sectionOptions,
                           const std::function<void()>& beforeChange = {});
