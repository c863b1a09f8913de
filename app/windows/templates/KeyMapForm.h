#pragma once
// "Location Map": the template's location-map block (visibility, position
// and margin, title, fill, frame, symbols and labels of the boreholes, the
// pens and label fonts of the section paths, and which map objects show),
// edited on a copy of its record.
#include "Color.h"
#include "TemplateRecords.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;
class TFontButton;
class TPenPreview;

class TKeyMapForm : public QDialog {
  Q_OBJECT
public:
  explicit TKeyMapForm(QWidget* owner = nullptr);

  // Written by the caller before showing, read back after OK.
  SKeyMap KeyMap;

  QCheckBox* ShowMap;          // "Show Location Map"
  QWidget* DataPanel;          // position, title, title font, fill colour, line style
  QTableWidget* Grid;          // rows Left, Right, Top, Bottom, Margin
  QLineEdit* Title;
  QTableWidget* TitleGrid;     // rows X, Y
  TFontButton* TitleFontBtn;
  QPushButton* FillColorBtn;
  QFrame* FillColorRect;
  QPushButton* LineBtn;
  TPenPreview* LinePreview;
  QCheckBox* ShowAllBoreholes;
  QCheckBox* ShowSelectedBoreholes;
  QCheckBox* ShowPath;
  QCheckBox* ShowAllPaths;
  QCheckBox* ShowRects;
  QCheckBox* ShowEllipses;
  QCheckBox* ShowLines;
  QCheckBox* ShowPolylines;
  QCheckBox* ShowPolygons;
  QCheckBox* ShowGrid;
  QCheckBox* ShowAxis;
  QSpinBox* SymbolSize;
  QPushButton* SymbolColorBtn;
  QFrame* SymbolColorRect;
  TFontButton* LabelFontBtn;
  QSpinBox* SelSymbolSize;
  QPushButton* SelSymbolColorBtn;
  QFrame* SelSymbolColorRect;
  TFontButton* SelLabelFontBtn;
  QPushButton* PathLineBtn;
  TPenPreview* PathLinePreview;
  TFontButton* CurXSectionLabelFontBtn;
  QPushButton* XSectionLineStyle;
  TPenPreview* XSectionPreview;
  TFontButton* AllXSectionLabelFontBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  void OKBtnClick();
  void ShowMapClick();
  void SymbolColorBtnClick();
  void SelSymbolColorBtnClick();
  void FillColorBtnClick();
  void LineBtnClick();
  void PathLineBtnClick();
  void XSectionLineStyleClick();
  void TitleFontBtnClick();
  void LabelFontBtnClick();
  void SelLabelFontBtnClick();
  void CurXSectionLabelFontBtnClick();
  void AllXSectionLabelFontBtnClick();
  void HelpBtnClick();

  QString Cell(QTableWidget* grid, int row) const;
  void SetCell(QTableWidget* grid, int row, const QString& text);

  // The colours shown in the three colour shapes and on the font buttons.
  TColor FillColor = 0;
  TColor SymbolColor = 0;
  TColor SelSymbolColor = 0;

protected:
  void showEvent(QShowEvent* event) override;
};

// The template's location-map command: the edited record after OK, nothing
// after Cancel.
std::optional<SKeyMap> EditKeyMap(const SKeyMap& keyMap, QWidget* owner = nullptr);
