#include "PaintFuzzExercise.h"

#include "Database.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "editor/FenceDiagramForm.h"
#include "libraries/LibraryFile.h"
#include "libraries/LibraryForm.h"
#include "libraries/LibrarySheet.h"
#include "model/DatabaseSchema.h"
#include "model/PatternBitmaps.h"
#include "model/SampleProject.h"
#include "shell/CrossSecName.h"
#include "shell/SelectTemplateForm.h"
#include "shell/StrataLists.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace paintfuzz {

namespace {

const QString kProjectId = QStringLiteral("F");

// ---------------------------------------------------------------------------
// Folders

// The process's folders, made at the first input: the shipped bitmaps, the
// prepared databases (a fresh project, the sample project, a project with a
// picture section), and the run folder that each input gets anew.
struct Workspace {
  QTemporaryDir root;
  QString bitmaps, pristine, run;
  // What the folders outside the run folder hold: nothing may change there.
  QHash<QString, qint64> outside;

  Workspace();
  QString Set(const char* name) const { return pristine + QLatin1Char('/') + QLatin1String(name); }
  QHash<QString, qint64> Outside() const;
};

Workspace& Folders();

void CopyFolder(const QString& from, const QString& to) {
  QDir().mkpath(to);
  const QDir source(from);
  for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString target = to + QLatin1Char('/') + entry.fileName();
    if (entry.isDir())
      CopyFolder(entry.filePath(), target);
    else
      QFile::copy(entry.filePath(), target);
  }
}

// Files and their sizes below `folder`, paths relative to `base`.
void ListFiles(const QString& folder, const QString& base, QHash<QString, qint64>& files) {
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    files.insert(QDir(base).relativeFilePath(it.filePath()), it.fileInfo().size());
  }
}

QHash<QString, qint64> Workspace::Outside() const {
  QHash<QString, qint64> files;
  const QDir top(root.path());
  for (const QFileInfo& entry : top.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
    if (entry.filePath() == run) continue;
    if (entry.isDir())
      ListFiles(entry.filePath(), root.path(), files);
    else
      files.insert(entry.fileName(), entry.size());
  }
  return files;
}

// One input's copy of a prepared set: the database folder "db" (program
// database, master list), the project folder "project" (project and log
// database), "in" for the input's file, "print" for the printed pages and
// "user" for the user's data folder.
struct Run {
  QString db, project, in, print, user;
  plat::Database data, program, master;

  explicit Run(const char* set) {
    Workspace& w = Folders();
    QDir(w.run).removeRecursively();
    CopyFolder(w.Set(set), w.run);
    db = w.run + QStringLiteral("/db");
    project = w.run + QStringLiteral("/project");
    in = w.run + QStringLiteral("/in");
    print = w.run + QStringLiteral("/print");
    user = w.run + QStringLiteral("/user");
    for (const QString& folder : {in, print, user}) QDir().mkpath(folder);
    data.SetFileName(schema::ProjectDatabasePath(project, kProjectId));
    program.SetFileName(db + QLatin1Char('/') + QLatin1String(schema::kProgramDatabaseFile));
    master.SetFileName(db + QLatin1Char('/') + QLatin1String(schema::kMasterListFile));
  }
  ~Run() {
    data.Close();
    program.Close();
    master.Close();
  }

  CrossSectionProject Project() {
    CrossSectionProject p;
    p.DataDB = &data;
    p.CordwaneDB = &program;
    p.ProjectNumber = kProjectId;
    p.Directory = project;
    p.CreateInterSections = true;
    return p;
  }

  // Files written where nothing of the program belongs: outside the run
  // folder, or in the run folder outside its database and project folders
  // and the files the exercise itself wrote.
  QStringList StrayFiles(const QStringList& ownFiles) const {
    QStringList stray;
    Workspace& w = Folders();
    const QHash<QString, qint64> outside = w.Outside();
    for (auto it = outside.begin(); it != outside.end(); ++it)
      if (!w.outside.contains(it.key()) || w.outside.value(it.key()) != it.value()) stray << it.key();
    QHash<QString, qint64> inside;
    ListFiles(w.run, w.run, inside);
    for (auto it = inside.begin(); it != inside.end(); ++it) {
      const QString path = w.run + QLatin1Char('/') + it.key();
      const QString folder = QFileInfo(path).path();
      if (folder == db || folder == project || folder == user || ownFiles.contains(path)) continue;
      stray << it.key();
    }
    return stray;
  }
};

