/*
 * Moves the cameras, lights, scene values and display options of a 3D view between the live scene
 * and per-project rows of three database tables. The load methods start from the values in force
 * and replace those for which a usable column is found, collecting the names of refused ones in
 * Ignored. The save methods gather the rows from the scene first and then rewrite the project's
 * rows. SaveProjectState runs them in one transaction together with the header and legend state,
 * so the tables change together or not at all. The column lists at the top serve both directions.
 */
#include "ViewStateTables.h"

#include "Database.h"
#include "Dialogs.h"
#include "LegendHeaderState.h"
#include "LogFont.h"
#include "StateTable.h"
#include "Transaction.h"

#include <exception>
#include <stdexcept>

namespace fence3d {

namespace {

const QString kCameraState = QStringLiteral("CameraState");
const QString kLightState = QStringLiteral("LightState");
const QString kSceneState = QStringLiteral("SceneState");

// The eight switches of the display options with their column names.
struct SwitchColumn {
  const char* column;
  bool tagDisplayOptions::*field;
};
// LoadSceneState and SaveSceneState both loop over this list, so a new switch needs an entry here
// and a column in SceneStateSql, and no other code in the two methods.
const SwitchColumn kSwitches[] = {
    {"InitialState", &tagDisplayOptions::InitialState}, {"showGrid", &tagDisplayOptions::ShowGrid},
    {"lowerXLabels", &tagDisplayOptions::LowerXLabels}, {"upperXLabels", &tagDisplayOptions::UpperXLabels},
    {"lowerZLabels", &tagDisplayOptions::LowerZLabels}, {"upperZLabels", &tagDisplayOptions::UpperZLabels},
    {"elevAxis", &tagDisplayOptions::ElevAxis},         {"elevLabels", &tagDisplayOptions::ElevLabels},
};

// Colours stored as integers (the borehole symbol colour is not stored: it
// comes from the template at every opening).
struct ColorColumn {
  const char* column;
  TColor tagDisplayOptions::*field;
};
// Shared by loading and saving like the switches. The two outline colours are missing here because
// they sit inside pen records and are handled by name.
const ColorColumn kColors[] = {
    {"BoreholeColor", &tagDisplayOptions::BoreholeColor},
    {"BackgroundColor", &tagDisplayOptions::BackgroundColor},
    {"AxesFontColor", &tagDisplayOptions::AxesFontColor},
    {"BoreholeFontColor", &tagDisplayOptions::BoreholeFontColor},
    {"XSecLabelFontColor", &tagDisplayOptions::XSecLabelFontColor},
};

// A font takes five columns, named by the prefix and a suffix that ReadFont and WriteFont add.
struct FontColumns {
  const char* prefix;
  LOGFONTA tagDisplayOptions::*field;
};
const FontColumns kFonts[] = {
    {"AxesFont", &tagDisplayOptions::AxesFont},
    {"BoreholeFont", &tagDisplayOptions::BoreholeFont},
    {"XSecLabelFont", &tagDisplayOptions::XSecLabelFont},
};

// Builds a column name from two parts: "AxesFont" and "Height" give "AxesFontHeight", "View" and
// "X" give "ViewX".
QString Col(const char* prefix, const char* suffix) { return QLatin1String(prefix) + QLatin1String(suffix); }

// What stored state may hold. A value outside its range (a damaged row, a
// number written by something else) is ignored and the view keeps the one
// it has: such values made the scene, its fonts or its sliders fail.
constexpr double kMaxCoordinate = 1e9;  // scene coordinates of cameras, lights, the grid
constexpr double kMaxTilt = 90.0;       // degrees
constexpr int kMaxCameras = 64;         // rows taken from the camera table
constexpr int kMaxLights = 8;           // rows taken from the light table (the library has no more)
// The largest number three colour bytes can hold. A negative number, or one with something in the
// fourth byte, is refused.
constexpr int kMaxColor = 0xFFFFFF;
constexpr int kMaxOutlineWidth = 100;
constexpr int kMaxFontHeight = 1000;    // the symbol size the display options offer at most

// Each field is offered to the table as its own default, so a missing column leaves it as it is.
// The face name has no range to check and is taken as stored.
void ReadFont(const StateTable& t, const plat::Query& q, const char* prefix, LOGFONTA& font, QStringList& ignored) {
  const QString face = StateTable::Text(q, Col(prefix, "Name"), LogFontFaceName(font));
  SetLogFontFaceName(font, face);
  // The range reaches to both sides of 0 because a LOGFONT height is signed: a negative one gives
  // the character height, a positive one the cell height.
  font.lfHeight = t.Integer(q, Col(prefix, "Height"), font.lfHeight, -kMaxFontHeight, kMaxFontHeight, ignored);
  font.lfWeight = t.Integer(q, Col(prefix, "Weight"), font.lfWeight, 0, 1000, ignored);
  // The limits 0 and 255 let the value pass through the one-byte cast unchanged.
  font.lfItalic = std::uint8_t(t.Integer(q, Col(prefix, "Italic"), font.lfItalic, 0, 255, ignored));
  font.lfUnderline = std::uint8_t(t.Integer(q, Col(prefix, "Underline"), font.lfUnderline, 0, 255, ignored));
}

// Must write the same five suffixes that ReadFont reads, or a font would not survive a save and a
// load.
void WriteFont(QVariantMap& row, const char* prefix, const LOGFONTA& font) {
  row.insert(Col(prefix, "Name"), LogFontFaceName(font));
  row.insert(Col(prefix, "Height"), font.lfHeight);
  row.insert(Col(prefix, "Weight"), font.lfWeight);
  row.insert(Col(prefix, "Italic"), int(font.lfItalic));
  row.insert(Col(prefix, "Underline"), int(font.lfUnderline));
}

} // namespace

// Keeps a reference to the database, which therefore has to outlive this object. No table is
// touched until one of the methods runs.
ViewStateTables::ViewStateTables(plat::Database& projectDb, QString projectId)
    : db_(projectDb), projectId_(std::move(projectId)) {}

// A project has one row per camera. The names have to match those LoadCameraState and
// SaveCameraState put together with Col, such as "Up" and "Z" for UpZ.
QString ViewStateTables::CameraStateSql() {
  return QStringLiteral(
      "CREATE TABLE CameraState (ProjectID TEXT (100), ViewX DOUBLE, ViewY DOUBLE, ViewZ DOUBLE, PositionX DOUBLE, "
      "PositionY DOUBLE, PositionZ DOUBLE, UpX DOUBLE, UpY DOUBLE, UpZ DOUBLE, Tilt DOUBLE, ActiveCamera BIT )");
}

// One row per light, with the column names that "Position", "Ambient", "Diffuse" and "Specular"
// give with an axis or colour letter.
QString ViewStateTables::LightStateSql() {
  return QStringLiteral(
      "CREATE TABLE LightState (ProjectID TEXT (100), PositionX DOUBLE, PositionY DOUBLE, PositionZ DOUBLE, "
      "AmbientR DOUBLE, AmbientG DOUBLE, AmbientB DOUBLE, DiffuseR DOUBLE, DiffuseG DOUBLE, DiffuseB DOUBLE, "
      "SpecularR DOUBLE, SpecularG DOUBLE, SpecularB DOUBLE )");
}

// The names match, letter case aside, the lists at the top and the literals in LoadSceneState and
// SaveSceneState. A column added to one of those must be added here too.
QString ViewStateTables::SceneStateSql() {
  return QStringLiteral(
      "CREATE TABLE SceneState (ProjectID TEXT (100), Template TEXT (100), CylinderScale DOUBLE, MapZoom DOUBLE, "
      "GridOriginY DOUBLE, GridExpansion DOUBLE, PolyLighting BIT, InitialState SHORT, ShowGrid SHORT, "
      "LowerXLabels SHORT, UpperXLabels SHORT, LowerZLabels SHORT, UpperZLabels SHORT, ElevAxis SHORT, "
      "ElevLabels SHORT, BoreholeColor LONG,  BackgroundColor LONG, StrataOutlineColor LONG, StrataOutlineWidth "
      "Long, BoreholeOutlineColor LONG, BoreholeOutlineWidth LONG,  AxesFontColor LONG, BoreholeFontColor LONG, "
      "BoreholeSymbolColor LONG, XSecLabelFontColor LONG, XSecLabelPos SHORT,  AxesFontName TEXT (100), "
      "AxesFontHeight SHORT, AxesFontWeight SHORT, AxesFontItalic SHORT, AxesFontUnderline SHORT,  "
      "BoreholeFontName TEXT (100), BoreholeFontHeight SHORT, BoreholeFontWeight SHORT, BoreholeFontItalic SHORT, "
      "BoreholeFontUnderline SHORT,  XSecLabelFontName TEXT (100), XSecLabelFontHeight SHORT, XSecLabelFontWeight "
      "SHORT, XSecLabelFontItalic SHORT, XSecLabelFontUnderline SHORT,  BoreholeSymbolSize SHORT)");
}

// Reads the template name alone, so it can be asked for without a scene. A row whose Template
// value is absent gives `current`, just as a missing row does.
QString ViewStateTables::GetProjectTemplate(const QString& current) {
  StateTable table(db_, kSceneState, SceneStateSql());
  table.Ensure();
  auto q = table.ProjectRows(projectId_);
  if (q->Eof()) return current;
  return StateTable::Has(*q, QStringLiteral("Template")) ? q->AsString(QStringLiteral("Template")) : current;
}

// Nothing here undoes a partial load: when a later step throws, what the earlier ones put into the
// scene stays there. The three steps add to the same Ignored list.
void ViewStateTables::LoadProjectState(GLScene* scene, GLGrid* grid, tagDisplayOptions& options, bool& polyLighting) {
  LoadCameraState(scene);
  LoadLightState(scene);
  LoadSceneState(scene, grid, options, polyLighting);
}

void ViewStateTables::LoadCameraState(GLScene* scene) {
  GLCamera* active = GetGLActiveCamera(scene);
  StateTable table(db_, kCameraState, CameraStateSql());
  table.Ensure();
  int rows = 0;
  for (auto q = table.ProjectRows(projectId_); !q->Eof(); q->Next()) {
    // The count goes up before the test, so row 64 is still taken and row 65 ends the loop with a
    // note.
    if (++rows > kMaxCameras) {
      table.NoteRowsBeyond(kMaxCameras, Ignored);
      break;
    }
    // Cleared first, so that without an active camera a missing column reads as 0.
    tagGLCAMERAINFO info{};
    // Read again for every row, so the defaults are those of the active camera at that moment.
    // Once the row marked active has been applied, the rows after it fall back to that row's
    // values.
    if (active) GetGLCameraInfo(scene, active, &info);
    const char* axes[] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
      info.viewPoint[k] =
          float(table.Number(*q, Col("View", axes[k]), info.viewPoint[k], -kMaxCoordinate, kMaxCoordinate, Ignored));
      info.position[k] =
          float(table.Number(*q, Col("Position", axes[k]), info.position[k], -kMaxCoordinate, kMaxCoordinate, Ignored));
      info.up[k] = float(table.Number(*q, Col("Up", axes[k]), info.up[k], -kMaxCoordinate, kMaxCoordinate, Ignored));
    }
    info.tilt = float(table.Number(*q, QStringLiteral("Tilt"), info.tilt, -kMaxTilt, kMaxTilt, Ignored));
    // The record began as a copy of the active camera's, whose flag must not pass to an added
    // camera. The ActiveCamera column decides below which way a row goes.
    info.active = 0;
    if (StateTable::Integer(*q, QStringLiteral("ActiveCamera"), 0) != 0) {
      // With several rows marked active the last one stands, since they all go into the same
      // camera. If the scene has no active camera, such a row adds none.
      if (active) SetGLCameraInfo(scene, active, &info);
    } else if (GLCamera* added = CreateGLCamera(scene, &info)) {
      // The library's create takes no tilt; the stored tilt is put in after.
      SetGLCameraInfo(scene, added, &info);
    }
  }
}

