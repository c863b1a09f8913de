#pragma once
// "Customize Graph Columns": the look of the one or two graphs of one
// data-column slot of a template (scale, log scale, grid, connecting line,
// points, fill, background shade, titles and title font).
//
// The caller copies the slot's two graph records into Graph1 and Graph2,
// shows or hides the "Graph 2" tab (SetGraph2Visible), runs the form through
// plat::ShowModal and, on mrOk, copies both records back. The pen buttons
// edit the records' pens at once; everything else reaches the records only
// on OK.
#include "Canvas.h"
#include "SectionRecords.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QComboBox;
class QTabWidget;
class QWidget;
class TFloatEdit;
class TFontButton;
class TPenPreview;
class TRadioGroup;
class TShape;

class TGraphColumnForm : public QDialog {
  Q_OBJECT
public:
  explicit TGraphColumnForm(QWidget* owner = nullptr);

  STemGraph Graph1;
  STemGraph Graph2;

  // The controls of one graph sheet (sheet 2's names carry the suffix 2).
  struct Sheet {
    QWidget* Page = nullptr;
    TFloatEdit* Minimum = nullptr;
    TFloatEdit* Maximum = nullptr;
    TRadioGroup* LogScaleGroup = nullptr;
    TRadioGroup* GridGroup = nullptr;
    QPushButton* GridLineStyleBtn = nullptr;
    TPenPreview* GridLinePreview = nullptr;
    QLabel* HorzSpacingLabel = nullptr;
    TFloatEdit* HorzSpacing = nullptr;
    QLabel* VertSpacingLabel = nullptr;
    TFloatEdit* VertSpacing = nullptr;
    QPushButton* LineStyleBtn = nullptr;
    TPenPreview* LinePreview = nullptr;
    QComboBox* PointTypeCombo = nullptr;
    QLabel* PointSizeLabel = nullptr;
    QSpinBox* PointSize = nullptr;
    QPushButton* PointColorBtn = nullptr;
    TShape* PointColorRect = nullptr;
    TRadioGroup* FillGroup = nullptr;
    QPushButton* FillColorBtn = nullptr;
    TShape* FillColorRect = nullptr;
    TRadioGroup* Shade = nullptr;
    QPushButton* ShadeColor = nullptr;
    TShape* ShadeColorRect = nullptr;
    TRadioGroup* ShowTitles = nullptr;
    QLabel* TitleLabel = nullptr;
    QLineEdit* Title = nullptr;
    QLabel* UnitTitleLabel = nullptr;
    QLineEdit* UnitTitle = nullptr;
    TFontButton* TitleFont = nullptr;
  };

  QTabWidget* PageControl;
  Sheet Sheets[2];
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // Shows or hides the "Graph 2" tab; hidden, graph 2 is neither shown nor stored.
  void SetGraph2Visible(bool visible);
  bool Graph2Visible() const;

  // Fills the controls from the records (runs each time the form is shown).
  void FormActivate();
  void OkBtnClick();
  void HelpBtnClick();

  // Point symbols in list order and their codes.
  static int PointTypeCode(int listIndex);
  static int PointTypeIndex(int code);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildSheet(int which);
  void fillSheet(int which, const STemGraph& g);
  void storeSheet(int which, STemGraph& g);
  void applyGridVisibility(int which);
  void applyPointVisibility(int which);
  void applyFillVisibility(int which);
  void applyLogScaleVisibility(int which);
  void applyTitleVisibility(int which);
  void editPen(int which, bool grid);
  void editColor(TShape* swatch);
  STemGraph& graph(int which) { return which == 0 ? Graph1 : Graph2; }
  bool graph2Visible_ = true;
  // The title font each sheet's button was given: left so, the graph's
  // font block stays as stored.
  plat::TFont shownTitleFont_[2];
};

// Runs the dialog on copies of a slot's two graphs; on OK writes both back
// and returns true. twoGraphs shows the "Graph 2" tab.
bool EditGraphColumn(QWidget* parent, STemGraph& graph1, STemGraph& graph2, bool twoGraphs);
