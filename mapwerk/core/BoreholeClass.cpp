/*
 * Draws the boreholes on the map, finds the one near a point and passes edit and add requests to
 * the log program. DrawAll turns collars into output pixels and sends a borehole one of three
 * ways: left out because it misses the clip, set from kept stamps, or drawn on the canvas. HitTest
 * leaves its find in HitIndex, which EditInLodrin takes as the borehole to open. Both program
 * commands start the program themselves or send a message to the main form, depending on
 * MainProgramHost. Without MapClass nothing is drawn or hit.
 */
#include "BoreholeClass.h"

#include "MapHost.h"

#include "Dialogs.h"
#include "FontRec.h"
#include "MapClass.h"
#include "MapWindowServices.h"
#include "MessageNumbers.h"
#include "RegIniFile.h"
#include "TextStamper.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <cmath>
#include <exception>
#include <utility>

namespace mapwerk {

namespace {

// DrawAll forces this face on both symbol fonts, so the Name stored in those two records has no
// effect on the drawn symbols.
const QString kSymbolFace = QStringLiteral("Vorn Symbols");

TVornFont MakeFont(TColor color, const QString& name, int size) {
  TVornFont f;
  f.Color = color;
  f.Height = 10;
  f.Name = name;
  f.Size = size;
  f.StyleCode = 0;
  return f;
}


// The log program named in the log program's own settings: the folder of
// "Directories"/"Lodrin" + "lodrin4.exe"; empty when no folder is set.
QString LogProgramFromSettings() {
  const plat::TRegIniFile settings(QStringLiteral("Software\\Vorn\\Lodrin4"));
  const QString folder = settings.ReadString(QStringLiteral("Directories"), QStringLiteral("Lodrin"), QString());
  if (folder.isEmpty()) return QString();
  // The path is not checked here; callers test that it is a regular file before using it.
  return QDir(folder).filePath(QStringLiteral("lodrin4.exe"));
}

void ErrorBox(const QString& text) {
  plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
}

// The one-character text of a well symbol: the character of the code's low
// byte. A code whose low byte is 0 names no symbol: nothing is drawn (the
// character 0 would come out as the font's box for a missing glyph).
QString SymbolText(std::int32_t code) {
  // Codes that differ only above the low byte give the same character: 299 is 256 + 43 and so
  // gives the same one as 43.
  const ushort c = ushort(code & 0xFF);
  return c == 0 ? QString() : QString(QChar(c));
}

// Collar or survey point in output pixels.
QPoint OutputPixel(const TMapClass& map, double x, double y, const SOutputScale& s) {
  // Truncation toward zero happens once, after scaling and offset: screen 101 at scale 1.5 with
  // offset 4 is 155.5 and becomes 155.
  return QPoint(int(std::trunc(map.WorldToScreen(x, true) * s.ScaleX + s.OffsetX)),
                int(std::trunc(map.WorldToScreen(y, false) * s.ScaleY + s.OffsetY)));
}

// The size passed in replaces the record's own and is at least 1, so a small zoom that truncates
// the size to 0 still gives a usable font. A null face keeps the record's name.
void ApplyFont(plat::Canvas& canvas, const TVornFont& rec, int size, const QString* face) {
  plat::TFont font = canvas.Font();
  FontFromFontRec(rec, font);
  font.SetSize(std::max(1, size));
  if (face) font.Name = *face;
  canvas.SetFont(font);
}

} // namespace

// Fits the tick offsets to the trace's direction in output pixels, where y grows downward, and
// returns the quadrant: 1 up right, 2 up left, 3 down left, 4 down right; a level trace counts as
// down. The offsets come in non-negative. For a trace of (10, 10) the offsets (2, 2) become (2,
// -2), which is perpendicular to it; for (10, -10) they already are and stay as they come.
int TraceQuadrant(int dx, int dy, int& a, int& b) {
  const bool sameSign = (dx > 0 && dy > 0) || (dx < 0 && dy < 0);
  if (sameSign) b = -b;
  if (dy < 0) return dx > 0 ? 1 : 2;
  return dx > 0 ? 4 : 3;
}

// Selected symbols start larger than plain ones, 10 against 8; DrawAll doubles both, so at zoom 1
// they are set at 20 and 16.
TBoreholeClass::TBoreholeClass()
    : SymbolFont(MakeFont(0, kSymbolFace, 8)),
      SelSymbolFont(MakeFont(0, kSymbolFace, 10)),
      LabelFont(MakeFont(0, QStringLiteral("Arial"), 8)),
      SelLabelFont(MakeFont(0x00FF0000, QStringLiteral("Arial"), 8)) {
  HitCursor = MapCursor::HandPoint;
}

// Blanks around either ID are ignored, but letter case counts. DrawAll builds its set of selected
// IDs with the same trimming, and the two have to agree.
bool TBoreholeClass::IsSelectedId(const QString& id) const {
  const QString wanted = id.trimmed();
  for (const QString& s : SelectedIds)
    if (s.trimmed() == wanted) return true;
  return false;
}

// ---- drawing -----------------------------------------------------------

void TBoreholeClass::DrawAll(plat::Canvas& canvas, SOutputScale scale, double zoom) {
  // Lines have to replace the pixels below them, not combine with them as in the raster modes used
  // for rubber bands.
  canvas.Pen().SetMode(plat::pmCopy);
  if (!MapClass) return;
  const double k = zoom;
  // Half the length of the tick across a trace's end, at least 1 pixel so that the tick survives a
  // small zoom: 0.4 gives 0.8, which truncates to 0 and is raised to 1.
  int tick = int(std::trunc(2.0 * k));
  if (tick == 0) tick = 1;

  // The four fonts (symbol and number, plain and selected) as each
  // borehole sets them on the canvas: made once, with the heights of their
  // cells. The canvas keeps its font until a borehole is drawn.
  const plat::TFont before = canvas.Font();
  auto fontOf = [&](const TVornFont& rec, int size, const QString* face) {
    ApplyFont(canvas, rec, size, face);
    return canvas.Font();
  };
  // In these arrays and the later ones index 0 is plain and 1 is selected. Symbols are set at
  // twice their stored size and numbers at the stored size: with 8 for both and zoom 1.5 that is
  // 24 and 12.
  const plat::TFont symbolFonts[2] = {fontOf(SymbolFont, int(std::trunc(SymbolFont.Size * 2 * k)), &kSymbolFace),
                                      fontOf(SelSymbolFont, int(std::trunc(SelSymbolFont.Size * 2 * k)), &kSymbolFace)};
  const plat::TFont labelFonts[2] = {fontOf(LabelFont, int(std::trunc(LabelFont.Size * k)), nullptr),
                                     fontOf(SelLabelFont, int(std::trunc(SelLabelFont.Size * k)), nullptr)};
  int symbolHeights[2], labelHeights[2];
  for (int i = 0; i < 2; ++i) {
    canvas.SetFont(symbolFonts[i]);
    symbolHeights[i] = canvas.TextHeight(QString());
    canvas.SetFont(labelFonts[i]);
    labelHeights[i] = canvas.TextHeight(QString());
  }
  canvas.SetFont(before);

  // Trimmed once into a set, so that the loop over the boreholes does not search the whole
  // selection list for each of them.
  QSet<QString> selectedIds;
  if (UseSelection)
    for (const QString& id : SelectedIds) selectedIds.insert(id.trimmed());
  // Symbol texts by low byte, filled on first use. The array outlives the lambdas that hand out
  // references into it.
  QString symbols[256];
  auto symbolOf = [&](std::int32_t code) -> const QString& {
    QString& s = symbols[code & 0xFF];
    if (s.isEmpty()) s = SymbolText(code);
    return s;
  };

  // Only the boreholes whose symbol and number reach into the clip are
  // drawn; the others would leave no pixel. A margin of a whole cell covers
  // glyphs that reach past their cell.
  // Texts placed by their top-left corner only (the canvas's default).
  const bool clipped = canvas.HasClipRgn() && canvas.TextAlign() == (plat::TA_LEFT | plat::TA_TOP);
  const QRect clip = clipped ? canvas.ClipRgn().boundingRect() : QRect();
  // Tells whether an upright borehole surely misses the clip. A deviated one is never left out
  // here, because its trace may cross the clip while its collar lies far outside.
  auto outside = [&](const SLog& b, QPoint collar, int sel) {
    if (!clipped || (b.DevSurvey.Deviated && !b.DevSurvey.Readings.empty())) return false;
    const int hs = symbolHeights[sel] / 2, hl = labelHeights[sel] / 2;
    const int margin = std::max(symbolHeights[sel], labelHeights[sel]) + 2;
    // With a symbol height of 20, a number height of 10 and the collar at y 100, the margin is 22
    // and the span runs from 100 - 10 - 5 - 22 = 63 to 110 + 22 = 132.
    const int top = collar.y() - hs - hl - margin;
    const int bottom = std::max(collar.y() - hs + symbolHeights[sel], collar.y() - hs - hl + labelHeights[sel]) + margin;
    if (bottom < clip.top() || top > clip.bottom() || collar.x() - margin > clip.right()) return true;
    // Text runs to the right of the collar, so its width matters only when the collar lies left of
    // the clip. The costlier width measuring is left to that case.
    if (collar.x() + margin >= clip.left()) return false;
    canvas.SetFont(symbolFonts[sel]);
    const int ws = canvas.TextWidth(symbolOf(b.WellSymbol));
    canvas.SetFont(labelFonts[sel]);
    const int wl = canvas.TextWidth(b.BoreholeNumber);
    return collar.x() + std::max(ws, wl) + margin < clip.left();
  };

  // Draws one borehole straight on the canvas. This is the route for deviated holes and for those
  // the stamper cannot take, and it also sets the canvas's final state.
  auto draw = [&](const SLog& b, QPoint collar, int sel) {
    const QString& symbol = symbolOf(b.WellSymbol);
    canvas.SetFont(symbolFonts[sel]);
    const int px = collar.x(), py = collar.y();
    plat::TBrush brush = canvas.Brush();
    brush.Style = plat::bsClear;

    if (!b.DevSurvey.Deviated || b.DevSurvey.Readings.empty()) {
      const int hs = symbolHeights[sel] / 2;
      canvas.SetBrush(brush);
      canvas.TextOut(px, py - hs, symbol);
      canvas.SetFont(labelFonts[sel]);
      const int hl = labelHeights[sel] / 2;
      // The number is centred on the top edge of the symbol's cell: with heights 20 and 12 the
      // symbol starts 10 pixels above the collar and the number 16. The stamped route uses the
      // same offsets and has to stay in step.
      canvas.TextOut(px, py - (hs + hl), b.BoreholeNumber);
      return;
    }

    // Deviated: the plan trace from the collar to the last reading with a
    // tick across its end.
    const SReadingPoint& end = b.DevSurvey.Readings.back();
    // Slope of the trace in map units. A trace running straight along Y would divide by zero, so a
    // huge slope stands in, which gives a tick angle of practically 0.
    const double m = end.X == b.X ? 999999999999.0 : (end.Y - b.Y) / (end.X - b.X);
    // Angle in degrees of the perpendicular to the trace, from 0 to 90; the sign is settled later
    // by TraceQuadrant. Slope 1 gives 45, and slope 0 is taken apart because -1/m would divide by
    // zero.
    const double phi = m == 0.0 ? 90.0 : std::fabs(std::atan(-1.0 / m)) * 180.0 / M_PI;
    const QPoint e = OutputPixel(*MapClass, end.X, end.Y, scale);
    canvas.Pen().SetWidth(int(std::trunc(k)));
    canvas.DrawLine(px, py, e.x(), e.y());
    // At 45 degrees with a tick of 4 both offsets are 2.83, truncated to 2. They are made
    // non-negative because TraceQuadrant sets the sign itself.
    int ta = std::abs(int(std::trunc(std::cos(phi * M_PI / 180.0) * tick)));
    int tb = std::abs(int(std::trunc(std::sin(phi * M_PI / 180.0) * tick)));
    const int q = TraceQuadrant(e.x() - px, e.y() - py, ta, tb);
    canvas.DrawLine(e.x(), e.y(), e.x() + ta, e.y() + tb);
    canvas.DrawLine(e.x(), e.y(), e.x() - ta, e.y() - tb);

    const int hs = symbolHeights[sel] / 2;
    canvas.SetBrush(brush);
    canvas.TextOut(px, py - hs, symbol);

    canvas.SetFont(labelFonts[sel]);
    const int th = labelHeights[sel], tw = canvas.TextWidth(b.BoreholeNumber);
    // A number height of 12 and a half symbol height of 8 give 9 + 8 = 17 pixels between the
    // collar and the top of the number.
    const int off = int(std::trunc(int(std::trunc(0.75 * th)) + hs));
    const int x = px - int(std::trunc(0.5 * tw));
    // The number goes on the side of the collar away from the trace: above it when the trace runs
    // down or level (quadrants 3 and 4), below it when it runs up.
    canvas.TextOut(x, q >= 3 ? py - off : py + off, b.BoreholeNumber);
  };

  // Upright boreholes on a plain picture have their symbol and number set
  // as stamps, kept from drawing to drawing while the fonts and the list
  // stay the same.
  TTextStamper stamper(canvas);
  const TBoreholeList& list = std::as_const(Boreholes);
  bool stampsKept[2] = {false, false};
  QRgb symbolInks[2] = {0, 0}, labelInks[2] = {0, 0};
  // Returns false when the borehole has to be drawn on the canvas instead. Both stamps are made
  // ready before either is put, so a false result leaves no symbol behind without its number.
  auto stamped = [&](const SLog& b, std::size_t i, QPoint collar, int sel) {
    if (!stamper.Usable() || (b.DevSurvey.Deviated && !b.DevSurvey.Readings.empty())) return false;
    // Done once per drawing for each of plain and selected, and only when a borehole needs it. The
    // symbol stamps are indexed by low byte, hence 256; the number stamps by place in the list, so
    // their key also carries the list's data, size and write count.
    if (!stampsKept[sel]) {
      symbolStamps_[sel].Keep(stamper.KeyOf(symbolFonts[sel], nullptr, 256, 0));
      labelStamps_[sel].Keep(stamper.KeyOf(labelFonts[sel], list.data(), list.size(), list.Writes()));
      symbolInks[sel] = stamper.InkOf(symbolFonts[sel]);
      labelInks[sel] = stamper.InkOf(labelFonts[sel]);
      stampsKept[sel] = true;
    }
    TTextStamp& symbol = symbolStamps_[sel][std::size_t(b.WellSymbol & 0xFF)];
    if (!stamper.Ready(symbolStamps_[sel], symbol, symbolFonts[sel], symbolOf(b.WellSymbol))) return false;
    TTextStamp& label = labelStamps_[sel][i];
    if (!stamper.Ready(labelStamps_[sel], label, labelFonts[sel], b.BoreholeNumber)) return false;
    const int hs = symbolHeights[sel] / 2, hl = labelHeights[sel] / 2;
    stamper.Put(symbolStamps_[sel], symbol, collar.x(), collar.y() - hs, symbolInks[sel]);
    stamper.Put(labelStamps_[sel], label, collar.x(), collar.y() - (hs + hl), labelInks[sel]);
    return true;
  };

  // The last borehole decides the state the canvas is left in: when it was
  // left out or stamped, the canvas draws it at the end (clipped away, or
  // the same pixels once more).
  const SLog* last = nullptr;
  QPoint lastCollar;
  int lastSel = 0;
  bool lastOwed = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const SLog& b = list[i];
    bool selected = false;
    if (UseSelection) {
      selected = selectedIds.contains(b.BoreholeNumber.trimmed());
      // With the selection in use, ShowAllBoreholes lets everything through and
      // ShowSelectedBoreholes only the selected ones; with neither set nothing is drawn. Without
      // the selection all are drawn in the plain fonts.
      if (!(ShowAllBoreholes || (ShowSelectedBoreholes && selected))) continue;
    }
    const int sel = selected ? 1 : 0;
    const QPoint collar = OutputPixel(*MapClass, b.X, b.Y, scale);
    // Noted before the clip test, so that a borehole outside the clip can still be the one that
    // decides the final canvas state.
    last = &b;
    lastCollar = collar;
    lastSel = sel;
    if (outside(b, collar, sel)) {
      lastOwed = true;
      continue;
    }
    lastOwed = stamped(b, i, collar, sel);
    if (!lastOwed) draw(b, collar, sel);
  }
  if (last && lastOwed) draw(*last, lastCollar, lastSel);
}

