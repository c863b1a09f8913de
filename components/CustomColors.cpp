/*
 * Copies sixteen colour texts into the custom slots of QColorDialog, which the whole application
 * shares, and later writes back the slots whose colour changed.
 */
#include "CustomColors.h"

#include "Color.h"
#include "Prefer.h"

#include <QColorDialog>

void PutCustomColors(const std::array<QString, 16>& colors) {
  for (int slot = 0; slot < 16; ++slot) {
    const TColor c = prefer::CustomColorValue(colors[std::size_t(slot)]);
    QColorDialog::setCustomColor(slot, c < 0 ? QColor(Qt::white) : plat::ToQColor(c));
  }
}

void TakeCustomColors(std::array<QString, 16>& colors) {
  for (int slot = 0; slot < 16; ++slot) {
    QString& text = colors[std::size_t(slot)];
    const TColor was = prefer::CustomColorValue(text);
    const TColor now = plat::FromQColor(QColorDialog::customColor(slot));
    if (was < 0 && now == clWhite) continue; // an unset slot that still shows white stays unset
    // A text whose colour is unchanged is not rewritten, so its stored spelling survives.
    if (now != was) text = prefer::CustomColorText(slot, now);
  }
}
