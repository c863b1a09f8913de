#pragma once
// "Bitmap Information": the number of pixels across and down of a page
// exported as a bitmap (file or clipboard). The caller fills both boxes
// with the page's default size and reads them after OK.
#include <QDialog>

class QPushButton;
class TIntegerEdit;

class TBitmapInfoForm : public QDialog {
  Q_OBJECT
public:
  explicit TBitmapInfoForm(QWidget* owner = nullptr);

  TIntegerEdit* xSize;  // "Horizontal Number of Pixels:"
  TIntegerEdit* ySize;  // "Vertical Number of Pixels:"
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

protected:
  void showEvent(QShowEvent* event) override;
};
