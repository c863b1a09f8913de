/*
 * Leads a help request, by context number or by page name, to one HTML file in the help folder and
 * hands it to the desktop. Page requests meet in ShowHelpPage, which reports a failure in a
 * message box. A context request records its number first and then goes to the installed handler,
 * or to its page when there is none. Folder, handler and last number are kept for the whole
 * process.
 */
#include "Help.h"

#include "Dialogs.h"
#include "OpenUrl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QVariant>
#include <functional>

namespace plat {
namespace {

constexpr const char* kFormContext = "cwHelpContext";

int& lastContext() {
  static int c = 0;
  return c;
}
QString& folder() {
  static QString f;
  return f;
}
HelpHandler& handler() {
  static HelpHandler h;
  return h;
}

void PageMissing(const QString& path) {
  MessageBox(QStringLiteral("The help page \"%1\" could not be found in the help folder \"%2\".")
                 .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).absolutePath())),
             QStringLiteral("Error - Help Not Found"), MB_OK | MB_ICONERROR);
}

} // namespace

void SetHelpFolder(const QString& f) { folder() = f; }
QString HelpFolder() {
  // An empty folder means the default, worked out at each call because applicationDirPath needs
  // the application object to exist.
  if (!folder().isEmpty()) return folder();
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
}
QString HelpPagePath(const QString& fileName) { return QDir(HelpFolder()).filePath(fileName); }
QString HelpPagePath(HelpContext context) {
  return HelpPagePath(QString::number(int(context)) + QStringLiteral(".html"));
}

bool ShowHelpPage(const QString& fileName) {
  const QString path = HelpPagePath(fileName);
  // A directory of that name counts as missing too.
  if (!QFileInfo(path).isFile()) {
    PageMissing(path);
    return false;
  }
  if (!OpenUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()))) {
    MessageBox(QStringLiteral("The help page \"%1\" could not be opened: the desktop has no program for web pages.")
                   .arg(QDir::toNativeSeparators(path)),
               QStringLiteral("Error - Help Not Opened"), MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

bool ShowHelpContents() { return ShowHelpPage(QString::fromLatin1(HelpContentsPage())); }

void ShowHelpContext(HelpContext context) {
  // Recorded before the handler runs, so the handler already sees this number through
  // LastHelpContext.
  lastContext() = int(context);
  if (handler()) {
    handler()(int(context));
    return;
  }
  ShowHelpPage(QString::number(int(context)) + QStringLiteral(".html"));
}

void ShowHelpTopic(int context) {
  // Number 0 goes straight to the contents page: neither the handler nor LastHelpContext hears of
  // it.
  if (context == 0)
    ShowHelpContents();
  else
    ShowHelpContext(HelpContext(context));
}

int LastHelpContext() { return lastContext(); }

void SetFormHelpContext(QObject* form, HelpContext context) {
  if (form) form->setProperty(kFormContext, int(context));
}

std::optional<HelpContext> FormHelpContext(const QObject* form) {
  const QVariant context = form ? form->property(kFormContext) : QVariant();
  if (!context.isValid()) return std::nullopt;
  return HelpContext(context.toInt());
}

HelpHandler SetHelpHandler(HelpHandler h) { return std::exchange(handler(), std::move(h)); }

} // namespace plat
