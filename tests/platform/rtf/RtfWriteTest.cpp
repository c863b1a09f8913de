/*
 * Checks the RTF writer mainly by round trip: WriteRtf turns a document into bytes, ReadRtf reads
 * them back, and ExpectSame compares the two documents block by block. It works on the plain
 * values Describe makes of a document, so text merely split into fragments differently still
 * counts as equal. The remaining tests look at the written bytes, their length, and whether a
 * refusal to store agrees with a refusal to reopen.
 */
#include "Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// Everything the writer must keep of one run of text.
struct RunInfo {
  QString text;
  QString family;
  double points;
  bool bold, italic, underline, strike;
  QRgb fg; // 0 when automatic
  // 0 when the run has no background brush. A real colour cannot collide with that, since
  // QColor::rgb() gives full alpha: black is 0xff000000.
  QRgb bg;
  int vpos;
  // Compares every member, the point size exactly. Describe relies on it to merge runs, so a
  // member added here also decides what counts as one run.
  bool operator==(const RunInfo&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RunInfo.
// Colours print in hex; std::dec then restores decimal for the vertical position.
std::ostream& operator<<(std::ostream& os, const RunInfo& r) {
  return os << r.text.toStdString() << " [" << r.family.toStdString() << " " << r.points << (r.bold ? " b" : "")
            << (r.italic ? " i" : "") << (r.underline ? " u" : "") << (r.strike ? " s" : "") << " fg" << std::hex
            << r.fg << " bg" << r.bg << std::dec << " v" << r.vpos << "]";
}

// One paragraph with its runs in text order. An empty paragraph has no fragments and so no runs,
// which leaves its character format uncompared.
struct BlockInfo {
  Qt::Alignment align;
  double left, right, indent;
  std::vector<RunInfo> runs;
  bool operator==(const BlockInfo&) const = default;
};

std::vector<BlockInfo> Describe(const QTextDocument& doc) {
  std::vector<BlockInfo> blocks;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextBlockFormat bf = b.blockFormat();
    BlockInfo info{bf.alignment() & Qt::AlignHorizontal_Mask, bf.leftMargin(), bf.rightMargin(), bf.textIndent(), {}};
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      // A run without its own family or size takes the document's default font, so an inherited
      // Arial 11 equals one set explicitly. Only the exact weight QFont::Bold counts as bold.
      RunInfo r{it.fragment().text(),
                f.fontFamilies().toStringList().value(0, doc.defaultFont().family()),
                f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF(),
                f.fontWeight() == QFont::Bold,
                f.fontItalic(),
                f.fontUnderline(),
                f.fontStrikeOut(),
                f.foreground().style() == Qt::NoBrush ? 0 : f.foreground().color().rgb(),
                f.background().style() == Qt::NoBrush ? 0 : f.background().color().rgb(),
                int(f.verticalAlignment())};
      // Adjacent fragments with equal formats count as one run.
      if (!info.runs.empty()) {
        // The copy takes the new run's text so that == sees differences of format only. Bold "ab"
        // followed by bold "cd" becomes one run "abcd"; an italic "cd" would stay separate.
        RunInfo prev = info.runs.back();
        prev.text = r.text;
        if (prev == r) {
          info.runs.back().text += r.text;
          continue;
        }
      }
      info.runs.push_back(r);
    }
    blocks.push_back(info);
  }
  return blocks;
}

// The ASSERT leaves this function only, not the calling test; it keeps the loop from indexing past
// the end of db. Margins may differ by rounding, but the runs must be exactly equal.
void ExpectSame(const QTextDocument& a, const QTextDocument& b) {
  const auto da = Describe(a), db = Describe(b);
  ASSERT_EQ(da.size(), db.size());
  for (std::size_t i = 0; i < da.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(da[i].align, db[i].align);
    EXPECT_DOUBLE_EQ(da[i].left, db[i].left);
    EXPECT_DOUBLE_EQ(da[i].right, db[i].right);
    EXPECT_DOUBLE_EQ(da[i].indent, db[i].indent);
    EXPECT_EQ(da[i].runs, db[i].runs);
  }
}

