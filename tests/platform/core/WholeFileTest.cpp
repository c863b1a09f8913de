// Files written whole: the content takes the name only when all of it was
// written; a writer that fails, a missing folder or a folder under the name
// leave what was there and no temporary file.
#include "WholeFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <gtest/gtest.h>

using plat::WriteWholeFile;

namespace {
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(WholeFile, TheContentTakesTheNameWhenAllOfItWasWritten) {
  const QString folder = cwtest::TempDir("whole");
  const QString path = QDir(folder).filePath(QStringLiteral("page.bin"));
  QString error;
  ASSERT_TRUE(WriteWholeFile(path, [](QIODevice& d) { return d.write("first") == 5; }, error)) << error.toStdString();
  EXPECT_EQ(Read(path), QByteArray("first"));
  EXPECT_TRUE(error.isEmpty());
  ASSERT_TRUE(WriteWholeFile(path, [](QIODevice& d) { return d.write("second") == 6; }, error));
  EXPECT_EQ(Read(path), QByteArray("second"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("page.bin")}));
}

TEST(WholeFile, AFailedWriteLeavesWhatWasThereAndNoTemporaryFile) {
  const QString folder = cwtest::TempDir("whole");
  const QString path = QDir(folder).filePath(QStringLiteral("page.bin"));
  QString error;
  ASSERT_TRUE(WriteWholeFile(path, [](QIODevice& d) { return d.write("kept") == 4; }, error));
  // The writer gives up half way.
  EXPECT_FALSE(WriteWholeFile(path, [](QIODevice& d) { return d.write("half of it") < 0; }, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(Read(path), QByteArray("kept"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("page.bin")}));

  // No folder, or a folder under the name.
  EXPECT_FALSE(WriteWholeFile(QDir(folder).filePath(QStringLiteral("missing/page.bin")),
                              [](QIODevice& d) { return d.write("x") == 1; }, error));
  EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub.bin")));
  EXPECT_FALSE(WriteWholeFile(QDir(folder).filePath(QStringLiteral("sub.bin")),
                              [](QIODevice& d) { return d.write("x") == 1; }, error));
  EXPECT_TRUE(error.contains(QStringLiteral("is a folder"))) << error.toStdString();
  EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QStringLiteral("sub.bin"))).isDir());
}
