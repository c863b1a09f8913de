#pragma once
// Fixtures of the 3D view's section-data tests: the shipped sample project
// with the program database and the pattern bitmaps in a fresh folder, a
// view bound to them with the 3D view's template loaded, and a recorder of
// message boxes.
#include "Database.h"
#include "Dialogs.h"
#include "FenceSection3D.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "drawing/FenceView.h"
#include "model/DatabaseSchema.h"
#include "model/PatternBitmaps.h"
#include "model/SampleProject.h"
#include "templates/TemplateStore.h"

#include <QVariantMap>
#include <memory>

namespace fence3dtest {

// Records every message box instead of showing it.
struct Messages {
  QList<plat::MessageRequest> seen;
  QStringList Texts() const {
    QStringList t;
    for (const auto& r : seen) t << r.text;
    return t;
  }
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    seen << r;
    return plat::IDOK;
  }};
};

struct SampleFence {
  QString folder = cwtest::TempDir("f3d");
  QString id = QString::fromLatin1(schema::kSampleProjectId);
  QString bitmaps = folder + "/Bitmaps";
  plat::Database data;
  plat::Database program;
  std::unique_ptr<TFenceView> view;
  std::unique_ptr<fence3d::TFenceSection3D> section;

  SampleFence() {
    schema::CreateSampleProject(folder, id);
    schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
    patterns::WritePatternBitmaps(bitmaps);
    data.Open(schema::ProjectDatabasePath(folder, id));
    program.Open(folder + "/" + schema::kProgramDatabaseFile);
    CrossSectionProject p;
    p.DataDB = &data;
    p.CordwaneDB = &program;
    p.ProjectNumber = id;
    p.Directory = folder;
    view = std::make_unique<TFenceView>(p);
    view->BitmapFolder = bitmaps;
    view->Geo.ScreenPixelsPerInch = 96;
    section = std::make_unique<fence3d::TFenceSection3D>(*view);
    // The view's template, loaded once before the first section.
    OpenTemplate(program, schema::kDefaultTemplate, view->Doc.Template, false);
    view->Doc.DataOptions.Template = view->Doc.Template.Name;
  }

  int Count(plat::Database& db, const QString& sql, const QVariantMap& params = {}) {
    plat::Query q(&db, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.SetParam(it.key(), it.value());
    q.Open();
    return q.AsInteger(0);
  }
};

} // namespace fence3dtest
