// File > Export "Exchange File" and File > Import "Cross Section" and
// "Template" through the real main window, its editor windows and the
// sample project's databases.
#include "EditorTestSupport.h"
#include "MemIniFile.h"
#include "exchange/ExchangeBlocks.h"
#include "Prefer.h"
#include "ScopedAnswerers.h"
#include "WindowsText.h"
#include "editor/ParagraphTextForm.h"
#include "model/SampleProject.h"
#include "shell/CrossSecName.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <sys/stat.h>

using editortest::Env;
using editortest::Frame;

namespace {

const QString kSection = QString::fromLatin1(schema::kSampleSection);

// Answers every file dialog with `file` and records what it asked.
struct FileDialogs {
  QString file;
  QList<plat::FileDialogRequest> asked;
  plat::ScopedAnswerers scope{nullptr, nullptr, [this](const plat::FileDialogRequest& r) {
                                asked << r;
                                return file;
                              }};
};

QList<TFenceDiagramForm*> EditorWindows(Env& env) {
  QList<TFenceDiagramForm*> out;
  for (QWidget* w : env.window->Children())
    if (auto* f = qobject_cast<TFenceDiagramForm*>(w)) out << f;
  return out;
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString StoredPassword(Env& env, const QString& name) {
  return editortest::Scalar(env.ProgramDbPath(), "SELECT Password FROM TemplateFence WHERE Name = :N", {{"N", name}})
      .toString();
}

} // namespace

TEST(ExchangeCommands, ASectionTravelsThroughTheFileMenu) {
  Env env;
  TFenceDiagramForm* source = env.OpenSection(kSection);
  ASSERT_NE(source, nullptr);
  source->Doc().Paragraphs.push_back(SParaText{100, 100, 900, 300, "{\\rtf1 Note ~ here}", 0, 0, false, 0});
  ASSERT_TRUE(env.window->Action("ExpExchangeFile")->isEnabled());
  FileDialogs dialogs;
  dialogs.file = QDir(cwtest::TempDir("sec")).filePath("section");  // the extension is added
  ASSERT_TRUE(WriteAll(dialogs.file + ".sec", "[Old]\r\nOldKey=1\r\n"));
  env.window->Action("ExpExchangeFile")->trigger();
  ASSERT_EQ(dialogs.asked.size(), 1);
  EXPECT_EQ(dialogs.asked[0].kind, plat::FileDialogKind::Save);
  EXPECT_EQ(dialogs.asked[0].caption, "Export Exchange Cross Section File");
  EXPECT_EQ(dialogs.asked[0].filter, "Exchange Cross Section Files (*.sec)");
  EXPECT_EQ(dialogs.asked[0].folder, Prefs().DefaultDirectory);
  const QString path = dialogs.file + ".sec";
  const QByteArray text = ReadAll(path);
  EXPECT_TRUE(text.startsWith("[Name]\r\nCross Section Name=" + kSection.toUtf8() + "\r\nFlag=14\r\nLayer=0\r\n"));
  EXPECT_FALSE(text.contains("OldKey"));  // replaced whole, without a question
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  // The window's texts stay as they were.
  EXPECT_EQ(source->Doc().Paragraphs.back().Text, "{\\rtf1 Note ~ here}");

  // What the file should bring back, and the section closed (an open one
  // of the same name is the next test's case).
  struct Hole {
    QString number;
    std::size_t layers;
    double horz;
  };
  std::vector<Hole> holes;
  for (const auto& h : source->Doc().Boreholes) holes.push_back({h.BoreholeNumber, h.LogLayers.size(), h.HorzCoor});
  const QString templateOfSection = source->Doc().DataOptions.Template;
  const QString templateName = source->Doc().Template.Name;
  const std::size_t strata = source->Doc().Strata.size(), pathPoints = source->Doc().SectionPath.size();
  const auto xScale = source->Doc().DataOptions.XScale;
  env.messages.clear();
  env.answers = {plat::IDNO};
  Frame(source)->close();
  QCoreApplication::processEvents();
  ASSERT_TRUE(EditorWindows(env).isEmpty());

  dialogs.file = path;
  env.window->Action("ImportCrossSection")->trigger();
  ASSERT_EQ(dialogs.asked.size(), 2);
  EXPECT_EQ(dialogs.asked[1].kind, plat::FileDialogKind::Open);
  EXPECT_EQ(dialogs.asked[1].caption, "Import Exchange Cross Section File");
  EXPECT_EQ(dialogs.asked[1].fileName, QString());  // the open dialog's own last name
  TFenceDiagramForm* imported = env.Active();
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->EditMode, 1);
  EXPECT_EQ(imported->windowTitle(), "Sec: " + kSection);
  EXPECT_EQ(imported->Menu, imported->XSecMenu);
  EXPECT_EQ(imported->Doc().DataOptions.Template, templateOfSection);
  EXPECT_EQ(imported->Doc().Template.Name, templateName);
  EXPECT_EQ(imported->Doc().Paragraphs.back().Text, "{\\rtf1 Note \r here}");
  ASSERT_EQ(imported->Doc().Boreholes.size(), holes.size());
  for (std::size_t i = 0; i < holes.size(); ++i) {
    EXPECT_EQ(imported->Doc().Boreholes[i].BoreholeNumber, holes[i].number);
    EXPECT_EQ(imported->Doc().Boreholes[i].LogLayers.size(), holes[i].layers);
    // Reals travel with 15 significant digits.
    EXPECT_NEAR(imported->Doc().Boreholes[i].HorzCoor, holes[i].horz, 1e-9);
  }
  EXPECT_EQ(imported->Doc().KeyMapBoreholes.size(), holes.size());
  EXPECT_EQ(imported->Doc().Strata.size(), strata);
  EXPECT_EQ(imported->Doc().SectionPath.size(), pathPoints);
  EXPECT_EQ(imported->Doc().DataOptions.XScale, xScale);
  EXPECT_EQ(imported->Doc().ProjectStrataList.size(), env.window->StrataList.size());
  EXPECT_FALSE(imported->View.Screen.isNull());

