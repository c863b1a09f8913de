#pragma once
// "Titles & Layout": the texts and positions of a sheet's main title and
// group titles, the symbol columns, the two title fonts, the border and the
// size of the symbol boxes. Works on a copy of the sheet, given back on OK.
#include "libraries/LibrarySheet.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
class TFontButton;
class TIntegerEdit;
class TPenPreview;
class TStringGrid;

class TLegendTitlesForm : public QDialog {
  Q_OBJECT
public:
  explicit TLegendTitlesForm(const libraries::SLib& sheet, QWidget* owner = nullptr);
  libraries::SLib Lib;
  // 0: Titles, any other: Layout.
  void ShowPage(int page);

  QTabWidget* Pages;
  TStringGrid* TitleGrid;
  TFontButton* MainFontBtn;
  TFontButton* TitleFontBtn;
  QPushButton* BorderLineBtn;
  TPenPreview* PenPreview;
  TStringGrid* BorderGrid;
  TIntegerEdit* HorizontalSize;
  TIntegerEdit* VerticalSize;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  void OkBtnClick();
  void TitleGridExit();
  void BorderGridExit();

protected:
  void showEvent(QShowEvent* event) override;

private:
  // Page units per displayed unit (100 for inches, 10 for millimetres).
  int Divisor() const { return Lib.Units == 0 ? 100 : 10; }
  int ToPageUnits(const QString& cell) const;
  bool activated_ = false;
};