void ViewStateTables::LoadLightState(GLScene* scene) {
  // Fetched once, before the loop adds lights, so the target of the first row cannot shift.
  GLLight* first = GetFirstGLLight(scene);
  StateTable table(db_, kLightState, LightStateSql());
  table.Ensure();
  bool firstRow = true;
  int rows = 0;
  // The flag falls in the loop's step, after the first row has been dealt with.
  for (auto q = table.ProjectRows(projectId_); !q->Eof(); q->Next(), firstRow = false) {
    // With one light in the scene beforehand, eight rows give eight lights: one overwritten and
    // seven added.
    if (++rows > kMaxLights) {
      table.NoteRowsBeyond(kMaxLights, Ignored);
      break;
    }
    tagGLLIGHTINFO info{};
    // Only the first row has an existing light to take defaults from. A further row starts from
    // zeros, so a colour column it lacks gives intensity 0.
    if (firstRow && first) GetGLLightInfo(scene, first, &info);
    const char* axes[] = {"X", "Y", "Z"};
    const char* rgb[] = {"R", "G", "B"};
    // Colours are intensities from 0 to 1.
    for (int k = 0; k < 3; ++k) {
      info.position[k] =
          float(table.Number(*q, Col("Position", axes[k]), info.position[k], -kMaxCoordinate, kMaxCoordinate, Ignored));
      info.ambient[k] = float(table.Number(*q, Col("Ambient", rgb[k]), info.ambient[k], 0.0, 1.0, Ignored));
      info.diffuse[k] = float(table.Number(*q, Col("Diffuse", rgb[k]), info.diffuse[k], 0.0, 1.0, Ignored));
      info.specular[k] = float(table.Number(*q, Col("Specular", rgb[k]), info.specular[k], 0.0, 1.0, Ignored));
    }
    // In a scene without lights the first row creates one, like the rows after it.
    if (firstRow && first)
      SetGLLightInfo(scene, first, &info);
    else
      CreateGLLight(scene, &info);
  }
}

