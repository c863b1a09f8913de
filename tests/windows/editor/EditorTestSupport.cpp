#include "EditorTestSupport.h"

#include "shell/OpenXSecForm.h"
#include "shell/PasswordForm.h"
#include "shell/SelectTemplateForm.h"
#include "strataform/StrataForm.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace editortest {

namespace {
void Choose(QListWidget* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == name) {
      list->setCurrentRow(i);
      list->item(i)->setSelected(true);
    }
}
} // namespace

TFenceDiagramForm* Env::OpenSection(const QString& name) {
  forms["shell::TOpenXSecForm"] = [name](QDialog& d) {
    auto& form = static_cast<shell::TOpenXSecForm&>(d);
    Choose(form.XSecList, name);
    form.OKBtnClick();
    return int(plat::mrNone);
  };
  window->Action(QStringLiteral("OpenXSec"))->trigger();
  return Active();
}

void Env::TakeFirstProjectStratum() {
  forms["TStrataForm"] = [](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.ProjectDBGrid->setCurrentCell(0, 0);
    f.ProjectDBGridClick();
    f.OKBtn2Click();
    return int(plat::mrNone);
  };
}

TFenceDiagramForm* Env::OpenTemplate(const QString& name, const QString& password) {
  forms["shell::TSelectTemplateForm"] = [name](QDialog& d) {
    auto& form = static_cast<shell::TSelectTemplateForm&>(d);
    Choose(form.TemplateList, name);
    form.OkBtnClick();
    return int(plat::mrNone);
  };
  forms["TPasswordForm"] = [password](QDialog& d) {
    auto& form = static_cast<TPasswordForm&>(d);
    form.PasswordEdit->setText(password);
    form.LoginClick();
    return int(plat::mrNone);
  };
  window->Action(QStringLiteral("OpenTemplate"))->trigger();
  return Active();
}

QVariant Scalar(const QString& dbPath, const QString& sql, const QVariantMap& params) {
  plat::Database db;
  db.Open(dbPath);
  plat::Query q(&db, sql);
  for (auto it = params.begin(); it != params.end(); ++it) q.SetParam(it.key(), it.value());
  q.Open();
  q.First();
  return q.Eof() ? QVariant() : q.Value(0);
}

} // namespace editortest
