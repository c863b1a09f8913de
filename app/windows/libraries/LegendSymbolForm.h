#pragma once
// "Symbol Descriptions": the symbols of a library edited one at a time: the
// black-and-white bitmap with a few drawing tools, its two colours, and its
// description as rich text. Works on a copy of the sheet. Edited bitmaps are
// kept in memory (EditedSymbols) and reach their files only when the library
// is saved, so Cancel leaves the bitmap folder as it was.
#include "libraries/LibrarySheet.h"

#include <QDialog>
#include <QImage>
#include <map>

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class TRichTextToolBar;
class TShape;
class TSymbolBitmapImage;

class TLegendSymbolForm : public QDialog {
  Q_OBJECT
public:
  enum ToolKind { NoTool, Curve, Line, Erase, Rect, FilledRect, Ellipse, FilledEllipse, Fill };
  TLegendSymbolForm(const libraries::SLib& sheet, int group, int symbol, const QString& bitmapFolder,
                    const std::map<int, QImage>& pending, QWidget* owner = nullptr);
  libraries::SLib Lib;
  int GroupIndex = 0;
  int SymbolIndex = 0;
  int SymbolCount = libraries::kSymbolCount;
  int Tool = NoTool;
  bool Drawing = false;
  int StartX = 0, StartY = 0;
  QImage Bitmap;       // the symbol shown
  QImage UndoBitmap;   // before the last stroke
  QImage PreviewImage;
  // Bitmaps changed in this dialog, by symbol number (1 to 18).
  std::map<int, QImage> EditedSymbols;

  // 0: Description (its editor takes the keyboard), any other: Symbol.
  void ShowPage(int page);
  // The keyboard on the page shown: in the description, its text selected,
  // or on the page tabs of the Symbol page; never on OK.
  void PlaceKeyboard();
  void LoadSymbol();
  // False, after saying why, when the edited description cannot be stored.
  bool StoreSymbol();
  void UpdatePreview();
  void SelectTool(int tool);
  void First();
  void Previous();
  void Next();
  void Last();
  // Strokes in bitmap points.
  void ImagePress(QPoint p);
  void ImageMove(QPoint p);
  void ImageRelease(QPoint p);
  void ClearBitmap();
  void UndoStroke();
  void ImportBitmap();
  void ChooseForeground();
  void ChooseBackground();
  void CheckSpelling();

  QPushButton *FirstBtn, *PrevBtn, *NextBtn, *LastBtn;
  QTabWidget* Pages;
  TRichTextToolBar* DescriptionBar;
  QTextEdit* DescriptionEdit;
  QPushButton* SymbolTableBtn;
  QPushButton* SpellBtn;
  TSymbolBitmapImage* Image;
  TShape* ForegroundShape;
  TShape* BackgroundShape;
  QPushButton* ForegroundBtn;
  QPushButton* BackgroundBtn;
  QLabel* Preview;
  QToolButton *UndoBtn, *RectangleBtn, *EraseBtn, *LineBtn, *EllipseBtn, *CurveBtn, *FilledRectangleBtn, *ClearBtn,
      *FilledEllipseBtn, *FillBtn, *ImportBtn;
  QPushButton *OkBtn, *CancelBtn, *HelpBtn;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  SDescription& Current();
  void BitmapChanged();
  QString bitmapFolder_;
  std::map<int, QImage> pending_;
  // The symbol's bitmap as it was loaded: leaving the symbol keeps its
  // bitmap as edited only when it differs.
  QImage loaded_;
  QPoint last_;
};