// ---------------------------------------------------------------------------
// Messages and forms

// Answers every message box (the first button) and every form (the template
// chooser picks "Default", the section name dialog takes "Imported", any
// other is cancelled), and sees that no opening shows one message twice or
// a flood of them.
class Answers {
public:
  Answers()
      : answerers_(
            [this](const plat::MessageRequest& r) {
              const QString text = r.caption + QStringLiteral(": ") + r.text.left(300);
              if (shown_.contains(text))
                problems_ << QStringLiteral("%1: the message \"%2\" was shown twice").arg(step_, text);
              shown_ << text;
              if (shown_.size() == kMostMessages + 1)
                problems_ << QStringLiteral("%1: more than %2 messages").arg(step_).arg(kMostMessages);
              switch (r.flags & plat::MB_BUTTONMASK) {
              case plat::MB_YESNO:
              case plat::MB_YESNOCANCEL: return int(plat::IDYES);
              case plat::MB_RETRYCANCEL: return int(plat::IDCANCEL);
              default: return int(plat::IDOK);
              }
            },
            [](QDialog& form) {
              if (auto* chooser = dynamic_cast<shell::TSelectTemplateForm*>(&form)) {
                const QList<QListWidgetItem*> found =
                    chooser->TemplateList->findItems(QLatin1String(schema::kDefaultTemplate), Qt::MatchExactly);
                if (found.isEmpty()) return int(plat::mrCancel);
                chooser->TemplateList->setCurrentItem(found.first());
                found.first()->setSelected(true);
                chooser->OkBtnClick();
                return int(plat::mrNone);
              }
              if (auto* name = dynamic_cast<TCrossSecName*>(&form)) {
                name->NameEdit->setText(QStringLiteral("Imported"));
                name->OKBtnClick();
                return int(plat::mrNone);
              }
              return int(plat::mrCancel);
            },
            [](const plat::FileDialogRequest&) { return QString(); }, [](TColor) { return std::optional<TColor>(); }) {}

  // A new opening (or print, or save): its messages are counted afresh.
  void Step(const QString& name) {
    // Reports posted by the paints of the step before belong to it.
    QCoreApplication::processEvents();
    step_ = name;
    shown_.clear();
  }
  QStringList Problems() {
    QCoreApplication::processEvents();
    return problems_;
  }

private:
  static constexpr int kMostMessages = 8;
  QString step_ = QStringLiteral("start");
  QStringList shown_, problems_;
  plat::ScopedAnswerers answerers_;
};

// ---------------------------------------------------------------------------
// Windows

std::unique_ptr<TFenceDiagramForm> NewEditor(Run& run) {
  auto form = std::make_unique<TFenceDiagramForm>(nullptr, run.Project());
  form->View.BitmapFolder = Folders().bitmaps;
  form->WireDocumentSeams();
  // The main window shows a new editor maximised; the page box has its
  // size before anything is laid out in it.
  form->resize(1000, 760);
  form->show();
  if (form->layout()) form->layout()->activate();
  QCoreApplication::sendPostedEvents(form.get());
  return form;
}

QString PrintFile(const Run& run, const char* name) {
  return run.print + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".pdf");
}

void PrintTo(const QString& file, const std::function<void(QPrinter&)>& print) {
  // A sheet at the screen's resolution keeps the printed page cheap; the
  // page is scaled to it as to any printer's.
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  print(printer);
}

void PrintSection(TFenceDiagramForm& form, const QString& file) {
  PrintTo(file, [&form](QPrinter& printer) { form.PrintStrata(printer); });
}

// ---------------------------------------------------------------------------
// Prepared sets

