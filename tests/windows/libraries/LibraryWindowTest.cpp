// The symbol libraries through the real main window: the commands of the
// library menu and toolbar, the sheet window, its two dialogs, saving,
// printing and the start-up import.
#include "Canvas.h"
#include "CanvasHelpers.h"
#include "LibraryWindowSupport.h"
#include "MainWindowEnv.h"
#include "PrintQString.h"
#include "PatternCache.h"
#include "RichTextSamples.h"
#include "Rtf.h"
#include "Shape.h"
#include "model/PatternBitmaps.h"
#include "drawing/LibrarySheetPainter.h"
#include "libraries/LegendSymbolForm.h"
#include "libraries/LegendTitlesForm.h"
#include "libraries/LibraryForm.h"
#include "libraries/NewLibraryForm.h"
#include "libraries/SelectLibraryForm.h"
#include "shell/StrataLists.h"
#include "StringGrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace libraries;
using namespace libtest;

namespace {

// A filled rectangle drawn from bitmap point (2, 2) to (20, 20) and a
// description typed; then the dialog's OK or Cancel.
void AnswerSymbolEditor(cwtest::MainWindowEnv& env, bool ok) {
  env.forms["TLegendSymbolForm"] = [ok](QDialog& d) {
    auto& f = static_cast<TLegendSymbolForm&>(d);
    f.SelectTool(TLegendSymbolForm::FilledRect);
    f.ImagePress({2, 2});
    f.ImageMove({20, 20});
    f.ImageRelease({20, 20});
    f.DescriptionEdit->selectAll();
    f.DescriptionEdit->textCursor().insertText(QStringLiteral("Hello rock"));  // as typed
    f.Next();  // leaving the symbol keeps its bitmap in the dialog only
    (ok ? f.OkBtn : f.CancelBtn)->click();
    return f.result() == QDialog::Accepted ? int(plat::mrOk) : int(plat::mrCancel);
  };
}

// A start of the program with a user data folder of its own.
void StartWithUserFolder(cwtest::MainWindowEnv& env, const QString& user) {
  TMainFormOptions o;
  o.Params = {QStringLiteral("a"), QStringLiteral("b")};
  o.ProgramFolder = env.programFolder;
  o.UserDataFolder = user;
  o.SectionOpenDelayMs = 0;
  env.window = std::make_unique<TMainForm>(o);
}

// A start as above with only its own messages kept, and the messages of
// that start about shipped library files it refused.
void StartAfresh(cwtest::MainWindowEnv& env, const QString& user) {
  env.messages.clear();
  StartWithUserFolder(env, user);
}
QStringList LibraryFileErrors(const cwtest::MainWindowEnv& env) {
  QStringList told;
  for (const QString& m : env.messages)
    if (m.startsWith(QLatin1String("Error - Library Files|"))) told << m;
  return told;
}

// Whether the library of this ID is in the program's list.
bool Listed(const char* id) {
  for (const TLibrary& l : LibraryList)
    if (l.ID == QLatin1String(id)) return true;
  return false;
}

} // namespace

