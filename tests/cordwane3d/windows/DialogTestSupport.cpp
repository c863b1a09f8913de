/*
 * Creates the program database and the sample project in one temporary folder, then opens both;
 * the caller gets two open connections, owned by the struct, and the folder path to reach the
 * files.
 */
#include "DialogTestSupport.h"

#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"

#include <QDir>

namespace fence3dtest {

Databases::Databases() : folder(cwtest::TempDir("fence3d")) {
  const QString programPath = QDir(folder).filePath(QString::fromLatin1(schema::kProgramDatabaseFile));
  schema::CreateProgramDatabase(programPath);
  schema::CreateSampleProject(folder);
  program = std::make_unique<plat::Database>(programPath);
  program->Open();
  project = std::make_unique<plat::Database>(
      schema::ProjectDatabasePath(folder, QString::fromLatin1(schema::kSampleProjectId)));
  project->Open();
}

} // namespace fence3dtest
