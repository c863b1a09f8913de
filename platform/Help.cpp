/*
 * Turns a context number into a page opened on the desktop, or passes it to the installed handler;
 * folder, handler and last context are shared by the whole process.
 */
#include "Help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace plat {
namespace {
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
} // namespace

void SetHelpFolder(const QString& f) { folder() = f; }
QString HelpFolder() {
  // Setting an empty folder brings the default back.
  if (!folder().isEmpty()) return folder();
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
}
QString HelpPagePath(int context) {
  return QDir(HelpFolder()).filePath(QString::number(context) + QStringLiteral(".html"));
}

void ShowHelpContext(int context) {
  // Kept before the handler runs, so the handler already finds it in LastHelpContext.
  lastContext() = context;
  if (handler()) {
    handler()(context);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(HelpPagePath(context)));
}

int LastHelpContext() { return lastContext(); }

HelpHandler SetHelpHandler(HelpHandler h) { return std::exchange(handler(), std::move(h)); }

} // namespace plat
