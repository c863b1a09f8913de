#pragma once
// Stepping through a list of records one at a time, as the dialogs that edit
// a list record by record do it: first, previous, next and last, and which
// record is shown after the current one was deleted.
#include <cstddef>
#include <vector>

namespace recordstep {

enum class Step { First, Prev, Next, Last };

// The record shown after a step from current in a list of count records.
inline int StepIndex(int current, int count, Step step) {
  switch (step) {
  case Step::First:
    return 0;
  case Step::Prev:
    return current > 0 ? current - 1 : current;
  case Step::Next:
    return current < count - 1 ? current + 1 : current;
  case Step::Last:
    return count > 0 ? count - 1 : 0;
  }
  return current;
}

// Whether a step leads away from the current record at all.
inline bool CanStep(int current, int count, Step step) {
  return step == Step::First || step == Step::Prev ? current > 0 : current + 1 < count;
}

// The record shown after the current one was deleted, with remaining records
// left (at least one): the next one, else the previous one.
inline int IndexAfterDelete(int current, int remaining) {
  if (current < remaining - 1) return current + 1;
  if (current > 0) return current - 1;
  return current;
}

// Deletes record i by moving the last one into its place.
template <class T> void RemoveBySwap(std::vector<T>& list, int i) {
  list[std::size_t(i)] = list.back();
  list.pop_back();
}

// Deletes record index (the last record takes its place) and moves index to
// the record to show next; false when no record is left.
template <class T> bool DeleteRecord(std::vector<T>& list, int& index) {
  RemoveBySwap(list, index);
  if (list.empty()) return false;
  index = IndexAfterDelete(index, int(list.size()));
  return true;
}

} // namespace recordstep
