// The table dialogs of the map's objects, driven through their entry points
// as the collections call them: a person is replaced by answerers that work
// the form's controls, answer message boxes, colours and files.
#include "LocationMapBitmapForm.h"
#include "LineForm.h"
#include "NorthArrowForm.h"
#include "ParagraphForm.h"
#include "PolygonForm.h"
#include "PolylineForm.h"
#include "LocationMapEllipseForm.h"
#include "LocationMapRectangleForm.h"
#include "MapTableDialogs.h"

#include "BitmapClass.h"
#include "Canvas.h"
#include "Dialogs.h"
#include "MapClass.h"
#include "Messages.h"
#include "Help.h"
#include "ScopedAnswerers.h"
#include "Shape.h"
#include "RadioGroup.h"
#include "RichTextSamples.h"
#include "RichTextToolBar.h"
#include "Rtf.h"
#include "StringGrid.h"
#include "TestSupport.h"

#include <QAction>
#include <QWidgetAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace mapwerk;

namespace {

// A person at the desk: works the one table dialog, records message boxes
// and answers them, picks colours and files.
struct Desk {
  // Collects the boxes over all calls of Run on this desk. Run does not clear it, so a test that
  // uses a desk twice clears it before counting again.
  std::vector<plat::MessageRequest> messages;
  // Given to each box, whatever it asks. It is read when the box appears, so setting it before Run
  // is enough.
  int messageAnswer = plat::IDOK;
  // An empty value plays a person who cancels the colour chooser.
  std::optional<TColor> colour;
  std::function<void()> onColour; // runs while the colour chooser is open
  QString file;
  bool stillOpen = false; // the dialog was open when the work was done

  // Installs the answerers and then makes the call that opens the dialog; the work runs inside
  // that call, while the dialog stands. A dialog of a class other than Form is cancelled without
  // running the work. The handler returns mrNone, so it gives no verdict of its own and the
  // outcome comes from the button the work clicked. The result is what the entry point returned:
  // true for a confirmed list.
  template <class Form> bool Run(std::function<void(Form&)> work, std::function<bool()> call) {
    plat::ScopedAnswerers scope(
        [this](const plat::MessageRequest& r) {
          messages.push_back(r);
          return messageAnswer;
        },
        [this, work](QDialog& shown) {
          auto* form = dynamic_cast<Form*>(&shown);
          if (!form) return int(plat::mrCancel);
          work(*form);
          // Read after the work but before the handler returns, so it tells a refused OK, which
          // leaves the form standing, from an accepted one.
          stillOpen = form->isVisible();
          return int(plat::mrNone);
        },
        [this](const plat::FileDialogRequest&) { return file; },
        [this](TColor) {
          // Runs before the colour is handed back, which lets a test look at or change the
          // chooser's custom colours as if the chooser were open.
          if (onColour) onColour();
          return colour;
        });
    return call();
  }
};

// Takes the column first, like Cell, whereas item takes the row first; the swap happens here. The
// cell must already have an item.
void Type(TStringGrid& grid, int column, int row, const QString& text) { grid.item(row, column)->setText(text); }

// The order of the arguments is that of the grid's rows 1 to 4: left, right, top, bottom.
// DoubleRect lists its members differently: top, bottom, left, right.
SDRectangle Box(float left, float right, float top, float bottom) {
  SDRectangle r;
  r.Rect.Left = left;
  r.Rect.Right = right;
  r.Rect.Top = top;
  r.Rect.Bottom = bottom;
  return r;
}

// Record n has n on all four sides, so any one cell tells which record is shown and where a record
// has moved.
std::vector<SDRectangle> FourBoxes() { return {Box(1, 1, 1, 1), Box(2, 2, 2, 2), Box(3, 3, 3, 3), Box(4, 4, 4, 4)}; }

SLocLine Line(double x1, double y1, double x2, double y2) {
  SLocLine l;
  l.X1 = x1;
  l.Y1 = y1;
  l.X2 = x2;
  l.Y2 = y2;
  return l;
}

SRealPolyline Polyline(std::vector<Point_2D> points) {
  SRealPolyline p;
  p.Points = std::move(points);
  return p;
}

} // namespace

// ---- the skeleton, on rectangles and ellipses --------------------------------

