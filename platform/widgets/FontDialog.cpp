/*
 * Joins Qt's font chooser with a colour list and one pair of OK and Cancel buttons in a modal
 * dialog. The embedded chooser holds the font and the list's current item holds the colour, so no
 * second copy has to be kept in step. SetFont fills both parts, Execute runs the dialog, and Font
 * reads both back onto a base font. A colour outside the basic ones lives in a single extra list
 * entry, which SetColor adds once and then reuses.
 */
#include "FontDialog.h"

#include "Dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace plat {

namespace {

struct NamedColor {
  const char* name;
  TColor color;
};
// The basic colours of the classic font chooser, in its order.
const NamedColor kColors[] = {
    {"Black", RGB(0, 0, 0)},          {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},      {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},       {"Gray", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},          {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},         {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

QIcon Swatch(TColor color) {
  QPixmap pix(16, 12);
  pix.fill(ToQColor(color));
  QPainter p(&pix);
  p.setPen(Qt::black);
  // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
  // height, so 16 by 12 is cut to 15 by 11 to keep the right and bottom edges inside the picture.
  p.drawRect(pix.rect().adjusted(0, 0, -1, -1));
  return QIcon(pix);
}

// Storing and searching go through the same quint32 type, so that findData compares like with like
// and Color can take the value out again.
QVariant ColorData(TColor color) { return QVariant::fromValue(static_cast<quint32>(color)); }

} // namespace

TFontDialog::TFontDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Font"));
  auto* layout = new QVBoxLayout(this);

  // Qt's font chooser, embedded as a plain widget without its own buttons.
  fonts_ = new QFontDialog(this);
  fonts_->setObjectName(QStringLiteral("FontPart"));
  fonts_->setWindowFlags(Qt::Widget);
  fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts_->setSizeGripEnabled(false);
  layout->addWidget(fonts_);
  // Escape or Enter inside the embedded chooser ends the whole dialog.
  connect(fonts_, &QDialog::rejected, this, &QDialog::reject);
  connect(fonts_, &QDialog::accepted, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("&Color:"), this);
  colors_ = new QComboBox(this);
  colors_->setObjectName(QStringLiteral("ColorList"));
  for (const NamedColor& c : kColors) colors_->addItem(Swatch(c.color), QString::fromLatin1(c.name), ColorData(c.color));
  label->setBuddy(colors_);
  other_ = new QPushButton(QStringLiteral("&Other..."), this);
  other_->setObjectName(QStringLiteral("OtherColorBtn"));
  other_->setAutoDefault(false);
  connect(other_, &QPushButton::clicked, this, &TFontDialog::chooseOther);
  row->addWidget(label);
  row->addWidget(colors_, 1);
  row->addWidget(other_);
  row->addStretch(2);
  layout->addLayout(row);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("Buttons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  SetColor(RGB(0, 0, 0));
}

void TFontDialog::showEvent(QShowEvent* event) {
  // Enter or Escape inside the chooser ends it as a dialog of its own, which hides it; without
  // this line it would be absent the next time the dialog is shown.
  fonts_->setVisible(true);
  QDialog::showEvent(event);
}

void TFontDialog::SetFont(const QFont& font, TColor color) {
  fonts_->setCurrentFont(font);
  SetColor(color);
}

void TFontDialog::SetFont(const TFont& font) {
  QFont f(font.Name);
  // QFont needs a point size above zero, so a size of -12 gives 12 and 0 gives 1.
  f.setPointSize(std::max(1, std::abs(font.Size())));
  f.setBold(font.Bold());
  f.setItalic(font.Italic());
  f.setUnderline(font.Underline());
  f.setStrikeOut(font.StrikeOut());
  SetFont(f, font.Color);
}

QFont TFontDialog::CurrentFont() const { return fonts_->currentFont(); }
void TFontDialog::SetCurrentFont(const QFont& font) { fonts_->setCurrentFont(font); }

TColor TFontDialog::Color() const { return TColor(colors_->currentData().value<quint32>()); }

// The 16 basic colours take indexes 0 to 15, so the custom entry, once added, is at 16; until then
// the result is -1.
int TFontDialog::customIndex() const { return colors_->count() > int(std::size(kColors)) ? int(std::size(kColors)) : -1; }

void TFontDialog::SetColor(TColor color) {
  const int found = colors_->findData(ColorData(color));
  // A match on the custom entry is not taken here: it goes on below, where that entry is filled
  // again with the same colour and selected.
  if (found >= 0 && found < int(std::size(kColors))) {
    colors_->setCurrentIndex(found);
    return;
  }
  int custom = customIndex();
  if (custom < 0) {
    colors_->addItem(QStringLiteral("Custom"));
    custom = customIndex();
  }
  colors_->setItemIcon(custom, Swatch(color));
  colors_->setItemData(custom, ColorData(color));
  colors_->setCurrentIndex(custom);
}

void TFontDialog::chooseOther() {
  if (const std::optional<TColor> chosen = ChooseColor(Color(), this)) SetColor(*chosen);
}

TFont TFontDialog::Font(const TFont& base) const {
  const QFont chosen = CurrentFont();
  // Starting from the base keeps whatever this dialog does not set.
  TFont f = base;
  f.Name = chosen.family();
  // QFont gives -1 when its size was set in pixels; the base's size then stays.
  if (chosen.pointSize() > 0) f.SetSize(chosen.pointSize());
  // Built from zero, so a style the base had but the chooser has switched off is dropped.
  int style = 0;
  if (chosen.bold()) style |= fsBold;
  if (chosen.italic()) style |= fsItalic;
  if (chosen.underline()) style |= fsUnderline;
  if (chosen.strikeOut()) style |= fsStrikeOut;
  f.Style = style;
  f.Color = Color();
  return f;
}

bool TFontDialog::Execute() { return ShowModal(*this) == mrOk; }

} // namespace plat
