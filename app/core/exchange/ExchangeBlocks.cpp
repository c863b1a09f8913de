/*
 * Holds the building blocks of the exchange file: key names, byte and font values, page objects
 * and strata, each as a writer with a matching reader. A load starts with LoadExchangeFile, which
 * applies the size limits, goes on with the section readers and ends with Accepted. The readers do
 * not stop at a bad value; they note a refusal in the shared ini object and carry on, so the final
 * check decides whether the result counts. Lists are stored as a count plus keys numbered from 1.
 */
#include "exchange/ExchangeBlocks.h"

#include "MemIniFile.h"

namespace exchange {

namespace {

// Names the length of a section's main list. Lists nested in a stratum use words of their own,
// such as "BoundaryNumber" and "BLineNumber".
const QString kNumber = QStringLiteral("Number");

// Reads a list's count and resizes the list to it: items beyond it go, new
// ones are default-constructed.
template <typename T>
int ResizeToCount(plat::TMemIniFile& ini, const QString& section, const QString& key, int limit,
                  std::vector<T>& list) {
  // The limit goes to ReadCount, and the count it returns is the size used, so callers loop over n
  // and do not look at the key again.
  const int n = ini.ReadCount(section, key, limit);
  // Items that stay keep their old contents until the reader assigns them. A field without a key
  // in the file, or one read under a condition, can thus hold its earlier value.
  list.resize(std::size_t(n));
  return n;
}

// Takes complete key names instead of a word and a number, so one function serves both the plain
// "Color 3" of a line and the "BBColor 3" of a stratum.
void WritePen(plat::TMemIniFile& ini, const QString& section, const QString& color, const QString& style,
              const QString& width, const TVornPen& pen) {
  ini.WriteInteger(section, color, pen.Color);
  // Goes out as a signed byte, which ReadPen below reverses through ReadByte.
  WriteByte(ini, section, style, pen.Style);
  ini.WriteInteger(section, width, pen.Width);
}

// Colour, style and width all default to 0 here. The width then passes through PenWidthFromData,
// so the stored value is what that function returns for it.
void ReadPen(const plat::TMemIniFile& ini, const QString& section, const QString& color, const QString& style,
             const QString& width, TVornPen& pen) {
  pen.Color = ini.ReadInteger(section, color, 0);
  pen.Style = ReadByte(ini, section, style, 0);
  pen.Width = PenWidthFromData(ini.ReadInteger(section, width, 0));
}

// Kinds and codes the program knows; an unknown code from a file is the
// first of its kind, so no reader meets a value it has no case for.
StrataKind KnownKind(std::uint8_t code) {
  // Accepts the codes up to GroundSurface as one range, so a kind added after it would read as
  // Layer until this bound moves. A negative file value arrives here as a large byte, for example
  // -1 as 255.
  return code <= StrataStruct::GroundSurface ? StrataKind(code) : StrataStruct::Layer;
}

// Tests the two chosen directions by name and not as a range; 0, the default for an absent key,
// needs no case of its own.
TFullBoundary::Dir KnownDirection(std::uint8_t code) {
  return code == TFullBoundary::DirLeft || code == TFullBoundary::DirRight ? TFullBoundary::Dir(code)
                                                                         : TFullBoundary::DirNotChosen;
}

// Writes one boundary line of segment j of stratum i. The prefix keeps the two lines of a segment
// apart in the same section: "B" for the top and "BB" for the bottom.
void WriteLine(plat::TMemIniFile& ini, const QString& section, const QString& prefix, int i, int j,
               const std::vector<MyPoint>& points) {
  ini.WriteInteger(section, ItemKey(prefix + QStringLiteral("LineNumber"), i, j), int(points.size()));
  // The trailing space belongs to the key. With prefix "B", the x of point 3 in segment 1 of
  // stratum 2 is stored under "BLine x 2 1 3".
  const QString word = prefix + QStringLiteral("Line ");
  for (std::size_t p = 0; p < points.size(); ++p) {
    const int k = int(p) + 1;
    const MyPoint& pt = points[p];
    ini.WriteFloat(section, ItemKey(word + QStringLiteral("x"), i, j, k), pt.X);
    ini.WriteFloat(section, ItemKey(word + QStringLiteral("y"), i, j, k), pt.Y);
    // The flag and the snap data are separate keys, and the snap data is written whether or not
    // the point is snapped.
    ini.WriteBool(section, ItemKey(word + QStringLiteral("Snapped"), i, j, k), pt.Snapped);
    ini.WriteString(section, ItemKey(word + QStringLiteral("Name"), i, j, k), pt.Snap.SnappedToName);
    WriteByte(ini, section, ItemKey(word + QStringLiteral("Type"), i, j, k), std::uint8_t(pt.Snap.SnappedToType));
    ini.WriteInteger(section, ItemKey(word + QStringLiteral("Index"), i, j, k), pt.Snap.SnappedToIndex);
  }
}

// Counterpart of WriteLine: sizes the points from the "LineNumber" key and looks up each point
// with the same prefix and numbers.
void ReadLine(plat::TMemIniFile& ini, const QString& section, const QString& prefix, int i, int j,
              std::vector<MyPoint>& points) {
  const int n =
      ResizeToCount(ini, section, ItemKey(prefix + QStringLiteral("LineNumber"), i, j), kMaxLinePoints, points);
  const QString word = prefix + QStringLiteral("Line ");
  for (int p = 0; p < n; ++p) {
    const int k = p + 1;
    MyPoint& pt = points[std::size_t(p)];
    pt.X = ini.ReadFloat(section, ItemKey(word + QStringLiteral("x"), i, j, k), 0.0);
    pt.Y = ini.ReadFloat(section, ItemKey(word + QStringLiteral("y"), i, j, k), 0.0);
    pt.Snapped = ini.ReadBool(section, ItemKey(word + QStringLiteral("Snapped"), i, j, k), false);
    // Subject to the name limit, so one overlong snap name is enough to have the whole file
    // refused.
    pt.Snap.SnappedToName = ReadName(ini, section, ItemKey(word + QStringLiteral("Name"), i, j, k));
    // Only a byte of 1 means Bottom. Other values, including that of an absent key, give Top, so
    // the enum never receives a code outside these two.
    pt.Snap.SnappedToType = ReadByte(ini, section, ItemKey(word + QStringLiteral("Type"), i, j, k), 0) == 1
                                ? BoundaryType::Bottom
                                : BoundaryType::Top;
    pt.Snap.SnappedToIndex = ReadSignedByte(ini, section, ItemKey(word + QStringLiteral("Index"), i, j, k), 0);
  }
}

} // namespace

// Reads a name and enforces its length limit; a name of exactly kMaxNameLength characters still
// passes. A longer one is not cut short: it yields an empty string and a refusal in ini. Callers
// get no other sign of it, which is why Accepted must be asked at the end.
QString ReadName(plat::TMemIniFile& ini, const QString& section, const QString& key) {
  const QString name = ini.ReadString(section, key, QString());
  if (name.size() <= kMaxNameLength) return name;
  // The sentence is left without a full stop because Accepted adds one together with its closing
  // words.
  ini.Refuse(QStringLiteral("the value \"%1\" of [%2] is %3 characters long, and a name has at most %4")
                 .arg(key, section)
                 .arg(name.size())
                 .arg(kMaxNameLength));
  return QString();
}

// Must succeed before any section reader runs. It checks the file in stages: the byte limit is
// given to the load itself, the longest line is tested next, and the item limit is set last. On
// failure it returns false; for an overlong line it writes the reason to error itself, while a
// failed load is given error to fill in.
bool LoadExchangeFile(plat::TMemIniFile& ini, const QString& path, QString& error) {
  if (!ini.LoadFromFile(path, error, kMaxFileBytes)) return false;
  // A line of exactly kMaxLineBytes is still accepted.
  if (ini.LongestLine() > kMaxLineBytes) {
    error = QStringLiteral("it has a line of %1 bytes, and an exchange file has none longer than %2 bytes.")
                .arg(ini.LongestLine())
                .arg(kMaxLineBytes);
    // Replaces the loaded text with nothing, so the ini object does not keep the contents of a
    // file that was turned down.
    ini.SetText(QByteArray());
    return false;
  }
  // Set before returning, because the readers that follow size their lists through ReadCount. It
  // comes on top of the limit that each list passes for itself.
  ini.LimitCounts(kMaxItems);
  return true;
}

// Call this after all sections have been read and before the results are used, since a refusal can
// arise at any name on the way. It leaves error alone when there is no refusal. The lists may
// already be filled when it returns false, so the caller has to discard them.
bool Accepted(const plat::TMemIniFile& ini, QString& error) {
  if (ini.Refusal().isEmpty()) return true;
  error = ini.Refusal() + QStringLiteral(". Nothing of it was read.");
  return false;
}

// Joins word and number with one space and without padding: "Depth" and 2 give "Depth 2".
QString ItemKey(const QString& word, int i) { return word + QLatin1Char(' ') + QString::number(i); }
// Extends the shorter form, so "Depth" with 2 and 5 gives "Depth 2 5". The space between the
// numbers keeps pairs apart that would otherwise run together, such as 1 12 and 11 2.
QString ItemKey(const QString& word, int i, int j) { return ItemKey(word, i) + QLatin1Char(' ') + QString::number(j); }
// Used for points, where the numbers run from the outside in: stratum, segment, point.
QString ItemKey(const QString& word, int i, int j, int k) {
  return ItemKey(word, i, j) + QLatin1Char(' ') + QString::number(k);
}

// An INI value has to fit on one line, so each break character is replaced by a single printable
// one. A Windows line end between "a" and "b" gives "a~^b", and the length of the text stays the
// same.
QString EscapeLineBreaks(const QString& text) {
  QString out = text;
  out.replace(u'\r', u'~');
  out.replace(u'\n', u'^');
  return out;
}

// Applied to the same values that the writers escape, which are paragraph texts and stratum
// descriptions. The pair "~^" becomes a carriage return and a line feed again.
QString UnescapeLineBreaks(const QString& text) {
  QString out = text;
  out.replace(u'~', u'\r');
  out.replace(u'^', u'\n');
  return out;
}

// Writes the byte as a number from -128 to 127: 127 stays 127, 128 becomes -128 and 255 becomes
// -1.
void WriteByte(plat::TMemIniFile& ini, const QString& section, const QString& key, std::uint8_t value) {
  ini.WriteInteger(section, key, int(std::int8_t(value)));
}

// Accepts both the signed and the unsigned spelling of a byte, as -1 and 255 both give 255. Larger
// numbers are not rejected but lose their upper bits, so 256 gives 0. Going through unsigned makes
// the masking of negative numbers well defined.
std::uint8_t ReadByte(const plat::TMemIniFile& ini, const QString& section, const QString& key, std::uint8_t def) {
  return std::uint8_t(unsigned(ini.ReadInteger(section, key, def)) & 0xFFu);
}

// Takes the low byte as ReadByte does, then reads it as signed: 255 gives -1 and 127 stays 127.
// The default passes through the same conversion, so it should lie between -128 and 127.
int ReadSignedByte(const plat::TMemIniFile& ini, const QString& section, const QString& key, int def) {
  return int(std::int8_t(std::uint8_t(unsigned(ini.ReadInteger(section, key, def)) & 0xFFu)));
}

// Puts the role at the end of each key, so several fonts can share one section: a role "Title"
// gives "Face Name Title". Just the properties below are stored; other LOGFONTA fields, such as
// the character set, are not carried.
void WriteIniFont(plat::TMemIniFile& ini, const QString& section, const QString& role, const LOGFONTA& font,
                  TColor color) {
  const QString r = QLatin1Char(' ') + role;
  ini.WriteString(section, QStringLiteral("Face Name") + r, LogFontFaceName(font));
  ini.WriteInteger(section, QStringLiteral("Color") + r, color);
  ini.WriteInteger(section, QStringLiteral("Height") + r, font.lfHeight);
  ini.WriteInteger(section, QStringLiteral("Weight") + r, font.lfWeight);
  // Any nonzero byte counts as on, so the exact value in the structure is not preserved, just the
  // state.
  ini.WriteBool(section, QStringLiteral("Italic") + r, font.lfItalic != 0);
  ini.WriteBool(section, QStringLiteral("Underline") + r, font.lfUnderline != 0);
}

// Sets the fields that WriteIniFont stores and leaves the rest of the structure as the caller
// passed it. The caller should therefore initialise the font first.
void ReadIniFont(const plat::TMemIniFile& ini, const QString& section, const QString& role, LOGFONTA& font,
                 TColor& color) {
  const QString r = QLatin1Char(' ') + role;
  SetLogFontFaceName(font, ini.ReadString(section, QStringLiteral("Face Name") + r, QStringLiteral("Arial")));
  color = ini.ReadInteger(section, QStringLiteral("Color") + r, 0);
  // In a LOGFONT a negative height refers to the character height and a positive one to the cell
  // height, so the sign must be kept. The default weight of 400 is the normal one.
  font.lfHeight = ini.ReadInteger(section, QStringLiteral("Height") + r, -8);
  font.lfWeight = ini.ReadInteger(section, QStringLiteral("Weight") + r, 400);
  font.lfItalic = ini.ReadBool(section, QStringLiteral("Italic") + r, false) ? 1 : 0;
  font.lfUnderline = ini.ReadBool(section, QStringLiteral("Underline") + r, false) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Page objects

void WritePageObjectSections(plat::TMemIniFile& ini, const std::vector<SParaText>& paragraphs,
                             const std::vector<SBitmap>& bitmaps, const std::vector<SLine>& lines,
                             const std::vector<SRectangle>& rectangles, int which) {
  // The value of which selects the sections: 0 writes all four, 1 paragraphs, 2 bitmaps, 3 lines
  // and 4 rectangles. Another value writes nothing. The reader uses the same numbers.
  if (which == 0 || which == 1) {
    const QString s = QStringLiteral("Paragraphs");
    ini.WriteInteger(s, kNumber, int(paragraphs.size()));
    for (std::size_t n = 0; n < paragraphs.size(); ++n) {
      const int i = int(n) + 1;
      const SParaText& p = paragraphs[n];
      // Paragraphs can span several lines, so the breaks are replaced to keep the value on one
      // line.
      ini.WriteString(s, ItemKey(QStringLiteral("Text"), i), EscapeLineBreaks(p.Text));
      ini.WriteInteger(s, ItemKey(QStringLiteral("Left"), i), p.Left);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Right"), i), p.Right);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Top"), i), p.Top);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Bottom"), i), p.Bottom);
      ini.WriteBool(s, ItemKey(QStringLiteral("Frame"), i), p.Frame);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Frame Width"), i), p.FrameWidth);
      ini.WriteInteger(s, ItemKey(QStringLiteral("BGColor"), i), p.BGColor);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Frame Color"), i), p.FrameColor);
    }
  }
  if (which == 0 || which == 2) {
    const QString s = QStringLiteral("Bitmaps");
    ini.WriteInteger(s, kNumber, int(bitmaps.size()));
    for (std::size_t n = 0; n < bitmaps.size(); ++n) {
      const int i = int(n) + 1;
      const SBitmap& b = bitmaps[n];
      // Stores the file name and the placement; the picture itself does not go into the exchange
      // file.
      ini.WriteString(s, ItemKey(QStringLiteral("File Name"), i), b.FileName);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Left"), i), b.Left);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Right"), i), b.Right);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Top"), i), b.Top);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Bottom"), i), b.Bottom);
      ini.WriteInteger(s, ItemKey(QStringLiteral("X"), i), b.X);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Y"), i), b.Y);
      ini.WriteBool(s, ItemKey(QStringLiteral("Stretch"), i), b.Stretch);
      ini.WriteBool(s, ItemKey(QStringLiteral("Aspect Ratio"), i), b.AspectRatio);
    }
  }
  if (which == 0 || which == 3) {
    const QString s = QStringLiteral("Lines");
    ini.WriteInteger(s, kNumber, int(lines.size()));
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const int i = int(n) + 1;
      const SLine& l = lines[n];
      ini.WriteInteger(s, ItemKey(QStringLiteral("X1"), i), l.X1);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Y1"), i), l.Y1);
      ini.WriteInteger(s, ItemKey(QStringLiteral("X2"), i), l.X2);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Y2"), i), l.Y2);
      WritePen(ini, s, ItemKey(QStringLiteral("Color"), i), ItemKey(QStringLiteral("Style"), i),
               ItemKey(QStringLiteral("Width"), i), l.Pen);
      ini.WriteBool(s, ItemKey(QStringLiteral("Arrow"), i), l.Arrow);
      ini.WriteBool(s, ItemKey(QStringLiteral("Arrow Position"), i), l.ArrowPosition);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Arrow Size"), i), l.ArrowSize);
    }
  }
  if (which == 0 || which == 4) {
    const QString s = QStringLiteral("Rectangles");
    ini.WriteInteger(s, kNumber, int(rectangles.size()));
    for (std::size_t n = 0; n < rectangles.size(); ++n) {
      const int i = int(n) + 1;
      const SRectangle& r = rectangles[n];
      ini.WriteInteger(s, ItemKey(QStringLiteral("Left"), i), r.Left);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Right"), i), r.Right);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Top"), i), r.Top);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Bottom"), i), r.Bottom);
      WritePen(ini, s, ItemKey(QStringLiteral("Color"), i), ItemKey(QStringLiteral("Style"), i),
               ItemKey(QStringLiteral("Width"), i), r.Pen);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Fill Color"), i), r.FillColor);
      ini.WriteInteger(s, ItemKey(QStringLiteral("Fill Rect"), i), r.FillRect ? 1 : 0);
    }
  }
}

