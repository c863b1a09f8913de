#include "PasswordForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "Passwords.h"
#include "PasswordsDetail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPasswordForm::TPasswordForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("PasswordForm"));
  setWindowTitle(QStringLiteral("Enter Password"));
  setModal(true);

  auto* lead = new QLabel(QStringLiteral("Please enter the password "), this);
  CLabel = new QLabel(this);
  CLabel->setObjectName(QStringLiteral("CLabel"));
  auto* passLabel = new QLabel(QStringLiteral("Password:"), this);
  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  shell::detail::MakePasswordEdit(*PasswordEdit);
  passLabel->setBuddy(PasswordEdit);

  Login = new QPushButton(QStringLiteral("OK"), this);
  Login->setObjectName(QStringLiteral("Login"));
  Login->setDefault(true);
  Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  Cancel->setObjectName(QStringLiteral("Cancel"));
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setAutoDefault(false);
  Cancel->setAutoDefault(false);

  auto* prompt = new QHBoxLayout;
  prompt->addWidget(lead);
  prompt->addWidget(CLabel);
  prompt->addStretch();
  auto* entry = new QHBoxLayout;
  entry->addWidget(passLabel);
  entry->addWidget(PasswordEdit, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Login);
  buttons->addWidget(Cancel);
  buttons->addWidget(HelpBtn);
  auto* all = new QVBoxLayout(this);
  all->addLayout(prompt);
  all->addLayout(entry);
  all->addLayout(buttons);
  all->setSizeConstraint(QLayout::SetFixedSize);
  PasswordEdit->setMinimumWidth(220);

  connect(Login, &QPushButton::clicked, this, &TPasswordForm::LoginClick);
  connect(Cancel, &QPushButton::clicked, this, &TPasswordForm::CancelClick);
  connect(HelpBtn, &QPushButton::clicked, this, &TPasswordForm::HelpBtnClick);
}

void TPasswordForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CLabel->setText(PromptText);
  setWindowTitle(CaptionText);
  TryCount = 0;
  shell::detail::CenterOnScreen(*this);
  PasswordEdit->setFocus();
}

void TPasswordForm::LoginClick() {
  const bool match = shell::PasswordMatches(PasswordEdit->text(), ExpectedPassword);
  PasswordEdit->clear();
  if (match) {
    plat::SetModalResult(*this, plat::mrOk);
    return;
  }
  ++TryCount;
  if (TryCount >= MaxTries) {
    plat::MessageBox(QStringLiteral("You do not have access to this") + SubjectText, QString(), plat::MB_OK, this);
    plat::SetModalResult(*this, plat::mrCancel);
    return;
  }
  plat::MessageBox(QStringLiteral("Incorrect Password"), QString(), plat::MB_OK, this);
  PasswordEdit->setFocus();
}

void TPasswordForm::CancelClick() { plat::SetModalResult(*this, plat::mrCancel); }

void TPasswordForm::HelpBtnClick() { plat::ShowHelpContext(HelpTopic); }
