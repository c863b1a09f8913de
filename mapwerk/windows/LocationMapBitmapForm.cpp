/*
 * Edits the map's pictures one record at a time, by centre, size and file name, with a preview
 * beside them. The grid holds whole numbers for centre and size, from which StoreCurrentRow
 * computes the stored rectangle; GridSetEditText runs the same sums on typed text to keep the edge
 * labels current. Names come from the box or the file chooser and are checked by RefuseFileName
 * before they are taken. LoadPreview reads the file and FitPreview places it in the frame.
 */
#include "LocationMapBitmapForm.h"

#include "Dialogs.h"
#include "StringGrid.h"

#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

namespace mapwerk {

namespace {
// The order is fixed: entry i labels grid row i + 1, and both StoreCurrentRow and GridSetEditText
// read the rows as x, y, width, height.
const char* const RowNames[] = {"Center X", "Center Y", "Width", "Height"};

QString TwoDecimals(double v) { return QString::number(v, 'f', 2); }

// The chooser's filter in its stored form: description and patterns in
// pairs separated by vertical bars.
const char* const kFilter =
    "All (*.gif;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.bmp;*.ico;*.emf;*.wmf|CompuServe GIF Image (*.gif)|*.gif|"
    "Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
} // namespace

// Places a picture of w by h in the box without ever enlarging it, keeping its proportions when it
// must shrink. In a box of 312 by 180 the usable area is 308 by 176. A picture of 200 by 100 fits
// and is centred at (56, 40).
QRect FitPreviewRect(int boxW, int boxH, int w, int h) {
  const int sw = boxW - 4, sh = boxH - 4;
  if (w <= sw && h <= sh) return QRect(int((boxW - w) * 0.5), int((boxH - h) * 0.5), w, h);
  // Comes before the divisions below, which would otherwise divide by a zero side of the box or
  // the picture. A box side of 4 or less yields 0, not a negative size.
  if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return QRect(0, 0, std::max(sw, 0), std::max(sh, 0));
  const double rW = double(w) / sw, rH = double(h) / sh;
  // The side that overshoots more fills its space and the other shrinks with it. For 616 by 176
  // the ratios are 2 and 1, so the height becomes 176 * 1 / 2 = 88 and the result is 308 by 88 at
  // (0, 44).
  if (rW > rH) {
    const int height = int(sh * rH / rW);
    return QRect(0, int((sh - height) * 0.5), sw, height);
  }
  const int width = int(sw * rW / rH);
  return QRect(int((sw - width) * 0.5), 0, width, sh);
}

QString TLocationMapBitmapForm::PictureFilter() {
  // Qt wants "description (patterns separated by blanks)" joined by ";;".
  const QStringList parts = QString::fromLatin1(kFilter).split(QLatin1Char('|'));
  QStringList filters;
  // Steps through description and patterns together; a last part without a partner is skipped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    // The stored description already ends with its patterns in brackets. They are cut off here
    // because the patterns are appended again below, with blanks for semicolons: "All
    // (*.gif;*.bmp;...)" becomes "All (*.gif *.bmp ...)".
    if (open > 0) description = description.left(open).trimmed();
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

TLocationMapBitmapForm::TLocationMapBitmapForm(QWidget* owner)
    : TMapTableDialogOf<SDBitmap>(owner, QStringLiteral("Bitmap Information"), plat::HelpContext::MapBitmaps) {
  setObjectName(QStringLiteral("LocationMapBitmapForm"));
  setFixedSize(520, 330);
  GuardedNavigation = true;

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setGeometry(6, 6, 508, 280);
  auto* sheet = new QWidget;
  PageControl->addTab(sheet, QStringLiteral("Bitmaps"));

  auto* heading = new QLabel(QStringLiteral("Bitmap Information"), sheet);
  heading->setGeometry(8, 4, 200, 18);
  Grid = new TStringGrid(2, 5, sheet);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setGeometry(8, 24, 164, 95);
  Grid->SetCell(0, 0, QStringLiteral("Border"));
  Grid->SetCell(1, 0, QStringLiteral("Position"));
  for (int i = 0; i < 4; ++i) Grid->SetCell(0, i + 1, QLatin1String(RowNames[i]));
  Grid->OnSetEditText = [this](int, int, const QString&) { GridSetEditText(); };

  auto* rectHeading = new QLabel(QStringLiteral("Rectangle Information"), sheet);
  QFont underlined = rectHeading->font();
  underlined.setUnderline(true);
  rectHeading->setFont(underlined);
  rectHeading->setGeometry(8, 126, 160, 18);
  const char* const valueNames[] = {"Left:  ", "Right:", "Top:", "Bottom:"};
  QLabel* values[4];
  for (int i = 0; i < 4; ++i) {
    auto* caption = new QLabel(QLatin1String(valueNames[i]), sheet);
    caption->setGeometry(8, 148 + i * 18, 50, 18);
    values[i] = new QLabel(sheet);
    values[i]->setGeometry(60, 148 + i * 18, 100, 18);
  }
  ValueLeft = values[0];
  ValueRight = values[1];
  ValueTop = values[2];
  ValueBottom = values[3];
  ValueLeft->setObjectName(QStringLiteral("ValueLeft"));
  ValueRight->setObjectName(QStringLiteral("ValueRight"));
  ValueTop->setObjectName(QStringLiteral("ValueTop"));
  ValueBottom->setObjectName(QStringLiteral("ValueBottom"));

  auto* fileLabel = new QLabel(QStringLiteral("File Name:"), sheet);
  fileLabel->setGeometry(184, 4, 80, 18);
  FileName = new QLineEdit(sheet);
  FileName->setObjectName(QStringLiteral("FileName"));
  FileName->setToolTip(QStringLiteral("Name of bitmap file"));
  FileName->setGeometry(184, 24, 280, 22);
  fileLabel->setBuddy(FileName);
  FileNameBtn = new QPushButton(QStringLiteral("..."), sheet);
  FileNameBtn->setObjectName(QStringLiteral("FileNameBtn"));
  FileNameBtn->setToolTip(QStringLiteral("Press to select a bitmap file"));
  FileNameBtn->setGeometry(468, 23, 28, 24);
  FileNameBtn->setAutoDefault(false);

  ScrollBox1 = new QFrame(sheet);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setFrameShape(QFrame::StyledPanel);
  ScrollBox1->setGeometry(184, 54, 312, 180);
  PreviewImage = new QLabel(ScrollBox1);
  PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
  PreviewImage->setToolTip(QStringLiteral("Preview of bitmap"));
  // The label stretches the pixmap to its own size, so fitting a picture means only setting the
  // label's geometry; the proportions rest on FitPreviewRect.
  PreviewImage->setScaledContents(true);
  PreviewImage->hide();

  MakeNavigation(sheet,
                 {QStringLiteral("Display first bitmap"), QStringLiteral("Display previous bitmap"),
                  QStringLiteral("Display next bitmap"), QStringLiteral("Display last bitmap"),
                  QStringLiteral("Add a new bitmap"), QStringLiteral("Delete this bitmap")},
                 8, 226);
  MakeButtons(130, 296, QStringLiteral("Press to save changes and exit"),
              QStringLiteral("Press to exit without saving changes"),
              QStringLiteral("Press for more information on using this form"));
  connect(FileNameBtn, &QPushButton::clicked, this, [this] { FileNameBtnClick(); });
}

bool TLocationMapBitmapForm::LoadPreview(const QString& fileName) {
  // An empty name and the text "0" both stand for no file and are passed over without a message.
  if (fileName.isEmpty() || fileName == QStringLiteral("0")) return false;
  // Only a regular file is read: a folder, a device or a pipe named in a
  // stored record is reported like any other unreadable picture.
  const QFileInfo info(fileName);
  QImage image;
  QString problem;
  if (!info.exists())
    problem = QStringLiteral("Cannot open file \"%1\". The file does not exist.").arg(fileName);
  else if (!info.isFile())
    problem = QStringLiteral("Cannot open file \"%1\". It is not a file.").arg(fileName);
  else {
    QImageReader reader(fileName);
    if (!reader.read(&image)) problem = QStringLiteral("Cannot load the picture \"%1\". %2").arg(fileName, reader.errorString());
  }
  if (!problem.isEmpty()) {
    plat::MessageBox(problem, QStringLiteral("Error - Bitmap"), plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  }
  // The pixmap has to be set before FitPreview, which takes the picture's size from the label.
  PreviewImage->setPixmap(QPixmap::fromImage(image));
  FitPreview();
  PreviewImage->show();
  return true;
}

void TLocationMapBitmapForm::FitPreview() {
  const QPixmap pixmap = PreviewImage->pixmap();
  if (pixmap.isNull()) return;
  PreviewImage->setGeometry(FitPreviewRect(ScrollBox1->width(), ScrollBox1->height(), pixmap.width(), pixmap.height()));
}

// Width and height are worked out from the stored rectangle, whichever way round its edges lie,
// and cut to whole units: edges at 10 and 50.5 show a width of 40. The labels below show the edges
// themselves with two decimals.
void TLocationMapBitmapForm::ShowCurrentRow() {
  const SDBitmap* b = Current();
  if (!b) return;
  FileName->setText(b->FileName);
  Grid->SetCell(1, 1, QString::number(b->X));
  Grid->SetCell(1, 2, QString::number(b->Y));
  Grid->SetCell(1, 3, QString::number(int(std::fabs(b->Rect.Left - b->Rect.Right))));
  Grid->SetCell(1, 4, QString::number(int(std::fabs(b->Rect.Bottom - b->Rect.Top))));
  ValueLeft->setText(TwoDecimals(b->Rect.Left));
  ValueRight->setText(TwoDecimals(b->Rect.Right));
  ValueTop->setText(TwoDecimals(b->Rect.Top));
  ValueBottom->setText(TwoDecimals(b->Rect.Bottom));
  // LoadPreview returns early for these names without touching the label, so the picture of the
  // record shown before must be hidden here.
  if (b->FileName.isEmpty() || b->FileName == QStringLiteral("0"))
    PreviewImage->hide(); // no file: no picture
  else
    LoadPreview(b->FileName);
}

// Every check comes before the first assignment, so a refused row leaves its record unchanged.
// Having no record counts as success.
bool TLocationMapBitmapForm::StoreCurrentRow() {
  SDBitmap* b = Current();
  if (!b) return true;
  for (int row = 1; row <= 4; ++row)
    if (Grid->Cell(1, row).isEmpty()) return false;
  int v[4];
  for (int row = 1; row <= 4; ++row)
    if (!ReadInteger(Grid->Cell(1, row), v[row - 1])) return false;
  // A typed name the map cannot store keeps the dialog on this picture.
  if (TBitmapClass::RefuseFileName(FileName->text(), this)) {
    FileName->setFocus();
    return false;
  }
  const int x = v[0], y = v[1], w = v[2], h = v[3];
  b->FileName = FileName->text();
  b->Stretch = false;
  b->AspectRatio = false;
  b->X = x;
  b->Y = y;
  // Y grows upwards, so Top is the larger value. A centre of (100, 50) with size 40 by 20 gives
  // Left 80, Right 120, Top 60 and Bottom 40.
  b->Rect.Left = float(x - w * 0.5);
  b->Rect.Right = float(x + w * 0.5);
  b->Rect.Top = float(y + h * 0.5);
  b->Rect.Bottom = float(y - h * 0.5);
  return true;
}

// Updates the labels alone; the record keeps its rectangle until StoreCurrentRow. All four cells
// must be readable before any label changes, so the labels never mix old and new edges.
void TLocationMapBitmapForm::GridSetEditText() {
  // Cells not filled in yet (a new picture) leave the labels quietly.
  for (int row = 1; row <= 4; ++row)
    if (Grid->Cell(1, row).trimmed().isEmpty()) return;
  double v[4];
  for (int row = 1; row <= 4; ++row)
    if (!ReadReal(Grid->Cell(1, row), v[row - 1])) return;
  const double x = v[0], y = v[1], w = v[2], h = v[3];
  ValueLeft->setText(TwoDecimals(x - w * 0.5));
  ValueRight->setText(TwoDecimals(x + w * 0.5));
  ValueTop->setText(TwoDecimals(y + h * 0.5));
  ValueBottom->setText(TwoDecimals(y - h * 0.5));
}

// Puts the chosen name into the box only; the record takes it in StoreCurrentRow. The dialog opens
// at the current file unless the box holds "0".
void TLocationMapBitmapForm::FileNameBtnClick() {
  plat::FileDialogRequest request;
  request.kind = plat::FileDialogKind::Open;
  const QString current = FileName->text();
  if (current != QStringLiteral("0")) {
    request.folder = QFileInfo(current).absolutePath();
    request.fileName = current;
  }
  request.filter = PictureFilter();
  const QString chosen = plat::ChooseFile(request, this);
  if (chosen.isEmpty()) return;
  // A name the map cannot store is not taken: the box keeps the one it had.
  if (TBitmapClass::RefuseFileName(chosen, this)) return;
  // The name stays in the box even when its picture cannot be loaded, as the result of LoadPreview
  // is not used.
  FileName->setText(chosen);
  LoadPreview(chosen);
}

void TLocationMapBitmapForm::emptyCells() {
  for (int row = 1; row <= 4; ++row) Grid->SetCell(1, row, QString());
}

// The cells start blank instead of at zero, so StoreCurrentRow refuses the new picture until all
// four are filled in.
void TLocationMapBitmapForm::AppendNew() {
  SDBitmap b;
  b.FileName = QString();
  Items.push_back(b);
  CurrentIndex = Count() - 1;
  emptyCells();
}

void TLocationMapBitmapForm::ShowEmpty() { emptyCells(); }

} // namespace mapwerk