// ---- hit test ----------------------------------------------------------

int TBoreholeClass::HitTest(QPoint point) {
  if (!MapClass) return kNoHit;
  // The pick radius follows the transform's own pen, whose width stays 1.
  constexpr int kPenWidth = 1;
  // Zoom 3.7 gives a radius of 3 pixels.
  const int r = int(std::trunc(kPenWidth * MapClass->ZoomFactor));
  // The grid has to follow the present list and transform before it is asked for a point.
  hitGrid_.Update(std::as_const(Boreholes), *MapClass);
  const int i = hitGrid_.FirstWithin(point, r);
  if (i < 0) return kNoHit;
  // Cursor, status text and HitIndex are set on a hit only; a miss leaves them as they were.
  HitCursor = MapCursor::HandPoint;
  StatusText = QStringLiteral("Open Borehole in Lodrin -- Double Click");
  HitIndex = i;
  return i;
}

// ---- the log program ---------------------------------------------------

bool TBoreholeClass::Launch(const QString& program, const QStringList& arguments) const {
  // A StartProgram hook takes the place of the real start, and gets the call even when the program
  // file does not exist.
  if (StartProgram) return StartProgram(program, arguments);
  if (!QFileInfo(program).isFile()) return false;
  return StartMapProgram(program, arguments);
}

