/*
 * Feeds small RTF and plain texts to ReadRtf and compares the QTextDocument that comes back with
 * what the text should show. Most tests run a table of cases: Rtf() puts a body behind a shared
 * header of fonts and colours, and Paragraphs, FormatOf and BlockOf take from the document the
 * text or format to compare. Strings go through RichTextBytes first, since the reader takes bytes.
 * The last tests turn to damaged, random and very large input, where the reader has to return,
 * keep the words and hold a bounded number of fonts and formats. The tests share no state, so
 * their order does not matter.
 */
#include "Rtf.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// The paragraphs of a document, joined by '\n' (line breaks stay U+2028).
QString Paragraphs(const QTextDocument& doc) {
  QStringList parts;
  // A block's text comes without its paragraph separator, so an empty paragraph adds an empty
  // string: "one", "" and "two" become "one\n\ntwo". A document without text still has one block
  // and gives "".
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    parts << b.text();
  return parts.join('\n');
}

// The character format of the first character of `word`.
QTextCharFormat FormatOf(const QTextDocument& doc, const QString& word) {
  // The raw text has one character for each position of the document, paragraph separators
  // included, so the index found is also a cursor position. The first match counts: a case's word
  // must not occur earlier in its text, not even inside another word.
  const int pos = doc.toRawText().indexOf(word);
  // This check does not end the function, so the position below is kept from going negative when
  // the word is missing.
  EXPECT_GE(pos, 0) << "missing " << word.toStdString();
  // A cursor can only be made on a non-const document; this one is used for reading alone.
  QTextCursor c(const_cast<QTextDocument*>(&doc));
  // A cursor reports the format of the character before it, hence the step of one. In "x onoff"
  // the word "off" starts at 4, and position 5 gives the format of its first "o"; position 4 would
  // give that of "on".
  c.setPosition(std::max(0, pos) + 1);
  return c.charFormat();
}

// The format of the paragraph that holds the first match of `word`. Position 0 stands in for a
// word that is not found, which gives the first paragraph.
QTextBlockFormat BlockOf(const QTextDocument& doc, const QString& word) {
  return doc.findBlock(std::max(0, int(doc.toRawText().indexOf(word)))).blockFormat();
}

// Wraps `body` into a whole document. Tests rely on the header's numbers: font 0 is the default,
// Arial, font 1 is Times New Roman and font 2 has the Cyrillic charset. The colour table opens
// with an empty entry, so colour 0 is the automatic one, 1 is red and 2 is blue. The closing brace
// also ends a control word that stands last in the body.
QByteArray Rtf(const char* body) {
  return QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                    "{\\f1\\froman\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset204 Arial Cyr;}}"
                    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}") +
         body + "}";
}

} // namespace