TEST(LibraryCommands, SymbolDrawnSavedReloadedAndUsedAsFill) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TMainForm& w = *env.window;
  ASSERT_TRUE(w.Action("NewLibBtn")->isEnabled());
  EXPECT_FALSE(w.Action("SaveLibBtn")->isEnabled());
  AnswerNewLibrary(env, "MYLIB", "My Library");
  w.Action("NewLibBtn")->trigger();
  TLibraryForm* form = w.ActiveLibrary();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(w.StatusPanel(2)->text(), "New");
  EXPECT_EQ(w.StatusPanel(3)->text(), "Sheet 1 of 1");
  EXPECT_TRUE(w.Action("SaveLibBtn")->isEnabled());
  EXPECT_TRUE(w.Action("PrintLibBtn")->isEnabled());
  EXPECT_TRUE(w.Action("FilePrintItem")->isEnabled());
  // The window's own "Edit" menu stands in the menu bar while it is active.
  bool editMenu = false;
  for (QAction* a : w.menuBar()->actions()) editMenu = editMenu || a->text() == "Edit";
  EXPECT_TRUE(editMenu);

  // A click on the first symbol box opens the editor on it.
  AnswerSymbolEditor(env, true);
  form->Saved = true;  // so that the edit's own marking is seen
  form->SheetMouseDown(Device(*form, 105, 200));
  ASSERT_TRUE(env.modals.contains("TLegendSymbolForm"));
  EXPECT_FALSE(form->Saved);
  const QString file = QDir(env.bitmapFolder).filePath("MYLIB1.bmp");
  EXPECT_FALSE(QFileInfo::exists(file));  // nothing on disk before the save

  w.Action("SaveLibBtn")->trigger();
  EXPECT_TRUE(form->Saved);
  EXPECT_EQ(w.StatusPanel(2)->text(), "Saved");
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_FALSE(QFileInfo::exists(QDir(env.bitmapFolder).filePath("MYLIB2.bmp")));
  // The list and the ID check know the library at once.
  bool listed = false;
  for (const TLibrary& l : LibraryList) listed = listed || (l.ID == "MYLIB" && l.Name == "My Library");
  EXPECT_TRUE(listed);

  // The saved bitmap fills an area: the drawn corner in the foreground
  // colour, the rest in the background colour.
  const QString pattern = PatternBitmapFile(env.bitmapFolder, "MYLIB", 1);
  ASSERT_FALSE(pattern.isEmpty());
  QImage target(40, 40, QImage::Format_RGB32);
  target.fill(Qt::gray);
  {
    plat::Canvas canvas(&target);
    ASSERT_TRUE(FillPatternArea(canvas, pattern, plat::TRect{0, 0, 40, 40}, 0x0000FF, 0xFFFFFF, 1.0, 1.0, 1.0, false,
                                false, true, 0, 0));
  }
  EXPECT_EQ(target.pixelColor(10, 10), QColor(Qt::red));
  EXPECT_EQ(target.pixelColor(30, 30), QColor(Qt::white));

  // Closed and opened again: the description comes back.
  w.Action("CloseLibBtn")->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.ActiveLibrary(), nullptr);
  form = OpenLibrary(env, "My Library");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Saved);
  ASSERT_EQ(form->Lib.Groups[0].Descriptions.size(), 18u);
  EXPECT_TRUE(form->Lib.Groups[0].Descriptions[0].Description.contains("Hello rock"));
  EXPECT_EQ(form->Lib.Libraries[0].ID, "MYLIB");
}

TEST(LibraryCommands, CancelWritesNothingAndEveryEditMarksTheSheetUnsaved) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TMainForm& w = *env.window;
  TLibraryForm* form = OpenLibrary(env, "USCS");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Saved);
  const QString first = QDir(env.bitmapFolder).filePath("USCS1.bmp");
  const QByteArray before = FileBytes(first);
  const QStringList filesBefore = QDir(env.bitmapFolder).entryList(QDir::Files);

  AnswerSymbolEditor(env, false);
  form->EditSheetSymbol(1, 0, 0);
  EXPECT_TRUE(form->Saved);
  EXPECT_TRUE(form->PendingSymbols.empty());
  EXPECT_EQ(FileBytes(first), before);
  EXPECT_EQ(QDir(env.bitmapFolder).entryList(QDir::Files), filesBefore);

  // A title edit marks the sheet unsaved.
  env.forms["TLegendTitlesForm"] = [](QDialog& d) {
    auto& f = static_cast<TLegendTitlesForm&>(d);
    f.TitleGrid->SetCell(1, 1, QStringLiteral("Soils"));
    f.OkBtnClick();
    return f.result() == QDialog::Accepted ? int(plat::mrOk) : int(plat::mrCancel);
  };
  form->SheetMouseDown(Device(*form, form->Lib.MainTitleX, form->Lib.MainTitleY - 2));
  ASSERT_TRUE(env.modals.contains("TLegendTitlesForm"));
  EXPECT_EQ(form->Lib.MainTitle, "Soils");
  EXPECT_FALSE(form->Saved);

  // Closing asks; No closes without saving.
  env.messages.clear();
  env.answers = {plat::IDNO};
  w.Action("CloseLibBtn")->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(env.messages,
            QStringList({"Warning|Changes to the library have not been saved. Do you wish to save them now?"}));
  EXPECT_EQ(w.ActiveLibrary(), nullptr);
  EXPECT_EQ(FileBytes(first), before);
}

