/*
 * Builds the shared column type dialog in its two-series form, then publishes the base's labels
 * and second lists.
 */
#include "TextDoubleColumnTypeForm.h"

TTextDoubleColumnTypeForm::TTextDoubleColumnTypeForm(QWidget* owner) : TColumnTypeFormBase(owner) {
  setObjectName(QStringLiteral("TextDoubleColumnTypeForm"));
  setWindowTitle(QStringLiteral("Double  Column Type"));
  buildControls(true);
  Label1 = label1_;
  Label2 = label2_;
  SecondBox = second_;
}
