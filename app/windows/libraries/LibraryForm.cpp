/*
 * Shows a library's legend sheet in a scrolling window, lets the user edit it with the mouse or
 * menus, and loads, saves and prints it. PaintLibrarySheet draws Lib into an image and records the
 * page rectangle, Mapping and letter size; the mouse handlers need these to turn pixels into page
 * points and find what lies under them. A click opens a dialog on a copy of the sheet, or starts a
 * border drag that ends on release. Changes go through MarkModified, whose Saved flag decides
 * whether closing asks. Edited bitmaps wait in PendingSymbols until SaveLibrary succeeds.
 */
#include "libraries/LibraryForm.h"

#include "Canvas.h"
#include "Database.h"
#include "Dialogs.h"
#include "FloatText.h"
#include "StatusBarMsg.h"
#include "libraries/LegendSymbolForm.h"
#include "libraries/LegendTitlesForm.h"
#include "libraries/LibraryStore.h"
#include "libraries/SheetImage.h"
#include "shell/MainForm.h"
#include "shell/StrataLists.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

// Compares position by position, so the same descriptions in another order count as different.
// EditSheetSymbol uses it to tell whether OK really changed something.
bool SameDescriptions(const std::vector<SDescription>& a, const std::vector<SDescription>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Description != b[i].Description || a[i].FGColor != b[i].FGColor || a[i].BGColor != b[i].BGColor)
      return false;
  return true;
}

} // namespace

TLibraryForm::TLibraryForm(plat::Database* projectsDb, QWidget* parent) : QWidget(parent), db_(projectsDb) {
  setObjectName(QStringLiteral("LibraryForm"));
  setProperty("tag", 4);
  // Closing the window only hides it; the object stays alive for its owner.
  setAttribute(Qt::WA_DeleteOnClose, false);
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  // The image keeps the size of its picture, so a page zoomed beyond the window scrolls instead of
  // being squeezed into it.
  ScrollBox->setWidgetResizable(false);
  LegendImage = new TSheetImage;
  ScrollBox->setWidget(LegendImage);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ScrollBox);
  resize(700, 600);

  LibraryMenu = new QMenu(this);
  LibraryMenu->setObjectName(QStringLiteral("LibraryMenu"));
  QMenu* edit = LibraryMenu->addMenu(QStringLiteral("Edit"));
  edit->setObjectName(QStringLiteral("LibraryEditMenu"));
  QAction* symbols = edit->addAction(QStringLiteral("Lithologic Symbols"));
  symbols->setObjectName(QStringLiteral("LithologyMenu"));
  connect(symbols, &QAction::triggered, this, [this] { EditSheetSymbol(0, 0, 0); });

  LibraryPopupMenu = new QMenu(this);
  LibraryPopupMenu->setObjectName(QStringLiteral("LibraryPopupMenu"));
  QAction* save = LibraryPopupMenu->addAction(QStringLiteral("Save"));
  save->setObjectName(QStringLiteral("SaveLibraryMenuItem"));
  QAction* close = LibraryPopupMenu->addAction(QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("CloseLibraryMenuItem"));
  LibraryPopupMenu->addSeparator();
  QAction* print = LibraryPopupMenu->addAction(QStringLiteral("Print"));
  print->setObjectName(QStringLiteral("PrintLibraryMenuItem"));
  LibraryPopupMenu->addSeparator();
  QAction* lith = LibraryPopupMenu->addAction(QStringLiteral("Lithology Symbols"));
  lith->setObjectName(QStringLiteral("LithologyPopupItem"));
  // Save, Close and Print are passed to the main form's commands rather than done here, and do
  // nothing when there is no main form.
  connect(save, &QAction::triggered, this, [] {
    if (MainForm) MainForm->SaveLibraryItemClick();
  });
  connect(close, &QAction::triggered, this, [] {
    if (MainForm) MainForm->CloseLibraryClick();
  });
  connect(print, &QAction::triggered, this, [] {
    if (MainForm) MainForm->PrintLibBtnClick();
  });
  connect(lith, &QAction::triggered, this, [this] { EditSheetSymbol(0, 0, 0); });
  LegendImage->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LegendImage, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { LibraryPopupMenu->popup(LegendImage->mapToGlobal(pos)); });

  // Only the left button edits; the right one must stay free for the popup menu. Moves are passed
  // on whatever the button, since they also drive the cursor and the status hints.
  LegendImage->OnMouseDown = [this](QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) SheetMouseDown(e->position().toPoint());
  };
  LegendImage->OnMouseMove = [this](QMouseEvent* e) { SheetMouseMove(e->position().toPoint()); };
  LegendImage->OnMouseUp = [this](QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) SheetMouseUp(e->position().toPoint());
  };
}