TEST(LibraryCommands, NewLibraryIdsThatCannotBeUsedAreRefused) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  const struct {
    const char* id;
    const char* caption;
  } cases[] = {{"", "Error - Legend ID Empty"},
               {"uscs", "Error - Library ID Used"},
               {"USCS1", "Error - Library ID Used"},
               {"../x", "Error - Library ID"},
               {"a b", "Error - Library ID"}};
  for (const auto& c : cases) {
    env.messages.clear();
    AnswerNewLibrary(env, QString::fromLatin1(c.id), QStringLiteral("Name"));
    env.window->NewLibraryItemClick();
    ASSERT_EQ(env.messages.size(), 1) << c.id;
    EXPECT_TRUE(env.messages.first().startsWith(QString::fromLatin1(c.caption) + "|")) << c.id;
    EXPECT_EQ(env.window->ActiveLibrary(), nullptr) << c.id;
  }
}

TEST(LibraryCommands, FilePrintPrintsTheSheet) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TMainForm& w = *env.window;
  TLibraryForm* form = OpenLibrary(env, "USCS");
  ASSERT_NE(form, nullptr);
  const TSheetMapping screen = form->Mapping;
  const QString pdf = QDir(cwtest::TempDir("print")).filePath("sheet.pdf");
  env.forms["QPrintDialog"] = [pdf](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    return int(plat::mrOk);
  };
  w.Action("FilePrintItem")->trigger();
  EXPECT_TRUE(env.modals.contains("QPrintDialog"));
  EXPECT_GT(QFileInfo(pdf).size(), 1000);
  // The screen's mapping is back for the hit tests.
  EXPECT_EQ(form->Mapping.ScaleX, screen.ScaleX);
  EXPECT_EQ(form->Mapping.OriginY, screen.OriginY);
}

TEST(LibraryStartUp, ShippedLibrariesImportedOnceAndListedAtOnce) {
  cwtest::MainWindowEnv env;
  const QString user = cwtest::TempDir("user");
  auto start = [&] { StartWithUserFolder(env, user); };
  const auto listed = Listed;
  start();
  EXPECT_TRUE(listed("ROCK"));
  EXPECT_TRUE(QFileInfo::exists(QDir(user).filePath("NewLithsAdded.ini")));
  env.window.reset();
  // A file put in later is not imported: the marker is there.
  QFile extra(QDir(env.bitmapFolder).filePath("MAT1.lib3"));
  ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
  extra.write("[Libraries]\r\nNumber=1\r\nLibrary Pref 1=MATX\r\nLibrary Name 1=Mat\r\n");
  extra.close();
  start();
  EXPECT_TRUE(listed("ROCK"));
  EXPECT_FALSE(listed("MATX"));
}

