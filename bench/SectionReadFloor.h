#pragma once
// The load's floor: the rows a load of the section reads, each table read by
// one bare prepared SELECT. From the project database the section's header,
// path, wells, strata rows, page objects, header values and legend, the
// strata definitions and the section's Borehole rows; from the program
// database the template's rows; from the log database the section's
// boreholes' Borehole, lithology, sample, sample-text and well rows.
#include "BareSelect.h"
#include "Database.h"

#include <memory>
#include <vector>

class BenchProject;

class SectionReadFloor {
public:
  explicit SectionReadFloor(const BenchProject& project);
  // Reads them all; returns the number of rows.
  int Run();

private:
  struct Read {
    std::unique_ptr<BareSelect> select;
    QStringList params;
  };
  plat::Database projectDb_, programDb_, logDb_;
  std::vector<Read> reads_;
};
