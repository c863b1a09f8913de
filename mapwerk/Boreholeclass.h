#pragma once
// The map's boreholes: the live list of SLog records that the storage reads,
// their drawing with symbol and label, the hit test and the commands that
// add or edit a borehole in the borehole-log program.
#include "MapCollection.h"
#include "MapRecords.h"
#include "VornFont.h"

#include <vector>

namespace mapwerk {

class TBoreholeClass : public TMapCollection {
public:
  std::vector<SLog> Boreholes;
  TVornFont SymbolsFont, SelSymbolsFont, LabelsFont, SelLabelsFont; // symbols and labels, plain and selected
  bool ShowAllBoreholes = true;
  bool ShowSelectedBoreholes = true;
  bool UseSelection = false;
  bool MainProgramHost = true;
  TVornFont SymbolFont, SelSymbolFont, LabelFont, SelLabelFont; // unselected / selected symbols and labels
  std::vector<QString> SelectedIds; // numbers that count as selected while UseSelection is on
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, double zoom);

  using TMapCollection::StartNew;
  void StartNew(const QString& logProgram, const QString& projectId, float x, float y) {}
  void EditInLodrin(const QString& logProgram, const QString& projectId) {}
  // Appends each record's trace: one point per survey reading, or collar and bottom.
  void CalculateTraces();
};

} // namespace mapwerk