  // Save asks for a new name (here: cancelled) instead of writing the import
  // over the stored section of the same name.
  const auto storedParagraphs = [&env] {
    return editortest::Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM Paragraphs WHERE NameID = :N", {{"N", kSection}})
        .toInt();
  };
  const int paragraphsBefore = storedParagraphs();
  env.modals.clear();
  env.window->Action("SaveXSec")->trigger();
  EXPECT_TRUE(env.modals.contains("TCrossSecName")) << env.modals.join(",").toStdString();
  EXPECT_EQ(storedParagraphs(), paragraphsBefore);
  EXPECT_FALSE(imported->Saved);

  // The import lives only in its window: closing it asks first.
  EXPECT_FALSE(imported->Saved);
  env.messages.clear();
  env.answers = {plat::IDNO};
  Frame(imported)->close();
  EXPECT_TRUE(env.messages.contains(
      "Warning|Changes to the Cross Section have not been saved. Do you wish to save them now?"))
      << env.messages.join("\n").toStdString();
}

// A file whose section has the name of an open section window: two windows
// of one name would save over each other. The import gets another name, or
// goes and the open window comes forward.
TEST(ExchangeCommands, AnImportNamedLikeAnOpenSectionGetsAnotherNameOrShowsTheOpenOne) {
  Env env;
  TFenceDiagramForm* source = env.OpenSection(kSection);
  ASSERT_NE(source, nullptr);
  FileDialogs dialogs;
  dialogs.file = QDir(cwtest::TempDir("sec")).filePath("section.sec");
  env.window->Action("ExpExchangeFile")->trigger();
  const QString question = QStringLiteral("Import Cross Section|A cross section named \"%1\" is already open. Do you "
                                          "want to give the imported cross section another name?\n\nNo shows the "
                                          "open one instead.")
                               .arg(kSection);
  const QString newName = QStringLiteral("A-A' from the file");
  bool nameGiven = true;
  env.forms["TCrossSecName"] = [&](QDialog& d) {
    auto& form = static_cast<TCrossSecName&>(d);
    if (!nameGiven) return int(plat::mrCancel);
    form.NameEdit->setText(newName);
    form.OKBtnClick();
    return int(plat::mrNone);
  };

  // No, and Yes with the name dialog cancelled: the open window is shown.
  for (int answer : {int(plat::IDNO), int(plat::IDYES)}) {
    nameGiven = false;
    env.messages.clear();
    env.answers = {answer};
    env.window->Action("ImportCrossSection")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(env.messages, QStringList{question}) << answer;
    EXPECT_EQ(EditorWindows(env), QList<TFenceDiagramForm*>{source}) << answer;
    EXPECT_EQ(env.Active(), source) << answer;
  }

  // Yes with a name: the import keeps its window under that name, and its
  // save stores a section of that name beside the open one.
  nameGiven = true;
  env.messages.clear();
  env.answers = {plat::IDYES};
  env.window->Action("ImportCrossSection")->trigger();
  EXPECT_EQ(env.messages, QStringList{question});
  ASSERT_EQ(EditorWindows(env).size(), 2);
  TFenceDiagramForm* imported = env.Active();
  ASSERT_NE(imported, source);
  EXPECT_EQ(imported->windowTitle(), "Sec: " + newName);
  EXPECT_EQ(imported->DocumentName(), newName);
  EXPECT_FALSE(imported->Saved);
  env.window->Action("SaveXSec")->trigger();
  EXPECT_TRUE(imported->Saved);
  EXPECT_EQ(editortest::Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM XFence WHERE NameID = :N", {{"N", newName}})
                .toInt(),
            1);
  EXPECT_EQ(source->windowTitle(), "Sec: " + kSection);
}