void WriteInput(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

void MakeFreshSet(const QString& set) {
  const QString db = set + QStringLiteral("/db"), project = set + QStringLiteral("/project");
  QDir().mkpath(db);
  QDir().mkpath(project);
  schema::CreateProgramDatabase(db + QLatin1Char('/') + QLatin1String(schema::kProgramDatabaseFile));
  schema::CreateMasterList(db + QLatin1Char('/') + QLatin1String(schema::kMasterListFile));
  schema::CreateBlankProjectDatabase(schema::ProjectDatabasePath(project, kProjectId));
  schema::CreateLogDatabase(schema::LogDatabasePath(project, kProjectId));
}

void MakeSampleSet(const QString& set) {
  const QString db = set + QStringLiteral("/db"), project = set + QStringLiteral("/project");
  QDir().mkpath(db);
  QDir().mkpath(project);
  schema::CreateProgramDatabase(db + QLatin1Char('/') + QLatin1String(schema::kProgramDatabaseFile));
  schema::CreateMasterList(db + QLatin1Char('/') + QLatin1String(schema::kMasterListFile));
  schema::CreateSampleProject(project, kProjectId);
}

// The picture set: a fresh project with the section "Picture", whose two
// page objects name the picture file of the run's project folder, one over
// most of the page and one small.
QByteArray PictureSectionText(const QString& picture) {
  return QStringLiteral("[Name]\r\nCross Section Name=Picture\r\nFlag=14\r\nLayer=0\r\n"
                        "[Bitmaps]\r\nNumber=2\r\n"
                        "File Name 1=%1\r\nLeft 1=50\r\nTop 1=50\r\nRight 1=700\r\nBottom 1=500\r\n"
                        "File Name 2=%1\r\nLeft 2=720\r\nTop 2=60\r\nRight 2=760\r\nBottom 2=90\r\n"
                        "[Scales]\r\nNameID=Picture\r\nTemplate=Default\r\nXScale=1000\r\nYScale=100\r\n"
                        "MMXmax=500\r\nMMYmax=100\r\n"
                        "[Path]\r\nNumber=2\r\nX 1=1000\r\nY 1=5000\r\nX 2=1500\r\nY 2=5000\r\n")
      .arg(picture)
      .toUtf8();
}

// ---------------------------------------------------------------------------
// Row changes of the project target

// One table of one of the run's databases.
struct Table {
  plat::Database* db;
  QString name;
  QStringList columns;
  qint64 rows;
};

std::vector<Table> ChangeableTables(std::initializer_list<plat::Database*> databases) {
  std::vector<Table> tables;
  for (plat::Database* db : databases) {
    QStringList names = db->TableNames();
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names) {
      plat::Query count(db, QStringLiteral("SELECT COUNT(*) FROM ") + plat::QuoteIdent(name));
      count.Open();
      const qint64 rows = count.AsInteger(0);
      if (rows > 0) tables.push_back({db, name, db->ColumnNames(name), rows});
    }
  }
  return tables;
}

// Reads the input as changes of six bytes each: table, row, column, kind of
// value and a 16-bit argument; a text taken from the input follows its
// change.
class RowChanges {
public:
  RowChanges(const QByteArray& bytes, int start) : bytes_(bytes), at_(start) {}

  void ApplyAll(std::vector<Table>& tables) {
    if (tables.empty()) return;
    for (int n = 0; n < kMostChanges && at_ + 6 <= bytes_.size(); ++n) {
      const auto byte = [this](int i) { return std::uint8_t(bytes_[at_ + i]); };
      Table& t = tables[byte(0) % tables.size()];
      const qint64 row = byte(1) % std::max<qint64>(1, t.rows);
      const QString column = t.columns.value(byte(2) % std::max<qsizetype>(1, t.columns.size()));
      const int kind = byte(3);
      const int arg = int(std::uint16_t(byte(4) | (byte(5) << 8)));
      at_ += 6;
      try {
        Apply(t, row, column, kind, arg);
      } catch (const std::exception&) {
        // A change the table refuses (a key, a constraint) is left out.
      }
    }
  }

private:
  static constexpr int kMostChanges = 64;

  QString RowSelector(const Table& t) const {
    return QStringLiteral("rowid = (SELECT rowid FROM %1 ORDER BY rowid LIMIT 1 OFFSET :Row)")
        .arg(plat::QuoteIdent(t.name));
  }

  void Apply(Table& t, qint64 row, const QString& column, int kind, int arg) {
    const QString table = plat::QuoteIdent(t.name);
    QVariantMap params{{QStringLiteral("Row"), row}};
    switch (kind % 24) {
    case 19:
      t.rows -= t.db->Execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(table) + RowSelector(t), params);
      return;
    case 20:
      t.rows += t.db->Execute(
          QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE ").arg(table) + RowSelector(t), params);
      return;
    default:
      break;
    }
    params.insert(QStringLiteral("Value"), Value(kind % 24, arg));
    t.db->Execute(QStringLiteral("UPDATE %1 SET %2 = :Value WHERE ").arg(table, plat::QuoteIdent(column)) +
                      RowSelector(t),
                  params);
  }

