#pragma once
// A map table dialog over a list of records of one kind: the records, the
// current one, and the removal of the current one.
#include "MapTableDialog.h"
#include "RecordStepping.h"

#include <cstddef>
#include <vector>

namespace mapwerk {

template <class Record> class TMapTableDialogOf : public TMapTableDialog {
public:
  std::vector<Record> Items;

  int Count() const override { return int(Items.size()); }
  Record* Current() { return HasRecord() ? &Items[std::size_t(CurrentIndex)] : nullptr; }

protected:
  using TMapTableDialog::TMapTableDialog;
  bool RemoveCurrent() override { return recordstep::DeleteRecord(Items, CurrentIndex); }
};

} // namespace mapwerk