// The first start imports the twenty shipped library files: the library
// list holds them all, in the order of the files, and a soil, a material
// and a well-component library open in the sheet window with each symbol's
// description, colours and pattern.
TEST(LibraryStartUp, FirstStartListsTheTwentyShippedLibrariesAndEachKindOpens) {
  cwtest::MainWindowEnv env;
  TMainFormOptions o;
  o.Params = {QStringLiteral("a"), QStringLiteral("b")};
  o.ProgramFolder = env.programFolder;
  o.UserDataFolder = cwtest::TempDir("user");
  o.SectionOpenDelayMs = 0;
  env.window = std::make_unique<TMainForm>(o);
  env.window->resize(1280, 960);
  env.window->show();
  QCoreApplication::processEvents();
  for (const QString& m : env.messages) EXPECT_FALSE(m.startsWith("Error - Library Files")) << m.toStdString();

  QStringList listed, shipped;
  for (const TLibrary& l : LibraryList) listed << l.ID + " " + l.Name;
  for (const patterns::ShippedLibrary& l : patterns::ShippedLibraries())
    shipped << QString::fromLatin1(l.id) + " " + QString::fromUtf8(l.name);
  EXPECT_EQ(listed.size(), 20);
  EXPECT_EQ(listed, shipped);

  const struct {
    const char* id;
    int symbol;
  } kinds[] = {{"IGNE", 1}, {"CONC", 11}, {"SCRN", 2}};
  for (const auto& k : kinds) {
    const patterns::ShippedLibrary* lib = patterns::FindShippedLibrary(QString::fromLatin1(k.id));
    ASSERT_NE(lib, nullptr) << k.id;
    const patterns::LibrarySymbol& symbol = lib->symbols.at(std::size_t(k.symbol - 1));
    TLibraryForm* form = OpenLibrary(env, QString::fromUtf8(lib->name));
    ASSERT_NE(form, nullptr) << k.id;
    EXPECT_EQ(form->Lib.Libraries[0].ID, k.id);
    ASSERT_EQ(form->Lib.Groups[0].Descriptions.size(), 18u) << k.id;
    for (const SDescription& d : form->Lib.Groups[0].Descriptions)
      EXPECT_NE(d.Description, UnusedDescription().Description) << k.id;
    env.modals.clear();
    env.forms["TLegendSymbolForm"] = [&](QDialog& d) {
      auto& f = static_cast<TLegendSymbolForm&>(d);
      EXPECT_EQ(f.Bitmap, patterns::LibraryPatternImage(*lib, k.symbol).convertToFormat(QImage::Format_RGB32))
          << k.id;
      EXPECT_EQ(f.ForegroundShape->BrushColor(), TColor(symbol.fgColor)) << k.id;
      EXPECT_EQ(f.BackgroundShape->BrushColor(), TColor(symbol.bgColor)) << k.id;
      const QString text = f.DescriptionEdit->toPlainText();
      EXPECT_TRUE(text.startsWith(QString::fromUtf8(symbol.name))) << text.toStdString();
      EXPECT_TRUE(text.contains(QString::fromUtf8(symbol.description).left(30))) << text.toStdString();
      return int(plat::mrCancel);
    };
    form->EditSheetSymbol(1, 0, k.symbol - 1);
    EXPECT_TRUE(env.modals.contains("TLegendSymbolForm")) << k.id;
    env.window->CloseLibraryClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Closing the project or the program with an unsaved library window asks
// the library's question once; the window's own question is not asked
// besides it. The question put aside (Escape) keeps the window with its
// work, and the project or the program with it.
TEST(LibraryCommands, ClosingProjectOrProgramAsksAboutAnUnsavedLibraryOnce) {
  const struct {
    const char* what;
    bool program;
    int answer;
    bool saved;
  } cases[] = {
      {"project, No", false, plat::IDNO, false},
      {"project, Yes", false, plat::IDYES, true},
      {"project, Escape", false, plat::IDCANCEL, false},
      {"program, No", true, plat::IDNO, false},
      {"program, Yes", true, plat::IDYES, true},
      {"program, Escape", true, plat::IDCANCEL, false},
  };
  for (const auto& c : cases) {
    cwtest::MainWindowEnv env;
    env.StartWindow();
    TMainForm& w = *env.window;
    AnswerNewLibrary(env, QStringLiteral("ONCE"), QString());
    w.NewLibraryItemClick();
    ASSERT_NE(w.ActiveLibrary(), nullptr) << c.what;
    env.messages.clear();
    env.answers = {c.answer};
    const bool kept = c.answer == plat::IDCANCEL;
    if (c.program)
      EXPECT_EQ(w.close(), !kept) << c.what;
    else
      w.Action("CloseProject")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(env.messages,
              QStringList({"Warning|Changes to the library have not been saved. Do you wish to save them now?"}))
        << c.what;
    EXPECT_EQ(w.mdiArea()->subWindowList().isEmpty(), !kept) << c.what;
    if (kept) {
      ASSERT_NE(w.ActiveLibrary(), nullptr) << c.what;
      EXPECT_FALSE(w.ActiveLibrary()->Saved) << c.what;
      EXPECT_TRUE(w.CurrentDb.IsProjectOpen()) << c.what;
    }
    plat::Query q(w.ProjectsDB.get(), "SELECT * FROM LithologicLibraries WHERE Pref = 'ONCE'");
    q.Open();
    EXPECT_EQ(q.RecordCount(), c.saved ? 1 : 0) << c.what;
  }
}

// Damaged shipped files (empty, binary) at the first start: the sound files
// are imported, one message names each refused file, and no marker is
// written, so that the next start tries them again.
TEST(LibraryStartUp, DamagedShippedFilesAreToldAndTriedAgain) {
  cwtest::MainWindowEnv env;
  const QString user = cwtest::TempDir("user");
  auto start = [&] { StartAfresh(env, user); };
  const auto listed = Listed;
  auto put = [&](const char* name, const QByteArray& bytes) {
    QFile f(QDir(env.bitmapFolder).filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  put("MAT1.lib3", QByteArray());
  put("WELLCOMP2.lib3", QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10));
  start();
  EXPECT_TRUE(listed("ROCK"));
  const QStringList told = LibraryFileErrors(env);
  ASSERT_EQ(told.size(), 1) << env.messages.join("\n").toStdString();
  EXPECT_TRUE(told[0].contains(QLatin1String("MAT1.lib3"))) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains(QLatin1String("WELLCOMP2.lib3"))) << told[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(QDir(user).filePath("NewLithsAdded.ini")));
  env.window.reset();
  // Once the files are sound, the next start imports them and is done.
  put("MAT1.lib3", "[Libraries]\r\nNumber=1\r\nLibrary Pref 1=MATX\r\nLibrary Name 1=Mat\r\n");
  put("WELLCOMP2.lib3", "[Libraries]\r\nNumber=0\r\n");
  start();
  EXPECT_TRUE(listed("MATX"));
  EXPECT_TRUE(QFileInfo::exists(QDir(user).filePath("NewLithsAdded.ini")));
  EXPECT_TRUE(LibraryFileErrors(env).isEmpty()) << LibraryFileErrors(env).join("\n").toStdString();
}

// Shipped files cut short while they were written (inside a description,
// at a line end, before the last colour) are damaged as an empty file is:
// the start names each of them, imports none of their symbols, and leaves
// the marker unwritten; once they are whole again, the next start imports
// them with every symbol.
TEST(LibraryStartUp, ShippedFilesCutShortAreToldAndTriedAgain) {
  cwtest::MainWindowEnv env;
  const QString user = cwtest::TempDir("user");
  auto start = [&] { StartAfresh(env, user); };
  const auto bytesOf = [&](const char* name) { return FileBytes(QDir(env.bitmapFolder).filePath(QLatin1String(name))); };
  const auto lineStart = [](const QByteArray& text, const char* key) {
    return text.indexOf(QByteArray("\r\n") + key) + 2;
  };
  const QByteArray logSymbol = bytesOf("LogSymbol3.lib3");
  const QByteArray mat = bytesOf("MAT2.lib3");
  const QByteArray wellcomp = bytesOf("WELLCOMP9.lib3");
  const struct {
    const char* file;
    QByteArray cut;
  } cuts[] = {
      {"LogSymbol3.lib3", logSymbol.left(lineStart(logSymbol, "Description 1 9=") + 60)},
      {"MAT2.lib3", mat.left(lineStart(mat, "Description 1 12="))},
      {"WELLCOMP9.lib3", wellcomp.left(lineStart(wellcomp, "BGColor 1 18="))},
  };
  QStringList cutIds;
  for (const auto& c : cuts) {
    QFile f(QDir(env.bitmapFolder).filePath(QLatin1String(c.file)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.cut);
    for (const patterns::ShippedLibrary& l : patterns::ShippedLibraries())
      if (QLatin1String(l.file) == QLatin1String(c.file)) cutIds << QString::fromLatin1(l.id);
  }
  ASSERT_EQ(cutIds.size(), 3);
  start();
  const QStringList told = LibraryFileErrors(env);
  ASSERT_EQ(told.size(), 1) << env.messages.join("\n").toStdString();
  for (const auto& c : cuts) EXPECT_TRUE(told[0].contains(QLatin1String(c.file))) << told[0].toStdString();
  EXPECT_EQ(told[0].count(QLatin1String("is damaged")), 3) << told[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(QDir(user).filePath("NewLithsAdded.ini")));
  EXPECT_EQ(LibraryList.size(), 17u);
  for (const QString& id : cutIds) {
    EXPECT_FALSE(Listed(id.toLatin1().constData())) << id.toStdString();
    plat::Query q(env.window->ProjectsDB.get(), "SELECT * FROM LibraryDescriptions WHERE [Name] = :Id");
    q.SetParam("Id", id);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0) << id.toStdString();
  }
  env.window.reset();

  // Whole again: the next start imports them and is done.
  for (const auto& c : cuts) ASSERT_TRUE(QFile::remove(QDir(env.bitmapFolder).filePath(QLatin1String(c.file))));
  patterns::WritePatternBitmaps(env.bitmapFolder);
  start();
  EXPECT_TRUE(LibraryFileErrors(env).isEmpty()) << LibraryFileErrors(env).join("\n").toStdString();
  EXPECT_TRUE(QFileInfo::exists(QDir(user).filePath("NewLithsAdded.ini")));
  EXPECT_EQ(LibraryList.size(), 20u);
  for (const QString& id : cutIds) {
    EXPECT_TRUE(Listed(id.toLatin1().constData())) << id.toStdString();
    plat::Query q(env.window->ProjectsDB.get(),
                  "SELECT * FROM LibraryDescriptions WHERE [Name] = :Id AND Description <> ''");
    q.SetParam("Id", id);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 18) << id.toStdString();
  }
}

TEST(LibraryCommands, DeletedLibraryLeavesItsOpenWindowWhichCanSaveItBack) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TMainForm& w = *env.window;
  TLibraryForm* form = OpenLibrary(env, "USCS");
  ASSERT_NE(form, nullptr);
  AnswerSelect(env, "USCS");
  w.DeleteLibraryItemClick();
  EXPECT_TRUE(LibraryList.empty());  // the lists see the deletion at once
  EXPECT_EQ(w.ActiveLibrary(), form);
  plat::Query q(w.ProjectsDB.get(), "SELECT * FROM LibraryDescriptions WHERE [Name] = 'USCS'");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 0);
  EXPECT_TRUE(QFileInfo::exists(QDir(env.bitmapFolder).filePath("USCS1.bmp")));  // bitmaps stay
  w.SaveLibraryItemClick();
  q.Open();
  EXPECT_EQ(q.RecordCount(), 18);
  ASSERT_EQ(LibraryList.size(), 1u);
  EXPECT_EQ(LibraryList[0].ID, "USCS");
}

