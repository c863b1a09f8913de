#include "Help.h"

#include "Dialogs.h"
#include "OpenUrl.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QUrl>
#include <QPointer>
#include <QWidget>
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

// Whether a widget shows with its window: neither it nor a parent inside the
// window was hidden on purpose (before the window is first shown, every
// child counts as hidden).
bool ShowsWithWindow(const QWidget* widget, const QWidget* window) {
  for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
    if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
  return true;
}

// The Help button of a dialog: a shown, enabled push button named or
// captioned "Help".
QAbstractButton* HelpButtonOf(QWidget* window) {
  const auto buttons = window->findChildren<QPushButton*>();
  for (QPushButton* b : buttons) {
    if (b->window() != window || !ShowsWithWindow(b, window) || !b->isEnabled()) continue;
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    if (b->objectName() == QLatin1String("HelpBtn") || text.trimmed() == QLatin1String("Help")) return b;
  }
  return nullptr;
}

// F1: the help context of the nearest form that has one, else the Help
// button of the dialog the key was pressed in. Where one of these answers
// the key, it goes before any shortcut on F1 (the main window's Help
// Contents), which answers it everywhere else.
class HelpKeyFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    const std::function<void()> answer = AnswerFor(widget);
    if (!answer) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();  // the key press comes here, not to a shortcut
      return true;
    }
    answer();
    return true;
  }

private:
  static std::function<void()> AnswerFor(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
      const QVariant context = w->property(kFormContext);
      if (context.isValid()) return [c = context.toInt()] { ShowHelpContext(HelpContext(c)); };
      if (w->isWindow()) break;
    }
    if (qobject_cast<QDialog*>(widget->window()))
      if (QAbstractButton* help = HelpButtonOf(widget->window()))
        return [b = QPointer<QAbstractButton>(help)] {
          if (b) b->click();
        };
    return {};
  }
};

void PageMissing(const QString& path) {
  MessageBox(QStringLiteral("The help page \"%1\" could not be found in the help folder \"%2\".")
                 .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).absolutePath())),
             QStringLiteral("Error - Help Not Found"), MB_OK | MB_ICONERROR);
}

} // namespace

void SetHelpFolder(const QString& f) { folder() = f; }
QString HelpFolder() {
  if (!folder().isEmpty()) return folder();
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
}
QString HelpPagePath(const QString& fileName) { return QDir(HelpFolder()).filePath(fileName); }
QString HelpPagePath(HelpContext context) {
  return HelpPagePath(QString::number(int(context)) + QStringLiteral(".html"));
}

bool ShowHelpPage(const QString& fileName) {
  const QString path = HelpPagePath(fileName);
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
  lastContext() = int(context);
  if (handler()) {
    handler()(int(context));
    return;
  }
  ShowHelpPage(QString::number(int(context)) + QStringLiteral(".html"));
}

int LastHelpContext() { return lastContext(); }

void SetFormHelpContext(QWidget* form, HelpContext context) {
  if (form) form->setProperty(kFormContext, int(context));
}

void InstallHelpKey() {
  static QPointer<QObject> installed;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || installed) return;
  installed = new HelpKeyFilter(app);
  app->installEventFilter(installed);
}

HelpHandler SetHelpHandler(HelpHandler h) { return std::exchange(handler(), std::move(h)); }

} // namespace plat
