#pragma once
// The shipped data set: the databases of the database folder, the symbol
// bitmaps and a sample project, written by the set-up program and used by
// tests as fixtures.
#include <QString>
#include <QStringList>

namespace schema {

inline constexpr const char* kSampleProjectId = "Samples";
inline constexpr const char* kSampleProjectName = "Sample Project";
// The sample project's sections, all with strata: A-A' (generated from its
// boreholes' logs), B-B' (its clay borrows the fill's bottom), C-C' and
// E-E'. The paths of C-C' and E-E' cross those of A-A' and B-B', so each
// section's page shows the strata of the sections crossing it as narrow
// columns; the crossings of E-E' lie between boreholes, where their columns
// stand free.
inline constexpr const char* kSampleSection = "A-A'";
inline constexpr const char* kSampleSectionB = "B-B'";
inline constexpr const char* kSampleSectionC = "C-C'";
inline constexpr const char* kSampleSectionE = "E-E'";

// Makes the sample project's two databases in the folder (made when
// missing): the project database (the blank schema with the project's
// boreholes, strata and four sections) and the log database (twelve boreholes
// with lithology, samples, a well, graphs, a geophysical log, water content,
// remarks and one deviated borehole with its survey). Neither file may
// exist yet.
void CreateSampleProject(const QString& folder, const QString& projectId = kSampleProjectId);

struct InstallResult {
  QStringList written;  // files made by this run
  QStringList kept;     // shipped files that existed and were left alone
  QString projectId;    // the sample project
  QString projectName;
  QString projectFolder;
};

// Writes whatever is missing of the shipped data set: the master list, the
// program database and the blank project database into the database folder,
// the bitmaps into the bitmap folder, and the sample project into the
// folder "Samples" of the database folder, registered in the master list.
// Existing files are never overwritten.
InstallResult InstallShippedData(const QString& databaseFolder, const QString& bitmapFolder);

// Databases in the shape the first version made them (the base tables
// only, without the tables and columns later versions added), with a few
// rows, for upgrade tests.
void CreateOlderProjectDatabase(const QString& path);
void CreateOlderProgramDatabase(const QString& path);

} // namespace schema
