/*
 * Lets the user edit four page margins in spin boxes and writes them back to the caller's integers
 * on Ok. RunMarginsSetupDialog hands the form the addresses of those integers, showing the form
 * loads their values, and OkClick stores the new ones before closing. Cancel closes without
 * touching them. The addresses have to be set before the form is shown and stay valid until it
 * closes.
 */
#include "MarginsSetupForm.h"

#include "Dialogs.h"
#include "Help.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mapwerk {

// Points to the dialog while RunMarginsSetupDialog is showing it and is null otherwise.
TMarginsSetupForm* MarginsSetupForm = nullptr;

namespace {

// A white page with four lines that suggest its margins.
class TMarginSketch : public QFrame {
public:
  explicit TMarginSketch(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFixedSize(90, 110);
  }

protected:
  // The sketch is fixed and does not follow the spin boxes. The white fill stays one pixel inside
  // the edge to keep the frame drawn by QFrame visible.
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawLine(12, 2, 12, height() - 3);
    // Mirrors the left line: with a width of 90 it stands at x = 77, 12 pixels from the last
    // column, as x = 12 is from the first. The lower line at y = 95 mirrors y = 14 in the same
    // way.
    p.drawLine(width() - 13, 2, width() - 13, height() - 3);
    p.drawLine(2, 14, width() - 3, 14);
    p.drawLine(2, height() - 15, width() - 3, height() - 15);
  }
};

// The four boxes share this set-up. The value 3 is what they show until FormActivate loads the
// caller's margins.
QSpinBox* MarginSpin(QWidget* parent, const char* name) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QLatin1String(name));
  s->setRange(0, 25);
  s->setValue(3);
  // Stepping stops at 0 and 25 rather than jumping to the other end.
  s->setWrapping(false);
  s->setToolTip(QStringLiteral("Adjusts top margin as a percentage of page width"));
  s->setStyleSheet(QStringLiteral("QSpinBox { background: #ffffe1; }"));
  return s;
}

} // namespace

TMarginsSetupForm::TMarginsSetupForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("MarginsSetupForm"));
  setWindowTitle(QStringLiteral("Margins Setup"));
  setToolTip(QStringLiteral("Change map setup information"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  auto* group = new QGroupBox(QStringLiteral("Margins"), this);
  LeftSpin = MarginSpin(group, "LeftSpin");
  TopSpin = MarginSpin(group, "TopSpin");
  RightSpin = MarginSpin(group, "RightSpin");
  BottomSpin = MarginSpin(group, "BottomSpin");
  auto* g = new QGridLayout(group);
  g->addWidget(new QLabel(QStringLiteral("Top"), group), 0, 1, Qt::AlignCenter);
  g->addWidget(TopSpin, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Left"), group), 2, 0);
  g->addWidget(LeftSpin, 3, 0);
  // Spans rows 2 and 3 of the middle column, so the page sits between the left and right boxes
  // with their labels, and between the top and bottom boxes.
  g->addWidget(new TMarginSketch(group), 2, 1, 2, 1, Qt::AlignCenter);
  g->addWidget(new QLabel(QStringLiteral("Right"), group), 2, 2);
  g->addWidget(RightSpin, 3, 2);
  g->addWidget(BottomSpin, 4, 1);
  g->addWidget(new QLabel(QStringLiteral("Bottom"), group), 5, 1, Qt::AlignCenter);

  Ok = new QPushButton(QStringLiteral("Ok"), this);
  Ok->setObjectName(QStringLiteral("Ok"));
  Ok->setToolTip(QStringLiteral("Save changes and exit"));
  // Enter then presses Ok unless another auto-default button has the focus.
  Ok->setDefault(true);
  Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  Cancel->setObjectName(QStringLiteral("Cancel"));
  Cancel->setToolTip(QStringLiteral("Do not save changes and exit"));
  Help = new QPushButton(QStringLiteral("Help"), this);
  Help->setObjectName(QStringLiteral("Help"));
  Help->setToolTip(QStringLiteral("Get more information on how to setup the page"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Ok);
  buttons->addWidget(Cancel);
  buttons->addWidget(Help);
  auto* v = new QVBoxLayout(this);
  v->addWidget(group);
  v->addLayout(buttons);

  connect(Ok, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(Help, &QPushButton::clicked, this, [] { plat::ShowHelpContext(plat::HelpContext::MapMargins); });
  plat::SetFormHelpContext(this, plat::HelpContext::MapMargins);
}

// Keeps the addresses, not the values, so the integers have to outlive the use of the form. The
// four are set together, which is why the other methods test MarginLeft alone.
void TMarginsSetupForm::SetMarginsRec(int& left, int& top, int& right, int& bottom) {
  MarginLeft = &left;
  MarginTop = &top;
  MarginRight = &right;
  MarginBottom = &bottom;
}

// Loads on every show, so edits left in the boxes from an earlier showing are replaced by the
// caller's current values.
void TMarginsSetupForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TMarginsSetupForm::FormActivate() {
  if (!MarginLeft) return;
  // The spin box limits what it is given to its range: a margin of 40 appears as 25 and -2 as 0.
  // Ok then writes the displayed value back, even if the user changed nothing.
  LeftSpin->setValue(std::int16_t(*MarginLeft));
  TopSpin->setValue(std::int16_t(*MarginTop));
  RightSpin->setValue(std::int16_t(*MarginRight));
  BottomSpin->setValue(std::int16_t(*MarginBottom));
}

// Writes before accept, so the caller finds the new margins as soon as the modal call returns.
// Without addresses the form just closes.
void TMarginsSetupForm::OkClick() {
  if (MarginLeft) {
    *MarginLeft = LeftSpin->value();
    *MarginRight = RightSpin->value();
    *MarginTop = TopSpin->value();
    *MarginBottom = BottomSpin->value();
  }
  accept();
}

int RunMarginsSetupDialog(int& left, int& top, int& right, int& bottom, QWidget* owner) {
  TMarginsSetupForm form(owner);
  form.SetMarginsRec(left, top, right, bottom);
  MarginsSetupForm = &form;
  const int result = plat::ShowModal(form);
  // The form is a local object, so the global would point to a destroyed dialog after the return
  // if it were not cleared.
  MarginsSetupForm = nullptr;
  return result;
}

} // namespace mapwerk
