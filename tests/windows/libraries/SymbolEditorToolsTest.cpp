// The symbol editor's drawing tools, worked through the sheet window of a
// real main window: what each tool leaves on the 40 by 40 symbol, the
// one-level undo, clearing and importing, and that a stroke which changes
// nothing does not count as an edit.
#include "LibraryWindowSupport.h"
#include "MainWindowEnv.h"
#include "PrintQString.h"
#include "ScopedAnswerers.h"
#include "libraries/LegendSymbolForm.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace libtest;
using Tool = TLegendSymbolForm::ToolKind;

namespace {

bool Black(const QImage& img, QPoint p) { return (img.pixel(p) & 0xFFFFFF) == 0; }

// Whether any pixel of column x from row y0 to row y1 is black.
bool AnyBlackInColumn(const QImage& img, int x, int y0, int y1) {
  for (int y = y0; y <= y1; ++y)
    if (Black(img, {x, y})) return true;
  return false;
}

// One stroke as a person draws it: the tool chosen, the button pressed at
// the first point, the mouse moved through the others and let go at the
// last.
void Stroke(TLegendSymbolForm& f, int tool, std::vector<QPoint> points) {
  f.SelectTool(tool);
  f.ImagePress(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) f.ImageMove(points[i]);
  f.ImageRelease(points.back());
}

void Blacken(TLegendSymbolForm& f) { Stroke(f, Tool::FilledRect, {{0, 0}, {40, 40}}); }

// A main window with a new, empty library in its sheet window.
struct NewLibrary {
  cwtest::MainWindowEnv env;
  TLibraryForm* form = nullptr;
  NewLibrary() {
    env.StartWindow();
    AnswerNewLibrary(env, QStringLiteral("TOOLS"), QStringLiteral("Tools"));
    env.window->NewLibraryItemClick();
    form = env.window->ActiveLibrary();
  }
  // Works the editor on the first symbol (blank) and gives back the
  // picture the work left; the dialog is then cancelled.
  QImage Drawn(const std::function<void(TLegendSymbolForm&)>& work) {
    QImage picture;
    env.forms["TLegendSymbolForm"] = [&](QDialog& d) {
      auto& f = static_cast<TLegendSymbolForm&>(d);
      work(f);
      EXPECT_EQ(f.Tool, int(Tool::NoTool)) << "each tool draws one stroke";
      EXPECT_FALSE(f.Drawing);
      picture = f.Bitmap;
      return int(plat::mrCancel);
    };
    form->EditSheetSymbol(1, 0, 0);
    return picture;
  }
};

} // namespace