void ReadPageObjectSections(plat::TMemIniFile& ini, std::vector<SParaText>& paragraphs,
                            std::vector<SBitmap>& bitmaps, std::vector<SLine>& lines,
                            std::vector<SRectangle>& rectangles, int which) {
  // Uses the same selection as the writer. A list whose section is not selected is left exactly as
  // it was, so one kind of object can be loaded without disturbing the others.
  if (which == 0 || which == 1) {
    const QString s = QStringLiteral("Paragraphs");
    // The limit kMaxPageObjects applies to each of the four lists separately. A count of 0 empties
    // the list.
    const int n = ResizeToCount(ini, s, kNumber, kMaxPageObjects, paragraphs);
    for (int i = 1; i <= n; ++i) {
      SParaText& p = paragraphs[std::size_t(i - 1)];
      p.Text = UnescapeLineBreaks(ini.ReadString(s, ItemKey(QStringLiteral("Text"), i), QString()));
      p.Left = ini.ReadInteger(s, ItemKey(QStringLiteral("Left"), i), 0);
      p.Right = ini.ReadInteger(s, ItemKey(QStringLiteral("Right"), i), 0);
      p.Top = ini.ReadInteger(s, ItemKey(QStringLiteral("Top"), i), 0);
      p.Bottom = ini.ReadInteger(s, ItemKey(QStringLiteral("Bottom"), i), 0);
      p.Frame = ini.ReadBool(s, ItemKey(QStringLiteral("Frame"), i), false);
      // Frame widths get the same conversion as pen widths, although a paragraph has no pen record
      // and keeps the width as a plain field.
      p.FrameWidth = PenWidthFromData(ini.ReadInteger(s, ItemKey(QStringLiteral("Frame Width"), i), 0));
      p.BGColor = ini.ReadInteger(s, ItemKey(QStringLiteral("BGColor"), i), 0);
      p.FrameColor = ini.ReadInteger(s, ItemKey(QStringLiteral("Frame Color"), i), 0);
    }
  }
  if (which == 0 || which == 2) {
    const QString s = QStringLiteral("Bitmaps");
    const int n = ResizeToCount(ini, s, kNumber, kMaxPageObjects, bitmaps);
    for (int i = 1; i <= n; ++i) {
      SBitmap& b = bitmaps[std::size_t(i - 1)];
      b.FileName = ini.ReadString(s, ItemKey(QStringLiteral("File Name"), i), QString());
      b.Left = ini.ReadInteger(s, ItemKey(QStringLiteral("Left"), i), 0);
      b.Right = ini.ReadInteger(s, ItemKey(QStringLiteral("Right"), i), 0);
      b.Top = ini.ReadInteger(s, ItemKey(QStringLiteral("Top"), i), 0);
      b.Bottom = ini.ReadInteger(s, ItemKey(QStringLiteral("Bottom"), i), 0);
      b.X = ini.ReadInteger(s, ItemKey(QStringLiteral("X"), i), 0);
      b.Y = ini.ReadInteger(s, ItemKey(QStringLiteral("Y"), i), 0);
      b.Stretch = ini.ReadBool(s, ItemKey(QStringLiteral("Stretch"), i), false);
      b.AspectRatio = ini.ReadBool(s, ItemKey(QStringLiteral("Aspect Ratio"), i), false);
    }
  }
  if (which == 0 || which == 3) {
    const QString s = QStringLiteral("Lines");
    const int n = ResizeToCount(ini, s, kNumber, kMaxPageObjects, lines);
    for (int i = 1; i <= n; ++i) {
      SLine& l = lines[std::size_t(i - 1)];
      l.X1 = ini.ReadInteger(s, ItemKey(QStringLiteral("X1"), i), 0);
      l.Y1 = ini.ReadInteger(s, ItemKey(QStringLiteral("Y1"), i), 0);
      l.X2 = ini.ReadInteger(s, ItemKey(QStringLiteral("X2"), i), 0);
      l.Y2 = ini.ReadInteger(s, ItemKey(QStringLiteral("Y2"), i), 0);
      // Passes the same three key names as the writer; absent keys give colour 0 and style 0.
      ReadPen(ini, s, ItemKey(QStringLiteral("Color"), i), ItemKey(QStringLiteral("Style"), i),
              ItemKey(QStringLiteral("Width"), i), l.Pen);
      l.Arrow = ini.ReadBool(s, ItemKey(QStringLiteral("Arrow"), i), false);
      l.ArrowPosition = ini.ReadBool(s, ItemKey(QStringLiteral("Arrow Position"), i), false);
      l.ArrowSize = ini.ReadInteger(s, ItemKey(QStringLiteral("Arrow Size"), i), 0);
    }
  }
  if (which == 0 || which == 4) {
    const QString s = QStringLiteral("Rectangles");
    const int n = ResizeToCount(ini, s, kNumber, kMaxPageObjects, rectangles);
    for (int i = 1; i <= n; ++i) {
      SRectangle& r = rectangles[std::size_t(i - 1)];
      r.Left = ini.ReadInteger(s, ItemKey(QStringLiteral("Left"), i), 0);
      r.Right = ini.ReadInteger(s, ItemKey(QStringLiteral("Right"), i), 0);
      r.Top = ini.ReadInteger(s, ItemKey(QStringLiteral("Top"), i), 0);
      r.Bottom = ini.ReadInteger(s, ItemKey(QStringLiteral("Bottom"), i), 0);
      ReadPen(ini, s, ItemKey(QStringLiteral("Color"), i), ItemKey(QStringLiteral("Style"), i),
              ItemKey(QStringLiteral("Width"), i), r.Pen);
      r.FillColor = ini.ReadInteger(s, ItemKey(QStringLiteral("Fill Color"), i), 0);
      // The writer stores this flag as the integer 1 or 0, which is read here as a boolean.
      r.FillRect = ini.ReadBool(s, ItemKey(QStringLiteral("Fill Rect"), i), false);
    }
  }
}

