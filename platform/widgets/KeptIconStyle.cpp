#include "KeptIconStyle.h"

#include "ToolIcons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleOption>

namespace plat {

namespace {

// Qt's styles whose standard icons are made from pictures alone, whatever
// the widget or the option (the layout direction and the icon theme aside).
bool KnownStyle(const QStyle* style) {
  const QLatin1String name(style->metaObject()->className());
  return name == QLatin1String("QFusionStyle") || name == QLatin1String("QWindowsStyle");
}

} // namespace

TKeptIconStyle::TKeptIconStyle(QStyle* base) : QProxyStyle(base) { setObjectName(base->objectName()); }

bool TKeptIconStyle::Keeps(StandardPixmap which) const {
  switch (which) {
  // the arrows of tool bars' and menu bars' extension buttons
  case SP_ToolBarHorizontalExtensionButton:
  case SP_ToolBarVerticalExtensionButton:
  // the buttons of the title bars of windows inside a window
  case SP_TitleBarMenuButton:
  case SP_TitleBarMinButton:
  case SP_TitleBarMaxButton:
  case SP_TitleBarCloseButton:
  case SP_TitleBarNormalButton:
  case SP_TitleBarShadeButton:
  case SP_TitleBarUnshadeButton:
  case SP_TitleBarContextHelpButton:
  case SP_DockWidgetCloseButton:
    return true;
  default:
    return false;
  }
}

QIcon TKeptIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
  if (!Keeps(which)) return QProxyStyle::standardIcon(which, option, widget);
  const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
  const QString key = QStringLiteral("%1 %2 %3").arg(int(which)).arg(rtl ? 1 : 0).arg(QIcon::themeName());
  auto it = kept_.constFind(key);
  if (it == kept_.constEnd()) it = kept_.insert(key, QProxyStyle::standardIcon(which, option, widget));
  return *it;
}

void InstallKeptIconStyle() {
  QStyle* style = QApplication::style();
  if (!style || !KnownStyle(style)) return;
  QApplication::setStyle(new TKeptIconStyle(style));
  SetStyleIconsAhead([] {
    // the main window's tool bars (across and upright) and menu bar, and the
    // title bars of the windows it opens inside
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
          QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton})
      (void)QApplication::style()->standardIcon(which);
  });
}

} // namespace plat
