/*
 * Edits the map's north arrows one record at a time, with a picker for the design, spin boxes for
 * size and azimuth, and a live preview. ShowCurrentRow loads the current record into the controls
 * and StoreCurrentRow reads them back. Size and azimuth also go into the record on every text
 * change, so that DrawArrowPreview can draw from the record, while the design is held in
 * SelectedRow and SelectedCol until it is stored. Setting a control from code runs the same
 * handlers as typing, which matters to the order of steps in ShowCurrentRow.
 */
#include "NorthArrowForm.h"

#include "StringGrid.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <cmath>

namespace mapwerk {

QString NorthArrowFontName() { return QStringLiteral("Vorn Symbols"); }
// Design 1 is character 37 and design 7 is character 43.
QChar NorthArrowGlyph(int code) { return QChar(char16_t(36 + code)); }

namespace {

const char* const RowNames[] = {"Center X", "Center Y", "Width", "Height"};

// Draws the designs 1 to 7 into the picker cells; 8 and 9 stay empty.
class ArrowCellDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base class paints first so that the cell's background and selection lie under the glyph.
  // The painter is shared with the other cells, hence the save and restore around the font and
  // pen.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    // Cells count row by row from 1: row 1, column 2 is code 6. SelectedCode uses the same
    // formula, and the two must stay in step.
    const int code = 3 * index.row() + index.column() + 1;
    if (code < 1 || code > 7) return;
    painter->save();
    QFont font(NorthArrowFontName());
    font.setPointSize(60);
    painter->setFont(font);
    painter->setPen(Qt::black);
    const int left = option.rect.left() + (code == 2 || code == 7 ? 18 : 20);
    painter->drawText(QRect(left, option.rect.top(), option.rect.right() - left, option.rect.height()),
                      Qt::AlignLeft | Qt::AlignTop, QString(NorthArrowGlyph(code)));
    painter->restore();
  }
};

// A size of 0 or less is no valid point size for QFont, so the font then keeps its default size
// and can still be measured.
QFont ArrowFont(int size) {
  QFont font(NorthArrowFontName());
  if (size > 0) font.setPointSize(size);
  return font;
}

// Rounds to two decimals and cuts to a whole number (12.996 gives 13, 12.5 gives 12).
int CentreValue(double v) { return int(std::trunc(std::floor(v * 100.0 + 0.5) / 100.0)); }

} // namespace

