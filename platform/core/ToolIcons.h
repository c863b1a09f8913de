#pragma once
// Icons of toolbar buttons.
//
// Standard commands (open, save, print, undo, zoom, help ...) take the
// desktop's icon theme by its freedesktop.org name, so they look like those
// of the other programs on the desktop; when the theme has no such icon, or
// for commands of this program only, the icon is one of our own, compiled in
// as a resource (":/icons/NAME.png").
#include <QIcon>
#include <QString>

#include <span>

namespace plat {

// The theme's icon `themeName` (empty: none) or else our own icon `ownName`.
QIcon ToolIcon(const QString& themeName, const QString& ownName);
// Only our own icon (tests, and commands no theme names). Each is read once
// and then kept: the next call hands out the same icon.
QIcon OwnIcon(const QString& ownName);
// Makes the icons the program's start shows while its splash window stands:
// all our own icons, and the standard icons of the application's style that
// its windows and tool bars ask for (the widget layer hands that part in,
// SetStyleIconsAhead). Nothing changes in the icons.
void MakeStartIconsAhead();
// The widget layer's share of MakeStartIconsAhead (null: none).
void SetStyleIconsAhead(void (*make)());
// A tool button's icon by the two names ToolIcon takes: the theme's ("":
// none) and our own.
struct ToolIconNames {
  const char* themeName;
  const char* ownName;
};
// Makes the images of the icons named, `extent` pixels square, as a tool bar
// paints its buttons enabled and disabled, and keeps them: the first paint
// of such a tool bar then reads and converts none of them (a program does it
// while its splash window stands). Nothing changes in the icons.
void MakeToolIconImagesAhead(std::span<const ToolIconNames> icons, int extent);
// Reads the desktop's icon themes ahead of the first ToolIcon: the first
// look-up in a theme reads the theme's whole index, a long read that the
// program does while its splash window stands. Nothing changes in the icons.
void ReadIconThemesAhead();

} // namespace plat