TEST(ExchangeCommands, ATemplateTravelsAndNeverOverwritesAStoredOne) {
  Env env;
  TFenceDiagramForm* source = env.OpenTemplate("Default");
  ASSERT_NE(source, nullptr);
  FileDialogs dialogs;
  dialogs.file = QDir(cwtest::TempDir("ftm")).filePath("default.ftm");
  env.window->Action("ExpExchangeFile")->trigger();
  ASSERT_EQ(dialogs.asked.size(), 1);
  EXPECT_EQ(dialogs.asked[0].caption, "Export Exchange Template File");
  EXPECT_EQ(dialogs.asked[0].filter, "Exchange Template Files (*.ftm)");
  EXPECT_EQ(dialogs.asked[0].fileName, "Default.ftm");
  plat::TMemIniFile file;
  QString error;
  ASSERT_TRUE(file.LoadFromFile(dialogs.file, error)) << error.toStdString();
  EXPECT_EQ(file.ReadString("Name", "Template Name", {}), "Default");
  EXPECT_EQ(file.ReadInteger("LegendItems", "Number", -1), int(source->Doc().Strata.size()));

  // The stored template is protected meanwhile.
  {
    plat::Database db;
    db.Open(env.ProgramDbPath());
    db.Execute("UPDATE TemplateFence SET Password = 'stored-verifier' WHERE Name = 'Default'");
  }
  env.window->Action("ImportTemplate")->trigger();
  ASSERT_EQ(dialogs.asked.size(), 2);
  EXPECT_EQ(dialogs.asked[1].caption, "Import Exchange Template File");
  TFenceDiagramForm* imported = env.Active();
  ASSERT_NE(imported, nullptr);
  ASSERT_NE(imported, source);
  EXPECT_EQ(imported->EditMode, 2);
  EXPECT_EQ(imported->windowTitle(), "Tem: Default");
  EXPECT_EQ(imported->Menu, imported->TemMenu);
  EXPECT_TRUE(imported->Doc().Template.Password.isEmpty());
  EXPECT_EQ(imported->Doc().Strata.size(), source->Doc().Strata.size());
  EXPECT_EQ(imported->Doc().Template.Fence.FenceAreaRect, source->Doc().Template.Fence.FenceAreaRect);
  // The section settings show the template's scales.
  EXPECT_EQ(imported->Doc().DataOptions.XScale, source->Doc().Template.Fence.FXScale);
  EXPECT_EQ(imported->Doc().DataOptions.YMAX, source->Doc().Template.Fence.FTopElevation);
  EXPECT_EQ(imported->Doc().DataOptions.TopBestFit, source->Doc().Template.Fence.FTopBestFit);
  EXPECT_FALSE(imported->Saved);

  // Exported again from its window, the imported template carries its name:
  // the dialog proposes it, and the file is the one it came from.
  const QString first = dialogs.file;
  dialogs.file = QDir(cwtest::TempDir("ftm")).filePath("again.ftm");
  env.window->Action("ExpExchangeFile")->trigger();
  ASSERT_EQ(dialogs.asked.size(), 3);
  EXPECT_EQ(dialogs.asked[2].fileName, "Default.ftm");
  plat::TMemIniFile again;
  ASSERT_TRUE(again.LoadFromFile(dialogs.file, error)) << error.toStdString();
  EXPECT_EQ(again.ReadString("Name", "Template Name", {}), "Default");
  EXPECT_EQ(ReadAll(dialogs.file), ReadAll(first));
  // So do the picture exports (here: cancelled).
  dialogs.file.clear();
  for (const char* action : {"BitmapFileMenuItem", "MetafileMenuItem"}) env.window->Action(action)->trigger();
  ASSERT_EQ(dialogs.asked.size(), 5);
  EXPECT_EQ(dialogs.asked[3].fileName, "Default.bmp");
  EXPECT_EQ(dialogs.asked[4].fileName, "Default.emf");

  // Save asks for a new name (here: cancelled) instead of writing over the
  // stored "Default" and its password.
  env.modals.clear();
  env.window->Action("SaveTemplate")->trigger();
  EXPECT_TRUE(env.modals.contains("TTemplateNameForm")) << env.modals.join(",").toStdString();
  EXPECT_EQ(StoredPassword(env, "Default"), "stored-verifier");
  EXPECT_FALSE(imported->Saved);

  // Closing the unsaved import asks first.
  env.messages.clear();
  env.answers = {plat::IDNO};
  Frame(imported)->close();
  EXPECT_TRUE(env.messages.contains("Warning|Changes to the Template have not been saved. Do you wish to save them now?"))
      << env.messages.join("\n").toStdString();
  EXPECT_EQ(StoredPassword(env, "Default"), "stored-verifier");
}

