// Our own toolbar icons are read once: the next button with the same icon,
// and every button of the program's start (made ahead while the splash
// window stands), gets the icon already made.
#include "ToolIcons.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace plat;

namespace {
// The serial number of an icon's making: icons made later have larger ones.
quint64 MadeAt(const QIcon& icon) { return quint64(icon.cacheKey()) >> 32; }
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