TEST(SymbolEditorTools, EachToolLeavesItsShape) {
  NewLibrary lib;
  ASSERT_NE(lib.form, nullptr);
  const struct {
    const char* what;
    std::function<void(TLegendSymbolForm&)> work;
    std::vector<QPoint> black, white;
  } cases[] = {
      {"curve follows the mouse",
       [](TLegendSymbolForm& f) { Stroke(f, Tool::Curve, {{2, 2}, {12, 2}, {12, 12}, {2, 12}}); },
       {{7, 2}, {12, 7}, {7, 12}},
       {{7, 7}, {30, 30}}},
      {"line keeps only where it was let go",
       [](TLegendSymbolForm& f) { Stroke(f, Tool::Line, {{2, 2}, {30, 30}, {20, 2}}); },
       {{2, 2}, {11, 2}, {19, 2}},
       {{16, 16}, {25, 25}, {30, 30}}},
      {"rectangle is an outline",
       [](TLegendSymbolForm& f) { Stroke(f, Tool::Rect, {{5, 5}, {30, 20}}); },
       {{17, 5}, {5, 12}, {30, 12}, {17, 20}},
       {{17, 12}, {35, 30}, {2, 2}}},
      {"ellipse is white inside",
       [](TLegendSymbolForm& f) {
         Blacken(f);
         Stroke(f, Tool::Ellipse, {{5, 5}, {35, 35}});
       },
       {{1, 1}, {38, 38}, {6, 6}},
       {{20, 20}, {12, 20}, {20, 28}}},
      {"filled ellipse is black inside",
       [](TLegendSymbolForm& f) { Stroke(f, Tool::FilledEllipse, {{5, 5}, {35, 35}}); },
       {{20, 20}, {12, 20}, {20, 28}},
       {{1, 1}, {6, 6}, {38, 38}}},
      {"erase rubs out a band two pixels wide",
       [](TLegendSymbolForm& f) {
         Blacken(f);
         Stroke(f, Tool::Erase, {{10, 10}, {30, 10}});
       },
       {{20, 14}, {20, 20}, {5, 10}},
       {{10, 10}, {20, 10}, {29, 10}}},
      {"fill inside an outline stays inside",
       [](TLegendSymbolForm& f) {
         Stroke(f, Tool::Rect, {{5, 5}, {30, 20}});
         Stroke(f, Tool::Fill, {{15, 12}});
       },
       {{15, 12}, {8, 8}, {28, 18}},
       {{35, 30}, {2, 2}, {15, 25}}},
      {"fill outside an outline leaves the inside",
       [](TLegendSymbolForm& f) {
         Stroke(f, Tool::Rect, {{5, 5}, {30, 20}});
         Stroke(f, Tool::Fill, {{35, 35}});
       },
       {{35, 35}, {2, 2}, {15, 25}},
       {{15, 12}, {8, 8}}},
      {"a tool draws one stroke and is then put down",
       [](TLegendSymbolForm& f) {
         Stroke(f, Tool::Rect, {{5, 5}, {10, 10}});
         f.ImagePress({20, 20});
         f.ImageMove({35, 35});
         f.ImageRelease({35, 35});
       },
       {{5, 7}},
       {{20, 27}, {27, 20}, {35, 35}}},
      {"clear makes the symbol white",
       [](TLegendSymbolForm& f) {
         Stroke(f, Tool::FilledEllipse, {{5, 5}, {35, 35}});
         f.ClearBtn->click();
       },
       {},
       {{20, 20}, {5, 20}}},
      {"undo takes back the clearing",
       [](TLegendSymbolForm& f) {
         Stroke(f, Tool::FilledEllipse, {{5, 5}, {35, 35}});
         f.ClearBtn->click();
         f.UndoBtn->click();
       },
       {{20, 20}},
       {{1, 1}}},
      {"undo goes back one stroke only",
       [](TLegendSymbolForm& f) {
         Stroke(f, Tool::Line, {{2, 2}, {30, 2}});
         Stroke(f, Tool::Line, {{2, 30}, {30, 30}});
         f.UndoBtn->click();
         f.UndoBtn->click();
       },
       {{15, 2}},
       {{15, 30}}},
  };
  for (const auto& c : cases) {
    const QImage picture = lib.Drawn(c.work);
    ASSERT_EQ(picture.size(), QSize(40, 40)) << c.what;
    for (const QPoint& p : c.black) EXPECT_TRUE(Black(picture, p)) << c.what << " at " << p.x() << "," << p.y();
    for (const QPoint& p : c.white) EXPECT_FALSE(Black(picture, p)) << c.what << " at " << p.x() << "," << p.y();
  }
  // The outlines of the two ellipses lie on their boxes' edges.
  const QImage ellipse = lib.Drawn([](TLegendSymbolForm& f) { Stroke(f, Tool::Ellipse, {{5, 5}, {35, 35}}); });
  EXPECT_TRUE(AnyBlackInColumn(ellipse, 20, 4, 7));
  EXPECT_TRUE(AnyBlackInColumn(ellipse, 20, 32, 35));
  EXPECT_FALSE(AnyBlackInColumn(ellipse, 20, 9, 30));
  // Cancelled every time: the sheet holds no edited symbol.
  EXPECT_TRUE(lib.form->PendingSymbols.empty());
}

