#pragma once
// Templates in the program database ("cordwane2.mdb"): one row per template
// in each of the block tables TemplateTitleBar, TemplateLegend,
// TemplateScaleBar, TemplateKeyMap, TemplateFence and TemplatePage; six rows
// in TemplateGraphs; one row per item in TemplateLegendStrata,
// TemplateParagraphs, TemplateBitmaps, TemplateLines, TemplateRectangles and
// TemplateHeaders. Every row carries the template name in Name (compared
// without regard to letter case); the name always travels as a parameter.
//
// Reading passes database errors (plat::EDatabaseError) to the caller.
// Saving runs in one transaction: either every table holds the new rows or,
// after a failure, every table keeps its old rows; the failure is shown in a
// message box naming the table, and the saver returns false.
#include <QString>
#include <QStringList>
#include <vector>

namespace plat {
class Database;
}
struct DataOptions;
struct SFence;
struct SPage;
struct STemplate;
struct StrataStruct;

// The tables that hold a template's rows (key column Name), and those that
// hold a cross-section's rows in the project database (key column NameID).
extern const QStringList TemplateTableNames;      // 13 tables
extern const QStringList CrossSectionTableNames;  // 11 tables

// Whether a page describes a sheet of paper the page can be laid out on:
// known type, unit and orientation codes, and sides from a centimetre to ten
// metres.
bool UsablePage(const SPage& page);

// Adds the TemplateFence columns that older program databases lack (one
// ALTER TABLE each); columns already there are left alone.
void AddOptionalFenceColumns(plat::Database& db);

// What reading a template does about the optional TemplateFence columns an
// older program database lacks: the editor and the designer add them (they
// may write the template back); the 3D view only reads and never changes
// the database.
enum class TemplateColumns { AddMissing, ReadOnly };

// Reads template `name` into `tem` (tem.Name becomes `name`). A block table
// without a row for the name gives a block of zeros; the optional
// TemplateFence columns are added when missing (AddMissing) and read with
// their defaults where missing, 0 or empty. With keepPage, tem.Page is left
// as it is. KeyMap.OtherPathLine is not stored and keeps its value.
void OpenTemplate(plat::Database& db, const QString& name, STemplate& tem, bool keepPage,
                  TemplateColumns columns = TemplateColumns::AddMissing);

// The template's legend strata for designing it: one stratum per
// TemplateLegendStrata row, placed at the row's Index (rows outside 0..count-1
// skipped), its look taken from the master Strata row of its name (zeros,
// false and empty when there is none), OnlyForLegend set, StrataLoc false.
std::vector<StrataStruct> ReadTemplateLegendStrata(plat::Database& db, const QString& name);

// A template opened for design shows its own scales: copies the fence's
// default scales, units and best-fit switches into the section settings (the
// default elevations into YMAX and YMIN).
void CopyTemplateScales(const SFence& fence, DataOptions& options);

// Writes `tem` under `name`: the block rows (an existing row of that name is
// overwritten in place), the six graph rows, one legend-strata row per
// stratum of `legendStrata` in list order, and the item rows. Rows of another
// template already stored under `name` are replaced, also with asNew. On
// success tem.Name becomes `name` and true is returned; on failure nothing
// changes, neither in the database nor in `tem`, and false is returned after
// the message.
bool SaveTemplate(plat::Database& db, const QString& name, bool asNew, STemplate& tem,
                  const std::vector<StrataStruct>& legendStrata);

// The six graph settings of tem.Fence under tem.Name. Reading: rows in
// stored order fill Graphs 0..5; rows after the sixth are ignored, graphs
// without a row keep their values; returns false (nothing shown) when the
// rows cannot be read, the graphs read so far kept. Saving replaces the
// template's rows by six rows numbered 1 to 6, in one transaction (nested in
// the caller's); it throws plat::EDatabaseError on failure.
bool OpenTemplateGraphs(plat::Database& db, STemplate& tem);
void SaveTemplateGraphs(plat::Database& db, const STemplate& tem);

// The page objects and header lines (Paragraphs, Bitmaps, Lines, Rectangles,
// Headers of `tem`) under `name`, in their saved order. Saving replaces all
// of the name's item rows, Index running 0, 1, 2 ...; it throws
// plat::EDatabaseError on failure (in one transaction, nested in the caller's).
void LoadTemplateElements(plat::Database& db, const QString& name, STemplate& tem);
void SaveTemplateElements(plat::Database& db, const QString& name, bool asNew, const STemplate& tem);

// Deletes the rows of `table` whose `keyColumn` equals `key`; returns their
// number. Throws plat::EDatabaseError on failure.
int DeleteAllRecords(plat::Database& db, const QString& table, const QString& keyColumn, const QString& key);

// Deletes the rows of `name` from every table of the list, in one
// transaction. When a table fails, nothing is deleted, a message box names
// the table and false is returned.
bool DeleteNamedRows(plat::Database& db, const QString& keyColumn, const QString& name, const QStringList& tables);
