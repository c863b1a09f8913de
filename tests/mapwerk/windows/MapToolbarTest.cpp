// The map window's toolbars: every button shows an icon of its own (no two
// commands look alike) and keeps its hint.
#include "LocationMapForm.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMap>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <gtest/gtest.h>

using namespace mapwerk;

TEST(MapToolbar, EveryButtonShowsAnIconAndKeepsItsHint) {
  TLocationMapForm form;
  // Keyed by object name. The whole map is compared with what the toolbar holds, so a button
  // added, removed, renamed or given another hint has to be changed here too.
  const QMap<QString, QString> hints = {
      {"IDFontBtn", "Change Label Font"},
      {"SymbolFontBtn", "Change Symbol Font"},
      {"PageSetupBtn", "Page Setup"},
      {"DataBtn", "Edit borehole positions"},
      {"PrintLocationMapBtn", "Print this Location Map"},
      {"NewXSecBtn", "New Cross Section"},
      {"LocZoomIn", "Zoom In Rectangle"},
      {"LocZoomOut", "Zoom Out by factor of 200%"},
      {"LocZoomFull", "Zoom to full screen"},
      {"LocationmapUndoButton", "Undo the last operation"},
      {"AddBoreholeButton", "Add a new Borehole"},
      {"Line", "Add a line or arrow"},
      {"LocRect", "Add a Square or Rectangle"},
      {"LocEllipse", "Add a Circle or Ellipse"},
      {"PolygonBtn", "Add a Polygon"},
      {"PolylineBtn", "Add a polyline"},
      {"ParagraphTextBtn", "Add a paragraph text box to the location map"},
      {"LocNorthArrow", "Add a north arrow"},
      {"LocBitmap", "Import a bitmap"},
      {"LocGrid", "Location Map Options"},
      {"SaveProjectBtn", "Save Project"},
  };
  ASSERT_NE(form.LocToolbar, nullptr);
  QMap<QString, QString> seen;
  QList<QImage> looks;
  for (QAction* a : form.LocToolbar->actions()) {
    if (a->isSeparator() || qobject_cast<QWidgetAction*>(a)) continue; // the "LOC" label
    const QString name = a->objectName();
    seen.insert(name, a->toolTip());
    // Drawn at one size, so that two icons count as alike when their pixels are the same, whatever
    // names they come under. Each picture is compared with those collected before it.
    const QImage look = a->icon().pixmap(22, 22).toImage();
    EXPECT_FALSE(look.isNull()) << name.toStdString();
    EXPECT_FALSE(looks.contains(look)) << name.toStdString() << " looks like another button";
    looks << look;
  }
  EXPECT_EQ(seen, hints);

  // The standard commands look as they do in the desktop's other programs.
  const QMap<QString, QString> standard = {
      {"PrintLocationMapBtn", "document-print"}, {"LocZoomIn", "zoom-in"},        {"LocZoomOut", "zoom-out"},
      {"LocationmapUndoButton", "edit-undo"},    {"SaveProjectBtn", "document-save"},
  };
  for (auto it = standard.begin(); it != standard.end(); ++it) {
    // Without the theme icon the comparison below would have nothing to compare with, so a machine
    // lacking it stops here with a message naming the icon.
    ASSERT_TRUE(QIcon::hasThemeIcon(it.value())) << "icon theme not installed: " << it.value().toStdString();
    // findChild sees the action only if it is a child of the toolbar. A toolbar also lists actions
    // that belong to another object, so one not found this way is looked up by name in actions().
    QAction* a = form.LocToolbar->findChild<QAction*>(it.key());
    if (!a)
      for (QAction* b : form.LocToolbar->actions())
        if (b->objectName() == it.key()) a = b;
    ASSERT_NE(a, nullptr) << it.key().toStdString();
    EXPECT_EQ(a->icon().pixmap(22, 22).toImage(), QIcon::fromTheme(it.value()).pixmap(22, 22).toImage())
        << it.key().toStdString();
  }

  const QMap<QString, QString> barHints = {
      {"CrossSectionLineBtn", "Draw Cross Section Path"},
      {"EraserBtn", "Erase Cross Section Path"},
      {"OKBtn", "Create a new Cross Section."},
      {"CANCELBtn", "Exit and Do Not Create a New Cross Section"},
      {"HelpBtn", "Help on this Toolbar"},
  };
  ASSERT_NE(form.NewSectionBar, nullptr);
  for (auto it = barHints.begin(); it != barHints.end(); ++it) {
    // These are looked up as tool buttons by name, one for each entry of barHints. An additional
    // button on this bar would pass unnoticed, unlike on the other toolbar, where the maps are
    // compared whole. The icons here have to exist but are not compared with one another.
    auto* b = form.NewSectionBar->findChild<QToolButton*>(it.key());
    ASSERT_NE(b, nullptr) << it.key().toStdString();
    EXPECT_EQ(b->toolTip(), it.value());
    EXPECT_FALSE(b->icon().pixmap(22, 22).isNull()) << it.key().toStdString();
  }
}
