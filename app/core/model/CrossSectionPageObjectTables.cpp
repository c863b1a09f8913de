// The page objects of a section (Paragraphs, Bitmaps, Lines, Rectangles) and
// its title-bar header values (Headers), one row per list element, numbered
// 0, 1, 2 ... in list order.
#include "model/CrossSection.h"
#include "model/SectionTableHelpers.h"

#include "Database.h"

using namespace sectiontables;

// Loads and saves the page objects and header values that belong to one named section.
// OpenFenceExtras refills the in-memory lists from their tables, and SavePageObjects writes those
// lists back in one transaction. List position is the only link between the two: it is saved as
// the row number, and the load sorts by that number. Rows are found by NameID alone, although each
// saved row carries the project number as well. The load passes its range-checked values through
// LoadNotes, while the save writes the members as they stand.
QString BoolToNumberString(bool flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }

namespace {

// The section's rows of one table in list order.
plat::Query& Rows(plat::Query& q, const QString& name) {
  // The parameter has to be bound before Open runs the statement. The caller's own query is
  // returned, so the call can stand in the first part of a for loop and the caller still owns the
  // result.
  q.SetParam("NameParam", name);
  q.Open();
  q.First();
  return q;
}

} // namespace

// Replaces each list with the stored rows, so a section without rows ends with empty lists. The
// stored numbers only sort the rows and are not kept: rows numbered 0, 2 and 5 become elements 0,
// 1 and 2, and the next save numbers them that way.
void CrossSection::OpenFenceExtras(const QString& name) {
  plat::Database& db = ProjectDb();
  TRangeNotes& notes = LoadNotes;
  {
    const QString t = QStringLiteral("Paragraphs");
    // The rowid settles the order of rows that share a ParagraphNumber, so repeated loads give the
    // same list.
    plat::Query q(&db, "SELECT * FROM Paragraphs WHERE NameID = :NameParam ORDER BY ParagraphNumber, rowid");
    Paragraphs.clear();
    for (Rows(q, name); !q.Eof(); q.Next()) {
      SParaText p;
      p.Text = q.AsString("Text");
      p.Left = ReadCoord(q, t, QStringLiteral("Left"), notes);
      p.Right = ReadCoord(q, t, QStringLiteral("Right"), notes);
      p.Top = ReadCoord(q, t, QStringLiteral("Top"), notes);
      p.Bottom = ReadCoord(q, t, QStringLiteral("Bottom"), notes);
      p.Frame = q.AsInteger("Frame") != 0;
      // The limits 0 and kMaxPenWidth go along with a label made of table and column, here
      // "Paragraphs.FrameWidth", which tells this value from those of the other tables.
      p.FrameWidth = notes.Int(q.AsInteger("FrameWidth"), 0, kMaxPenWidth, t + QStringLiteral(".FrameWidth"));
      p.BGColor = q.AsInteger("BGColor");
      p.FrameColor = q.AsInteger("FrameColor");
      Paragraphs.push_back(p);
    }
  }
  {
    const QString t = QStringLiteral("Bitmaps");
    plat::Query q(&db, "SELECT * FROM Bitmaps WHERE NameID = :NameParam ORDER BY BitmapNumber, rowid");
    Bitmaps.clear();
    for (Rows(q, name); !q.Eof(); q.Next()) {
      SBitmap b;
      b.FileName = q.AsString("FileName");
      b.Left = ReadCoord(q, t, QStringLiteral("Left"), notes);
      b.Right = ReadCoord(q, t, QStringLiteral("Right"), notes);
      b.Top = ReadCoord(q, t, QStringLiteral("Top"), notes);
      b.Bottom = ReadCoord(q, t, QStringLiteral("Bottom"), notes);
      b.X = ReadCoord(q, t, QStringLiteral("X"), notes);
      b.Y = ReadCoord(q, t, QStringLiteral("Y"), notes);
      // Flags are read as integers, and any value other than 0 counts as set.
      b.Stretch = q.AsInteger("Stretch") != 0;
      b.AspectRatio = q.AsInteger("AspectRatio") != 0;
      Bitmaps.push_back(b);
    }
  }
  {
    const QString t = QStringLiteral("Lines");
    plat::Query q(&db, "SELECT * FROM Lines WHERE NameID = :NameParam ORDER BY LineNumber, rowid");
    Lines.clear();
    for (Rows(q, name); !q.Eof(); q.Next()) {
      SLine l;
      l.X1 = ReadCoord(q, t, QStringLiteral("X1"), notes);
      l.Y1 = ReadCoord(q, t, QStringLiteral("Y1"), notes);
      l.X2 = ReadCoord(q, t, QStringLiteral("X2"), notes);
      l.Y2 = ReadCoord(q, t, QStringLiteral("Y2"), notes);
      // One SPen-like member stands for three columns of the row, Color, Style and Width, which
      // SavePageObjects writes out one by one.
      l.Pen = ReadPen(q, QString(), t, notes);
      l.Arrow = q.AsInteger("Arrow") != 0;
      l.ArrowPosition = q.AsInteger("ArrowPosition") != 0;
      l.ArrowSize = notes.SymbolSize(q.AsInteger("ArrowSize"), t + QStringLiteral(".ArrowSize"));
      Lines.push_back(l);
    }
  }
  {
    const QString t = QStringLiteral("Rectangles");
    plat::Query q(&db, "SELECT * FROM Rectangles WHERE NameID = :NameParam ORDER BY RectangleNumber, rowid");
    Rectangles.clear();
    for (Rows(q, name); !q.Eof(); q.Next()) {
      SRectangle r;
      r.Left = ReadCoord(q, t, QStringLiteral("Left"), notes);
      r.Right = ReadCoord(q, t, QStringLiteral("Right"), notes);
      r.Top = ReadCoord(q, t, QStringLiteral("Top"), notes);
      r.Bottom = ReadCoord(q, t, QStringLiteral("Bottom"), notes);
      r.Pen = ReadPen(q, QString(), t, notes);
      r.FillColor = q.AsInteger("FillColor");
      // Older databases lack the fill switch until the upgrade adds it.
      r.FillRect = q.HasField("FillRect") && q.AsInteger("FillRect") != 0;
      Rectangles.push_back(r);
    }
  }
  // With ReadHeaderValues off the block is skipped as a whole, so FenceHeaders keeps what it held,
  // and SavePageObjects would write that list.
  if (Project.ReadHeaderValues) {
    plat::Query q(&db, "SELECT * FROM Headers WHERE NameID = :NameParam ORDER BY [Index], rowid");
    FenceHeaders.clear();
    // A section with no rows and a template with three header lines gets three entries with blank
    // values. The next save stores them, and from then on the section has rows of its own and the
    // template is no longer asked.
    for (Rows(q, name); !q.Eof(); q.Next()) FenceHeaders.push_back({q.AsString("Type"), q.AsString("Value")});
    // Without rows of its own the section takes the template's header lines.
    if (q.IsEmpty())
      for (const STitleHeaders& h : Template.Headers) FenceHeaders.push_back({h.Header, QString()});
  }
}

