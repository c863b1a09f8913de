#include "ToolIcons.h"

#include <QDir>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QStandardPaths>
#include <QStringList>

namespace plat {

namespace {

// Desktops without a theme of their own (or with the bare "hicolor" one)
// still find the standard icons in Adwaita, which the program's packages
// install; a desktop's own theme keeps coming first.
void LookInAdwaitaToo() {
  static const bool done = [] {
    const QString fallback = QIcon::fallbackThemeName();
    if (fallback.isEmpty() || fallback == QLatin1String("hicolor")) QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("hicolor"));
    // Platforms without a desktop theme (offscreen) name no icon folders.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
      const QString icons = QDir(data).filePath(QStringLiteral("icons"));
      if (!paths.contains(icons) && QDir(icons).exists()) paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    return true;
  }();
  (void)done;
}

} // namespace

QIcon OwnIcon(const QString& ownName) {
  static QHash<QString, QIcon> made;
  auto it = made.constFind(ownName);
  if (it == made.constEnd()) it = made.insert(ownName, QIcon(QStringLiteral(":/icons/%1.png").arg(ownName)));
  return *it;
}

namespace {
void (*styleIconsAhead)() = nullptr;
} // namespace

void SetStyleIconsAhead(void (*make)()) { styleIconsAhead = make; }

void MakeStartIconsAhead() {
  const QStringList files = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.png")}, QDir::Files);
  for (const QString& file : files) (void)OwnIcon(file.chopped(4));
  if (styleIconsAhead) styleIconsAhead();
}

void ReadIconThemesAhead() {
  LookInAdwaitaToo();
  // A standard icon a bare theme lacks: the look-up goes on to the fallback
  // theme, so both indexes are read.
  (void)QIcon::hasThemeIcon(QStringLiteral("document-save"));
}

QIcon ToolIcon(const QString& themeName, const QString& ownName) {
  if (!themeName.isEmpty()) {
    LookInAdwaitaToo();
    if (QIcon::hasThemeIcon(themeName)) return QIcon::fromTheme(themeName);
  }
  return OwnIcon(ownName);
}

void MakeToolIconImagesAhead(std::span<const ToolIconNames> icons, int extent) {
  // Theme icons and our own keep the images they make (the theme's icons are
  // themselves kept by name); a tool bar asks for the same size and mode.
  const QSize size(extent, extent);
  for (const ToolIconNames& names : icons) {
    const QIcon icon = ToolIcon(QString::fromLatin1(names.themeName), QString::fromLatin1(names.ownName));
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) (void)icon.pixmap(size, mode);
  }
}

} // namespace plat
