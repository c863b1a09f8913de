#pragma once
// The series of each slot of one single-series kind ("TEXT", "SAMPLEOTHER",
// "GEOPHYSICAL", "GRAPH", "BARGRAPH"), into DataOptions RemarkType1..3.
#include "ColumnTypeFormBase.h"

class TTextColumnTypeForm : public TColumnTypeFormBase {
  Q_OBJECT
public:
  explicit TTextColumnTypeForm(QWidget* owner = nullptr);
};