// Returns true only after Commit. A failure is shown to the user here, so a caller such as
// SaveCrossSection only has to stop.
bool CrossSection::SavePageObjects(const QString& name, bool saveAs) {
  // Declared outside the try block so that the handler can read it. It is set anew before each
  // table, which lets the message name the step that failed.
  QString prefix = QStringLiteral("Error saving FenceParagraphsQuery. ");
  try {
    plat::Database& db = ProjectDb();
    const QString pid = Project.ProjectNumber;
    plat::Transaction transaction(db);
    // A table name cannot be a bound parameter, so it is put into the text; the callers below pass
    // literals only. The section name is bound. With saveAs nothing is deleted and the lists are
    // purely added, which relies on the new name having no rows yet.
    const auto clear = [&](const char* table) {
      if (!saveAs) db.Execute(QStringLiteral("DELETE FROM %1 WHERE NameID = :N").arg(table), {{"N", name}});
    };

    clear("Paragraphs");
    for (size_t i = 0; i < Paragraphs.size(); ++i) {
      const SParaText& p = Paragraphs[i];
      // The brackets let words that SQL also uses as keywords, such as Left and Right, serve as
      // column names. Top is bound as :Tp because :T already holds the text.
      db.Execute("INSERT INTO Paragraphs (ProjectID, NameID, ParagraphNumber, [Text], [Left], [Right], [Top], "
                 "[Bottom], Frame, FrameWidth, BGColor, FrameColor) VALUES (:P, :N, :I, :T, :L, :R, :Tp, :B, :F, "
                 ":FW, :BG, :FC)",
                 {{"P", pid}, {"N", name}, {"I", int(i)}, {"T", p.Text}, {"L", p.Left}, {"R", p.Right},
                  {"Tp", p.Top}, {"B", p.Bottom}, {"F", BoolToNumberString(p.Frame)}, {"FW", p.FrameWidth},
                  {"BG", p.BGColor}, {"FC", p.FrameColor}});
    }

    prefix = QStringLiteral("Error saving FenceBitmaps. ");
    clear("Bitmaps");
    for (size_t i = 0; i < Bitmaps.size(); ++i) {
      const SBitmap& b = Bitmaps[i];
      // Parameter letters belong to one statement only: here :T is the top edge and :F the file
      // name, unlike in the paragraph insert.
      db.Execute("INSERT INTO Bitmaps (ProjectID, NameID, BitmapNumber, FileName, [Left], [Right], [Top], [Bottom], "
                 "X, Y, Stretch, AspectRatio) VALUES (:P, :N, :I, :F, :L, :R, :T, :B, :X, :Y, :S, :A)",
                 {{"P", pid}, {"N", name}, {"I", int(i)}, {"F", b.FileName}, {"L", b.Left}, {"R", b.Right},
                  {"T", b.Top}, {"B", b.Bottom}, {"X", b.X}, {"Y", b.Y}, {"S", b.Stretch},
                  {"A", b.AspectRatio}});
    }

    prefix = QStringLiteral("Error saving FenceLines. ");
    clear("Lines");
    for (size_t i = 0; i < Lines.size(); ++i) {
      const SLine& l = Lines[i];
      // The pen is split into its three columns, with the style stored as its integer value, so
      // renumbering the style enum would change the meaning of stored rows.
      db.Execute("INSERT INTO Lines (ProjectID, NameID, LineNumber, X1, Y1, X2, Y2, Color, Style, Width, Arrow, "
                 "ArrowPosition, ArrowSize) VALUES (:P, :N, :I, :X1, :Y1, :X2, :Y2, :C, :S, :W, :A, :AP, :AS)",
                 {{"P", pid}, {"N", name}, {"I", int(i)}, {"X1", l.X1}, {"Y1", l.Y1}, {"X2", l.X2}, {"Y2", l.Y2},
                  {"C", l.Pen.Color}, {"S", int(l.Pen.Style)}, {"W", l.Pen.Width}, {"A", l.Arrow},
                  {"AP", l.ArrowPosition}, {"AS", l.ArrowSize}});
    }

    prefix = QStringLiteral("Error saving FenceRectangles. ");
    clear("Rectangles");
    for (size_t i = 0; i < Rectangles.size(); ++i) {
      const SRectangle& r = Rectangles[i];
      // This statement names FillRect outright, whereas the load accepts a table without it, so
      // the column must exist before a rectangle is saved.
      db.Execute("INSERT INTO Rectangles (ProjectID, NameID, RectangleNumber, [Left], [Right], [Top], [Bottom], "
                 "Color, Style, Width, FillColor, FillRect) VALUES (:P, :N, :I, :L, :R, :T, :B, :C, :S, :W, :FC, "
                 ":F)",
                 {{"P", pid}, {"N", name}, {"I", int(i)}, {"L", r.Left}, {"R", r.Right}, {"T", r.Top},
                  {"B", r.Bottom}, {"C", r.Pen.Color}, {"S", int(r.Pen.Style)}, {"W", r.Pen.Width},
                  {"FC", r.FillColor}, {"F", r.FillRect}});
    }

    prefix = QStringLiteral("Error saving HeaderQuery. ");
    clear("Headers");
    // Type and Value are stored together under the list position, so the order of the title lines
    // survives a reload.
    for (size_t i = 0; i < FenceHeaders.size(); ++i)
      db.Execute("INSERT INTO Headers (ProjectID, NameID, [Index], [Type], [Value]) VALUES (:P, :N, :I, :T, :V)",
                 {{"P", pid}, {"N", name}, {"I", int(i)}, {"T", FenceHeaders[i].Type},
                  {"V", FenceHeaders[i].Value}});

    prefix = QStringLiteral("Error saving HeaderQuery. ");
    // Comes after the last table, so an exception from any statement above skips it. When
    // SaveCrossSection is the caller, its own transaction is still open around this one and
    // commits later.
    transaction.Commit();
    return true;
  } catch (const std::exception& e) {
    ShowError(ErrorText(prefix, e));
    return false;
  }
}
