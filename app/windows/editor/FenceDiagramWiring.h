#pragma once
// Tells the main window how editor windows open: a section (Open Cross
// Section, the map's request, the command line) and a template for design
// (Open Template), and an exchange file read into a new window (Import).
// The program calls it once before the main window is
// made; tests call it for themselves.
class TMainForm;
class TFenceDiagramForm;
class QString;

void InstallEditorWindows();

// A new editor window in the main window's MDI area, on the open project's
// databases and the program's settings; nothing loaded yet.
TFenceDiagramForm* NewEditorWindow(TMainForm& main);
