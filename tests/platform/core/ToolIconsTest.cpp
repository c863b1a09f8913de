// Our own toolbar icons are read once: the next button with the same icon,
// and every button of the program's start (made ahead while the splash
// window stands), gets the icon already made; the images the tool bars
// paint are made ahead too.
#include "ToolIcons.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace plat;

namespace {
// The serial number of an icon's or an image's making: those made later
// have larger ones.
quint64 MadeAt(const QIcon& icon) { return quint64(icon.cacheKey()) >> 32; }
quint64 MadeAt(const QPixmap& pixmap) { return quint64(pixmap.cacheKey()) >> 32; }
} // namespace

TEST(ToolIcons, OwnIconsAreReadOnceAndShowTheirPicture) {
  const QIcon first = OwnIcon(QStringLiteral("zoom-in"));
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(OwnIcon(QStringLiteral("zoom-in")).cacheKey(), first.cacheKey());
  EXPECT_NE(OwnIcon(QStringLiteral("zoom-out")).cacheKey(), first.cacheKey());
  const QIcon read(QStringLiteral(":/icons/zoom-in.png"));
  for (int size : {16, 24})
    EXPECT_EQ(first.pixmap(size, size).toImage(), read.pixmap(size, size).toImage()) << size;
}

TEST(ToolIcons, TheStartsOwnIconsAreMadeAhead) {
  MakeStartIconsAhead();
  const QIcon marker(QPixmap(1, 1));
  for (const char* name : {"new", "save", "print", "undo", "zoom-full", "view-3d", "north-arrow"})
    EXPECT_LT(MadeAt(OwnIcon(QString::fromLatin1(name))), MadeAt(marker)) << name;
}

TEST(ToolIcons, ToolBarImagesAreMadeAheadAtTheirSizeInBothModesAndShowTheSamePictures) {
  // A theme icon (our own where the desktop has no theme) and icons of our
  // own only, one of them twice.
  const ToolIconNames icons[] = {{"document-save", "save"}, {"", "north-arrow"}, {"", "polygon"}, {"", "north-arrow"}};
  MakeToolIconImagesAhead(icons, 22);
  const QPixmap marker(1, 1);
  for (const ToolIconNames& names : icons) {
    const QIcon icon = ToolIcon(QString::fromLatin1(names.themeName), QString::fromLatin1(names.ownName));
    // Our own icon read anew, with images of its own.
    const QIcon anew(QStringLiteral(":/icons/%1.png").arg(QLatin1String(names.ownName)));
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
      const QPixmap made = icon.pixmap(22, 22, mode);
      EXPECT_EQ(made.size(), QSize(22, 22)) << names.ownName;
      EXPECT_LT(MadeAt(made), MadeAt(marker)) << names.ownName << " mode " << mode;
      if (*names.themeName == 0) EXPECT_EQ(made.toImage(), anew.pixmap(22, 22, mode).toImage()) << names.ownName;
    }
    // Other sizes are made when asked for, as before.
    EXPECT_GT(MadeAt(icon.pixmap(20, 20)), MadeAt(marker)) << names.ownName;
  }
}
