/*
 * Edits the symbols of one group in a symbol library: a rich-text description, two colours and a
 * small black-and-white picture for each. LoadSymbol brings the symbol at SymbolIndex into the
 * controls and StoreSymbol takes it back; moving to another symbol and OK both store first and
 * stay put when the description is refused. Descriptions and colours go into Lib, while changed
 * pictures collect in EditedSymbols under the symbol's number, counted from 1. Mouse strokes draw
 * straight into Bitmap, with UndoBitmap as the state before the stroke, and UpdatePreview shows
 * the result in the chosen colours.
 */
#include "libraries/LegendSymbolForm.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "Dialogs.h"
#include "Help.h"
#include "Prefer.h"
#include "RichTextToolBar.h"
#include "Rtf.h"
#include "Shape.h"
#include "SpellCheckForm.h"
#include "editor/PageObjectFormParts.h"
#include "libraries/LibraryStore.h"
#include "libraries/SymbolBitmapImage.h"
#include "shell/MainForm.h"
#include "shell/ScreenCursors.h"

#include <QDir>
#include <QFocusEvent>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <queue>

namespace {

QImage WhiteBitmap() {
  QImage img(libraries::kSymbolPixels, libraries::kSymbolPixels, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// The format is found from the file's content and not its extension, so a GIF named .bmp still
// loads. A failed read gives a null image, which the callers test for.
QImage ReadPicture(const QString& file) {
  QImageReader reader(file);
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

} // namespace

// Takes a symbol index counted from 0 and forces it into range: -3 becomes 0, and 25 becomes 17
// with 18 symbols. The group must exist in Lib, since the constructor ends by loading a symbol
// from it.
TLegendSymbolForm::TLegendSymbolForm(const libraries::SLib& sheet, int group, int symbol, const QString& bitmapFolder,
                                     const std::map<int, QImage>& pending, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Lib(sheet),
      GroupIndex(group),
      SymbolIndex(std::clamp(symbol, 0, libraries::kSymbolCount - 1)),
      bitmapFolder_(bitmapFolder),
      pending_(pending) {
  setObjectName(QStringLiteral("LegendSymbolForm"));
  setWindowTitle(QStringLiteral("Symbol Descriptions"));
  setFixedSize(560, 440);
  // Every group carries 18 symbols.
  if (GroupIndex >= 0 && GroupIndex < int(Lib.Groups.size()))
    Lib.Groups[std::size_t(GroupIndex)].Descriptions.resize(libraries::kSymbolCount, libraries::UnusedDescription());

  FirstBtn = FormButton(this, "FirstBtn", QStringLiteral("|<"), QStringLiteral("Display first symbol"), 8, 8, 30);
  PrevBtn = FormButton(this, "PrevBtn", QStringLiteral("<"), QStringLiteral("Display previous symbol"), 40, 8, 30);
  NextBtn = FormButton(this, "NextBtn", QStringLiteral(">"), QStringLiteral("Display next symbol"), 72, 8, 30);
  LastBtn = FormButton(this, "LastBtn", QStringLiteral(">|"), QStringLiteral("Display last symbol"), 104, 8, 30);
  // Clicked, they leave the keyboard where it was: a blank typed into the
  // description must not press one of them and move to another symbol.
  for (QPushButton* b : {FirstBtn, PrevBtn, NextBtn, LastBtn}) b->setFocusPolicy(Qt::TabFocus);

  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("PageControl"));
  Pages->setGeometry(8, 40, 544, 350);

  auto* descPage = new QWidget;
  Pages->addTab(descPage, QStringLiteral("Description"));
  TRichTextToolBar::Options bar;
  bar.FontSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  bar.SmallestSize = 8;
  DescriptionBar = new TRichTextToolBar(bar, descPage);
  DescriptionBar->setObjectName(QStringLiteral("WPToolBar"));
  DescriptionBar->setGeometry(4, 4, 530, 30);
  DescriptionEdit = new QTextEdit(descPage);
  DescriptionEdit->setObjectName(QStringLiteral("Description"));
  DescriptionEdit->setAcceptRichText(true);
  DescriptionEdit->setGeometry(4, 38, 530, 240);
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSize(11);
  DescriptionEdit->document()->setDefaultFont(arial);
  DescriptionBar->BindTo(DescriptionEdit);
  SymbolTableBtn = FormButton(descPage, "SymbolTableBtn", QStringLiteral("Display Symbol Table"), QString(), 4, 286, 140);
  SpellBtn = FormButton(descPage, "SpellBtn", QStringLiteral("Check spelling"), QString(), 152, 286, 110);

  auto* symbolPage = new QWidget;
  Pages->addTab(symbolPage, QStringLiteral("Symbol"));
  auto* tools = new QToolBar(symbolPage);
  tools->setObjectName(QStringLiteral("SymbolToolBar"));
  tools->setGeometry(4, 4, 530, 30);
  auto tool = [tools](const char* name, const char* text, const char* hint) {
    auto* b = new QToolButton(tools);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(text));
    b->setToolTip(QLatin1String(hint));
    tools->addWidget(b);
    return b;
  };
  UndoBtn = tool("UndoBtn", "Undo", "Undo the last change");
  RectangleBtn = tool("RectangleBtn", "Rectangle", "Draw a rectangle");
  EraseBtn = tool("EraseBtn", "Erase", "Erase");
  LineBtn = tool("LineBtn", "Line", "Draw a line");
  EllipseBtn = tool("EllipseBtn", "Ellipse", "Draw an ellipse");
  CurveBtn = tool("CurveBtn", "Curve", "Draw freehand");
  FilledRectangleBtn = tool("FilledRectangleBtn", "Filled Rectangle", "Draw a filled rectangle");
  ClearBtn = tool("ClearBtn", "Clear", "Clear the symbol");
  FilledEllipseBtn = tool("FilledEllipseBtn", "Filled Ellipse", "Draw a filled ellipse");
  FillBtn = tool("FillBtn", "Fill", "Fill an area");
  tools->addSeparator();
  ImportBtn = tool("ImportBtn", "Import", "Import a bitmap");
  Image = new TSymbolBitmapImage(symbolPage);
  Image->move(4, 40);
  // The widget points at the form's own Bitmap, so assigning a new picture to that member needs
  // only an update() to show it.
  Image->Bitmap = &Bitmap;
  ForegroundShape = new TShape(symbolPage);
  ForegroundShape->setObjectName(QStringLiteral("ForegroundShape"));
  ForegroundShape->setGeometry(270, 50, 28, 25);
  ForegroundBtn = FormButton(symbolPage, "ForegroundBtn", QStringLiteral("Foreground"),
                             QStringLiteral("Press to change the color of the shaded regions"), 304, 50, 90);
  BackgroundShape = new TShape(symbolPage);
  BackgroundShape->setObjectName(QStringLiteral("BackgroundShape"));
  BackgroundShape->setGeometry(270, 84, 28, 25);
  BackgroundBtn = FormButton(symbolPage, "BackgroundBtn", QStringLiteral("Background"),
                             QStringLiteral("Press to change the color of the unshaded regions"), 304, 84, 90);
  auto* previewLabel = new QLabel(QStringLiteral("Preview"), symbolPage);
  previewLabel->setGeometry(270, 124, 60, 18);
  Preview = new QLabel(symbolPage);
  Preview->setObjectName(QStringLiteral("Preview"));
  Preview->setGeometry(270, 144, 50, 50);
  // Stretches the picture to the label's 50 by 50 pixels.
  Preview->setScaledContents(true);

  OkBtn = FormButton(this, "OkBtn", QStringLiteral("OK"), QString(), 300, 404);
  OkBtn->setDefault(true);
  CancelBtn = FormButton(this, "CancelBtn", QStringLiteral("Cancel"), QString(), 385, 404);
  HelpBtn = FormButton(this, "HelpBtn", QStringLiteral("Help"), QString(), 470, 404);

  // Whatever is typed on the description page goes into the description of
  // the symbol shown, not to the focused button (a blank would press OK).
  connect(Pages, &QTabWidget::currentChanged, this, [this](int) { PlaceKeyboard(); });
  // Lets eventFilter see how the description got the focus.
  DescriptionEdit->installEventFilter(this);
  connect(FirstBtn, &QPushButton::clicked, this, [this] { First(); });
  connect(PrevBtn, &QPushButton::clicked, this, [this] { Previous(); });
  connect(NextBtn, &QPushButton::clicked, this, [this] { Next(); });
  connect(LastBtn, &QPushButton::clicked, this, [this] { Last(); });
  // A refused description keeps the dialog open. Cancel skips StoreSymbol altogether.
  connect(OkBtn, &QPushButton::clicked, this, [this] {
    if (StoreSymbol()) accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContext(plat::HelpContext::SymbolEditor); });
  connect(SymbolTableBtn, &QPushButton::clicked, this, [this] { DescriptionBar->InsertSymbol(); });
  connect(SpellBtn, &QPushButton::clicked, this, [this] { CheckSpelling(); });
  connect(ForegroundBtn, &QPushButton::clicked, this, [this] { ChooseForeground(); });
  connect(BackgroundBtn, &QPushButton::clicked, this, [this] { ChooseBackground(); });
  connect(UndoBtn, &QToolButton::clicked, this, [this] { UndoStroke(); });
  connect(ClearBtn, &QToolButton::clicked, this, [this] { ClearBitmap(); });
  connect(ImportBtn, &QToolButton::clicked, this, [this] { ImportBitmap(); });
  const std::pair<QToolButton*, int> toolButtons[] = {{CurveBtn, Curve},           {LineBtn, Line},
                                                      {EraseBtn, Erase},           {RectangleBtn, Rect},
                                                      {FilledRectangleBtn, FilledRect}, {EllipseBtn, Ellipse},
                                                      {FilledEllipseBtn, FilledEllipse}, {FillBtn, Fill}};
  for (const auto& [button, kind] : toolButtons) {
    // A plain copy, because a lambda cannot capture a structured binding before C++20.
    const int k = kind;
    connect(button, &QToolButton::clicked, this, [this, k] { SelectTool(k); });
  }
  Image->OnPress = [this](Qt::MouseButton b, QPoint p) {
    if (b == Qt::LeftButton) ImagePress(p);
  };
  // Needs no test of the button: ImageMove returns unless Drawing is set, and that happens only on
  // a left press.
  Image->OnMove = [this](Qt::MouseButton, QPoint p) { ImageMove(p); };
  Image->OnRelease = [this](Qt::MouseButton b, QPoint p) {
    if (b == Qt::LeftButton) ImageRelease(p);
  };

  // The symbol is loaded before the undo copy is made, so an undo before the first change gives
  // back the loaded picture.
  LoadSymbol();
  UndoBitmap = Bitmap;
  PlaceKeyboard();
}

// Page 0 is the description; other numbers show the symbol page. PlaceKeyboard is called here as
// well because currentChanged is not emitted when the page is already in front, as it can be after
// a refused store.
void TLegendSymbolForm::ShowPage(int page) {
  Pages->setCurrentIndex(page == 0 ? 0 : 1);
  PlaceKeyboard();
}

void TLegendSymbolForm::PlaceKeyboard() {
  // Given to a widget of its own before the dialog is shown, the keyboard is
  // not handed to the default button: OK would take a blank typed as a press.
  if (Pages->currentIndex() == 0) {
    DescriptionEdit->setFocus(Qt::OtherFocusReason);
    // Selected here explicitly, since eventFilter selects the text only for focus that came with
    // Tab or Backtab.
    DescriptionEdit->selectAll();
  } else {
    Pages->setFocus(Qt::OtherFocusReason);
  }
}

bool TLegendSymbolForm::eventFilter(QObject* watched, QEvent* event) {
  // Reached with Tab, the description is selected as a field is, so that
  // typing replaces it.
  if (watched == DescriptionEdit && event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) DescriptionEdit->selectAll();
  }
  // The event is passed on, so the editor still handles its focus as usual. A mouse click keeps
  // the caret where the user put it.
  return QDialog::eventFilter(watched, event);
}

// Indexes without a check. It relies on the constructor, which clamps SymbolIndex and sizes the
// group's descriptions to kSymbolCount, and on GroupIndex naming an existing group.
SDescription& TLegendSymbolForm::Current() {
  return Lib.Groups[std::size_t(GroupIndex)].Descriptions[std::size_t(SymbolIndex)];
}

// Takes the picture from the first source that has one: an edit made in this dialog, then
// pending_, then the symbol's file, then blank.bmp, and at last a plain white bitmap.
void TLegendSymbolForm::LoadSymbol() {
  const SDescription& d = Current();
  ForegroundShape->SetBrushColor(d.FGColor);
  BackgroundShape->SetBrushColor(d.BGColor);
  const int number = SymbolIndex + 1;
  // A group with no matching library entry gets an empty ID instead of a read past the end of the
  // list.
  const QString id = GroupIndex < int(Lib.Libraries.size()) ? Lib.Libraries[std::size_t(GroupIndex)].ID : QString();
  Bitmap = QImage();
  // Edits made here come first, so going back to a symbol shows its changed picture and not the
  // older one from pending_ or the file.
  if (const auto it = EditedSymbols.find(number); it != EditedSymbols.end()) {
    Bitmap = it->second;
  } else if (const auto p = pending_.find(number); p != pending_.end()) {
    Bitmap = p->second;
  } else {
    const QString file = libraries::ExistingSymbolFile(bitmapFolder_, id, number);
    if (!file.isEmpty()) {
      Bitmap = ReadPicture(file);
      if (Bitmap.isNull())
        plat::MessageBox(QStringLiteral("The bitmap file \"%1\" cannot be read as a picture; the symbol is shown blank.")
                             .arg(QDir::toNativeSeparators(file)),
                         QStringLiteral("Error - Symbol Bitmap"), plat::MB_ICONERROR, this);
    }
    // Reached both when the symbol has no file and when its file could not be read.
    if (Bitmap.isNull()) {
      const QString blank = FindBitmapFile(bitmapFolder_, QStringLiteral("blank.bmp"));
      if (!blank.isEmpty()) Bitmap = ReadPicture(blank);
    }
  }
  if (Bitmap.isNull()) Bitmap = WhiteBitmap();
  Bitmap = Bitmap.convertToFormat(QImage::Format_RGB32);
  // Copied after the conversion, so that StoreSymbol compares two pictures of the same format and
  // finds an untouched one equal.
  loaded_ = Bitmap;
  DescriptionEdit->clear();
  // A description too large to edit stays as stored: the editor is left
  // empty and unmodified, so that storing keeps it.
  const QString refused = plat::ReadRtfForEditing(plat::RichTextBytes(d.Description), *DescriptionEdit->document());
  DescriptionEdit->setReadOnly(!refused.isEmpty());
  // Loading must not count as an edit: StoreSymbol rewrites the description only when the document
  // is marked as modified.
  DescriptionEdit->document()->setModified(false);
  // Typed after a move to another symbol, a text replaces the one shown.
  DescriptionEdit->selectAll();
  if (!refused.isEmpty())
    plat::MessageBox(refused, QStringLiteral("Warning - Symbol Description"), plat::MB_OK | plat::MB_ICONWARNING,
                     this);
  // Has to follow the setting of both colour shapes, from which the preview takes its colours.
  UpdatePreview();
  Image->update();
}

// Writes the controls back to the current symbol. The description is checked first, and a refusal
// returns before the description, the colours or the picture are stored.
bool TLegendSymbolForm::StoreSymbol() {
  SDescription& d = Current();
  // An edited description is stored only when the form could edit it again.
  if (DescriptionEdit->document()->isModified()) {
    const QByteArray written = plat::WriteRtf(*DescriptionEdit->document());
    const QString refused = plat::RefusalToStoreRtf(written);
    if (!refused.isEmpty()) {
      plat::MessageBox(refused, QStringLiteral("Error - Symbol Description"), plat::MB_OK | plat::MB_ICONERROR, this);
      // Brings the description to the front with the focus in it, so that the user can shorten or
      // change it.
      ShowPage(0);
      return false;
    }
    // Latin-1 turns each byte of the RTF into one character, so no byte is lost or merged.
    d.Description = QString::fromLatin1(written);
  }
  d.FGColor = ForegroundShape->BrushColor();
  d.BGColor = BackgroundShape->BrushColor();
  // An unchanged picture is not recorded. The key is the number that LoadSymbol looks up: index 0
  // is stored as 1.
  if (Bitmap != loaded_) EditedSymbols[SymbolIndex + 1] = Bitmap;
  return true;
}

// Recolours a copy, so Bitmap itself stays black and white and the drawing tools and later colour
// changes still find the original shades.
void TLegendSymbolForm::UpdatePreview() {
  PreviewImage = Bitmap.convertToFormat(QImage::Format_RGB32);
  const QRgb fg = plat::ToQColor(ForegroundShape->BrushColor()).rgb();
  const QRgb bg = plat::ToQColor(BackgroundShape->BrushColor()).rgb();
  for (int y = 0; y < PreviewImage.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(PreviewImage.scanLine(y));
    for (int x = 0; x < PreviewImage.width(); ++x) {
      // Drops the top byte, so that the comparison looks at red, green and blue alone: 0xFFFFFFFF
      // counts as white. Shades other than pure black and white keep their own colour.
      const QRgb c = line[x] & 0xFFFFFF;
      // Both tests use the value read before the change. With a white foreground, a black pixel
      // turns white and is not then taken for background.
      if (c == 0xFFFFFF)
        line[x] = bg;
      else if (c == 0)
        line[x] = fg;
    }
  }
  Preview->setPixmap(QPixmap::fromImage(PreviewImage));
}

// The moves share one order: store, change SymbolIndex, load. Storing later would write the shown
// data to the wrong symbol.
void TLegendSymbolForm::First() {
  if (!StoreSymbol()) return;
  SymbolIndex = 0;
  LoadSymbol();
}

void TLegendSymbolForm::Previous() {
  // The bounds test comes first, so on the first symbol nothing is stored or reloaded and the text
  // and selection stay as they are.
  if (SymbolIndex <= 0 || !StoreSymbol()) return;
  --SymbolIndex;
  LoadSymbol();
}

void TLegendSymbolForm::Next() {
  if (SymbolIndex >= SymbolCount - 1 || !StoreSymbol()) return;
  ++SymbolIndex;
  LoadSymbol();
}

void TLegendSymbolForm::Last() {
  if (!StoreSymbol()) return;
  SymbolIndex = SymbolCount - 1;
  LoadSymbol();
}

// Sets the tool for the next stroke and its cursor.
void TLegendSymbolForm::SelectTool(int tool) {
  Tool = tool;
  // Indexed by the tool's number, so the order here must follow that of the tool constants. Entry
  // 0 is a filler: only 1 to Fill reach the table, and other values get the arrow.
  static const int cursors[] = {0, shell::crDraw, shell::crDraw, shell::crErase, shell::crPlus,
                                shell::crPlus, shell::crPlus, shell::crPlus, shell::crFill};
  Image->setCursor(tool > 0 && tool <= Fill ? shell::ScreenCursor(cursors[tool]) : QCursor(Qt::ArrowCursor));
}

void TLegendSymbolForm::BitmapChanged() {
  UpdatePreview();
  Image->update();
}

// Starts a stroke. The line and shape tools only set Drawing and leave the painting to ImageMove;
// Erase and Fill change the picture at once.
void TLegendSymbolForm::ImagePress(QPoint p) {
  StartX = p.x();
  StartY = p.y();
  // Must be taken before anything is drawn: UndoStroke returns to it, and ImageMove redraws shapes
  // on top of it.
  UndoBitmap = Bitmap;
  last_ = p;
  switch (Tool) {
  case Curve:
  case Line:
  case Rect:
  case FilledRect:
  case Ellipse:
  case FilledEllipse: Drawing = true; break;
  case Erase: {
    plat::Canvas c(&Bitmap);
    // Lets a click without a move erase too: at (10, 10) it clears the square with the corners (9,
    // 9) and (11, 11).
    c.FillSolid(plat::TRect{p.x() - 1, p.y() - 1, p.x() + 1, p.y() + 1}, clWhite);
    Drawing = true;
    BitmapChanged();
    break;
  }
  case Fill: {
    // The region around p that is bounded by black becomes black.
    if (!QRect(QPoint(0, 0), Bitmap.size()).contains(p)) break;
    const QRgb black = qRgb(0, 0, 0);
    // A queue of pixels still to visit, used instead of recursion, which could go as deep as the
    // region has pixels.
    std::queue<QPoint> todo;
    todo.push(p);
    while (!todo.empty()) {
      const QPoint q = todo.front();
      todo.pop();
      // Neighbours are queued unchecked and tested when taken out, so those beyond the edge end
      // here.
      if (q.x() < 0 || q.y() < 0 || q.x() >= Bitmap.width() || q.y() >= Bitmap.height()) continue;
      // Stops at the outline and also ends the loop: a pixel queued twice is already black the
      // second time. Shades other than black are filled like white.
      if ((Bitmap.pixel(q) & 0xFFFFFF) == 0) continue;
      Bitmap.setPixel(q, black);
      // Only the four direct neighbours are visited, so the fill does not slip through an outline
      // whose pixels touch at their corners.
      todo.push({q.x() + 1, q.y()});
      todo.push({q.x() - 1, q.y()});
      todo.push({q.x(), q.y() + 1});
      todo.push({q.x(), q.y() - 1});
    }
    BitmapChanged();
    break;
  }
  default: break;
  }
}

// Draws the stroke up to p. Without a press that set Drawing, moves over the picture do nothing.
void TLegendSymbolForm::ImageMove(QPoint p) {
  if (!Drawing) return;
  const QPoint s(StartX, StartY);
  // A shape is redrawn from the clean copy on each move, so just its latest size remains. Curve
  // and Erase build up piece by piece and must keep what is already drawn.
  if (Tool != Curve && Tool != Erase) Bitmap = UndoBitmap;
  {
    plat::Canvas c(&Bitmap);
    c.Pen().SetColor(Tool == Erase ? clWhite : clBlack);
    c.Pen().SetWidth(Tool == Erase ? 2 : 1);
    switch (Tool) {
    case Curve:
    case Erase:
      c.MoveTo(last_.x(), last_.y());
      c.LineTo(p.x(), p.y());
      break;
    case Line:
      c.MoveTo(s.x(), s.y());
      c.LineTo(p.x(), p.y());
      break;
    case Rect:
      // Four separate lines leave the inside as it was, whereas the Ellipse tool below paints its
      // inside white.
      c.MoveTo(s.x(), s.y());
      c.LineTo(s.x(), p.y());
      c.LineTo(p.x(), p.y());
      c.LineTo(p.x(), s.y());
      c.LineTo(s.x(), s.y());
      break;
    case FilledRect:
    case Ellipse:
    case FilledEllipse:
      c.Brush().Color = Tool == Ellipse ? clWhite : clBlack;
      c.Brush().Style = plat::bsSolid;
      if (Tool == FilledRect)
        c.Rectangle(s.x(), s.y(), p.x(), p.y());
      else
        c.Ellipse(s.x(), s.y(), p.x(), p.y());
      break;
    default: break;
    }
  }
  // The next piece of a curve starts here: a press at (5, 5) and moves to (8, 6) and (12, 9) give
  // two joined segments.
  last_ = p;
  BitmapChanged();
}

// Ends the stroke. Curve and Erase still lack the piece from the last move to p; the other shapes
// already stand in Bitmap as ImageMove last drew them.
void TLegendSymbolForm::ImageRelease(QPoint p) {
  if (Drawing && (Tool == Curve || Tool == Erase)) {
    plat::Canvas c(&Bitmap);
    c.Pen().SetColor(Tool == Erase ? clWhite : clBlack);
    c.Pen().SetWidth(Tool == Erase ? 2 : 1);
    c.MoveTo(last_.x(), last_.y());
    c.LineTo(p.x(), p.y());
  }
  if (Drawing) BitmapChanged();
  Drawing = false;
  // A tool serves for one stroke and has to be chosen again for the next. This comes last because
  // the code above still reads Tool.
  SelectTool(NoTool);
}

// Keeps the old picture for UndoStroke, as a stroke does.
void TLegendSymbolForm::ClearBitmap() {
  UndoBitmap = Bitmap;
  Bitmap.fill(Qt::white);
  BitmapChanged();
}

// Goes back one step. UndoBitmap is left as it is, so pressing Undo again changes nothing more.
void TLegendSymbolForm::UndoStroke() {
  if (UndoBitmap.isNull()) return;
  Bitmap = UndoBitmap;
  BitmapChanged();
}

void TLegendSymbolForm::ImportBitmap() {
  const QString file = plat::GetOpenFileName(
      QStringLiteral("Open"), bitmapFolder_,
      QStringLiteral("All (*.gif *.bmp *.ico *.emf *.wmf);;CompuServe GIF Image (*.gif);;Bitmaps (*.bmp);;Icons "
                     "(*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"),
      this);
  if (file.isEmpty()) return;
  // Read into a local picture first, so that a file that cannot be read leaves both Bitmap and the
  // undo copy untouched.
  QImage picture = ReadPicture(file);
  if (picture.isNull()) {
    plat::MessageBox(QStringLiteral("\"%1\" is not a picture that can be read. The symbol keeps its bitmap.")
                         .arg(QDir::toNativeSeparators(file)),
                     QStringLiteral("Error - Import Bitmap"), plat::MB_ICONERROR, this);
    return;
  }
  // The proportions are not kept: a picture of 80 by 40 is squeezed to half its width. Fast
  // scaling picks existing pixels and blends none, so pure black and white survive for
  // UpdatePreview to recolour.
  UndoBitmap = Bitmap;
  // The editor works on symbols of 40 by 40 pixels.
  Bitmap = picture.convertToFormat(QImage::Format_RGB32)
               .scaled(libraries::kSymbolPixels, libraries::kSymbolPixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  BitmapChanged();
}

// Redraws the preview only, as Bitmap holds no chosen colours. StoreSymbol later copies the colour
// from the shape to the description.
void TLegendSymbolForm::ChooseForeground() {
  if (const auto c = plat::ChooseColor(ForegroundShape->BrushColor(), this)) {
    ForegroundShape->SetBrushColor(*c);
    UpdatePreview();
  }
}

void TLegendSymbolForm::ChooseBackground() {
  if (const auto c = plat::ChooseColor(BackgroundShape->BrushColor(), this)) {
    BackgroundShape->SetBrushColor(*c);
    UpdatePreview();
  }
}

// Checks a copy of the description, made by writing it as RTF and reading it back, and changes the
// editor only if the words came out different.
void TLegendSymbolForm::CheckSpelling() {
  const QString setting = Prefs().Dictionary.isEmpty() ? QStringLiteral("English.dct") : Prefs().Dictionary;
  QTextDocument copy;
  plat::ReadRtf(plat::WriteRtf(*DescriptionEdit->document()), copy);
  const QString before = copy.toPlainText();
  SpellCheckDocument(copy, setting, this);
  // With the same text the editor is left alone, along with its modified mark, so a check without
  // corrections does not cause the description to be rewritten.
  if (copy.toPlainText() == before) return;
  DescriptionEdit->clear();
  plat::ReadRtf(plat::WriteRtf(copy), *DescriptionEdit->document());
  // Marks the corrected text as edited; StoreSymbol would otherwise pass it over.
  DescriptionEdit->document()->setModified(true);
}