TEST(SymbolEditorTools, ImportReplacesTheSymbolOrKeepsItWhenTheFileIsNoPicture) {
  NewLibrary lib;
  ASSERT_NE(lib.form, nullptr);
  const QString folder = cwtest::TempDir("import");
  const QString picture = QDir(folder).filePath("half.bmp");
  {
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 10; ++x) img.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(img.save(picture, "BMP"));
  }
  const QString text = QDir(folder).filePath("notes.bmp");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture at all");
  }
  QString chosen;
  QString startFolder;
  plat::ScopedAnswerers files(nullptr, nullptr, [&](const plat::FileDialogRequest& r) {
    startFolder = r.folder;
    return chosen;
  });

  chosen = picture;
  const QImage imported = lib.Drawn([](TLegendSymbolForm& f) { f.ImportBtn->click(); });
  EXPECT_EQ(startFolder, lib.env.bitmapFolder);
  ASSERT_EQ(imported.size(), QSize(40, 40));  // stretched to the editor's size
  EXPECT_TRUE(Black(imported, {5, 20}));
  EXPECT_TRUE(Black(imported, {18, 35}));
  EXPECT_FALSE(Black(imported, {25, 20}));

  chosen = text;
  lib.env.messages.clear();
  const QImage kept = lib.Drawn([](TLegendSymbolForm& f) {
    Stroke(f, Tool::FilledEllipse, {{5, 5}, {35, 35}});
    f.ImportBtn->click();
  });
  ASSERT_EQ(lib.env.messages.size(), 1);
  EXPECT_TRUE(lib.env.messages.first().startsWith("Error - Import Bitmap|"));
  EXPECT_TRUE(Black(kept, {20, 20}));
  EXPECT_FALSE(Black(kept, {2, 2}));
}

// Pressing and letting go with a drawing tool, without moving, changes no
// pixel: the symbol is not edited, OK leaves the sheet saved and nothing is
// kept to be written. A stroke that is undone leaves the symbol as it was
// too; one that draws marks it.
TEST(SymbolEditorTools, StrokesThatChangeNothingLeaveTheSymbolUnedited) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TLibraryForm* form = OpenLibrary(env, QStringLiteral("USCS"));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->Saved);
  const struct {
    const char* what;
    std::function<void(TLegendSymbolForm&)> work;
    bool edited;
  } cases[] = {
      {"curve", [](TLegendSymbolForm& f) { Stroke(f, Tool::Curve, {{10, 10}}); }, false},
      {"line", [](TLegendSymbolForm& f) { Stroke(f, Tool::Line, {{10, 10}}); }, false},
      {"rectangle", [](TLegendSymbolForm& f) { Stroke(f, Tool::Rect, {{10, 10}}); }, false},
      {"filled rectangle", [](TLegendSymbolForm& f) { Stroke(f, Tool::FilledRect, {{10, 10}}); }, false},
      {"ellipse", [](TLegendSymbolForm& f) { Stroke(f, Tool::Ellipse, {{10, 10}}); }, false},
      {"filled ellipse", [](TLegendSymbolForm& f) { Stroke(f, Tool::FilledEllipse, {{10, 10}}); }, false},
      {"a press without a tool", [](TLegendSymbolForm& f) { Stroke(f, Tool::NoTool, {{10, 10}, {30, 30}}); }, false},
      {"a stroke undone",
       [](TLegendSymbolForm& f) {
         Stroke(f, Tool::FilledRect, {{2, 2}, {30, 30}});
         f.UndoBtn->click();
       },
       false},
      {"a stroke that draws", [](TLegendSymbolForm& f) { Stroke(f, Tool::FilledRect, {{2, 2}, {30, 30}}); }, true},
  };
  for (const auto& c : cases) {
    form->Saved = true;
    form->PendingSymbols.clear();
    QImage before, after;
    env.forms["TLegendSymbolForm"] = [&](QDialog& d) {
      auto& f = static_cast<TLegendSymbolForm&>(d);
      before = f.Bitmap;
      c.work(f);
      after = f.Bitmap;
      f.OkBtn->click();
      return int(plat::mrNone);
    };
    form->EditSheetSymbol(1, 0, 0);
    EXPECT_EQ(after == before, !c.edited) << c.what;
    EXPECT_EQ(form->Saved, !c.edited) << c.what;
    EXPECT_EQ(form->PendingSymbols.size(), c.edited ? 1u : 0u) << c.what;
  }
}
