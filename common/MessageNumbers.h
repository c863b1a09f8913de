#pragma once
// Numbers of the window messages between the program's windows, named by the
// window that receives them: the same number means different things to
// different receivers (0x0A0A..0x0A13 to the map and to the 3D view, 0x0D0B
// to the main window and to the map). Send with plat::SendMessage unless a
// line says "posted". Records travel by address in lParam (wParam where
// noted) and live only for the call.

// ---- Main window (TMainForm) ----
// From the map, OK of a drawn section path. lParam: tagNEWXSECTION*.
constexpr unsigned WM_MAINFORM_NEWXSECTION = 0x0A0E;
// From the map. lParam: the section's name (text). Opens it in an editor window.
constexpr unsigned WM_MAINFORM_EDITXSECTION = 0x0A0F;
// Posted by a 3D view when it is destroyed. Refresh menus and toolbars.
constexpr unsigned WM_MAINFORM_3DVIEWCLOSED = 0x0A14;
// Posted by the main window to itself at the end of its construction.
constexpr unsigned WM_MAINFORM_DEFERREDSTART = 0x0D0B;
// lParam: tagSTATUSBARMSG*. Sets a status-bar panel's text.
constexpr unsigned WM_MAINFORM_STATUSBARTEXT = 0x0D0C;
// From an editor window. Refresh menus and toolbars.
constexpr unsigned WM_MAINFORM_CHILDCHANGED = 0x0D0E;
// Sent by a polyline object of an editor window; the main window ignores it.
constexpr unsigned WM_MAINFORM_UNDOSNAPSHOT = 0x0D0F;
// From the backup library, before a restore replaces a database file.
// lParam: the file's path (text). When windows that show what the file
// holds have unsaved work, the user is asked whether to give it up; the
// answer is MAINFORM_RESTORE_CANCEL when it is kept (nothing is replaced),
// 0 otherwise.
constexpr unsigned WM_MAINFORM_RESTORING = 0x0D10;
constexpr int MAINFORM_RESTORE_CANCEL = 1;

// ---- Editor window (TFenceDiagramForm) ----
// Sent by the editor window to itself. Take an undo snapshot.
constexpr unsigned WM_EDITOR_UNDOSNAPSHOT = 0x0D0F;

// ---- Location map window (TLocationMapForm) ----
// lParam: one of the LOCMAP_NEWSECTIONBAR_* values. Shows or hides the map's
// new-section toolbar and its menu items.
constexpr unsigned WM_LOCMAP_NEWSECTIONBAR = 0x0A0A;
constexpr int LOCMAP_NEWSECTIONBAR_SHOW = 100;
constexpr int LOCMAP_NEWSECTIONBAR_HIDE = 200;
constexpr int LOCMAP_NEWSECTIONBAR_NEWSECTION = 300; // shows it for a new section
// lParam: tagLOCMAPINIT*. Initialise for this host; the map then posts
// WM_LOCMAP_LOADANDDRAW to itself.
constexpr unsigned WM_LOCMAP_INIT = 0x0A0B;
// lParam: address of a pointer variable that receives the address of the
// map's borehole list (SLog records), read in place.
constexpr unsigned WM_LOCMAP_GETBOREHOLES = 0x0A0C;
// wParam: SLog* buffer; lParam: address of the borehole number (text).
// Copies one borehole's record into the buffer.
constexpr unsigned WM_LOCMAP_FINDBOREHOLE = 0x0A0D;
// Close the map window for good.
constexpr unsigned WM_LOCMAP_CLOSE = 0x0A1A;
// Result 1 when the map holds changes not yet saved, 0 otherwise.
constexpr unsigned WM_LOCMAP_ISMODIFIED = 0x0A36;
// Sent before the host gives the map up. A map with changes not yet saved
// asks whether to save them (Yes saves as its Save Project does, No gives
// them up). Result LOCMAP_KEEP when the map must stay: the question was put
// aside or the save failed; 0 otherwise.
constexpr unsigned WM_LOCMAP_QUERYSAVE = 0x0A37;
constexpr int LOCMAP_KEEP = 1;
// Re-read the section paths and redraw.
constexpr unsigned WM_LOCMAP_RELOADPATHS = 0x0A1B;
// lParam: address of a list of borehole numbers. Re-read these boreholes.
constexpr unsigned WM_LOCMAP_REFRESHBOREHOLES = 0x0A1C;
// lParam: address of a pointer variable that receives the address of the
// map's section-path list.
constexpr unsigned WM_LOCMAP_GETSECTIONPATHS = 0x0A1D;
// lParam: tagMAPINFO*. Draw the map as a key map into the caller's canvas.
constexpr unsigned WM_LOCMAP_DRAWKEYMAP = 0x0A1E;
// lParam: TCurrentDb*. Take the current project's texts.
constexpr unsigned WM_LOCMAP_CURRENTDB = 0x0A30;
// lParam: TPrefer*. Take the settings.
constexpr unsigned WM_LOCMAP_PREFERENCES = 0x0A31;
// lParam: a settings record of another host's layout. Take those settings.
constexpr unsigned WM_LOCMAP_HOSTPREFERENCES = 0x0A32;
// From the borehole-log program as host. Initialise under that host; the
// map then posts WM_LOCMAP_LOADANDDRAW to itself.
constexpr unsigned WM_LOCMAP_INITLOGHOST = 0x0B0B;
// Posted by the map to itself. Load the map's objects and draw.
constexpr unsigned WM_LOCMAP_LOADANDDRAW = 0x0D0B;