// Does nothing when HitIndex names no borehole in the list. A program path that does not exist
// falls back to the one in the log program's settings.
void TBoreholeClass::EditInLodrin(const QString& logProgram, const QString& projectId) {
  if (HitIndex < 0 || HitIndex >= int(Boreholes.size())) return;
  try {
    const QString id = std::as_const(Boreholes)[std::size_t(HitIndex)].BoreholeNumber;
    if (plat::MessageBox(QStringLiteral("Edit borehole ") + id + QStringLiteral(" in Lodrin?"),
                         QStringLiteral("Edit Borehole"), plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
      return;
    if (MainProgramHost) {
      QString program = logProgram;
      if (program.isEmpty() || !QFileInfo::exists(program)) {
        program = LogProgramFromSettings();
        if (program.isEmpty() || !QFileInfo(program).isFile()) {
          ErrorBox(QStringLiteral("Cannot find Lodrin program."));
          return;
        }
      }
      if (!Launch(program, {projectId, id})) ErrorBox(QStringLiteral("Cannot open Lodrin program."));
    } else {
      // The message carries the address of this local record, which lasts because SendMessage
      // returns only after the message is handled; a receiver that needs the ID later has to copy
      // it.
      tagSTRING text{id};
      if (const plat::HWND host = ApplicationMainForm())
        plat::SendMessage(host, WM_LOGHOST_EDITBOREHOLE, 0, reinterpret_cast<plat::LPARAM>(&text));
    }
  } catch (const std::exception&) {
    ErrorBox(QStringLiteral("Error opening Lodrin program."));
  }
}

// Takes a screen position, asks for confirmation and then for the borehole's data, hands the data
// to the log program and adds the borehole to the map's own list. Refusing either question changes
// nothing.
void TBoreholeClass::StartNew(const QString& logProgram, const QString& projectId, float x, float y) {
  try {
    if (plat::MessageBox(QStringLiteral("Are you sure you want to add a new Borehole in Lodrin?"),
                         QStringLiteral("Add Borehole"), plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
      return;
    QString program = logProgram;
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
      program = LogProgramFromSettings();
      if (program.isEmpty() || !QFileInfo(program).isFile()) {
        ErrorBox(QStringLiteral("Cannot find Lodrin program."));
        return;
      }
    }

    SNewBorehole entry;
    if (MapClass) {
      const double mx = MapClass->ScreenToWorld(int(std::trunc(x)), true);
      const double my = MapClass->ScreenToWorld(int(std::trunc(y)), false);
      // Rounded to two decimals by way of text, so the entry starts with 1234.57 for 1234.5678.
      // Without a transform both coordinates stay 0.
      entry.XCoord = QString::number(mx, 'f', 2).toDouble();
      entry.YCoord = QString::number(my, 'f', 2).toDouble();
    }
    entry.Depth = 0.0;
    entry.Elevation = 0.0;
    entry.SymbolCode = 43;
    // The object's own hook goes before the window service; when neither is set, the entry counts
    // as cancelled.
    const auto& ask = AskNewBorehole ? AskNewBorehole : MapWindowServices().NewBorehole;
    const bool ok = ask && ask(entry);
    if (!ok) return;

    const QString id = entry.BoreholeID.trimmed();
    // Up to 15 significant digits, with a point as decimal separator whatever the locale. Both
    // routes below pass these same texts.
    const QString tx = QString::number(entry.XCoord, 'g', 15);
    const QString ty = QString::number(entry.YCoord, 'g', 15);
    const QString td = QString::number(entry.Depth, 'g', 15);
    const QString te = QString::number(entry.Elevation, 'g', 15);
    const QString ts = QString::number(entry.SymbolCode);
    if (MainProgramHost) {
      // The arguments go by position: project, ID, X, Y, depth, elevation, symbol code.
      if (!Launch(program, {projectId, id, tx, ty, td, te, ts})) ErrorBox(QStringLiteral("Cannot open Lodrin program."));
    } else {
      tagMAPADDBOREHOLE add{id, tx, ty, td, te, ts};
      if (const plat::HWND host = ApplicationMainForm())
        plat::SendMessage(host, WM_LOGHOST_ADDBOREHOLE, 0, reinterpret_cast<plat::LPARAM>(&add));
    }

    SLog b;
    b.BoreholeNumber = id;
    b.X = entry.XCoord;
    b.Y = entry.YCoord;
    b.WellSymbol = entry.SymbolCode;
    b.Depth = entry.Depth;
    b.Elevation = entry.Elevation;
    // Added at the end, so indices already held, such as HitIndex, still name the same boreholes.
    Boreholes.push_back(b);
  } catch (const std::exception&) {
    ErrorBox(QStringLiteral("Error opening Lodrin program."));
  }
}

// ---- traces ------------------------------------------------------------

void TBoreholeClass::CalculateTraces() {
  for (SLog& b : Boreholes) {
    if (b.DevSurvey.Deviated) {
      // A deviated hole's trace takes its points from the survey readings alone; the collar is not
      // added to them.
      for (const SReadingPoint& r : b.DevSurvey.Readings) b.Trace.push_back({r.X, r.Y, r.Z, r.TDepth});
    } else {
      // An upright hole needs just two points, collar and bottom: elevation 100 and depth 30 give
      // Z 100 at depth 0 and Z 70 at depth 30.
      b.Trace.push_back({b.X, b.Y, b.Elevation, 0.0});
      b.Trace.push_back({b.X, b.Y, b.Elevation - b.Depth, b.Depth});
    }
  }
}

} // namespace mapwerk
