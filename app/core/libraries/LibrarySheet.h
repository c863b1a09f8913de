#pragma once
// A symbol sheet: one lithologic library laid out as a printable page. The
// records are plain values, copied whole by the dialogs that edit them. Only
// the library's descriptions and colours are stored (LibraryStore); the
// layout lives as long as the sheet window.
#include "LibraryRecords.h"
#include "LogFont.h"
#include "VornPen.h"

#include <QString>
#include <vector>

namespace libraries {

// Every library holds exactly this many symbols, numbered 1 to 18.
inline constexpr int kSymbolCount = 18;
// The symbol editor works on bitmaps of this size.
inline constexpr int kSymbolPixels = 40;

// Page rectangle in page units (left, top, right, bottom).
struct TSheetRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TSheetRect&, const TSheetRect&) = default;
};

// One library on a sheet (a "group").
struct TSoilSymbol {
  QString Title;
  int X = 0;  // left edge in page units; 0 or less means 100
  int Y = 0;  // top in page units; 0 or less: below what was drawn before
  std::vector<SDescription> Descriptions;
  int ColumnStep = 0;  // from one symbol column to the next, page units
  int Columns = 0;
};

struct SLib {
  TSheetRect Border;
  TVornPen BorderPen;
  int SymbolWidth = 0;
  int SymbolHeight = 0;
  int PageHeight = 0;
  int PageWidth = 0;
  int Units = 0;  // 0: page units are hundredths of an inch, else tenths of a millimetre
  QString PageName;
  LOGFONTA MainTitleFont;
  LOGFONTA TitleFont;
  TColor MainTitleColor = 0;
  TColor TitleColor = 0;
  QString MainTitle;
  int MainTitleX = 0;  // centre of the main title
  int MainTitleY = 0;  // its baseline
  std::vector<TLibrary> Libraries;  // the i-th library is shown as the i-th group
  std::vector<TSoilSymbol> Groups;
};

// The defaults every new or opened sheet starts from.
void InitLibrarySheet(SLib& sheet);

// The description of an unused symbol: "Unused", black on white.
SDescription UnusedDescription();
// A group of the given title with 18 unused symbols in 3 columns of 210.
TSoilSymbol NewGroup(const QString& title);

} // namespace libraries
