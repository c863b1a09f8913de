#pragma once
// The "Well Data" dialog: a table of every borehole row of the project's
// borehole-log database (ID, X, Y, depth and its unit, elevation and its
// unit, well symbol). OK checks the IDs and writes the rows back in one
// transaction: an existing ID is updated, a new one appended. A failed save
// is reported, nothing of it stays in the database and the dialog stays open.
#include "CurrentDb.h"
#include "Database.h"
#include "Prefer.h"

#include <QDialog>

class QAbstractButton;
class QPushButton;
class QTableWidget;
class QWidget;
class TRecordNavigator;

namespace mapwerk {

class TWellDataForm : public QDialog {
  Q_OBJECT
public:
  explicit TWellDataForm(QWidget* owner = nullptr);
  ~TWellDataForm() override;

  // Filled by the caller before the dialog is shown.
  TCurrentDb CurrentDb;
  TPrefer Prefer;

  // Columns: 0 ID, 1 X, 2 Y, 3 depth, 4 depth unit, 5 elevation,
  // 6 elevation unit, 7 symbol. Table row i is data row i + 1.
  QTableWidget* Grid;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  QPushButton* SymbolBtn;
  QWidget* EditPanel;
  TRecordNavigator* Navigator;
  QAbstractButton* StartBtn;
  QAbstractButton* PrevBtn;
  QAbstractButton* NextBtn;
  QAbstractButton* EndBtn;
  QAbstractButton* InsertBtn;
  QAbstractButton* DeleteBtn;
  plat::Database LodrinDB;

  // The project's log database file; empty when the project id cannot be a
  // file name.
  QString LogDatabasePath() const;
  // Fills the grid from the log database's Borehole table.
  void LoadGrid();
  // Widens the columns to their headings and entries, and the dialog to them.
  void FitColumns();
  // Refuses empty and duplicate IDs with a message; true when all are fine.
  bool ValidateBoreholeIds();
  // Data row (1-based) of the first ID equal to the text, ignoring case; 0
  // when it equals the header "Borehole ID"; -1 when there is none.
  int FindIdRow(const QString& id) const;
  bool BoreholeExists(const QString& id);
  // Blank gives 0, a text that is not a number the fallback.
  static double TextToNumber(const QString& text, double fallback);
  // Writes all rows in one transaction; false (after a message) on failure.
  bool SaveRows();
  void OkBtnClick();
  void SymbolBtnClick();
  int SymbolIndex() const;
  void GridSelectCell(int row, int column, int previousColumn = -1);

protected:
  void showEvent(QShowEvent* event) override;

private:
  QString numberText(double value) const;
};

// Shows the dialog for the project; the result is mrOk after a successful
// save, another result after Cancel.
int RunWellDataDialog(const TCurrentDb& currentDb, const TPrefer& prefs, QWidget* owner = nullptr);

} // namespace mapwerk