TEST(RtfRead, TextOfSmallDocuments) {
  struct Case {
    const char* name;
    QByteArray rtf;
    QString text;
  };
  const Case cases[] = {
      {"plain words", Rtf("\\pard Hello world"), "Hello world"},
      {"paragraphs", Rtf("\\pard one\\par two\\par three"), "one\ntwo\nthree"},
      {"final par closes the last paragraph", Rtf("one\\par two\\par\r\n"), "one\ntwo"},
      {"empty paragraph between", Rtf("one\\par\\par two\\par"), "one\n\ntwo"},
      {"line break", Rtf("one\\line two"), QString("one") + QChar(0x2028) + "two"},
      {"file line ends are not text", Rtf("on\r\ne\ntwo"), "onetwo"},
      {"tab", Rtf("a\\tab b"), "a\tb"},
      {"hex through 1252", Rtf("caf\\'e9 \\'80 \\'93q\\'94"), QString("caf\u00e9 \u20ac \u201cq\u201d")},
      {"unicode with fallback", Rtf("\\uc1\\u8364?\\u233\\'e9!"), QString("\u20ac\u00e9!")},
      {"unicode default skip is one", Rtf("\\u8364?x"), QString("\u20acx")},
      {"skip count two", Rtf("\\uc2\\u8364\\'80\\'80x"), QString("\u20acx")},
      {"skip count zero", Rtf("\\uc0\\u8364 x"), QString("\u20acx")},
      {"negative unicode", Rtf("\\u-24713?"), QString(QChar(0x9F77))},
      {"skip ends at group", Rtf("{\\uc3\\u8364}ab"), QString("\u20acab")},
      {"surrogate pair", Rtf("\\u-10179?\\u-8704?"), QString::fromUcs4(U"\U0001F600")},
      {"escapes", Rtf("a\\\\b\\{c\\}"), "a\\b{c}"},
      {"specials", Rtf("a\\~b\\-c\\_d"), QString("a\u00a0b\u00adc\u2011d")},
      {"quotes and dashes",
       Rtf("\\lquote a\\rquote \\ldblquote b\\rdblquote \\bullet \\endash \\emdash"),
       QString("\u2018a\u2019\u201cb\u201d\u2022\u2013\u2014")},
      {"font charset decodes", Rtf("\\f2 \\'c0\\'e1\\f0 \\'c0"), QString("\u0410\u0431\u00c0")},
      {"document code page", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", QString("\u0410\u0431")},
      {"double byte code page", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}", QString("\u3042")},
      {"control word delimiter", Rtf("\\b bold\\b0  two"), "bold two"},
      {"groups", Rtf("a{b{c}d}e"), "abcde"},
      {"hidden text", Rtf("a{\\v hidden}b"), "ab"},
      {"white space before", "\xEF\xBB\xBF \r\n{\\rtf1 x}", "x"},
      {"text after the end", "{\\rtf1 x}\r\ny", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, so no format or table carries over from one row to the next.
    auto doc = ReadRtf(c.rtf);
    ASSERT_TRUE(doc);
    EXPECT_EQ(Paragraphs(*doc), c.text);
  }
}

TEST(RtfRead, SkippedDestinationsLeaveNoText) {
  struct Case {
    const char* name;
    QByteArray rtf;
  };
  // Each row must leave just "A". A field shows its result but not its instruction, starred or
  // not, whereas an object's result is dropped with the object. After \bin the given number of
  // bytes is passed over unparsed: \bin5 takes "}{ab}", so the next brace is the one that closes
  // the group, and \bin3 takes "\{}".
  const Case cases[] = {
      {"font and colour tables", Rtf("A")},
      {"stylesheet", Rtf("{\\stylesheet{\\s0 Normal;}{\\s1 Heading;}}A")},
      {"info", Rtf("{\\info{\\title Secret}{\\author Somebody}}A")},
      {"picture", Rtf("{\\pict\\wmetafile8\\picw100 0123456789abcdef}A")},
      {"unknown starred", Rtf("{\\*\\generator Riched20 10.0;}{\\*\\foo {bar} baz}A")},
      {"field instruction", Rtf("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt A}}")},
      {"field instruction unstarred", Rtf("{\\field{\\fldinst PAGE}{\\fldrslt A}}")},
      {"object", Rtf("{\\object\\objemb{\\*\\objclass Paint}{\\objdata 0102}{\\result xyz}}A")},
      {"binary data", Rtf("{\\*\\blob\\bin5 }{ab}}A")},
      {"binary in text", Rtf("\\bin3 \\{}A")},
      {"header", Rtf("{\\header page head}A")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Paragraphs(*ReadRtf(c.rtf)), "A");
  }
}

TEST(RtfRead, CharacterFormats) {
  struct Case {
    const char* name;
    QByteArray rtf;
    QString word;
    // Run on the format of the first character of `word`; each row brings the check for the one
    // property it is about.
    std::function<void(const QTextCharFormat&)> check;
  };
  // These helpers return a check with the expected value copied into it, because the check runs in
  // the loop below, long after the helper's own parameter is gone.
  auto bold = [](bool on) { return [on](const QTextCharFormat& f) { EXPECT_EQ(f.fontWeight() == QFont::Bold, on); }; };
  auto italic = [](bool on) { return [on](const QTextCharFormat& f) { EXPECT_EQ(f.fontItalic(), on); }; };
  auto underline = [](bool on) { return [on](const QTextCharFormat& f) { EXPECT_EQ(f.fontUnderline(), on); }; };
  auto strike = [](bool on) { return [on](const QTextCharFormat& f) { EXPECT_EQ(f.fontStrikeOut(), on); }; };
  auto size = [](double pt) { return [pt](const QTextCharFormat& f) { EXPECT_DOUBLE_EQ(f.fontPointSize(), pt); }; };
  auto vpos = [](QTextCharFormat::VerticalAlignment v) {
    return [v](const QTextCharFormat& f) { EXPECT_EQ(f.verticalAlignment(), v); };
  };
  auto family = [](const char* name) {
    return [name](const QTextCharFormat& f) {
      // Only the first family is compared. An empty list gives an empty string here, which fails
      // the comparison and does not read past the end.
      EXPECT_EQ(f.fontFamilies().toStringList().value(0), QString(name));
    };
  };
  // An invalid colour stands for the automatic one: the format must then hold no foreground brush
  // at all, which is not the same as holding black.
  auto fg = [](QColor c) {
    return [c](const QTextCharFormat& f) {
      if (!c.isValid())
        EXPECT_EQ(f.foreground().style(), Qt::NoBrush);
      else
        EXPECT_EQ(f.foreground().color(), c);
    };
  };
  const Case cases[] = {
      {"bold", Rtf("x \\b on\\b0 off"), "on", bold(true)},
      {"bold off", Rtf("x \\b on\\b0 off"), "off", bold(false)},
      {"italic", Rtf("\\i on\\i0 off"), "on", italic(true)},
      {"italic off", Rtf("\\i on\\i0 off"), "off", italic(false)},
      {"underline", Rtf("\\ul on\\ulnone off"), "on", underline(true)},
      {"underline none", Rtf("\\ul on\\ulnone off"), "off", underline(false)},
      {"underline zero", Rtf("\\ul on\\ul0 off"), "off", underline(false)},
      {"double underline", Rtf("\\uldb on"), "on", underline(true)},
      {"strike", Rtf("\\strike on\\strike0 off"), "on", strike(true)},
      {"strike off", Rtf("\\strike on\\strike0 off"), "off", strike(false)},
      {"size in half points", Rtf("\\fs18 small\\fs48 big"), "small", size(9)},
      {"size big", Rtf("\\fs18 small\\fs48 big"), "big", size(24)},
      {"default size", Rtf("plain"), "plain", size(12)},
      {"font", Rtf("\\f1 serif"), "serif", family("Times New Roman")},
      {"default font", Rtf("sans"), "sans", family("Arial")},
      {"colour", Rtf("\\cf1 red\\cf2 blue\\cf0 auto"), "red", fg(QColor(255, 0, 0))},
      {"colour two", Rtf("\\cf1 red\\cf2 blue\\cf0 auto"), "blue", fg(QColor(0, 0, 255))},
      {"automatic colour", Rtf("\\cf1 red\\cf2 blue\\cf0 auto"), "auto", fg(QColor())},
      {"colour beyond the table", Rtf("\\cf9 x"), "x", fg(QColor())},
      {"highlight", Rtf("\\highlight2 hi"), "hi",
       [](const QTextCharFormat& f) { EXPECT_EQ(f.background().color(), QColor(0, 0, 255)); }},
      {"super", Rtf("\\super up\\nosupersub mid\\sub down"), "up", vpos(QTextCharFormat::AlignSuperScript)},
      {"nosupersub", Rtf("\\super up\\nosupersub mid\\sub down"), "mid", vpos(QTextCharFormat::AlignNormal)},
      {"sub", Rtf("\\super up\\nosupersub mid\\sub down"), "down", vpos(QTextCharFormat::AlignSubScript)},
      {"raised", Rtf("\\up6 up\\up0 mid\\dn4 down"), "up", vpos(QTextCharFormat::AlignSuperScript)},
      {"lowered", Rtf("\\up6 up\\up0 mid\\dn4 down"), "down", vpos(QTextCharFormat::AlignSubScript)},
      {"group restores", Rtf("{\\b\\i in}out"), "out",
       [](const QTextCharFormat& f) { EXPECT_FALSE(f.fontItalic() || f.fontWeight() == QFont::Bold); }},
      {"plain resets", Rtf("\\b\\i\\fs40\\cf1 x\\plain y"), "y",
       [](const QTextCharFormat& f) {
         EXPECT_FALSE(f.fontItalic() || f.fontWeight() == QFont::Bold);
         // The default size again, not the 20 points that \fs40 set before.
         EXPECT_DOUBLE_EQ(f.fontPointSize(), 12);
         EXPECT_EQ(f.foreground().style(), Qt::NoBrush);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = ReadRtf(c.rtf);
    c.check(FormatOf(*doc, c.word));
  }
}

TEST(RtfRead, ParagraphFormats) {
  // One document for all the checks, since paragraph settings carry on from one \par to the next
  // until \pard resets them. "indented" follows "left" without a \pard, and the group sets its own
  // alignment on top of the indents.
  auto doc = ReadRtf(Rtf("\\pard\\qc centre\\par\\qr right\\par\\qj just\\par\\pard left"
                         "\\par\\li720\\ri360\\fi-180\\sb120\\sa240\\tx1440 indented\\par"
                         "{\\pard\\qc inner\\par}after"));
  EXPECT_EQ(BlockOf(*doc, "centre").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(BlockOf(*doc, "right").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(BlockOf(*doc, "just").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
  EXPECT_EQ(BlockOf(*doc, "left").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  // Lengths are given in twips, 1440 to the inch, and kept in pixels at 96 to the inch, so 15
  // twips make one pixel: 720 becomes 48, 360 becomes 24, -180 becomes -12, 120 becomes 8 and 240
  // becomes 16.
  const QTextBlockFormat ind = BlockOf(*doc, "indented");
  EXPECT_DOUBLE_EQ(ind.leftMargin(), 48);  // twips / 15
  EXPECT_DOUBLE_EQ(ind.rightMargin(), 24);
  EXPECT_DOUBLE_EQ(ind.textIndent(), -12);
  EXPECT_DOUBLE_EQ(ind.topMargin(), 8);
  EXPECT_DOUBLE_EQ(ind.bottomMargin(), 16);
  // Has to stop the test when it fails, as the next line reads the first element.
  ASSERT_EQ(ind.tabPositions().size(), 1);
  EXPECT_DOUBLE_EQ(ind.tabPositions()[0].position, 96);
  EXPECT_EQ(BlockOf(*doc, "inner").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // The paragraph state of the group ends with it.
  EXPECT_DOUBLE_EQ(BlockOf(*doc, "after").leftMargin(), 48);
  EXPECT_EQ(BlockOf(*doc, "after").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(RtfRead, PlainTextIsTakenAsText) {
  struct Case {
    const char* name;
    QByteArray data;
    QString text;
  };
  // Bytes that are valid UTF-8 are read as such, others as Windows-1252: 0xE9 followed by a space
  // cannot be UTF-8, so it becomes U+00E9, and 0x80 becomes the euro sign. Both kinds of line end
  // start one new paragraph. Braces and backslashes alone do not make a text RTF.
  const Case cases[] = {
      {"lines", "first line\r\nsecond\nthird", "first line\nsecond\nthird"},
      {"utf-8", "Caf\xc3\xa9 \xe2\x82\xac", QString("Caf\u00e9 \u20ac")},
      {"windows-1252", "Caf\xe9 \x80", QString("Caf\u00e9 \u20ac")},
      {"braces are text", "{not rtf} \\b", "{not rtf} \\b"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(IsRtf(c.data));
    EXPECT_EQ(Paragraphs(*ReadRtf(c.data)), c.text);
  }
  // White space ahead of the opening brace does not turn RTF into plain text.
  EXPECT_TRUE(IsRtf("  \r\n{\\rtf1 x}"));
}

// Rich text held as a string reads as written: stored texts hold their
// bytes as the characters up to U+00FF; RTF read from a text file in the
// Windows code page holds the characters that code page gave its 8-bit
// bytes (curly quotes, the euro sign, dashes), whatever code page the RTF
// then names; plain text may hold any character.
TEST(RtfRead, RichTextHeldAsAStringReadsAsWritten) {
  struct Case {
    const char* name;
    QString held;
    QString text;
  };
  const QString written = QString::fromUtf8("\u201CSand\u201D \u20AC 5 \u2013 grob");
  const Case cases[] = {
      {"stored bytes", QString::fromLatin1("{\\rtf1\\ansi\\ansicpg1252 \x93Sand\x94 \x80 5 \x96 grob}"), written},
      {"read in the Windows code page", "{\\rtf1\\ansi\\ansicpg1252 " + written + "}", written},
      {"no code page named", "{\\rtf1 " + written + " gr\u00FCn}", written + " gr\u00FCn"},
      {"beyond the Windows code page", QString::fromUtf8("{\\rtf1\\ansi \u201C\u0141\u00F3d\u017A\u201D \U0001D11E}"),
       QString::fromUtf8("\u201C\u0141\u00F3d\u017A\u201D \U0001D11E")},
      {"a count of fallbacks set", QString::fromUtf8("{\\rtf1\\uc0 \u0141 \u2013}"), QString::fromUtf8("\u0141 \u2013")},
      {"after a byte-order mark", QString::fromUtf8("\uFEFF{\\rtf1 \u0141}"), QString::fromUtf8("\u0141")},
      {"plain text", QString::fromUtf8("\u201CSand\u201D \u0141\u00F3d\u017A"), QString::fromUtf8("\u201CSand\u201D \u0141\u00F3d\u017A")},
      {"plain text of stored bytes", QString::fromLatin1("Caf\xE9"), QString::fromUtf8("Caf\u00E9")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Paragraphs(*ReadRtf(RichTextBytes(c.held))), c.text);
  }
}

TEST(RtfRead, FillsAGivenDocument) {
  QTextDocument doc;
  doc.setPlainText("old content");
  // The overload that fills a document replaces its content; nothing of the old text may remain.
  ReadRtf(Rtf("new"), doc);
  EXPECT_EQ(Paragraphs(doc), "new");
}

TEST(RtfRead, HostileInputReturns) {
  // The loop below asks only that each read returns a document. The inputs aim at what a reader
  // might do without limit: call itself for each nested group, overflow a number, trust a count
  // larger than the data left, or size a table by an index from the text.
  std::vector<std::pair<const char*, QByteArray>> cases;
  cases.push_back({"a million open braces", "{\\rtf1 " + QByteArray(1000000, '{') + "x"});
  cases.push_back({"a million nested groups",
                   "{\\rtf1 " + QByteArray(1000000, '{') + "x" + QByteArray(1000000, '}') + "}"});
  cases.push_back({"a million closing braces", "{\\rtf1 x" + QByteArray(1000000, '}') + "y"});
  cases.push_back({"huge binary count", "{\\rtf1 a\\bin999999999999 b}"});
  cases.push_back({"negative binary count", "{\\rtf1 a\\bin-5 b}"});
  cases.push_back({"endless control word", "{\\rtf1 \\" + QByteArray(2000000, 'a')});
  cases.push_back({"endless parameter", "{\\rtf1 \\fs" + QByteArray(2000000, '9') + " x}"});
  cases.push_back({"many control words", "{\\rtf1 " + QByteArray("\\b").repeated(500000)});
  cases.push_back({"many paragraphs", "{\\rtf1 " + QByteArray("\\par").repeated(300000) + "}"});
  cases.push_back({"truncated hex", "{\\rtf1 {\\b bold \\'e"});
  cases.push_back({"truncated word", "{\\rtf1 {\\b bold \\"});
  cases.push_back({"truncated tables", "{\\rtf1{\\fonttbl{\\f0 Ari"});
  cases.push_back({"huge unicode", "{\\rtf1 \\u99999999999999 \\u-99999999 x}"});
  cases.push_back({"huge skip count", "{\\rtf1 \\uc2147483647\\u65 " + QByteArray(100000, 'x') + "}"});
  cases.push_back({"huge font size", "{\\rtf1 \\fs2147483647 x\\fs-5 y}"});
  cases.push_back({"huge table indexes", "{\\rtf1{\\fonttbl{\\f2147483647 A;}}\\f-2147483648\\cf2147483647 x}"});
  cases.push_back({"many colours", "{\\rtf1{\\colortbl " + QByteArray("\\red1;").repeated(100000) + "}x}"});
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    auto doc = ReadRtf(data);
    ASSERT_TRUE(doc);
  }
  // Truncated input keeps what was read.
  EXPECT_EQ(Paragraphs(*ReadRtf("{\\rtf1 {\\b bold \\'e")), "bold ");
  // The first extra brace already closes the document, so "y" lies behind its end and is not read.
  EXPECT_EQ(Paragraphs(*ReadRtf("{\\rtf1 x" + QByteArray(1000, '}') + "y")), "x");
  // Groups that are never closed do not cost the text inside them, however deep it lies.
  EXPECT_EQ(Paragraphs(*ReadRtf("{\\rtf1 " + QByteArray(100000, '{') + "deep")), "deep");

  // Random bytes around RTF tokens.
  quint32 seed = 12345;
  // Unsigned arithmetic wraps at 32 bits, and the start value is fixed, so each run reads the same
  // texts and a failure can be repeated.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  const char* tokens[] = {"{", "}", "\\", "\\'", "\\u", "\\b", "\\par", "\\bin", "\\*", "\\uc",
                          "\\fonttbl", "\\colortbl", ";", "9", "-", " ", "a", "\\f", "\\fs"};
  // Each text is 400 pieces, either one raw byte or one token. Nothing balances the braces or
  // closes the document, so control words are cut short, joined and nested at random.
  for (int round = 0; round < 200; ++round) {
    QByteArray data = "{\\rtf1 ";
    for (int i = 0; i < 400; ++i) {
      if (next() % 4 == 0)
        data += char(next() >> 24);
      else
        data += tokens[(next() >> 16) % (sizeof tokens / sizeof *tokens)];
    }
    ASSERT_TRUE(ReadRtf(data));
  }
}

// Texts of a megabyte that name a hundred thousand fonts or change to a new
// size, colour and font at every word: every font and format a document
// holds is one more font to resolve and measure when it is laid out, which
// made such texts take minutes. What is read keeps its words, in a bounded
// number of fonts and formats.
TEST(RtfRead, ManyFontsAndFormatsAreBounded) {
  QByteArray fonts = "{\\rtf1{\\fonttbl";
  for (int i = 0; i < 100000; ++i) fonts += "{\\f" + QByteArray::number(i) + " Face" + QByteArray::number(i) + ";}";
  fonts += "}";
  // Uses every fifth font, up to 99995 for the last word, w19999. That makes 20000 different
  // families in use, far more than the bound checked below.
  for (int i = 0; i < 20000; ++i) fonts += "\\f" + QByteArray::number(i * 5) + " w" + QByteArray::number(i) + " ";
  fonts += "}";
  QByteArray formats = "{\\rtf1{\\colortbl;" + QByteArray("\\red1\\green2\\blue3;").repeated(200) + "}";
  // Sizes run from 2 to 3001 half points, so the texts ask for 3000 different formats, more than
  // the bound below allows, and go through them 20 times. The colour numbers differ, yet from 1 on
  // they all name the same colour.
  for (int i = 0; i < 60000; ++i)
    formats += "\\fs" + QByteArray::number(2 + i % 3000) + "\\cf" + QByteArray::number(i % 200) +
               (i % 2 ? "\\b " : "\\b0 ") + "w" + QByteArray::number(i) + " ";
  formats += "}";
  for (const auto& [name, data] : {std::pair{"fonts", fonts}, std::pair{"formats", formats}}) {
    SCOPED_TRACE(name);
    // Guards the test itself: with smaller inputs the bounds could hold without being put to use.
    ASSERT_GT(data.size(), 1000000);
    const auto doc = ReadRtf(data);
    // The last word of each text must be there, so the bounds may cost formats but not text.
    EXPECT_TRUE(doc->toPlainText().contains(QLatin1String(name == std::string("fonts") ? "w19999" : "w59999")));
    QSet<QString> families;
    int charFormats = 0;
    // Lists the formats the document holds, those of blocks and frames among them, so the others
    // are left out of the count.
    for (const QTextFormat& f : doc->allFormats()) {
      if (!f.isCharFormat()) continue;
      ++charFormats;
      const QStringList names = f.toCharFormat().fontFamilies().toStringList();
      // A format counts with its first family, and one that names none adds nothing.
      if (!names.isEmpty()) families.insert(names.first());
    }
    EXPECT_LE(families.size(), 256);
    EXPECT_LE(charFormats, 2100);
  }
}
