/*
 * Edits a list of page pictures one at a time, with a preview and a position grid whose rows
 * depend on the two radio groups. ShowBitmap fills the controls from the record at BitmapIndex;
 * StoreBitmap checks them and writes them back before a step, an insert or Ok. loadPreview sets
 * picture_, w_ and h_ together, and those pixel sizes feed both the preview and the computed
 * bottom edge. StoreBitmap can also delete the current record, so code running after it must look
 * at the list and index afresh. Records hold hundredths, the grid holds text.
 */
#include "editor/LogBitmapsForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "Units.h"
#include "editor/PageObjectFormParts.h"
#include "model/FileLookup.h"
#include "RecordStepping.h"
#include "RecordNavigator.h"

#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <cmath>

using namespace recordstep;

namespace {

// Cuts towards zero: 2.7 gives 2 and -2.7 gives -2. v must fit in an int.
int Trunc(double v) { return int(std::trunc(v)); }

enum { No = 0, Yes = 1 };

} // namespace

QString TLogBitmapsForm::PictureFilter() {
  return QStringLiteral("All (*.gif *.bmp *.ico *.emf *.wmf);;CompuServe GIF Image (*.gif);;Bitmaps (*.bmp);;"
                        "Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)");
}

TLogBitmapsForm::TLogBitmapsForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("LogBitmapsForm"));
  setWindowTitle(QStringLiteral("Bitmap Information"));
  setFixedSize(470, 330);

  auto* fileLabel = new QLabel(QStringLiteral("File Name:"), this);
  fileLabel->setGeometry(8, 10, 70, 20);
  FileName = new QLineEdit(this);
  FileName->setObjectName(QStringLiteral("FileName"));
  FileName->setToolTip(QStringLiteral("Name of bitmap file"));
  FileName->setGeometry(80, 8, 340, 22);
  FileNameBtn = FormButton(this, "FileNameBtn", QStringLiteral("..."), QStringLiteral("Press to select a bitmap file"), 426,
                       7, 36);

  Stretch = new TRadioGroup(QStringLiteral("Stretch Bitmap"), {QStringLiteral("No"), QStringLiteral("Yes")}, this);
  Stretch->setObjectName(QStringLiteral("Stretch"));
  Stretch->setToolTip(QStringLiteral("Select yes to stretch bitmap to borders"));
  Stretch->setGeometry(8, 40, 120, 56);
  AspectRatio =
      new TRadioGroup(QStringLiteral("Maintain Aspect Ratio"), {QStringLiteral("No"), QStringLiteral("Yes")}, this);
  AspectRatio->setObjectName(QStringLiteral("AspectRatio"));
  AspectRatio->setToolTip(QStringLiteral("Select yes to maintain aspect ratio"));
  AspectRatio->setGeometry(136, 40, 140, 56);

  Grid = new TStringGrid(2, 5, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setToolTip(QStringLiteral("Position of the bitmap"));
  Grid->setGeometry(8, 104, 164, 98);
  Grid->SetCell(0, 0, QStringLiteral("Border"));
  Grid->SetCell(1, 0, QStringLiteral("Position"));
  Grid->SetCell(0, 1, QStringLiteral("Left"));
  Grid->SetCell(0, 2, QStringLiteral("Right"));
  Grid->SetCell(0, 3, QStringLiteral("Top"));

  WidthLabel = new QLabel(QStringLiteral("Width: "), this);
  WidthLabel->setObjectName(QStringLiteral("WidthLabel"));
  WidthLabel->setGeometry(8, 210, 120, 18);
  HeightLabel = new QLabel(QStringLiteral("Height: "), this);
  HeightLabel->setObjectName(QStringLiteral("HeightLabel"));
  HeightLabel->setGeometry(8, 228, 120, 18);
  BottomLabel = new QLabel(QStringLiteral("Bottom: "), this);
  BottomLabel->setObjectName(QStringLiteral("BottomLabel"));
  BottomLabel->setGeometry(8, 246, 160, 18);

  ImagePanel = new QFrame(this);
  ImagePanel->setObjectName(QStringLiteral("ImagePanel"));
  ImagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ImagePanel->setGeometry(286, 40, 176, 176);
  PreviewImage = new QLabel(ImagePanel);
  PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
  PreviewImage->setToolTip(QStringLiteral("Preview of bitmap"));
  PreviewImage->setScaledContents(true);
  PreviewImage->hide();

  TRecordNavigator::Options nav;
  nav.Hints = {QStringLiteral("Display first bitmap"), QStringLiteral("Display previous bitmap"),
               QStringLiteral("Display next bitmap"), QStringLiteral("Display last bitmap"),
               QStringLiteral("Add a new bitmap"), QStringLiteral("Delete this bitmap")};
  Navigator = new TRecordNavigator(nav, this);
  Navigator->move(8, 272);
  StartBtn = Navigator->StartBtn;
  PrevBtn = Navigator->PrevBtn;
  NextBtn = Navigator->NextBtn;
  EndBtn = Navigator->EndBtn;
  InsertBtn = Navigator->InsertBtn;
  DeleteBtn = Navigator->DeleteBtn;

  OkBtn = FormButton(this, "OkBtn", QStringLiteral("Ok"), QStringLiteral("Press to save changes and exit"), 220, 298);
  OkBtn->setDefault(true);
  CancelBtn = FormButton(this, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Press to exit without saving changes"),
                     303, 298);
  HelpBtn = FormButton(this, "HelpBtn", QStringLiteral("Help"),
                   QStringLiteral("Press for more information on using this form"), 386, 298);

  Stretch->SetItemIndex(Yes);
  AspectRatio->SetItemIndex(Yes);
  applyLayout();

  Stretch->OnClick = [this] { StretchClick(); };
  AspectRatio->OnClick = [this] { AspectRatioClick(); };
  Grid->OnSetEditText = [this](int c, int r, const QString& t) { GridSetEditText(c, r, t); };
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(FileNameBtn, &QPushButton::clicked, this, [this] { FileNameBtnClick(); });
  connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtnClick(); });
  connect(PrevBtn, &QPushButton::clicked, this, [this] { PrevBtnClick(); });
  connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
  connect(EndBtn, &QPushButton::clicked, this, [this] { EndBtnClick(); });
  connect(InsertBtn, &QPushButton::clicked, this, [this] { InsertBtnClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
}

void TLogBitmapsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Switches the grid between three forms without touching the values in column 1. Counting the
// header, it shows three rows for a centre point, four for stretching with a computed bottom, and
// five when the user enters the bottom. Each extra row adds 19 to the height: 60, 79, 98.
void TLogBitmapsForm::applyLayout() {
  const bool stretch = Stretch->ItemIndex() == Yes;
  const bool aspect = AspectRatio->ItemIndex() == Yes;
  if (!stretch) {
    Grid->SetVisibleRows(3, 60);
    Grid->SetCell(0, 0, QStringLiteral("Location"));
    Grid->SetCell(0, 1, QStringLiteral("Center X"));
    Grid->SetCell(0, 2, QStringLiteral("Center Y"));
    AspectRatio->setVisible(false);
    BottomLabel->setVisible(false);
    return;
  }
  Grid->SetCell(0, 0, QStringLiteral("Border"));
  Grid->SetCell(0, 1, QStringLiteral("Left"));
  Grid->SetCell(0, 2, QStringLiteral("Right"));
  Grid->SetCell(0, 3, QStringLiteral("Top"));
  AspectRatio->setVisible(true);
  if (aspect) {
    Grid->SetVisibleRows(4, 79);
    BottomLabel->setVisible(true);
  } else {
    Grid->SetVisibleRows(5, 98);
    Grid->SetCell(0, 4, QStringLiteral("Bottom"));
    BottomLabel->setVisible(false);
  }
}

void TLogBitmapsForm::loadPreview(const QString& file) {
  // Dropping the old picture first means that a file that is not found ends in the same null state
  // as one that cannot be read.
  picture_ = QImage();
  // The file is found as the page painter finds it: under its stored path,
  // else by its name in the bitmap folder (regular files only).
  const QString found = PageBitmapFile(file, BitmapFolder);
  if (!found.isEmpty()) {
    QImageReader reader(found);
    reader.setDecideFormatFromContent(true);
    picture_ = reader.read();
  }
  // Zero in w_ and h_ marks an unmeasured picture; FitPreview and Proportions both test for it.
  w_ = picture_.isNull() ? 0 : picture_.width();
  h_ = picture_.isNull() ? 0 : picture_.height();
  if (picture_.isNull()) {
    PreviewImage->clear();
    WidthLabel->setText(QStringLiteral("Width: "));
    HeightLabel->setText(QStringLiteral("Height: "));
  } else {
    PreviewImage->setPixmap(QPixmap::fromImage(picture_));
    WidthLabel->setText(QStringLiteral("Width: ") + QString::number(w_));
    HeightLabel->setText(QStringLiteral("Height: ") + QString::number(h_));
  }
  FitPreview();
  PreviewImage->setVisible(!picture_.isNull());
}

void TLogBitmapsForm::FitPreview() {
  const int PW = ImagePanel->width(), PH = ImagePanel->height();
  if (w_ <= 0 || h_ <= 0) return;
  // A picture that fits with 4 pixels to spare is shown in its own size and centred: 100 by 50 in
  // the 176 by 176 panel lands at (38, 63).
  if (w_ <= PW - 4 && h_ <= PH - 4) {
    PreviewImage->setScaledContents(false);
    PreviewImage->setGeometry((PW - w_) / 2, (PH - h_) / 2, w_, h_);
    return;
  }
  PreviewImage->setScaledContents(true);
  const double rW = double(w_) / (PW - 4), rH = double(h_) / (PH - 4);
  // The larger ratio decides which side fills the 172 pixels available. A 500 by 300 picture is
  // limited by its width: the height is 172 * 300 / 500, cut to 103, and the top is (172 - 103) /
  // 2 = 34.
  if (rW > rH) {
    const int height = Trunc((PH - 4) * rH / rW);
    PreviewImage->setGeometry(0, (PH - 4 - height) / 2, PW - 4, height);
  } else {
    const int width = Trunc((PW - 4) * rW / rH);
    PreviewImage->setGeometry((PW - 4 - width) / 2, 0, width, PH - 4);
  }
}

void TLogBitmapsForm::showDefaults() {
  FileName->clear();
  Stretch->SetItemIndex(Yes);
  AspectRatio->SetItemIndex(Yes);
  picture_ = QImage();
  w_ = h_ = 0;
  PreviewImage->clear();
  PreviewImage->hide();
  WidthLabel->setText(QStringLiteral("Width: "));
  HeightLabel->setText(QStringLiteral("Height: "));
  for (int row = 1; row <= 4; ++row) Grid->SetCell(1, row, QString());
  applyLayout();
  ShowAspectBottom();
}

void TLogBitmapsForm::FormActivate() {
  // An empty list gets a blank record so that there is one to fill in at once. If the form stays
  // blank, StoreBitmap removes the record again without asking.
  if (Bitmaps.empty()) {
    Bitmaps.push_back(SBitmap{});
    BitmapIndex = 0;
    showDefaults();
    return;
  }
  if (!hasBitmap()) BitmapIndex = 0;
  ShowBitmap();
}

void TLogBitmapsForm::ShowBitmap() {
  if (!hasBitmap()) return;
  const SBitmap& b = Bitmaps[BitmapIndex];
  FileName->setText(b.FileName);
  Stretch->SetItemIndex(b.Stretch ? Yes : No);
  AspectRatio->SetItemIndex(b.AspectRatio ? Yes : No);
  // Rows 1 and 2 hold Left and Right for a stretched picture, but the centre for one in its own
  // size.
  if (b.Stretch) {
    Grid->SetCell(1, 1, HundredthsText(b.Left));
    Grid->SetCell(1, 2, HundredthsText(b.Right));
    Grid->SetCell(1, 3, HundredthsText(b.Top));
    Grid->SetCell(1, 4, HundredthsText(b.Bottom));
  } else {
    Grid->SetCell(1, 1, HundredthsText(b.X));
    Grid->SetCell(1, 2, HundredthsText(b.Y));
    Grid->SetCell(1, 3, QString());
    Grid->SetCell(1, 4, QString());
  }
  // The preview comes before ShowAspectBottom, which needs the new w_ and h_; otherwise the
  // proportions of the previous picture would be used.
  loadPreview(b.FileName);
  applyLayout();
  if (b.Stretch && b.AspectRatio) ShowAspectBottom();
}

// Yields pixels if the picture was measured, else hundredths from the record, so a caller that
// needs only the ratio can ignore the unit. True means both values are above zero, so dividing by
// w is allowed. On false, w and h may still have been changed.
bool TLogBitmapsForm::Proportions(double& w, double& h) const {
  if (w_ > 0 && h_ > 0) {
    w = w_, h = h_;
    return true;
  }
  // A picture that could not be measured keeps the size it has on the page.
  if (!hasBitmap()) return false;
  const SBitmap& b = Bitmaps[BitmapIndex];
  w = double(b.Right) - b.Left;
  h = double(b.Bottom) - b.Top;
  return w > 0 && h > 0;
}

void TLogBitmapsForm::ShowAspectBottom() {
  double w = 0, h = 0;
  if (Bitmaps.empty() || !Proportions(w, h)) {
    BottomLabel->setText(QStringLiteral("Bottom: "));
    return;
  }
  const double L = TextToDoubleOr(Grid->Cell(1, 1), 0.0);
  const double R = TextToDoubleOr(Grid->Cell(1, 2), 0.0);
  const double T = TextToDoubleOr(Grid->Cell(1, 3), 0.0);
  // Cut to two decimals, matching what StoreBitmap writes. With Left 1, Right 4, Top 2 and a
  // picture of 900 by 700 pixels, 2 + 3 * 700 / 900 is 4.333 and the label shows 4.33.
  const double bottom = Trunc((T + (R - L) * h / w) * 100.0) * 0.01;
  BottomLabel->setText(QStringLiteral("Bottom: ") + GeneralText(bottom));
}

// Returns false only when the user wants to correct the entry. True means that the record was
// written, that there was none, or that it was deleted, so the list may be shorter or empty
// afterwards.
bool TLogBitmapsForm::StoreBitmap() {
  if (!hasBitmap()) return true;
  const bool stretch = Stretch->ItemIndex() == Yes;
  const bool aspect = AspectRatio->ItemIndex() == Yes;
  QString c[5];
  double n[5] = {};
  for (int row = 1; row <= 4; ++row) {
    c[row] = Grid->Cell(1, row);
    n[row] = TextToDoubleOr(c[row], 0.0);
  }
  // A centre needs only two filled cells. Stretching also needs a top and Right above Left, and an
  // entered bottom must exceed the top; equal edges, such as 4 and 4, are refused.
  bool refused = c[1].isEmpty() || c[2].isEmpty();
  if (stretch) refused = refused || c[3].isEmpty() || n[2] <= n[1];
  if (stretch && !aspect) refused = refused || c[4].isEmpty() || n[4] <= n[3];
  if (refused) {
    if (!FileName->text().isEmpty()) {
      const int answer = plat::MessageBox(
          QStringLiteral("The location of the bitmap has not been entered properly. Correct entry?"),
          QStringLiteral("Error - Location not entered"), plat::MB_YESNO | plat::MB_ICONERROR, this);
      if (answer == plat::IDYES) return false;
    }
    // DeleteBtnClick also fills the controls with another record or the defaults, so c and n no
    // longer match them and nothing more may be written.
    DeleteBtnClick();
    return true;
  }
  // The picture's size in pixels, or, when it could not be measured, the
  // size the picture has on the page now (never shrunk to nothing).
  double w = 0, h = 0;
  // Must run before the record is changed, because Proportions may fall back on its old edges.
  const bool sized = Proportions(w, h);
  SBitmap& b = Bitmaps[BitmapIndex];
  b.FileName = FileName->text();
  b.Stretch = stretch;
  b.AspectRatio = aspect;
  if (stretch) {
    b.Left = TextToHundredths(c[1], b.Left);
    b.Right = TextToHundredths(c[2], b.Right);
    b.Top = TextToHundredths(c[3], b.Top);
    if (!aspect)
      b.Bottom = TextToHundredths(c[4], b.Bottom);
    else if (sized)
      b.Bottom = Trunc(b.Top + double(b.Right - b.Left) * h / w);
    else
      // A new picture that could not be read has no proportions: a square.
      b.Bottom = b.Top + (b.Right - b.Left);
  } else {
    b.X = TextToHundredths(c[1], b.X);
    b.Y = TextToHundredths(c[2], b.Y);
    // One pixel counts as one hundredth here, so a picture 300 pixels wide becomes 300 wide in the
    // record.
    const int width = sized ? Trunc(w) : b.Right - b.Left;
    const int height = sized ? Trunc(h) : b.Bottom - b.Top;
    // Right is Left plus the width, not X plus half of it, so cutting does not alter the size: X =
    // 500 and width 301 give Left 349 and Right 650.
    b.Left = Trunc(b.X - width * 0.5);
    b.Right = b.Left + width;
    b.Top = Trunc(b.Y - height * 0.5);
    b.Bottom = b.Top + height;
  }
  return true;
}

void TLogBitmapsForm::OkBtnClick() {
  if (!StoreBitmap()) return;
  plat::SetModalResult(*this, plat::mrOk);
}

void TLogBitmapsForm::moveTo(int index) {
  // A store may have dropped the picture: stay within the list.
  if (Bitmaps.empty()) return;
  BitmapIndex = std::clamp(index, 0, int(Bitmaps.size()) - 1);
  ShowBitmap();
}

void TLogBitmapsForm::stepTo(Step step) {
  // CanStep is asked first, so a button with nowhere to go neither checks nor drops the current
  // entry. The index and size are read again after storing, since that can delete a record.
  if (!CanStep(BitmapIndex, int(Bitmaps.size()), step) || !StoreBitmap()) return;
  moveTo(StepIndex(BitmapIndex, int(Bitmaps.size()), step));
}

void TLogBitmapsForm::StartBtnClick() { stepTo(Step::First); }
void TLogBitmapsForm::PrevBtnClick() { stepTo(Step::Prev); }
void TLogBitmapsForm::NextBtnClick() { stepTo(Step::Next); }
void TLogBitmapsForm::EndBtnClick() { stepTo(Step::Last); }

void TLogBitmapsForm::InsertBtnClick() {
  if (!StoreBitmap()) return;
  const QString file =
      plat::GetOpenFileName(QStringLiteral("Open"), BitmapFolder, PictureFilter(), this);
  if (file.isEmpty()) return;
  FileName->setText(file);
  loadPreview(file);
  // The record starts blank; the file name and choices wait in the controls until StoreBitmap
  // runs. It must be the current one before ShowAspectBottom, since Proportions reads it when the
  // file could not be measured.
  Bitmaps.push_back(SBitmap{});
  BitmapIndex = int(Bitmaps.size()) - 1;
  Stretch->SetItemIndex(Yes);
  AspectRatio->SetItemIndex(Yes);
  for (int row = 1; row <= 4; ++row) Grid->SetCell(1, row, QString());
  applyLayout();
  ShowAspectBottom();
}

// Also called by StoreBitmap, so it must not store first: on a refused entry the two would call
// each other without end.
void TLogBitmapsForm::DeleteBtnClick() {
  if (Bitmaps.empty()) return;
  if (!hasBitmap()) BitmapIndex = 0;
  if (DeleteRecord(Bitmaps, BitmapIndex))
    ShowBitmap();
  else
    showDefaults();
}

void TLogBitmapsForm::StretchClick() {
  // Turning stretching on starts with the aspect ratio kept, and the group must be set before
  // applyLayout reads it.
  if (Stretch->ItemIndex() == Yes) AspectRatio->SetItemIndex(Yes);
  applyLayout();
  if (Stretch->ItemIndex() == Yes) ShowAspectBottom();
}

void TLogBitmapsForm::AspectRatioClick() {
  applyLayout();
  if (AspectRatio->ItemIndex() == Yes) ShowAspectBottom();
}

void TLogBitmapsForm::FileNameBtnClick() {
  plat::FileDialogRequest request;
  request.kind = plat::FileDialogKind::Open;
  request.caption = QStringLiteral("Open");
  request.filter = PictureFilter();
  if (FileName->text().isEmpty()) {
    request.folder = BitmapFolder;
  } else {
    // The dialog opens where the current file lies: maps/a.bmp gives the folder maps and the name
    // a.bmp. The record takes the new name only when StoreBitmap runs.
    const QFileInfo info(FileName->text());
    request.folder = info.path();
    request.fileName = info.fileName();
  }
  const QString file = plat::ChooseFile(request, this);
  if (file.isEmpty()) return;
  FileName->setText(file);
  loadPreview(file);
}

// The bottom depends on several cells, so the arguments are ignored and the grid is read again. In
// the other layouts no bottom is computed.
void TLogBitmapsForm::GridSetEditText(int, int, const QString&) {
  if (Stretch->ItemIndex() == Yes && AspectRatio->ItemIndex() == Yes) ShowAspectBottom();
}

void TLogBitmapsForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::BitmapObjects); }