TNorthArrowForm::TNorthArrowForm(QWidget* owner)
    : TMapTableDialogOf<SArrow>(owner, QStringLiteral("North Arrow "), plat::HelpContext::MapNorthArrows) {
  setObjectName(QStringLiteral("NorthArrowForm"));
  setFixedSize(560, 360);
  GuardedNavigation = true;

  auto* heading = new QLabel(QStringLiteral("North Arrow Information"), this);
  heading->setGeometry(8, 4, 200, 18);
  Grid = new TStringGrid(2, 5, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setGeometry(8, 24, 164, 95);
  Grid->setToolTip(QStringLiteral("Position of the North Arrow "));
  Grid->SetCell(0, 0, QStringLiteral("Border"));
  Grid->SetCell(1, 0, QStringLiteral("Position"));
  for (int i = 0; i < 4; ++i) Grid->SetCell(0, i + 1, QLatin1String(RowNames[i]));

  StringGrid1 = new TStringGrid(3, 3, this, 0, 0);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  StringGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
  StringGrid1->horizontalHeader()->setDefaultSectionSize(80);
  StringGrid1->verticalHeader()->setDefaultSectionSize(80);
  StringGrid1->setItemDelegate(new ArrowCellDelegate(StringGrid1));
  // Three rows of 80 pixels need 240, more than the 200 given here, so the last row is reached
  // with the scroll bar.
  StringGrid1->setGeometry(184, 24, 262, 200);

  PreviewImage = new QLabel(this);
  PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
  PreviewImage->setScaledContents(true);
  PreviewImage->setFrameShape(QFrame::StyledPanel);
  PreviewImage->setGeometry(8, 130, 164, 164);

  auto* azimuthLabel = new QLabel(QStringLiteral("Azimuth"), this);
  azimuthLabel->setGeometry(456, 24, 90, 18);
  Azimuth = new QSpinBox(this);
  Azimuth->setObjectName(QStringLiteral("Azimuth"));
  Azimuth->setRange(0, 360);
  Azimuth->setGeometry(456, 44, 80, 22);
  azimuthLabel->setBuddy(Azimuth);
  auto* sizeLabel = new QLabel(QStringLiteral("Arrow Size"), this);
  sizeLabel->setGeometry(456, 76, 90, 18);
  NorthArrowSize = new QSpinBox(this);
  NorthArrowSize->setObjectName(QStringLiteral("NorthArrowSize"));
  NorthArrowSize->setRange(0, 1000);
  NorthArrowSize->setGeometry(456, 96, 80, 22);
  sizeLabel->setBuddy(NorthArrowSize);

  MakeNavigation(this,
                 {QStringLiteral("Display first bitmap"), QStringLiteral("Display previous bitmap"),
                  QStringLiteral("Display next bitmap"), QStringLiteral("Display last bitmap"),
                  QStringLiteral("Add a new bitmap"), QStringLiteral("Delete this bitmap")},
                 184, 236);
  MakeButtons(150, 320, QStringLiteral("Press to save changes and exit"),
              QStringLiteral("Press to exit without saving changes"),
              QStringLiteral("Press for more information on using this form"));

  // The signal gives row before column and the handler takes column before row, so the arguments
  // are swapped here.
  connect(StringGrid1, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int) { StringGrid1SelectCell(column, row); });
  // Every change of the text: a new value, and what the user types that is
  // no number yet (the box's own signal skips that).
  connect(NorthArrowSize, &QSpinBox::textChanged, this, [this] { NorthArrowSizebChange(); });
  connect(Azimuth, &QSpinBox::textChanged, this, [this] { AzimuthChange(); });
  // These watch the line edit inside each spin box, which also reports text the box does not
  // accept yet. A handler may therefore run twice for one change, which is harmless because it
  // writes the same value again.
  connect(NorthArrowSize->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, [this] { NorthArrowSizebChange(); });
  connect(Azimuth->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, [this] { AzimuthChange(); });
}

void TNorthArrowForm::FormActivate() {
  PreviewImage->setFont(ArrowFont(10));
  ShowCurrentRow();
}

void TNorthArrowForm::StringGrid1SelectCell(int column, int row) {
  // Qt reports -1 when the table has no current cell; the remembered cell then stays as it is.
  if (row < 0 || column < 0) return;
  SelectedRow = row;
  SelectedCol = column;
  DrawArrowPreview();
}

namespace {
// The number a spin edit's text gives its record at once: 0 while it is
// empty or a lone "-", or holds no number.
int SpinTextValue(const QSpinBox& box) {
  const QString text = box.cleanText();
  if (text.isEmpty() || text == QStringLiteral("-")) return 0;
  int v = 0;
  return TextToInteger(text, v) ? v : 0;
}
} // namespace

// Writes to the record at once instead of waiting for StoreCurrentRow, because the preview takes
// its size from there. An emptied box gives size 0 and so a blank preview.
void TNorthArrowForm::NorthArrowSizebChange() {
  if (SArrow* a = Current()) a->Size = SpinTextValue(*NorthArrowSize);
  DrawArrowPreview();
}

void TNorthArrowForm::AzimuthChange() {
  if (SArrow* a = Current()) a->Azimuth = SpinTextValue(*Azimuth);
  DrawArrowPreview();
}

