// The strata sync with the log database, the strata and library lists and
// the font conversion.
#include "ProjectsTestSupport.h"

#include "Canvas.h"
#include "StrataRecords.h"
#include "TestSupport.h"
#include "VornFont.h"
#include "model/DatabaseSchema.h"
#include "shell/StrataLists.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace prjtest;

namespace {

// Three fresh databases in one temporary folder: the project's data, its log and the master list.
// They are connected directly, so the sync and the list loaders can be called without opening a
// project.
struct Dbs {
  plat::Database data, log, list;
  Dbs() {
    const QString dir = cwtest::TempDir("strata");
    schema::CreateBlankProjectDatabase(QDir(dir).filePath("Pcordwane.mdb"));
    schema::CreateLogDatabase(QDir(dir).filePath("Plodrin.mdb"));
    schema::CreateMasterList(QDir(dir).filePath("list.izo"));
    data.Open(QDir(dir).filePath("Pcordwane.mdb"));
    log.Open(QDir(dir).filePath("Plodrin.mdb"));
    list.Open(QDir(dir).filePath("list.izo"));
    // The tests compare whole tables, so any rows that come with the created files are removed
    // first.
    data.Execute("DELETE FROM Strata");
    list.Execute("DELETE FROM LithologyMacros");
    list.Execute("DELETE FROM LithologicLibraries");
  }
  void Layer(const QString& name2) { schema::InsertRow(log, "Lithology", {{"BoreholeNumber", "B1"}, {"Name2", name2}}); }
  // The colours are QVariant so that a test can pass a null one.
  void Macro(const QString& name, const QVariant& fg, const QVariant& bg, int code, const QString& lib) {
    schema::InsertRow(list, "LithologyMacros",
                      {{"Name", name}, {"Text", name + " text"}, {"FGColor", fg}, {"BGColor", bg}, {"Code", code},
                       {"Library", lib}});
  }
  // The values differ from those the sync gives a new stratum (stretch 2 against 1, pen width 3
  // against 1), so kept and rewritten fields can be told apart. ProjectID starts as "Old" to show
  // that the sync replaces it.
  void Stratum(const QString& name, int color2 = 5, int bpWidth = 3, double stretch = 2.0) {
    schema::InsertRow(data, "Strata",
                      {{"ProjectID", "Old"}, {"StrataName", name}, {"StrataType", 2}, {"Description", "mine"},
                       {"Color1", 4}, {"Color2", color2}, {"Pattern", 9}, {"Library", "X"}, {"StretchFactor", stretch},
                       {"UseCurveFit", false}, {"MultipleSegments", true}, {"BPColor", 7}, {"BPWidth", bpWidth},
                       {"BPStyle", 2}, {"BBPColor", 8}, {"BBPWidth", 4}, {"BBPStyle", 1}});
  }
  // "name|type|descr|c1|c2|pattern|library|stretch|curve|multi|bpwidth" per row, stored order.
  QStringList Rows() {
    QStringList rows;
    // Ordering by rowid puts the strata that were there before the sync ahead of those it appends.
    // The second field of each string is ProjectID, and the two switches are written as 0 or 1.
    plat::Query q(&data, "SELECT * FROM Strata ORDER BY rowid");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      rows << QStringList{q.AsString("StrataName"),     q.AsString("ProjectID"), q.AsString("StrataType"),
                          q.AsString("Description"),    q.AsString("Color1"),    q.AsString("Color2"),
                          q.AsString("Pattern"),        q.AsString("Library"),   q.AsString("StretchFactor"),
                          QString::number(q.AsBoolean("UseCurveFit")), QString::number(q.AsBoolean("MultipleSegments")),
                          q.AsString("BPWidth")}
                  .join('|');
    return rows;
  }
};

} // namespace

