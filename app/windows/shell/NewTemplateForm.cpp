/*
 * Lets the user pick one of four page arrangements and a paper size, then hands both to the
 * StartTemplate hook. The constructor draws the arrangements as small panels from a table of cells
 * and installs the dialog as event filter on the panels and their labels, so that a press on
 * either reaches LayoutClick. Showing the form resets the choices through FormActivate. OK has the
 * paper checked first, then runs the hook, and closes the dialog last.
 */
#include "NewTemplateForm.h"

#include "DialogButtons.h"
#include "Dialogs.h"
#include "Help.h"
#include "RadioGroup.h"
#include "templates/PaperSizeBox.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// Where the three blocks sit in a preview of 12 x 9 cells: column, row,
// columns, rows of the section area, the title block and the legend.
struct Cells {
  int c, r, w, h;
};
struct Arrangement {
  Cells section, title, legend;
};
// Entry i is Layout i + 1. In each entry the three blocks tile the whole 12 x 9 grid without
// overlap: in the first, 12 x 6 + 6 x 3 + 6 x 3 = 72 + 18 + 18 = 108 cells.
constexpr Arrangement kArrangements[4] = {
    {{0, 0, 12, 6}, {0, 6, 6, 3}, {6, 6, 6, 3}},
    {{0, 2, 12, 5}, {0, 0, 12, 2}, {0, 7, 12, 2}},
    {{0, 0, 9, 6}, {0, 6, 12, 3}, {9, 0, 3, 6}},
    {{3, 2, 9, 7}, {0, 0, 12, 2}, {0, 2, 3, 7}},
};

QLabel* Block(const char* text, QFrame* panel) {
  // The panel must be the direct parent, because eventFilter finds the panel of a clicked label
  // through parent().
  auto* l = new QLabel(QString::fromLatin1(text), panel);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Box);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, Qt::white);
  l->setPalette(p);
  return l;
}

} // namespace

TNewTemplateForm::TNewTemplateForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("NewTemplateForm"));
  setWindowTitle(QStringLiteral("New Template"));
  setModal(true);

  Pages = new QTabWidget(this);
  LayoutSheet = new QWidget(Pages);
  Paper = new TPaperSizeBox(Pages);
  Pages->addTab(LayoutSheet, QStringLiteral("Layout"));
  Pages->addTab(Paper, QStringLiteral("Page Setup"));

  auto* previews = new QGridLayout(LayoutSheet);
  for (int i = 0; i < 4; ++i) {
    auto* panel = new QFrame(LayoutSheet);
    panel->setObjectName(QStringLiteral("Layout%1").arg(i + 1));
    panel->setFrameShape(QFrame::Panel);
    panel->setAutoFillBackground(true);
    panel->setFixedSize(132, 102);
    panel->installEventFilter(this);
    auto* grid = new QGridLayout(panel);
    grid->setSpacing(2);
    grid->setContentsMargins(6, 6, 6, 6);
    const Arrangement& a = kArrangements[i];
    const std::pair<const char*, Cells> blocks[] = {
        {"Cross-Section", a.section}, {"Title", a.title}, {"Legend", a.legend}};
    for (const auto& [text, cells] : blocks) {
      QLabel* label = Block(text, panel);
      label->installEventFilter(this);
      // QGridLayout takes row before column and row span before column span, hence r, c, h, w
      // against the c, r, w, h of Cells.
      grid->addWidget(label, cells.r, cells.c, cells.h, cells.w);
    }
    // Equal stretch keeps the columns alike even where a block spans many of them. The panel less
    // its 6-pixel margins is 120 x 90, so a cell is roughly 10 pixels each way, spacing included.
    for (int c = 0; c < 12; ++c) grid->setColumnStretch(c, 1);
    for (int r = 0; r < 9; ++r) grid->setRowStretch(r, 1);
    LayoutPanels[std::size_t(i)] = panel;
    // Arrangements 1 and 2 fill the top row, 3 and 4 the one below: i = 2 gives row 1, column 0.
    previews->addWidget(panel, i / 2, i % 2);
  }

  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"), StandardOkHint(),
                                                   StandardCancelHint(), QStringLiteral("Help on this Form"));
  OKBtn = buttons.Ok;
  CANCELBtn = buttons.Cancel;
  HelpBtn = buttons.Help;
  auto* all = new QVBoxLayout(this);
  all->addWidget(Pages);
  all->addLayout(DialogButtonRow(buttons));

  connect(OKBtn, &QPushButton::clicked, this, &TNewTemplateForm::OKBtnClick);
  connect(CANCELBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TNewTemplateForm::HelpBtnClick);
}

void TNewTemplateForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, as when a minimized window is restored, and
  // must not reset what the user has chosen.
  if (!event->spontaneous()) FormActivate();
}

bool TNewTemplateForm::eventFilter(QObject* watched, QEvent* event) {
  // The type test has to come first: the filter already receives events while the constructor adds
  // labels to a panel, before LayoutPanels is filled.
  if (event->type() == QEvent::MouseButtonPress)
    for (int i = 0; i < 4; ++i) {
      QFrame* panel = LayoutPanels[std::size_t(i)];
      if (watched == panel || watched->parent() == panel) {
        LayoutClick(i + 1);
        return true;
      }
    }
  return QDialog::eventFilter(watched, event);
}

void TNewTemplateForm::FormActivate() {
  LayoutClick(1);
  Paper->PageSizeCombo->setCurrentIndex(SPage::Letter);
  // QComboBox signals no index change when Letter is already current, so the handler is called
  // directly.
  Paper->PageSizeComboChange();
  Paper->Orientation->SetItemIndex(0);
  Pages->setCurrentWidget(LayoutSheet);
}

void TNewTemplateForm::LayoutClick(int layout) {
  if (layout < 1 || layout > 4) return;
  Layout = layout;
  // Repaints all four panels, so the one chosen before loses its blue. The colour shows because
  // the panels fill their own background.
  for (int i = 0; i < 4; ++i) {
    QFrame* panel = LayoutPanels[std::size_t(i)];
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, i + 1 == layout ? QColor(Qt::blue) : palette().color(QPalette::Button));
    panel->setPalette(p);
  }
}

void TNewTemplateForm::OKBtnClick() {
  if (!Paper->CheckPage(this)) {
    Pages->setCurrentWidget(Paper);
    return;
  }
  // The hook may be unset, and calling an empty std::function throws.
  if (StartTemplate) StartTemplate(Layout, Paper->ShownPage());
  plat::SetModalResult(*this, plat::mrOk);
}

void TNewTemplateForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext); }

} // namespace shell
