#pragma once
// The 3D view's page of the main program's preferences dialog: the colours
// of the background and the boreholes, whether the boreholes are outlined,
// and the pens of the strata and borehole outlines. The main program makes
// it from the class it found by name and embeds it. The page reads the
// settings when it is shown, keeps its edits, and writes them to the
// settings' "Cordwane3D" section only on 0x090D (the dialog's OK); the main
// program then tells every open view (0x090C).
#include "Messages.h"
#include "Pref3D.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class TPenPreview;
class TShape;

class TCordwane3DPreferencesForm : public QWidget {
  Q_OBJECT
public:
  explicit TCordwane3DPreferencesForm(QWidget* owner = nullptr);
  ~TCordwane3DPreferencesForm() override;

  plat::HWND Handle() const { return handle_; }

  PREF3D Prefs;

  QPushButton* BackgroundBtn;
  TShape* BkColorBox;
  QPushButton* BoreholeColourBtn;
  TShape* BoreholeColorBox;
  TPenPreview* StrataOutlinePreview;
  QPushButton* StrataLineBtn;
  TPenPreview* BoreholeOutlinePreview;
  QPushButton* BoreholeLineBtn;
  QCheckBox* OutlineBoreholes;

  void FormShow();
  void ReadPreferences();
  void WritePreferences();
  void OnStorePreferences() { WritePreferences(); }
  void BackgroundBtnClick();
  void BoreholeColourBtnClick();
  void OutlineBoreholesClick();
  void StrataLineBtnClick();
  void BoreholeLineBtnClick();
  // The pen's sample: its colour while it has a width, else white.
  static void ShowPenInPreview(TPenPreview& preview, const TVornPen& pen);

protected:
  void showEvent(QShowEvent* event) override;

private:
  plat::LRESULT Dispatch(plat::UINT msg, plat::WPARAM w, plat::LPARAM l);
  // The colour dialog on a swatch; the chosen colour, or none on Cancel.
  bool ChooseSwatchColour(TShape& swatch, TColor& chosen);
  void EditOutline(TVornPen& pen, TPenPreview& preview);
  plat::HWND handle_ = 0;
  bool shown_ = false;
};