// A document as an editor builds it.
std::unique_ptr<QTextDocument> EditorDocument() {
  auto doc = std::make_unique<QTextDocument>();
  QFont font("Arial");
  font.setPointSizeF(11);
  doc->setDefaultFont(font);
  QTextCursor c(doc.get());
  auto fmt = [](const char* family, double pt) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    f.setFontPointSize(pt);
    return f;
  };
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  // A new QTextDocument already holds one empty block, so the title formats that block instead of
  // inserting another.
  c.setBlockFormat(centre);
  QTextCharFormat title = fmt("Arial", 16);
  title.setFontWeight(QFont::Bold);
  c.insertText("Sandstone {fine}", title);

  QTextBlockFormat indented;
  indented.setAlignment(Qt::AlignJustify);
  indented.setLeftMargin(48);
  indented.setRightMargin(12);
  // A negative indent makes a hanging paragraph: its first line starts at 48 - 16 = 32.
  indented.setTextIndent(-16);
  c.insertBlock(indented);
  QTextCharFormat italic = fmt("Times New Roman", 10.5);
  italic.setFontItalic(true);
  c.insertText("grey\tbrown \\ back", italic);
  QTextCharFormat red = fmt("Times New Roman", 10.5);
  red.setForeground(QColor(200, 10, 20));
  red.setBackground(QColor(255, 255, 0));
  red.setFontUnderline(true);
  c.insertText(QString::fromUcs4(U" caf\u00e9 \u20ac \u4e2d \U0001F600"), red);
  QTextCharFormat sup = fmt("Arial", 11);
  sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  c.insertText("3", sup);
  QTextCharFormat sub = fmt("Arial", 11);
  sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  sub.setFontStrikeOut(true);
  c.insertText("2", sub);

  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  c.insertBlock(right);
  c.insertText(QString("line") + QChar(QChar::LineSeparator) + "break", fmt("Arial", 8));
  // The first of these two blocks stays empty, so a blank paragraph is tested too. The explicit
  // default format matters, as insertBlock() without one would carry on the right alignment.
  c.insertBlock(QTextBlockFormat());
  c.insertBlock(QTextBlockFormat());
  c.insertText("last", fmt("Arial", 11));
  return doc;
}

} // namespace

TEST(RtfWrite, RoundTripKeepsTextAndFormats) {
  auto original = EditorDocument();
  const QByteArray rtf = WriteRtf(*original);
  ASSERT_TRUE(IsRtf(rtf));
  auto read = ReadRtf(rtf);
  // toRawText keeps a line separator distinct from a paragraph end, where toPlainText turns both
  // into a newline.
  EXPECT_EQ(read->toRawText(), original->toRawText());
  ExpectSame(*original, *read);

  // Written again, the text does not change.
  EXPECT_EQ(WriteRtf(*read), rtf);
}

TEST(RtfWrite, RoundTripOfReadDocuments) {
  // The first reading of each input is the reference for the second. The inputs cover a hanging
  // item and superscript, Cyrillic bytes that need code page 1251, and empty paragraphs at both
  // ends without a font table.
  const QByteArray inputs[] = {
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}{\\colortbl ;\\red0\\green128\\blue0;}"
      "\\pard\\qc\\f0\\fs20 Clay, \\b stiff\\b0 , \\cf1 green\\cf0\\par\\pard\\li360\\fi-360\\f1\\fs16 \\'b7\\tab item"
      "\\par\\pard\\qr\\super 1\\nosupersub  note\\par}",
      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'e5\\'f1\\'ee\\'ea\\par}",
      "{\\rtf1 \\par\\par x\\par\\par}",
  };
  for (const QByteArray& input : inputs) {
    SCOPED_TRACE(input.toStdString());
    auto first = ReadRtf(input);
    auto second = ReadRtf(WriteRtf(*first));
    EXPECT_EQ(second->toRawText(), first->toRawText());
    ExpectSame(*first, *second);
  }
}

TEST(RtfWrite, WritesWhatOtherReadersExpect) {
  auto doc = EditorDocument();
  const QByteArray rtf = WriteRtf(*doc);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
  EXPECT_TRUE(rtf.endsWith("}"));
  // The whole table is matched, so each family must be listed once, although Arial returns in
  // later runs.
  EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Times New Roman;}}"));
  EXPECT_TRUE(rtf.contains("\\red200\\green10\\blue20;"));
  // Characters of Windows-1252 are written as their byte, as rich-text
  // editors write them; the others as \uN with a fallback.
  EXPECT_TRUE(rtf.contains("\\'80")) << "euro";
  EXPECT_FALSE(rtf.contains("\\u8364"));
  EXPECT_TRUE(rtf.contains("caf\\'e9"));
  EXPECT_FALSE(rtf.contains("\\u233"));
  EXPECT_TRUE(rtf.contains("\\u20013?")) << "a character outside 1252 falls back to ?";
  EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?")) << "surrogates are written as negative values";
  EXPECT_TRUE(rtf.contains("Sandstone \\{fine\\}"));
  EXPECT_TRUE(rtf.contains("\\tab "));
  EXPECT_TRUE(rtf.contains("\\line "));
  EXPECT_TRUE(rtf.contains("\\qc") && rtf.contains("\\qj") && rtf.contains("\\qr"));
  EXPECT_TRUE(rtf.contains("\\super") && rtf.contains("\\sub"));
  // RTF counts font sizes in half-points, so the 16-point title gives 32.
  EXPECT_TRUE(rtf.contains("\\fs32"));
  for (char c : rtf)
    EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << "only 7-bit bytes";
}

