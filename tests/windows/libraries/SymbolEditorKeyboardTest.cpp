// A description typed into the symbol editor after a double-click on a new
// library's sheet, with the mouse and the keys delivered as the window
// system delivers them: it lands on the symbol the editor shows, replacing
// the text shown there, and after saving and opening the library again it is
// that symbol's description.
#include "LibraryWindowSupport.h"
#include "MainWindowEnv.h"
#include "Rtf.h"
#include "libraries/LegendSymbolForm.h"
#include "libraries/SheetImage.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace libtest;

namespace {

// A point of a widget in its window, where the window system delivers it.
QPoint InWindow(QWidget* w, QPoint p) { return w->mapTo(w->window(), p); }

void ClickAt(QWidget* w, QPoint p) {
  QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, InWindow(w, p));
}

// Keys typed to the window, which hands them to whatever has the keyboard;
// typing stops when the window has gone.
void Type(QWidget& window, const char* text) {
  for (const char* c = text; *c && window.isVisible(); ++c) QTest::keyClick(window.windowHandle(), *c);
}

// What the person does in the editor before typing.
enum class Before { Nothing, DescriptionTab, NextSymbol };

const char* const kTyped = "well graded gravel with sand and some silt";

// Whether a stored description is the typed text and nothing else: the
// text it replaced is gone.
bool IsTheText(const QString& description) {
  QTextDocument doc;
  plat::ReadRtf(plat::RichTextBytes(description), doc);
  return doc.toPlainText() == QLatin1String(kTyped);
}

// Symbol numbers whose description is the typed text.
QList<int> WithTheText(const std::vector<SDescription>& descriptions) {
  QList<int> found;
  for (std::size_t j = 0; j < descriptions.size(); ++j)
    if (IsTheText(descriptions[j].Description)) found << int(j + 1);
  return found;
}

} // namespace

TEST(SymbolEditorKeyboard, TextTypedAfterADoubleClickIsTheDescriptionOfTheSymbolShown) {
  const struct {
    const char* what;
    QSize window;  // of the main window
    int symbol;    // double-clicked, 1 to 18
    bool onBox;    // on the symbol's box (Symbol page), else on its description
    Before before;
    int shown;  // the symbol the editor shows when the person types
  } cases[] = {
      {"typed at once on symbol 1's description", {1280, 960}, 1, false, Before::Nothing, 1},
      {"symbol 8's box, then the Description tab", {800, 600}, 8, true, Before::DescriptionTab, 8},
      {"symbol 1's description, then the next symbol", {1600, 1200}, 1, false, Before::NextSymbol, 2},
      {"symbol 18's box, then the Description tab", {1280, 960}, 18, true, Before::DescriptionTab, 18},
      {"typed at once on symbol 12's description", {640, 480}, 12, false, Before::Nothing, 12},
  };
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TMainForm& w = *env.window;
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.resize(c.window);
    QCoreApplication::processEvents();
    const QString id = QStringLiteral("TYPED%1").arg(++n);
    AnswerNewLibrary(env, id, id);
    w.Action("NewLibBtn")->trigger();
    TLibraryForm* form = w.ActiveLibrary();
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();

    // The symbol's box or description on the sheet as painted.
    const int j = c.symbol - 1;
    const int x = 100 + 210 * (j % 3), y = 196 + 60 * (j / 3);
    const QPoint at =
        InWindow(form->LegendImage, c.onBox ? Device(*form, x + 5, y + 5) : Device(*form, x + 100, y + 20));
    QWindow* main = w.windowHandle();
    QList<int> opened;
    env.forms["TLegendSymbolForm"] = [&](QDialog& d) {
      auto& f = static_cast<TLegendSymbolForm&>(d);
      opened << f.SymbolIndex + 1;
      // Shown modally, as the program shows it: the rest of the double-click
      // comes while the editor is open and goes to the blocked main window.
      d.hide();
      d.setWindowModality(Qt::ApplicationModal);
      d.show();
      QTest::mouseRelease(main, Qt::LeftButton, {}, at);
      QTest::mousePress(main, Qt::LeftButton, {}, at);  // the second press: a double-click
      QTest::mouseRelease(main, Qt::LeftButton, {}, at);
      switch (c.before) {
      case Before::DescriptionTab: {
        QTabBar* tabs = f.Pages->tabBar();
        ClickAt(tabs, tabs->tabRect(0).center());
        break;
      }
      case Before::NextSymbol: ClickAt(f.NextBtn, f.NextBtn->rect().center()); break;
      case Before::Nothing: break;
      }
      EXPECT_EQ(f.SymbolIndex + 1, c.shown);
      Type(d, kTyped);
      EXPECT_EQ(f.SymbolIndex + 1, c.shown);  // the blanks typed moved nowhere
      if (d.isVisible()) ClickAt(f.OkBtn, f.OkBtn->rect().center());
      return f.result() == QDialog::Accepted ? int(plat::mrOk) : int(plat::mrCancel);
    };
    QTest::mousePress(main, Qt::LeftButton, {}, at);
    EXPECT_EQ(opened, QList<int>({c.symbol}));
    EXPECT_EQ(WithTheText(form->Lib.Groups[0].Descriptions), QList<int>({c.shown}));

    // Saved, closed and opened again.
    w.Action("SaveLibBtn")->trigger();
    ASSERT_TRUE(form->Saved);
    w.Action("CloseLibBtn")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    plat::Query q(w.ProjectsDB.get(), "SELECT [Number], Description FROM LibraryDescriptions WHERE [Name] = :Id");
    q.SetParam("Id", id);
    q.Open();
    QList<int> stored;
    for (q.First(); !q.Eof(); q.Next())
      if (IsTheText(q.AsString("Description"))) stored << q.AsInteger("Number");
    EXPECT_EQ(stored, QList<int>({c.shown}));
    form = OpenLibrary(env, id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(WithTheText(form->Lib.Groups[0].Descriptions), QList<int>({c.shown}));
    w.CloseLibraryClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