TEST(ExchangeCommands, FilesThatCannotBeReadOrWritten) {
  Env env;
  const QString dir = cwtest::TempDir("bad");
  const QString pipe = QDir(dir).filePath("pipe.sec");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  struct Case {
    const char* action;
    QString file;
  };
  const Case cases[] = {
      {"ImportCrossSection", QDir(dir).filePath("missing.sec")},
      {"ImportTemplate", QDir(dir).filePath("missing.ftm")},
      {"ImportCrossSection", pipe},  // a named pipe would block its reader
      {"ImportTemplate", dir},
  };
  FileDialogs dialogs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const qsizetype before = EditorWindows(env).size();
    env.messages.clear();
    dialogs.file = c.file;
    env.window->Action(c.action)->trigger();
    ASSERT_EQ(env.messages.size(), 1);
    EXPECT_TRUE(env.messages[0].startsWith("Error|The exchange file ")) << env.messages[0].toStdString();
    EXPECT_EQ(EditorWindows(env).size(), before);  // no window is left behind
  }

  // A failed export names the reason and leaves the file there whole.
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  const QString kept = QDir(dir).filePath("kept.sec");
  ASSERT_TRUE(WriteAll(kept, "[Name]\r\nCross Section Name=Kept\r\n"));
  ::chmod(QFile::encodeName(dir).constData(), 0500);
  env.messages.clear();
  dialogs.file = kept;
  env.window->Action("ExpExchangeFile")->trigger();
  ::chmod(QFile::encodeName(dir).constData(), 0700);
  if (::geteuid() != 0) {
    ASSERT_EQ(env.messages.size(), 1);
    EXPECT_TRUE(env.messages[0].startsWith("Error|The exchange file ")) << env.messages[0].toStdString();
    EXPECT_EQ(ReadAll(kept), "[Name]\r\nCross Section Name=Kept\r\n");
  }
}

// Files beyond what exchange files of real use hold: one of a hundred
// megabytes, one with a line of megabytes, a name far too long, counts of
// boreholes, layers or legend entries beyond any real file, backed by as
// many keys. Each is refused whole with one message before it could take
// long, and no window is left behind.
TEST(ExchangeCommands, FilesBeyondWhatFilesHoldAreRefusedWhole) {
  Env env;
  const QString dir = cwtest::TempDir("huge");
  auto keys = [](const char* section, const char* word, int n) {
    QByteArray text = QByteArray("[") + section + "]\r\nNumber=" + QByteArray::number(n) + "\r\n";
    for (int i = 1; i <= n; ++i) text += QByteArray(word) + " " + QByteArray::number(i) + "=1\r\n";
    return text;
  };
  const QByteArray head = "[Name]\r\nCross Section Name=Huge\r\n[Scales]\r\nNameID=Huge\r\nTemplate=Default\r\n";
  struct Case {
    const char* action;
    const char* name;
    QByteArray text;
    const char* why;
  };
  const Case cases[] = {
      {"ImportCrossSection", "large.sec", head + QByteArray(exchange::kMaxFileBytes, ';'), "larger than"},
      {"ImportCrossSection", "line.sec", head + "[Headers]\r\nNumber=1\r\nText 1=" + QByteArray(2 << 20, 'x'),
       "a line of"},
      {"ImportCrossSection", "name.sec",
       "[Name]\r\nCross Section Name=" + QByteArray(300, 'N') + "\r\n[Scales]\r\nTemplate=Default\r\n",
       "characters long"},
      {"ImportCrossSection", "wells.sec", head + keys("Wells", "Depth", exchange::kMaxBoreholes + 1),
       "at most 1000"},
      {"ImportCrossSection", "layers.sec",
       head + "[Wells]\r\nNumber=1\r\n" + keys("Wells Lithology 1", "Top Depth", exchange::kMaxLogRows + 1),
       "at most 10000"},
      {"ImportCrossSection", "claims.sec", head + "[Strata]\r\nNumber=2000\r\n", "more items than the file describes"},
      {"ImportTemplate", "legend.ftm",
       "[Name]\r\nTemplate Name=Huge\r\n" + keys("LegendItems", "Name", exchange::kMaxStrata + 1), "at most 2000"},
  };
  FileDialogs dialogs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.file = QDir(dir).filePath(QString::fromLatin1(c.name));
    ASSERT_TRUE(WriteAll(dialogs.file, c.text));
    const qsizetype before = EditorWindows(env).size();
    env.messages.clear();
    env.window->Action(c.action)->trigger();
    ASSERT_EQ(env.messages.size(), 1) << env.messages.join("\n").toStdString();
    EXPECT_TRUE(env.messages[0].startsWith("Error|The exchange file ")) << env.messages[0].left(300).toStdString();
    EXPECT_TRUE(env.messages[0].contains(QLatin1String(c.why))) << env.messages[0].left(300).toStdString();
    EXPECT_LT(env.messages[0].size(), 1000);
    EXPECT_EQ(EditorWindows(env).size(), before);
    QFile::remove(dialogs.file);
  }
}

