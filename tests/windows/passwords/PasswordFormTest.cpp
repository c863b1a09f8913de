/*
 * Checks the two password dialogs directly: captions, prompt, echo character, buttons, the try
 * counter and the help topics. The first test sets a form's fields, shows it and then calls its
 * login handler, so the effect of show() can be told apart from that of an answer.
 */
#include "PasswordTestSupport.h"
#include "Help.h"
#include "shell/ChgProjPassForm.h"
#include "shell/PasswordForm.h"
#include "shell/Passwords.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

TEST(PasswordForm, ShowingSetsCaptionPromptAndResetsTries) {
  TPasswordForm form;
  EXPECT_EQ(form.windowTitle(), "Enter Password");
  form.ExpectedPassword = shell::StoredPasswordForm("Gravel");
  form.PromptText = "for the project: 'X1'";
  form.CaptionText = "Enter Project Password";
  form.SubjectText = " project";
  // A leftover count from an earlier use; show() has to put it back to 0, or the first wrong
  // answer below would count as the third.
  form.TryCount = 2;
  form.show();
  EXPECT_EQ(form.windowTitle(), "Enter Project Password");
  EXPECT_EQ(form.CLabel->text(), "for the project: 'X1'");
  EXPECT_EQ(form.TryCount, 0);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);

  pwtest::Person p;
  pwtest::Answering a(p);
  // Differs from "Gravel" only in case: the try counts, the form stays up and the edit is emptied.
  // The Answering above takes message boxes, so none waits for a user.
  form.PasswordEdit->setText("gravel");
  form.LoginClick();
  EXPECT_EQ(form.TryCount, 1);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.PasswordEdit->text().isEmpty());
  form.PasswordEdit->setText("Gravel");
  form.LoginClick();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.PasswordEdit->text().isEmpty());
}

TEST(PasswordForm, EchoesStars) {
  TPasswordForm form;
  EXPECT_EQ(form.PasswordEdit->echoMode(), QLineEdit::Password);
  form.show();
  const int ch = form.PasswordEdit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, form.PasswordEdit);
  EXPECT_EQ(ch, int('*'));
}

TEST(PasswordForm, LabelsAndButtons) {
  TPasswordForm form;
  QStringList labels;
  for (QLabel* l : form.findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains("Please enter the password "));
  EXPECT_TRUE(labels.contains("Password:"));
  EXPECT_EQ(form.Login->text(), "OK");
  EXPECT_TRUE(form.Login->isDefault());
  EXPECT_EQ(form.Cancel->text(), "Cancel");
  EXPECT_EQ(form.HelpBtn->text(), "Help");
}

} // namespace

namespace {

TEST(PasswordForms, HelpButtonsOpenTheirTopics) {
  std::vector<int> asked;
  const plat::HelpHandler old = plat::SetHelpHandler([&asked](int context) { asked.push_back(context); });
  {
    TPasswordForm question;
    question.HelpBtn->click();
    TChgProjPassForm change;
    change.HelpBtn->click();
  }
  // The handler writes to the local vector by reference, so the former one goes back before that
  // vector goes out of scope.
  plat::SetHelpHandler(old);
  EXPECT_EQ(asked, (std::vector<int>{581, 580}));
}

} // namespace
