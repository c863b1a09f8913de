// Replays the exchange-file fuzz targets' seeds and the inputs they once
// failed on (tests/data/exchange-fuzz/<target>/) through the same exercise.
#include "ExchangeExercise.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Returns how many files were run, so a caller can demand a minimum; otherwise a missing or empty
// directory would pass without testing anything.
int Replay(const QString& target, bool (*exercise)(const QByteArray&)) {
  const QDir data(cwtest::DataDir() + QStringLiteral("/exchange-fuzz/") + target);
  EXPECT_TRUE(data.exists()) << data.path().toStdString();
  int replayed = 0;
  for (const QString sub : {QStringLiteral("seeds"), QStringLiteral("regressions")}) {
    const QDir dir(data.filePath(sub));
    // Takes plain files only, in name order; a subdirectory that does not exist lists nothing and
    // adds 0.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
      // Tags failures reported inside the exercise with the input's name, until this iteration
      // ends.
      SCOPED_TRACE((sub + QLatin1Char('/') + name).toStdString());
      EXPECT_TRUE(exercise(file.readAll()));
      ++replayed;
    }
  }
  return replayed;
}

} // namespace

TEST(ExchangeFuzzRegressions, IniInputs) { EXPECT_GE(Replay("ini", exchangetest::ExerciseIni), 3); }

TEST(ExchangeFuzzRegressions, TemplateFileInputs) {
  EXPECT_GE(Replay("ftm", exchangetest::ExerciseTemplateFile), 2);
}

// The 2 is a floor over seeds and regressions together, so new inputs need no change here.
TEST(ExchangeFuzzRegressions, SectionFileInputs) {
  EXPECT_GE(Replay("sec", exchangetest::ExerciseSectionFile), 2);
}
