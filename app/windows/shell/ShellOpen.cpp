/*
 * Passes URLs and help requests on to the plat layer and starts other programs itself. The
 * replaceable URL opener is kept by plat, the program starter here.
 */
#include "ShellOpen.h"

#include "Help.h"
#include "OpenUrl.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace shell {

namespace {
ProgramStarter& programStarter() {
  static ProgramStarter starter;
  return starter;
}
} // namespace

UrlOpener SetUrlOpener(UrlOpener opener) { return plat::SetUrlOpener(std::move(opener)); }
ProgramStarter SetProgramStarter(ProgramStarter starter) { return std::exchange(programStarter(), std::move(starter)); }

bool OpenUrl(const QUrl& url) { return plat::OpenUrl(url); }

bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  // A replacement starter gets the call unchecked, even for a program that does not exist.
  if (programStarter()) return programStarter()(program, arguments, workingFolder);
  // Needs the path of an existing file: a bare name is not searched for in PATH.
  if (!QFileInfo(program).isFile()) return false;
  return QProcess::startDetached(program, arguments, workingFolder);
}

bool HtmlHelp(const QString&, int command, int data) {
  switch (command) {
  case HH_HELP_CONTEXT: plat::ShowHelpContext(plat::HelpContext(data)); return true;
  case HELP_HELPONHELP: return plat::ShowHelpPage(QString::fromLatin1(plat::HelpOnHelpPage()));
  default: return plat::ShowHelpPage(QString::fromLatin1(plat::HelpContentsPage()));
  }
}

} // namespace shell