TEST(SyncStrataWithLodrin, MatchesNamesWithoutCaseAndBlanksAddsTheRest) {
  Dbs d;
  // Six layers come down to three names: the empty one is dropped, and the repeated "Clay" and the
  // lower-case "clay" count once. "Clay" and "Peat" find existing strata, so only "Sand" is added.
  for (const char* n : {"Clay", "Sand", "", "Clay", "Peat", "clay"}) d.Layer(n);
  d.Macro("Clay", 255, 65280, 12, "USCS");
  d.Macro("Sand", 1, QVariant(), 3, "USCS"); // no background colour
  d.Stratum("CLAY ");
  d.Stratum("Peat", 5);
  Person person;
  Answering answering(person);
  shell::SyncStrataWithLodrin(d.data, d.log, d.list, "P");
  EXPECT_TRUE(person.messages.isEmpty()) << person.messages.join("; ").toStdString();
  // The matched rows go from type 2 to 0 and lose the description "mine", with or without a macro.
  // The stored name "CLAY " keeps its case and trailing blank although the layer says "Clay".
  EXPECT_EQ(d.Rows(), (QStringList{
                          // matched: macro values, its own name, pens, stretch and switches kept
                          "CLAY |P|0|Clay text|255|65280|12|USCS|2|0|1|3",
                          // matched without a macro: colour 0, background white, pattern 0
                          "Peat|P|0||0|16777215|0||2|0|1|3",
                          // new, with a macro without background: background 0
                          "Sand|P|0|Sand text|1|0|3|USCS|1|1|0|1",
                      }));
}

TEST(SyncStrataWithLodrin, ANewNameWithoutMacroAndALogWithoutNames) {
  Dbs d;
  d.Layer("Fill");
  Person person;
  Answering answering(person);
  shell::SyncStrataWithLodrin(d.data, d.log, d.list, "P");
  // A new stratum without a macro gets background 0, whereas a matched one without a macro gets
  // white, 16777215.
  EXPECT_EQ(d.Rows(), QStringList{"Fill|P|0||0|0|0||1|1|0|1"});
  // A second run finds it and adds nothing.
  shell::SyncStrataWithLodrin(d.data, d.log, d.list, "P");
  EXPECT_EQ(d.Rows().size(), 1);
  // A log database without the table: a message, and nothing is changed.
  d.log.Execute("DROP TABLE Lithology");
  shell::SyncStrataWithLodrin(d.data, d.log, d.list, "P");
  // The person is shared by all three runs, so a count of one also shows that the first two gave
  // no message.
  EXPECT_EQ(person.messages.size(), 1);
  EXPECT_TRUE(person.messages[0].startsWith("EDatabaseError"));
  EXPECT_EQ(d.Rows().size(), 1);
}

TEST(SyncStrataWithLodrin, UnreadableProjectStrataStopTheSync) {
  Dbs d;
  d.Layer("Clay");
  d.data.Execute("DROP TABLE Strata");
  Person person;
  Answering answering(person);
  shell::SyncStrataWithLodrin(d.data, d.log, d.list, "P");
  // Asserted rather than expected, because the next line reads the first message.
  ASSERT_EQ(person.messages.size(), 1);
  EXPECT_TRUE(person.messages[0].startsWith("EDatabaseError"));
}

TEST(OpenProject, DescriptionModeSyncsTheStrataOnOpening) {
  World w;
  const QString f = w.AddProject("D");
  {
    // The inner block closes this connection before the project is opened, so the sync finds the
    // layer already stored.
    plat::Database log(schema::LogDatabasePath(f, "D"));
    schema::InsertRow(log, "Lithology", {{"BoreholeNumber", "B1"}, {"Name2", "Gravel"}});
  }
  // The flag is stored as -1 and arrives in the current project as 1. It must be set before
  // OpenOk, which reads the row from the master list.
  w.projectsDb.Execute("UPDATE Projects SET DescMode = -1");
  Person person;
  Answering answering(person);
  w.OpenOk("D");
  EXPECT_EQ(w.current.DescMode, 1);
  std::vector<StrataStruct> list;
  shell::LoadStrataList(w.dataDb, list);
  // back() on an empty vector is undefined, hence the assert. The last element is checked because
  // the sync appends new strata after any the blank database already holds.
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back().StrataName, "Gravel");
}

