/*
 * Checks that the paragraphs, bitmaps, lines, rectangles and header values of a section survive
 * storage. SavePageObjects writes all five lists under a section name, and OpenFenceExtras fills
 * them again from the rows of that name. The tests also fix how irregular rows are read, where
 * header values come from when none are stored, what the save-as flag changes, and that a failed
 * save leaves the earlier rows in place.
 */
#include "DocumentTestSupport.h"

using namespace doctest;

namespace {

// The lists mix filled-in objects with nearly empty ones, so both states of each flag, a negative
// coordinate, empty texts and both kinds of quote go through the tables.
void FillPageObjects(CrossSection& doc) {
  doc.Paragraphs = {{100, 200, 900, 400, "{\\rtf1\\ansi {\\b Bold} 'quoted' \"text\"\\par}", 0xFFFFFF, 0x0000FF, true, 3},
                    {-50, 0, 10, 20, "", 0x123456, 0, false, 0}};
  doc.Bitmaps = {{"Logo o'Brien.bmp", 10, 20, 310, 220, 160, 120, true, true},
                 {"north.bmp", 0, 0, 0, 0, 500, 600, false, false}};
  doc.Lines = {{10, 400, 20, 30, {0x00FF00, psDashDot, 2}, true, true, 12},
               {0, 1, 2, 3, {0, psSolid, 1}, false, false, 8}};
  doc.Rectangles = {{5, 6, 700, 800, true, {0xFF0000, psDot, 4}, 0x00FFFF},
                    {1, 2, 3, 4, false, {0, psClear, 1}, 0}};
  doc.FenceHeaders = {{"Project:", "Harbour \"West\""}, {"Drawn by", "O'Neil"}, {"Date", ""}};
}

// Whole lists are compared, so the order of the objects counts as well as their values.
void ExpectSamePageObjects(const CrossSection& a, const CrossSection& b) {
  EXPECT_EQ(a.Paragraphs, b.Paragraphs);
  EXPECT_EQ(a.Bitmaps, b.Bitmaps);
  EXPECT_EQ(a.Lines, b.Lines);
  EXPECT_EQ(a.Rectangles, b.Rectangles);
  EXPECT_EQ(a.FenceHeaders, b.FenceHeaders);
}

} // namespace

TEST(PageObjectTables, EveryKindRoundTrips) {
  Project p;
  Messages m;
  auto doc = p.NewDocument("S 'one'");
  FillPageObjects(*doc);
  ASSERT_TRUE(doc->SavePageObjects("S 'one'", false));
  // A true flag is written as 1 here, unlike the hidden flag of the legend, which is stored as -1.
  EXPECT_EQ(p.Count("SELECT Frame FROM Paragraphs WHERE ParagraphNumber = 0"), 1);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Headers WHERE NameID = :N", {{"N", "S 'one'"}}), 3);

  auto loaded = p.NewDocument("S 'one'");
  loaded->OpenFenceExtras("S 'one'");
  ExpectSamePageObjects(*loaded, *doc);
  EXPECT_TRUE(m.seen.isEmpty());
}

TEST(PageObjectTables, StoredNumbersFlagsAndGapsReadAsPlainLists) {
  Project p;
  Messages m;
  // The numbers 9, 3, 7 are out of order and have gaps. Reading sorts by number, giving texts "3",
  // "7", "9" with frames 2, 0, -1, and any nonzero frame counts as true.
  for (auto [number, frame] : {std::pair{9, -1}, std::pair{3, 2}, std::pair{7, 0}})
    p.data.Execute("INSERT INTO Paragraphs (NameID, ParagraphNumber, [Text], Frame) VALUES ('S', :I, :T, :F)",
                   {{"I", number}, {"T", QString::number(number)}, {"F", frame}});
  p.data.Execute("INSERT INTO Lines (NameID, LineNumber, Arrow, ArrowPosition) VALUES ('S', 0, 5, -1)");
  auto doc = p.NewDocument("S");
  doc->OpenFenceExtras("S");
  ASSERT_EQ(doc->Paragraphs.size(), 3u);
  EXPECT_EQ(doc->Paragraphs[0].Text, "3");
  EXPECT_TRUE(doc->Paragraphs[0].Frame);
  EXPECT_FALSE(doc->Paragraphs[1].Frame);
  EXPECT_TRUE(doc->Paragraphs[2].Frame);
  ASSERT_EQ(doc->Lines.size(), 1u);
  EXPECT_TRUE(doc->Lines[0].Arrow);
  EXPECT_TRUE(doc->Lines[0].ArrowPosition);

  // Saving numbers the paragraphs by their place in the list, so 3, 7, 9 become 0, 1, 2.
  ASSERT_TRUE(doc->SavePageObjects("S", false));
  plat::Query q(&p.data, "SELECT ParagraphNumber FROM Paragraphs WHERE NameID = 'S' ORDER BY ParagraphNumber");
  q.Open();
  QList<int> numbers;
  for (q.First(); !q.Eof(); q.Next()) numbers << q.AsInteger(0);
  EXPECT_EQ(numbers, QList<int>({0, 1, 2}));
}

