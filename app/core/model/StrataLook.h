#pragma once
// The look of a stratum as the Strata tables (project and program database)
// and the section's LegendStrata table store it: kind, description, colours,
// pattern and library, stretch factor, curve fitting, multiple segments and
// the two line pens. One reader for every table that holds it.
#include "StrataRecords.h"

#include <QString>

namespace plat {
class Database;
class Query;
} // namespace plat

// Reads the look from the current row of q into s (name, flags, legend place
// and segments are left alone). A query without rows reads as empty text,
// zero numbers and false flags, which gives a blank symbol.
void ReadStrataLook(const plat::Query& q, StrataStruct& s);

// Reads the look of the stratum `name` from the Strata table of db (its first
// row of that name, letter case ignored) into s. Returns whether the table
// holds the name; when it does not, s gets the blank look of an empty row.
// Database errors pass to the caller.
bool ReadStrataDefinition(plat::Database& db, const QString& name, StrataStruct& s);