TEST(LibraryCommands, OwnCloseButtonAsksAndSavesOnce) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TMainForm& w = *env.window;
  const struct {
    QList<int> answers;
    int questions;
    bool saved;
  } cases[] = {{{plat::IDYES}, 1, true}, {{plat::IDNO, plat::IDNO}, 2, false}};
  for (const auto& c : cases) {
    const QString id = QStringLiteral("CLOSE%1").arg(c.questions == 1 ? "A" : "B");
    AnswerNewLibrary(env, id, QString());
    w.NewLibraryItemClick();
    TLibraryForm* form = w.ActiveLibrary();
    ASSERT_NE(form, nullptr);
    env.messages.clear();
    env.answers = c.answers;
    QPointer<QMdiSubWindow> sub = w.mdiArea()->currentSubWindow();
    EXPECT_TRUE(sub->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(env.messages.size(), c.questions) << env.messages.join("\n").toStdString();
    EXPECT_TRUE(sub.isNull());
    plat::Query q(w.ProjectsDB.get(), "SELECT * FROM LithologicLibraries WHERE Pref = :Id");
    q.SetParam("Id", id);
    q.Open();
    EXPECT_EQ(q.RecordCount(), c.saved ? 1 : 0) << id.toStdString();
  }
}

TEST(LibraryCommands, UnreadableSymbolBitmapIsToldAndKept) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TMainForm& w = *env.window;
  const QString second = QDir(env.bitmapFolder).filePath("USCS2.bmp");
  {
    QFile f(second);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a bitmap");
  }
  TLibraryForm* form = OpenLibrary(env, "USCS");  // the sheet paints an empty frame for it
  ASSERT_NE(form, nullptr);
  env.messages.clear();
  env.forms["TLegendSymbolForm"] = [](QDialog& d) {
    auto& f = static_cast<TLegendSymbolForm&>(d);
    f.Next();
    EXPECT_EQ(f.Bitmap.size(), QSize(40, 40));
    f.OkBtn->click();
    return int(plat::mrOk);
  };
  form->EditSheetSymbol(1, 0, 0);
  ASSERT_EQ(env.messages.size(), 1);
  EXPECT_TRUE(env.messages.first().startsWith("Error - Symbol Bitmap|"));
  EXPECT_TRUE(form->Saved);  // nothing was changed
  w.SaveLibraryItemClick();
  EXPECT_EQ(FileBytes(second), QByteArray("this is not a bitmap"));
}

