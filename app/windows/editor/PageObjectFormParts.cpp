/*
 * Shared helpers of the page-object dialogs: number texts, buttons placed by coordinates, and the
 * colour choice for a sample shape.
 */
#include "editor/PageObjectFormParts.h"

#include "Dialogs.h"
#include "Shape.h"
#include "PenPreview.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <QVBoxLayout>

QString GeneralText(double value) { return QString::number(value, 'g', 15); }

// Fifteen digits hide the binary rounding of the product: 7 * 0.01 is slightly above 0.07 but
// shows as 0.07.
QString HundredthsText(int hundredths) { return GeneralText(hundredths * 0.01); }

QPushButton* FormButton(QWidget* parent, const char* name, const QString& text, const QString& hint, int x, int y,
                        int w) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  if (!hint.isEmpty()) b->setToolTip(hint);
  // Never narrower than its caption in the dialog's font.
  const QStyle* style = b->style();
  // The ampersand only marks the shortcut letter and takes no width, so it is removed before
  // measuring.
  const int room = b->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) +
                   2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                        style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
  b->setGeometry(x, y, std::max(w, room), 25);
  b->setAutoDefault(false);
  return b;
}

void ChooseShapeColor(TShape& shape, QWidget* owner) {
  // A cancelled choice yields no value and leaves the shape's colour alone.
  if (const std::optional<TColor> chosen = plat::ChooseColor(shape.BrushColor(), owner)) shape.SetBrushColor(*chosen);
}