  QVariant Value(int kind, int arg) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    switch (kind) {
    case 0: return QVariant();
    case 1: return QString();
    case 2: return std::numeric_limits<double>::quiet_NaN();
    case 3: return inf;
    case 4: return -inf;
    case 5: return 1e308;
    case 6: return -1e308;
    case 7: return -1;
    case 8: return std::numeric_limits<int>::min();
    case 9: return std::numeric_limits<int>::max();
    case 10: return std::numeric_limits<qint64>::max();
    case 11: return std::numeric_limits<qint64>::min();
    case 12: return int(std::int16_t(arg));
    case 13: return double(std::int16_t(arg)) / 8.0;
    case 14: return QString(qsizetype(arg) * 16, QLatin1Char('W'));  // up to a million characters
    case 15: return QStringLiteral("NaN");
    case 16: return QStringLiteral("-inf");
    case 17: return QStringLiteral("1e999");
    case 18: {
      const int length = std::min<int>(arg % 64, int(bytes_.size()) - at_);
      const QString text = QString::fromLatin1(bytes_.mid(at_, length));
      at_ += length;
      return text;
    }
    case 21: return 1e-320;
    case 22: return qint64(std::int16_t(arg)) * 1000003;
    default: return QStringLiteral("{\\rtf1 %1}").arg(QString(qsizetype(arg % 4096), QLatin1Char('{')));
    }
  }

  const QByteArray& bytes_;
  int at_;
};

Workspace::Workspace() {
  // Settings, user data and temporary files of this process land here too,
  // where a write is seen.
  const QString home = root.filePath(QStringLiteral("home"));
  QDir().mkpath(home);
  qputenv("HOME", home.toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit());
  bitmaps = root.filePath(QStringLiteral("bitmaps"));
  pristine = root.filePath(QStringLiteral("pristine"));
  run = root.filePath(QStringLiteral("run"));
  patterns::WritePatternBitmaps(bitmaps);
  MakeFreshSet(Set("fresh"));
  MakeSampleSet(Set("sample"));
  // The picture set is the fresh one with its section imported and saved
  // through the editor, as a user makes it.
  CopyFolder(Set("fresh"), Set("picture"));
  {
    // The section is made in the run folder, where the inputs' runs find
    // their picture, and kept as the picture set.
    QDir(run).removeRecursively();
    CopyFolder(Set("fresh"), run);
    plat::ScopedAnswerers quiet([](const plat::MessageRequest&) { return int(plat::IDOK); },
                                [](QDialog&) { return int(plat::mrCancel); });
    {
      plat::Database data(schema::ProjectDatabasePath(run + QStringLiteral("/project"), kProjectId));
      plat::Database program(run + QStringLiteral("/db/") + QLatin1String(schema::kProgramDatabaseFile));
      CrossSectionProject p;
      p.DataDB = &data;
      p.CordwaneDB = &program;
      p.ProjectNumber = kProjectId;
      p.Directory = run + QStringLiteral("/project");
      TFenceDiagramForm form(nullptr, p);
      form.WireDocumentSeams();
      const QString file = run + QStringLiteral("/picture.sec");
      WriteInput(file, PictureSectionText(run + QStringLiteral("/project/Picture.bmp")));
      if (form.ImportCrossSectionFile(file)) form.SaveXSecClick(nullptr);
      data.Close();
      program.Close();
    }
    QDir(Set("picture")).removeRecursively();
    CopyFolder(run + QStringLiteral("/db"), Set("picture") + QStringLiteral("/db"));
    CopyFolder(run + QStringLiteral("/project"), Set("picture") + QStringLiteral("/project"));
    QDir(run).removeRecursively();
  }
  outside = Outside();
}

Workspace& Folders() {
  static Workspace workspace;
  return workspace;
}

// Opens a section of the run's project in a new editor, paints and prints it.
void OpenAndPrint(Run& run, Answers& answers, const QString& name, const char* printName) {
  answers.Step(QStringLiteral("opening ") + name);
  const std::unique_ptr<TFenceDiagramForm> form = NewEditor(run);
  if (!form->OpenFenceDiagram(name)) return;
  answers.Step(QStringLiteral("printing ") + name);
  PrintSection(*form, PrintFile(run, printName));
}

QStringList Finish(Run& run, Answers& answers, const QStringList& ownFiles) {
  QStringList problems = answers.Problems();
  for (const QString& file : run.StrayFiles(ownFiles)) problems << QStringLiteral("a file was written at ") + file;
  return problems;
}

QStringList PrintedFiles(const Run& run) {
  QStringList files;
  for (const char* name : {"imported", "opened", "section", "picture", "sheet"}) files << PrintFile(run, name);
  return files;
}

} // namespace

