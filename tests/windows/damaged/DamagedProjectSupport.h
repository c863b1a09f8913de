#pragma once
// What the damaged-data suites share: the sample project's databases by
// name, and the opening of a section or a template through the main
// window's own commands, as a person picks them in the choosers.
#include "Dialogs.h"
#include "MapMainWindowEnv.h"
#include "editor/FenceDiagramForm.h"
#include "model/DatabaseSchema.h"
#include "shell/OpenXSecForm.h"
#include "shell/SelectTemplateForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QString>

namespace damagedtest {

using mapmain_test::HandOverEnv;

enum class Db { Project, Program, Master, Log };

inline QString DbPath(const HandOverEnv& env, Db which) {
  switch (which) {
    case Db::Project: return schema::ProjectDatabasePath(env.installed.projectFolder, env.installed.projectId);
    case Db::Program: return QDir(env.databaseFolder).filePath(schema::kProgramDatabaseFile);
    case Db::Master: return QDir(env.databaseFolder).filePath(schema::kMasterListFile);
    case Db::Log: return schema::LogDatabasePath(env.installed.projectFolder, env.installed.projectId);
  }
  return {};
}

// Selects the entry of a chooser's list with the given text.
inline void Choose(QListWidget* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == name) {
      list->setCurrentRow(i);
      list->item(i)->setSelected(true);
    }
}

inline TFenceDiagramForm* Active(HandOverEnv& env) {
  return qobject_cast<TFenceDiagramForm*>(env.window->ActiveChild());
}

// Opens a section through "Open Cross Section"; the editor window then active.
inline TFenceDiagramForm* OpenSection(HandOverEnv& env, const QString& name) {
  env.forms["shell::TOpenXSecForm"] = [name](QDialog& d) {
    auto& form = static_cast<shell::TOpenXSecForm&>(d);
    Choose(form.XSecList, name);
    form.OKBtnClick();
    return int(plat::mrNone);
  };
  env.window->Action(QStringLiteral("OpenXSec"))->trigger();
  QCoreApplication::processEvents();
  return Active(env);
}

// Opens a template through "Open Template"; the editor window then active.
inline TFenceDiagramForm* OpenTemplate(HandOverEnv& env, const QString& name) {
  env.forms["shell::TSelectTemplateForm"] = [name](QDialog& d) {
    auto& form = static_cast<shell::TSelectTemplateForm&>(d);
    Choose(form.TemplateList, name);
    form.OkBtnClick();
    return int(plat::mrNone);
  };
  env.window->Action(QStringLiteral("OpenTemplate"))->trigger();
  QCoreApplication::processEvents();
  return Active(env);
}

} // namespace damagedtest