// File > Import "Cross Section" takes cross-section exchange files only: a
// template exchange file, or a file that is no cross-section exchange file
// at all, is refused with one message before anything is made for it: no
// window, no question about a template, nothing written to the project's or
// the program's database.
TEST(ExchangeCommands, ImportCrossSectionRefusesFilesThatAreNoSectionFiles) {
  Env env;
  const QString dir = cwtest::TempDir("nosection");
  FileDialogs dialogs;
  // A template file as File > Export writes it.
  TFenceDiagramForm* tem = env.OpenTemplate("Default");
  ASSERT_NE(tem, nullptr);
  dialogs.file = QDir(dir).filePath("default.ftm");
  env.window->Action("ExpExchangeFile")->trigger();
  ASSERT_TRUE(ReadAll(dialogs.file).startsWith("[Name]\r\nTemplate Name=Default\r\n"));
  env.answers = {plat::IDNO};
  Frame(tem)->close();
  QCoreApplication::processEvents();
  ASSERT_TRUE(EditorWindows(env).isEmpty());

  struct Case {
    const char* name;
    QByteArray text;  // empty: the exported template file
    const char* why;
  };
  const Case cases[] = {
      {"default.ftm", {}, "it is a template exchange file, not a cross-section exchange file"},
      {"template.sec", "[Name]\r\nTemplate Name=Default\r\n[Fence]\r\nRight=1000\r\n",
       "it is a template exchange file"},
      {"empty.sec", "", "it is not a cross-section exchange file"},
      {"notes.sec", "Sandy clay, stiff.\r\n", "it is not a cross-section exchange file"},
      {"nameless.sec", "[Scales]\r\nTemplate=Default\r\n[Path]\r\nNumber=0\r\n",
       "it is not a cross-section exchange file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.file = QDir(dir).filePath(QString::fromLatin1(c.name));
    if (QByteArray(c.name) != "default.ftm") {
      ASSERT_TRUE(WriteAll(dialogs.file, c.text));
    }
    const QByteArray projectDb = ReadAll(env.ProjectDbPath()), programDb = ReadAll(env.ProgramDbPath());
    ASSERT_FALSE(projectDb.isEmpty());
    env.messages.clear();
    env.modals.clear();
    env.window->Action("ImportCrossSection")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(env.messages.size(), 1) << env.messages.join("\n").toStdString();
    EXPECT_TRUE(env.messages[0].startsWith("Error|The exchange file " + QDir::toNativeSeparators(dialogs.file)))
        << env.messages[0].toStdString();
    EXPECT_TRUE(env.messages[0].contains(QLatin1String(c.why))) << env.messages[0].toStdString();
    EXPECT_TRUE(env.modals.isEmpty()) << env.modals.join(",").toStdString();
    EXPECT_TRUE(EditorWindows(env).isEmpty());
    EXPECT_EQ(ReadAll(env.ProjectDbPath()), projectDb);
    EXPECT_EQ(ReadAll(env.ProgramDbPath()), programDb);
  }
}

TEST(ExchangeCommands, DamagedFilesOpenAndDraw) {
  Env env;
  const QString dir = cwtest::TempDir("damaged");
  const QString pipe = QDir(dir).filePath("picture.bmp");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  struct Case {
    const char* action;
    const char* name;
    QByteArray text;
    int mode;
  };
  const Case cases[] = {
      // No [Fence], [Page] or [KeyMap]: zero tick intervals, no page size.
      {"ImportTemplate", "bare.ftm", "[Name]\r\nTemplate Name=Bare\r\n", 2},
      {"ImportTemplate", "hostile.ftm",
       "[Legend]\r\nVisible=1\r\nNumberOfColumns=2147483647\r\nLeft=0\r\nRight=1000\r\nBottom=1000\r\n"
       "[LegendItems]\r\nNumber=2\r\n[ScaleBar]\r\nVisible=1\r\nDivisions=-2147483648\r\nLength=-1\r\n"
       "[Fence]\r\nHMajor=-5\r\nVMajor=1E-300\r\nHMinor=nan\r\nRight=1000\r\nBottom=1000\r\n"
       "[Page]\r\nType=3\r\nWidth=1e308\r\nHeight=-4\r\n",
       2},
      // A single stratum of a list the new window does not have; pictures
      // and libraries that name files outside their folders or no file.
      {"ImportCrossSection", "layer.sec",
       "[Name]\r\nCross Section Name=Damaged\r\nFlag=14\r\nLayer=3\r\n[Strata]\r\nNumber=5\r\nName 4=X\r\n"
       "[Scales]\r\nNameID=Damaged\r\nTemplate=Default\r\n",
       1},
      {"ImportCrossSection", "hostile.sec",
       "[Name]\r\nCross Section Name=H\r\n[Scales]\r\nNameID=H\r\nTemplate=Default\r\nXScale=0\r\nYScale=-1\r\n"
       "MMXmax=1E300\r\n[Bitmaps]\r\nNumber=2\r\nFile Name 1=" + pipe.toUtf8() +
           "\r\nRight 1=500\r\nBottom 1=500\r\nFile Name 2=../../../../etc/passwd.bmp\r\nRight 2=500\r\n"
           "[Strata]\r\nNumber=1\r\nName 1=S\r\nLibrary 1=../../x\r\nFillPattern 1=-5\r\nBoundaryNumber 1=1\r\n"
           "BUseThis 1 1=S\r\nBUseThisIndex 1 1=99\r\nBLineNumber 1 1=2\r\nBLine x 1 1 2=1e300\r\n"
           "[Wells]\r\nNumber=2\r\nDepth 1=-1e9\r\n[Wells Lithology 1]\r\nNumber=1\r\nStratum Library 1=/etc\r\n"
           "Bottom Depth 1=1e12\r\n[Path]\r\nNumber=1\r\n",
       1},
  };
  FileDialogs dialogs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.file = QDir(dir).filePath(QString::fromLatin1(c.name));
    ASSERT_TRUE(WriteAll(dialogs.file, c.text));
    env.messages.clear();
    env.window->Action(c.action)->trigger();
    TFenceDiagramForm* form = env.Active();
    ASSERT_NE(form, nullptr) << env.messages.join("\n").toStdString();
    EXPECT_EQ(form->EditMode, c.mode);
    EXPECT_FALSE(form->View.Screen.isNull());
    // The window goes on working: a zoom paints the page again.
    form->ZoomInBtnClick(nullptr);
    env.answers = {plat::IDNO};
    Frame(form)->close();
  }
}

