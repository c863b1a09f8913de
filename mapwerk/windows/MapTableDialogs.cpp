/*
 * Runs each table dialog modally on a copy of the caller's list and copies the result back only on
 * OK. The functions share RunTable, which hands over the list and the start index, shows the form
 * and fetches the edited list. For lines, rectangles, ellipses, bitmaps and north arrows, an empty
 * list is first replaced by a temporary one holding a default record, so the user has something to
 * edit. Paragraphs, polylines and polygons open on the empty list itself.
 */
#include "MapTableDialogs.h"

#include "Dialogs.h"
#include "LocationMapBitmapForm.h"
#include "LineForm.h"
#include "NorthArrowForm.h"
#include "ParagraphForm.h"
#include "PolygonForm.h"
#include "PolylineForm.h"
#include "LocationMapEllipseForm.h"
#include "LocationMapRectangleForm.h"

#include <QLineEdit>
#include <algorithm>

namespace mapwerk {

namespace {

// The start index inside the list (0 for an empty one).
int StartIndex(int index, std::size_t count) {
  // Tested first because std::clamp needs a lower bound no greater than the upper one, and an
  // empty list would give 0 and -1. With three records, -1 becomes 0 and 7 becomes 2.
  if (count == 0) return 0;
  return std::clamp(index, 0, int(count) - 1);
}

// Shows the dialog on a copy of items; on OK the edited copy replaces items.
template <class Form, class Record> bool RunTable(Form& form, std::vector<Record>& items, int startIndex) {
  // Both fields are set before ShowModal, since the form displays its current record as soon as it
  // is shown.
  form.Items = items;
  form.CurrentIndex = StartIndex(startIndex, items.size());
  if (plat::ShowModal(form) != plat::mrOk) return false;
  // Replaces the whole list, so insertions and deletions come over too, and the list may end up
  // empty.
  items = form.Items;
  return true;
}

} // namespace

bool EditMapLines(std::vector<SLocLine>& items, int startIndex) {
  TLineForm form;
  if (items.empty()) {
    SLocLine first;
    first.Pen = TVornPen{clBlack, psSolid, 1};
    first.Arrow = false;
    first.ArrowPosition = 0;
    first.ArrowSize = 8;
    // The default line lives in a list of its own: after Cancel the caller's list is still empty,
    // and after OK it receives whatever the user left in the seeded one.
    std::vector<SLocLine> seeded{first};
    if (!RunTable(form, seeded, 0)) return false;
    items = seeded;
    return true;
  }
  return RunTable(form, items, startIndex);
}

namespace {
// Rectangles and ellipses use the same record type, so one function seeds and runs both; the form
// type decides which dialog appears. The first record gets a black pen and a white fill, like the
// controls' defaults in the rectangle dialog.
template <class Form>
bool EditBoxes(Form& form, std::vector<SDRectangle>& items, int startIndex) {
  if (items.empty()) {
    SDRectangle first;
    first.Pen = TVornPen{clBlack, psSolid, 1};
    first.FillColor = clWhite;
    std::vector<SDRectangle> seeded{first};
    if (!RunTable(form, seeded, 0)) return false;
    items = seeded;
    return true;
  }
  return RunTable(form, items, startIndex);
}
} // namespace

bool EditMapRectangles(std::vector<SDRectangle>& items, int startIndex) {
  TLocationMapRectangleForm form;
  return EditBoxes(form, items, startIndex);
}

bool EditMapEllipses(std::vector<SDRectangle>& items, int startIndex, TPrefer& prefs) {
  TLocationMapEllipseForm form;
  // The preferences have to be in the form before it runs, because its colour chooser is seeded
  // from them.
  form.Prefs = prefs;
  return EditBoxes(form, items, startIndex);
}

bool EditMapParagraphs(std::vector<SParaTextDouble>& items, int startIndex, TPrefer& prefs, bool pageSwitch) {
  TParagraphForm form(nullptr, pageSwitch);
  form.Prefs = prefs;
  // No default record is made, so an empty list starts at index 0 with nothing current until the
  // user inserts one.
  return RunTable(form, items, startIndex);
}

bool EditMapBitmaps(std::vector<SDBitmap>& items, int startIndex) {
  TLocationMapBitmapForm form;
  // "0" marks a file name not yet given, as in the position cells; the seeded record below carries
  // the same mark.
  form.FileName->setText(QStringLiteral("0"));
  if (items.empty()) {
    SDBitmap first;
    first.FileName = QStringLiteral("0");
    first.Stretch = true;
    first.AspectRatio = true;
    std::vector<SDBitmap> seeded{first};
    if (!RunTable(form, seeded, 0)) return false;
    items = seeded;
    return true;
  }
  return RunTable(form, items, startIndex);
}

bool EditMapNorthArrows(std::vector<SArrow>& items, int startIndex, TPrefer& prefs) {
  TNorthArrowForm form;
  form.Prefs = prefs;
  if (items.empty()) {
    SArrow first;
    first.Size = 10;
    first.Azimuth = 0;
    first.Code = 1;
    std::vector<SArrow> seeded{first};
    if (!RunTable(form, seeded, 0)) return false;
    items = seeded;
    return true;
  }
  return RunTable(form, items, startIndex);
}

bool EditMapPolylines(std::vector<SRealPolyline>& items, int startIndex) {
  TPolylineForm form;
  return RunTable(form, items, startIndex);
}

bool EditMapPolygons(std::vector<SRealPolygon>& items, int startIndex, TPrefer& prefs) {
  TPolygonForm form;
  form.Prefs = prefs;
  // Leaves before the colours are copied, so Cancel keeps prefs as it was, even if colours were
  // chosen in the dialog.
  if (!RunTable(form, items, startIndex)) return false;
  // The polygons' caller keeps the custom colours chosen in the dialog.
  prefs.CustomColors = form.Prefs.CustomColors;
  return true;
}

} // namespace mapwerk