// An empty QTextDocument still has one block, so writing and reading must not turn its end into a
// second paragraph.
TEST(RtfWrite, EmptyDocument) {
  QTextDocument doc;
  const QByteArray rtf = WriteRtf(doc);
  auto back = ReadRtf(rtf);
  EXPECT_TRUE(back->isEmpty());
  EXPECT_EQ(back->blockCount(), 1);
}

// A text written by another editor, read and written again, is not written
// longer than it was but for the difference of the two editors' headers: a
// paragraph's format is written where it changes, a character of the code
// page as its byte, a blank after a control word only where text follows.
TEST(RtfWrite, TextsOfOtherEditorsAreNotWrittenLonger) {
  const QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0\\fs20 ";
  struct Case {
    const char* name;
    QByteArray body;
  };
  const Case cases[] = {
      {"short paragraphs", QByteArray("Clay\\par ").repeated(500)},
      {"accents", QByteArray("Gr\\'fcner Ton, \\'e9tage \\'e0 gr\\'e8s.\\par ").repeated(200)},
      {"a formatted paragraph after each plain one",
       QByteArray("\\pard\\qc\\b Sand\\b0\\par\\pard\\ql\\li720 fine, grey\\par ").repeated(200)},
      {"line breaks and tabs", QByteArray("a\\line b\\tab c\\par ").repeated(300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray text = head + c.body + "}";
    const auto read = ReadRtf(text);
    const QByteArray written = WriteRtf(*read);
    // The 64 bytes allow for the headers alone. The bodies repeat 200 to 500 times, so one
    // needless byte per repeat would already add at least 200.
    EXPECT_LE(written.size(), text.size() + 64);
    const auto again = ReadRtf(written);
    EXPECT_EQ(again->toRawText(), read->toRawText());
    ExpectSame(*read, *again);
  }
}

// What an editor stores it can edit again: a text that an editor would
// refuse to open is refused for storing, and the sentence says why.
TEST(RtfWrite, AnEditorStoresOnlyWhatItCanEditAgain) {
  struct Case {
    const char* name;
    QString text;         // typed as one plain text
    const char* refusal;  // the start of the sentence, or nullptr
  };
  const QString line = QStringLiteral("Fine sand, grey, with thin layers of clay.\n");
  // The sizes follow kMaxEditedRichText. A line has 43 characters; the second case counts 48 for
  // each, leaving room for paragraph marks, and drops ten lines, or 480 bytes, for the header. The
  // third divides by 43 alone and adds ten lines, so its text passes the limit before any markup.
  const Case cases[] = {
      {"ordinary", line.repeated(20), nullptr},
      {"just under the limit", line.repeated(int(kMaxEditedRichText / (line.size() + 5)) - 10), nullptr},
      {"over the limit", line.repeated(int(kMaxEditedRichText / line.size()) + 10), "The text is too large to be stored"},
      {"a paragraph of 12000 letters", QString(12000, QLatin1Char('x')), "The text is too finely formatted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    doc.setPlainText(c.text);
    const QByteArray written = WriteRtf(doc);
    const QString refused = RefusalToStoreRtf(written);
    QTextDocument reopened;
    // Both checks get the same bytes: one answers before storing, the other really opens them. An
    // empty string means accepted.
    const QString reopenRefused = ReadRtfForEditing(written, reopened);
    if (!c.refusal) {
      EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
      EXPECT_TRUE(reopenRefused.isEmpty());
      EXPECT_EQ(reopened.toPlainText(), doc.toPlainText());
    } else {
      EXPECT_TRUE(refused.startsWith(QLatin1String(c.refusal))) << refused.toStdString();
      // What is not stored is what an editor would refuse to open.
      EXPECT_FALSE(reopenRefused.isEmpty());
    }
  }
}