TEST(LibraryCommands, FailedSaveIsToldAndKeepsWindowAndStoredLibrary) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TMainForm& w = *env.window;
  TLibraryForm* form = OpenLibrary(env, "USCS");
  ASSERT_NE(form, nullptr);
  form->Lib.Groups[0].Descriptions[0].Description = QStringLiteral("Changed");
  form->MarkModified();
  // The description table now refuses the save's rows.
  plat::Database& db = *w.ProjectsDB;
  db.Execute("CREATE TABLE Refusing ([Name] TEXT(50), [Number] LONG, Description MEMO, FGColor LONG, "
             "BGColor LONG, Extra LONG NOT NULL)");
  db.Execute("INSERT INTO Refusing SELECT [Name], [Number], Description, FGColor, BGColor, 0 FROM LibraryDescriptions");
  db.Execute("DROP TABLE LibraryDescriptions");
  db.Execute("ALTER TABLE Refusing RENAME TO LibraryDescriptions");
  env.messages.clear();
  w.Action("SaveLibBtn")->trigger();
  ASSERT_EQ(env.messages.size(), 1);
  EXPECT_TRUE(env.messages.first().startsWith("Error - Save Library|"));
  EXPECT_FALSE(form->Saved);
  EXPECT_NE(w.StatusPanel(2)->text(), "Saved");
  plat::Query q(&db, "SELECT * FROM LibraryDescriptions WHERE [Name] = 'USCS' AND Description <> 'Changed'");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 18);
  // Closing with Yes to the question: the save fails again and the window stays.
  env.messages.clear();
  env.answers = {plat::IDYES};
  w.Action("CloseLibBtn")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w.ActiveLibrary(), form);
  EXPECT_EQ(env.messages.size(), 2);
}

