#pragma once
// Both series of each slot of a two-series kind ("DOUBLE GEOPHYSICAL",
// "DOUBLE GRAPH"), into RemarkTypek and RemarkTypekk.
#include "ColumnTypeFormBase.h"

#include <array>

class QComboBox;
class QLabel;

class TTextDoubleColumnTypeForm : public TColumnTypeFormBase {
  Q_OBJECT
public:
  explicit TTextDoubleColumnTypeForm(QWidget* owner = nullptr);
  QLabel* Label1 = nullptr;  // "Graph1"
  QLabel* Label2 = nullptr;  // "Graph2"
  // Second-series lists of slots 1..3 (ColumnBox11, ColumnBox22, ColumnBox33).
  std::array<QComboBox*, 3> SecondBox{};
};
