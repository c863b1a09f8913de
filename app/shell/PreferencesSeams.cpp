/*
 * Edits and converts pen and font settings. The two number boxes are line edits that parse their
 * text on each Value call, so no separate number can fall out of step with what is shown.
 * PenSample draws its own copy of a pen, while EditPen changes the caller's pen through a modal
 * form. The two font functions translate between a font record and a QFont through one shared
 * table of style codes.
 */
#include "PreferencesSeams.h"

#include "Dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>

namespace prefsui {

IntegerBox::IntegerBox(QWidget* parent) : QLineEdit(parent) { setText(QStringLiteral("0")); }
// Text that is not a whole number, an empty box included, reads as 0.
int IntegerBox::Value() const { return text().trimmed().toInt(); }
void IntegerBox::WriteValue(int v) { setText(QString::number(v)); }

FloatBox::FloatBox(QWidget* parent) : QLineEdit(parent) { setText(QStringLiteral("0")); }
double FloatBox::Value() const {
  QString t = text().trimmed();
  // Accepts a decimal comma: "2,5" becomes "2.5" and reads as 2.5.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble();
}
// Fifteen significant digits show 0.1 as "0.1"; seventeen would show 0.10000000000000001.
void FloatBox::WriteValue(double v) { setText(QString::number(v, 'g', 15)); }

PenSample::PenSample(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  setMinimumSize(80, 30);
}
void PenSample::SetPen(const TVornPen& pen) {
  pen_ = pen;
  update();
}
void PenSample::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  p.fillRect(contentsRect(), plat::ToQColor(clWindow));
  static const Qt::PenStyle kStyles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
  // Codes 0 to 6 index the table, with 6 drawn solid like 0; a higher code falls back to 0 so the
  // lookup stays in bounds.
  QPen pen(plat::ToQColor(pen_.Color), pen_.Width, kStyles[pen_.Style < 7 ? pen_.Style : 0]);
  p.setPen(pen);
  const int y = height() / 2 - 2;
  p.drawLine(0, y, width(), y);
}

bool EditPen(TVornPen& pen, QWidget* parent) {
  QDialog form(parent);
  form.setObjectName(QStringLiteral("PenStyleForm"));
  form.setWindowTitle(QStringLiteral("Line Properties"));
  auto* grid = new QGridLayout(&form);
  auto* style = new QComboBox(&form);
  style->setObjectName(QStringLiteral("LineStyle"));
  style->addItems({QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"), QStringLiteral("Dash Dot"),
                   QStringLiteral("Dash Dot Dot"), QStringLiteral("None")});
  // The list has no entry for codes above 5, so they show as Solid, and OK stores 0 unless another
  // style is picked.
  style->setCurrentIndex(pen.Style <= 5 ? pen.Style : 0);
  auto* thickness = new QSlider(Qt::Horizontal, &form);
  thickness->setObjectName(QStringLiteral("Thickness"));
  thickness->setRange(1, 5);
  // The slider clamps to its range: a width of 8 shows as 5, and OK then writes 5 back.
  thickness->setValue(pen.Width);
  grid->addWidget(new QLabel(QStringLiteral("Line Style"), &form), 0, 0);
  grid->addWidget(style, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Thickness"), &form), 0, 1);
  grid->addWidget(thickness, 1, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
  grid->addWidget(buttons, 2, 0, 1, 2);
  if (plat::ShowModal(form) != plat::mrOk) return false;
  pen.Style = std::uint8_t(style->currentIndex());
  pen.Width = thickness->value();
  return true;
}

namespace {
// Bold, italic, underline, strike-out per style code 0..14.
constexpr bool kStyles[15][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 0},
    {0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}, {0, 0, 1, 1},
};
} // namespace

void FontFromFontRec(const TVornFont& rec, QFont& font) {
  // A code outside the table is treated as plain, and below a size of zero or less becomes 8
  // points. rec.Color is not applied, since a QFont carries no colour.
  const int code = rec.StyleCode >= 0 && rec.StyleCode <= 14 ? rec.StyleCode : 0;
  QFont f(rec.Name);
  f.setPointSize(rec.Size > 0 ? rec.Size : 8);
  f.setBold(kStyles[code][0]);
  f.setItalic(kStyles[code][1]);
  f.setUnderline(kStyles[code][2]);
  f.setStrikeOut(kStyles[code][3]);
  font = f;
}

void FontRecFromFont(TVornFont& rec, const QFont& font, TColor color) {
  const bool want[4] = {font.bold(), font.italic(), font.underline(), font.strikeOut()};
  int code = 0;
  // The row index is the style code, so bold with underline gives 3, which FontFromFontRec turns
  // back into the same flags.
  for (int i = 0; i < 15; ++i)
    if (kStyles[i][0] == want[0] && kStyles[i][1] == want[1] && kStyles[i][2] == want[2] && kStyles[i][3] == want[3]) {
      code = i;
      break;
    }
  rec.Name = font.family();
  rec.Size = font.pointSize();
  rec.Color = color;
  // Points to pixels at 96 per inch, rounded by the added 36 and stored negative: size 10 gives
  // 996 / 72 = 13, so -13.
  rec.Height = -((rec.Size * 96 + 36) / 72);
  rec.StyleCode = code;
}

} // namespace prefsui
