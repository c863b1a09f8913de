// The symbol editor opened with a double-click on a new library's sheet and
// typed into, on a real X server with its window manager: the pointer and
// the keys come through the server, and the editor runs in the program's own
// modal loop. The keyboard never starts on OK, and the description, when it
// takes the keyboard, is selected: what is typed replaces it, through OK,
// Save, Close and Open.
#include "LibraryWindowSupport.h"
#include "MainWindowEnv.h"
#include "PrintQString.h"
#include "Rtf.h"
#include "XServer.h"
#include "libraries/LegendSymbolForm.h"
#include "libraries/SheetImage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <vector>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using namespace libtest;
using cwtest::WaitUntil;

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Whether the server holds a pointer button down. A click on a window
// passes the window manager first (it takes the focus there); the server
// holds the pointer's later events until the manager lets the click go on
// to the window. With no button down after the last release was sent, every
// click has reached the program, after what the manager did with it.
bool AButtonIsDown() {
  xcb_connection_t* c = Connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
  const bool down = reply && (reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3)) != 0;
  std::free(reply);
  return down;
}

QString Number(int n) { return QString::number(n); }

// The pointer moved to a point of the screen; handled when this returns.
void MoveTo(QPoint global) {
  ASSERT_TRUE(cwtest::DeliverInput({QStringLiteral("mousemove"), Number(global.x()), Number(global.y())}));
}

// A click on the middle of `r` in `w`, once the server has `w` under the
// pointer there; handled when this returns.
void ClickAt(QWidget* w, QRect r) { ASSERT_TRUE(cwtest::ClickOn(*w, w->mapToGlobal(r.center()))); }

// The plain text of a stored description.
QString PlainText(const QString& description) {
  QTextDocument doc;
  plat::ReadRtf(plat::RichTextBytes(description), doc);
  return doc.toPlainText();
}

QStringList PlainTexts(const std::vector<SDescription>& descriptions) {
  QStringList texts;
  for (const SDescription& d : descriptions) texts << PlainText(d.Description);
  return texts;
}

// What the person does in the editor, one step after the other.
enum class Step { Letters, Blank, DescriptionTab, LeftKey, NextSymbol };

const char* const kTyped = "Well graded gravel";

} // namespace

