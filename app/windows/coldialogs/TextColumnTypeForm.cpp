/*
 * Builds the shared column type dialog in its one-series form, passing false to buildControls.
 */
#include "TextColumnTypeForm.h"

TTextColumnTypeForm::TTextColumnTypeForm(QWidget* owner) : TColumnTypeFormBase(owner) {
  setObjectName(QStringLiteral("TextColumnTypeForm"));
  setWindowTitle(QStringLiteral("Text Column Type"));
  buildControls(false);
}
