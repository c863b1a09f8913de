// Toolbar layout and the shared custom colours.
#include "PrefsTestSupport.h"
#include "Prefer.h"
#include "shell/Desktop.h"

#include <QAction>
#include <QColorDialog>
#include <QMainWindow>
#include <QToolBar>
#include <memory>

namespace {

// A window with the four toolbars, each with three named controls; the
// third one is the control a collapsed toolbar hides.
std::unique_ptr<QMainWindow> makeWindow() {
  auto w = std::make_unique<QMainWindow>();
  // Each row pairs a toolbar's object name with that of its third action. The tests look toolbars
  // up by these names, so a renamed entry must be changed in the tests too.
  const struct {
    const char* bar;
    const char* third;
  } bars[] = {{"PrjToolbar", "OpenProject"},
              {"SecToolbar", "ZoomInBtn"},
              {"TemToolbar", "OpenTemplate"},
              {"LibraryBar", "OpenLibBtn"}};
  for (const auto& b : bars) {
    QToolBar* t = w->addToolBar(QString::fromLatin1(b.bar));
    // addToolBar() uses the string just as the window title; the object name has to be set
    // separately, because bar() finds the toolbar by it.
    t->setObjectName(QString::fromLatin1(b.bar));
    t->addAction(QStringLiteral("label"))->setObjectName(QStringLiteral("Label"));
    t->addAction(QStringLiteral("one"))->setObjectName(QStringLiteral("One"));
    t->addAction(QStringLiteral("third"))->setObjectName(QString::fromLatin1(b.third));
  }
  return w;
}
// findChild() matches the object name and gives null when there is no such toolbar. The tests use
// the result directly, so the name must be one of the four from makeWindow().
QToolBar* bar(QMainWindow& w, const char* name) { return w.findChild<QToolBar*>(QString::fromLatin1(name)); }

} // namespace

TEST_F(SettingsTest, ToolbarLayoutRoundTrips) {
  TPrefer p;
  {
    auto w = makeWindow();
    // Adding a toolbar the window already has moves it to the given area, so this stands for a
    // user dragging it from the top to the left.
    w->addToolBar(Qt::LeftToolBarArea, bar(*w, "TemToolbar"));
    bar(*w, "LibraryBar")->hide();
    SaveDesktop(*w, p);
  }
  EXPECT_TRUE(Stored(QStringLiteral("Toolbar"), QStringLiteral("State")));

  auto w = makeWindow();
  LoadDesktop(*w, p);
  EXPECT_EQ(w->toolBarArea(bar(*w, "TemToolbar")), Qt::LeftToolBarArea);
  EXPECT_EQ(w->toolBarArea(bar(*w, "PrjToolbar")), Qt::TopToolBarArea);
  // isHidden() is used because the window itself is not shown: isVisible() would be false for all
  // its toolbars, while isHidden() tells which were hidden explicitly.
  EXPECT_TRUE(bar(*w, "LibraryBar")->isHidden());
  EXPECT_FALSE(bar(*w, "PrjToolbar")->isHidden());
}

TEST_F(SettingsTest, FirstStartLeavesToolbarsWhereTheWindowPutsThem) {
  TPrefer p;
  auto w = makeWindow();
  LoadDesktop(*w, p);
  for (const char* name : {"PrjToolbar", "SecToolbar", "TemToolbar", "LibraryBar"}) {
    EXPECT_FALSE(bar(*w, name)->isHidden()) << name;
    EXPECT_EQ(w->toolBarArea(bar(*w, name)), Qt::TopToolBarArea) << name;
  }
  // A slot's text is "Color", a letter counted from A, an equals sign and hex digits. Slot 0 gives
  // A and slot 15 gives P; FFFFFFFF marks a slot without a colour.
  EXPECT_EQ(p.CustomColors[0], QStringLiteral("ColorA=FFFFFFFF"));
  EXPECT_EQ(p.CustomColors[15], QStringLiteral("ColorP=FFFFFFFF"));
}

TEST_F(SettingsTest, CollapsedToolbarIsStoredHidden) {
  TPrefer p;
  {
    auto w = makeWindow();
    // Just the third action is hidden here and the toolbar itself is left alone. That the restored
    // toolbar is hidden must therefore come from the state of this control at saving.
    for (QAction* a : bar(*w, "SecToolbar")->actions())
      if (a->objectName() == QStringLiteral("ZoomInBtn")) a->setVisible(false);
    SaveDesktop(*w, p);
  }
  auto w = makeWindow();
  LoadDesktop(*w, p);
  EXPECT_TRUE(bar(*w, "SecToolbar")->isHidden());
  EXPECT_FALSE(bar(*w, "TemToolbar")->isHidden());
}

TEST_F(SettingsTest, CustomColorsAreSharedWithColourDialogsAndKept) {
  TPrefer p;
  auto w = makeWindow();
  LoadDesktop(*w, p);
  PutCustomColors(p.CustomColors);
  EXPECT_EQ(QColorDialog::customColor(3), QColor(Qt::white));

  // A user defines two colours in some colour dialog and confirms.
  QColorDialog::setCustomColor(0, QColor(255, 0, 0));
  // The text holds blue first and red last: red 0x12, green 0x34 and blue 0x56 become 563412, just
  // as pure red above becomes 0000FF.
  QColorDialog::setCustomColor(7, QColor(0x12, 0x34, 0x56));
  TakeCustomColors(p.CustomColors);
  EXPECT_EQ(p.CustomColors[0], QStringLiteral("ColorA=0000FF"));
  EXPECT_EQ(p.CustomColors[7], QStringLiteral("ColorH=563412"));
  // The dialog showed this unset slot as white, yet taking the colours back leaves it marked unset
  // and does not turn it into a stored white.
  EXPECT_EQ(p.CustomColors[3], QStringLiteral("ColorD=FFFFFFFF"));

  SaveDesktop(*w, p);
  TPrefer q;
  auto w2 = makeWindow();
  LoadDesktop(*w2, q);
  EXPECT_EQ(q.CustomColors, p.CustomColors);
  // Another dialog later in the run, or after the restart, sees them.
  QColorDialog::setCustomColor(0, Qt::black);
  // The dialog's custom colours are static and shared by the whole process. Slot 0 was made black
  // just before, so finding red again proves that this call wrote it.
  PutCustomColors(q.CustomColors);
  EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 0, 0));
  EXPECT_EQ(QColorDialog::customColor(7), QColor(0x12, 0x34, 0x56));
}

TEST(CustomColorText, ParsesAndFormats) {
  struct Case {
    const char* text;
    // The value is -1 for text without an equals sign, with nothing after it or with digits that
    // are not hex, the same as for the unset mark.
    TColor value;
  } cases[] = {{"ColorA=FFFFFFFF", -1}, {"ColorB=0000FF", 0x0000FF}, {"ColorC=12ab34", 0x12AB34},
               {"ColorD", -1},          {"ColorE=zz", -1},           {"ColorF=", -1}};
  for (const Case& c : cases) EXPECT_EQ(prefer::CustomColorValue(QString::fromUtf8(c.text)), c.value) << c.text;
  EXPECT_EQ(prefer::CustomColorText(2, 0x12AB34), QStringLiteral("ColorC=12AB34"));
  EXPECT_EQ(prefer::CustomColorText(15, 0), QStringLiteral("ColorP=000000"));
}