TEST(LoadStrataList, ReadsEveryRowAndReplacesTheList) {
  Dbs d;
  d.Stratum("Clay", 5, 3, 1.5);
  // A different ProjectID, yet the row is still expected: loading does not filter by project.
  schema::InsertRow(d.data, "Strata", {{"ProjectID", "Other"}, {"StrataName", "Sand"}, {"UseCurveFit", true}});
  // Four stale records against two rows show that the list is replaced, not appended to.
  std::vector<StrataStruct> list(4);
  Person person;
  Answering answering(person);
  shell::LoadStrataList(d.data, list);
  ASSERT_EQ(list.size(), 2u);
  const StrataStruct& s = list[0];
  EXPECT_EQ(s.StrataName, "Clay");
  EXPECT_EQ(int(s.StrataType), 2);
  EXPECT_EQ(s.Description, "mine");
  EXPECT_TRUE(s.StrataLoc);
  EXPECT_FALSE(s.Hidden);
  EXPECT_EQ(s.IndexForLegend, 0);
  EXPECT_EQ(s.Color1, 4);
  EXPECT_EQ(s.Color2, 5);
  EXPECT_EQ(s.Pattern, 9);
  EXPECT_EQ(s.Library, "X");
  EXPECT_DOUBLE_EQ(s.StretchFactor, 1.5);
  EXPECT_FALSE(s.UseCurveFit);
  EXPECT_TRUE(s.MultipleSegments);
  // The pen is written as colour, style, width: BPColor 7, BPStyle 2 and BPWidth 3 give {7, 2, 3}.
  EXPECT_EQ(s.BP, (TVornPen{7, 2, 3}));
  EXPECT_EQ(s.BBP, (TVornPen{8, 1, 4}));
  EXPECT_TRUE(s.Segments.empty());
  EXPECT_EQ(list[1].StrataName, "Sand");
  EXPECT_TRUE(list[1].UseCurveFit);
  d.data.Execute("DELETE FROM Strata");
  // An empty table is a valid result: it clears the list without a message, unlike the failed read
  // in the library test, which keeps the old records.
  shell::LoadStrataList(d.data, list);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(person.messages.isEmpty());
}

TEST(LoadLibraryList, OneRecordPerRowInStoredOrderReusingRecords) {
  Dbs d;
  for (const char* p : {"USCS", "ROCK", "AAA"}) schema::InsertRow(d.list, "LithologicLibraries", {{"Pref", p}, {"Name", QString(p) + " name"}});
  // Five records shrink to three. The 18 descriptions on the first are not in the table, so
  // finding them afterwards shows that the record was updated in place and not built anew.
  std::vector<TLibrary> list(5);
  list[0].Descriptions.resize(18);
  shell::LoadLibraryList(d.list, list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].ID, "USCS");
  EXPECT_EQ(list[1].ID, "ROCK");
  EXPECT_EQ(list[2].Name, "AAA name");
  EXPECT_EQ(list[0].Descriptions.size(), 18u);
  // A failure keeps what is there.
  d.list.Execute("DROP TABLE LithologicLibraries");
  shell::LoadLibraryList(d.list, list);
  EXPECT_EQ(list.size(), 3u);
}

TEST(FontToLogFont, StylesHeightAndFace) {
  plat::TFont font;
  font.Name = "Arial";
  font.SetSize(12);
  font.Style = plat::fsBold | plat::fsItalic;
  const LOGFONT lf = shell::FontToLogFont(font);
  EXPECT_EQ(lf.lfHeight, font.Height);
  // In a LOGFONT a negative height means the character height, without internal leading; a
  // positive one would mean the cell height.
  EXPECT_LT(lf.lfHeight, 0);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 0);
  EXPECT_EQ(lf.lfStrikeOut, 0);
  EXPECT_EQ(lf.lfCharSet, 1);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfEscapement, 0);
  EXPECT_EQ(lf.lfOrientation, 0);
  EXPECT_EQ(LogFontFaceName(lf), "Arial");

  plat::TFont plain;
  // The face name field holds 32 characters including the terminator, so a 40-character name is
  // cut to 31.
  plain.Name = QString(40, 'F');
  plain.Style = plat::fsUnderline;
  const LOGFONT p = shell::FontToLogFont(plain);
  EXPECT_EQ(p.lfWeight, 400);
  EXPECT_EQ(p.lfUnderline, 1);
  EXPECT_EQ(LogFontFaceName(p), QString(31, 'F'));
  plain.Name.clear();
  EXPECT_EQ(LogFontFaceName(shell::FontToLogFont(plain)), "");

  // The second overload takes the stored font record; its height passes through unchanged and its
  // style code is unpacked into the separate weight and style fields.
  TVornFont vf;
  vf.Name = "Arial";
  vf.Height = -13;
  vf.StyleCode = 10; // bold, italic, strike-out
  const LOGFONT v = shell::FontToLogFont(vf);
  EXPECT_EQ(v.lfHeight, -13);
  EXPECT_EQ(v.lfWeight, 700);
  EXPECT_EQ(v.lfItalic, 1);
  EXPECT_EQ(v.lfUnderline, 0);
  EXPECT_EQ(v.lfStrikeOut, 1);
}
