// Writes the shipped data set into the per-user data folder without
// overwriting existing files, and prints the sample project's id, name and
// folder, one per line, for the program's command line.
//
//   cwsetup [database folder [bitmap folder]]
//
// Without arguments the folders are the program's own: the database and
// bitmap folders of the user's settings, or their defaults when none are
// stored, so that the program finds what was written.
#include "model/SampleProject.h"

#include "Database.h"
#include "Prefer.h"

#include <QCoreApplication>
#include <QTextStream>
#include <exception>

namespace {

const char* const kUsage =
    "Usage: cwsetup [database folder [bitmap folder]]\n"
    "Writes the shipped databases, the symbol bitmaps and the sample project into the\n"
    "database and bitmap folders, keeping the files that exist, and prints the sample\n"
    "project's id, name and folder, one per line. Without folders it uses those of the\n"
    "user's settings, or their defaults when none are stored.\n"
    "\n"
    "  -h, --help  print this text and write nothing\n";

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream out(stdout), err(stderr);
  // Options are looked at before anything is read or written: a mistyped
  // option must not become the name of a folder to fill.
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      out << kUsage;
      return 0;
    }
    if (a.startsWith(QLatin1Char('-'))) {
      err << "cwsetup: unknown option \"" << a << "\"; nothing was written.\n"
          << "Try \"cwsetup --help\" for the usage.\n";
      return 2;
    }
  }
  // So are the folders: a third one has no place, and an empty name would
  // fill the working folder.
  const auto refuse = [&err](const QString& why) {
    err << "cwsetup: " << why << "; nothing was written.\n"
        << "Try \"cwsetup --help\" for the usage.\n";
    return 2;
  };
  if (args.size() > 3)
    return refuse(QStringLiteral("too many arguments (%1 given, at most 2: the database folder and the bitmap "
                                 "folder)")
                      .arg(args.size() - 1));
  static const char* const kFolderNames[] = {"database folder", "bitmap folder"};
  for (qsizetype i = 1; i < args.size(); ++i)
    if (args[i].trimmed().isEmpty())
      return refuse(QStringLiteral("the %1 given is an empty name").arg(QLatin1String(kFolderNames[i - 1])));
  TPrefer prefs;
  LoadSettings(prefs);
  // A folder stored empty gets its default rather than the working folder.
  auto folder = [&](int arg, const QString& stored, const QString& fallback) {
    if (args.size() > arg) return args[arg];
    return stored.trimmed().isEmpty() ? fallback : stored;
  };
  const QString databaseFolder = folder(1, prefs.DatabaseDirectory, prefer::DefaultDatabaseDirectory());
  const QString bitmapFolder = folder(2, prefs.BitmapDirectory, prefer::DefaultBitmapDirectory());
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
