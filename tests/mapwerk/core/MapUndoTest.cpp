// The map's undo snapshots: taken on the transform's notice, restoring the
// object lists and the transform, one snapshot per Undo.
#include "MapUndo.h"
#include "MapDocFixture.h"

#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

SDRectangle Box(float left) {
  SDRectangle r;
  r.Rect.Left = left;
  r.Rect.Right = left + 10.0f;
  return r;
}

} // namespace

TEST(MapUndo, UndoRestoresTheListsAndTheTransformAndDropsTheSnapshot) {
  mapedit_test::MapDoc m;
  TDataMod& doc = m.doc;
  doc.RectangleObjects.Items = {Box(1.0f)};
  doc.LineObjects.Items.resize(2);
  doc.Map.MinHor = 100.0;
  doc.Map.VertAxis = 1;
  doc.Map.HorAxis = 0;
  doc.Map.AxisPen.Width = 2;
  doc.Map.ZoomFactor = 1.0;

  doc.Map.NotifyUndo(); // the collections' notice before an edit
  ASSERT_EQ(doc.UndoList.size(), 1u);

  // The edit, then a zoom and new map options.
  doc.RectangleObjects.Items.push_back(Box(50.0f));
  doc.RectangleObjects.Items[0].FillColor = 0x123456;
  doc.LineObjects.Items.clear();
  doc.PolygonObjects.Items.resize(3);
  doc.Map.MinHor = 400.0;
  doc.Map.ZoomFactor = 4.0;
  doc.Map.VertAxis = 0;
  doc.Map.HorAxis = 1;
  doc.Map.AxisPen.Width = 5;

  // Boreholes and paths are not part of a snapshot.
  doc.Boreholes().resize(4);
  doc.Paths().resize(2);

  doc.Undo();
  EXPECT_TRUE(doc.UndoList.empty());
  ASSERT_EQ(doc.RectangleObjects.Items.size(), 1u);
  EXPECT_EQ(doc.RectangleObjects.Items[0].FillColor, TColor(0xFFFFFF));
  EXPECT_EQ(doc.LineObjects.Items.size(), 2u);
  EXPECT_TRUE(doc.PolygonObjects.Items.empty());
  EXPECT_DOUBLE_EQ(doc.Map.MinHor, 100.0);
  EXPECT_DOUBLE_EQ(doc.Map.ZoomFactor, 1.0);
  EXPECT_EQ(doc.Map.VertAxis, 1);
  EXPECT_EQ(doc.Map.HorAxis, 0);
  EXPECT_EQ(doc.Map.AxisPen.Width, 2);
  EXPECT_EQ(doc.Boreholes().size(), 4u);
  EXPECT_EQ(doc.Paths().size(), 2u);

  // Nothing left: a second Undo changes nothing.
  doc.Undo();
  EXPECT_EQ(doc.RectangleObjects.Items.size(), 1u);
  EXPECT_DOUBLE_EQ(doc.Map.MinHor, 100.0);
}

TEST(MapUndo, SnapshotsStackAndShareNothingWithTheLiveLists) {
  mapedit_test::MapDoc m;
  TDataMod& doc = m.doc;
  doc.EllipseObjects.Items = {Box(1.0f)};
  doc.SaveUndoSnapshot();
  doc.EllipseObjects.Items[0].Rect.Left = 7.0f;
  doc.EllipseObjects.Items.push_back(Box(2.0f));
  doc.SaveUndoSnapshot();
  doc.EllipseObjects.Items.clear();
  ASSERT_EQ(doc.UndoList.size(), 2u);
  EXPECT_EQ(doc.UndoList[0].EllipseList[0].Rect.Left, 1.0f);
  EXPECT_TRUE(doc.UndoList[0].LogList.empty());

  doc.Undo();
  ASSERT_EQ(doc.EllipseObjects.Items.size(), 2u);
  EXPECT_EQ(doc.EllipseObjects.Items[0].Rect.Left, 7.0f);
  doc.Undo();
  ASSERT_EQ(doc.EllipseObjects.Items.size(), 1u);
  EXPECT_EQ(doc.EllipseObjects.Items[0].Rect.Left, 1.0f);
}

TEST(MapUndo, RestoreKeepsTheWindowHandleCanvasFontAndPressFlag) {
  mapedit_test::MapDoc m;
  TDataMod& doc = m.doc;
  const plat::HWND handle = doc.Map.WindowHandle;
  ASSERT_NE(handle, 0u);
  doc.Map.PressActive = true; // a snapshot is taken in the middle of a click
  doc.SaveUndoSnapshot();
  EXPECT_EQ(doc.UndoList[0].MapState.State.WindowHandle, 0u);
  doc.Map.PressActive = false; // the release that followed
  doc.Map.SavedFont.Name = QStringLiteral("Courier");
  doc.Undo();
  EXPECT_EQ(doc.Map.WindowHandle, handle);
  EXPECT_EQ(doc.Map.SavedFont.Name, QStringLiteral("Courier"));
  EXPECT_FALSE(doc.Map.PressActive);
  // The notice still reaches the document after the restore.
  doc.Map.NotifyUndo();
  EXPECT_EQ(doc.UndoList.size(), 1u);
}