// Files as a Windows installation writes them: 8-bit text in its code page,
// the paragraph's rich text holding curly quotes, the euro sign and a dash
// as the bytes 0x93, 0x94, 0x80 and 0x96. Imported through File > Import, a
// section's and a template's paragraph reads as written in its dialog, on
// the screen's page and on paper, both read back by pdftotext; so it does
// when the program exports it again and imports its own file, and when the
// program exports such a text as its editor keeps it.
TEST(ExchangeCommands, ParagraphsOfFilesFromWindowsInstallationsReadAsWritten) {
  Env env;
  const QString dir = cwtest::TempDir("fromwindows");
  const QString written = QString::fromUtf8("\u201CKies\u201D \u20AC 12 \u2013 grob");
  const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 "
                         "\x93Kies\x94 \x80 12 \x96 grob\\par}";
  // The words pdftotext reads on a page, in order.
  const auto words = [](const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QStringList out;
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return out;
    static const QRegularExpression word(QStringLiteral("<word [^>]*>([^<]*)</word>"));
    for (auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();)
      out << it.next().captured(1);
    return out;
  };
  const QStringList expected = written.split(QLatin1Char(' '));
  const auto holds = [&expected](const QStringList& all) {
    for (qsizetype i = 0; i + expected.size() <= all.size(); ++i)
      if (all.mid(i, expected.size()) == expected) return true;
    return false;
  };
  struct Case {
    const char* action; // the import command
    const char* extension;
    int mode;
    void (TFenceDiagramForm::*edit)(QObject*); // the command that opens the paragraph's dialog
  };
  const Case cases[] = {
      {"ImportCrossSection", "sec", 1, &TFenceDiagramForm::ParagraphTextClick},
      {"ImportTemplate", "ftm", 2, &TFenceDiagramForm::ParagraphTextTemPopupMenuItemClick},
  };
  FileDialogs dialogs;
  const auto fileNamed = [&dir](const char* name, const Case& c) {
    return QDir(dir).filePath(QString::fromLatin1(name) + QLatin1Char('.') + QLatin1String(c.extension));
  };
  const auto close = [&env](TFenceDiagramForm* form) {
    env.answers = {plat::IDNO};
    Frame(form)->close();
    QCoreApplication::processEvents();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    TFenceDiagramForm* source = c.mode == 1 ? env.OpenSection(kSection) : env.OpenTemplate("Default");
    ASSERT_NE(source, nullptr);
    const TRect area = source->Doc().Template.Fence.FenceAreaRect;
    SParaText paragraph{area.Left + 100, area.Top + 40, area.Left + 700, area.Top + 240, QString(), clWhite, 0, false, 0};
    // The sample section and the template "Default" as files of a Windows
    // installation: in Windows-1252, with the paragraph above.
    dialogs.file = fileNamed("windows", c);
    env.window->Action("ExpExchangeFile")->trigger();
    QByteArray file;
    for (const QChar ch : QString::fromUtf8(ReadAll(dialogs.file))) {
      const int b = plat::UnicodeToCp1252(ch.unicode());
      ASSERT_GE(b, 0) << int(ch.unicode());
      file += char(b);
    }
    const qsizetype from = file.indexOf("[Paragraphs]\r\n");
    ASSERT_GE(from, 0);
    const qsizetype to = file.indexOf("\r\n[", from) + 2;
    ASSERT_GT(to, from);
    const QByteArray paragraphs = "[Paragraphs]\r\nNumber=1\r\nText 1=" + rtf + "\r\nLeft 1=" +
                                  QByteArray::number(paragraph.Left) + "\r\nRight 1=" +
                                  QByteArray::number(paragraph.Right) + "\r\nTop 1=" +
                                  QByteArray::number(paragraph.Top) + "\r\nBottom 1=" +
                                  QByteArray::number(paragraph.Bottom) + "\r\nBGColor 1=16777215\r\n\r\n";
    file.replace(from, to - from, paragraphs);
    ASSERT_TRUE(WriteAll(dialogs.file, file));
    // The same paragraph as the editor keeps it (its bytes held as the
    // characters up to U+00FF), exported by the program.
    paragraph.Text = QString::fromLatin1(rtf);
    (c.mode == 1 ? source->Doc().Paragraphs : source->Doc().Template.Paragraphs) = {paragraph};
    dialogs.file = fileNamed("kept", c);
    env.window->Action("ExpExchangeFile")->trigger();
    close(source);

    for (const char* name : {"windows", "again", "kept"}) {
      SCOPED_TRACE(name);
      dialogs.file = fileNamed(name, c);
      env.messages.clear();
      env.window->Action(c.action)->trigger();
      TFenceDiagramForm* form = env.Active();
      ASSERT_NE(form, nullptr) << env.messages.join("\n").toStdString();
      ASSERT_EQ(form->EditMode, c.mode);

      // In the paragraph's dialog.
      QString shown;
      env.forms["TParagraphTextForm"] = [&shown](QDialog& d) {
        shown = static_cast<TParagraphTextForm&>(d).Text->toPlainText();
        return int(plat::mrCancel);
      };
      (form->*c.edit)(nullptr);
      EXPECT_EQ(shown.trimmed(), written);

      // On the screen's page, and on paper through File > Print.
      const QString screen = QDir(dir).filePath(QStringLiteral("screen.pdf"));
      editortest::WriteScreenPagePdf(*form, screen);
      const QString paper = QDir(dir).filePath(QStringLiteral("paper.pdf"));
      env.forms["QPrintDialog"] = [paper](QDialog& d) {
        QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(paper);
        return int(plat::mrOk);
      };
      env.window->Action(QStringLiteral("FilePrintItem"))->trigger();
      ASSERT_TRUE(QFile::exists(paper));
      const QStringList onScreen = words(screen), onPaper = words(paper);
      EXPECT_TRUE(holds(onScreen)) << onScreen.join(QLatin1Char(' ')).toStdString();
      EXPECT_TRUE(holds(onPaper)) << onPaper.join(QLatin1Char(' ')).toStdString();
      QFile::remove(screen);
      QFile::remove(paper);

      // The file imported from Windows, exported again by the program.
      if (QByteArray(name) == "windows") {
        dialogs.file = fileNamed("again", c);
        env.window->Action("ExpExchangeFile")->trigger();
      }
      close(form);
    }
  }
}

