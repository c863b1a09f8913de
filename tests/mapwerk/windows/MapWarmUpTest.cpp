// The map package's warm-up: it makes the map window's fonts and the images
// of its tool bar's icons ready while the program has time to spare, shows
// nothing, and the window it leaves behind is the one made without it.
#include "DataMod.h"
#include "LocationMapForm.h"
#include "MapImage.h"
#include "MapMainWindowEnv.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>
#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

struct Shown {
  QImage picture; // the map as drawn at start
  QImage window;  // the whole window as it paints
};

Shown ShownMap(mapmain_test::HandOverEnv& env) {
  TLocationMapForm* map = env.Map();
  if (!map) return {};
  QCoreApplication::processEvents();
  return {map->ClickPanel->Picture(), map->grab().toImage()};
}

} // namespace

TEST(MapWarmUp, TheMapWindowOpensTheSameWhetherOrNotTheWarmUpRan) {
  mapmain_test::HandOverEnv env;
  const Shown cold = ShownMap(env);
  ASSERT_FALSE(cold.picture.isNull());
  ASSERT_FALSE(cold.window.isNull());

  const QWidgetList before = QApplication::topLevelWidgets();
  TLocationMapForm::MakeReadyAhead();
  TLocationMapForm::MakeReadyAhead(); // harmless again
  EXPECT_EQ(QApplication::topLevelWidgets(), before) << "no window made or left behind";
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();
  EXPECT_TRUE(env.modals.isEmpty());

  env.Restart();
  const Shown warm = ShownMap(env);
  EXPECT_EQ(warm.picture, cold.picture) << "the map is drawn the same, pixel for pixel";
  EXPECT_EQ(warm.window, cold.window) << "the window paints the same";
  // The fonts it made ready are the ones the window uses.
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->font().families(), TLocationMapForm::WindowFont().families());
  EXPECT_EQ(map->font().pixelSize(), TLocationMapForm::WindowFont().pixelSize());
  EXPECT_EQ(map->Label1->font().families(), TLocationMapForm::CaptionFont().families());
  EXPECT_EQ(map->Label1->font().pixelSize(), TLocationMapForm::CaptionFont().pixelSize());
}

TEST(MapWarmUp, TheToolbarsIconImagesAreMadeAheadAtTheSizeAndInTheModesTheyPaint) {
  TLocationMapForm::MakeReadyAhead();
  const QPixmap marker(1, 1); // images made from here on were not made ahead
  mapmain_test::HandOverEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  (void)map->grab();
  int checked = 0;
  for (QAction* action : map->LocToolbar->actions()) {
    if (action->icon().isNull()) continue;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
      const QPixmap painted = action->icon().pixmap(map->LocToolbar->iconSize(), mode);
      EXPECT_LT(quint64(painted.cacheKey()) >> 32, quint64(marker.cacheKey()) >> 32)
          << action->objectName().toStdString() << " mode " << mode;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 21);
}