QStringList ExerciseSectionFile(const QByteArray& bytes) {
  Run run("fresh");
  Answers answers;
  const QString file = run.in + QStringLiteral("/import.sec");
  WriteInput(file, bytes);
  QString saved;
  {
    answers.Step(QStringLiteral("import"));
    const std::unique_ptr<TFenceDiagramForm> form = NewEditor(run);
    if (form->ImportCrossSectionFile(file)) {
      answers.Step(QStringLiteral("printing the import"));
      PrintSection(*form, PrintFile(run, "imported"));
      answers.Step(QStringLiteral("saving the import"));
      form->SaveXSecClick(nullptr);
      if (form->Saved) saved = form->Doc().DataOptions.NameID;
    }
  }
  if (!saved.isEmpty()) OpenAndPrint(run, answers, saved, "opened");
  return Finish(run, answers, QStringList{file} + PrintedFiles(run));
}

QStringList ExerciseProjectRows(const QByteArray& bytes) {
  Run run("sample");
  Answers answers;
  {
    plat::Database log(schema::LogDatabasePath(run.project, kProjectId));
    std::vector<Table> tables = ChangeableTables({&run.data, &run.program, &log});
    RowChanges(bytes, 1).ApplyAll(tables);
    log.Close();
    run.data.Close();
    run.program.Close();
  }
  static const char* const kSections[] = {schema::kSampleSection, schema::kSampleSectionB, schema::kSampleSectionC,
                                          schema::kSampleSectionE};
  const int which = bytes.isEmpty() ? 0 : std::uint8_t(bytes[0]) % 4;
  OpenAndPrint(run, answers, QString::fromLatin1(kSections[which]), "section");
  return Finish(run, answers, PrintedFiles(run));
}

QStringList ExerciseLibraryFile(const QByteArray& bytes) {
  Run run("fresh");
  Answers answers;
  // Found among the shipped files at the start.
  const QString shipped = run.in + QLatin1Char('/') + libraries::ShippedLibraryFileNames().first();
  WriteInput(shipped, bytes);
  answers.Step(QStringLiteral("start-up import"));
  QStringList notes;
  if (libraries::ImportNewLibraries(run.master, run.user, run.in, notes) && !notes.isEmpty())
    plat::MessageBox(notes.join(QStringLiteral("\n\n")), QStringLiteral("Error - Library Files"),
                     plat::MB_ICONWARNING);
  shell::LoadLibraryList(run.master, ::LibraryList);
  // Each library opened as "Open Library" opens it; the shipped one, listed
  // first, is left out.
  const std::vector<TLibrary> listed = ::LibraryList;
  int opened = 0;
  for (const TLibrary& library : listed) {
    if (library.ID.compare(QLatin1String(schema::kShippedLibrary), Qt::CaseInsensitive) == 0) continue;
    if (++opened > 4) break;
    answers.Step(QStringLiteral("opening library ") + library.Name);
    TLibraryForm form(&run.master);
    form.setWindowTitle(QStringLiteral("Library: ") + library.Name);
    form.BitmapFolder = Folders().bitmaps;
    form.InitLibrarySheet();
    form.Lib.SymbolWidth = 40;
    form.Lib.SymbolHeight = 40;
    form.Lib.Groups.assign(1, libraries::NewGroup(library.Name));
    form.LibraryKey = library.Name;
    form.Lib.MainTitle = QStringLiteral("Lithologic Library");
    form.LoadLibraryDescriptions();
    form.show();
    if (form.layout()) form.layout()->activate();
    QCoreApplication::sendPostedEvents(&form);
    form.SheetLoaded = true;
    form.PaintLibrarySheet();
    answers.Step(QStringLiteral("printing library ") + library.Name);
    PrintTo(PrintFile(run, "sheet"), [&form](QPrinter& printer) { form.PrintLibrarySheet(printer); });
  }
  ::LibraryList.clear();
  return Finish(run, answers, QStringList{shipped} + PrintedFiles(run));
}

QStringList ExercisePicture(const QByteArray& bytes) {
  Run run("picture");
  Answers answers;
  const QString picture = run.project + QStringLiteral("/Picture.bmp");
  WriteInput(picture, bytes);
  OpenAndPrint(run, answers, QStringLiteral("Picture"), "picture");
  return Finish(run, answers, QStringList{picture} + PrintedFiles(run));
}

} // namespace paintfuzz
