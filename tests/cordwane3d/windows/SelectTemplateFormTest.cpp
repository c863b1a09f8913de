// The 3D view's template chooser.
#include "SelectTemplateForm.h"

#include "DialogTestSupport.h"
#include "model/DatabaseSchema.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using fence3d::TSelectTemplateForm;
using fence3dtest::Databases;

namespace {

// The name is bound as a parameter, so quotes in it need no escaping.
void AddTemplateName(plat::Database& db, const QString& name) {
  db.Execute(QStringLiteral("INSERT INTO TemplateFence (Name) VALUES (:N)"), {{QStringLiteral("N"), name}});
}

QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

} // namespace

TEST(SelectTemplateForm3D, ListsTheTemplatesAlphabeticallyAndReportsTheOneChosen) {
  Databases dbs;
  // The names go in as zebra, then Alpha, so a list in insertion order would fail. The default
  // template is already in the table, which makes three rows.
  AddTemplateName(*dbs.program, QStringLiteral("zebra"));
  AddTemplateName(*dbs.program, QStringLiteral("Alpha"));
  cwtest::DialogPerson person;
  QString chosen;
  // The handler runs while ShowModal is active and steps through the rows: it starts on Alpha, End
  // goes to zebra, Next stays there, and Prev goes back to the default template. The name is kept
  // in chosen because it is checked after the dialog has closed.
  person.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [&](QDialog& d) {
    auto& form = static_cast<TSelectTemplateForm&>(d);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select Template"));
    EXPECT_EQ(Rows(form.TemplateList), (QStringList{"Alpha", QString::fromLatin1(schema::kDefaultTemplate), "zebra"}));
    EXPECT_EQ(form.ChosenTemplate(), QStringLiteral("Alpha"));
    form.EndBtnClick();
    form.NextBtnClick();  // not past the last
    form.PrevBtnClick();
    chosen = form.ChosenTemplate();
    return int(plat::mrOk);
  });
  TSelectTemplateForm form(*dbs.program);
  EXPECT_EQ(plat::ShowModal(form), plat::mrOk);
  EXPECT_EQ(chosen, QString::fromLatin1(schema::kDefaultTemplate));
  EXPECT_TRUE(person.messages.isEmpty());
}

TEST(SelectTemplateForm3D, ADoubleClickClosesWithThatNameAndAnEmptyTableLeavesOnlyCancel) {
  Databases dbs;
  {
    cwtest::DialogPerson person;
    person.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [](QDialog& d) {
      auto& form = static_cast<TSelectTemplateForm&>(d);
      form.TemplateListDblClick();
      // Returning mrNone adds no answer of its own, so the mrOk seen below can only come from the
      // double-click.
      return int(plat::mrNone);
    });
    TSelectTemplateForm form(*dbs.program);
    EXPECT_EQ(plat::ShowModal(form), plat::mrOk);
    EXPECT_EQ(form.ChosenTemplate(), QString::fromLatin1(schema::kDefaultTemplate));
  }
  dbs.program->Execute(QStringLiteral("DELETE FROM TemplateFence"));
  cwtest::DialogPerson person;
  // Starts as true so that the false expected at the end proves the handler ran and saw the button
  // disabled.
  bool okEnabled = true;
  person.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [&](QDialog& d) {
    auto& form = static_cast<TSelectTemplateForm&>(d);
    okEnabled = form.OkBtn->isEnabled();
    EXPECT_EQ(form.TemplateList->count(), 0);
    // With no row to choose, a double-click must not close the form with OK; the result has to
    // stay the mrCancel returned here.
    form.TemplateListDblClick();
    return int(plat::mrCancel);
  });
  TSelectTemplateForm form(*dbs.program);
  EXPECT_EQ(plat::ShowModal(form), plat::mrCancel);
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(person.messages, QStringList{"Warning|There are no templates in the database."});
}
