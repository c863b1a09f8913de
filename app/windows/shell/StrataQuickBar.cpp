/*
 * Builds a toolbar of three tabbed pages of buttons and switches it between fourteen states.
 * AddButton files each button in buttons_ under its object name; that name is also what
 * buttonClicked reports and what the name lists hold, so SetEnabledAll can reach the buttons in
 * groups. SetState first chooses the visible tabs through ShowPages and then, in all states but 11
 * and 12, sets which buttons are enabled. Hiding a page on the way sends a Hide event through
 * eventFilter to KeepFocusFrom, which moves the keyboard focus off that page.
 */
#include "StrataQuickBar.h"

#include "ToolbarLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>

namespace shell {

TStrataQuickBar::TStrataQuickBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("StrataQuickBar"));
  setWindowTitle(QStringLiteral("Cross Section Tools"));
  // Its pages lie side by side: it docks above or below the work area.
  setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  setOrientation(Qt::Horizontal);
  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("StrataQuickBarBody"));
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(2, 2, 2, 2);
  label_ = new TToolbarLabel(QStringLiteral("Quick"), body);
  label_->setObjectName(QStringLiteral("oxLabel1"));
  label_->SetVertical(true);
  row->addWidget(label_);
  pages_ = new QTabWidget(body);
  pages_->setObjectName(QStringLiteral("StrataPageControl"));
  row->addWidget(pages_);

  auto makePage = [this](const char* name, const QString& caption) {
    // Made without a parent; addTab gives it to the tab widget, which then owns it.
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(1);
    pages_->addTab(page, caption);
    return page;
  };
  editSheet_ = makePage("EditSheet", QStringLiteral("Edit"));
  topSheet_ = makePage("TopSheet", QStringLiteral("Top"));
  bottomSheet_ = makePage("BottomSheet", QStringLiteral("Bottom "));

  AddButton(editSheet_, "EditStrataBtn", QStringLiteral("Edit"), QString());
  AddButton(editSheet_, "DeleteStrataBtn", QStringLiteral("Delete"), QString());
  AddButton(editSheet_, "PrevMenuBtn", QStringLiteral("Back"), QStringLiteral("Finish editing this strata"));
  AddButton(editSheet_, "AddStrataBtn", QStringLiteral("Add"), QStringLiteral("Add a new strata"));
  strataNames_ = new QComboBox(editSheet_);
  strataNames_->setObjectName(QStringLiteral("StrataNames"));
  strataNames_->setToolTip(QStringLiteral("Current Strata"));
  strataNames_->setMaxVisibleItems(12);
  strataNames_->setMinimumContentsLength(16);
  editSheet_->layout()->addWidget(strataNames_);
  // QComboBox::activated comes from a choice by the user, even of the same entry, and not from
  // setCurrentIndex, so filling the list in code emits nothing.
  connect(strataNames_, &QComboBox::activated, this, [this](int) { emit strataNamesChanged(); });

  AddButton(topSheet_, "AddPointsTopBtn", QStringLiteral("Add Pts"),
            QStringLiteral("Add Points to the top of the selected layer"));
  AddButton(topSheet_, "AddBoundaryTopBtn", QStringLiteral("New"), QStringLiteral("Add new boundary for top of strata"));
  AddButton(topSheet_, "SnapTopBtn", QStringLiteral("Snap"),
            QStringLiteral("Snap top of this layer to an Existing Boundary"));
  AddButton(topSheet_, "DeletePtsTopBtn", QStringLiteral("Del Pts"), QString());
  AddButton(topSheet_, "EditTopPtsBtn", QStringLiteral("Edit Pts"), QStringLiteral("Edit the points in the top boundary."));
  AddButton(topSheet_, "DoneTopBtn", QStringLiteral("Done"), QStringLiteral("Done editing the Top of the layer"));
  AddButton(topSheet_, "CancelTopBtn", QStringLiteral("Cancel"), QStringLiteral("Cancel Editing of the top layer"));
  AddButton(topSheet_, "PrevMenuTopBtn", QStringLiteral("Back"), QStringLiteral("Finished editing this strata"));

  AddButton(bottomSheet_, "AddPtsBottomBtn", QStringLiteral("Add Pts"),
            QStringLiteral("Add Points to the bottom of the selected layer"));
  AddButton(bottomSheet_, "SnapBottomBtn", QStringLiteral("Snap"),
            QStringLiteral("Snap bottom of this layer to an Existing Boundary"));
  AddButton(bottomSheet_, "AddBoundaryBottomBtn", QStringLiteral("New"),
            QStringLiteral("Add new boundary for the bottom of the strata"));
  AddButton(bottomSheet_, "DeletePtsBottomBtn", QStringLiteral("Del Pts"),
            QStringLiteral("Delete Points from the bottom of the selected layer"));
  AddButton(bottomSheet_, "EditPtsBottomBtn", QStringLiteral("Edit Pts"),
            QStringLiteral("Edit the points in the bottom boundary."));
  AddButton(bottomSheet_, "DoneBottomBtn", QStringLiteral("Done"), QStringLiteral("Done editing the Bottom of the layer"));
  AddButton(bottomSheet_, "CancelBottomBtn", QStringLiteral("Cancel"), QString());
  AddButton(bottomSheet_, "PrevMenuBotBtn", QStringLiteral("Back"), QStringLiteral("Finish editing this strata"));
  for (QWidget* page : {editSheet_, topSheet_, bottomSheet_}) {
    // The stretch goes in after the last control and takes up the spare width, so that the
    // controls stay together at the left.
    static_cast<QHBoxLayout*>(page->layout())->addStretch();
    page->installEventFilter(this);
  }
  addWidget(body);
}

