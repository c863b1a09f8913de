/*
 * A toolbar kept to the top and bottom areas, which passes a close request to OnClose if one is
 * set and otherwise closes normally.
 */
#include "NewSectionBar.h"

#include <QCloseEvent>

namespace mapwerk {

TNewSectionBar::TNewSectionBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("NewSectionBar"));
  setWindowTitle(QStringLiteral("New Section"));
  setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  setOrientation(Qt::Horizontal);
}

void TNewSectionBar::closeEvent(QCloseEvent* event) {
  if (OnClose) {
    event->ignore();
    OnClose();
    return;
  }
  QWidget::closeEvent(event);
}

} // namespace mapwerk
