#pragma once
// The font record: a plain value that templates, page objects, log columns and
// the settings carry instead of a live font, so it can be copied, stored in
// database columns and exchange files, and passed between windows.
#include "Color.h"

#include <QString>

struct TVornFont {
  TColor Color = clBlack;  // may be a system colour
  int Height = 0;          // as a font object reports it (negative: character height in pixels)
  QString Name;            // typeface
  int Size = 0;            // points
  int StyleCode = 0;       // stored style code, 0..14 (see below)

  friend bool operator==(const TVornFont&, const TVornFont&) = default;
};

// Style codes as stored (B bold, I italic, U underline, S strike-out):
//  0 none   1 B   2 B I   3 B U   4 B I U   5 I   6 I U   7 U
//  8 S      9 B S 10 B I S 11 B U S 12 I S 13 I U S 14 U S
// All four styles together have no code and are stored as 0.