bool TStrataQuickBar::eventFilter(QObject* watched, QEvent* event) {
  // A spontaneous hide comes from the window system, as when the main window is minimised, and
  // leaves the focus alone. The event is only watched: it goes on to the base class.
  if (event->type() == QEvent::Hide && !event->spontaneous())
    if (auto* page = qobject_cast<QWidget*>(watched)) KeepFocusFrom(page);  // one of the three pages
  return QToolBar::eventFilter(watched, event);
}

void TStrataQuickBar::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) KeepFocusFrom(this);
  QToolBar::hideEvent(event);
}

void TStrataQuickBar::KeepFocusFrom(QWidget* hidden) {
  // The focus of the application, and the main window's own one, which it
  // takes back when it is active again.
  for (QWidget* focus : {QApplication::focusWidget(), window()->focusWidget()}) {
    // isAncestorOf is false for the widget itself, hence the separate comparison. Focus held
    // elsewhere is left as it is.
    if (!focus || (focus != hidden && !hidden->isAncestorOf(focus))) continue;
    // A hidden page leaves the tab row usable; with the whole bar hidden, or the tabs not visible,
    // there is nothing in the bar to take the focus.
    if (hidden != this && pages_->isVisible())
      pages_->setFocus(Qt::OtherFocusReason);
    else
      focus->clearFocus();
  }
}

// Needs a page that has its layout already. The name must be unique in the bar: a second button
// under the same name would replace the first in buttons_.
QToolButton* TStrataQuickBar::AddButton(QWidget* page, const char* name, const QString& text, const QString& hint) {
  auto* b = new QToolButton(page);
  b->setObjectName(QString::fromLatin1(name));
  // Like the buttons of every toolbar, they take no keyboard focus: a page
  // that is brought to the front would hand the focus to its first button,
  // and the next state disables the buttons one after another, passing the
  // focus along until it leaves the quickbar for a window of the work area.
  b->setFocusPolicy(Qt::NoFocus);
  b->setText(text);
  if (!hint.isEmpty()) b->setToolTip(hint);
  page->layout()->addWidget(b);
  buttons_.insert(b->objectName(), b);
  const QString n = b->objectName();
  connect(b, &QToolButton::clicked, this, [this, n] { emit buttonClicked(n); });
  return b;
}

// The names must be spelt as in the constructor's AddButton calls, since SetEnabledAll passes over
// a name it does not find.
const QStringList& TStrataQuickBar::BoundaryButtons() {
  static const QStringList names = {
      QStringLiteral("AddPointsTopBtn"),  QStringLiteral("AddBoundaryTopBtn"), QStringLiteral("SnapTopBtn"),
      QStringLiteral("DeletePtsTopBtn"),  QStringLiteral("EditTopPtsBtn"),     QStringLiteral("AddPtsBottomBtn"),
      QStringLiteral("SnapBottomBtn"),    QStringLiteral("AddBoundaryBottomBtn"), QStringLiteral("DeletePtsBottomBtn"),
      QStringLiteral("EditPtsBottomBtn")};
  return names;
}

const QStringList& TStrataQuickBar::PrevMenuButtons() {
  static const QStringList names = {QStringLiteral("PrevMenuBtn"), QStringLiteral("PrevMenuTopBtn"),
                                    QStringLiteral("PrevMenuBotBtn")};
  return names;
}

