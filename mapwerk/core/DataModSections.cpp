// The document's side of the new-section hand-over and of opening a saved
// section from its path.
#include "DataMod.h"

#include "Dialogs.h"
#include "MapHost.h"
#include "MessageNumbers.h"
#include "RegIniFile.h"

#include <QFileInfo>
#include <exception>

namespace mapwerk {

// Puts the map into drawing new section paths, sets the width of the corridor band, and opens the
// section behind an existing path. Opening asks the user first and then takes one of two routes,
// chosen by MainProgramHost: a message to the main form of the running program, or a start of the
// main program with the project number and section name.
void TDataMod::StartPathTool(QObject*, TMapPicture& panel) {
  panel.SetCursorId(MapCursor::Cross);
  EditMode = MapEditMode::Adding;
  ObjectKind = MapObjectKind::SectionPaths;
}

void TDataMod::SetCorridorWidth(TMapPicture& panel, float width) {
  // Cuts the band to whole pixels: a width of 250 at 3 units per pixel gives 83. A scale of zero
  // gives 0 instead of a division by zero.
  Map.BandPixels = Map.UnitsPerPixel != 0.0 ? double(int(double(width) / Map.UnitsPerPixel)) : 0.0;
  DrawMap(panel, OutputScale);
}

void TDataMod::OpenCrossSection(int pathIndex) {
  // Must come before Paths() is indexed; a stale or missing hit ends here without a message.
  if (pathIndex == kNoHit || pathIndex < 0 || pathIndex >= int(Paths().size())) return;
  const QString name = Paths()[std::size_t(pathIndex)].NameID;
  const QString caption =
      MainProgramHost ? QStringLiteral("Edit Cross Section") : QStringLiteral("Edit Fence Diagram");
  const int answer = plat::MessageBox(QStringLiteral("Edit Fence Diagram ") + name + QStringLiteral(" in Cordwane"),
                                      caption, plat::MB_YESNO | plat::MB_ICONQUESTION);
  if (answer != plat::IDYES) return;

  if (MainProgramHost) {
    QString text = name;
    // The message carries the address of the local text, so the receiver has to copy the name if
    // it needs it after the call. Without a main form nothing is sent.
    if (const plat::HWND main = ApplicationMainForm())
      plat::SendMessage(main, WM_MAINFORM_EDITXSECTION, 0, reinterpret_cast<plat::LPARAM>(&text));
    return;
  }

  // Under the borehole-log program: start the main program with the project
  // id and the section's name as two whole arguments.
  try {
    const plat::TRegIniFile settings(QStringLiteral("Software\\Vorn\\Lodrin4"));
    const QString program = settings.ReadString(QStringLiteral("Directories"), QStringLiteral("Cordwane"),
                                                QStringLiteral("c:\\Program Files\\Vorn\\Cordwane\\CordwaneV2.exe"));
    if (!QFileInfo(program).isFile()) {
      plat::MessageBox(QStringLiteral("Cannot find Cordwane program."), QStringLiteral("Error"),
                       plat::MB_OK | plat::MB_ICONERROR);
      return;
    }
    if (!StartMapProgram(program, {CurrentDb.ProjectNumber, name}))
      plat::MessageBox(QStringLiteral("Cannot open Cordwane program."), QStringLiteral("Error"),
                       plat::MB_OK | plat::MB_ICONERROR);
  } catch (const std::exception&) {
    plat::MessageBox(QStringLiteral("Error opening Cordwane program."), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR);
  }
}

} // namespace mapwerk
