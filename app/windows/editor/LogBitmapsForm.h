#pragma once
// The picture dialog "Bitmap Information": edits a copy of a page's picture
// list one picture at a time: the file, whether it is stretched to a
// rectangle (and then whether the rectangle keeps the picture's
// proportions), and its position in page units. Every choice ends as the
// picture's rectangle, which is what the page painter draws into.
//
// The caller fills Bitmaps, BitmapIndex and BitmapFolder, runs the form
// through plat::ShowModal and, on mrOk, takes Bitmaps back.
#include "PageObjectRecords.h"

#include <QDialog>
#include <QImage>
#include <vector>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TRecordNavigator;
class TRadioGroup;
class TStringGrid;
namespace recordstep {
enum class Step;
}

class TLogBitmapsForm : public QDialog {
  Q_OBJECT
public:
  explicit TLogBitmapsForm(QWidget* owner = nullptr);

  std::vector<SBitmap> Bitmaps;
  int BitmapIndex = 0;
  // The bitmap directory setting: where the file chooser starts, and where
  // a picture not found under its stored path is sought, as the page
  // painter seeks it.
  QString BitmapFolder;

  QLineEdit* FileName;
  QPushButton* FileNameBtn;
  TRadioGroup* Stretch;      // "No", "Yes"
  TRadioGroup* AspectRatio;  // "No", "Yes"
  TStringGrid* Grid;
  QLabel* WidthLabel;
  QLabel* HeightLabel;
  QLabel* BottomLabel;
  QFrame* ImagePanel;
  QLabel* PreviewImage;
  TRecordNavigator* Navigator;
  QAbstractButton* StartBtn;
  QAbstractButton* PrevBtn;
  QAbstractButton* NextBtn;
  QAbstractButton* EndBtn;
  QAbstractButton* InsertBtn;
  QAbstractButton* DeleteBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // The size in pixels of the picture in the preview (0 when none loaded).
  int PictureWidth() const { return w_; }
  int PictureHeight() const { return h_; }

  void ShowBitmap();
  bool StoreBitmap();
  void FitPreview();
  void ShowAspectBottom();

  void FormActivate();
  void OkBtnClick();
  void StartBtnClick();
  void PrevBtnClick();
  void NextBtnClick();
  void EndBtnClick();
  void InsertBtnClick();
  void DeleteBtnClick();
  void StretchClick();
  void AspectRatioClick();
  void FileNameBtnClick();
  void GridSetEditText(int column, int row, const QString& text);
  void HelpBtnClick();

  // The filter of the picture chooser.
  static QString PictureFilter();

protected:
  void showEvent(QShowEvent* event) override;

private:
  bool hasBitmap() const { return BitmapIndex >= 0 && BitmapIndex < int(Bitmaps.size()); }
  // The proportions a stored rectangle is made from: the picture's size in
  // pixels, else the current picture's size on the page; false when neither
  // is known.
  bool Proportions(double& w, double& h) const;
  void loadPreview(const QString& file);
  void applyLayout();
  void showDefaults();
  void moveTo(int index);
  // Stores the shown bitmap and shows the one the step leads to.
  void stepTo(recordstep::Step step);
  QImage picture_;
  int w_ = 0;
  int h_ = 0;
};
