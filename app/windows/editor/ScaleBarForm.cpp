/*
 * Edits one scale-bar record in a modal dialog. EditScaleBar puts a copy into the form, showing
 * the form runs FormActivate to fill the controls, and OkBtnClick writes them back before closing
 * with OK. Until then the grid, the title box, the font button and the two colour members hold the
 * pending values. Leaving by Cancel therefore keeps the record as it was, and EditScaleBar returns
 * nothing.
 */
#include "editor/ScaleBarForm.h"

#include "Dialogs.h"
#include "FontDialog.h"
#include "Help.h"
#include "Units.h"
#include "DialogButtons.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

namespace {

constexpr plat::HelpContext kHelpContext = plat::HelpContext::ScaleBar;
// The values are grid row numbers and must match the captions set in the constructor; row 0 is the
// heading.
enum Row { CenterXRow = 1, CenterYRow = 2, HeightRow = 3, LengthRow = 4, DivisionsRow = 5 };

// Makes a caption cell: with only the enabled flag set, it looks normal but can be neither
// selected nor edited.
QTableWidgetItem* FixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

} // namespace

TScaleBarForm::TScaleBarForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Scale Bar"));
  setModal(true);

  ShowCheck = new QCheckBox(QStringLiteral("Show Scale Bar"), this);
  TitleLabel = new QLabel(QStringLiteral("Title:"), this);
  TitleEdit = new QLineEdit(this);
  TitleLabel->setBuddy(TitleEdit);

  Grid = new QTableWidget(6, 2, this);
  Grid->horizontalHeader()->hide();
  Grid->verticalHeader()->hide();
  Grid->setItem(0, 0, FixedItem(QStringLiteral("Bar")));
  Grid->setItem(0, 1, FixedItem(QStringLiteral("Measurements")));
  const char* rows[] = {"Center X", "Center Y", "Height", "Length", "Divisions"};
  for (int r = 1; r <= 5; ++r) {
    Grid->setItem(r, 0, FixedItem(QString::fromLatin1(rows[r - 1])));
    // Each value cell gets an item here because SetCell writes through the item without a null
    // test.
    Grid->setItem(r, 1, new QTableWidgetItem);
  }
  Grid->resizeColumnsToContents();
  // Leaves room for the heading and the five value rows, plus a few pixels for the frame.
  Grid->setMinimumSize(240, 6 * Grid->rowHeight(0) + 4);

  FontBtn = new QPushButton(QStringLiteral("Font"), this);
  FillColorBtn = new QPushButton(QStringLiteral("Fill Color"), this);
  ColorShape = new QFrame(this);
  ColorShape->setFixedSize(40, 20);
  // Needed for showBarColor, which colours the frame through its palette's window colour.
  ColorShape->setAutoFillBackground(true);
  ColorShape->setFrameShape(QFrame::Box);

  const TDialogButtons buttonSet =
      MakeDialogButtons(this, QStringLiteral("OK"), QStringLiteral("Save New Project and Exit"),
                        QStringLiteral("Exit and Do Not Save New Project"), QStringLiteral("Help on this Form"));
  OkBtn = buttonSet.Ok;
  CancelBtn = buttonSet.Cancel;
  HelpBtn = buttonSet.Help;

  auto* title = new QHBoxLayout;
  title->addWidget(TitleLabel);
  title->addWidget(TitleEdit, 1);
  auto* look = new QHBoxLayout;
  look->addWidget(FontBtn);
  look->addWidget(FillColorBtn);
  look->addWidget(ColorShape);
  look->addStretch();
  QHBoxLayout* buttons = DialogButtonRow(buttonSet);
  auto* all = new QVBoxLayout(this);
  all->addWidget(ShowCheck);
  all->addLayout(title);
  all->addWidget(Grid);
  all->addLayout(look);
  all->addLayout(buttons);

  // The clicked signal comes from the user only, not from setChecked. FormActivate therefore calls
  // ShowCheckClick itself after setting the box.
  connect(ShowCheck, &QCheckBox::clicked, this, &TScaleBarForm::ShowCheckClick);
  connect(FontBtn, &QPushButton::clicked, this, &TScaleBarForm::FontBtnClick);
  connect(FillColorBtn, &QPushButton::clicked, this, &TScaleBarForm::FillColorBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &TScaleBarForm::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TScaleBarForm::HelpBtnClick);
}

QString TScaleBarForm::Cell(int row) const {
  // A cell without an item reads as empty text.
  const QTableWidgetItem* item = Grid->item(row, 1);
  return item ? item->text() : QString();
}

void TScaleBarForm::SetCell(int row, const QString& text) { Grid->item(row, 1)->setText(text); }

void TScaleBarForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TScaleBarForm::showBarColor() {
  QPalette p = ColorShape->palette();
  p.setColor(QPalette::Window, plat::ToQColor(BarColor));
  ColorShape->setPalette(p);
}

