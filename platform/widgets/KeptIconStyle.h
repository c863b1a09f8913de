#pragma once
// The application's style, with the standard icons it makes kept.
//
// Qt's own styles make a standard icon (the arrow of a tool bar's extension
// button, the buttons of a window's title bar ...) anew on every call, and
// read its pictures again each time; every tool bar and every window inside
// the main window asks for some. This style is the style Qt chose (or the
// user named), unchanged in every other respect: it only keeps the icons of
// the base style that do not depend on the widget or the option asked with,
// and hands out the kept icon on the next call.
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QString>

namespace plat {

class TKeptIconStyle : public QProxyStyle {
  Q_OBJECT
public:
  // Takes `base` over, as QProxyStyle does.
  explicit TKeptIconStyle(QStyle* base);

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

private:
  // Whether the base style's icon `which` is the same for every widget and
  // option of one layout direction and one icon theme.
  bool Keeps(StandardPixmap which) const;

  mutable QHash<QString, QIcon> kept_;
};

// Puts the style over the application's style (the application object does,
// once); styles whose icons are not known to be kept stay as they are. The
// icons the start's tool bars and windows ask for are then made with our own
// ones ahead of the start (MakeStartIconsAhead, ToolIcons.h).
void InstallKeptIconStyle();

} // namespace plat
