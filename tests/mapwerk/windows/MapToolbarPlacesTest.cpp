// The map window's toolbars: the "New Section" bar docks beside the map,
// covering nothing, and both bars come back where the user left them.
#include "LocationMapForm.h"
#include "RegIniFile.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

QRect Global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

void ForgetPlaces() { plat::TRegIniFile().DeleteKey(QStringLiteral("Toolbar"), QStringLiteral("LocationMap")); }

} // namespace

TEST(MapToolbarPlaces, TheNewSectionBarIsDockedAboveTheMapAndKeepsItsPlace) {
  ForgetPlaces();
  {
    TLocationMapForm form;
    form.resize(872, 768);
    form.show();
    form.SetNewSectionBar(300);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.NewSectionBar->isVisible());
    EXPECT_FALSE(form.NewSectionBar->isWindow());
    EXPECT_EQ(form.toolBarArea(form.NewSectionBar), Qt::TopToolBarArea);
    EXPECT_FALSE(Global(form.NewSectionBar).intersects(Global(form.ScrollBox)));
    EXPECT_FALSE(Global(form.NewSectionBar).intersects(Global(form.LocToolbar)));
    // The user moves it below the map and the window goes.
    form.addToolBar(Qt::BottomToolBarArea, form.NewSectionBar);
  }
  {
    TLocationMapForm again;
    EXPECT_EQ(again.toolBarArea(again.NewSectionBar), Qt::BottomToolBarArea);
    // Where the user put it, but shown only for a new section.
    EXPECT_TRUE(again.NewSectionBar->isHidden());
    EXPECT_FALSE(again.LocToolbar->isHidden());
    again.SetNewSectionBar(300);
    EXPECT_FALSE(again.NewSectionBar->isHidden());
    EXPECT_EQ(again.toolBarArea(again.NewSectionBar), Qt::BottomToolBarArea);
  }
  ForgetPlaces();
}
