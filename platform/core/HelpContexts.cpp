/*
 * Holds the fixed table that pairs help context numbers with page titles, and the file names of
 * the two pages that have no number. The table is built once and handed out by reference, so
 * callers share one list that lasts until the program ends. Nothing here ties the table to the
 * enumeration: a new context needs its own row as well.
 */
#include "HelpContexts.h"

namespace plat {

const std::vector<HelpTopic>& HelpTopics() {
  using C = HelpContext;
  // The rows follow the order in which the enumeration declares its values, which is not numeric:
  // PreferencesPage (233) comes after IntersectingSections (592). Look a context up by comparing
  // rows, not by a binary search on the number. The static is filled at the first call and const
  // afterwards.
  static const std::vector<HelpTopic> topics = {
      {C::NewTemplate, "New template"},
      {C::TemplateChooser, "Choosing a template"},
      {C::TemplateName, "Template name"},
      {C::TextColumn, "Text columns"},
      {C::NewStratum, "New stratum"},
      {C::DrawingOrder, "Drawing order of strata"},
      {C::LegendStrata, "Legend strata"},
      {C::SectionHeaderLines, "Cross-section data"},
      {C::SectionScales, "Cross-section scales"},
      {C::ParagraphText, "Paragraph texts"},
      {C::BitmapObjects, "Pictures on the page"},
      {C::LineObjects, "Lines on the page"},
      {C::RectangleObjects, "Rectangles on the page"},
      {C::TemplateTitleBar, "Title bar of a template"},
      {C::TemplateLegend, "Legend block of a template"},
      {C::SectionStyle, "Cross-section style"},
      {C::GraphColumn, "Graph columns"},
      {C::ScaleBar, "Scale bar"},
      {C::KeyMapBlock, "Location-map block of a template"},
      {C::PageLayout, "Page layout of a template"},
      {C::NewLibrary, "New symbol library"},
      {C::SelectLibrary, "Opening and deleting symbol libraries"},
      {C::SymbolEditor, "Editing the symbols of a library"},
      {C::CompactProject, "Compacting a project database"},
      {C::RestoreProject, "Restoring a project database"},
      {C::ProjectPassword, "Changing a password"},
      {C::Password, "Entering a password"},
      {C::Strata, "Strata"},
      {C::IntersectingSections, "Intersecting cross sections"},
      {C::PreferencesPage, "Preferences"},
      {C::BitmapInformation, "Exporting the page as a bitmap"},
      {C::OpenProject, "Opening projects and cross sections"},
      {C::FoldersAndPreferences, "Folders and preferences"},
      {C::AboutBox, "About Cordwane"},
      {C::DeleteProject, "Deleting a project"},
      {C::ImportProject, "Importing a project"},
      {C::LineProperties, "Line properties"},
      {C::LocationMapToolbar, "Location map toolbar"},
      {C::MapSymbolFont, "Borehole symbols on the location map"},
      {C::MapWellData, "Well data"},
      {C::MapLines, "Map lines"},
      {C::MapRectangles, "Map rectangles"},
      {C::MapEllipses, "Map ellipses"},
      {C::MapPolygons, "Map polygons"},
      {C::MapPolylines, "Map polylines"},
      {C::MapParagraphs, "Map paragraph texts"},
      {C::MapNorthArrows, "North arrows"},
      {C::MapBitmaps, "Map pictures"},
      {C::MapSetup, "Location map setup"},
      {C::MapMargins, "Map margins"},
      {C::OpenFenceDiagram, "Opening sections in the 3D view"},
      {C::Fence3DDisplayOptions, "Display options of the 3D view"},
      {C::Fence3DLineProperties, "Outlines in the 3D view"},
  };
  return topics;
}

// ShowHelpContents reads this name as Latin-1 and joins it to the help folder, so it must stay a
// plain file name.
const char* HelpContentsPage() { return "index.html"; }
const char* HelpOnHelpPage() { return "usinghelp.html"; }

} // namespace plat
