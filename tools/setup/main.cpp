// Writes the shipped data set into the per-user data folder without
// overwriting existing files, and prints the sample project's id, name and
// folder, one per line, for the program's command line.
//
//   cwsetup [database folder [bitmap folder]]
#include "model/SampleProject.h"

#include "Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>
#include <exception>

namespace {

// The program's data root, ~/.local/share/Vorn/Cordwane.
QString DefaultDataFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("Vorn/Cordwane");
}
QString DefaultDatabaseFolder() { return QDir(DefaultDataFolder()).filePath("Database"); }
QString DefaultBitmapFolder() { return QDir(DefaultDataFolder()).filePath("Bitmaps"); }

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString databaseFolder = args.size() > 1 ? args[1] : DefaultDatabaseFolder();
  const QString bitmapFolder = args.size() > 2 ? args[2] : DefaultBitmapFolder();
  QTextStream out(stdout), err(stderr);
  try {
    const schema::InstallResult r = schema::InstallShippedData(databaseFolder, bitmapFolder);
    for (const QString& f : r.written) err << "written: " << f << '\n';
    out << r.projectId << '\n' << r.projectName << '\n' << r.projectFolder << '\n';
    return 0;
  } catch (const plat::EDatabaseError& e) {
    err << "cwsetup: " << e.Message() << '\n';
  } catch (const std::exception& e) {
    err << "cwsetup: " << e.what() << '\n';
  }
  return 1;
}
