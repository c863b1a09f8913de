// Replays the seeds of the opening-and-painting fuzz targets and the inputs
// they once failed on (tests/data/paint-fuzz/<target>/) through the same
// exercises: each opens, paints and prints without a crash, without a
// message shown twice or a flood of them, and writes nothing outside the
// project's folders.
#include "PaintFuzzExercise.h"
#include "PrintQString.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Target {
  const char* name;
  QStringList (*exercise)(const QByteArray&);
  int seeds;  // at least this many seeds
};

void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

class PaintFuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(PaintFuzzInputs, OpenPaintAndPrintWithoutFault) {
  const Target& target = GetParam();
  const QDir data(cwtest::DataDir() + QStringLiteral("/paint-fuzz/") + QLatin1String(target.name));
  ASSERT_TRUE(data.exists()) << data.path().toStdString();
  int seeds = 0;
  for (const QString& sub : {QStringLiteral("seeds"), QStringLiteral("regressions")}) {
    const QDir dir(data.filePath(sub));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
      SCOPED_TRACE((sub + QLatin1Char('/') + name).toStdString());
      EXPECT_EQ(target.exercise(file.readAll()), QStringList());
      if (sub == QLatin1String("seeds")) ++seeds;
    }
  }
  EXPECT_GE(seeds, target.seeds);
}

INSTANTIATE_TEST_SUITE_P(Targets, PaintFuzzInputs,
                         ::testing::Values(Target{"section", paintfuzz::ExerciseSectionFile, 3},
                                           Target{"project", paintfuzz::ExerciseProjectRows, 3},
                                           Target{"lib3", paintfuzz::ExerciseLibraryFile, 3},
                                           Target{"picture", paintfuzz::ExercisePicture, 3}),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
