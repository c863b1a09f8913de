#pragma once
// "Scale Bar": the template's scale-bar block (visibility, title, centre,
// height, length, divisions, font and fill colour), edited on a copy of its
// record.
#include "Color.h"
#include "TemplateRecords.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TScaleBarForm : public QDialog {
  Q_OBJECT
public:
  explicit TScaleBarForm(QWidget* owner = nullptr);

  // Written by the caller before showing, read back after OK.
  SScaleBar ScaleBar;

  QCheckBox* ShowCheck;        // "Show Scale Bar"
  QLabel* TitleLabel;          // "Title:"
  QLineEdit* TitleEdit;
  QTableWidget* Grid;          // column 1, rows 1..5: centre X, centre Y, height, length, divisions
  QPushButton* FontBtn;
  QPushButton* FillColorBtn;
  QFrame* ColorShape;          // the bar colour
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // The colour shown beside "Fill Color" and the font button's colour.
  TColor BarColor = 0;
  TColor FontColor = 0;

  void FormActivate();
  void ShowCheckClick();
  void OkBtnClick();
  void FillColorBtnClick();
  void FontBtnClick();
  void HelpBtnClick();

  // The grid's value cell of a row (1..5).
  QString Cell(int row) const;
  void SetCell(int row, const QString& text);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void showBarColor();
};

// The template page's scale-bar command: the edited record after OK,
// nothing after Cancel.
std::optional<SScaleBar> EditScaleBar(const SScaleBar& scaleBar, QWidget* owner = nullptr);