const QStringList& TStrataQuickBar::DoneCancelButtons() {
  static const QStringList names = {QStringLiteral("DoneTopBtn"), QStringLiteral("CancelTopBtn"),
                                    QStringLiteral("DoneBottomBtn"), QStringLiteral("CancelBottomBtn")};
  return names;
}

// A widget that is no page has index -1, for which isTabVisible answers false.
bool TStrataQuickBar::PageShown(QWidget* page) const { return pages_->isTabVisible(pages_->indexOf(page)); }

void TStrataQuickBar::ShowPages(bool edit, bool top, bool bottom) {
  // Tabs are hidden and not removed, so the pages keep their order and index; when the current tab
  // is hidden the tab widget moves to another visible one.
  pages_->setTabVisible(pages_->indexOf(editSheet_), edit);
  pages_->setTabVisible(pages_->indexOf(topSheet_), top);
  pages_->setTabVisible(pages_->indexOf(bottomSheet_), bottom);
}

void TStrataQuickBar::SetEnabledAll(const QStringList& names, bool enabled) {
  for (const QString& n : names)
    if (QToolButton* b = buttons_.value(n)) b->setEnabled(enabled);
}

void TStrataQuickBar::DisableForBoundaryEdit() {
  SetEnabledAll(BoundaryButtons(), false);
  KeepFocusFrom(editSheet_);  // its list may have the focus
  // Disables the strata list too, which is in none of the name lists.
  editSheet_->setEnabled(false);
  SetEnabledAll({QStringLiteral("AddStrataBtn"), QStringLiteral("EditStrataBtn"), QStringLiteral("DeleteStrataBtn")},
                false);
  SetEnabledAll(PrevMenuButtons(), false);
  SetEnabledAll(DoneCancelButtons(), true);
}

void TStrataQuickBar::EnableForStratumEdit() {
  strataNames_->setVisible(true);
  SetEnabledAll(BoundaryButtons(), true);
  editSheet_->setEnabled(true);
  // Buttons disabled by name stay disabled when only their page is enabled again, so they are
  // switched on by name as well.
  SetEnabledAll({QStringLiteral("AddStrataBtn"), QStringLiteral("EditStrataBtn"), QStringLiteral("DeleteStrataBtn")},
                true);
  SetEnabledAll(PrevMenuButtons(), true);
  SetEnabledAll(DoneCancelButtons(), false);
}

void TStrataQuickBar::SetState(int state) {
  if (state < 0 || state > 13) return;
  if (state <= 9) {
    // Even states edit the top boundary and odd ones the bottom: 4 shows only the Top tab, 7 only
    // the Bottom tab.
    const bool top = state % 2 == 0;
    ShowPages(false, top, !top);
    DisableForBoundaryEdit();
    if (top)
      SetEnabledAll({QStringLiteral("DoneTopBtn"), QStringLiteral("CancelTopBtn")}, true);
    else
      SetEnabledAll({QStringLiteral("DoneBottomBtn"), QStringLiteral("CancelBottomBtn")}, true);
    return;
  }
  switch (state) {
  case 10:
    ShowPages(true, true, true);
    EnableForStratumEdit();
    SetEnabledAll({QStringLiteral("AddStrataBtn")}, false);
    SetEnabledAll(DoneCancelButtons(), false);
    break;
  // Changes the tabs alone, as 12 does: the buttons keep what the previous state set, so after
  // state 4 Done and Cancel remain enabled.
  case 11: ShowPages(true, true, true); break;
  case 12: ShowPages(true, false, false); break;
  case 13:
    ShowPages(true, false, false);
    EnableForStratumEdit();
    // The outcome depends on the list's index at the time of the call, so the state has to be
    // applied again when the index changes. Index 0 leaves Add as the only enabled button of the
    // Edit page; index 3, or -1 with nothing chosen, leaves Edit, Delete and Back.
    if (strataNames_->currentIndex() == 0) {
      SetEnabledAll({QStringLiteral("AddStrataBtn")}, true);
      SetEnabledAll({QStringLiteral("EditStrataBtn"), QStringLiteral("DeleteStrataBtn")}, false);
      SetEnabledAll(PrevMenuButtons(), false);
    } else {
      SetEnabledAll({QStringLiteral("AddStrataBtn")}, false);
    }
    break;
  }
}

} // namespace shell
