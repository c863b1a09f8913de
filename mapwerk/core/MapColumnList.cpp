/*
 * Builds the wrapped list; an exception ends here instead of reaching the caller.
 */
#include "MapColumnList.h"

#include "Database.h"

namespace mapwerk {

TMapColumnList::TMapColumnList(plat::Query& dataset) {
  try {
    list_.emplace(dataset);
  } catch (...) {
    list_.reset();
    dataset.Close();
  }
}

} // namespace mapwerk
