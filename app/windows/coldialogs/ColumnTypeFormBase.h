#pragma once
// The common part of the two dialogs that settle what series each
// data-column slot shows (TTextColumnTypeForm for the single-series kinds,
// TTextDoubleColumnTypeForm for the two-series kinds), the series lists they
// offer, and the call that runs the right one. Each works on copies the
// caller fills before plat::ShowModal and reads back after mrOk.
#include "HoleRecords.h"
#include "SectionRecords.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

// One (borehole number, series name) pair as a borehole's log offers it.
struct SSeriesRow {
  QString BoreholeNumber;
  QString Value;
};

// The slot kind text ("Text", "Double Graph" ...) of a kind key; empty for
// an unknown key.
QString SlotKindOfKey(const QString& kindKey);
// Whether a kind key belongs to the two-series dialog.
bool IsDoubleKindKey(const QString& kindKey);
// The series rows of a kind key taken from the boreholes' loaded logs:
// remark types ("TEXT"), sample-text types ("SAMPLEOTHER"), geophysical log
// names ("GEOPHYSICAL", "DOUBLE GEOPHYSICAL"), graph names of graph type 4
// ("GRAPH"), 22 ("BARGRAPH") or 15 ("DOUBLE GRAPH"); boreholes in list
// order, each borehole's series in its own order.
std::vector<SSeriesRow> SeriesRowsFromLogs(const QString& kindKey, const std::vector<hole>& holes);
// The distinct series of the rows that belong to the boreholes: a row counts
// when its trimmed borehole number equals the trimmed number of one of the
// boreholes; a value is taken as first spelled unless one equal to it, both
// trimmed, is already listed.
QStringList DistinctSeriesNames(const std::vector<SSeriesRow>& rows, const std::vector<hole>& holes);

// Common part of the two type dialogs.
class TColumnTypeFormBase : public QDialog {
  Q_OBJECT
public:
  QStringList Names;                 // the distinct series, built on activation
  std::vector<hole> Holes;           // copy of the section's boreholes
  DataOptions Options;               // copy of the section's header
  QString Kind;                      // kind key
  std::array<QString, 3> SlotKinds;  // the template's slot kinds (SFence::SlotKind)

  // Slot kinds from a template's fence block.
  void SetSlotKinds(const SFence& fence);

  std::array<QLabel*, 3> ColLabel{};
  std::array<QComboBox*, 3> ColumnBox{};
  QPushButton* OKBtn = nullptr;
  QPushButton* CANCELBtn = nullptr;

  void FormActivate();
  void OKBtnClick();
  void FormClose();
  // Closing (OK or Cancel) runs FormClose.
  void done(int result) override;

protected:
  explicit TColumnTypeFormBase(QWidget* owner);
  void showEvent(QShowEvent* event) override;
  // Second lists (double dialog only); null entries otherwise.
  std::array<QComboBox*, 3> second_{};
  // The texts the lists were filled with: a list left showing its text
  // leaves its field as it was.
  std::array<QString, 3> shown_{};
  std::array<QString, 3> shownSecond_{};
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  void buildControls(bool twoColumns);
};

// Runs the type dialog of a kind key (single or double by the key, with the
// caption its menu command gives) on copies of the section's boreholes and
// header; the slots offered are those of the template's fence block whose
// kind matches. On OK copies both back and returns true.
bool EditColumnTypes(QWidget* parent, const QString& kindKey, const SFence& fence, std::vector<hole>& boreholes,
                     DataOptions& options);
