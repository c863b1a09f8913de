/*
 * Starts a real main window with both packages for the 3D suites, drives it into opening 3D views,
 * and writes and reads back the stored view state. Constructing a Program copies the packages,
 * starts the window and makes sure the location map is open; after that OpenIn3D, OpenView and
 * Press act on that window. Dialogs are answered by handlers registered in env.forms, which must
 * be in place before the click that opens them. StoreViewState and StoredViewState work on a
 * database alone and share one list of table names.
 */
#include "ProgramTestSupport.h"

#include "LegendHeaderState.h"
#include "Query.h"
#include "TFenceDiagram3DForm.h"
#include "ViewStateTables.h"
#include "model/DatabaseSchema.h"
#include "shell/OpenXSec3DForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace fence3dtest {

// QFile::copy refuses to overwrite, so a package left by an earlier run is removed first; its
// removal may fail harmlessly when there is none. A failed copy ends this function only, and the
// Program constructor that called it carries on.
void PutPackages(const QString& programFolder) {
  for (const char* file : {CW_MAPWERK_PACKAGE, CW_CORDWANE3D_PACKAGE}) {
    const QString source = QString::fromLocal8Bit(file);
    const QString target = QDir(programFolder).filePath(QFileInfo(source).fileName());
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(source, target)) << file;
  }
}

Program::Program() {
  PutPackages(env.programFolder);
  env.StartWindow();
  QCoreApplication::processEvents();
  // The project opened after the window's start: its map opens as it does
  // when the user opens a project.
  if (!Main().LocationMap) Main().OpenLocationMap();
  QCoreApplication::processEvents();
}

QList<QWidget*> Program::Views() {
  QList<QWidget*> views;
  // Views are picked out by the exact class name in their meta object. A subclass would not match,
  // and View relies on this test for its static_cast.
  for (QWidget* child : Main().Children())
    if (qstrcmp(child->metaObject()->className(), "TFenceDiagram3DForm") == 0) views << child;
  return views;
}

TFenceDiagram3DForm* Program::View() {
  // The last matching child counts as the newest view; with no view the result is null.
  const QList<QWidget*> views = Views();
  return views.isEmpty() ? nullptr : static_cast<TFenceDiagram3DForm*>(views.last());
}

// Both handlers are registered before the button is pressed. The first runs the form's own OK
// handler and returns mrNone, which leaves the outcome to the form; the second simply answers mrOk
// and keeps whatever template is selected.
void Program::OpenIn3D() {
  env.forms.insert(QStringLiteral("shell::TOpenXSec3DForm"), [](QDialog& form) {
    static_cast<shell::TOpenXSec3DForm&>(form).OkBtnClick();
    return int(plat::mrNone);
  });
  env.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [](QDialog&) { return int(plat::mrOk); });
  Main().Open3DXSecBtnClick();
  QCoreApplication::processEvents();
}

TFenceDiagram3DForm* Program::OpenView() {
  OpenIn3D();
  TFenceDiagram3DForm* view = View();
  // EXPECT is used because ASSERT needs a function returning void. The test therefore goes on
  // after a failure, and callers must check the result for null, which also stands for a view
  // without a scene.
  EXPECT_NE(view, nullptr) << env.modals.join(", ").toStdString() << "\n" << env.messages.join("\n").toStdString();
  if (!view) return nullptr;
  EXPECT_NE(view->Scene, nullptr);
  return view->Scene ? view : nullptr;
}

void Program::Press(const char* button) {
  Main().Action(QString::fromLatin1(button))->trigger();
  QCoreApplication::processEvents();
}

namespace {

// The order must match the sql array in StoreViewState, which pairs names and statements by index.
const char* const kStateTables[] = {"CameraState", "LightState", "SceneState", "LegendState", "HeaderState"};

} // namespace

void StoreViewState(plat::Database& db, const QString& projectId, const QString& templateName) {
  const QStringList tables = db.TableNames();
  const QString sql[] = {fence3d::ViewStateTables::CameraStateSql(), fence3d::ViewStateTables::LightStateSql(),
                         fence3d::ViewStateTables::SceneStateSql(), fence3d::LegendHeaderState::LegendStateSql(),
                         fence3d::LegendHeaderState::HeaderStateSql()};
  for (int i = 0; i < 5; ++i) {
    const QString table = QString::fromLatin1(kStateTables[i]);
    // Only a missing table is created; one already there keeps its own columns. The DELETE then
    // clears the rows of all projects, not just projectId, so that exactly the rows inserted below
    // remain.
    if (!tables.contains(table, Qt::CaseInsensitive)) db.Execute(sql[i]);
    db.Execute(QStringLiteral("DELETE FROM ") + table);
  }
  schema::InsertRow(db, QStringLiteral("CameraState"),
                    {{"ProjectID", projectId}, {"PositionX", 4.0}, {"PositionY", 3.0}, {"PositionZ", 40.0},
                     {"UpY", 1.0}, {"ActiveCamera", true}});
  schema::InsertRow(db, QStringLiteral("LightState"), {{"ProjectID", projectId}, {"PositionY", 9.0}, {"DiffuseR", 0.5}});
  schema::InsertRow(db, QStringLiteral("SceneState"),
                    {{"ProjectID", projectId}, {"Template", templateName}, {"CylinderScale", 2.5}, {"MapZoom", 0.75}});
  schema::InsertRow(db, QStringLiteral("LegendState"), {{"ProjectID", projectId}, {"StrataName", "Stored stratum"}});
  schema::InsertRow(db, QStringLiteral("HeaderState"),
                    {{"ProjectID", projectId}, {"HeaderType", "Project"}, {"HeaderValue", "Stored value"}});
}

QStringList StoredViewState(plat::Database& db) {
  QStringList rows;
  const QStringList tables = db.TableNames();
  for (const char* name : kStateTables) {
    const QString table = QString::fromLatin1(name);
    // A missing table yields a line of its own, whereas an empty table yields none, so a
    // comparison can tell the two apart.
    if (!tables.contains(table, Qt::CaseInsensitive)) {
      rows << table + QStringLiteral(": missing");
      continue;
    }
    const QStringList columns = db.ColumnNames(table);
    // Ordering by rowid keeps the text stable, so two snapshots can be compared line by line.
    plat::Query q(&db, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList values;
      for (const QString& c : columns) values << q.AsString(c);
      rows << table + QStringLiteral(": ") + values.join(QLatin1Char('|'));
    }
  }
  return rows;
}

} // namespace fence3dtest
