/*
 * Opens URLs and starts programs, through Qt unless a replacement function is installed. HtmlHelp
 * builds on OpenUrl for its pages but hands context topics straight to the platform's help.
 */
#include "ShellOpen.h"

#include "Help.h"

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

// Returns the previous opener so a caller can put it back; an empty function restores the default.
UrlOpener SetUrlOpener(UrlOpener opener) { return std::exchange(urlOpener(), std::move(opener)); }
ProgramStarter SetProgramStarter(ProgramStarter starter) { return std::exchange(programStarter(), std::move(starter)); }

bool OpenUrl(const QUrl& url) {
  if (urlOpener()) return urlOpener()(url);
  return QDesktopServices::openUrl(url);
}

bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  if (programStarter()) return programStarter()(program, arguments, workingFolder);
  // The program must be a path to an existing file; a bare name is not searched for in PATH. An
  // installed starter is called before this check.
  if (!QFileInfo(program).isFile()) return false;
  return QProcess::startDetached(program, arguments, workingFolder);
}

bool HtmlHelp(const QString& helpFile, int command, int data) {
  if (command == HH_HELP_CONTEXT) {
    plat::ShowHelpContext(data);
    return true;
  }
  // Contents and index: the first page of the help folder, else the file.
  const QString index = QDir(plat::HelpFolder()).filePath(QStringLiteral("index.html"));
  if (QFileInfo::exists(index)) return OpenUrl(QUrl::fromLocalFile(index));
  if (helpFile.isEmpty() || !QFileInfo::exists(helpFile)) return false;
  return OpenUrl(QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath()));
}

} // namespace shell
