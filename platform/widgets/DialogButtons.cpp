/*
 * Builds push buttons and their row for dialogs, leaving it to the caller to connect the signals
 * and place the row.
 */
#include "DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

TDialogButtons MakeDialogButtons(QWidget* parent, const QString& okText, const QString& okHint,
                                 const QString& cancelHint, const QString& helpHint) {
  TDialogButtons b;
  b.Ok = new QPushButton(okText, parent);
  b.Ok->setDefault(true);
  b.Ok->setToolTip(okHint);
  b.Cancel = new QPushButton(QStringLiteral("Cancel"), parent);
  // A push button in a QDialog is auto-default from the start and would take over the Enter key
  // when focused.
  b.Cancel->setAutoDefault(false);
  b.Cancel->setToolTip(cancelHint);
  b.Help = new QPushButton(QStringLiteral("Help"), parent);
  b.Help->setAutoDefault(false);
  b.Help->setToolTip(helpHint);
  return b;
}

QHBoxLayout* DialogButtonRow(const TDialogButtons& buttons) {
  // Made without a parent: the row belongs to the caller until it is put into a layout or widget.
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(buttons.Ok);
  row->addWidget(buttons.Cancel);
  row->addWidget(buttons.Help);
  return row;
}

QPushButton* MakeDialogButton(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}