void ViewStateTables::LoadSceneState(GLScene* scene, GLGrid* grid, tagDisplayOptions& options, bool& polyLighting) {
  StateTable table(db_, kSceneState, SceneStateSql());
  table.Ensure();
  auto q = table.ProjectRows(projectId_);
  // A project without a stored row leaves the scene, `options` and `polyLighting` untouched.
  if (q->Eof()) return;
  // The value 1 is what remains as default where a getter below fills nothing in.
  float mapZoom = 1.0f, cylinderScale = 1.0f, expansion = 1.0f;
  GetGLMapZoom(scene, &mapZoom);
  GetGLCylinderScale(scene, &cylinderScale);
  GetGLGridExpansion(scene, grid, &expansion);
  // What the view's controls can set: the map's zoom commands stay within
  // the zoom the library takes, the "Bore" and "Grid Extent" sliders span
  // 0 to 3 and 0 to 2.
  mapZoom = float(table.Number(*q, QStringLiteral("MapZoom"), mapZoom, 0.001, 5.0, Ignored));
  // 0 is a legal stored value here and for the expansion; both take the detour around the setters
  // further down.
  cylinderScale = float(table.Number(*q, QStringLiteral("CylinderScale"), cylinderScale, 0.0, 3.0, Ignored));
  expansion = float(table.Number(*q, QStringLiteral("GridExpansion"), expansion, 0.0, 2.0, Ignored));

  // The switches are read without a range, so none of them can end up in Ignored.
  for (const SwitchColumn& s : kSwitches)
    options.*s.field = StateTable::Boolean(*q, QLatin1String(s.column), options.*s.field);
  for (const ColorColumn& c : kColors)
    options.*c.field = TColor(table.Integer(*q, QLatin1String(c.column), int(options.*c.field), 0, kMaxColor, Ignored));
  options.StrataOutline.Color = TColor(table.Integer(*q, QStringLiteral("StrataOutlineColor"),
                                                     int(options.StrataOutline.Color), 0, kMaxColor, Ignored));
  options.StrataOutline.Width = table.Integer(*q, QStringLiteral("StrataOutlineWidth"), options.StrataOutline.Width, 0,
                                              kMaxOutlineWidth, Ignored);
  options.BoreholeOutline.Color = TColor(table.Integer(*q, QStringLiteral("BoreholeOutlineColor"),
                                                       int(options.BoreholeOutline.Color), 0, kMaxColor, Ignored));
  options.BoreholeOutline.Width = table.Integer(*q, QStringLiteral("BoreholeOutlineWidth"),
                                                options.BoreholeOutline.Width, 0, kMaxOutlineWidth, Ignored);
  // The flag has no column of its own and is worked out from the width: 0 turns the outline off, 1
  // or more turns it on. The options dialog keeps the same rule.
  options.ShowBoreholeOutline = options.BoreholeOutline.Width != 0;
  // 0 means no labels, 1 the top of the panels and 2 the bottom.
  options.XSecLabelPos = table.Integer(*q, QStringLiteral("XSecLabelPos"), options.XSecLabelPos, 0, 2, Ignored);
  // The column holds the signed font height and not the size shown to the user: size 20 in the
  // dialog is stored as -20.
  options.BoreholeSymbolFont.lfHeight = table.Integer(*q, QStringLiteral("BoreholeSymbolSize"),
                                                      options.BoreholeSymbolFont.lfHeight, -kMaxFontHeight,
                                                      kMaxFontHeight, Ignored);
  for (const FontColumns& f : kFonts) ReadFont(table, *q, f.prefix, options.*f.field, Ignored);

  float origin[3] = {0, 0, 0};
  // The origin is read, changed in its y part and put back, so x and z stay as the grid was built.
  // If it cannot be read, the stored elevation is not looked at.
  if (GetGLGridOrigin(scene, grid, origin)) {
    origin[1] = float(
        table.Number(*q, QStringLiteral("GridOriginY"), origin[1], -kMaxCoordinate, kMaxCoordinate, Ignored));
    SetGLGridOrigin(scene, grid, origin);
  }
  // The library's setters refuse 0, which a slider at its left end gives:
  // that value goes in as the slider puts it, through the address the
  // slider writes to.
  float* live = nullptr;
  // A stored 0 skips the setter and is written through the pointer; 0.5 takes the normal way.
  if (expansion != 0.0f)
    SetGLGridExpansion(scene, grid, expansion);
  else if (GetGLGridExpansionv(scene, grid, &live))
    *live = 0.0f;
  // Needs no such detour, because a stored zoom below 0.001 has been refused above.
  SetGLMapZoom(scene, mapZoom);
  if (cylinderScale != 0.0f)
    SetGLCylinderScale(scene, cylinderScale);
  else if (GetGLCylinderScalev(scene, &live))
    *live = 0.0f;
  polyLighting = StateTable::Boolean(*q, QStringLiteral("PolyLighting"), polyLighting);
  // Runs even when the column is missing, so the scene agrees with the value the caller passed in.
  EnableGLObjectLight(scene, 1, polyLighting ? 1 : 0);
}