// ---- the sheet's layout and hit tests ----------------------------------------

TEST(SymbolSheet, LayoutAndHitTests) {
  SLib sheet;
  InitLibrarySheet(sheet);
  sheet.SymbolWidth = sheet.SymbolHeight = 40;
  sheet.MainTitle = QStringLiteral("Lithologic Library");
  sheet.Libraries = {TLibrary{"USCS", "USCS", {}}};
  sheet.Groups = {NewGroup("USCS")};
  const int lw = 5, lh = 10, pw = 8;
  using K = TSheetHitKind;
  // Symbols in 6 rows of 3, each row 1.5 box heights below the last; the
  // group title 1.5 box heights below the main title's baseline.
  for (int j = 0; j < 18; ++j) {
    const int x = 100 + 210 * (j % 3), y = 196 + 60 * (j / 3);
    EXPECT_EQ(SheetHitTest(sheet, {x + 1, y + 1}, pw, lw, lh), (TSheetHit{K::Symbol, TBorderRegion::None, 0, j})) << j;
    EXPECT_EQ(SheetHitTest(sheet, {x + 100, y + 20}, pw, lw, lh), (TSheetHit{K::Description, TBorderRegion::None, 0, j}))
        << j;
  }
  const struct {
    QPoint p;
    TSheetHit hit;
  } cases[] = {
      {{52, 52}, {K::Border, TBorderRegion::DiagonalDown}},  // corner before edge
      {{798, 1048}, {K::Border, TBorderRegion::DiagonalDown}},
      {{798, 52}, {K::Border, TBorderRegion::DiagonalUp}},
      {{52, 500}, {K::Border, TBorderRegion::Horizontal}},
      {{400, 1049}, {K::Border, TBorderRegion::Vertical}},
      {{400, 95}, {K::MainTitle}},
      {{102, 162}, {K::GroupTitle, TBorderRegion::None, 0}},
      {{400, 900}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SheetHitTest(sheet, c.p, pw, lw, lh), c.hit) << c.p.x() << "," << c.p.y();

  // Dragging the right edge across the left one ends normalised.
  const QPoint anchor = BorderDragAnchor(sheet, {799, 500}, pw);
  EXPECT_EQ(anchor, QPoint(800, 500));
  EXPECT_EQ(ResizedBorder(sheet.Border, anchor, {20, 500}), (TSheetRect{20, 50, 50, 1050}));
  EXPECT_EQ(ResizedBorder(sheet.Border, {800, 1050}, {700, 40}), (TSheetRect{50, 40, 700, 50}));
}

// A symbol description far larger than anything typed: the symbol editor
// says once that it is kept as stored, shows it for neither reading nor
// typing, and OK leaves it as it was.
TEST(LibraryCommands, ASymbolDescriptionTooLargeToEditIsKeptAsStored) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TLibraryForm* form = OpenLibrary(env, "USCS");
  ASSERT_NE(form, nullptr);
  QByteArray large = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
  while (large.size() < 300 * 1024) large += "well graded gravel\\par ";
  const QString stored = QString::fromLatin1(large + "}");
  form->Lib.Groups[0].Descriptions[0].Description = stored;
  bool shownEmpty = false, readOnly = false;
  env.forms["TLegendSymbolForm"] = [&](QDialog& d) {
    auto& f = static_cast<TLegendSymbolForm&>(d);
    shownEmpty = f.DescriptionEdit->document()->isEmpty();
    readOnly = f.DescriptionEdit->isReadOnly();
    f.OkBtn->click();
    return f.result() == QDialog::Accepted ? int(plat::mrOk) : int(plat::mrCancel);
  };
  env.messages.clear();
  form->EditSheetSymbol(1, 0, 0);
  ASSERT_TRUE(env.modals.contains("TLegendSymbolForm"));
  QStringList told;
  for (const QString& m : env.messages)
    if (m.startsWith(QLatin1String("Warning - Symbol Description|The text is too large"))) told << m;
  EXPECT_EQ(told.size(), 1) << env.messages.join("\n").toStdString();
  EXPECT_TRUE(shownEmpty);
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(form->Lib.Groups[0].Descriptions[0].Description, stored);
}

