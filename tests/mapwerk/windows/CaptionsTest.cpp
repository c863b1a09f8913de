// Every caption of the map's and the section window's dialogs has room for
// its whole text, measured in the dialog's own font: "Background Color" in
// Paragraph Text, the Well Data headings and the sample project's map
// coordinates among them.
#include "CaptionRoom.h"
#include "LocationMapForm.h"
#include "MapMainWindowEnv.h"
#include "ScopedAnswerers.h"
#include "editor/FenceDiagramForm.h"
#include "model/SampleProject.h"

#include <QAction>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using mapmain_test::HandOverEnv;

// Shows the dialog the action opens; its class and its clipped captions.
std::pair<QString, QStringList> ClippedIn(QAction* action) {
  QString shown;
  QStringList clipped;
  plat::ScopedAnswerers person(nullptr, [&](QDialog& d) {
    QCoreApplication::processEvents();
    shown = QString::fromLatin1(d.metaObject()->className());
    clipped = cwtest::ClippedCaptions(d);
    return int(plat::mrCancel);
  });
  action->trigger();
  return {shown, clipped};
}

} // namespace

TEST(Captions, TheMapAndSectionDialogsGiveEveryCaptionRoomForItsText) {
  HandOverEnv env;
  ASSERT_NE(env.Map(), nullptr);
  {
    const auto [shown, clipped] = ClippedIn(env.Map()->DataBtn);
    EXPECT_EQ(shown, QStringLiteral("mapwerk::TWellDataForm"));
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
  }
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  TFenceDiagramForm* section = nullptr;
  for (QWidget* w : env.window->Children())
    if (auto* f = qobject_cast<TFenceDiagramForm*>(w)) section = f;
  ASSERT_NE(section, nullptr);
  for (const char* item : {"ParagraphTextItem", "DrawingOrderItem", "LegendItem", "TitleBarItem", "ScalesItem",
                           "TextTypeItem", "DoubleGraphItem", "BitmapsItem", "LinesItem", "RectanglesItem"}) {
    SCOPED_TRACE(item);
    QAction* a = section->MenuItem(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr);
    const auto [shown, clipped] = ClippedIn(a);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(clipped.isEmpty()) << shown.toStdString() << ": " << clipped.join("\n").toStdString();
  }
}
