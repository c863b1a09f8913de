// Replays the fuzz target's seeds and the inputs it once failed on
// (tests/data/rtf-fuzz) through the reader, the writer and the renderer.
#include "RtfExercise.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(RtfFuzzRegressions, ReplayWithoutFault) {
  const QDir data(cwtest::DataDir() + QStringLiteral("/rtf-fuzz"));
  ASSERT_TRUE(data.exists()) << data.path().toStdString();
  int replayed = 0;
  for (const QString sub : {QStringLiteral("seeds"), QStringLiteral("regressions")}) {
    const QDir dir(data.filePath(sub));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
      SCOPED_TRACE(name.toStdString());
      rtftest::ExerciseRichText(file.readAll());
      ++replayed;
    }
  }
  EXPECT_GE(replayed, 6);
}
