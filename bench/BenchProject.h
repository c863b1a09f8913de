#pragma once
// Generated projects for the benchmarks, made with the program's own schema
// code (the table definitions, the schema upgrade, the shipped program
// database, master list and bitmaps) and, for the section, the program's own
// save. Each is made once per run in a temporary folder and kept for the
// run, keyed by its size.
//
// A section project: a section "Bench <N>" of N boreholes 25 m apart along a
// straight path; each borehole 40 m deep with 40 lithology layers, 40
// samples (each with two sample texts) and a monitoring well; 40 strata with
// a point on their top line at every borehole, each bottom borrowing the top
// of the stratum below; the shipped template "Default" (N-Value, Lithology
// and Well columns). The log database holds 200 more boreholes with the same
// logs, their rows interleaved with the section's, so that a reader that
// scans a whole table pays for them.
//
// A map project: M boreholes spread over a 20 km square, 20 of them with a
// 10-reading deviation survey, and three section paths.
#include <QString>
#include <QStringList>

class BenchProject {
public:
  static const BenchProject& Section(int boreholes);
  static const BenchProject& Map(int boreholes);

  // The project's folders and files as a command line for a bench program
  // of its own (the first-open benchmark's child), and read back there.
  QStringList Arguments() const;
  static BenchProject FromArguments(const QStringList& arguments);

  // The shared database folder (master list, program database) and bitmap folder.
  QString DatabaseFolder;
  QString BitmapFolder;
  QString ProgramDb;
  // The project.
  QString Id;
  QString Folder;
  QString ProjectDb;
  QString LogDb;
  QString SectionName;   // section projects
  int Boreholes = 0;     // in the section, or on the map
  int LogBoreholes = 0;  // in the log database
  // Every borehole of the section has a number starting with this and no
  // other borehole has: the floors select the section's rows by it.
  static constexpr const char* SectionPrefix = "S-";
  // The section's scales fit its page laid out in a box of this size: the
  // editor window's page box, maximised on a 1920 x 1080 screen.
  static constexpr int kPageBoxWidth = 1600;
  static constexpr int kPageBoxHeight = 900;

private:
  BenchProject() = default;
  static QString Root();
  void MakeShared();
  void MakeSection();
  void MakeMap();
};
