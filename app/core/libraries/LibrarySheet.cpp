/*
 * Supplies starting values for a symbol sheet and placeholder symbols for its groups, all in
 * memory. InitLibrarySheet leaves the sheet's libraries and groups as they were.
 */
#include "libraries/LibrarySheet.h"

namespace libraries {

namespace {

LOGFONTA ArialBold(int points) {
  LOGFONTA f;
  f.lfHeight = points;
  f.lfWeight = 700;
  f.lfQuality = 2;
  SetLogFontFaceName(f, QStringLiteral("Arial"));
  return f;
}

} // namespace

void InitLibrarySheet(SLib& sheet) {
  // The frame keeps 50 units clear on every side of the 850 by 1100 page set below: 850 - 800 and
  // 1100 - 1050.
  sheet.Border = {50, 50, 800, 1050};
  sheet.BorderPen = TVornPen{};
  sheet.BorderPen.Color = 0x000080;
  sheet.BorderPen.Style = psSolid;
  sheet.BorderPen.Width = 2;
  sheet.SymbolWidth = 0;
  sheet.SymbolHeight = 0;
  sheet.PageHeight = 1100;
  sheet.PageWidth = 850;
  sheet.Units = 0;
  sheet.PageName = QStringLiteral("Letter");
  sheet.MainTitleFont = ArialBold(14);
  sheet.TitleFont = ArialBold(12);
  sheet.MainTitleColor = 0x000080;
  sheet.TitleColor = 0;
  sheet.MainTitle = QStringLiteral("Symbol Legend");
  sheet.MainTitleX = 400;
  sheet.MainTitleY = 100;
}

SDescription UnusedDescription() {
  SDescription d;
  d.Description = QStringLiteral("Unused");
  d.FGColor = 0;
  d.BGColor = 0xFFFFFF;
  return d;
}

TSoilSymbol NewGroup(const QString& title) {
  TSoilSymbol g;
  g.Title = title;
  g.X = 100;
  g.Y = 0;
  g.Columns = 3;
  // With X at 100 the three columns start at 100, 310 and 520.
  g.ColumnStep = 210;
  g.Descriptions.assign(kSymbolCount, UnusedDescription());
  return g;
}

} // namespace libraries
