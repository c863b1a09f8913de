#pragma once
// What the library window suites share: the sheet's device points and the
// answers a person gives to the new-library and select-library dialogs.
#include "MainWindowEnv.h"
#include "libraries/LibraryForm.h"
#include "libraries/NewLibraryForm.h"
#include "libraries/SelectLibraryForm.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

namespace libtest {

// The device point of a page point on the window's sheet.
inline QPoint Device(const TLibraryForm& f, double x, double y) {
  return {int(x * f.Mapping.ScaleX + f.Mapping.OriginX) + 1, int(y * f.Mapping.ScaleY + f.Mapping.OriginY) + 1};
}

inline void AnswerNewLibrary(cwtest::MainWindowEnv& env, const QString& id, const QString& name) {
  env.forms["TNewLibraryForm"] = [id, name](QDialog& d) {
    auto& f = static_cast<TNewLibraryForm&>(d);
    f.IdEdit->setText(id);
    f.NameEdit->setText(name);
    f.OkBtnClick();
    return f.result() == QDialog::Accepted ? int(plat::mrOk) : int(plat::mrCancel);
  };
}

inline void AnswerSelect(cwtest::MainWindowEnv& env, const QString& name) {
  env.forms["TSelectLibraryForm"] = [name](QDialog& d) {
    auto& f = static_cast<TSelectLibraryForm&>(d);
    const auto items = f.NameList->findItems(name, Qt::MatchExactly);
    if (items.isEmpty()) return int(plat::mrCancel);
    f.NameList->clearSelection();
    items.first()->setSelected(true);
    return int(plat::mrOk);
  };
}

// The library of that name opened with the Open button.
inline TLibraryForm* OpenLibrary(cwtest::MainWindowEnv& env, const QString& name) {
  AnswerSelect(env, name);
  env.window->Action("OpenLibBtn")->trigger();
  return env.window->ActiveLibrary();
}

inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace libtest
