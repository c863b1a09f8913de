/*
 * Turns a list of boreholes into numbered INI keys and back again. The two public functions handle
 * the [Wells] section and pass each borehole, with its number w counted from 1, to WriteOne or
 * ReadOne for its detail sections. The vector item at index n is number n + 1 in the file. The
 * link between the two directions is the spelling of the keys, so a word changed in a writer has
 * to change in its reader too. Reading takes a count first, sizes the list to it and then fills
 * the items, with a default for each absent key.
 */
#include "exchange/BoreholeExchange.h"

#include "MemIniFile.h"
#include "exchange/ExchangeBlocks.h"

namespace exchange {

namespace {

using plat::TMemIniFile;

// The key words passed in are plain ASCII literals, so the Latin-1 conversion keeps them exactly
// as typed.
QString L(const char* text) { return QString::fromLatin1(text); }
// Builds the name of a per-borehole section by the same rule as an item key: Sec("Sample", 3)
// gives "Sample 3".
QString Sec(const char* word, int w) { return ItemKey(L(word), w); }

// Used in two ways: alone it is the key for the length of a section's main list, and through
// ItemKey it becomes "Number 2", the length of the list nested in item 2.
const QString kNumber = QStringLiteral("Number");

// A pen as three integer keys: colour, style (a byte, written signed) and
// width; the writers put them in the order of their section.
void ReadPen(const TMemIniFile& ini, const QString& s, const char* color, const char* style, const char* width, int i,
             TVornPen& pen, TColor defaultColor) {
  // The caller supplies the colour for an absent key because it differs by section: 16711680 for
  // both lithology pens, 0 for sample and seal border pens.
  pen.Color = ini.ReadInteger(s, ItemKey(L(color), i), defaultColor);
  // ReadByte keeps the low eight bits, which undoes the signed form in the file: a style stored as
  // -56 comes back as 200.
  pen.Style = ReadByte(ini, s, ItemKey(L(style), i), 0);
  // An absent width counts as 1 before it goes through PenWidthFromData, the same conversion that
  // water level pens get in ReadOne.
  pen.Width = PenWidthFromData(ini.ReadInteger(s, ItemKey(L(width), i), 1));
}

// Sizes a list from its count key and returns that count, so that callers can loop from 1 to n and
// index with i - 1. The limit is handed to ReadCount. It defaults to kMaxLogRows, and the point
// lists of graphs and geophysical logs pass kMaxLogPoints instead.
template <typename T>
int ReadList(TMemIniFile& ini, const QString& section, const QString& key, std::vector<T>& list,
             int limit = kMaxLogRows) {
  // Clearing first makes resize build each element anew. Without it, the elements already there
  // would keep old values in the fields that have no key in the file.
  list.clear();
  const int n = ini.ReadCount(section, key, limit);
  list.resize(std::size_t(n));
  return n;
}

// Writes the detail sections of borehole w, one after another, reusing s for the current section
// name. ReadOne looks values up by key, so the order of the writes does not matter to it, but the
// words and numbers do.
void WriteOne(TMemIniFile& ini, const hole& h, int w) {
  QString s = Sec("Wells Lithology", w);
  // The count is written for an empty list too, as 0, so reading it back gives an empty list.
  ini.WriteInteger(s, kNumber, int(h.LogLayers.size()));
  for (std::size_t n = 0; n < h.LogLayers.size(); ++n) {
    const int i = int(n) + 1;
    const SLogLayer& l = h.LogLayers[n];
    ini.WriteFloat(s, ItemKey(L("Top Depth"), i), l.TopDepth);
    ini.WriteFloat(s, ItemKey(L("Bottom Depth"), i), l.BottomDepth);
    // A style byte above 127 goes out as a negative number: 200 is written as -56. Sample and seal
    // border pens follow the same rule, and ReadPen reverses it.
    ini.WriteInteger(s, ItemKey(L("Line Style"), i), int(std::int8_t(l.LinePen.Style)));
    ini.WriteInteger(s, ItemKey(L("Line Width"), i), l.LinePen.Width);
    ini.WriteInteger(s, ItemKey(L("Line Color"), i), l.LinePen.Color);
    ini.WriteInteger(s, ItemKey(L("Stratum Code"), i), l.StratumCode);
    ini.WriteString(s, ItemKey(L("Stratum Library"), i), l.StratumLibrary);
    ini.WriteInteger(s, ItemKey(L("Stratum Code2"), i), l.StratumCode2);
    ini.WriteString(s, ItemKey(L("Stratum Library2"), i), l.StratumLibrary2);
    ini.WriteFloat(s, ItemKey(L("Contact Angle"), i), l.ContactAngle);
    ini.WriteFloat(s, ItemKey(L("Fill Size"), i), l.FillSize);
    ini.WriteFloat(s, ItemKey(L("Fill Size2"), i), l.FillSize2);
    ini.WriteInteger(s, ItemKey(L("Stratum FGColor"), i), l.StratumFGColor);
    ini.WriteInteger(s, ItemKey(L("Stratum BGColor"), i), l.StratumBGColor);
    ini.WriteInteger(s, ItemKey(L("Stratum FGColor2"), i), l.StratumFGColor2);
    ini.WriteInteger(s, ItemKey(L("Stratum BGColor2"), i), l.StratumBGColor2);
    ini.WriteInteger(s, ItemKey(L("Stratum Line Style"), i), int(std::int8_t(l.StratumLinePen.Style)));
    ini.WriteInteger(s, ItemKey(L("Stratum Line Width"), i), l.StratumLinePen.Width);
    ini.WriteInteger(s, ItemKey(L("Stratum Line Color"), i), l.StratumLinePen.Color);
  }

  s = Sec("Sample", w);
  // Sections have separate key spaces, so this "Number" does not clash with the one in the
  // lithology section, nor do the "Line Style" keys found in both.
  ini.WriteInteger(s, kNumber, int(h.LogSamples.size()));
  for (std::size_t n = 0; n < h.LogSamples.size(); ++n) {
    const int i = int(n) + 1;
    const SLogSample& p = h.LogSamples[n];
    ini.WriteFloat(s, ItemKey(L("Depth"), i), p.Depth);
    ini.WriteString(s, ItemKey(L("NValue"), i), p.NValue);
    ini.WriteFloat(s, ItemKey(L("Length"), i), p.Length);
    ini.WriteInteger(s, ItemKey(L("Code"), i), p.TypeCode);
    ini.WriteInteger(s, ItemKey(L("Line Style"), i), int(std::int8_t(p.LinePen.Style)));
    ini.WriteInteger(s, ItemKey(L("Line Width"), i), p.LinePen.Width);
    ini.WriteInteger(s, ItemKey(L("Line Color"), i), p.LinePen.Color);
    ini.WriteInteger(s, ItemKey(L("FGColor"), i), p.FGColor);
    ini.WriteInteger(s, ItemKey(L("BGColor"), i), p.BGColor);
  }

  s = Sec("Graph", w);
  ini.WriteInteger(s, kNumber, int(h.LogGraphs.size()));
  for (std::size_t n = 0; n < h.LogGraphs.size(); ++n) {
    const int g = int(n) + 1;
    const SLogGraph& graph = h.LogGraphs[n];
    ini.WriteString(s, ItemKey(L("Graph Name"), g), graph.GraphName);
    ini.WriteInteger(s, ItemKey(L("Graph Type"), g), graph.GraphType);
    // Shares the section with the plain "Number" key above: that one says how many graphs there
    // are, while "Number 2" says how many points graph 2 has.
    ini.WriteInteger(s, ItemKey(kNumber, g), int(graph.Points.size()));
    for (std::size_t m = 0; m < graph.Points.size(); ++m) {
      const int p = int(m) + 1;
      // Point keys carry the graph number first and the point number second, so the fifth point of
      // graph 2 has its depth under "Depth 2 5".
      ini.WriteFloat(s, ItemKey(L("Depth"), g, p), graph.Points[m].Depth);
      ini.WriteFloat(s, ItemKey(L("EndDepth"), g, p), graph.Points[m].EndDepth);
      ini.WriteFloat(s, ItemKey(L("Value"), g, p), graph.Points[m].Value);
    }
  }

  s = Sec("Water Content", w);
  ini.WriteInteger(s, kNumber, int(h.LogWaterContents.size()));
  for (std::size_t n = 0; n < h.LogWaterContents.size(); ++n) {
    const int i = int(n) + 1;
    const SWaterContent& c = h.LogWaterContents[n];
    ini.WriteFloat(s, ItemKey(L("Depth"), i), c.Depth);
    ini.WriteFloat(s, ItemKey(L("Water Content"), i), c.WaterContent);
    ini.WriteFloat(s, ItemKey(L("Plastic Limit"), i), c.PlasticLimit);
    ini.WriteFloat(s, ItemKey(L("Liquid Limit"), i), c.LiquidLimit);
  }

  s = Sec("Geophysics", w);
  ini.WriteInteger(s, kNumber, int(h.LogGeophysics.size()));
  for (std::size_t n = 0; n < h.LogGeophysics.size(); ++n) {
    const int g = int(n) + 1;
    const SGeophysicData& log = h.LogGeophysics[n];
    ini.WriteString(s, ItemKey(L("Log Name"), g), log.LogName);
    // Stored as the record holds it, apart from the length of LogData on the next line. The reader
    // sizes the list from that length and not from nSample, so the two may differ and both
    // survive.
    ini.WriteInteger(s, ItemKey(L("nSample"), g), log.nSample);
    ini.WriteInteger(s, ItemKey(kNumber, g), int(log.LogData.size()));
    for (std::size_t m = 0; m < log.LogData.size(); ++m) {
      const int p = int(m) + 1;
      ini.WriteFloat(s, ItemKey(L("Depth"), g, p), log.LogData[m].Depth);
      ini.WriteFloat(s, ItemKey(L("Value"), g, p), log.LogData[m].Value);
    }
  }

  s = Sec("Well Type 3", w);
  // This count also governs the two sections that follow, which hold the nested lists of the same
  // wells and have no well count of their own.
  ini.WriteInteger(s, kNumber, int(h.LogWells.size()));
  for (std::size_t n = 0; n < h.LogWells.size(); ++n) {
    const int k = int(n) + 1;
    const SLogWell3& well = h.LogWells[n];
    ini.WriteString(s, ItemKey(L("Well Name"), k), well.WellNumber);
    ini.WriteFloat(s, ItemKey(L("Well Diameter"), k), well.WellDiameter);
    ini.WriteInteger(s, ItemKey(L("Seal Border Color"), k), well.SealBorderPen.Color);
    ini.WriteInteger(s, ItemKey(L("Seal Border Width"), k), well.SealBorderPen.Width);
    ini.WriteInteger(s, ItemKey(L("Seal Border Style"), k), int(std::int8_t(well.SealBorderPen.Style)));
  }

  s = Sec("Well Type 3 Components", w);
  for (std::size_t n = 0; n < h.LogWells.size(); ++n) {
    const int k = int(n) + 1;
    const std::vector<SWell3Components>& list = h.LogWells[n].Components;
    // Written for each well, even one without components, so the numbering k stays in step with
    // the wells of the section before.
    ini.WriteInteger(s, ItemKey(kNumber, k), int(list.size()));
    for (std::size_t m = 0; m < list.size(); ++m) {
      const int j = int(m) + 1;
      const SWell3Components& c = list[m];
      ini.WriteString(s, ItemKey(L("Component"), k, j), c.Component);
      ini.WriteFloat(s, ItemKey(L("Start Depth"), k, j), c.StartDepth);
      ini.WriteFloat(s, ItemKey(L("End Depth"), k, j), c.EndDepth);
      ini.WriteFloat(s, ItemKey(L("Offset"), k, j), c.Offset);
      ini.WriteFloat(s, ItemKey(L("Inner Diameter"), k, j), c.InnerDiameter);
      ini.WriteFloat(s, ItemKey(L("Outer Diameter"), k, j), c.OuterDiameter);
      ini.WriteInteger(s, ItemKey(L("Symbol"), k, j), c.Symbol);
      ini.WriteString(s, ItemKey(L("Library"), k, j), c.Library);
      ini.WriteInteger(s, ItemKey(L("FG Color"), k, j), c.FGColor);
      ini.WriteInteger(s, ItemKey(L("BG Color"), k, j), c.BGColor);
      // An integer here, unlike the fill sizes of a lithology layer, which are written as
      // floating-point values.
      ini.WriteInteger(s, ItemKey(L("Fill Size"), k, j), c.FillSize);
      ini.WriteInteger(s, ItemKey(L("Vert Lines"), k, j), c.VertLines);
      ini.WriteInteger(s, ItemKey(L("Horz Lines"), k, j), c.HorzLines);
    }
  }

  s = Sec("Well Type 3 Water Levels", w);
  for (std::size_t n = 0; n < h.LogWells.size(); ++n) {
    const int k = int(n) + 1;
    const std::vector<SWell3WaterLevels>& list = h.LogWells[n].WaterLevels;
    // Uses the well number k in the same way as the components do: the second water level of well
    // 3 has its depth under "Depth 3 2".
    ini.WriteInteger(s, ItemKey(kNumber, k), int(list.size()));
    for (std::size_t m = 0; m < list.size(); ++m) {
      const int j = int(m) + 1;
      const SWell3WaterLevels& v = list[m];
      ini.WriteFloat(s, ItemKey(L("Depth"), k, j), v.Depth);
      ini.WriteFloat(s, ItemKey(L("Offset"), k, j), v.Offset);
      ini.WriteInteger(s, ItemKey(L("Symbol"), k, j), v.Symbol);
      ini.WriteInteger(s, ItemKey(L("FG Color"), k, j), v.FGColor);
      ini.WriteInteger(s, ItemKey(L("Pen Width"), k, j), v.PenWidth);
      ini.WriteInteger(s, ItemKey(L("Size"), k, j), v.Size);
    }
  }
}

// Fills borehole h from the sections numbered w, section by section as WriteOne lays them out. The
// variable n is reused for each main list, and its last value, the number of wells, is still
// needed by the final two sections. A new section that sets n must therefore not be placed between
// the wells and their nested lists.
void ReadOne(TMemIniFile& ini, hole& h, int w) {
  QString s = Sec("Wells Lithology", w);
  int n = ReadList(ini, s, kNumber, h.LogLayers);
  for (int i = 1; i <= n; ++i) {
    SLogLayer& l = h.LogLayers[std::size_t(i - 1)];
    l.TopDepth = ini.ReadFloat(s, ItemKey(L("Top Depth"), i), 0.0);
    l.BottomDepth = ini.ReadFloat(s, ItemKey(L("Bottom Depth"), i), 0.0);
    // The arguments go colour, style, width, although the file has the colour last. Lookup is by
    // key, so this makes no difference.
    ReadPen(ini, s, "Line Color", "Line Style", "Line Width", i, l.LinePen, 16711680);
    l.StratumCode = ini.ReadInteger(s, ItemKey(L("Stratum Code"), i), 0);
    l.StratumLibrary = ini.ReadString(s, ItemKey(L("Stratum Library"), i), QString());
    l.StratumCode2 = ini.ReadInteger(s, ItemKey(L("Stratum Code2"), i), 0);
    l.StratumLibrary2 = ini.ReadString(s, ItemKey(L("Stratum Library2"), i), QString());
    l.ContactAngle = ini.ReadFloat(s, ItemKey(L("Contact Angle"), i), 0.0);
    // Defaults are not all zero: an absent fill size reads as 1.0, and an absent background colour
    // as 16777215.
    l.FillSize = ini.ReadFloat(s, ItemKey(L("Fill Size"), i), 1.0);
    l.FillSize2 = ini.ReadFloat(s, ItemKey(L("Fill Size2"), i), 1.0);
    l.StratumFGColor = ini.ReadInteger(s, ItemKey(L("Stratum FGColor"), i), 0);
    l.StratumBGColor = ini.ReadInteger(s, ItemKey(L("Stratum BGColor"), i), 16777215);
    l.StratumFGColor2 = ini.ReadInteger(s, ItemKey(L("Stratum FGColor2"), i), 0);
    l.StratumBGColor2 = ini.ReadInteger(s, ItemKey(L("Stratum BGColor2"), i), 16777215);
    ReadPen(ini, s, "Stratum Line Color", "Stratum Line Style", "Stratum Line Width", i, l.StratumLinePen, 16711680);
  }

  s = Sec("Sample", w);
  n = ReadList(ini, s, kNumber, h.LogSamples);
  for (int i = 1; i <= n; ++i) {
    SLogSample& p = h.LogSamples[std::size_t(i - 1)];
    p.Depth = ini.ReadFloat(s, ItemKey(L("Depth"), i), 0.0);
    p.NValue = ini.ReadString(s, ItemKey(L("NValue"), i), QString());
    p.Length = ini.ReadFloat(s, ItemKey(L("Length"), i), 0.0);
    p.TypeCode = ini.ReadInteger(s, ItemKey(L("Code"), i), 0);
    ReadPen(ini, s, "Line Color", "Line Style", "Line Width", i, p.LinePen, 0);
    p.FGColor = ini.ReadInteger(s, ItemKey(L("FGColor"), i), 0);
    p.BGColor = ini.ReadInteger(s, ItemKey(L("BGColor"), i), 16777215);
  }

  s = Sec("Graph", w);
  n = ReadList(ini, s, kNumber, h.LogGraphs);
  for (int g = 1; g <= n; ++g) {
    SLogGraph& graph = h.LogGraphs[std::size_t(g - 1)];
    graph.GraphName = ini.ReadString(s, ItemKey(L("Graph Name"), g), QString());
    graph.GraphType = ini.ReadInteger(s, ItemKey(L("Graph Type"), g), 4);
    // Sizes the points of this one graph from "Number g". The larger loop's n stays untouched,
    // since m holds the nested count.
    const int m = ReadList(ini, s, ItemKey(kNumber, g), graph.Points, kMaxLogPoints);
    for (int p = 1; p <= m; ++p) {
      SGraphArray& pt = graph.Points[std::size_t(p - 1)];
      pt.Depth = ini.ReadFloat(s, ItemKey(L("Depth"), g, p), 0.0);
      pt.EndDepth = ini.ReadFloat(s, ItemKey(L("EndDepth"), g, p), 0.0);
      pt.Value = ini.ReadFloat(s, ItemKey(L("Value"), g, p), 0.0);
    }
  }

  s = Sec("Water Content", w);
  n = ReadList(ini, s, kNumber, h.LogWaterContents);
  for (int i = 1; i <= n; ++i) {
    SWaterContent& c = h.LogWaterContents[std::size_t(i - 1)];
    c.Depth = ini.ReadFloat(s, ItemKey(L("Depth"), i), 0.0);
    c.WaterContent = ini.ReadFloat(s, ItemKey(L("Water Content"), i), 0.0);
    c.PlasticLimit = ini.ReadFloat(s, ItemKey(L("Plastic Limit"), i), 0.0);
    c.LiquidLimit = ini.ReadFloat(s, ItemKey(L("Liquid Limit"), i), 0.0);
  }

  s = Sec("Geophysics", w);
  n = ReadList(ini, s, kNumber, h.LogGeophysics);
  for (int g = 1; g <= n; ++g) {
    SGeophysicData& log = h.LogGeophysics[std::size_t(g - 1)];
    log.LogName = ini.ReadString(s, ItemKey(L("Log Name"), g), QString());
    // Kept as read; the number of data rows comes from the count below.
    log.nSample = ini.ReadInteger(s, ItemKey(L("nSample"), g), 0);
    const int m = ReadList(ini, s, ItemKey(kNumber, g), log.LogData, kMaxLogPoints);
    for (int p = 1; p <= m; ++p) {
      log.LogData[std::size_t(p - 1)].Depth = ini.ReadFloat(s, ItemKey(L("Depth"), g, p), 0.0);
      log.LogData[std::size_t(p - 1)].Value = ini.ReadFloat(s, ItemKey(L("Value"), g, p), 0.0);
    }
  }

  s = Sec("Well Type 3", w);
  // Creates the wells that the two nested sections index into, so this section has to be read
  // before them.
  n = ReadList(ini, s, kNumber, h.LogWells);
  for (int k = 1; k <= n; ++k) {
    SLogWell3& well = h.LogWells[std::size_t(k - 1)];
    well.WellNumber = ini.ReadString(s, ItemKey(L("Well Name"), k), QString());
    well.WellDiameter = ini.ReadFloat(s, ItemKey(L("Well Diameter"), k), 0.0);
    ReadPen(ini, s, "Seal Border Color", "Seal Border Style", "Seal Border Width", k, well.SealBorderPen, 0);
  }

  s = Sec("Well Type 3 Components", w);
  for (int k = 1; k <= n; ++k) {
    std::vector<SWell3Components>& list = h.LogWells[std::size_t(k - 1)].Components;
    // Bounded per well by the default kMaxLogRows, not by one limit for the components of all
    // wells together.
    const int m = ReadList(ini, s, ItemKey(kNumber, k), list);
    for (int j = 1; j <= m; ++j) {
      SWell3Components& c = list[std::size_t(j - 1)];
      c.Component = ini.ReadString(s, ItemKey(L("Component"), k, j), QString());
      c.StartDepth = ini.ReadFloat(s, ItemKey(L("Start Depth"), k, j), 0.0);
      c.EndDepth = ini.ReadFloat(s, ItemKey(L("End Depth"), k, j), 0.0);
      c.Offset = ini.ReadFloat(s, ItemKey(L("Offset"), k, j), 0.0);
      c.InnerDiameter = ini.ReadFloat(s, ItemKey(L("Inner Diameter"), k, j), 0.0);
      c.OuterDiameter = ini.ReadFloat(s, ItemKey(L("Outer Diameter"), k, j), 0.0);
      c.Symbol = ini.ReadInteger(s, ItemKey(L("Symbol"), k, j), 0);
      c.Library = ini.ReadString(s, ItemKey(L("Library"), k, j), QString());
      c.FGColor = ini.ReadInteger(s, ItemKey(L("FG Color"), k, j), 0);
      c.BGColor = ini.ReadInteger(s, ItemKey(L("BG Color"), k, j), 16777215);
      c.FillSize = ini.ReadInteger(s, ItemKey(L("Fill Size"), k, j), 1);
      // An absent line setting reads as 7, for vertical and horizontal lines alike.
      c.VertLines = ini.ReadInteger(s, ItemKey(L("Vert Lines"), k, j), 7);
      c.HorzLines = ini.ReadInteger(s, ItemKey(L("Horz Lines"), k, j), 7);
    }
  }

  s = Sec("Well Type 3 Water Levels", w);
  for (int k = 1; k <= n; ++k) {
    std::vector<SWell3WaterLevels>& list = h.LogWells[std::size_t(k - 1)].WaterLevels;
    const int m = ReadList(ini, s, ItemKey(kNumber, k), list);
    for (int j = 1; j <= m; ++j) {
      SWell3WaterLevels& v = list[std::size_t(j - 1)];
      v.Depth = ini.ReadFloat(s, ItemKey(L("Depth"), k, j), 0.0);
      v.Offset = ini.ReadFloat(s, ItemKey(L("Offset"), k, j), 0.0);
      v.Symbol = ini.ReadInteger(s, ItemKey(L("Symbol"), k, j), 0);
      v.FGColor = ini.ReadInteger(s, ItemKey(L("FG Color"), k, j), 0);
      v.PenWidth = PenWidthFromData(ini.ReadInteger(s, ItemKey(L("Pen Width"), k, j), 1));
      v.Size = ini.ReadInteger(s, ItemKey(L("Size"), k, j), 1);
    }
  }
}

} // namespace

// Writes the general keys of a borehole and then its detail sections before moving on to the next.
// The location list is not a parameter, because its entries are copies of values written here and
// are rebuilt on reading.
void WriteBoreholeSections(TMemIniFile& ini, const std::vector<hole>& boreholes) {
  const QString s = L("Wells");
  ini.WriteInteger(s, kNumber, int(boreholes.size()));
  for (std::size_t n = 0; n < boreholes.size(); ++n) {
    const int w = int(n) + 1;
    const hole& h = boreholes[n];
    // The borehole's number is text and goes under "Name"; the plain "Number" key of this section
    // is the count of boreholes.
    ini.WriteString(s, ItemKey(L("Name"), w), h.BoreholeNumber);
    ini.WriteInteger(s, ItemKey(L("Symbol"), w), h.WellSymbol);
    ini.WriteFloat(s, ItemKey(L("Elevation"), w), h.Elevation);
    ini.WriteFloat(s, ItemKey(L("Depth"), w), h.Depth);
    ini.WriteFloat(s, ItemKey(L("X"), w), h.XCoord);
    ini.WriteFloat(s, ItemKey(L("Y"), w), h.YCoord);
    ini.WriteFloat(s, ItemKey(L("HorzCoor"), w), h.HorzCoor);
    ini.WriteFloat(s, ItemKey(L("Offset"), w), h.Offset);
    WriteOne(ini, h, w);
  }
}

// Rebuilds both lists from [Wells] and the numbered detail sections. The function reports no
// failure itself: problems noted along the way, such as an overlong name, stay in ini as a
// refusal, which the caller can test with Accepted before using the lists.
void ReadBoreholeSections(TMemIniFile& ini, std::vector<hole>& boreholes, std::vector<holelocs>& locations) {
  const QString s = L("Wells");
  // Emptied before resizing, so fields that the file does not carry start from their defaults and
  // not from a section loaded earlier.
  boreholes.clear();
  locations.clear();
  const int n = ini.ReadCount(s, kNumber, kMaxBoreholes);
  boreholes.resize(std::size_t(n));
  // Both lists get the same length, so entry w - 1 of one belongs to entry w - 1 of the other.
  locations.resize(std::size_t(n));
  for (int w = 1; w <= n; ++w) {
    hole& h = boreholes[std::size_t(w - 1)];
    // A name over the length limit comes back empty and marks the file as refused, while the loop
    // goes on with the next key.
    h.BoreholeNumber = ReadName(ini, s, ItemKey(L("Name"), w));
    // The low byte is read and then taken as signed, so a file value of 200 gives -56. An absent
    // symbol reads as 43.
    h.WellSymbol = std::int8_t(ReadByte(ini, s, ItemKey(L("Symbol"), w), 43));
    h.Elevation = ini.ReadFloat(s, ItemKey(L("Elevation"), w), 0.0);
    h.Depth = ini.ReadFloat(s, ItemKey(L("Depth"), w), 0.0);
    h.XCoord = ini.ReadFloat(s, ItemKey(L("X"), w), 0.0);
    h.YCoord = ini.ReadFloat(s, ItemKey(L("Y"), w), 0.0);
    h.HorzCoor = ini.ReadFloat(s, ItemKey(L("HorzCoor"), w), 0.0);
    h.Offset = ini.ReadFloat(s, ItemKey(L("Offset"), w), 0.0);
    // Filled after the borehole's own fields, since it copies them. The coordinates and symbol
    // therefore match the borehole exactly, including any defaults.
    holelocs& loc = locations[std::size_t(w - 1)];
    loc.X = h.XCoord;
    loc.Y = h.YCoord;
    loc.WellSymbol = h.WellSymbol;
    loc.BoreholeNumber = h.BoreholeNumber;
    ReadOne(ini, h, w);
  }
}

} // namespace exchange
