#pragma once
// What the map needs of the program that hosts it: the host's main window
// (the receiver of the map's new-section and open-section requests), the
// starting of another program with an argument list, and the records of the
// two host messages the map document answers on its own handle.
#include "CurrentDb.h"
#include "MapTypes.h"
#include "Messages.h"
#include "Prefer.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace mapwerk {

class TMapPicture;

// The handle of the application's main window: the top-level window named
// "MainForm" that is registered for messages; 0 when there is none (or when
// the map's windows are not there to find it).
plat::HWND ApplicationMainForm();

// Starts a program detached with its arguments (never through a shell);
// false when it could not be started. Tests replace the starter.
using MapProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
bool StartMapProgram(const QString& program, const QStringList& arguments);
// Installs a starter; returns the one it replaced. nullptr restores the real one.
MapProgramStarter SetMapProgramStarter(MapProgramStarter starter);

// Payload of the document's init message (WM_MAPDOC_INIT): the host's
// settings and project, the output scaling record and the rich-text
// renderer of paragraph texts. Lives for the call only.
struct tagMAPDOCINIT {
  const TPrefer* Settings = nullptr;
  const TCurrentDb* Project = nullptr;
  SOutputScale OutputScale;
  QObject* RichEdit = nullptr;
};

// Payload of the document's panel message (WM_MAPDOC_DRAWINGPANEL): the
// host's picture control to draw the map into, the output scaling record and
// the zoom factor that symbol and font sizes follow.
struct tagMAPPANELINFO {
  TMapPicture* Panel = nullptr;
  SOutputScale OutputScale;
  double Zoom = 1.0;
};

// A project id as one file-name component: empty, separators and "." or
// ".." are refused.
bool IsPlainFileComponent(const QString& id);
// folder/<id><suffix>; empty when the id is not a plain file-name component
// or the folder is empty.
QString ProjectFilePath(const QString& folder, const QString& id, const QString& suffix);
// folder/cordwane.mdb, the program's database the map reads; empty without a folder.
QString ProgramDatabasePath(const QString& folder);

} // namespace mapwerk