TLibraryForm::~TLibraryForm() = default;

void TLibraryForm::SetStatusText(const QString& text) {
  if (MainForm) MainForm->OnStatusBarText(tagSTATUSBARMSG{0, text});
}

// Clearing Saved is what makes AskToSave put its question when the window closes.
void TLibraryForm::MarkModified() {
  Saved = false;
  if (MainForm) MainForm->OnStatusBarText(tagSTATUSBARMSG{2, QStringLiteral("Modified")});
}

// ---- painting ---------------------------------------------------------------

void TLibraryForm::PaintLibrarySheet() {
  // Without a sheet nothing is drawn, and the page rectangle and mapping keep their earlier
  // values.
  if (!SheetLoaded) return;
  const int W = std::max(1, ScrollBox->viewport()->width());
  const int H = std::max(1, ScrollBox->viewport()->height());
  const int zoom = Mapping.Zoom;
  const int left = Trunc(0.01 * W), top = Trunc(0.015 * H);
  // Only the right edge follows the zoom; the left margin stays at one hundredth of the window. A
  // window 1000 pixels wide gives left 10 and right 960 at 100 percent, and right 1920 at 200
  // percent.
  const int right = Trunc(0.96 * W * zoom / 100);
  const int pw = std::max(1, Lib.PageWidth), ph = std::max(1, Lib.PageHeight);
  // The height follows from the width, so the page keeps its proportions: 950 pixels for a page of
  // 850 by 1100 units make it 1229 pixels high.
  const int bottom = Trunc(top + double(right - left) * ph / pw);
  // A QRect built from two points includes both of them, hence the 1 taken from right and bottom.
  PageRect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  QImage picture(std::max(1, Trunc(W * zoom / 100.0)), std::max(1, Trunc(0.015 * H + bottom)), QImage::Format_RGB32);
  picture.fill(plat::ToQColor(BackgroundColor));
  {
    // The canvas lives only inside these braces, so drawing on the picture has ended before
    // LegendImage receives it.
    plat::Canvas canvas(&picture);
    // The page and its shadow.
    canvas.FillSolid(plat::TRect{left + 3, top + 3, right + 3, bottom + 3}, clBlack);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    canvas.Brush().Color = clWhite;
    canvas.Brush().Style = plat::bsSolid;
    canvas.Rectangle(left, top, right, bottom);
    canvas.Brush().Style = plat::bsClear;
    // The scale is pixels per page unit, taken from the truncated edges actually drawn, so that
    // PagePoint matches the picture. It has to be set before the letter is measured and the
    // contents are drawn, as both use it.
    Mapping.ScaleX = double(right - left) / pw;
    Mapping.ScaleY = double(bottom - top) / ph;
    Mapping.OriginX = left;
    Mapping.OriginY = top;
    const QSize letter = libraries::MeasureSheetLetter(canvas, Lib, Mapping);
    LetterWidth = letter.width();
    LetterHeight = letter.height();
    // The unsaved bitmaps go along with the folder, so the drawing code has the edited pictures
    // before they are saved.
    NextY = libraries::DrawSheetContents(canvas, Lib, Mapping, {BitmapFolder, &PendingSymbols});
  }
  LegendImage->SetPicture(picture);
}

