#include "HelpKeyFilter.h"

#include "Help.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace plat {
namespace {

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

std::function<void()> AnswerFor(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (const std::optional<HelpContext> context = FormHelpContext(w))
      return [c = *context] { ShowHelpContext(c); };
    if (w->isWindow()) break;
  }
  if (qobject_cast<QDialog*>(widget->window()))
    if (QAbstractButton* help = HelpButtonOf(widget->window()))
      return [b = QPointer<QAbstractButton>(help)] {
        if (b) b->click();
      };
  return {};
}

} // namespace

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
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

void InstallHelpKey() {
  static QPointer<QObject> installed;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || installed) return;
  installed = new HelpKeyFilter(app);
  app->installEventFilter(installed);
}

} // namespace plat
