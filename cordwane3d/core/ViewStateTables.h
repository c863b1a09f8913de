#pragma once
// The view state of the 3D view, kept per project in the project database:
// the cameras (CameraState), the lights (LightState), the scene values with
// the template name, polygon lighting and the display options (SceneState),
// the legend strata and the header values (LegendState, HeaderState, see
// LegendHeaderState). Loaded once while a view opens, saved once when it
// closes.
#include "DisplayOptions.h"
#include "PageObjectRecords.h"
#include "StrataRecords.h"
#include "render.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plat {
class Database;
}

namespace fence3d {

// What a closing view saves.
struct ViewStateToSave {
  GLScene* Scene = nullptr;  // none: the view never built its scene
  GLGrid* Grid = nullptr;
  QString Template;          // name of the page template the view uses
  bool PolyLighting = false;
  const tagDisplayOptions* Options = nullptr;
  const std::vector<SFenceHeader>* Headers = nullptr;
  const std::vector<StrataStruct>* Legend = nullptr;
};

class ViewStateTables {
public:
  ViewStateTables(plat::Database& projectDb, QString projectId);

  // The statements that make the three tables.
  static QString CameraStateSql();
  static QString LightStateSql();
  static QString SceneStateSql();

  // The template named by the project's SceneState row; `current` when the
  // project has none (SceneState is made when missing).
  QString GetProjectTemplate(const QString& current);

  // Cameras, lights and scene values, in this order.
  void LoadProjectState(GLScene* scene, GLGrid* grid, tagDisplayOptions& options, bool& polyLighting);
  // The row marked active goes into the scene's active camera, every other
  // row adds a camera; no rows leave the cameras as they are.
  void LoadCameraState(GLScene* scene);
  // The first row goes into the scene's first light, every further row adds
  // a light.
  void LoadLightState(GLScene* scene);
  // The scene values (cylinder scale, map zoom, grid elevation and
  // expansion, polygon lighting) go into the scene; the display options
  // into `options`, which the caller then applies. A column the table
  // lacks, or a NULL, keeps the value `options` holds; so does a value out
  // of its range, which is named in Ignored (as are those of the cameras
  // and lights, and their rows beyond the first 64 and 8).
  void LoadSceneState(GLScene* scene, GLGrid* grid, tagDisplayOptions& options, bool& polyLighting);

  enum class SaveResult { Saved, NoScene, Failed };
  // Cameras, lights, scene values, header values and legend, in one
  // transaction. A view without a scene saves nothing, so the stored state
  // stays. A failure is shown ("Error saving the 3D view state. ...") and
  // leaves the stored state as it was.
  SaveResult SaveProjectState(const ViewStateToSave& state);

  // The stored values the loaders found out of range and left alone
  // ("Table.Column", each once); the view tells them once.
  QStringList Ignored;

  // The single tables; they run inside the caller's transaction and pass
  // database errors on.
  void SaveCameraState(GLScene* scene);
  void SaveLightState(GLScene* scene);
  // False, with nothing written, when the scene's values cannot be read. A
  // scene without a grid keeps the grid values of the stored row.
  bool SaveSceneState(const ViewStateToSave& state);

private:
  plat::Database& db_;
  QString projectId_;
};

} // namespace fence3d