// ---------------------------------------------------------------------------
// Strata

void WriteStratum(plat::TMemIniFile& ini, const QString& s, int i, const StrataStruct& st, bool multipleSegments) {
  // Each key of the stratum ends in its number i, so all strata of a list fit in one section. Keys
  // for a segment add j, and keys for a point add k as well.
  WriteByte(ini, s, ItemKey(QStringLiteral("Type"), i), std::uint8_t(st.StrataType));
  ini.WriteString(s, ItemKey(QStringLiteral("Name"), i), st.StrataName);
  ini.WriteString(s, ItemKey(QStringLiteral("Description"), i), EscapeLineBreaks(st.Description));
  WriteByte(ini, s, ItemKey(QStringLiteral("Location"), i), st.StrataLoc ? 1 : 0);
  ini.WriteBool(s, ItemKey(QStringLiteral("OnlyForLegend"), i), st.OnlyForLegend);
  ini.WriteInteger(s, ItemKey(QStringLiteral("IndexForLegend"), i), st.IndexForLegend);
  ini.WriteInteger(s, ItemKey(QStringLiteral("Color1"), i), st.Color1);
  ini.WriteInteger(s, ItemKey(QStringLiteral("Color2"), i), st.Color2);
  ini.WriteInteger(s, ItemKey(QStringLiteral("FillPattern"), i), st.Pattern);
  ini.WriteFloat(s, ItemKey(QStringLiteral("FillSize"), i), st.StretchFactor);
  ini.WriteString(s, ItemKey(QStringLiteral("Library"), i), st.Library);
  ini.WriteBool(s, ItemKey(QStringLiteral("UseCurveFit"), i), st.UseCurveFit);
  // Written just when the caller asks for it. The reading side takes the same switch, and the two
  // calls for a section should agree on it.
  if (multipleSegments) ini.WriteBool(s, ItemKey(QStringLiteral("MultipleSegments"), i), st.MultipleSegments);
  // The pens follow the prefixes of the lines: "B" words hold BP and "BB" words hold BBP.
  WritePen(ini, s, ItemKey(QStringLiteral("BColor"), i), ItemKey(QStringLiteral("BStyle"), i),
           ItemKey(QStringLiteral("BWidth"), i), st.BP);
  WritePen(ini, s, ItemKey(QStringLiteral("BBColor"), i), ItemKey(QStringLiteral("BBStyle"), i),
           ItemKey(QStringLiteral("BBWidth"), i), st.BBP);
  // Counts the segments, while the number of points in each line is written separately by
  // WriteLine.
  ini.WriteInteger(s, ItemKey(QStringLiteral("BoundaryNumber"), i), int(st.Segments.size()));
  for (std::size_t n = 0; n < st.Segments.size(); ++n) {
    const int j = int(n) + 1;
    const TFullBoundary& seg = st.Segments[n];
    WriteByte(ini, s, ItemKey(QStringLiteral("DirectionOfFill"), i, j), std::uint8_t(seg.DirOfFill));
    // The name and index of a reused boundary are stored next to the line's own points. Both are
    // written in every case, so a segment with no reference still has these keys.
    ini.WriteString(s, ItemKey(QStringLiteral("BUseThis"), i, j), seg.Top.UseThis);
    ini.WriteInteger(s, ItemKey(QStringLiteral("BUseThisIndex"), i, j), seg.Top.UseThisIndex);
    ini.WriteString(s, ItemKey(QStringLiteral("BBUseThis"), i, j), seg.Bottom.UseThis);
    ini.WriteInteger(s, ItemKey(QStringLiteral("BBUseThisIndex"), i, j), seg.Bottom.UseThisIndex);
    WriteLine(ini, s, QStringLiteral("B"), i, j, seg.Top.Points);
    WriteLine(ini, s, QStringLiteral("BB"), i, j, seg.Bottom.Points);
  }
}