ViewStateTables::SaveResult ViewStateTables::SaveProjectState(const ViewStateToSave& state) {
  // A view that closes before its scene was built has no cameras, lights or
  // legend of its own: saving then would replace the project's state by
  // nothing.
  if (!state.Scene) return SaveResult::NoScene;
  try {
    // An exception from a step below destroys the transaction before the handler runs. The message
    // box therefore appears when the uncommitted work has already been given up.
    plat::Transaction transaction(db_);
    SaveCameraState(state.Scene);
    SaveLightState(state.Scene);
    // SaveSceneState reports unreadable values by returning false. Turning that into an exception
    // keeps the camera and light rows written just before from being committed alone.
    if (!SaveSceneState(state)) throw std::runtime_error("The scene's values could not be read.");
    LegendHeaderState legendAndHeader(db_, projectId_);
    // A null pointer for the headers or the legend skips that part, and its stored rows stay.
    if (state.Headers) legendAndHeader.SaveHeaderState(*state.Headers);
    if (state.Legend) legendAndHeader.SaveLegendState(*state.Legend);
    // Has to stay behind the last save, since whatever is written after it would not belong to the
    // transaction.
    transaction.Commit();
    return SaveResult::Saved;
  } catch (const std::exception& e) {
    QString message = QString::fromLocal8Bit(e.what());
    // A database error carries its own text as a QString, which is preferred to the bytes of
    // what() read in the local encoding.
    if (const auto* dbError = dynamic_cast<const plat::EDatabaseError*>(&e)) message = dbError->Message();
    plat::MessageBox(QStringLiteral("Error saving the 3D view state. ") + message, QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR);
    return SaveResult::Failed;
  }
}