void TNorthArrowForm::DrawArrowPreview() {
  const QSize size = PreviewImage->size();
  // QPainter cannot paint on an image without pixels, so an empty label gets a 1 x 1 image.
  QImage image(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
  image.fill(Qt::white);
  const SArrow* a = Current();
  const int code = SelectedCode();
  // Without a record, or with size 0, the picture stays plain white.
  if (a && a->Size > 0) {
    QPainter p(&image);
    const QFont font = ArrowFont(a->Size);
    const QFontMetrics fm(font, &image);
    const QString glyph(NorthArrowGlyph(code));
    // The shift to the left is 0.6 of the advance width, a little more than half. With an advance
    // of 50 it is 30, so in an image 164 wide the text starts at 82 - 30 = 52.
    const int glyphWidth = int(fm.horizontalAdvance(glyph) * 1.2 * 0.5);
    const int halfHeight = fm.height() / 2;
    p.setFont(font);
    p.setPen(Qt::black);
    // Turned clockwise by the azimuth about the text's top-left corner.
    p.translate(image.width() / 2 - glyphWidth, image.height() / 2 - halfHeight);
    p.rotate(a->Azimuth);
    // drawText places the baseline, so going down by the ascent puts the top of the text at the
    // turning point.
    p.drawText(0, fm.ascent(), glyph);
  }
  PreviewImage->setPixmap(QPixmap::fromImage(image));
}

QImage TNorthArrowForm::PreviewPicture() const { return PreviewImage->pixmap().toImage(); }

void TNorthArrowForm::ShowCurrentRow() {
  const SArrow* a = Current();
  if (!a) return;
  // Setting the spin boxes below runs handlers that write into this same record, so the values to
  // show are taken from a copy.
  const SArrow shown = *a;
  // A code outside 1 to 9 shows as design 1. Code 6 gives row 1, column 2, and SelectedCode turns
  // that back into 6.
  const int code = shown.Code >= 1 && shown.Code <= 9 ? shown.Code : 1;
  // Set directly as well, because the table sends no signal when the cell is already the current
  // one.
  SelectedRow = (code - 1) / 3;
  SelectedCol = (code - 1) % 3;
  StringGrid1->setCurrentCell(SelectedRow, SelectedCol);
  NorthArrowSize->setValue(shown.Size);
  Azimuth->setValue(shown.Azimuth);
  Grid->SetCell(1, 1, QString::number(shown.X));
  Grid->SetCell(1, 2, QString::number(shown.Y));
  const QFontMetrics fm(ArrowFont(shown.Size));
  const QString glyph(NorthArrowGlyph(code));
  // Width and height are half the glyph's measures in the arrow's font, worked out anew on each
  // showing and not taken from the record.
  Grid->SetCell(1, 3, QString::number(fm.horizontalAdvance(glyph) / 2));
  Grid->SetCell(1, 4, QString::number(fm.height() / 2));
  DrawArrowPreview();
}

// Returns false when a cell is empty or a number cannot be read. All reading is done before the
// first assignment, so a refusal here changes nothing in the record. With no current record there
// is nothing to store, and that counts as success.
bool TNorthArrowForm::StoreCurrentRow() {
  SArrow* a = Current();
  if (!a) return true;
  for (int row = 1; row <= 4; ++row)
    if (Grid->Cell(1, row).isEmpty()) return false;
  double x = 0, y = 0;
  int size = 0, azimuth = 0;
  // Only the centre is read from the grid; the Width and Height cells need to be filled but their
  // contents are not used.
  if (!ReadReal(Grid->Cell(1, 1), x) || !ReadReal(Grid->Cell(1, 2), y)) return false;
  if (!ReadInteger(NorthArrowSize->cleanText(), size) || !ReadInteger(Azimuth->cleanText(), azimuth)) return false;
  a->Code = SelectedCode();
  // The fraction is cut toward zero, so 12.5 is stored as 12 and -3.7 as -3.
  a->X = CentreValue(x);
  a->Y = CentreValue(y);
  a->Size = size;
  a->Azimuth = azimuth;
  return true;
}

void TNorthArrowForm::emptyCells() {
  for (int row = 1; row <= 4; ++row) Grid->SetCell(1, row, QString());
}

// The new arrow goes last and becomes the current one. Its position cells start empty, and
// StoreCurrentRow refuses the record until they are filled.
void TNorthArrowForm::AppendNew() {
  SArrow a;
  a.Size = 10;
  a.Azimuth = 0;
  a.Code = 1;
  Items.push_back(a);
  CurrentIndex = Count() - 1;
  emptyCells();
}

void TNorthArrowForm::ShowEmpty() { emptyCells(); }

} // namespace mapwerk