void TLibraryForm::PrintLibrarySheet(QPrinter& printer) {
  // Page point (0, 0) at the paper's corner, whatever the printable area.
  printer.setFullPage(true);
  printer.setDocName(windowTitle());
  // Printing borrows the Mapping member that the mouse handlers use, so the screen's values are
  // put aside here and restored at the end.
  const libraries::TSheetMapping screen = Mapping;
  const int F = libraries::SheetUnitsPerInch(Lib);
  const int screenDpi = plat::TFont{}.PixelsPerInch;
  {
    plat::Canvas canvas(&printer);
    Mapping.OriginX = 0;
    Mapping.OriginY = 0;
    // Printer dots per page unit: at 600 dots per inch and 100 units to the inch, one unit is 6
    // dots.
    Mapping.ScaleX = double(printer.logicalDpiX()) / F;
    Mapping.ScaleY = double(printer.logicalDpiY()) / F;
    // The printer's resolution relative to the screen's: 600 dots against 96 give 6.25. Pens take
    // the vertical ratio as their single scale.
    Mapping.XResolutionRatio = double(printer.logicalDpiX()) / screenDpi;
    Mapping.YResolutionRatio = double(printer.logicalDpiY()) / screenDpi;
    Mapping.PenScale = Mapping.YResolutionRatio;
    canvas.Brush().Style = plat::bsClear;
    // The size returned is not kept: LetterWidth and LetterHeight must stay those of the screen
    // for the hit tests.
    libraries::MeasureSheetLetter(canvas, Lib, Mapping);
    libraries::DrawSheetContents(canvas, Lib, Mapping, {BitmapFolder, &PendingSymbols});
  }
  // Hit tests after printing work on the screen's mapping again.
  Mapping = screen;
}

void TLibraryForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Repainting changes the mapping, which would shift page points in the middle of a border drag.
  // SheetMouseUp repaints when the drag ends.
  if (!Dragging) PaintLibrarySheet();
}

// ---- storage -----------------------------------------------------------------

bool TLibraryForm::LoadLibraryDescriptions() {
  // Sets up one library with a full set of unused descriptions before looking anything up, so a
  // failed load still leaves Lib with kSymbolCount entries. An existing first group keeps its
  // title and position; only its descriptions are replaced.
  Lib.Libraries.assign(1, TLibrary{});
  Lib.Libraries[0].Name = LibraryKey;
  if (Lib.Groups.empty()) Lib.Groups.push_back(libraries::NewGroup(LibraryKey));
  Lib.Groups[0].Descriptions.assign(libraries::kSymbolCount, libraries::UnusedDescription());
  Lib.Libraries[0].ID = libraries::LibraryIdOfName(::LibraryList, LibraryKey);
  if (Lib.Libraries[0].ID.isEmpty()) {
    plat::MessageBox(QStringLiteral("Can not find library in database."), QStringLiteral("Error"), plat::MB_ICONERROR,
                     this);
    return false;
  }
  try {
    // If loading throws, the assignment does not take place and the unused descriptions set above
    // remain.
    Lib.Groups[0].Descriptions = libraries::LoadDescriptions(*db_, Lib.Libraries[0].ID);
  } catch (const std::exception& e) {
    plat::MessageBox(QStringLiteral("The library's symbols cannot be read: %1").arg(QString::fromUtf8(e.what())),
                     QStringLiteral("Error - Open Library"), plat::MB_ICONERROR, this);
    return false;
  }
  return true;
}

bool TLibraryForm::SaveLibrary() {
  if (Lib.Libraries.empty() || Lib.Groups.empty()) return false;
  const TLibrary& library = Lib.Libraries[0];
  QString error;
  if (!db_ || !libraries::SaveLibrary(*db_, library, Lib.Groups[0].Descriptions, BitmapFolder, PendingSymbols, error)) {
    plat::MessageBox(error.isEmpty() ? QStringLiteral("The library could not be saved.") : error,
                     QStringLiteral("Error - Save Library"), plat::MB_ICONERROR, this);
    return false;
  }
  // Reached only after a successful save; after a failure the edited bitmaps stay pending and can
  // be saved again.
  PendingSymbols.clear();
  LibraryKey = library.ID;
  Saved = true;
  // The lists and the ID check see the library at once.
  shell::LoadLibraryList(*db_, ::LibraryList);
  return true;
}

