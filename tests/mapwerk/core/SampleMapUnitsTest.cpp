// The shipped sample counts in one unit: its location map, its borehole
// logs and its sections are all in metres.
#include "DataMod.h"

#include "Database.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"

#include <gtest/gtest.h>

using namespace mapwerk;

TEST(SampleProject, MapLogsAndSectionsAllCountInMetres) {
  std::vector<plat::MessageRequest> boxes;
  plat::ScopedAnswerers answer([&](const plat::MessageRequest& r) {
    boxes.push_back(r);
    return plat::IDOK;
  });
  const QString databases = cwtest::TempDir("sampleunits");
  const schema::InstallResult installed = schema::InstallShippedData(databases, cwtest::TempDir("samplebitmaps"));

  // The map, as the location map reads its settings.
  TDataMod d;
  TPrefer p;
  p.DatabaseDirectory = databases;
  d.SetPreferences(p);
  d.CurrentDb.ProjectNumber = installed.projectId;
  d.CurrentDb.ProjectName = installed.projectName;
  d.CurrentDb.Directory = installed.projectFolder;
  d.PanelRect = {0, 0, 400, 300};
  d.ReadMapSettings();
  EXPECT_EQ(d.Map.InputUnits, 1) << "map coordinates in metres";
  EXPECT_EQ(d.Map.DisplayUnits, 1) << "map shown in metres";

  // The logs: depths and elevations in metres (1).
  plat::Database log(schema::LogDatabasePath(installed.projectFolder, installed.projectId));
  plat::Query holes(&log, "SELECT DepthUnits, ElevUnits FROM Borehole");
  holes.Open();
  int rows = 0;
  for (holes.First(); !holes.Eof(); holes.Next(), ++rows) {
    EXPECT_EQ(holes.AsInteger("DepthUnits"), 1);
    EXPECT_EQ(holes.AsInteger("ElevUnits"), 1);
  }
  EXPECT_GT(rows, 0);

  // The sections: metres (2) on a metres-per-centimetre scale (0).
  plat::Database data(schema::ProjectDatabasePath(installed.projectFolder, installed.projectId));
  plat::Query sections(&data, "SELECT XSecUnits, ScaleUnits FROM XFence");
  sections.Open();
  rows = 0;
  for (sections.First(); !sections.Eof(); sections.Next(), ++rows) {
    EXPECT_EQ(sections.AsInteger("XSecUnits"), 2);
    EXPECT_EQ(sections.AsInteger("ScaleUnits"), 0);
  }
  EXPECT_EQ(rows, 4);  // A-A', B-B', C-C' and E-E'
  EXPECT_TRUE(boxes.empty());
}
