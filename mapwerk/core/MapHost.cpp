/*
 * Reaches the host program through replaceable function slots, and builds file paths from a
 * project folder and a checked id.
 */
#include "MapHost.h"

#include "MapWindowServices.h"

#include <QDir>
#include <QProcess>

namespace mapwerk {

plat::HWND ApplicationMainForm() {
  // The slot may be empty, and calling an empty std::function would throw.
  const auto& mainForm = MapWindowServices().MainForm;
  return mainForm ? mainForm() : 0;
}

namespace {
MapProgramStarter& starter() {
  // Built on first call, so it exists however early another unit asks for it.
  static MapProgramStarter s;
  return s;
}
} // namespace

bool StartMapProgram(const QString& program, const QStringList& arguments) {
  if (starter()) return starter()(program, arguments);
  return QProcess::startDetached(program, arguments);
}

MapProgramStarter SetMapProgramStarter(MapProgramStarter s) {
  MapProgramStarter old = std::move(starter());
  starter() = std::move(s);
  return old;
}

bool IsPlainFileComponent(const QString& id) {
  return !id.isEmpty() && !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\')) &&
         id != QLatin1String(".") && id != QLatin1String("..");
}

QString ProjectFilePath(const QString& folder, const QString& id, const QString& suffix) {
  // An id such as "a/b" or ".." yields an empty path, which callers must test for.
  if (folder.isEmpty() || !IsPlainFileComponent(id)) return {};
  return QDir(folder).filePath(id + suffix);
}

QString ProgramDatabasePath(const QString& folder) {
  if (folder.isEmpty()) return {};
  return QDir(folder).filePath(QStringLiteral("cordwane.mdb"));
}

} // namespace mapwerk
