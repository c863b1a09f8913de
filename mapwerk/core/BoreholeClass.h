#pragma once
// The map's boreholes: the live list of SLog records that the storage reads,
// their drawing with symbol and label, the hit test and the commands that
// add or edit a borehole in the borehole-log program.
#include "BoreholeHitGrid.h"
#include "BoreholeList.h"
#include "MapCollection.h"
#include "MapRecords.h"
#include "TextStamps.h"
#include "VornFont.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace mapwerk {

// The entry of the "New Borehole" form: ID, position, depth, elevation and
// well-symbol code.
struct SNewBorehole {
  QString BoreholeID;
  double XCoord = 0.0;
  double YCoord = 0.0;
  double Depth = 0.0;
  double Elevation = 0.0;
  int SymbolCode = 43;
};

// Payload of the edit request to a hosting log program (0x0A34).
struct tagSTRING {
  QString Text; // the borehole number
};

// Payload of the add request to a hosting log program (0x0A35).
struct tagMAPADDBOREHOLE {
  QString BoreholeID;
  QString XCoord = QStringLiteral("0");
  QString YCoord = QStringLiteral("0");
  QString Depth = QStringLiteral("0");
  QString Elevation = QStringLiteral("0");
  QString WellSymbol = QStringLiteral("33");
};

// Classifies a trace direction in window pixels: 1 up and right, 2 up (and
// left), 3 down or level to the left, 4 down or level to the right. Turns the
// tick magnitudes a, b into the tick vector: (a, -b) when dx and dy have the
// same sign, (a, b) otherwise.
int TraceQuadrant(int dx, int dy, int& a, int& b);

class TBoreholeClass : public TMapCollection {
public:
  TBoreholeClass();

  TVornFont SymbolFont;    // symbols of unselected boreholes
  TVornFont SelSymbolFont; // symbols of selected boreholes
  TVornFont LabelFont;     // numbers of unselected boreholes
  TVornFont SelLabelFont;  // numbers of selected boreholes
  bool ShowAllBoreholes = true;
  bool ShowSelectedBoreholes = true;
  bool UseSelection = false;
  bool MainProgramHost = true;
  TBoreholeList Boreholes;
  std::vector<QString> SelectedIds; // numbers that count as selected while UseSelection is on

  // How the log program is started (an argument list, never a shell); false
  // when it could not be started. Unset: started detached. Tests replace it.
  std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;
  // The "New Borehole" entry form; unset: the package's form. Tests replace it.
  std::function<bool(SNewBorehole& entry)> AskNewBorehole;

  // Every borehole: symbol, number and, for a deviated one, its plan trace.
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, double zoom);
  // Index of the first borehole whose collar lies within the pick radius.
  int HitTest(QPoint point) override;
  // True when the trimmed id equals a trimmed entry of SelectedIds (exact case).
  bool IsSelectedId(const QString& id) const;

  using TMapCollection::StartNew;
  // Press with the add-borehole tool at window pixel (x, y).
  void StartNew(const QString& logProgram, const QString& projectId, float x, float y);
  // Double click on the borehole HitIndex.
  void EditInLodrin(const QString& logProgram, const QString& projectId);
  // Appends each record's trace: one point per survey reading, or collar and bottom.
  void CalculateTraces();

private:
  TBoreholeHitGrid hitGrid_; // the collars by pixel, for the hit test
  // The symbols (by code) and the numbers (by borehole) as stamps, in the
  // plain and the selected fonts.
  TTextStamps symbolStamps_[2], labelStamps_[2];
  bool Launch(const QString& program, const QStringList& arguments) const;
};

} // namespace mapwerk