// Returns whether closing may go on. Answering No returns true but leaves Saved false, so the
// second question in closeEvent is still asked; after a successful Yes it is skipped. A failed
// save returns false and so keeps the window open.
bool TLibraryForm::AskToSave(const QString& question) {
  if (Saved) return true;
  const int answer = plat::MessageBox(question, QStringLiteral("Warning"), plat::MB_YESNO | plat::MB_ICONWARNING, this);
  // Put aside (Escape, the question's close box): the window stays with its work.
  if (answer == plat::IDCANCEL) return false;
  if (answer != plat::IDYES) return true;
  return SaveLibrary();
}

void TLibraryForm::closeEvent(QCloseEvent* event) {
  // With Closing set, the window closes without questions.
  if (!Closing) {
    // The window's own question, then the one of the close command.
    if (!AskToSave(QStringLiteral("Changes to the legend have not been saved. Do you wish to save them now?")) ||
        !AskToSave(QStringLiteral("Changes to the library have not been saved. Do you wish to save them now?"))) {
      event->ignore();
      return;
    }
  }
  event->accept();
  if (MainForm)
    for (int panel = 0; panel <= 3; ++panel) MainForm->OnStatusBarText(tagSTATUSBARMSG{panel, QString()});
}

// ---- dialogs -------------------------------------------------------------------

void TLibraryForm::EditSheetTitles(int page) {
  TLegendTitlesForm form(Lib, this);
  form.ShowPage(page);
  // The dialog worked on its own copy, so leaving here discards its edits. After OK the sheet
  // counts as modified even if no value differs.
  if (plat::ShowModal(form) != plat::mrOk) return;
  Lib = form.Lib;
  MarkModified();
  PaintLibrarySheet();
}

void TLibraryForm::EditSheetSymbol(int page, int group, int symbol) {
  // A group needs an entry in both lists. This also makes the menu items, which ask for group 0,
  // do nothing while the sheet is empty.
  if (group < 0 || group >= int(Lib.Groups.size()) || group >= int(Lib.Libraries.size())) return;
  TLegendSymbolForm form(Lib, group, symbol, BitmapFolder, PendingSymbols, this);
  form.ShowPage(page);
  if (plat::ShowModal(form) != plat::mrOk) return;
  // Must be worked out before Lib is replaced below, or the descriptions would be compared with
  // themselves.
  const bool changed = !form.EditedSymbols.empty() ||
                       !SameDescriptions(form.Lib.Groups[std::size_t(group)].Descriptions,
                                         Lib.Groups[std::size_t(group)].Descriptions);
  Lib = form.Lib;
  // Merged by symbol number: a newer picture replaces an older one, and pictures pending from
  // earlier visits stay.
  for (const auto& [number, picture] : form.EditedSymbols) PendingSymbols[number] = picture;
  if (changed) MarkModified();
  PaintLibrarySheet();
}

// ---- mouse -----------------------------------------------------------------------

QPoint TLibraryForm::PagePoint(QPoint p) const {
  // Before the first painting there may be no page or scale; returning (0, 0) avoids a division by
  // zero.
  if (PageRect.width() <= 0 || PageRect.height() <= 0 || Mapping.ScaleX == 0 || Mapping.ScaleY == 0) return {};
  return {Trunc((p.x() - Mapping.OriginX) / Mapping.ScaleX), Trunc((p.y() - Mapping.OriginY) / Mapping.ScaleY)};
}

// The reverse of PagePoint: with origin 10 and scale 2, page position 50 lies at pixel 110, and
// pixel 110 gives 50 again.
QRect TLibraryForm::DevicePageRect(const libraries::TSheetRect& r) const {
  auto dx = [this](double x) { return Trunc(x * Mapping.ScaleX + Mapping.OriginX); };
  auto dy = [this](double y) { return Trunc(y * Mapping.ScaleY + Mapping.OriginY); };
  return QRect(QPoint(dx(r.Left), dy(r.Top)), QPoint(dx(r.Right), dy(r.Bottom)));
}

