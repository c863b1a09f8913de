/*
 * Builds the column list from a dataset; if that throws, the list stays empty and the dataset is
 * closed.
 */
#include "ColumnListClass.h"

#include "Database.h"

namespace mapwerk {

TColumnListClass::TColumnListClass(plat::Query& dataset) {
  try {
    list_.emplace(dataset);
  } catch (...) {
    list_.reset();
    dataset.Close();
  }
}

} // namespace mapwerk