// Help > "Email Section / Template To Vorn" exports the open document into
// the temporary folder before it goes to the support library (missing here,
// so the command ends with the library's message after the export).
TEST(ExchangeCommands, TheSupportMessageTakesTheOpenDocumentAsExchangeFiles) {
  Env env;
  QAction* email = env.window->Action("EmailSectionToVorn");
  ASSERT_TRUE(email->isEnabled());
  const QDir temp(Prefs().TemporaryDirectory);
  ASSERT_TRUE(QDir().mkpath(temp.path()));
  const QString sectionFile = temp.filePath("CrossSection.sec");
  const QString templateFile = temp.filePath("CWTemplateFile.ftm");
  const auto removeBoth = [&] {
    QFile::remove(sectionFile);
    QFile::remove(templateFile);
  };
  const QString nothingOpen = "Error|Please Open the CrossSection or template that you want send to Vorn Support.";
  const QString noLibrary = "Suplink.so was not loaded correctly.";

  // Nothing open: the message, and nothing written.
  removeBoth();
  email->trigger();
  EXPECT_EQ(env.messages, QStringList{nothingOpen});
  EXPECT_FALSE(QFile::exists(sectionFile));

  // A section: the section and its template.
  TFenceDiagramForm* section = env.OpenSection(kSection);
  ASSERT_NE(section, nullptr);
  env.messages.clear();
  email->trigger();
  ASSERT_EQ(env.messages.size(), 1);
  EXPECT_TRUE(env.messages.first().endsWith(noLibrary)) << env.messages.first().toStdString();
  EXPECT_TRUE(ReadAll(sectionFile).startsWith("[Name]\r\nCross Section Name=" + kSection.toUtf8() + "\r\nFlag=14\r\nLayer=0\r\n"));
  plat::TMemIniFile tem;
  QString error;
  ASSERT_TRUE(tem.LoadFromFile(templateFile, error)) << error.toStdString();
  EXPECT_EQ(tem.ReadString("Name", "Template Name", {}), section->Doc().DataOptions.Template);
  Frame(section)->close();

  // A template: the template only.
  removeBoth();
  TFenceDiagramForm* tmpl = env.OpenTemplate("Default");
  ASSERT_NE(tmpl, nullptr);
  env.messages.clear();
  email->trigger();
  ASSERT_EQ(env.messages.size(), 1);
  EXPECT_TRUE(env.messages.first().endsWith(noLibrary)) << env.messages.first().toStdString();
  EXPECT_FALSE(QFile::exists(sectionFile));
  ASSERT_TRUE(tem.LoadFromFile(templateFile, error)) << error.toStdString();
  EXPECT_EQ(tem.ReadString("Name", "Template Name", {}), "Default");
}

// On a fresh install the temporary folder does not exist yet: the command
// makes it, and the section and its template go to the support form (the
// library's message here, as it is missing) the first time and every time.
TEST(ExchangeCommands, TheSupportMessageMakesTheTemporaryFolderOfAFreshInstall) {
  Env env;
  const QDir temp(Prefs().TemporaryDirectory);
  QDir(temp.path()).removeRecursively();
  ASSERT_FALSE(temp.exists());
  TFenceDiagramForm* section = env.OpenSection(kSection);
  ASSERT_NE(section, nullptr);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    env.messages.clear();
    env.window->Action("EmailSectionToVorn")->trigger();
    EXPECT_EQ(env.messages, QStringList{"Cordwane|Suplink.so was not loaded correctly."});
    EXPECT_TRUE(ReadAll(temp.filePath("CrossSection.sec")).startsWith("[Name]\r\nCross Section Name=" + kSection.toUtf8()));
    EXPECT_TRUE(QFile::exists(temp.filePath("CWTemplateFile.ftm")));
  }
}