// A symbol description just under what the symbol editor edits, written by
// another editor: OK without a change keeps it as it was; a change that
// would make it too large to edit again is not stored, the editor says so
// and stays open, and the description stays as it was.
TEST(LibraryCommands, ASymbolDescriptionIsStoredOnlyWhenTheEditorCanEditItAgain) {
  cwtest::MainWindowEnv env;
  env.StartWindow();
  TLibraryForm* form = OpenLibrary(env, "USCS");
  ASSERT_NE(form, nullptr);
  const QString stored = QString::fromLatin1(cwtest::OtherEditorsRichText(plat::kMaxEditedRichText - 1));
  form->Lib.Groups[0].Descriptions[0].Description = stored;
  for (const cwtest::NearLimitEdit& c : cwtest::NearLimitEdits()) {
    SCOPED_TRACE(c.name);
    bool closed = false, readOnly = true;
    env.forms["TLegendSymbolForm"] = [&](QDialog& d) {
      auto& f = static_cast<TLegendSymbolForm&>(d);
      readOnly = f.DescriptionEdit->isReadOnly();
      if (!c.typed.isEmpty()) {
        QTextCursor end(f.DescriptionEdit->document());
        end.movePosition(QTextCursor::End);
        end.insertText(c.typed);  // as typed
      }
      f.OkBtn->click();
      closed = f.result() == QDialog::Accepted;
      return closed ? int(plat::mrOk) : int(plat::mrCancel);
    };
    env.messages.clear();
    form->EditSheetSymbol(1, 0, 0);
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(closed, c.closes);
    QStringList told;
    for (const QString& m : env.messages)
      if (m.startsWith(QLatin1String("Error - Symbol Description|The text is too large to be stored"))) told << m;
    EXPECT_EQ(told.size(), c.closes ? 0 : 1) << env.messages.join("\n").toStdString();
    EXPECT_EQ(form->Lib.Groups[0].Descriptions[0].Description, stored);
  }
}