void ReadStratum(plat::TMemIniFile& ini, const QString& s, int i, StrataStruct& st, bool multipleSegments) {
  // The code passes through KnownKind before it is stored, so a number outside the enum cannot get
  // into the record.
  st.StrataType = KnownKind(ReadByte(ini, s, ItemKey(QStringLiteral("Type"), i), 0));
  st.StrataName = ReadName(ini, s, ItemKey(QStringLiteral("Name"), i));
  st.Description = UnescapeLineBreaks(ini.ReadString(s, ItemKey(QStringLiteral("Description"), i), QString()));
  st.StrataLoc = ReadByte(ini, s, ItemKey(QStringLiteral("Location"), i), 0) != 0;
  // With these two keys absent, a stratum reads as meant for the legend only and has the index -1.
  st.OnlyForLegend = ini.ReadBool(s, ItemKey(QStringLiteral("OnlyForLegend"), i), true);
  st.IndexForLegend = ini.ReadInteger(s, ItemKey(QStringLiteral("IndexForLegend"), i), -1);
  st.Color1 = ini.ReadInteger(s, ItemKey(QStringLiteral("Color1"), i), 0);
  st.Color2 = ini.ReadInteger(s, ItemKey(QStringLiteral("Color2"), i), 0);
  st.Pattern = ini.ReadInteger(s, ItemKey(QStringLiteral("FillPattern"), i), 0);
  st.StretchFactor = ini.ReadFloat(s, ItemKey(QStringLiteral("FillSize"), i), 0.0);
  st.Library = ini.ReadString(s, ItemKey(QStringLiteral("Library"), i), QString());
  st.UseCurveFit = ini.ReadBool(s, ItemKey(QStringLiteral("UseCurveFit"), i), false);
  // Without the switch the field is not touched, so a stratum that was already in the list keeps
  // its former setting.
  if (multipleSegments)
    st.MultipleSegments = ini.ReadBool(s, ItemKey(QStringLiteral("MultipleSegments"), i), false);
  ReadPen(ini, s, ItemKey(QStringLiteral("BColor"), i), ItemKey(QStringLiteral("BStyle"), i),
          ItemKey(QStringLiteral("BWidth"), i), st.BP);
  ReadPen(ini, s, ItemKey(QStringLiteral("BBColor"), i), ItemKey(QStringLiteral("BBStyle"), i),
          ItemKey(QStringLiteral("BBWidth"), i), st.BBP);
  // A list made anew: no segment keeps a borrowed reference of an old one.
  const int n = ini.ReadCount(s, ItemKey(QStringLiteral("BoundaryNumber"), i), kMaxSegments);
  // ResizeToCount would keep the existing segments, which is why it is not used here as it is for
  // points and strata.
  st.Segments = std::vector<TFullBoundary>(std::size_t(n));
  for (int j = 1; j <= n; ++j) {
    TFullBoundary& seg = st.Segments[std::size_t(j - 1)];
    seg.DirOfFill = KnownDirection(ReadByte(ini, s, ItemKey(QStringLiteral("DirectionOfFill"), i, j), 0));
    // Restores the name and index as data; no lookup of the named boundary takes place here. The
    // names are subject to the length limit of ReadName.
    seg.Top.UseThis = ReadName(ini, s, ItemKey(QStringLiteral("BUseThis"), i, j));
    seg.Top.UseThisIndex = ini.ReadInteger(s, ItemKey(QStringLiteral("BUseThisIndex"), i, j), 0);
    seg.Bottom.UseThis = ReadName(ini, s, ItemKey(QStringLiteral("BBUseThis"), i, j));
    seg.Bottom.UseThisIndex = ini.ReadInteger(s, ItemKey(QStringLiteral("BBUseThisIndex"), i, j), 0);
    ReadLine(ini, s, QStringLiteral("B"), i, j, seg.Top.Points);
    ReadLine(ini, s, QStringLiteral("BB"), i, j, seg.Bottom.Points);
  }
}

// The caller chooses the section, so the same layout can hold different lists of strata. The count
// comes first and the strata follow in vector order, numbered from 1.
void WriteStrataItems(plat::TMemIniFile& ini, const QString& section, const std::vector<StrataStruct>& strata,
                      bool multipleSegments) {
  ini.WriteInteger(section, kNumber, int(strata.size()));
  for (std::size_t n = 0; n < strata.size(); ++n) WriteStratum(ini, section, int(n) + 1, strata[n], multipleSegments);
}

void ReadStrataItems(plat::TMemIniFile& ini, const QString& section, std::vector<StrataStruct>& strata,
                     bool multipleSegments) {
  // Strata that remain after resizing are overwritten in place, while their segments are replaced
  // as a whole by ReadStratum.
  const int n = ResizeToCount(ini, section, kNumber, kMaxStrata, strata);
  for (int i = 1; i <= n; ++i) ReadStratum(ini, section, i, strata[std::size_t(i - 1)], multipleSegments);
}

} // namespace exchange
