#pragma once
// The help topics of the program: every context number a window, dialog,
// Help button or F1 key asks for, with the title of its page. Each topic
// has one page "<number>.html" in the help folder (docs/help in the source
// tree, "help" beside the program); ShowHelpContext takes only these
// numbers, so a topic without a page cannot be asked for by accident.
#include <vector>

namespace plat {

enum class HelpContext : int {
  // Main program: projects, sections, templates, settings.
  NewTemplate = 261,            // new template dialog
  TemplateChooser = 263,        // template chooser
  TemplateName = 290,           // template name dialog
  TextColumn = 357,             // text-column kinds dialog
  NewStratum = 421,             // strata dialog, new-stratum page
  DrawingOrder = 441,           // drawing order dialog
  LegendStrata = 443,           // legend strata dialog
  SectionHeaderLines = 446,     // cross-section data (header lines) and data type dialogs
  SectionScales = 448,          // cross-section scales dialog
  ParagraphText = 454,          // paragraph text dialog
  BitmapObjects = 459,          // bitmap objects dialog
  LineObjects = 462,            // lines dialog
  RectangleObjects = 469,       // rectangles dialog
  TemplateTitleBar = 483,       // template title-bar dialog
  TemplateLegend = 489,         // template legend block dialog
  SectionStyle = 495,           // cross-section style dialog
  GraphColumn = 505,            // graph column dialog
  ScaleBar = 510,               // scale bar dialog
  KeyMapBlock = 513,            // template location-map block dialog
  PageLayout = 538,             // template page layout dialog
  NewLibrary = 545,             // new symbol library
  SelectLibrary = 547,          // choosing symbol libraries to open or delete
  SymbolEditor = 548,           // symbol editor of a library sheet
  CompactProject = 577,         // project chooser of the project database compaction
  RestoreProject = 578,         // project and backup choosers of a project database restore
  ProjectPassword = 580,        // change project password
  Password = 581,               // password question
  Strata = 587,                 // strata dialog
  IntersectingSections = 592,   // intersecting cross sections dialog
  PreferencesPage = 233,        // Preferences, Help button
  BitmapInformation = 222,      // pixel size of an exported bitmap
  OpenProject = 1040,           // open project, open cross section
  FoldersAndPreferences = 1055, // folder chooser, Preferences (F1)
  AboutBox = 1065,              // About box
  DeleteProject = 1067,         // delete project
  ImportProject = 1071,         // import project
  // Shared components.
  LineProperties = 1005,        // pen dialog "Line Properties"; map symbol-font dialog (F1)
  // Location map.
  LocationMapToolbar = 408,     // map toolbar and new-section bar
  MapSymbolFont = 565,          // map symbol-font dialog, Help button
  MapWellData = 566,            // "Well Data"
  MapLines = 567,               // map table dialogs, one per object kind
  MapRectangles = 568,
  MapEllipses = 569,
  MapPolygons = 570,
  MapPolylines = 571,
  MapParagraphs = 572,
  MapNorthArrows = 573,
  MapBitmaps = 574,
  MapSetup = 575,               // location-map setup
  MapMargins = 1054,            // map margins dialog
  // 3D view.
  OpenFenceDiagram = 594,       // choosing the sections of a 3D view
  Fence3DDisplayOptions = 622,  // display options of the 3D view
  Fence3DLineProperties = 700,  // line properties of the 3D view's outlines
};

struct HelpTopic {
  HelpContext context;
  const char* title; // the page's title
};

// Every topic, in the order of the enumeration above.
const std::vector<HelpTopic>& HelpTopics();

// The page's file name in the help folder: "<number>.html".
const char* HelpContentsPage(); // "index.html", the contents
const char* HelpOnHelpPage();   // "usinghelp.html", how to use help

} // namespace plat
