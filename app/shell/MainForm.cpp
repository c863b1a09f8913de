/*
 * Builds the main window around an empty MDI area, initially 1024 by 768.
 */
#include "MainForm.h"

#include <QMdiArea>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Cordwane"));
  setCentralWidget(mdi_);
  resize(1024, 768);
}