void TLibraryForm::SheetMouseDown(QPoint imagePoint) {
  // The flag is set just for this call and tells SheetHitTest to act on what it finds instead of
  // only showing a hint. Dragging, not this flag, carries a border drag on afterwards.
  MouseIsDown = true;
  SheetHitTest(PagePoint(imagePoint));
  MouseIsDown = false;
}

void TLibraryForm::SheetMouseMove(QPoint imagePoint) {
  const QPoint p = PagePoint(imagePoint);
  if (!Dragging) {
    SheetHitTest(p);
    return;
  }
  SetStatusText(QStringLiteral("Adjust Size: x = ") + plat::FloatToText(p.x() / 100.0) + QStringLiteral(" y = ") +
                plat::FloatToText(p.y() / 100.0));
  // Only the rubber band moves here. Lib.Border keeps its old value during the drag, so each step
  // is computed from the same starting border.
  LegendImage->SetRubberBand(DevicePageRect(libraries::ResizedBorder(Lib.Border, DragAnchor, p)));
}

void TLibraryForm::SheetMouseUp(QPoint imagePoint) {
  // Releasing after a click that opened a dialog or hit nothing ends here.
  if (!Dragging) return;
  MarkModified();
  SetStatusText(QStringLiteral("Modified"));
  // Uses the same call as the rubber band, from the still unchanged border, so the result is the
  // rectangle shown for that point.
  if (DragKind == 24) Lib.Border = libraries::ResizedBorder(Lib.Border, DragAnchor, PagePoint(imagePoint));
  LegendImage->SetRubberBand(QRect());
  Dragging = false;
  SetStatusText(QString());
  PaintLibrarySheet();
}

// Serves both hovering and pressing: with MouseIsDown it starts a drag or opens a dialog,
// otherwise it sets the cursor and the hint. The arrow and an empty hint come first, so moving off
// an object clears what it had set.
void TLibraryForm::SheetHitTest(QPoint p) {
  LegendImage->setCursor(Qt::ArrowCursor);
  if (!MouseIsDown) SetStatusText(QString());
  if (!SheetLoaded) return;
  using K = libraries::TSheetHitKind;
  const libraries::TSheetHit hit = libraries::SheetHitTest(Lib, p, PickWidth, LetterWidth, LetterHeight);
  switch (hit.Kind) {
  case K::Border:
    if (MouseIsDown) {
      // The anchor is fixed at the press, and SheetMouseMove and SheetMouseUp resize the border
      // with it until the button is let go.
      DragAnchor = libraries::BorderDragAnchor(Lib, p, PickWidth);
      Dragging = true;
      DragKind = 24;
      SetStatusText(QStringLiteral("Drag mouse to end and let mouse button up"));
      return;
    }
    switch (hit.Region) {
    case libraries::TBorderRegion::DiagonalDown: LegendImage->setCursor(Qt::SizeFDiagCursor); break;
    case libraries::TBorderRegion::DiagonalUp: LegendImage->setCursor(Qt::SizeBDiagCursor); break;
    case libraries::TBorderRegion::Horizontal: LegendImage->setCursor(Qt::SizeHorCursor); break;
    default: LegendImage->setCursor(Qt::SizeVerCursor); break;
    }
    SetStatusText(QStringLiteral("Edit Border Size"));
    return;
  case K::MainTitle:
  case K::GroupTitle:
    if (MouseIsDown) {
      EditSheetTitles(0);
      return;
    }
    LegendImage->setCursor(Qt::PointingHandCursor);
    SetStatusText(QStringLiteral("Edit Titles"));
    return;
  case K::Symbol:
  case K::Description: {
    const bool symbol = hit.Kind == K::Symbol;
    if (MouseIsDown) {
      // A click on the bitmap opens the Symbol page, and one on the text opens the Description
      // page.
      EditSheetSymbol(symbol ? 1 : 0, hit.Group, hit.Symbol);
      return;
    }
    LegendImage->setCursor(Qt::PointingHandCursor);
    SetStatusText(symbol ? QStringLiteral("Edit Symbol Bitmap") : QStringLiteral("Edit Description"));
    return;
  }
  case K::None: break;
  }
}
