#pragma once
// A button that holds a font and shows its caption in it, for the column
// dialogs and the cross-section style dialog.
#include "Canvas.h"
#include "LogFont.h"

#include <QPushButton>

// A push button whose own font is the font being chosen. The font (with its
// colour) stays with the button until the dialog's OK reads it back.
class TFontButton : public QPushButton {
  Q_OBJECT
public:
  explicit TFontButton(const QString& caption, QWidget* parent = nullptr);

  const plat::TFont& ButtonFont() const { return font_; }
  void SetButtonFont(const plat::TFont& font);

  // Opens the font dialog ("FontDialog") on the button's font and colour;
  // on OK the button takes the chosen face, size, styles and colour.
  // Returns whether the user accepted.
  bool ChooseFont();

  // A logical-font block with its colour onto the button: face name, size =
  // |height|, bold when the weight is above 400, italic and underline.
  void SetFromLogFont(const LOGFONTA& logFont, TColor color);
  // Back into the block: face name, height = -|size|, weight 700 when bold
  // else 400, italic and underline; the other members stay. Also the colour.
  void StoreToLogFont(LOGFONTA& logFont, TColor& color) const;

private:
  void showFont();
  plat::TFont font_;
};