TEST(MapTableDialogs, NavigationStoresTheShownRecordAndOkReturnsTheList) {
  // Run casts the shown dialog to the rectangle form in both rounds. The ellipse dialog has to
  // derive from it, or it would be cancelled and the call would return false.
  for (const bool ellipses : {false, true}) {
    SCOPED_TRACE(ellipses ? "ellipses" : "rectangles");
    std::vector<SDRectangle> items = FourBoxes();
    items[1].FillColor = 0x123456;
    Desk desk;
    TPrefer prefs;
    const bool ok = desk.Run<TLocationMapRectangleForm>(
        [](TLocationMapRectangleForm& f) {
          EXPECT_EQ(f.Grid->Cell(1, 1), "2.00"); // started at index 1
          EXPECT_EQ(f.FillColorRect->BrushColor(), 0x123456);
          Type(*f.Grid, 1, 1, "12.5");
          f.NextBtn->click();
          EXPECT_EQ(f.CurrentIndex, 2);
          // Items is the dialog's working copy. The typed value is there as soon as the move has
          // stored it, while the caller's list changes only on OK.
          EXPECT_EQ(f.Items[1].Rect.Left, 12.5f);
          f.EndBtn->click();
          f.NextBtn->click(); // on the last one: stores and stays
          EXPECT_EQ(f.CurrentIndex, 3);
          f.StartBtn->click();
          f.PrevBtn->click();
          EXPECT_EQ(f.CurrentIndex, 0);
          // Typed without a move afterwards: OK itself has to store the record on show. Row 4 is
          // the bottom side.
          Type(*f.Grid, 1, 4, "-7");
          f.OkBtn->click();
        },
        [&] { return ellipses ? EditMapEllipses(items, 1, prefs) : EditMapRectangles(items, 1); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(items[1].Rect.Left, 12.5f);
    EXPECT_EQ(items[0].Rect.Bottom, -7.0f);
    EXPECT_TRUE(desk.messages.empty());
  }
}

TEST(MapTableDialogs, RefusedStoreBlocksTheAction) {
  std::vector<SDRectangle> items = FourBoxes();
  Desk desk;
  const bool ok = desk.Run<TLocationMapRectangleForm>(
      [&](TLocationMapRectangleForm& f) {
        // An empty cell: silent refusal, nothing moves, nothing is added.
        Type(*f.Grid, 1, 2, "");
        // Moving, inserting and confirming first store the shown record, so one refused store
        // stops all three.
        f.NextBtn->click();
        f.InsertBtn->click();
        EXPECT_EQ(f.CurrentIndex, 0);
        EXPECT_EQ(f.Count(), 4);
        EXPECT_TRUE(desk.messages.empty());
        f.OkBtn->click();
        EXPECT_TRUE(f.isVisible());
        // A cell that is no number: reported, the record keeps every value.
        Type(*f.Grid, 1, 1, "55");
        Type(*f.Grid, 1, 2, "abc");
        f.NextBtn->click();
        EXPECT_EQ(f.CurrentIndex, 0);
        // The 55 in the first cell was a good number, yet it is not stored either: a record takes
        // its new values only when the whole set can be read.
        EXPECT_EQ(f.Items[0].Rect.Left, 1.0f);
        ASSERT_EQ(desk.messages.size(), 1u);
        EXPECT_EQ(desk.messages[0].text, "'abc' is not a valid floating point value");
        // Leaving the grid turns it into "0", which then stores.
        f.GridExit();
        // Leaving the grid repairs the unreadable cell, so the same move that was refused above
        // goes through now.
        EXPECT_EQ(f.Grid->Cell(1, 2), "0");
        f.NextBtn->click();
        EXPECT_EQ(f.CurrentIndex, 1);
        f.CancelBtn->click();
      },
      [&] { return EditMapRectangles(items, 0); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(items[0].Rect.Left, 1.0f);
}

TEST(MapTableDialogs, InsertAndDelete) {
  std::vector<SDRectangle> items = FourBoxes();
  Desk desk;
  const bool ok = desk.Run<TLocationMapRectangleForm>(
      [](TLocationMapRectangleForm& f) {
        // Deleting the second of four: the last takes its place, the one
        // that followed the deleted one is shown.
        f.DeleteBtn->click();
        ASSERT_EQ(f.Count(), 3);
        // The values 1, 2, 3, 4 become 1, 4, 3. The shown index goes to 2, where the 3 that used
        // to follow the deleted record still stands.
        EXPECT_EQ(f.Items[1].Rect.Left, 4.0f);
        EXPECT_EQ(f.CurrentIndex, 2);
        EXPECT_EQ(f.Grid->Cell(1, 1), "3.00");
        // Insert appends a record and shows "0" in every cell.
        f.InsertBtn->click();
        EXPECT_EQ(f.Count(), 4);
        EXPECT_EQ(f.CurrentIndex, 3);
        // An inserted record reads "0", not the "0.00" of a stored value, so the two can be told
        // apart by their text.
        for (int row = 1; row <= 4; ++row) EXPECT_EQ(f.Grid->Cell(1, row), "0");
        EXPECT_EQ(f.FillColorRect->BrushColor(), clWhite);
        Type(*f.Grid, 1, 2, "9");
        f.OkBtn->click();
      },
      [&] { return EditMapRectangles(items, 1); });
  ASSERT_TRUE(ok);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].Rect.Left, 4.0f);
  // Only the right side was typed; the other cells still read "0" and are stored as zero.
  EXPECT_EQ(items[3].Rect.Right, 9.0f);
  EXPECT_EQ(items[3].Pen.Width, 1);
}

// Deletes, inserts and stores an edit, all in the working copy, and then cancels. The caller's
// four records must come back in their old order with their old values.
TEST(MapTableDialogs, CancelDiscardsInsertedDeletedAndEditedRecords) {
  std::vector<SDRectangle> items = FourBoxes();
  Desk desk;
  const bool ok = desk.Run<TLocationMapRectangleForm>(
      [](TLocationMapRectangleForm& f) {
        f.DeleteBtn->click();
        f.InsertBtn->click();
        f.InsertBtn->click();
        Type(*f.Grid, 1, 1, "77");
        // The move stores the 77 in the working copy, so Cancel has an edit already stored to
        // throw away.
        f.StartBtn->click();
        f.CancelBtn->click();
      },
      [&] { return EditMapRectangles(items, 0); });
  EXPECT_FALSE(ok);
  ASSERT_EQ(items.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(items[std::size_t(i)].Rect.Left, float(i + 1));
}

// Deleting the last record leaves the dialog open on an empty list. OK then returns true with no
// records, so the deletion counts as a confirmed change.
TEST(MapTableDialogs, DeletingTheOnlyRecordEmptiesTheCollectionOnOk) {
  std::vector<SDRectangle> items{Box(5, 6, 7, 8)};
  Desk desk;
  const bool ok = desk.Run<TLocationMapRectangleForm>(
      [](TLocationMapRectangleForm& f) {
        f.DeleteBtn->click();
        EXPECT_EQ(f.Count(), 0);
        EXPECT_EQ(f.Grid->Cell(1, 1), "0");
        f.NextBtn->click(); // nothing to do
        // Pressed with no record to take a pen from; the dialog must stay usable so that OK can
        // follow.
        f.LineStyleBtn->click();
        f.OkBtn->click();
      },
      [&] { return EditMapRectangles(items, 0); });
  EXPECT_TRUE(ok);
  EXPECT_TRUE(items.empty());
}

// Opening on nothing creates a real record, shown as "0.00", and a plain OK keeps it. Polygons and
// paragraphs differ: there the same steps add nothing.
TEST(MapTableDialogs, AnEmptyCollectionShowsOneDefaultRecord) {
  std::vector<SDRectangle> items;
  Desk desk;
  const bool ok = desk.Run<TLocationMapRectangleForm>(
      [](TLocationMapRectangleForm& f) {
        for (int row = 1; row <= 4; ++row) EXPECT_EQ(f.Grid->Cell(1, row), "0.00");
        f.OkBtn->click();
      },
      [&] { return EditMapRectangles(items, 0); });
  ASSERT_TRUE(ok);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Rect, DoubleRect{});
  EXPECT_EQ(items[0].FillColor, clWhite);
  EXPECT_EQ(items[0].Pen.Color, clBlack);
}

TEST(MapTableDialogs, HelpOpensTheTopicOfEachDialog) {
  struct Case {
    const char* name;
    int topic;
    std::function<void(Desk&)> run;
  };
  TPrefer prefs;
  // Works on the common base class, so one function serves all eight dialogs. Cancel closes the
  // form after the help request.
  const auto help = [](TMapTableDialog& f) {
    f.HelpBtn->click();
    f.CancelBtn->click();
  };
  const std::vector<Case> cases = {
      {"lines", 567, [&](Desk& d) { std::vector<SLocLine> v; d.Run<TLineForm>(help, [&] { return EditMapLines(v, 0); }); }},
      {"rectangles", 568, [&](Desk& d) { std::vector<SDRectangle> v; d.Run<TLocationMapRectangleForm>(help, [&] { return EditMapRectangles(v, 0); }); }},
      {"ellipses", 569, [&](Desk& d) { std::vector<SDRectangle> v; d.Run<TLocationMapEllipseForm>(help, [&] { return EditMapEllipses(v, 0, prefs); }); }},
      {"polygons", 570, [&](Desk& d) { std::vector<SRealPolygon> v; d.Run<TPolygonForm>(help, [&] { return EditMapPolygons(v, 0, prefs); }); }},
      {"polylines", 571, [&](Desk& d) { std::vector<SRealPolyline> v; d.Run<TPolylineForm>(help, [&] { return EditMapPolylines(v, 0); }); }},
      {"paragraphs", 572, [&](Desk& d) { std::vector<SParaTextDouble> v; d.Run<TParagraphForm>(help, [&] { return EditMapParagraphs(v, 0, prefs); }); }},
      {"north arrows", 573, [&](Desk& d) { std::vector<SArrow> v; d.Run<TNorthArrowForm>(help, [&] { return EditMapNorthArrows(v, 0, prefs); }); }},
      {"pictures", 574, [&](Desk& d) { std::vector<SDBitmap> v; d.Run<TLocationMapBitmapForm>(help, [&] { return EditMapBitmaps(v, 0); }); }},
  };
  int asked = 0;
  // The handler refers to a local variable, so the previous handler is kept here and put back
  // before the test ends.
  const plat::HelpHandler old = plat::SetHelpHandler([&](int context) { asked = context; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each dialog; otherwise one that asks for no help could pass on the topic of the
    // dialog before it.
    asked = 0;
    Desk desk;
    c.run(desk);
    EXPECT_EQ(asked, c.topic);
  }
  plat::SetHelpHandler(old);
}

// ---- colours -------------------------------------------------------------------

TEST(MapTableDialogs, CustomColoursSeedTheChooserAndAreReadBackAfterAConfirmedChoice) {
  std::vector<SRealPolygon> items(1);
  items[0].Points = {{1, 1}, {2, 2}, {3, 1}};
  TPrefer prefs;
  // Fills all 16 slots with their default texts, so that a slot the user never touched can be
  // recognised afterwards.
  for (int slot = 0; slot < 16; ++slot) prefs.CustomColors[std::size_t(slot)] = prefer::DefaultCustomColor(slot);
  // The digits stand for blue, green and red in that order. Pure green reads the same either way,
  // but the red set in slot 3 below comes back as 0000FF. Slots are lettered from A, so slot 3 is
  // ColorD.
  prefs.CustomColors[0] = "ColorA=00FF00";
  // The custom colours of QColorDialog are shared by the whole program. The grey set here must
  // give way to the preferences while the chooser is open and be back afterwards.
  QColorDialog::setCustomColor(0, Qt::gray); // the program's own list
  Desk desk;
  QColor seen;
  desk.onColour = [&] {
    // Looked up while the chooser is open, the only time the preferences' colours are in the
    // shared list.
    seen = QColorDialog::customColor(0);
    QColorDialog::setCustomColor(3, QColor(255, 0, 0)); // the user defines a colour
  };
  desk.colour = 0xFF0000; // blue
  const bool ok = desk.Run<TPolygonForm>([](TPolygonForm& f) { f.FillColorBtn->click(); f.OkBtn->click(); },
                                         [&] { return EditMapPolygons(items, 0, prefs); });
  ASSERT_TRUE(ok);
  EXPECT_EQ(seen, QColor(0, 255, 0));
  EXPECT_EQ(items[0].FillColor, 0xFF0000);
  EXPECT_EQ(prefs.CustomColors[3], "ColorD=0000FF");
  EXPECT_EQ(prefs.CustomColors[0], "ColorA=00FF00");
  EXPECT_EQ(prefs.CustomColors[5], prefer::DefaultCustomColor(5)); // unset stays unset
  EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::gray));        // the program's list is back

  // A cancelled choice reads nothing back and changes no colour.
  desk.colour.reset();
  // A copy to compare with: the colour set in slot 4 during the cancelled chooser must not reach
  // the preferences.
  TPrefer before = prefs;
  desk.onColour = [] { QColorDialog::setCustomColor(4, QColor(1, 2, 3)); };
  const bool ok2 = desk.Run<TPolygonForm>([](TPolygonForm& f) { f.FillColorBtn->click(); f.OkBtn->click(); },
                                          [&] { return EditMapPolygons(items, 0, prefs); });
  ASSERT_TRUE(ok2);
  EXPECT_EQ(prefs.CustomColors, before.CustomColors);
  EXPECT_EQ(items[0].FillColor, 0xFF0000);
}

// ---- lines ---------------------------------------------------------------------

TEST(MapLineDialog, ZeroLengthLinesAreRefusedComparedAsTexts) {
  struct Case {
    const char *x1, *y1, *x2, *y2;
    bool accepted;
  };
  // The first case has the same texts at both ends and is refused. In the second, 1.00 and 1.0 are
  // the same number but different texts, so it passes. An empty cell is refused with the same
  // message, and zeros are accepted as long as the ends differ.
  const Case cases[] = {
      {"5.00", "2.00", "5.00", "2.00", false},
      {"1.00", "3", "1.0", "3", true}, // different texts: accepted
      {"", "1", "2", "3", false},
      {"0", "0", "4", "4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x1) + " " + c.y1 + " " + c.x2 + " " + c.y2);
    // A second line gives Next somewhere to go, so an accepted store shows as index 1 and a
    // refused one as index 0.
    std::vector<SLocLine> items{Line(0, 0, 10, 10), Line(1, 1, 2, 2)};
    Desk desk;
    desk.Run<TLineForm>(
        [&](TLineForm& f) {
          // In this grid a row is one end of the line and a column one coordinate: column 1 is x,
          // column 2 is y.
          Type(*f.PositionGrid, 1, 1, c.x1);
          Type(*f.PositionGrid, 2, 1, c.y1);
          Type(*f.PositionGrid, 1, 2, c.x2);
          Type(*f.PositionGrid, 2, 2, c.y2);
          f.NextBtn->click();
          EXPECT_EQ(f.CurrentIndex, c.accepted ? 1 : 0);
          f.CancelBtn->click();
        },
        [&] { return EditMapLines(items, 0); });
    if (c.accepted) {
      EXPECT_TRUE(desk.messages.empty());
    } else {
      ASSERT_EQ(desk.messages.size(), 1u);
      EXPECT_EQ(desk.messages[0].text, "The location of the line has not been entered properly.");
      EXPECT_EQ(desk.messages[0].caption, "Error - Line Location");
      EXPECT_EQ(desk.messages[0].flags, unsigned(plat::MB_OK | plat::MB_ICONERROR));
    }
  }
}

// The new line takes pen and arrow from an existing one, but not its position. OK treats an
// inserted line with untouched cells as never made, so of three lines two remain.
TEST(MapLineDialog, NewLinesInheritPenAndArrowAndAnUntouchedOneIsDroppedOnOk) {
  SLocLine first = Line(0, 0, 10, 0);
  first.Pen = TVornPen{0x0000FF, 2, 3};
  first.Arrow = true;
  first.ArrowPosition = 1;
  first.ArrowSize = 14;
  std::vector<SLocLine> items{first};
  Desk desk;
  bool ok = desk.Run<TLineForm>(
      [](TLineForm& f) {
        EXPECT_EQ(f.Orientation->ItemIndex(), 1); // horizontal: the y texts agree
        f.InsertBtn->click();
        EXPECT_EQ(f.Count(), 2);
        // The new line has no position yet, so the choice goes back from horizontal to the first
        // entry.
        EXPECT_EQ(f.Orientation->ItemIndex(), 0);
        Type(*f.PositionGrid, 1, 1, "1");
        Type(*f.PositionGrid, 2, 1, "2");
        Type(*f.PositionGrid, 1, 2, "3");
        Type(*f.PositionGrid, 2, 2, "4");
        f.InsertBtn->click(); // stores the second, appends a third
        f.OkBtn->click();     // the third is untouched: dropped
      },
      [&] { return EditMapLines(items, 0); });
  ASSERT_TRUE(ok);
  ASSERT_EQ(items.size(), 2u);
  const SLocLine& made = items[1];
  EXPECT_EQ(made.X1, 1.0);
  EXPECT_EQ(made.Y2, 4.0);
  EXPECT_EQ(made.Pen.Color, 0x0000FF);
  EXPECT_EQ(made.Pen.Style, 2);
  EXPECT_EQ(made.Pen.Width, 3);
  EXPECT_TRUE(made.Arrow);
  EXPECT_EQ(made.ArrowPosition, 1);
  EXPECT_EQ(made.ArrowSize, 14);

  // Insert then Next: the cells still read "0", so the store refuses.
  desk.messages.clear();
  // Unlike OK, a move does not drop the untouched line: all four cells read "0", both ends agree
  // as texts, and the store reports a line of no length.
  ok = desk.Run<TLineForm>(
      [](TLineForm& f) {
        f.InsertBtn->click();
        f.StartBtn->click();
        EXPECT_EQ(f.CurrentIndex, 2);
        f.CancelBtn->click();
      },
      [&] { return EditMapLines(items, 0); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(desk.messages.size(), 1u);
}

// Dropping a line on OK is meant for one just inserted. Zeros typed over an existing line must be
// refused with a message, and neither that line nor the last one may disappear.
TEST(MapLineDialog, AllZeroCellsOnAnEarlierLineDoNotDropAnotherLine) {
  std::vector<SLocLine> items{Line(0, 0, 10, 10), Line(1, 1, 2, 2)};
  Desk desk;
  const bool ok = desk.Run<TLineForm>(
      [](TLineForm& f) {
        for (int col = 1; col <= 2; ++col)
          for (int row = 1; row <= 2; ++row) Type(*f.PositionGrid, col, row, "0");
        f.OkBtn->click();
        EXPECT_TRUE(f.isVisible()); // refused as a line of no length
        f.CancelBtn->click();
      },
      [&] { return EditMapLines(items, 0); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(desk.messages.size(), 1u);
}

// ---- polylines and polygons --------------------------------------------------------

TEST(MapPolyDialogs, VertexCheckRefusesARowReadingZero) {
  // The second polyline has a vertex at the origin, to show that a stored zero gets through the
  // check that stops a typed "0".
  std::vector<SRealPolyline> items{Polyline({{1, 1}, {2, 2}, {3, 3}}), Polyline({{0, 0}, {5, 5}})};
  Desk desk;
  const bool ok = desk.Run<TPolylineForm>(
      [](TPolylineForm& f) {
        // This grid has no heading row: row 0 is the first point, column 0 its name, columns 1 and
        // 2 its x and y.
        ASSERT_EQ(f.Grid->rowCount(), 3);
        EXPECT_EQ(f.Grid->Cell(0, 0), "Point 1");
        // The check works on the text: "0" counts as not filled in, while "0.00" passes. Grid row
        // 1 is reported as Point 2.
        Type(*f.Grid, 2, 1, "0");
        f.NextBtn->click();
        EXPECT_EQ(f.CurrentIndex, 0);
        f.OkBtn->click();
        EXPECT_TRUE(f.isVisible());
        Type(*f.Grid, 2, 1, "8");
        f.NextBtn->click();
        EXPECT_EQ(f.CurrentIndex, 1);
        EXPECT_EQ(f.Grid->Cell(1, 0), "0.00"); // a vertex at 0 shows as 0.00 and stores
        f.OkBtn->click();
      },
      [&] { return EditMapPolylines(items, 0); });
  ASSERT_TRUE(ok);
  // One message from the refused Next and one from the refused OK.
  ASSERT_EQ(desk.messages.size(), 2u);
  EXPECT_EQ(desk.messages[0].text, "Point 2 has empty elements!! Cannot continue saving!!");
  EXPECT_EQ(items[0].Points[1].y, 8.0);
  EXPECT_EQ(items[1].Points.size(), 2u);
}

TEST(MapPolyDialogs, VertexButtonsAndNewObjects) {
  std::vector<SRealPolyline> items{Polyline({{1, 1}, {2, 2}, {3, 3}})};
  Desk desk;
  const bool ok = desk.Run<TPolylineForm>(
      [](TPolylineForm& f) {
        // Insert Point before the selected second row; typed but unstored
        // cells are kept.
        Type(*f.Grid, 1, 0, "10");
        // Cell positions are given as row, then column here; Cell and Type take the column first.
        f.Grid->setCurrentCell(1, 1);
        // SelectedRow is a static member, so it belongs to the class and not to this one form.
        ASSERT_EQ(TPolylineForm::SelectedRow, 1);
        f.InsertPointBtn->click();
        // The x column goes from 10, 2, 3 to 10, 0, 2, 3. The points behind the new one are
        // renumbered, and the typed 10 is taken over although no store took place.
        ASSERT_EQ(f.Grid->rowCount(), 4);
        EXPECT_EQ(f.Grid->Cell(0, 3), "Point 4");
        EXPECT_EQ(f.Grid->Cell(1, 0), "10.00");
        EXPECT_EQ(f.Grid->Cell(1, 1), "0.00");
        EXPECT_EQ(f.Grid->Cell(1, 2), "2.00");
        // Row 3 holds the old last point, x 3. Deleting it leaves 10, 0, 2, which is what OK
        // stores below.
        f.Grid->setCurrentCell(3, 1);
        f.DeletePointBtn->click();
        EXPECT_EQ(f.Grid->rowCount(), 3);
        // A new polyline starts with the vertex the grid shows; Insert Point
        // gives it a second one.
        f.InsertBtn->click();
        ASSERT_EQ(f.Grid->rowCount(), 1);
        EXPECT_EQ(f.Grid->Cell(1, 0), "0");
        Type(*f.Grid, 1, 0, "5");
        Type(*f.Grid, 2, 0, "6");
        // Chooses row 0 by calling the handler directly, with the column first. The new point then
        // goes in front of (5, 6), which moves to row 1.
        f.GridSelectCell(1, 0);
        f.InsertPointBtn->click();
        ASSERT_EQ(f.Grid->rowCount(), 2);
        Type(*f.Grid, 1, 0, "4");
        Type(*f.Grid, 2, 0, "7");
        f.OkBtn->click();
      },
      [&] { return EditMapPolylines(items, 0); });
  ASSERT_TRUE(ok);
  ASSERT_EQ(items.size(), 2u);
  ASSERT_EQ(items[0].Points.size(), 3u);
  EXPECT_EQ(items[0].Points[0].x, 10.0);
  // The inserted point was never typed over; its cells read "0.00", so the vertex check lets it
  // through and it is stored as zero.
  EXPECT_EQ(items[0].Points[1].x, 0.0);
  EXPECT_EQ(items[0].Points[2].x, 2.0);
  ASSERT_EQ(items[1].Points.size(), 2u);
  EXPECT_EQ(items[1].Points[0].x, 4.0);
  EXPECT_EQ(items[1].Points[1].y, 6.0);
}

// The dialog opens with no rows at all and has no polygon to store, so OK succeeds and the list
// stays empty.
TEST(MapPolyDialogs, AnEmptyCollectionOpensEmptyAndOkAddsNothing) {
  std::vector<SRealPolygon> items;
  TPrefer prefs;
  Desk desk;
  const bool ok = desk.Run<TPolygonForm>(
      [](TPolygonForm& f) {
        EXPECT_EQ(f.Grid->rowCount(), 0);
        f.OkBtn->click();
      },
      [&] { return EditMapPolygons(items, 0, prefs); });
  EXPECT_TRUE(ok);
  EXPECT_TRUE(items.empty());
}

// ---- pictures ------------------------------------------------------------------

TEST(MapBitmapDialog, FrameFromCentreAndSizeAndNoFileForZero) {
  SDBitmap b;
  // The text "0" is how a picture without a file is written; the dialog then shows no preview and
  // reports no missing file.
  b.FileName = "0";
  b.X = 100;
  b.Y = 50;
  // Top 55, bottom 45, left 90, right 110: a frame 20 wide and 10 high around the centre (100,
  // 50). Rows 3 and 4 of the grid show that width and height.
  b.Rect = DoubleRect{55, 45, 90, 110};
  b.Stretch = true;
  b.AspectRatio = true;
  std::vector<SDBitmap> items{b};
  Desk desk;
  const bool ok = desk.Run<TLocationMapBitmapForm>(
      [](TLocationMapBitmapForm& f) {
        EXPECT_EQ(f.Grid->Cell(1, 3), "20");
        EXPECT_EQ(f.Grid->Cell(1, 4), "10");
        EXPECT_EQ(f.ValueLeft->text(), "90.00");
        EXPECT_EQ(f.ValueRight->text(), "110.00");
        EXPECT_EQ(f.ValueTop->text(), "55.00");
        EXPECT_EQ(f.ValueBottom->text(), "45.00");
        EXPECT_FALSE(f.PreviewImage->isVisible());
        Type(*f.Grid, 1, 3, "40");
        // The edges follow the cell at once, before any store: half of the new width 40 on each
        // side of 100 gives 80 and 120.
        EXPECT_EQ(f.ValueLeft->text(), "80.00");
        f.OkBtn->click();
      },
      [&] { return EditMapBitmaps(items, 0); });
  ASSERT_TRUE(ok);
  EXPECT_TRUE(desk.messages.empty());
  EXPECT_EQ(items[0].FileName, "0");
  EXPECT_EQ(items[0].Rect, (DoubleRect{55, 45, 80, 120}));
  // Both switches came in as true; storing through this dialog sets them to false.
  EXPECT_FALSE(items[0].Stretch);
  EXPECT_FALSE(items[0].AspectRatio);
}

TEST(MapBitmapDialog, PicturesLoadOnlyFromRegularFiles) {
  const QDir dir(cwtest::TempDir("pic"));
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString file = dir.filePath("site.bmp");
  ASSERT_TRUE(picture.save(file, "BMP"));
  SDBitmap withFile;
  withFile.FileName = file;
  SDBitmap withFolder;
  // A folder exists on disk but is no regular file, so a test for mere existence would let it
  // through to the loader.
  withFolder.FileName = dir.path();
  std::vector<SDBitmap> items{withFile, withFolder};
  Desk desk;
  desk.file = file;
  desk.Run<TLocationMapBitmapForm>(
      [&](TLocationMapBitmapForm& f) {
        EXPECT_TRUE(f.PreviewImage->isVisible());
        // The preview's place depends on the size of the scroll box, so the expected rectangle is
        // computed from the live form instead of being fixed numbers.
        EXPECT_EQ(f.PreviewImage->geometry(),
                  FitPreviewRect(f.ScrollBox1->width(), f.ScrollBox1->height(), 40, 30));
        EXPECT_TRUE(desk.messages.empty());
        f.NextBtn->click(); // the folder: reported, the name kept
        ASSERT_EQ(desk.messages.size(), 1u);
        EXPECT_EQ(f.FileName->text(), dir.path());
        f.FileNameBtn->click();
        EXPECT_EQ(f.FileName->text(), file);
        f.CancelBtn->click();
      },
      [&] { return EditMapBitmaps(items, 0); });
}

// A picture whose file name is longer than the map's picture table holds
// could never be saved with the map: the name is refused when it is chosen
// (with the add tool, with "..." or typed into the dialog), and the map keeps
// what it had.
TEST(MapBitmapDialog, AFileNameTooLongForTheTableIsRefusedWhenChosen) {
  // 10 characters of folder, 200 of name and 4 of extension make the 214 that the message reports.
  const QString tooLong = QStringLiteral("/pictures/") + QString(200, QLatin1Char('p')) + QStringLiteral(".bmp");
  SDBitmap b;
  b.FileName = "0";
  b.X = 100;
  b.Y = 50;
  b.Rect = DoubleRect{55, 45, 90, 110};
  std::vector<SDBitmap> items{b};
  Desk desk;
  desk.file = tooLong;
  const bool ok = desk.Run<TLocationMapBitmapForm>(
      [&](TLocationMapBitmapForm& f) {
        f.FileNameBtn->click();
        ASSERT_EQ(desk.messages.size(), 1u);
        EXPECT_EQ(desk.messages[0].caption, "Error - Picture File Name");
        EXPECT_TRUE(desk.messages[0].text.contains("is 214 characters long")) << desk.messages[0].text.toStdString();
        EXPECT_EQ(f.FileName->text(), "0");
        // Typing goes round the file chooser and its check, so OK has to test the name again.
        f.FileName->setText(tooLong);
        f.OkBtn->click(); // refused: the dialog stays
        EXPECT_EQ(desk.messages.size(), 2u);
        EXPECT_TRUE(f.isVisible());
        f.CancelBtn->click();
      },
      [&] { return EditMapBitmaps(items, 0); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(items[0].FileName, "0");

  // The add tool: told once, nothing added, no dialog, no undo step.
  TMapClass map;
  map.DrawRect = {0, 0, 200, 100};
  map.UnitsPerPixel = 1.0;
  TBitmapClass pictures;
  pictures.MapClass = &map;
  std::vector<plat::MessageRequest> told;
  QStringList shown;
  int undoNotices = 0;
  QObject document;
  // Registers a window for the map's notices and counts whatever arrives, so an undo step
  // announced to the map's window would show.
  const plat::HWND undo = plat::RegisterWindow(&document, [&undoNotices](plat::UINT, plat::WPARAM, plat::LPARAM) {
    ++undoNotices;
    return plat::LRESULT(0);
  });
  map.WindowHandle = undo;
  {
    plat::ScopedAnswerers scope(
        [&told](const plat::MessageRequest& r) {
          told.push_back(r);
          return int(plat::IDOK);
        },
        [&shown](QDialog& d) {
          shown << QString::fromLatin1(d.metaObject()->className());
          return int(plat::mrOk);
        },
        [&tooLong](const plat::FileDialogRequest&) { return tooLong; });
    QImage image(200, 100, QImage::Format_RGB32);
    plat::Canvas canvas(&image);
    // Press and release at the same point, the whole gesture of the add tool. After the refusal in
    // between, the second call must not bring a further message.
    pictures.StartNew(canvas, 50, 50);
    pictures.FinishNew(canvas, 50, 50);
  }
  // The handler refers to a local counter, so it is taken off before the test's variables go.
  plat::UnregisterWindow(&document);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].caption, "Error - Picture File Name");
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(pictures.Items.empty());
  EXPECT_EQ(undoNotices, 0);
}

TEST(MapBitmapDialog, FitPreview) {
  // A picture that fits keeps its size and is centred in the whole box: (200 - 40) / 2 = 80 and
  // (150 - 30) / 2 = 60.
  EXPECT_EQ(FitPreviewRect(200, 150, 40, 30), QRect(80, 60, 40, 30));
  // Twice as wide as the box: the box's width less 4, proportions kept, centred.
  EXPECT_EQ(FitPreviewRect(200, 150, 400, 100), QRect(0, 48, 196, 49));
  // The height limits here: 150 - 4 = 146, and 100 * 146 / 400 = 36.5 is cut to 36. Centring also
  // uses the reduced box, so x is (196 - 36) / 2 = 80.
  EXPECT_EQ(FitPreviewRect(200, 150, 100, 400), QRect(80, 0, 36, 146));
}

// The frame labels accept decimals, but storing reads whole numbers only. A button that cannot
// move does not try to store, so the bad cell goes unreported until Next.
TEST(MapBitmapDialog, GuardedNavigationAndWholeNumbers) {
  SDBitmap b;
  std::vector<SDBitmap> items{b, b};
  Desk desk;
  desk.Run<TLocationMapBitmapForm>(
      [&](TLocationMapBitmapForm& f) {
        // Row 1 is the centre's x. The value is a good number for the labels but not for the
        // store.
        Type(*f.Grid, 1, 1, "12.5");
        desk.messages.clear(); // the labels' recomputation is fine with 12.5
        f.PrevBtn->click();    // cannot move: no store, no message
        EXPECT_TRUE(desk.messages.empty());
        f.NextBtn->click(); // can move: the store reads whole numbers only
        EXPECT_EQ(f.CurrentIndex, 0);
        ASSERT_EQ(desk.messages.size(), 1u);
        EXPECT_EQ(desk.messages[0].text, "'12.5' is not a valid integer value");
        f.CancelBtn->click();
      },
      [&] { return EditMapBitmaps(items, 0); });
}

// As with rectangles, OK on an empty collection leaves one record; its file name is the "0" of a
// picture without a file, so nothing is loaded or reported.
TEST(MapBitmapDialog, AnEmptyCollectionGivesOnePictureWithoutFile) {
  std::vector<SDBitmap> items;
  Desk desk;
  const bool ok = desk.Run<TLocationMapBitmapForm>([](TLocationMapBitmapForm& f) { f.OkBtn->click(); },
                                                   [&] { return EditMapBitmaps(items, 0); });
  ASSERT_TRUE(ok);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].FileName, "0");
  EXPECT_EQ(items[0].Rect, DoubleRect{});
  EXPECT_TRUE(desk.messages.empty());
}

// ---- north arrows ------------------------------------------------------------------

TEST(MapNorthArrowDialog, RangesPickerAndCentreRounding) {
  SArrow a;
  a.Code = 5;
  a.Size = 40;
  a.Azimuth = 15;
  std::vector<SArrow> items{a};
  TPrefer prefs;
  struct Case {
    const char* typed;
    int stored;
  };
  // The results fit rounding to two decimals and then cutting off the fraction: 12.996 becomes
  // 13.00 and 13, 12.994 becomes 12.99 and 12. Cutting goes towards zero, so -3.2 gives -3.
  const Case cases[] = {{"12.996", 13}, {"12.994", 12}, {"12.5", 12}, {"-3.2", -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Desk desk;
    const bool ok = desk.Run<TNorthArrowForm>(
        [&](TNorthArrowForm& f) {
          EXPECT_EQ(f.Azimuth->minimum(), 0);
          EXPECT_EQ(f.Azimuth->maximum(), 360);
          EXPECT_EQ(f.NorthArrowSize->minimum(), 0);
          EXPECT_EQ(f.NorthArrowSize->maximum(), 1000);
          EXPECT_EQ(f.SelectedRow, 1); // code 5
          EXPECT_EQ(f.SelectedCol, 1);
          // The picker has three designs to a row, so the code is row * 3 + column + 1. Row 1,
          // column 1 is code 5, and row 2, column 0 chosen here is code 7.
          f.StringGrid1->setCurrentCell(2, 0);
          Type(*f.Grid, 1, 1, c.typed);
          Type(*f.Grid, 1, 2, "7");
          f.OkBtn->click();
        },
        [&] { return EditMapNorthArrows(items, 0, prefs); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(items[0].X, c.stored);
    EXPECT_EQ(items[0].Y, 7);
    EXPECT_EQ(items[0].Code, 7);
    // Puts the code back, since each case expects the picker to open on code 5.
    items[0].Code = 5;
  }
}

// Size and azimuth go into the working record as the controls change, without a move or OK. The
// centre is read from the grid only when the record is stored.
TEST(MapNorthArrowDialog, SizeAndAzimuthAreWrittenAtOnceAndNewArrowsInheritThem) {
  SArrow a;
  a.Code = 3;
  a.Size = 40;
  a.Azimuth = 15;
  std::vector<SArrow> items{a};
  TPrefer prefs;
  Desk desk;
  const bool ok = desk.Run<TNorthArrowForm>(
      [](TNorthArrowForm& f) {
        const QImage before = f.PreviewPicture();
        f.Azimuth->setValue(90);
        EXPECT_EQ(f.Items[0].Azimuth, 90);
        EXPECT_NE(f.PreviewPicture(), before);
        // Empties the spin box's own editor, as a person deleting the digits would; the record
        // takes 0 at once.
        f.NorthArrowSize->findChild<QLineEdit*>()->setText("");
        EXPECT_EQ(f.Items[0].Size, 0);
        // Back to 40 before the insert, because the new arrow copies the size that stands at that
        // moment.
        f.NorthArrowSize->setValue(40);
        f.InsertBtn->click();
        EXPECT_EQ(f.Count(), 2);
        // A new arrow's centre cells are empty, not "0", and the store refuses an empty cell. An
        // arrow thus cannot land at the origin unnoticed.
        EXPECT_EQ(f.Grid->Cell(1, 1), "");
        f.StartBtn->click(); // no centre yet: silently refused
        EXPECT_EQ(f.CurrentIndex, 1);
        Type(*f.Grid, 1, 1, "1");
        Type(*f.Grid, 1, 2, "2");
        Type(*f.Grid, 1, 3, "x");
        Type(*f.Grid, 1, 4, "y"); // width and height are not read
        f.OkBtn->click();
      },
      [&] { return EditMapNorthArrows(items, 0, prefs); });
  ASSERT_TRUE(ok);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Code, 3);
  EXPECT_EQ(items[1].Size, 40);
  // 90 and not 15: the new arrow inherits the azimuth as changed in this dialog.
  EXPECT_EQ(items[1].Azimuth, 90);
  EXPECT_EQ(items[1].X, 1);
}

TEST(MapNorthArrowDialog, DesignsAreCharactersOfTheSymbolFont) {
  EXPECT_EQ(NorthArrowFontName(), "Vorn Symbols");
  // The character is the design's number plus 36, so design 1 is character 37 and design 7 is
  // character 43.
  EXPECT_EQ(NorthArrowGlyph(1).unicode(), 37);
  EXPECT_EQ(NorthArrowGlyph(7).unicode(), 43);
}

// ---- paragraphs -----------------------------------------------------------------

TEST(MapParagraphDialog, UnplacedParagraphsDoNotSurviveAStore) {
  TPrefer prefs;
  // Opening on no paragraphs shows a blank one; OK adds nothing.
  {
    std::vector<SParaTextDouble> items;
    Desk desk;
    EXPECT_TRUE(desk.Run<TParagraphForm>([](TParagraphForm& f) {
      EXPECT_EQ(f.Count(), 1);
      EXPECT_EQ(f.Frame->ItemIndex(), 1);
      // Text alone does not make a paragraph: without a location it is dropped on OK, and no
      // question is asked.
      f.Text->setPlainText("no place");
      f.OkBtn->click();
    }, [&] { return EditMapParagraphs(items, 0, prefs); }));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(desk.messages.empty());
  }
  // A location given in part: Yes stays for the correction, No removes it.
  for (const int answer : {plat::IDYES, plat::IDNO}) {
    SCOPED_TRACE(answer);
    std::vector<SParaTextDouble> items;
    Desk desk;
    desk.messageAnswer = answer;
    const bool ok = desk.Run<TParagraphForm>([](TParagraphForm& f) {
      // One of four sides is filled in. That differs from none at all, and brings up the question.
      Type(*f.Grid, 1, 2, "5");
      f.OkBtn->click();
    }, [&] { return EditMapParagraphs(items, 0, prefs); });
    ASSERT_EQ(desk.messages.size(), 1u);
    EXPECT_EQ(desk.messages[0].text,
              "The location of the paragraph text has not been completely entered. Correct entry?");
    EXPECT_EQ(desk.messages[0].caption, "Error - Location not entered");
    EXPECT_EQ(desk.stillOpen, answer == plat::IDYES);
    // With No the unfinished paragraph is removed and OK goes on to close the dialog. With Yes the
    // form stays open and the call has nothing confirmed to return.
    EXPECT_EQ(ok, answer == plat::IDNO);
    EXPECT_TRUE(items.empty());
  }
}

TEST(MapParagraphDialog, StepsAwayFromABlankParagraphRemoveIt) {
  SParaTextDouble placed;
  // Top 10, bottom 0, left 0, right 10. Grid row 1 therefore shows 0.00 and row 3 shows 10.00,
  // which identifies the placed paragraph after the step.
  placed.Rect = DoubleRect{10, 0, 0, 10};
  TPrefer prefs;
  struct Case {
    const char* name;
    bool blankFirst;
    std::function<void(TParagraphForm&)> step;
  };
  const Case cases[] = {{"previous from the blank second", false, [](TParagraphForm& f) { f.PrevBtn->click(); }},
                        {"next from the blank first", true, [](TParagraphForm& f) { f.NextBtn->click(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SParaTextDouble> items{placed, SParaTextDouble{}};
    // Puts the blank paragraph first for the case that steps forward; the call below then opens on
    // whichever index holds the blank one.
    if (c.blankFirst) std::swap(items[0], items[1]);
    Desk desk;
    const bool ok = desk.Run<TParagraphForm>([&](TParagraphForm& f) {
      for (int row = 1; row <= 4; ++row) Type(*f.Grid, 1, row, ""); // not placed
      c.step(f);
      // The blank record goes as part of the move. Stepping forward from index 0 must therefore
      // end on index 0 again, where the placed paragraph has moved up.
      EXPECT_EQ(f.Count(), 1);
      EXPECT_EQ(f.CurrentIndex, 0);
      EXPECT_EQ(f.Grid->Cell(1, 1), "0.00");
      EXPECT_EQ(f.Grid->Cell(1, 3), "10.00");
      f.OkBtn->click();
    }, [&] { return EditMapParagraphs(items, c.blankFirst ? 0 : 1, prefs); });
    ASSERT_TRUE(ok);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Rect.Top, 10.0f);
  }
}

TEST(MapParagraphDialog, FormattedTextFrameAndColoursAreStored) {
  std::vector<SParaTextDouble> items;
  TPrefer prefs;
  Desk desk;
  desk.colour = 0x00FFFF;
  const bool ok = desk.Run<TParagraphForm>([](TParagraphForm& f) {
    // Given as HTML only to get mixed formatting into the editor; what the dialog stores is rich
    // text, as the checks at the end show.
    f.Text->setHtml("<p>plain <b>bold</b></p>");
    Type(*f.Grid, 1, 1, "1");
    Type(*f.Grid, 1, 2, "2");
    Type(*f.Grid, 1, 3, "3");
    Type(*f.Grid, 1, 4, "4");
    f.BackgroundColorBtn->click();
    // Entry 0 means no frame, so the controls for the frame's width and colour are hidden.
    f.Frame->Click(0);
    EXPECT_FALSE(f.Width->isVisibleTo(&f));
    EXPECT_FALSE(f.FrameColorBtn->isVisibleTo(&f));
    f.InsertBtn->click();
    // The inserted paragraph starts with a frame again, so the controls come back for it although
    // the first one was stored without.
    EXPECT_TRUE(f.Width->isVisibleTo(&f));
    f.StartBtn->click(); // the blank second goes, the first is shown again
    EXPECT_TRUE(f.Text->toPlainText().contains("plain bold"));
    f.OkBtn->click();
  }, [&] { return EditMapParagraphs(items, 0, prefs); });
  ASSERT_TRUE(ok);
  ASSERT_EQ(items.size(), 1u);
  const SParaTextDouble& p = items[0];
  EXPECT_TRUE(p.pText.startsWith("{\\rtf"));
  EXPECT_TRUE(p.pText.contains("\\b"));
  EXPECT_EQ(p.Rect.Bottom, 4.0f);
  EXPECT_EQ(p.bkgdColor, 0x00FFFF);
  EXPECT_FALSE(p.Frame);
  // Width and colour keep their defaults even though the frame is off.
  EXPECT_EQ(p.FrameWidth, 1);
  EXPECT_EQ(p.FrameColor, clBlack);
}

TEST(MapParagraphDialog, ToolBarHasTheColourListSizesFromSixAndReplace) {
  TParagraphForm form;
  QStringList items;
  // Turns the tool bar into one line of text: a slash for a separator, the object name for an
  // embedded control, the caption for a plain button. Order and grouping are thus checked in a
  // single comparison.
  for (QAction* a : form.WPToolBar1->actions()) {
    if (a->isSeparator())
      items << QStringLiteral("/");
    else if (auto* w = qobject_cast<QWidgetAction*>(a))
      items << w->defaultWidget()->objectName();
    else
      items << a->text();
  }
  EXPECT_EQ(items.join(' '), QString::fromUtf8("FontName FontSize FontColor B I U x\u00B2 x\u2082 / L R C / Copy Cut Paste "
                                               "All Replace SymbolBtn"));
  EXPECT_EQ(form.WPToolBar1->FontSize->itemText(0), "6");
  EXPECT_EQ(form.WPToolBar1->FontColor->count(), 16);
}

TEST(MapParagraphDialog, PageSwitchAddsTheSixthRow) {
  std::vector<SParaTextDouble> items;
  TPrefer prefs;
  for (const bool page : {false, true}) {
    Desk desk;
    desk.Run<TParagraphForm>([&](TParagraphForm& f) {
      // A heading row and four sides make five rows; the page switch adds a sixth at the end, so
      // the rows of the sides keep their numbers.
      EXPECT_EQ(f.Grid->rowCount(), page ? 6 : 5);
      if (page) {
        EXPECT_EQ(f.Grid->Cell(0, 5), "Page");
      }
      f.CancelBtn->click();
    }, [&] { return EditMapParagraphs(items, 0, prefs, page); });
  }
}

// A stored map paragraph whose text is far larger than anything typed: the
// dialog says once that the text is kept as stored and shows it for neither
// reading nor typing; OK keeps the text as it was and takes the moved
// location.
TEST(MapParagraphDialog, ATextTooLargeToEditIsKeptAsStored) {
  // The opening brace is left unclosed while the loop adds text until it reaches 300 * 1024 bytes;
  // the closing one is added when the text goes into the record.
  QByteArray large = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
  while (large.size() < 300 * 1024) large += "sand and gravel\\par ";
  SParaTextDouble placed;
  placed.Rect = DoubleRect{10, 0, 0, 10};
  placed.pText = QString::fromLatin1(large + "}");
  std::vector<SParaTextDouble> items{placed};
  TPrefer prefs;
  Desk desk;
  bool shownEmpty = false, readOnly = false;
  const bool ok = desk.Run<TParagraphForm>([&](TParagraphForm& f) {
    // Taken while the dialog stands, because the form cannot be asked once the call has returned.
    shownEmpty = f.Text->document()->isEmpty();
    readOnly = f.Text->isReadOnly();
    Type(*f.Grid, 1, 2, "20");
    f.OkBtn->click();
  }, [&] { return EditMapParagraphs(items, 0, prefs); });
  EXPECT_TRUE(ok);
  ASSERT_EQ(desk.messages.size(), 1u);
  EXPECT_EQ(desk.messages[0].caption, "Warning - Paragraph Text");
  EXPECT_TRUE(desk.messages[0].text.startsWith("The text is too large")) << desk.messages[0].text.toStdString();
  EXPECT_TRUE(shownEmpty);
  EXPECT_TRUE(readOnly);
  ASSERT_EQ(items.size(), 1u);
  // The editor was shown empty, so storing its content would have wiped the paragraph. The stored
  // text must come through unchanged while the new right side is taken.
  EXPECT_EQ(items[0].pText, placed.pText);
  EXPECT_EQ(items[0].Rect.Right, 20.0f);
}

// A map paragraph text just under what the dialog edits, written by another
// editor: OK without a change keeps it as it was; a change that would make it
// too large to edit again is not stored, the dialog says so and stays open.
TEST(MapParagraphDialog, ATextIsStoredOnlyWhenTheDialogCanEditItAgain) {
  SParaTextDouble placed;
  placed.Rect = DoubleRect{10, 0, 0, 10};
  // One below the limit, so the dialog still offers the text for editing, but little can be added
  // before it is too large.
  placed.pText = QString::fromLatin1(cwtest::OtherEditorsRichText(plat::kMaxEditedRichText - 1));
  TPrefer prefs;
  for (const cwtest::NearLimitEdit& c : cwtest::NearLimitEdits()) {
    SCOPED_TRACE(c.name);
    std::vector<SParaTextDouble> items{placed};
    Desk desk;
    // Starts as true so that the check afterwards fails if the work was never run.
    bool readOnly = true;
    const bool ok = desk.Run<TParagraphForm>([&](TParagraphForm& f) {
      readOnly = f.Text->isReadOnly();
      if (!c.typed.isEmpty()) {
        // The cursor goes to the end first, so the typed text is added to the paragraph and
        // replaces nothing.
        QTextCursor end(f.Text->document());
        end.movePosition(QTextCursor::End);
        f.Text->setTextCursor(end);
        f.Text->insertPlainText(c.typed);
      }
      f.OkBtn->click();
      // A refused OK leaves the form open; Cancel then ends the dialog, and the call returns
      // false.
      if (f.isVisible()) f.CancelBtn->click();
    }, [&] { return EditMapParagraphs(items, 0, prefs); });
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(ok, c.closes);
    if (c.closes) {
      EXPECT_TRUE(desk.messages.empty());
    } else {
      ASSERT_EQ(desk.messages.size(), 1u);
      EXPECT_EQ(desk.messages[0].caption, "Error - Paragraph Text");
      EXPECT_TRUE(desk.messages[0].text.startsWith("The text is too large to be stored"))
          << desk.messages[0].text.toStdString();
    }
    ASSERT_EQ(items.size(), 1u);
    // Holds in both outcomes. An accepted OK without a change keeps the other editor's text as it
    // was written instead of writing it anew, and a refused one stores nothing.
    EXPECT_EQ(items[0].pText, placed.pText);
  }
}