void ViewStateTables::SaveCameraState(GLScene* scene) {
  StateTable table(db_, kCameraState, CameraStateSql());
  table.Ensure();
  // Kept to mark the matching row below.
  GLCamera* active = GetGLActiveCamera(scene);
  std::vector<QVariantMap> rows;
  for (GLCamera* c = GetFirstGLCamera(scene); c; c = GetNextGLCamera(scene, c)) {
    tagGLCAMERAINFO info{};
    // A camera that cannot be read is left out and the others are still saved.
    if (!GetGLCameraInfo(scene, c, &info)) continue;
    QVariantMap row;
    const char* axes[] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
      row.insert(Col("View", axes[k]), double(info.viewPoint[k]));
      row.insert(Col("Position", axes[k]), double(info.position[k]));
      row.insert(Col("Up", axes[k]), double(info.up[k]));
    }
    row.insert(QStringLiteral("Tilt"), double(info.tilt));
    // Compares pointers and does not use info.active, so at most one row is marked.
    // LoadCameraState relies on this mark to tell the camera to overwrite from those to add.
    row.insert(QStringLiteral("ActiveCamera"), c == active);
    rows.push_back(std::move(row));
  }
  // The list replaces the project's earlier rows, so a camera no longer in the scene loses its row
  // as well.
  table.Rewrite(projectId_, rows);
}

