#pragma once
// Symbol-library records: one symbol's description and one lithologic
// library. The program-wide library list holds only the ID and name of
// each library; the descriptions are filled by the symbol-library code.
#include "Color.h"

#include <QString>
#include <vector>

// One symbol of a library.
struct SDescription {
  QString Description;     // RTF text
  TColor FGColor = 0;      // colour of the shaded pixels
  TColor BGColor = 0;      // colour of the unshaded pixels
};

// One lithologic library.
struct TLibrary {
  QString ID;    // the library's ID (column Pref of LithologicLibraries), e.g. "USCS"
  QString Name;  // shown to the user
  std::vector<SDescription> Descriptions;
};
