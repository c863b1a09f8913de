#pragma once
// The font dialog: face, style, size and effects as in the desktop's font
// chooser, plus the font's colour, which Qt's own font dialog does not offer.
// The colour list holds the sixteen basic colours; "Other..." opens the
// colour dialog (ChooseColor) for any other colour, which then stands in
// the list as "Custom".
//
// Shown like every modal form through plat::ShowModal (Execute does that),
// so tests answer it as they answer any other form.
#include "Canvas.h"
#include "Color.h"

#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;
class QPushButton;

namespace plat {

class TFontDialog : public QDialog {
public:
  explicit TFontDialog(QWidget* parent = nullptr);

  // The font and colour the dialog opens on.
  void SetFont(const QFont& font, TColor color);
  // From a font record: face, point size, bold, italic, underline,
  // strike-out and colour.
  void SetFont(const TFont& font);

  // What the dialog shows now.
  QFont CurrentFont() const;
  void SetCurrentFont(const QFont& font);
  TColor Color() const;
  // Selects a colour: one of the list, or the "Custom" entry for any other.
  void SetColor(TColor color);

  // The chosen font as a record: `base` with the face, point size, styles
  // and colour the dialog shows; the members the dialog does not show
  // (angle, resolution) stay as in `base`.
  TFont Font(const TFont& base = TFont()) const;

  // Shows the dialog modally; true when the user pressed OK.
  bool Execute();

  QComboBox* ColorList() const { return colors_; }
  QPushButton* OtherColorButton() const { return other_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void chooseOther();
  int customIndex() const;
  QFontDialog* fonts_ = nullptr;
  QComboBox* colors_ = nullptr;
  QPushButton* other_ = nullptr;
};

} // namespace plat
