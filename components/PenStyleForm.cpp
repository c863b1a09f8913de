/*
 * Builds the form with its controls at fixed pixel positions and lets the user try out a pen
 * before accepting it. Showing the form copies Pen into the controls and the preview, so Pen has
 * to be set before that. Changes then go to the controls and the preview alone, and Cancel leaves
 * Pen untouched. OK reads the choice back from the controls, not from the preview.
 */
#include "PenStyleForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "PenPreview.h"
#include "Shape.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

TPenStyleForm* PenStyleForm = nullptr;

namespace {
// Without a width the widget takes its preferred size, as the labels do. Returning the widget lets
// creation and placing share one statement.
template <typename W> W* place(W* w, int x, int y, int width = -1, int height = -1) {
  if (width < 0) {
    w->adjustSize();
    w->move(x, y);
  } else {
    w->setGeometry(x, y, width, height);
  }
  return w;
}
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return place(l, x, y);
}
} // namespace

TPenStyleForm::TPenStyleForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("PenStyleForm"));
  setWindowTitle(QStringLiteral("Line Properties"));
  setToolTip(QStringLiteral("Edit Pen Style"));
  QFont f(QStringLiteral("MS Sans Serif"));
  // Set before the labels are made: they inherit this font, and place sizes them by it.
  f.setPixelSize(11);
  setFont(f);
  setFixedSize(302, 158);

  Panel1 = place(new QFrame(this), 5, 5, 291, 112);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

  Label2 = label(Panel1, "Label2", QStringLiteral("Line Style"), 20, 16);
  LineStyle = place(new QComboBox(Panel1), 8, 29, 77, 21);
  LineStyle->setObjectName(QStringLiteral("LineStyle"));
  // The row number is the stored style, from Solid as 0 to None as 5, so the order must not
  // change.
  LineStyle->addItems({QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                       QStringLiteral("Dash Dot"), QStringLiteral("Dash Dot Dot"), QStringLiteral("None")});
  LineStyle->setToolTip(QStringLiteral("Select line style"));

  Label1 = label(Panel1, "Label1", QStringLiteral("Thickness"), 120, 16);
  Thickness = place(new QSlider(Qt::Horizontal, Panel1), 96, 29, 93, 30);
  Thickness->setObjectName(QStringLiteral("Thickness"));
  Thickness->setRange(1, 5);
  Thickness->setValue(1);
  Thickness->setTickInterval(1);
  Thickness->setTickPosition(QSlider::TicksBelow);
  Thickness->setPageStep(1);
  Thickness->setToolTip(QStringLiteral("Set line thickness, min. on left and max. on right"));
  Label3 = label(Panel1, "Label3", QStringLiteral("Min"), 104, 60);
  Label4 = label(Panel1, "Label4", QStringLiteral("Max"), 164, 60);

  EditColor = place(new QPushButton(QStringLiteral("Color"), Panel1), 198, 12, 75, 25);
  EditColor->setObjectName(QStringLiteral("EditColor"));
  EditColor->setToolTip(QStringLiteral("Edit line color"));
  EditColor->setAutoDefault(false);
  ColorRect = place(new TShape(Panel1), 220, 43, 33, 29);
  ColorRect->setObjectName(QStringLiteral("ColorRect"));

  PenPreview = place(new TPenPreview(Panel1), 5, 80, 281, 25);
  PenPreview->setObjectName(QStringLiteral("PenPreview"));

  OKBtn = place(new QPushButton(QStringLiteral("OK"), this), 20, 125, 75, 25);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  // Enter presses OK. The other buttons turn autoDefault off, because otherwise the one with the
  // focus would take Enter over.
  OKBtn->setDefault(true);
  CancelBtn = place(new QPushButton(QStringLiteral("Cancel"), this), 110, 125, 75, 25);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAutoDefault(false);
  HelpBtn = place(new QPushButton(QStringLiteral("&Help"), this), 200, 125, 75, 25);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setAutoDefault(false);

  // Connected last, because filling the list and setting the slider above would otherwise run
  // handlers that use PenPreview before it exists.
  connect(LineStyle, &QComboBox::currentIndexChanged, this, [this] { LineStyleChange(); });
  connect(Thickness, &QSlider::valueChanged, this, [this] { ThicknessChange(); });
  connect(EditColor, &QPushButton::clicked, this, [this] { EditColorClick(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

void TPenStyleForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres the form on each showing; for 302 by 158 the offset from the screen's centre is 150
  // and 78.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  FormActivate();
}

void TPenStyleForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    HelpBtnClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

// SetPen comes first, so that a style the list lacks still reaches the preview: the index is then
// -1 and LineStyleChange leaves the style alone. Both handlers are called directly because Qt
// sends no change signal when a control already has the value. The slider limits the width to its
// range, so a pen of width 8 shows as 5.
void TPenStyleForm::FormActivate() {
  if (!Pen) return;
  PenPreview->SetPen(*Pen);
  ColorRect->SetBrushColor(Pen->Color);
  LineStyle->setCurrentIndex(Pen->Style < LineStyle->count() ? Pen->Style : -1);
  LineStyleChange();
  Thickness->setValue(Pen->Width);
  ThicknessChange();
}

void TPenStyleForm::LineStyleChange() {
  if (LineStyle->currentIndex() >= 0) PenPreview->SetPenStyle(LineStyle->currentIndex());
}

void TPenStyleForm::ThicknessChange() { PenPreview->SetPenWidth(Thickness->value()); }

// When no colour is chosen nothing changes. ColorRect has to be set along with the preview, since
// OKBtnClick takes the colour from it.
void TPenStyleForm::EditColorClick() {
  if (const std::optional<TColor> chosen = plat::ChooseColor(ColorRect->BrushColor(), this)) {
    ColorRect->SetBrushColor(*chosen);
    PenPreview->SetPenColor(*chosen);
  }
}

void TPenStyleForm::OKBtnClick() {
  if (Pen) {
    Pen->Color = ColorRect->BrushColor();
    // A style the list does not offer (no item selected) stays as it was.
    if (LineStyle->currentIndex() >= 0) Pen->Style = std::uint8_t(LineStyle->currentIndex());
    Pen->Width = Thickness->value();
  }
  // The result is set even without a Pen, when there is nothing to write back.
  plat::SetModalResult(*this, plat::mrOk);
}

void TPenStyleForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext); }
