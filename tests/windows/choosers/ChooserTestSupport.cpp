/*
 * Builds throwaway project and program databases, fills and reads their tables by section or
 * template name, and plays the user at the choosers. A test usually makes a database, adds rows,
 * takes a snapshot with Contents, runs a dialog while an Answering object is alive, and compares a
 * second snapshot. The table lists drive both the filling and the reading, so a table missing from
 * them is neither filled nor checked. GuardRows changes the schema and belongs after the rows are
 * in place.
 */
#include "ChooserTestSupport.h"

#include <QListWidget>

#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "shell/NameListForm.h"
#include "shell/PasswordForm.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace choosertest {

std::unique_ptr<plat::Database> MakeProjectDb() {
  const QString path = QDir(cwtest::TempDir("proj")).filePath("P1cordwane.mdb");
  schema::CreateBlankProjectDatabase(path);
  auto db = std::make_unique<plat::Database>(path);
  db->Open();
  return db;
}

std::unique_ptr<plat::Database> MakeProgramDb() {
  const QString path = QDir(cwtest::TempDir("prog")).filePath("cordwane2.mdb");
  schema::CreateProgramDatabase(path);
  auto db = std::make_unique<plat::Database>(path);
  db->Open();
  return db;
}

// Seventeen tables, which name their section in three different columns: twelve use NameID, four
// FenceName and one XSectName.
std::vector<KeyedTable> SectionTables() {
  std::vector<KeyedTable> t;
  for (const char* n : {"Bitmaps", "Headers", "Lines", "Paragraphs", "Rectangles", "StrataPoints", "StrataUsed",
                        "StrataUseThis", "XFence", "XPath", "XWell", "InterSectingXSections"})
    t.push_back({n, "NameID"});
  for (const char* n : {"Polylines", "PolylinePoints", "WaterLevel", "WaterLevelPoints"}) t.push_back({n, "FenceName"});
  t.push_back({"LegendStrata", "XSectName"});
  return t;
}

std::vector<KeyedTable> TemplateTables() {
  std::vector<KeyedTable> t;
  for (const char* n : {"TemplateBitmaps", "TemplateFence", "TemplateGraphs", "TemplateHeaders", "TemplateKeyMap",
                        "TemplateLegend", "TemplateLegendStrata", "TemplateLines", "TemplatePage",
                        "TemplateParagraphs", "TemplateRectangles", "TemplateScaleBar", "TemplateTitleBar"})
    t.push_back({n, "Name"});
  return t;
}

// For SectionTables one call writes 33 rows: two in each of sixteen tables and one in XFence. For
// TemplateTables it writes 25. Repeated calls add further rows.
void AddRows(plat::Database& db, const std::vector<KeyedTable>& tables, const QString& name) {
  for (const KeyedTable& t : tables) {
    // One row per section in XFence and per template in TemplateFence.
    const int rows = (t.table == "XFence" || t.table == "TemplateFence") ? 1 : 2;
    for (int i = 0; i < rows; ++i) schema::InsertRow(db, t.table, {{t.key, name}});
  }
}

std::map<QString, QStringList> Contents(plat::Database& db, const std::vector<KeyedTable>& tables) {
  std::map<QString, QStringList> all;
  for (const KeyedTable& t : tables) {
    plat::Query q(&db, QStringLiteral("SELECT %1 FROM %2").arg(plat::QuoteIdent(t.key), plat::QuoteIdent(t.table)));
    q.Open();
    QStringList names;
    for (q.First(); !q.Eof(); q.Next()) names << q.AsString(0);
    // Sorting makes two snapshots comparable with == whatever order the rows come back in. An
    // empty table still gets an entry, with an empty list.
    std::sort(names.begin(), names.end());
    all[t.table] = names;
  }
  return all;
}

void GuardRows(plat::Database& db, const KeyedTable& t, const QString& name) {
  const QString table = plat::QuoteIdent(t.table);
  const QString guard = plat::QuoteIdent("Guard" + t.table);
  db.Execute(QStringLiteral("ALTER TABLE %1 ADD GuardKey LONG").arg(table));
  db.Execute(QStringLiteral("UPDATE %1 SET GuardKey = rowid").arg(table));
  // A foreign key may refer only to columns that are unique in the parent table, so the index has
  // to exist before the guard refers to GuardKey.
  db.Execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (GuardKey)").arg(plat::QuoteIdent("Unique" + t.table), table));
  db.Execute(QStringLiteral("CREATE TABLE %1 (G LONG, FOREIGN KEY (G) REFERENCES %2 (GuardKey))").arg(guard, table));
  // Only rows already stored under this name are referred to. Rows of other names, and rows added
  // later, stay free to go.
  db.Execute(QStringLiteral("INSERT INTO %1 (G) SELECT GuardKey FROM %2 WHERE %3 = :N")
                 .arg(guard, table, plat::QuoteIdent(t.key)),
             {{"N", name}});
  // SQLite enforces foreign keys per connection and ignores this switch inside a transaction, so
  // it is set on the connection under test, outside any transaction.
  db.Execute("PRAGMA foreign_keys = ON");
}

// Both functions keep a reference to the Person, which must outlive this object. Messages are
// recorded and answered with OK; a password form is worked from the typed list, and another dialog
// goes to atChooser.
Answering::Answering(Person& p)
    : answerers_(
          [&p](const plat::MessageRequest& r) {
            p.messages << r.text;
            p.captions << r.caption;
            p.flags.push_back(r.flags);
            return plat::IDOK;
          },
          [&p](QDialog& form) -> int {
            if (auto* pw = dynamic_cast<TPasswordForm*>(&form)) {
              // Counts password dialogs, not attempts: three wrong entries typed into one form
              // count as one question.
              ++p.passwordQuestions;
              while (pw->isVisible() && !p.typed.isEmpty()) {
                const QString t = p.typed.takeFirst();
                if (t == "<cancel>") {
                  pw->Cancel->click();
                  break;
                }
                pw->PasswordEdit->setText(t);
                pw->Login->click();
              }
              // When the script runs out of entries while the form is still open, Cancel closes it
              // so that the modal run can end.
              if (pw->isVisible()) pw->Cancel->click();
              return plat::mrNone;
            }
            p.chooserCaptions << form.windowTitle();
            return p.atChooser ? p.atChooser(form) : plat::mrNone;
          }) {}

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

void SelectOnly(QListWidget* list, const QStringList& names) {
  list->clearSelection();
  for (int i = 0; i < list->count(); ++i)
    if (names.contains(list->item(i)->text())) {
      list->item(i)->setSelected(true);
      // The Select flag moves the current row without clearing the items selected earlier in the
      // loop, which a plain setCurrentRow would do.
      list->setCurrentRow(i, QItemSelectionModel::Select);
    }
}

} // namespace choosertest