// ---- The map's document (TDataMod), on its own handle ----
// lParam: the document's init record. Initialise for a host.
constexpr unsigned WM_MAPDOC_INIT = 0x0A0B;
// lParam: tagMAPPANELINFO*. Draw into a host's picture control.
constexpr unsigned WM_MAPDOC_DRAWINGPANEL = 0x0A2C;
// From the map's editing code before each edit. Take an undo snapshot.
constexpr unsigned WM_MAPDOC_UNDOSNAPSHOT = 0x0A2D;
// lParam: non-zero or 0. Sets whether a press is active.
constexpr unsigned WM_MAPDOC_PRESSACTIVE = 0x0A33;

// ---- Main window of the borehole-log program, when it hosts the map ----
// lParam: the borehole id (text record). Edit that borehole.
constexpr unsigned WM_LOGHOST_EDITBOREHOLE = 0x0A34;
// lParam: the new borehole's record. Add that borehole.
constexpr unsigned WM_LOGHOST_ADDBOREHOLE = 0x0A35;

// ---- 3D view (TFenceDiagram3DForm) ----
// wParam: tagCORDWANE3DINIT*. Build the scene.
constexpr unsigned WM_3D_INIT = 0x090A;
// lParam: the map window. Remember it.
constexpr unsigned WM_3D_SETMAPWINDOW = 0x090B;
// Sent to every 3D view by the preferences dialog's OK. Re-read and apply
// the 3D preferences.
constexpr unsigned WM_3D_PREFERENCESCHANGED = 0x090C;
// Commands of the main window's 3D toolbar, to the active 3D view.
constexpr unsigned WM_3D_CLOSE = 0x0A0A;
constexpr unsigned WM_3D_RESETVIEW = 0x0A0B;
constexpr unsigned WM_3D_SHOWMAP = 0x0A0C; // wParam: address of a bool
constexpr unsigned WM_3D_ZOOMIN = 0x0A0D;
constexpr unsigned WM_3D_ZOOMOUT = 0x0A0E;
constexpr unsigned WM_3D_ADDCAMERA = 0x0A0F;
constexpr unsigned WM_3D_REMOVECAMERA = 0x0A10;
constexpr unsigned WM_3D_PRINT = 0x0A11;
constexpr unsigned WM_3D_SELECTTEMPLATE = 0x0A12;
constexpr unsigned WM_3D_LIGHTING = 0x0A13; // lighting on or off

// ---- 3D preferences page (TCordwane3DPreferencesForm) ----
// From the preferences dialog's OK. Store the 3D preferences.
constexpr unsigned WM_3DPREFS_STORE = 0x090D;