void ViewStateTables::SaveLightState(GLScene* scene) {
  StateTable table(db_, kLightState, LightStateSql());
  table.Ensure();
  std::vector<QVariantMap> rows;
  // The rows follow the library's own order, because LoadLightState puts the first row it gets
  // into the scene's first light.
  for (GLLight* l = GetFirstGLLight(scene); l; l = GetNextGLLight(scene, l)) {
    tagGLLIGHTINFO info{};
    if (!GetGLLightInfo(scene, l, &info)) continue;
    QVariantMap row;
    const char* axes[] = {"X", "Y", "Z"};
    const char* rgb[] = {"R", "G", "B"};
    for (int k = 0; k < 3; ++k) {
      row.insert(Col("Position", axes[k]), double(info.position[k]));
      row.insert(Col("Ambient", rgb[k]), double(info.ambient[k]));
      row.insert(Col("Diffuse", rgb[k]), double(info.diffuse[k]));
      row.insert(Col("Specular", rgb[k]), double(info.specular[k]));
    }
    rows.push_back(std::move(row));
  }
  // Called even with an empty list, which leaves the project without light rows.
  table.Rewrite(projectId_, rows);
}

bool ViewStateTables::SaveSceneState(const ViewStateToSave& state) {
  float cylinderScale = 0, mapZoom = 0, origin[3] = {0, 0, 0}, expansion = 0;
  // Tested before the table is touched, so a false result leaves it alone.
  if (!GetGLCylinderScale(state.Scene, &cylinderScale) || !GetGLMapZoom(state.Scene, &mapZoom)) return false;
  StateTable table(db_, kSceneState, SceneStateSql());
  table.Ensure();
  QVariantMap row;
  // A scene without a grid (its template's spacings give none) keeps the
  // grid values stored before, and the rest of the row is written.
  if (state.Grid && GetGLGridOrigin(state.Scene, state.Grid, origin) &&
      GetGLGridExpansion(state.Scene, state.Grid, &expansion)) {
    row.insert(QStringLiteral("GridOriginY"), double(origin[1]));
    row.insert(QStringLiteral("GridExpansion"), double(expansion));
  } else {
    // The row is about to be replaced, so the two grid values have to be copied from the old one
    // before Rewrite. This branch also runs when just one of the two could be read, which keeps
    // origin and expansion from the same source.
    const auto stored = table.ProjectRows(projectId_);
    for (const QString& column : {QStringLiteral("GridOriginY"), QStringLiteral("GridExpansion")})
      if (!stored->Eof() && StateTable::Has(*stored, column)) row.insert(column, stored->Value(column));
  }
  row.insert(QStringLiteral("Template"), state.Template);
  row.insert(QStringLiteral("CylinderScale"), double(cylinderScale));
  row.insert(QStringLiteral("MapZoom"), double(mapZoom));
  row.insert(QStringLiteral("PolyLighting"), state.PolyLighting);
  // Without options the row goes out with the template, scale, zoom, lighting and grid values
  // alone.
  if (const tagDisplayOptions* o = state.Options) {
    for (const SwitchColumn& s : kSwitches) row.insert(QLatin1String(s.column), o->*s.field);
    for (const ColorColumn& c : kColors) row.insert(QLatin1String(c.column), int(o->*c.field));
    row.insert(QStringLiteral("StrataOutlineColor"), int(o->StrataOutline.Color));
    row.insert(QStringLiteral("StrataOutlineWidth"), o->StrataOutline.Width);
    row.insert(QStringLiteral("BoreholeOutlineColor"), int(o->BoreholeOutline.Color));
    row.insert(QStringLiteral("BoreholeOutlineWidth"), o->BoreholeOutline.Width);
    row.insert(QStringLiteral("XSecLabelPos"), o->XSecLabelPos);
    // Written with its sign, the form LoadSceneState expects.
    row.insert(QStringLiteral("BoreholeSymbolSize"), o->BoreholeSymbolFont.lfHeight);
    for (const FontColumns& f : kFonts) WriteFont(row, f.prefix, o->*f.field);
  }
  // A project has a single row here, and the readers look at the first one only.
  table.Rewrite(projectId_, {row});
  return true;
}

} // namespace fence3d
