#pragma once
// The symbol sheet window: one lithologic library shown as a printable
// sheet. A click on a title opens the titles and layout dialog, a click on a
// symbol or its description the symbol editor; the border can be dragged to
// a new size. The main window's library commands create, save, print and
// close it; it is told apart from other children by its class name and its
// tag 4.
#include "drawing/LibrarySheetPainter.h"
#include "libraries/LibrarySheet.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <map>

class QMenu;
class QPrinter;
class QScrollArea;
class TSheetImage;
namespace plat {
class Database;
}

class TLibraryForm : public QWidget {
  Q_OBJECT
public:
  explicit TLibraryForm(plat::Database* projectsDb, QWidget* parent = nullptr);
  ~TLibraryForm() override;

  libraries::SLib Lib;
  // Edited symbol pictures of the library, by symbol number, written to
  // their bitmap files when the library is saved.
  std::map<int, QImage> PendingSymbols;
  QString LibraryKey;  // the library's name until the first save, then its ID
  bool SheetLoaded = false;
  bool Saved = true;
  QString BitmapFolder;
  int PickWidth = 8;
  TColor BackgroundColor = 0x808000;

  // Device mapping of the last painting and the page's place in the image.
  libraries::TSheetMapping Mapping;
  QRect PageRect;
  int LetterWidth = 0;
  int LetterHeight = 0;
  int NextY = 0;
  // Border drag.
  bool Dragging = false;
  bool MouseIsDown = false;
  int DragKind = 0;
  QPoint DragAnchor;

  QMenu* LibraryMenu = nullptr;       // "Edit" > "Lithologic Symbols", merged into the menu bar
  QMenu* LibraryPopupMenu = nullptr;  // Save, Close, Print, Lithology Symbols
  TSheetImage* LegendImage = nullptr;
  QScrollArea* ScrollBox = nullptr;

  void InitLibrarySheet() { libraries::InitLibrarySheet(Lib); }
  void PaintLibrarySheet();
  void PrintLibrarySheet(QPrinter& printer);
  // Reads the library named LibraryKey: its ID from the library list and its
  // 18 descriptions. False (after the message) when the name has no ID.
  bool LoadLibraryDescriptions();
  // Saves the library with its edited bitmaps; LibraryKey becomes the ID.
  // A failure is shown and leaves the window unsaved.
  bool SaveLibrary();
  void EditSheetTitles(int page);
  void EditSheetSymbol(int page, int group, int symbol);
  // Every change to the sheet: it is no longer saved.
  void MarkModified();
  // The page point of an image point ((0, 0) before the first painting).
  QPoint PagePoint(QPoint imagePoint) const;
  void SetStatusText(const QString& text);
  // Mouse handling in image coordinates.
  void SheetMouseDown(QPoint imagePoint);
  void SheetMouseMove(QPoint imagePoint);
  void SheetMouseUp(QPoint imagePoint);
  // Asks whether to save an unsaved sheet (question, then save on Yes).
  // False when the question was put aside (Escape), or the answer was Yes
  // and the save failed: the window stays.
  bool AskToSave(const QString& question);
  // Set by the main window's close command: the window goes without asking.
  bool Closing = false;

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void SheetHitTest(QPoint pagePoint);
  QRect DevicePageRect(const libraries::TSheetRect& r) const;
  plat::Database* db_;
};
