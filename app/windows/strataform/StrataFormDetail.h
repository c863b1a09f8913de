#pragma once
// The controls of one boundary page of the strata dialog, so that the top
// and the bottom page share their code.
#include "strataform/StrataForm.h"

class QTableWidget;

struct TStrataForm::Side {
  bool IsTop = true;
  TIntegerEdit* Seg = nullptr;
  QToolButton* PrevSeg = nullptr;
  QToolButton* NextSeg = nullptr;
  QToolButton* AddSeg = nullptr;
  QToolButton* DeleteSeg = nullptr;
  QFrame* SnapPanel = nullptr;
  QComboBox* SnapCombo = nullptr;
  QLabel* IndexLabel = nullptr;
  TIntegerEdit* SnapIndex = nullptr;
  QToolButton* PrevSnap = nullptr;
  QToolButton* NextSnap = nullptr;
  QPushButton* Line = nullptr;
  QFrame* Panel = nullptr;
  QTableWidget* Grid = nullptr;
  QToolButton* Start = nullptr;
  QToolButton* Prev = nullptr;
  QToolButton* Next = nullptr;
  QToolButton* End = nullptr;
  QToolButton* Insert = nullptr;
  QToolButton* Delete = nullptr;

  TBoundary& LineOf(TFullBoundary& segment) const { return IsTop ? segment.Top : segment.Bottom; }
};