TEST(PageObjectTables, HeaderValuesFallBackOnTheTemplatesLinesUntilStored) {
  Project p;
  Messages m;
  auto doc = p.NewDocument("S");
  doc->Template.Headers = {{"Project", 1, 2}, {"Client", 3, 4}, {"Scale", 5, 6}};
  // No header rows exist for "S" yet, so the three template lines supply the types and every value
  // starts empty.
  doc->OpenFenceExtras("S");
  ASSERT_EQ(doc->FenceHeaders.size(), 3u);
  EXPECT_EQ(doc->FenceHeaders[1].Type, "Client");
  EXPECT_EQ(doc->FenceHeaders[1].Value, "");
  doc->FenceHeaders[1].Value = "Port";
  ASSERT_TRUE(doc->SavePageObjects("S", false));

  // Once stored, the section's own rows count whatever the template holds.
  doc->Template.Headers = {{"Other", 0, 0}};
  doc->OpenFenceExtras("S");
  ASSERT_EQ(doc->FenceHeaders.size(), 3u);
  EXPECT_EQ(doc->FenceHeaders[1].Value, "Port");

  // With neither stored rows nor template lines the list must end up empty, not keep the three
  // headers loaded before.
  doc->Template.Headers.clear();
  doc->OpenFenceExtras("No rows");
  EXPECT_TRUE(doc->FenceHeaders.empty());
}

TEST(PageObjectTables, SaveAsAddsToTheNamesRowsAndOrdinarySaveReplaces) {
  Project p;
  Messages m;
  auto doc = p.NewDocument("S");
  FillPageObjects(*doc);
  ASSERT_TRUE(doc->SavePageObjects("S", false));
  // With the flag set, existing rows of the name are not removed first, so the two lines are
  // stored a second time and the count becomes 4.
  ASSERT_TRUE(doc->SavePageObjects("S", true));
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Lines WHERE NameID = 'S'"), 4);
  doc->Lines.clear();
  // An ordinary save replaces the rows of every kind: the emptied line list leaves 0 rows, and the
  // doubled bitmaps fall from 4 back to the 2 in the document.
  ASSERT_TRUE(doc->SavePageObjects("S", false));
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Lines WHERE NameID = 'S'"), 0);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Bitmaps WHERE NameID = 'S'"), 2);
}

TEST(PageObjectTables, FailureNamesTheTableAndKeepsEveryTable) {
  Project p;
  Messages m;
  auto doc = p.NewDocument("S");
  FillPageObjects(*doc);
  ASSERT_TRUE(doc->SavePageObjects("S", false));
  // Renaming a column makes the bitmap part of the save fail while the other tables stay usable.
  p.data.Execute("ALTER TABLE Bitmaps RENAME COLUMN AspectRatio TO Gone");
  // The shorter list makes a partial save visible: if the paragraphs were stored despite the
  // bitmap error, the count below would be 1 instead of 2.
  doc->Paragraphs.resize(1);
  EXPECT_FALSE(doc->SavePageObjects("S", false));
  ASSERT_EQ(m.seen.size(), 1);
  // The message uses the label FenceBitmaps, not the table's real name Bitmaps.
  EXPECT_TRUE(m.seen[0].text.startsWith("Error saving FenceBitmaps. EDatabaseError")) << m.seen[0].text.toStdString();
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Paragraphs WHERE NameID = 'S'"), 2);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Bitmaps WHERE NameID = 'S'"), 2);
}
