#include "ShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace shell {

namespace {
UrlOpener& urlOpener() {
  static UrlOpener opener;
  return opener;
}
ProgramStarter& programStarter() {
  static ProgramStarter starter;
  return starter;
}
} // namespace

UrlOpener SetUrlOpener(UrlOpener opener) { return std::exchange(urlOpener(), std::move(opener)); }
ProgramStarter SetProgramStarter(ProgramStarter starter) { return std::exchange(programStarter(), std::move(starter)); }

bool OpenUrl(const QUrl& url) {
  if (urlOpener()) return urlOpener()(url);
  return QDesktopServices::openUrl(url);
}

bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  if (programStarter()) return programStarter()(program, arguments, workingFolder);
  if (!QFileInfo(program).isFile()) return false;
  return QProcess::startDetached(program, arguments, workingFolder);
}

bool HtmlHelp(const QString& helpFile, int command, int data) {
  if (helpFile.isEmpty()) return false;
  const QFileInfo file(helpFile);
  const QDir pages(file.dir().filePath(file.completeBaseName()));
  if (pages.exists()) {
    QString page = pages.filePath(QStringLiteral("index.html"));
    if (command == HH_HELP_CONTEXT) {
      const QString topic = pages.filePath(QStringLiteral("%1.html").arg(data));
      if (QFileInfo::exists(topic)) page = topic;
    }
    if (QFileInfo::exists(page)) return OpenUrl(QUrl::fromLocalFile(page));
  }
  if (!file.exists()) return false;
  return OpenUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace shell
