// The map window under the borehole-log program: its settings, read from that
// program's stored settings, and the window's initialisation by that host.
#include "LocationMapForm.h"

#include "Dialogs.h"
#include "LogProgramHost.h"
#include "MessageNumbers.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <stdexcept>

namespace mapwerk {

// Converts the log program's stored settings into the window's preferences and hands them to the
// document, then uses them to start the map. The order matters: settings give the database paths,
// the paths must be set before the map loads, and the drawing rectangle follows from the loaded
// map and the shown picture. CurrentDb must already be filled, since project number and folder
// come from it.
void TLocationMapForm::ReadLodrinPreferences() {
  Prefer = ConvertPreferences(ReadLodrinSettings(QCoreApplication::applicationDirPath()));
  Document->SetPreferences(Prefer);
}

void TLocationMapForm::InitFromLodrinHost() {
  MainProgramHost = false;
  Document->MainProgramHost = false;
  const QString programFolder = QCoreApplication::applicationDirPath();
  HelpFile = QDir(programFolder).filePath(QStringLiteral("cordwane.chm"));
  try {
    ReadLodrinPreferences();
  } catch (const std::exception& e) {
    // A failed read ends the start here: no database path is set and no map is loaded, so
    // MapLoaded is not set.
    plat::MessageBox(QString::fromStdString(e.what()), QString(), plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  if (QObject* richEdit = findChild<QObject*>(QStringLiteral("RichEdit"))) Document->RichEdit = richEdit;
  Document->Map.ZoomFactor = 1.0;
  OutputScale = IdentityOutputScale();

  // No new sections are drawn under this host.
  for (const char* name : {"EraserBtn", "NewSectionBar", "NewXSecBtn"})
    if (QObject* o = findChild<QObject*>(QLatin1String(name))) {
      // The eraser button is only disabled; the other two are hidden as well.
      if (qstrcmp(name, "EraserBtn") != 0) o->setProperty("visible", false);
      o->setProperty("enabled", false);
    }

  const QString id = CurrentDb.ProjectNumber, folder = CurrentDb.Directory;
  Document->SetProjectDbFile(LogHostProjectFile(folder, id, "lodrin.mdb"));
  Document->SetProgramDbFile(Prefer.DatabaseDirectory.isEmpty() ? QString()
                                                                : QDir(Prefer.DatabaseDirectory).filePath(QStringLiteral("lodrin.mdb")));
  // Project and log database are the same file here; only the section paths have their own.
  Document->SetLogDbFile(LogHostProjectFile(folder, id, "lodrin.mdb"));
  Document->SetPathDbFile(LogHostProjectFile(folder, id, "cordwane.mdb"));
  Document->SetPreferences(Prefer);
  Document->SetCurrentDb(CurrentDb);

  Document->OutputScale = OutputScale;
  OpenMaximised(); // the picture has its shown size before the map is fitted to it
  Document->PictureRect = plat::TRect::FromQRect(ClickPanel->rect());
  Document->LoadMap();
  Document->Map.SetRectFromMargins(*ClickPanel);
  Document->SetupMapClass();

  CorridorWidth = 100.0;
  ClickPanel->SetCursorId(MapCursor::Default);
  Document->SetStatusText(1, QString());
  // The corridor: 10 % of the picture's diagonal in map units.
  const double diagonal = std::sqrt(double(ClickPanel->width()) * ClickPanel->width() +
                                    double(ClickPanel->height()) * ClickPanel->height());
  // Each up-down step is 0.25 % of the diagonal, so 40 steps make 10 %: an 800 by 600 picture has
  // a diagonal of 1000 pixels, which at 2 units per pixel gives 200.00.
  const double width = 40 * 0.0025 * diagonal * Document->Map.UnitsPerPixel;
  if (QObject* upDown = findChild<QObject*>(QStringLiteral("CorUpDown"))) upDown->setProperty("value", 40);
  if (QObject* box = findChild<QObject*>(QStringLiteral("CorWidthBox")))
    box->setProperty("text", QString::number(width, 'f', 2));

  Document->DrawMap(*ClickPanel, OutputScale);
  ObjectKind = MapObjectKind::None;
  EditMode = MapEditMode::Idle;
  MapLoaded = true;
  // Posted, not sent, so it is handled after this method returns.
  plat::PostMessage(Handle(), WM_LOCMAP_LOADANDDRAW, 0, 0);
}

} // namespace mapwerk
