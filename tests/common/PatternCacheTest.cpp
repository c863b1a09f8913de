// Pattern bitmaps are decoded once and kept, by file and colours; a file
// rewritten on disk is read again.
#include "CanvasHelpers.h"
#include "FileLookupScope.h"
#include "PatternCache.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kGrey = 0xFF808080u;

// An 8 x 8 bitmap, white with a black column at x = `column`.
void WriteColumn(const QString& path, int column) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int y = 0; y < 8; ++y) image.setPixel(column, y, kBlack);
  ASSERT_TRUE(image.save(path, "BMP"));
}

// The columns of a 16 x 8 fill of the pattern (recoloured black on white)
// that come out black.
QList<int> BlackColumns(const QString& path) {
  QImage page(16, 8, QImage::Format_RGB32);
  page.fill(kGrey);
  {
    plat::Canvas canvas(&page);
    EXPECT_TRUE(FillPatternArea(canvas, path, plat::Rect(0, 0, 16, 8), clBlack, clWhite, 1.0, 1.0, 1.0, true, true,
                                true, 0, 0));
  }
  QList<int> columns;
  for (int x = 0; x < 16; ++x)
    if ((page.pixel(x, 4) | 0xFF000000u) == kBlack) columns << x;
  return columns;
}

} // namespace

TEST(PatternCache, GivesTheDecodedBitmapAgainForTheSameFileAndColours) {
  const QString path = cwtest::TempDir("patcache") + QStringLiteral("/lines.bmp");
  WriteColumn(path, 0);
  const QImage plain = TPatternCache::Pattern(path);
  ASSERT_FALSE(plain.isNull());
  EXPECT_EQ(plain.pixel(0, 0) | 0xFF000000u, kBlack);
  EXPECT_EQ(plain.pixel(1, 0) | 0xFF000000u, kWhite);
  // The very image kept (shared), not a decoded copy.
  EXPECT_EQ(TPatternCache::Pattern(path).cacheKey(), plain.cacheKey());

  const QImage redOnYellow = TPatternCache::Recoloured(path, clRed, clYellow);
  EXPECT_EQ(redOnYellow.pixel(0, 0) | 0xFF000000u, 0xFFFF0000u);
  EXPECT_EQ(redOnYellow.pixel(1, 0) | 0xFF000000u, 0xFFFFFF00u);
  EXPECT_EQ(TPatternCache::Recoloured(path, clRed, clYellow).cacheKey(), redOnYellow.cacheKey());
  const QImage blueOnYellow = TPatternCache::Recoloured(path, clBlue, clYellow);
  EXPECT_NE(blueOnYellow.cacheKey(), redOnYellow.cacheKey());
  EXPECT_EQ(blueOnYellow.pixel(0, 0) | 0xFF000000u, 0xFF0000FFu);

  EXPECT_TRUE(TPatternCache::Pattern(path + QStringLiteral(".missing")).isNull());
}

TEST(PatternCache, AFileRewrittenOnDiskIsReadAgain) {
  const QString path = cwtest::TempDir("patcache") + QStringLiteral("/lines.bmp");
  WriteColumn(path, 0);
  EXPECT_EQ(BlackColumns(path), (QList<int>{0, 8}));
  const QDateTime written = QFileInfo(path).lastModified();

  // Another program draws the line elsewhere: the same size, and a time a
  // little later than the first.
  WriteColumn(path, 3);
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written.addSecs(2), QFileDevice::FileModificationTime));
  }
  EXPECT_EQ(BlackColumns(path), (QList<int>{3, 11}));
  EXPECT_EQ(TPatternCache::Pattern(path).pixel(3, 0) | 0xFF000000u, kBlack);

  // Gone from disk: nothing to fill with, whatever was kept.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_TRUE(TPatternCache::Pattern(path).isNull());
  QImage page(16, 8, QImage::Format_RGB32);
  plat::Canvas canvas(&page);
  EXPECT_FALSE(FillPatternArea(canvas, path, plat::Rect(0, 0, 16, 8), clBlack, clWhite, 1.0, 1.0, 1.0, true, true,
                               true, 0, 0));
}

// A paint looks each file up once; the next paint sees what changed.
TEST(PatternCache, APaintsLookUpsLastAsLongAsThePaint) {
  const QString folder = cwtest::TempDir("patscope");
  const QString path = folder + QStringLiteral("/Sample7.bmp");
  QFile::remove(path);
  {
    const TFileLookupScope paint;
    EXPECT_TRUE(FindBitmapFile(folder, QStringLiteral("sample7.BMP")).isEmpty());
    const QString other = folder + QStringLiteral("/Other3.bmp");
    QFile::remove(other);
    EXPECT_TRUE(PatternBitmapFile(folder, QStringLiteral("Other"), 3).isEmpty());
    WriteColumn(other, 0);
    EXPECT_TRUE(PatternBitmapFile(folder, QStringLiteral("Other"), 3).isEmpty());
    WriteColumn(path, 0);
    {
      const TFileLookupScope nested; // a step of the same paint
      EXPECT_TRUE(FindBitmapFile(folder, QStringLiteral("sample7.BMP")).isEmpty());
    }
    EXPECT_TRUE(FindBitmapFile(folder, QStringLiteral("sample7.BMP")).isEmpty());
    EXPECT_EQ(BlackColumns(path), (QList<int>{0, 8}));
    const QDateTime written = QFileInfo(path).lastModified();
    WriteColumn(path, 3);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written.addSecs(2), QFileDevice::FileModificationTime));
    EXPECT_EQ(BlackColumns(path), (QList<int>{0, 8})) << "the paint keeps the bitmap it began with";
  }
  EXPECT_EQ(FindBitmapFile(folder, QStringLiteral("sample7.BMP")), path);
  EXPECT_EQ(PatternBitmapFile(folder, QStringLiteral("Other"), 3), folder + QStringLiteral("/Other3.bmp"));
  EXPECT_EQ(BlackColumns(path), (QList<int>{3, 11}));
}