// Loads the record into the controls and runs at each show, so the caller must set ScaleBar
// beforehand. Showing the form again discards pending edits and starts from the record.
void TScaleBarForm::FormActivate() {
  const SScaleBar& b = ScaleBar;
  BarColor = b.BarColor;
  showBarColor();
  TitleEdit->setText(b.Title);
  SetCell(CenterXRow, HundredthsText(b.X));
  SetCell(CenterYRow, HundredthsText(b.Y));
  SetCell(HeightRow, HundredthsText(b.Height));
  SetCell(LengthRow, NumberText(b.Length));
  SetCell(DivisionsRow, QString::number(b.Divisions));

  QFont font(LogFontFaceName(b.Font));
  // The size of lfHeight is taken as points whatever its sign, so -12 gives 12. Qt accepts only
  // sizes above zero, hence the lower limit of 1 for a height of 0.
  font.setPointSize(std::max(1, std::abs(int(b.Font.lfHeight))));
  // Any weight above 400 shows as bold. OkBtnClick knows just two weights, so a stored 600 becomes
  // 700 after OK.
  font.setBold(b.Font.lfWeight > 400);
  font.setItalic(b.Font.lfItalic != 0);
  font.setUnderline(b.Font.lfUnderline != 0);
  FontBtn->setFont(font);
  // A QFont carries no colour, so the text colour is kept beside it and shown through the button's
  // palette.
  FontColor = b.FontColor;
  QPalette p = FontBtn->palette();
  p.setColor(QPalette::ButtonText, plat::ToQColor(FontColor));
  FontBtn->setPalette(p);

  ShowCheck->setChecked(b.Visible);
  ShowCheckClick();
}

// Hides or shows the editing controls along with the check box. Hidden controls keep their
// contents, and OkBtnClick still stores them, so switching the bar off does not lose its settings.
void TScaleBarForm::ShowCheckClick() {
  const bool shown = ShowCheck->isChecked();
  // The list needs its type spelled out, because the pointers are to different widget classes.
  for (QWidget* w : std::initializer_list<QWidget*>{FontBtn, FillColorBtn, ColorShape, Grid, TitleEdit, TitleLabel})
    w->setVisible(shown);
}

void TScaleBarForm::OkBtnClick() {
  // Working on the record itself lets each conversion receive the value held so far next to the
  // typed text.
  SScaleBar& b = ScaleBar;
  b.BarColor = BarColor;
  b.Title = TitleEdit->text();
  b.X = TextToHundredths(Cell(CenterXRow), b.X);
  b.Y = TextToHundredths(Cell(CenterYRow), b.Y);
  b.Height = TextToHundredths(Cell(HeightRow), b.Height);
  b.Length = TextToDoubleOr(Cell(LengthRow), b.Length);
  // The count is read as a floating-point number and then cut to a whole one, so 4.7 gives 4.
  // Converting a number outside the range of int is undefined in C++, so infinite, NaN or huge
  // values keep the old count.
  const double divisions = TextToDoubleOr(Cell(DivisionsRow), b.Divisions);
  b.Divisions = std::isfinite(divisions) && std::fabs(divisions) < 2147483647.0 ? int(divisions) : b.Divisions;

  const QFont font = FontBtn->font();
  SetLogFontFaceName(b.Font, font.family());
  // The height goes back as a negative number, which in a LOGFONT means character height. The
  // point size is used without conversion, matching FormActivate: 12 is stored as -12 and read as
  // 12 again.
  b.Font.lfHeight = -std::abs(font.pointSize());
  b.FontColor = FontColor;
  b.Font.lfWeight = font.bold() ? 700 : 400;
  b.Font.lfItalic = font.italic() ? 1 : 0;
  b.Font.lfUnderline = font.underline() ? 1 : 0;
  b.Visible = ShowCheck->isChecked();
  accept();
}

void TScaleBarForm::FillColorBtnClick() {
  // The shared custom colours go with the colour dialog.
  if (const std::optional<TColor> chosen = plat::ChooseColor(BarColor, this)) {
    // Only the pending colour and its swatch change here; the record follows at OK.
    BarColor = *chosen;
    showBarColor();
  }
}

void TScaleBarForm::FontBtnClick() {
  plat::TFontDialog dialog(this);
  dialog.setObjectName(QStringLiteral("FontDialog"));
  // The font button doubles as the store for the pending font: the dialog starts from it, and
  // OkBtnClick reads it back. Cancelling the font dialog leaves both font and colour unchanged.
  dialog.SetFont(FontBtn->font(), FontColor);
  if (!dialog.Execute()) return;
  FontBtn->setFont(dialog.CurrentFont());
  FontColor = dialog.Color();
  QPalette p = FontBtn->palette();
  p.setColor(QPalette::ButtonText, plat::ToQColor(FontColor));
  FontBtn->setPalette(p);
}

void TScaleBarForm::HelpBtnClick() { plat::ShowHelpContext(kHelpContext); }

// The form lives on the stack for the length of the modal run and works on its own copy, so the
// caller's record stays unchanged and the result has to be assigned by the caller.
std::optional<SScaleBar> EditScaleBar(const SScaleBar& scaleBar, QWidget* owner) {
  TScaleBarForm form(owner);
  form.ScaleBar = scaleBar;
  if (plat::ShowModal(form) != plat::mrOk)
    return std::nullopt;
  return form.ScaleBar;
}
