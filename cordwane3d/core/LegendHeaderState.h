#pragma once
// The 3D view's legend strata (LegendState) and header values (HeaderState)
// per project in the project database. Each loader makes its table when it
// is missing; each saver replaces the project's rows inside the caller's
// transaction (ViewStateTables::SaveProjectState).
#include "PageObjectRecords.h"
#include "StrataRecords.h"
#include "TemplateRecords.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plat {
class Database;
}

namespace fence3d {

class LegendHeaderState {
public:
  LegendHeaderState(plat::Database& projectDb, QString projectId);

  static QString LegendStateSql();
  static QString HeaderStateSql();

  // Replaces `legend` by the project's stored legend strata (whatever the
  // section loader put there); a project without rows gets an empty legend.
  // A column the table lacks gives the value of a new stratum.
  void LoadLegendState(std::vector<StrataStruct>& legend);
  // The project's header values; without stored rows, one empty value per
  // header line of the template, in the template's order.
  void LoadHeaderState(std::vector<SFenceHeader>& headers, const std::vector<STitleHeaders>& templateLines);

  // The stored values the loaders found out of range and left alone, rows
  // beyond the first 2000 legend entries or 1000 header values, and header
  // texts longer than 255 characters (left empty); the view tells them once.
  QStringList Ignored;

  // Every entry is written, those outside the legend (IndexForLegend -1)
  // included. Database errors pass to the caller.
  void SaveLegendState(const std::vector<StrataStruct>& legend);
  void SaveHeaderState(const std::vector<SFenceHeader>& headers);

private:
  plat::Database& db_;
  QString projectId_;
};

} // namespace fence3d