TEST(SymbolEditorDesktop, TypingAfterADoubleClickNeverPressesOkAndReplacesTheDescriptionShown) {
  CW_NEED_X_SERVER();
  const struct {
    const char* what;
    int symbol;    // double-clicked, 1 to 18, in the sheet's first column
    bool picture;  // on the symbol's picture (Symbol page), else on its text
    std::vector<Step> steps;
    int described;         // the symbol whose description is typed, 0: none
    const char* expected;  // its text after OK
  } cases[] = {
      {"the text, letters", 1, false, {Step::Letters}, 1, kTyped},
      {"the text, a blank and letters", 4, false, {Step::Blank, Step::Letters}, 4, " Well graded gravel"},
      {"the text, the next symbol and letters", 1, false, {Step::NextSymbol, Step::Letters}, 2, kTyped},
      {"the picture, a blank", 1, true, {Step::Blank}, 0, nullptr},
      {"the picture, letters", 4, true, {Step::Letters}, 0, nullptr},
      {"the picture, letters, the Description tab and letters", 4, true,
       {Step::Letters, Step::DescriptionTab, Step::Letters}, 4, kTyped},
      {"the picture, a blank, the Left key and letters", 7, true, {Step::Blank, Step::LeftKey, Step::Letters}, 7,
       kTyped},
  };
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TMainForm& w = *env.window;
  ASSERT_TRUE(WaitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString id = QStringLiteral("TYPED%1").arg(++n);
    AnswerNewLibrary(env, id, id);
    w.Action("NewLibBtn")->trigger();
    TLibraryForm* form = w.ActiveLibrary();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return form->LegendImage->isVisible() && form->Mapping.ScaleX > 0; }));

    // The pointer over the symbol's picture or text, as the sheet tells.
    const int j = c.symbol - 1;
    const int x = 100 + 210 * (j % 3), y = 196 + 60 * (j / 3);
    const QPoint at = c.picture ? Device(*form, x + 5, y + 5) : Device(*form, x + 100, y + 20);
    ASSERT_TRUE(form->LegendImage->visibleRegion().contains(at)) << "the symbol is outside the window";
    const QPoint global = form->LegendImage->mapToGlobal(at);
    // From the page's margin, where the sheet shows nothing, to the point:
    // the pointer moves there even when it stands there already.
    MoveTo(form->LegendImage->mapToGlobal(QPoint(2, 2)));
    ASSERT_TRUE(WaitUntil([&] {
      cwtest::SyncWithTheServer();
      return w.StatusPanel(0)->text().isEmpty();
    }));
    MoveTo(global);
    const QString hover = c.picture ? QStringLiteral("Edit Symbol Bitmap") : QStringLiteral("Edit Description");
    ASSERT_TRUE(WaitUntil([&] {
      cwtest::SyncWithTheServer();
      return w.StatusPanel(0)->text() == hover;
    })) << w.StatusPanel(0)->text().toStdString();

    // The editor as the program runs it: the real modal loop, worked from
    // within once it is shown.
    QProcess doubleClick;
    int opened = 0;
    bool worked = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* f = qobject_cast<TLegendSymbolForm*>(QApplication::activeModalWidget());
      if (!f || worked) return;
      worked = true;
      watch.stop();
      opened = f->SymbolIndex + 1;
      const auto work = [&] {
        // The whole double-click is in, and what the window manager did with
        // it is done: the editor has the keyboard.
        ASSERT_TRUE(WaitUntil([&] { return doubleClick.state() == QProcess::NotRunning && !AButtonIsDown(); }));
        ASSERT_TRUE(WaitUntil([&] { return bool(cwtest::IsTheActiveWindow(*f)); }))
            << "the editor never had the keyboard: " << cwtest::DesktopStateOf(*f).toStdString();
        EXPECT_EQ(f->Pages->currentIndex(), c.picture ? 1 : 0);
        for (Step s : c.steps) {
          EXPECT_NE(QApplication::focusWidget(), f->OkBtn) << "the keyboard is on OK";
          switch (s) {
          case Step::Letters:
            ASSERT_TRUE(cwtest::DeliverInput({QStringLiteral("type"), QString::fromLatin1(kTyped)}));
            break;
          case Step::Blank: ASSERT_TRUE(cwtest::DeliverInput({QStringLiteral("key"), QStringLiteral("space")})); break;
          case Step::DescriptionTab: {
            QTabBar* tabs = f->Pages->tabBar();
            ClickAt(tabs, tabs->tabRect(0));
            ASSERT_TRUE(WaitUntil([&] { return f->Pages->currentIndex() == 0; }));
            break;
          }
          case Step::LeftKey:
            ASSERT_TRUE(cwtest::DeliverInput({QStringLiteral("key"), QStringLiteral("Left")}));
            ASSERT_TRUE(WaitUntil([&] { return f->Pages->currentIndex() == 0; }));
            break;
          case Step::NextSymbol: {
            const int before = f->SymbolIndex;
            ClickAt(f->NextBtn, f->NextBtn->rect());
            ASSERT_TRUE(WaitUntil([&] { return f->SymbolIndex == before + 1; }));
            break;
          }
          }
          ASSERT_TRUE(f->isVisible()) << "the editor closed while typing";
        }
        ClickAt(f->OkBtn, f->OkBtn->rect());
        ASSERT_TRUE(WaitUntil([&] { return !f->isVisible(); }));
        EXPECT_EQ(f->result(), QDialog::Accepted);
      };
      work();
      if (f->isVisible()) f->reject();  // a failed case leaves no editor open
    });
    watch.start();
    // The program's own dialogs for the editor; messages are still answered.
    const plat::ModalAnswerer answerer = plat::SetModalAnswerer(nullptr);
    // The double-click: its first press opens the editor, the rest reaches
    // the main window the editor blocks.
    doubleClick.start(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                                  QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    const bool started = doubleClick.waitForStarted();
    const bool ended = WaitUntil([&] {
      return worked && !QApplication::activeModalWidget() && doubleClick.state() == QProcess::NotRunning;
    });
    plat::SetModalAnswerer(answerer);
    watch.stop();
    ASSERT_TRUE(started);
    ASSERT_TRUE(ended) << "the editor did not open";
    EXPECT_EQ(doubleClick.exitCode(), 0);
    EXPECT_EQ(opened, c.symbol);

    QStringList expected(libraries::kSymbolCount, QStringLiteral("Unused"));
    if (c.described) expected[c.described - 1] = QString::fromLatin1(c.expected);
    EXPECT_EQ(PlainTexts(form->Lib.Groups[0].Descriptions), expected);

    // Saved, closed and opened again.
    w.Action("SaveLibBtn")->trigger();
    ASSERT_TRUE(form->Saved);
    w.Action("CloseLibBtn")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    plat::Query q(w.ProjectsDB.get(),
                  "SELECT [Number], Description FROM LibraryDescriptions WHERE [Name] = :Id ORDER BY [Number]");
    q.SetParam("Id", id);
    q.Open();
    QStringList stored;
    for (q.First(); !q.Eof(); q.Next()) {
      EXPECT_EQ(q.AsInteger("Number"), stored.size() + 1);
      stored << PlainText(q.AsString("Description"));
    }
    EXPECT_EQ(stored, expected);
    form = OpenLibrary(env, id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(PlainTexts(form->Lib.Groups[0].Descriptions), expected);
    w.CloseLibraryClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
