#pragma once
// A template: a named page layout on which cross-sections are drawn. Page
// positions and sizes are integers in hundredths of the page unit
// (SPage::Units), from the page's top-left corner, y downward. Every record
// here is a plain value; copying a template copies every text and vector.
#include "Color.h"
#include "LogFont.h"
#include "PageObjectRecords.h"
#include "PageRect.h"
#include "SectionRecords.h"
#include "VornFont.h"
#include "VornPen.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Title bar (table TemplateTitleBar).
struct STitle {
  TRect Rect;                    // TBLeft, TBTop, TBRight, TBBottom
  bool Visible = false;
  TColor BKColor = 0;            // background
  TVornPen Frame;                // outline
  LOGFONTA TitleFont;
  LOGFONTA HeadingFont;
  LOGFONTA DataFont;             // header-line data
  TColor TitleFontColor = 0;
  TColor HeadingFontColor = 0;
  TColor DataFontColor = 0;
  bool HeaderAlignLeft = false;  // header lines left-aligned at their position
  friend bool operator==(const STitle&, const STitle&) = default;
};

// One header line of the title bar; its index is its order of printing.
struct STitleHeaders {
  QString Header;
  int X = 0;
  int Y = 0;
  friend bool operator==(const STitleHeaders&, const STitleHeaders&) = default;
};

// Legend block (table TemplateLegend). The strata it lists are not part of
// the template record.
struct SLegend {
  TRect Rect;
  bool Visible = false;
  TColor BKColor = 0;
  TVornPen Frame;
  QString Title;
  int TitleX = 0;
  int TitleY = 0;
  bool ShowName = false;         // strata names beside the symbols
  LOGFONTA TitleFont;
  LOGFONTA NameFont;
  TColor TitleFontColor = 0;
  TColor NameFontColor = 0;
  int NumberOfColumns = 0;
  int ColumnWidth = 0;           // page hundredths
  int SymbolWidth = 0;           // screen pixels at zoom 1
  int SymbolHeight = 0;
  friend bool operator==(const SLegend&, const SLegend&) = default;
};

// Scale bar (table TemplateScaleBar).
struct SScaleBar {
  int X = 0;
  int Y = 0;
  bool Visible = false;
  TRect DrawnRect;               // the bar as last drawn; not stored
  QString Title;
  int Height = 0;
  double Length = 0.0;           // ground length in the section's length unit
  int Divisions = 0;
  LOGFONTA Font;
  TColor FontColor = 0;
  TColor BarColor = 0;

  friend bool operator==(const SScaleBar&, const SScaleBar&) = default;
};

// Location-map block (table TemplateKeyMap).
struct SKeyMap {
  bool Visible = false;
  TRect Rect;
  int Margin = 0;
  TVornPen Border;
  int SymbolSize = 0;            // unselected boreholes
  int SelSymbolSize = 0;         // selected boreholes
  TColor SymbolColor = 0;
  TColor SelSymbolColor = 0;
  TColor FillColor = 0;
  TVornPen PathLine;             // the current section's path
  TVornPen OtherPathLine;        // the other sections' paths; never stored
  QString Title;
  int TitleX = 0;
  int TitleY = 0;
  LOGFONTA TitleFont;
  LOGFONTA LabelFont;            // unselected boreholes
  LOGFONTA SelLabelFont;         // selected boreholes
  TVornFont CurXSectLabelFont{clBlack, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont AllXSectLabelFont{clBlack, 10, QStringLiteral("Arial"), 10, 0};
  TColor TitleFontColor = 0;
  TColor LabelFontColor = 0;
  TColor SelLabelFontColor = 0;
  bool ShowPath = true;
  bool ShowAllPaths = true;
  bool ShowSelectedBoreholes = true;
  bool ShowAllBoreholes = true;
  bool ShowGrid = false;
  bool ShowAxis = false;
  bool ShowRects = false;
  bool ShowLines = false;
  bool ShowPolylines = false;
  bool ShowPolygons = false;
  bool ShowEllipses = false;

  friend bool operator==(const SKeyMap&, const SKeyMap&) = default;
};

// Page (table TemplatePage). Width and Height are the paper's dimensions in
// Units; a standard Type (0..4) takes them from StandardPageSizes when the
// page is laid out, exchanged for landscape so that Width is the longer side.
struct SPage {
  enum PaperType : std::uint8_t { Letter = 0, Legal = 1, Executive = 2, A4 = 3, Ledger = 4, Custom = 5 };
  enum PaperUnits : std::uint8_t { Millimetres = 0, Inches = 1 };
  enum PaperDirection : std::uint8_t { Landscape = 0, Portrait = 1 };

  TRect PageRect;                // the page in pixels for the current zoom; not stored
  std::uint8_t Type = Letter;
  double Height = 11.0;
  double Width = 8.5;
  std::uint8_t Units = Inches;
  std::uint8_t Direction = Landscape;

  constexpr SPage() = default;
  // Sets the paper size only; Type and Direction stay 0.
  constexpr SPage(double width, double height, std::uint8_t units)
      : Type(0), Height(height), Width(width), Units(units), Direction(0) {}

  friend constexpr bool operator==(const SPage&, const SPage&) = default;
};

// Standard paper sizes by SPage::Type (portrait: the shorter side is Width).
// "Custom" (5) has no entry.
inline constexpr std::array<SPage, 5> StandardPageSizes{{
    SPage(8.5, 11.0, SPage::Inches),        // Letter
    SPage(8.5, 14.0, SPage::Inches),        // Legal
    SPage(7.25, 10.5, SPage::Inches),       // Executive
    SPage(210.0, 297.0, SPage::Millimetres),  // A4
    SPage(11.0, 17.0, SPage::Inches),       // Ledger
}};

// One template.
struct STemplate {
  QString Name;                  // key of every row of the template tables; empty for a new template
  // The free page objects, in drawing order.
  std::vector<SParaText> Paragraphs;
  std::vector<SBitmap> Bitmaps;
  std::vector<SLine> Lines;
  std::vector<SRectangle> Rectangles;
  STitle TitleBar;
  std::vector<STitleHeaders> Headers;
  SLegend Legend;
  SScaleBar ScaleBar;
  SFence Fence;
  SKeyMap KeyMap;
  SPage Page;
  QString Password;              // stored form; empty: no password

  friend bool operator==(const STemplate&, const STemplate&) = default;
};
