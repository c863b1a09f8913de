#include "Rtf.h"

#include "WindowsText.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPaintDevice>
#include <QRect>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <list>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace plat {

namespace {

// ---------------------------------------------------------------------------
// Limits that keep hostile input harmless.
constexpr qsizetype kMaxInput = 16 * 1024 * 1024; // bytes read at most
constexpr int kMaxDepth = 256;                     // group states kept
constexpr int kMaxParagraphs = 100000;             // later breaks become line breaks
constexpr int kMaxWordLength = 32;                 // letters of a control word kept
constexpr int kMaxHalfPoints = 3276;               // largest font size RTF knows
constexpr std::size_t kMaxFonts = 256;             // font table entries kept
constexpr std::size_t kMaxFormats = 256;           // distinct character formats kept
constexpr int kDefaultHalfPoints = 24;
constexpr int kDefaultTabTwips = 720;
constexpr int kTwipsPerPixel96 = 15; // 1440 twips per inch / 96 pixels per inch

// How much of a text is read at most.
struct ReadLimits {
  qsizetype chars = kMaxInput;      // characters, paragraph ends counted
  qsizetype runs = kMaxInput;       // stretches in one format
  qsizetype paragraphs = kMaxInput; // beyond kMaxParagraphs breaks become line breaks
  // Laying a paragraph out costs more than in proportion to its length and
  // its format changes. A text that is only laid out goes on in a new
  // paragraph after this many characters, and keeps its last format after
  // this many changes in one paragraph; a text read for editing keeps its
  // paragraphs and formats as they are.
  qsizetype paragraphChars = kMaxInput;
  qsizetype paragraphRuns = kMaxInput;
};
// What is read of a text that is only laid out into a box: far more than any
// box on a page can show, little enough to be read and laid out at once.
constexpr int kMaxLaidOut = 100000; // characters
constexpr ReadLimits kLayoutReadLimits{kMaxLaidOut, 20000, 10000, 10000, 1000};
// A text read for editing is read whole; one that could be read only with
// its paragraphs split or its formats cut is not edited.
constexpr ReadLimits kEditReadLimits{kMaxInput, kMaxInput, kMaxInput, 10000, 1000};

// Code page of an RTF character set; 0 means "the document's code page".
int CodePageOfCharset(int charset) {
  switch (charset) {
  case 77: return 10000;
  case 128: return 932;
  case 129: return 949;
  case 130: return 1361;
  case 134: return 936;
  case 136: return 950;
  case 161: return 1253;
  case 162: return 1254;
  case 163: return 1258;
  case 177: return 1255;
  case 178: return 1256;
  case 186: return 1257;
  case 204: return 1251;
  case 222: return 874;
  case 238: return 1250;
  case 254: return 437;
  case 255: return 850;
  default: return 0; // ANSI, default, symbol and unknown sets
  }
}

// Byte strings to text through a code page; Windows-1252 is built in, the
// others go through the C library's converters (falling back to 1252 when a
// code page is not available).
class ByteDecoder {
public:
  ByteDecoder() = default;
  ByteDecoder(const ByteDecoder&) = delete;
  ByteDecoder& operator=(const ByteDecoder&) = delete;
  ~ByteDecoder() {
    for (auto& [cp, h] : handles_)
      if (h != iconv_t(-1))
        iconv_close(h);
  }

  void Append(int codePage, const QByteArray& bytes, QString& out) {
    iconv_t h = codePage == 1252 || codePage <= 0 ? iconv_t(-1) : Handle(codePage);
    if (h == iconv_t(-1)) {
      for (char b : bytes)
        out += Cp1252ToUnicode(static_cast<unsigned char>(b));
      return;
    }
    iconv(h, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> buffer(std::size_t(bytes.size()) * 4 + 16);
    char* in = const_cast<char*>(bytes.constData());
    std::size_t inLeft = std::size_t(bytes.size());
    while (inLeft > 0) {
      char* outPtr = buffer.data();
      std::size_t outLeft = buffer.size();
      std::size_t r = iconv(h, &in, &inLeft, &outPtr, &outLeft);
      out += QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data()),
                                qsizetype((buffer.size() - outLeft) / 2));
      if (r == std::size_t(-1) && inLeft > 0) {
        if (errno == E2BIG)
          continue;
        // An invalid or incomplete sequence: take the byte as Windows-1252.
        out += Cp1252ToUnicode(static_cast<unsigned char>(*in));
        ++in;
        --inLeft;
        iconv(h, nullptr, nullptr, nullptr, nullptr);
      }
    }
  }

private:
  iconv_t Handle(int codePage) {
    auto it = handles_.find(codePage);
    if (it != handles_.end())
      return it->second;
    std::vector<QByteArray> names{"CP" + QByteArray::number(codePage),
                                  "WINDOWS-" + QByteArray::number(codePage)};
    if (codePage == 10000)
      names.insert(names.begin(), "MACINTOSH");
    if (codePage == 936)
      names.emplace_back("GBK");
    if (codePage == 950)
      names.emplace_back("BIG5");
    if (codePage == 949)
      names.emplace_back("UHC");
    iconv_t h = iconv_t(-1);
    for (const QByteArray& n : names) {
      h = iconv_open("UTF-16LE", n.constData());
      if (h != iconv_t(-1))
        break;
    }
    handles_[codePage] = h;
    return h;
  }

  std::map<int, iconv_t> handles_;
};

// ---------------------------------------------------------------------------
// Reader model: paragraphs of runs, built first and turned into a document at
// the end, so that the document is filled with few, large insertions.

enum class VPos : unsigned char { Normal, Super, Sub };

struct CharState {
  int font = -1; // font table number, -1 = the default font
  int halfPoints = kDefaultHalfPoints;
  bool bold = false, italic = false, underline = false, strike = false, hidden = false;
  int fg = 0, bg = 0; // colour table indexes, 0 = automatic
  VPos vpos = VPos::Normal;
  bool operator==(const CharState&) const = default;
  bool operator<(const CharState& o) const {
    return std::tie(font, halfPoints, bold, italic, underline, strike, hidden, fg, bg, vpos) <
           std::tie(o.font, o.halfPoints, o.bold, o.italic, o.underline, o.strike, o.hidden, o.fg, o.bg, o.vpos);
  }
};

struct TabStop {
  int twips = 0;
  QTextOption::TabType type = QTextOption::LeftTab;
  bool operator==(const TabStop&) const = default;
};

struct ParaState {
  Qt::Alignment align = Qt::AlignLeft;
  int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
  std::vector<TabStop> tabs;
  QTextOption::TabType nextTabType = QTextOption::LeftTab;
  bool operator==(const ParaState&) const = default;
};

enum class Dest : unsigned char { Text, Skip, FontTable, ColorTable };

struct GroupState {
  Dest dest = Dest::Text;
  CharState ch;
  ParaState para;
  int uc = 1; // characters to skip after \uN
};

// A stretch of a paragraph's text in one format.
struct Run {
  CharState ch;
  qsizetype length = 0;
};

struct Paragraph {
  ParaState para;
  CharState mark; // the format of the paragraph mark (height of an empty line)
  QString text;
  std::vector<Run> runs; // cover `text` in order
};

struct FontEntry {
  QByteArray rawName;
  QString name;
  int charset = 0;
  int codePage = 0; // from \cpg, overrides the character set
  QFont::StyleHint hint = QFont::AnyStyle;
};

struct ColorEntry {
  int r = 0, g = 0, b = 0;
  bool set = false;
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Destinations whose content is never text of the document.
bool IsSkippedDestination(const QByteArray& w) {
  static const char* const names[] = {
      "stylesheet", "info", "pict", "object", "fldinst", "header", "headerl", "headerr",
      "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid",
      "atnauthor", "atndate", "atnref", "xe", "tc", "tcn", "txe", "rxe", "pn", "nonshppict",
      "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "listtable",
      "listoverridetable", "rsidtbl", "generator", "revtbl", "filetbl", "bkmkstart", "bkmkend",
      "author", "operator", "title", "subject", "keywords", "comment", "doccomm", "company",
      "template", "buptim", "creatim", "printim", "revtim", "userprops", "docvar", "falt",
      "panose", "fontemb", "fontfile", "objdata", "objclass", "objname", "listpicture",
      "pgdsctbl", "mmathPr", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn",
      "shpinst", "sp", "sn", "sv", "do", "wgrffmtfilter", "pnseclvl", "background"};
  static const std::unordered_set<std::string_view> set(std::begin(names), std::end(names));
  return set.count(std::string_view(w.constData(), std::size_t(w.size()))) > 0;
}

class Reader {
public:
  // Reads from the first opening brace on (white space or a byte order mark
  // may come before it).
  // Reading stops at the end of the data or once the text has
  // `limits.chars` characters (paragraph ends counted), `limits.runs`
  // formatting runs or `limits.paragraphs` paragraphs.
  Reader(const QByteArray& data, const ReadLimits& limits)
      : p_(data.constData()), end_(data.constData() + std::min(data.size(), kMaxInput)), limits_(limits) {
    while (p_ < end_ && *p_ != '{')
      ++p_;
  }

  // True once the text was read otherwise than it is written to keep it
  // cheap: fonts or formats left out, a paragraph split or its formats cut.
  bool Bounded() const { return bounded_; }

  void Read(QTextDocument& doc) {
    paras_.emplace_back();
    while (p_ < end_) {
      const char c = *p_++;
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        if (!CloseGroup())
          break;
      } else if (c == '\\') {
        ControlWord();
      } else if (c == '\r' || c == '\n' || c == '\0') {
        // line ends of the file are not text
      } else {
        TextByte(c);
      }
    }
    FlushBytes();
    Build(doc);
  }

private:
  // ---- groups ------------------------------------------------------------
  void OpenGroup() {
    FlushBytes();
    skip_ = 0;
    ++depth_;
    if (int(stack_.size()) < kMaxDepth)
      stack_.push_back(st_);
    else
      ++overflow_;
  }

  // False when the outermost group closed (the end of the document).
  bool CloseGroup() {
    FlushBytes();
    skip_ = 0;
    if (st_.dest == Dest::FontTable)
      FinishFontName();
    if (st_.dest == Dest::ColorTable && stack_.size() >= 1 && stack_.back().dest != Dest::ColorTable &&
        colorPending_)
      FinishColor();
    if (depth_ <= 1) {
      // The outermost group ends the text (so does an unbalanced closing
      // brace); its state stays as the final formats.
      depth_ = 0;
      return false;
    }
    --depth_;
    if (overflow_ > 0)
      --overflow_;
    else if (!stack_.empty()) {
      st_ = stack_.back();
      stack_.pop_back();
    }
    return true;
  }

  // ---- tokens ------------------------------------------------------------
  void ControlWord() {
    if (p_ >= end_)
      return; // truncated after the backslash
    const char c = *p_;
    if (!IsLetter(c)) {
      ++p_;
      ControlSymbol(c);
      return;
    }
    char letters[kMaxWordLength];
    int length = 0;
    while (p_ < end_ && IsLetter(*p_)) {
      if (length < kMaxWordLength)
        letters[length++] = *p_;
      ++p_;
    }
    const QByteArray word = QByteArray::fromRawData(letters, length);
    bool hasParam = false;
    long long value = 0;
    bool negative = false;
    if (p_ < end_ && *p_ == '-' && p_ + 1 < end_ && IsDigit(p_[1])) {
      negative = true;
      ++p_;
    }
    while (p_ < end_ && IsDigit(*p_)) {
      hasParam = true;
      if (value < 1000000000000LL)
        value = value * 10 + (*p_ - '0');
      ++p_;
    }
    if (p_ < end_ && *p_ == ' ')
      ++p_;
    if (negative)
      value = -value;
    value = std::clamp<long long>(value, INT_MIN, INT_MAX);
    Word(word, hasParam, int(value));
  }

  void ControlSymbol(char c) {
    switch (c) {
    case '\\':
    case '{':
    case '}':
      TextByte(c);
      return;
    case '\'': {
      int v = 0;
      int digits = 0;
      while (digits < 2 && p_ < end_ && HexValue(*p_) >= 0) {
        v = v * 16 + HexValue(*p_);
        ++p_;
        ++digits;
      }
      if (digits < 2)
        return; // truncated
      if (Skipping())
        return;
      if (st_.dest == Dest::Text && !st_.ch.hidden)
        bytes_ += char(v);
      else if (st_.dest == Dest::FontTable)
        FontNameByte(char(v));
      return;
    }
    case '*':
      // Marks a destination this reader may not know: its group is skipped.
      if (!Skipping())
        st_.dest = Dest::Skip;
      return;
    case '~': Special(QChar(0x00A0)); return;
    case '-': Special(QChar(0x00AD)); return;
    case '_': Special(QChar(0x2011)); return;
    case '\r':
    case '\n': Word("par", false, 0); return;
    case '\t': Special(QChar('\t')); return;
    default: Skipping(); return; // \| \: and unknown symbols
    }
  }

  // Consumes one skipped character after \uN; true when the token is dropped.
  bool Skipping() {
    if (skip_ > 0) {
      --skip_;
      return true;
    }
    return false;
  }

  void TextByte(char c) {
    if (Skipping())
      return;
    switch (st_.dest) {
    case Dest::Text:
      if (st_.ch.hidden)
        return;
      if (c == '\t') {
        Special(QChar('\t'));
        return;
      }
      if (static_cast<unsigned char>(c) < 0x20)
        return;
      bytes_ += c;
      if (chars_ + bytes_.size() >= limits_.chars)
        FlushBytes(); // each byte makes at most one character
      return;
    case Dest::FontTable:
      if (c == ';')
        FinishFontName();
      else
        FontNameByte(c);
      return;
    case Dest::ColorTable:
      if (c == ';')
        FinishColor();
      return;
    case Dest::Skip:
      return;
    }
  }

  void Special(QChar ch) {
    if (Skipping())
      return;
    if (st_.dest != Dest::Text || st_.ch.hidden)
      return;
    FlushBytes();
    Append(ch);
  }

  void Word(const QByteArray& w, bool hasParam, int v) {
    FlushBytes();
    if (w == "bin") {
      // Binary data: its bytes are not RTF; they are skipped whole.
      long long n = hasParam ? std::max(0, v) : 0;
      p_ += std::min<long long>(n, end_ - p_);
      Skipping();
      return;
    }
    if (Skipping())
      return;
    if (st_.dest == Dest::Skip)
      return;
    if (w == "u") {
      int code = v < 0 ? v + 65536 : v;
      if (st_.dest == Dest::Text && !st_.ch.hidden && code > 0 && code <= 0x10FFFF) {
        if (code <= 0xFFFF)
          Append(QChar(char16_t(code)));
        else
          Append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1));
      }
      skip_ = st_.uc;
      return;
    }
    if (w == "uc") {
      st_.uc = std::clamp(v, 0, 64);
      return;
    }
    if (w == "fonttbl") {
      st_.dest = Dest::FontTable;
      return;
    }
    if (w == "colortbl") {
      st_.dest = Dest::ColorTable;
      colors_.clear();
      colorPending_ = false;
      return;
    }
    if (IsSkippedDestination(w)) {
      st_.dest = Dest::Skip;
      return;
    }
    switch (st_.dest) {
    case Dest::FontTable: FontWord(w, hasParam, v); return;
    case Dest::ColorTable: ColorWord(w, v); return;
    case Dest::Skip: return;
    case Dest::Text: break;
    }
    TextWord(w, hasParam, v);
  }

  void FontWord(const QByteArray& w, bool hasParam, int v) {
    if (w == "f") {
      FinishFontName();
      // Every font a text names costs a look-up when it is laid out: a table
      // of thousands is cut (text in the fonts left out takes the default).
      if (fonts_.size() >= kMaxFonts && !fonts_.count(v)) {
        bounded_ = true;
        currentFont_ = INT_MIN;
        return;
      }
      currentFont_ = v;
      fonts_[v];
      return;
    }
    if (currentFont_ == INT_MIN)
      return;
    FontEntry& f = fonts_[currentFont_];
    if (w == "fcharset")
      f.charset = v;
    else if (w == "cpg")
      f.codePage = v;
    else if (w == "froman")
      f.hint = QFont::Serif;
    else if (w == "fswiss")
      f.hint = QFont::SansSerif;
    else if (w == "fmodern")
      f.hint = QFont::TypeWriter;
    else if (w == "fscript")
      f.hint = QFont::Cursive;
    else if (w == "fdecor")
      f.hint = QFont::Decorative;
  }

  void FontNameByte(char c) {
    if (currentFont_ == INT_MIN)
      return;
    FontEntry& f = fonts_[currentFont_];
    if (f.rawName.size() < 256)
      f.rawName += c;
  }

  void FinishFontName() {
    if (currentFont_ == INT_MIN)
      return;
    FontEntry& f = fonts_[currentFont_];
    if (!f.rawName.isEmpty()) {
      QString name;
      decoder_.Append(FontCodePage(f), f.rawName, name);
      f.rawName.clear();
      name = name.trimmed();
      if (!name.isEmpty())
        f.name = name;
    }
  }

  void ColorWord(const QByteArray& w, int v) {
    const int c = std::clamp(v, 0, 255);
    if (w == "red")
      color_.r = c;
    else if (w == "green")
      color_.g = c;
    else if (w == "blue")
      color_.b = c;
    else
      return;
    color_.set = true;
    colorPending_ = true;
  }

  void FinishColor() {
    if (colors_.size() < 4096)
      colors_.push_back(color_);
    color_ = ColorEntry();
    colorPending_ = false;
  }

  void TextWord(const QByteArray& w, bool hasParam, int v) {
    CharState& ch = st_.ch;
    ParaState& pa = st_.para;
    const bool on = !hasParam || v != 0;
    const char first = w.isEmpty() ? 0 : w[0];
    // Characters and breaks.
    if (w == "par" || w == "page" || w == "sect" || w == "row") {
      EndParagraph();
    } else if (w == "line") {
      Append(QChar(QChar::LineSeparator));
    } else if (w == "tab" || w == "cell" || w == "nestcell") {
      Append(QChar('\t'));
    } else if (w == "lquote") {
      Append(QChar(0x2018));
    } else if (w == "rquote") {
      Append(QChar(0x2019));
    } else if (w == "ldblquote") {
      Append(QChar(0x201C));
    } else if (w == "rdblquote") {
      Append(QChar(0x201D));
    } else if (w == "bullet") {
      Append(QChar(0x2022));
    } else if (w == "endash") {
      Append(QChar(0x2013));
    } else if (w == "emdash") {
      Append(QChar(0x2014));
    } else if (w == "enspace") {
      Append(QChar(0x2002));
    } else if (w == "emspace") {
      Append(QChar(0x2003));
    } else if (w == "qmspace") {
      Append(QChar(0x2005));
    }
    // Document settings.
    else if (w == "ansicpg") {
      docCodePage_ = v;
    } else if (w == "mac") {
      docCodePage_ = 10000;
    } else if (w == "pc") {
      docCodePage_ = 437;
    } else if (w == "pca") {
      docCodePage_ = 850;
    } else if (w == "deff") {
      defaultFont_ = v;
    } else if (w == "deftab") {
      if (v > 0)
        defaultTab_ = std::min(v, 1440 * 22);
    }
    // Character formatting.
    else if (w == "plain") {
      ch = CharState();
    } else if (w == "f") {
      ch.font = v;
    } else if (w == "fs") {
      ch.halfPoints = hasParam ? std::clamp(v, 1, kMaxHalfPoints) : kDefaultHalfPoints;
    } else if (w == "b") {
      ch.bold = on;
    } else if (w == "i") {
      ch.italic = on;
    } else if (w == "strike" || w == "striked") {
      ch.strike = on;
    } else if (w == "ulnone") {
      ch.underline = false;
    } else if (first == 'u' && w.size() >= 2 && w[1] == 'l' &&
               (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" ||
                w == "uldash" || w == "uldashd" || w == "uldashdd" || w == "ulwave" ||
                w == "ulhwave" || w == "ululdbwave" || w == "ulthd" || w == "ulthdash" ||
                w == "ulldash" || w == "ulthldash" || w == "ulthdashd" || w == "ulthdashdd")) {
      ch.underline = on;
    } else if (w == "v") {
      ch.hidden = on;
    } else if (w == "cf") {
      ch.fg = std::max(0, v);
    } else if (w == "cb" || w == "highlight") {
      ch.bg = std::max(0, v);
    } else if (w == "super") {
      ch.vpos = VPos::Super;
    } else if (w == "sub") {
      ch.vpos = VPos::Sub;
    } else if (w == "nosupersub") {
      ch.vpos = VPos::Normal;
    } else if (w == "up") {
      ch.vpos = hasParam && v == 0 ? VPos::Normal : VPos::Super;
    } else if (w == "dn") {
      ch.vpos = hasParam && v == 0 ? VPos::Normal : VPos::Sub;
    }
    // Paragraph formatting.
    else if (w == "pard") {
      pa = ParaState();
    } else if (w == "ql") {
      pa.align = Qt::AlignLeft;
    } else if (w == "qc") {
      pa.align = Qt::AlignHCenter;
    } else if (w == "qr") {
      pa.align = Qt::AlignRight;
    } else if (w == "qj" || w == "qd") {
      pa.align = Qt::AlignJustify;
    } else if (w == "li" || w == "lin") {
      pa.left = ClampTwips(v);
    } else if (w == "ri" || w == "rin") {
      pa.right = ClampTwips(v);
    } else if (w == "fi") {
      pa.first = ClampTwips(v);
    } else if (w == "sb") {
      pa.before = std::max(0, ClampTwips(v));
    } else if (w == "sa") {
      pa.after = std::max(0, ClampTwips(v));
    } else if (w == "tqr") {
      pa.nextTabType = QTextOption::RightTab;
    } else if (w == "tqc") {
      pa.nextTabType = QTextOption::CenterTab;
    } else if (w == "tqdec") {
      pa.nextTabType = QTextOption::DelimiterTab;
    } else if (w == "tx" || w == "tb") {
      if (pa.tabs.size() < 64 && v > 0)
        pa.tabs.push_back({ClampTwips(v), pa.nextTabType});
      pa.nextTabType = QTextOption::LeftTab;
    }
  }

  static int ClampTwips(int v) { return std::clamp(v, -31680, 31680); }

  // ---- text --------------------------------------------------------------
  int FontCodePage(const FontEntry& f) const {
    if (f.codePage > 0)
      return f.codePage;
    const int cp = CodePageOfCharset(f.charset);
    return cp > 0 ? cp : docCodePage_;
  }

  int CurrentCodePage() const {
    auto it = fonts_.find(st_.ch.font < 0 ? defaultFont_ : st_.ch.font);
    return it == fonts_.end() ? docCodePage_ : FontCodePage(it->second);
  }

  void FlushBytes() {
    if (bytes_.isEmpty())
      return;
    decoded_.resize(0); // keeps its capacity
    decoder_.Append(CurrentCodePage(), bytes_, decoded_);
    bytes_.resize(0);
    Append(decoded_);
  }

  void Append(QStringView text) {
    if (text.isEmpty() || st_.ch.hidden)
      return;
    if (chars_ + text.size() >= limits_.chars) {
      text = text.left(std::max<qsizetype>(0, limits_.chars - chars_));
      p_ = end_; // the rest is not read
      if (text.isEmpty())
        return;
    }
    while (!text.isEmpty()) {
      if (paras_.back().text.size() >= limits_.paragraphChars) {
        bounded_ = true;
        if (!BreakParagraph()) {
          p_ = end_;
          return;
        }
      }
      Paragraph& para = paras_.back();
      const QStringView part = text.left(limits_.paragraphChars - para.text.size());
      text = text.sliced(part.size());
      const bool changed = !para.runs.empty() && !(para.runs.back().ch == st_.ch);
      if (changed && qsizetype(para.runs.size()) >= limits_.paragraphRuns)
        bounded_ = true;
      else if (para.runs.empty() || changed) {
        if (runs_ >= limits_.runs) {
          p_ = end_;
          return;
        }
        ++runs_;
        para.runs.push_back({st_.ch, 0});
      }
      chars_ += part.size();
      para.text += part;
      para.runs.back().length += part.size();
    }
  }

  // Starts another paragraph in the formats in effect; false when no
  // further paragraph may be read.
  bool BreakParagraph() {
    if (qsizetype(paras_.size()) >= std::min<qsizetype>(limits_.paragraphs, kMaxParagraphs))
      return false;
    paras_.back().para = st_.para;
    paras_.back().mark = st_.ch;
    paras_.emplace_back();
    return true;
  }
  void Append(QChar c) { Append(QStringView(&c, 1)); }

  void EndParagraph() {
    if (chars_ + 1 >= limits_.chars || qsizetype(paras_.size()) >= limits_.paragraphs) {
      p_ = end_;
      return;
    }
    ++chars_;
    if (int(paras_.size()) >= kMaxParagraphs) {
      Append(QChar(QChar::LineSeparator));
      return;
    }
    paras_.back().para = st_.para;
    paras_.back().mark = st_.ch;
    paras_.emplace_back();
    lastEndedByPar_ = true;
  }

  // ---- the document ------------------------------------------------------
  // The format of a state, made once per state: the document then finds the
  // same format object again without building and hashing a new one.
  const QTextCharFormat& Format(const CharState& ch) {
    auto it = formats_.find(ch);
    if (it == formats_.end()) {
      // Each format is a font to resolve and measure when the text is laid
      // out; beyond a few thousand the text goes on in the plain one.
      bounded_ = bounded_ || formats_.size() >= kMaxFormats;
      const CharState& kept = formats_.size() >= kMaxFormats ? plain_ : ch;
      it = formats_.find(kept);
      if (it == formats_.end())
        it = formats_.emplace(kept, MakeFormat(kept)).first;
    }
    return it->second;
  }

  QTextCharFormat MakeFormat(const CharState& ch) const {
    QTextCharFormat f;
    auto it = fonts_.find(ch.font < 0 ? defaultFont_ : ch.font);
    if (it == fonts_.end())
      it = fonts_.find(defaultFont_);
    if (it != fonts_.end() && !it->second.name.isEmpty()) {
      f.setFontFamilies(QStringList{it->second.name});
      if (it->second.hint != QFont::AnyStyle)
        f.setFontStyleHint(it->second.hint);
    }
    f.setFontPointSize(ch.halfPoints / 2.0);
    f.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(ch.italic);
    f.setFontUnderline(ch.underline);
    f.setFontStrikeOut(ch.strike);
    if (ch.fg > 0 && ch.fg < int(colors_.size()) && colors_[ch.fg].set)
      f.setForeground(QColor(colors_[ch.fg].r, colors_[ch.fg].g, colors_[ch.fg].b));
    if (ch.bg > 0 && ch.bg < int(colors_.size()) && colors_[ch.bg].set)
      f.setBackground(QColor(colors_[ch.bg].r, colors_[ch.bg].g, colors_[ch.bg].b));
    if (ch.vpos == VPos::Super)
      f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (ch.vpos == VPos::Sub)
      f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
  }

  static QTextBlockFormat BlockFormat(const ParaState& pa) {
    QTextBlockFormat f;
    f.setAlignment(pa.align);
    f.setLeftMargin(double(pa.left) / kTwipsPerPixel96);
    f.setRightMargin(double(pa.right) / kTwipsPerPixel96);
    f.setTextIndent(double(pa.first) / kTwipsPerPixel96);
    f.setTopMargin(double(pa.before) / kTwipsPerPixel96);
    f.setBottomMargin(double(pa.after) / kTwipsPerPixel96);
    if (!pa.tabs.empty()) {
      QList<QTextOption::Tab> tabs;
      for (const TabStop& t : pa.tabs)
        tabs.append(QTextOption::Tab(double(t.twips) / kTwipsPerPixel96, t.type));
      f.setTabPositions(tabs);
    }
    return f;
  }

  void Build(QTextDocument& doc) {
    // The paragraph that is still open takes the formats in effect at the end.
    Paragraph& last = paras_.back();
    last.para = st_.para;
    last.mark = st_.ch;
    // A final \par closes the last paragraph; it does not open an empty one.
    if (paras_.size() > 1 && last.runs.empty() && lastEndedByPar_)
      paras_.pop_back();

    // The document is filled as one edit without undo steps: a layout that
    // is attached already sees a single change instead of one per insertion
    // (which made long paragraphs quadratic), and no undo history is kept
    // for text that was loaded rather than typed.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QFont defaultFont = doc.defaultFont();
    auto it = fonts_.find(defaultFont_);
    if (it != fonts_.end() && !it->second.name.isEmpty())
      defaultFont.setFamilies(QStringList{it->second.name});
    defaultFont.setPointSizeF(kDefaultHalfPoints / 2.0);
    doc.setDefaultFont(defaultFont);
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(double(defaultTab_) / kTwipsPerPixel96);
    doc.setDefaultTextOption(option);

    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    QTextBlockFormat block;
    for (std::size_t i = 0; i < paras_.size(); ++i) {
      const Paragraph& para = paras_[i];
      // Paragraphs in a row mostly share a format: it is made once for them.
      if (i == 0 || !(para.para == paras_[i - 1].para))
        block = BlockFormat(para.para);
      const QTextCharFormat mark = Format(para.mark);
      if (i == 0) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(mark);
      } else {
        cursor.insertBlock(block, mark);
      }
      qsizetype from = 0;
      for (const Run& run : para.runs) {
        cursor.insertText(para.text.mid(from, run.length), Format(run.ch));
        from += run.length;
      }
    }
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
  }

  const char* p_;
  const char* end_;
  const ReadLimits limits_;
  qsizetype chars_ = 0, runs_ = 0;
  GroupState st_;
  std::vector<GroupState> stack_;
  int depth_ = 0;
  int overflow_ = 0;
  int skip_ = 0;
  bool lastEndedByPar_ = false;
  QByteArray bytes_; // text bytes not yet decoded
  QString decoded_;  // reused while decoding them
  ByteDecoder decoder_;
  int docCodePage_ = 1252;
  int defaultFont_ = 0;
  int defaultTab_ = kDefaultTabTwips;
  std::map<int, FontEntry> fonts_;
  int currentFont_ = INT_MIN;
  std::vector<ColorEntry> colors_;
  ColorEntry color_;
  bool colorPending_ = false;
  std::vector<Paragraph> paras_;
  std::map<CharState, QTextCharFormat> formats_;
  const CharState plain_{};
  bool bounded_ = false;
};

void ReadPlainText(const QByteArray& data, QTextDocument& doc, const ReadLimits& limits, bool& bounded) {
  const QByteArray bytes = data.left(kMaxInput);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) {
    text.clear();
    text.reserve(bytes.size());
    for (char b : bytes)
      text += Cp1252ToUnicode(static_cast<unsigned char>(b));
  }
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  text.truncate(limits.chars);
  // A line of more characters than a paragraph takes goes on in another.
  if (limits.paragraphChars < text.size()) {
    QString lines;
    lines.reserve(text.size() + text.size() / limits.paragraphChars + 1);
    qsizetype run = 0;
    for (const QChar c : std::as_const(text)) {
      if (c == QChar('\n'))
        run = -1;
      else if (run == limits.paragraphChars) {
        bounded = true;
        lines += QChar('\n');
        run = 0;
      }
      lines += c;
      ++run;
    }
    text = std::move(lines);
  }
  // The line break that would start one paragraph too many ends the text.
  qsizetype lineEnd = -1;
  for (qsizetype n = 0; n < limits.paragraphs; ++n)
    if ((lineEnd = text.indexOf(QChar('\n'), lineEnd + 1)) < 0)
      break;
  if (lineEnd >= 0)
    text.truncate(lineEnd);
  doc.clear();
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(10);
  doc.setDefaultFont(font);
  doc.setPlainText(text);
}

// Stored rich text or plain text, as much of it as the limits allow.
// Returns false when the text was read otherwise than it is written, to
// keep it cheap (see Reader::Bounded).
bool ReadText(const QByteArray& data, QTextDocument& into, const ReadLimits& limits) {
  bool bounded = false;
  if (!IsRtf(data)) {
    ReadPlainText(data, into, limits, bounded);
    return !bounded;
  }
  Reader reader(data, limits);
  reader.Read(into);
  return !reader.Bounded();
}

// ---------------------------------------------------------------------------
// Writer.

QString FamilyOf(const QTextCharFormat& f, const QString& fallback) {
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.first().isEmpty())
    return families.first();
  const QString family = f.font().family();
  return family.isEmpty() ? fallback : family;
}

int DefaultHalfPoints(const QTextDocument& doc) {
  const QFont font = doc.defaultFont();
  if (font.pointSizeF() > 0)
    return std::clamp(int(std::lround(font.pointSizeF() * 2)), 1, kMaxHalfPoints);
  if (font.pixelSize() > 0)
    return std::clamp(int(std::lround(font.pixelSize() * 72.0 / 96.0 * 2)), 1, kMaxHalfPoints);
  return kDefaultHalfPoints;
}

int HalfPointsOf(const QTextCharFormat& f, int fallback) {
  if (f.fontPointSize() > 0)
    return std::clamp(int(std::lround(f.fontPointSize() * 2)), 1, kMaxHalfPoints);
  if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
    return std::clamp(int(std::lround(f.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0 * 2)),
                      1, kMaxHalfPoints);
  return fallback;
}

bool HasColor(const QTextCharFormat& f, QTextFormat::Property p) {
  return f.hasProperty(p) && f.brushProperty(p).style() != Qt::NoBrush;
}

bool IsSymbolFamily(const QString& family) {
  static const char* const names[] = {"Symbol", "Wingdings", "Wingdings 2", "Wingdings 3",
                                      "Webdings", "Marlett"};
  for (const char* n : names)
    if (family.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

class Writer {
public:
  explicit Writer(const QTextDocument& doc) : doc_(doc) {
    defaultFamily_ = doc.defaultFont().family();
    if (defaultFamily_.isEmpty())
      defaultFamily_ = QStringLiteral("Arial");
    defaultHalfPoints_ = DefaultHalfPoints(doc);
    FontIndex(defaultFamily_);
  }

  QByteArray Write() {
    // Gather the tables first.
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
      Collect(b.charFormat());
      for (auto it = b.begin(); !it.atEnd(); ++it)
        Collect(it.fragment().charFormat());
    }
    QByteArray body;
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next())
      WriteBlock(b, body);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
    const double tab = doc_.defaultTextOption().tabStopDistance();
    if (tab > 0)
      out += "\\deftab" + QByteArray::number(qRound(tab * kTwipsPerPixel96));
    out += "{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
      const bool symbol = IsSymbolFamily(fonts_[i]);
      out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (symbol ? "2 " : "0 ");
      QByteArray name;
      AppendText(fonts_[i], name, false);
      out += name + ";}";
    }
    out += "}\r\n";
    if (!colors_.isEmpty()) {
      out += "{\\colortbl ;";
      for (const QColor& c : colors_)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
               "\\blue" + QByteArray::number(c.blue()) + ";";
      out += "}\r\n";
    }
    out += "\\uc1" + body + "}";
    return out;
  }

private:
  // Tables looked up by hash: a text of many fonts or colours is written in
  // time proportional to its length.
  int FontIndex(const QString& family) {
    const auto it = fontIndex_.constFind(family);
    if (it != fontIndex_.cend())
      return it.value();
    fonts_.append(family);
    fontIndex_.insert(family, int(fonts_.size() - 1));
    return int(fonts_.size() - 1);
  }

  int ColorIndex(const QColor& c) {
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    const auto it = colorIndex_.constFind(rgb);
    if (it != colorIndex_.cend())
      return it.value();
    colors_.append(QColor::fromRgb(rgb));
    colorIndex_.insert(rgb, int(colors_.size()));
    return int(colors_.size());
  }

  void Collect(const QTextCharFormat& f) {
    FontIndex(FamilyOf(f, defaultFamily_));
    if (HasColor(f, QTextFormat::ForegroundBrush))
      ColorIndex(f.foreground().color());
    if (HasColor(f, QTextFormat::BackgroundBrush))
      ColorIndex(f.background().color());
  }

  CharState StateOf(const QTextCharFormat& f) {
    CharState s;
    s.font = FontIndex(FamilyOf(f, defaultFamily_));
    s.halfPoints = HalfPointsOf(f, defaultHalfPoints_);
    s.bold = f.fontWeight() > QFont::Medium;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    s.strike = f.fontStrikeOut();
    s.fg = HasColor(f, QTextFormat::ForegroundBrush) ? ColorIndex(f.foreground().color()) : 0;
    s.bg = HasColor(f, QTextFormat::BackgroundBrush) ? ColorIndex(f.background().color()) : 0;
    switch (f.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript: s.vpos = VPos::Super; break;
    case QTextCharFormat::AlignSubScript: s.vpos = VPos::Sub; break;
    default: s.vpos = VPos::Normal; break;
    }
    return s;
  }

  static void Flag(QByteArray& out, const char* word, bool on) {
    out += '\\';
    out += word;
    if (!on)
      out += '0';
  }

  // Emits the control words that turn the current state into `s`.
  void SwitchTo(const CharState& s, QByteArray& out) {
    QByteArray words;
    if (s.font != cur_.font)
      words += "\\f" + QByteArray::number(s.font);
    if (s.halfPoints != cur_.halfPoints)
      words += "\\fs" + QByteArray::number(s.halfPoints);
    if (s.bold != cur_.bold)
      Flag(words, "b", s.bold);
    if (s.italic != cur_.italic)
      Flag(words, "i", s.italic);
    if (s.underline != cur_.underline)
      words += s.underline ? "\\ul" : "\\ulnone";
    if (s.strike != cur_.strike)
      Flag(words, "strike", s.strike);
    if (s.fg != cur_.fg)
      words += "\\cf" + QByteArray::number(s.fg);
    if (s.bg != cur_.bg)
      words += "\\highlight" + QByteArray::number(s.bg);
    if (s.vpos != cur_.vpos)
      words += s.vpos == VPos::Super ? "\\super" : s.vpos == VPos::Sub ? "\\sub" : "\\nosupersub";
    Control(words, out);
    cur_ = s;
  }

  // Control words: a word ends at the first byte that is no letter or digit,
  // so the blank that ends it is written only where text follows (Text).
  void Control(const QByteArray& words, QByteArray& out) {
    if (words.isEmpty())
      return;
    out += words;
    delimit_ = true;
  }

  void Text(const QString& text, QByteArray& out, bool symbol) {
    QByteArray bytes;
    AppendText(text, bytes, symbol);
    if (bytes.isEmpty())
      return;
    if (delimit_ && bytes[0] != '\\' && bytes[0] != '{' && bytes[0] != '}')
      out += ' ';
    out += bytes;
    delimit_ = false; // the text ends in a character or a word with its blank
  }

  // The control words of a paragraph's format, from \pard on.
  static QByteArray ParagraphWords(const QTextBlockFormat& f) {
    QByteArray words = "\\pard";
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if ((a & Qt::AlignJustify) == Qt::AlignJustify)
      words += "\\qj";
    else if (a & Qt::AlignHCenter)
      words += "\\qc";
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
      words += "\\qr";
    else
      words += "\\ql";
    auto twips = [](double px) { return QByteArray::number(qRound(px * kTwipsPerPixel96)); };
    if (f.leftMargin() != 0)
      words += "\\li" + twips(f.leftMargin());
    if (f.rightMargin() != 0)
      words += "\\ri" + twips(f.rightMargin());
    if (f.textIndent() != 0)
      words += "\\fi" + twips(f.textIndent());
    if (f.topMargin() != 0)
      words += "\\sb" + twips(f.topMargin());
    if (f.bottomMargin() != 0)
      words += "\\sa" + twips(f.bottomMargin());
    for (const QTextOption::Tab& t : f.tabPositions()) {
      if (t.type == QTextOption::RightTab)
        words += "\\tqr";
      else if (t.type == QTextOption::CenterTab)
        words += "\\tqc";
      else if (t.type == QTextOption::DelimiterTab)
        words += "\\tqdec";
      words += "\\tx" + twips(t.position);
    }
    return words;
  }

  void WriteBlock(const QTextBlock& b, QByteArray& out) {
    // A paragraph's format holds on over \par: it is written again only
    // where it changes, so that a text of many short paragraphs is not
    // written much longer than it was read.
    QByteArray words = ParagraphWords(b.blockFormat());
    if (words != para_) {
      Control(words, out);
      para_ = std::move(words);
    }
    bool any = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (!fr.isValid() || fr.length() == 0)
        continue;
      const CharState s = StateOf(fr.charFormat());
      SwitchTo(s, out);
      Text(fr.text(), out, IsSymbolFamily(fonts_[s.font]));
      any = true;
    }
    if (!any)
      SwitchTo(StateOf(b.charFormat()), out);
    // No line end after it: a reader takes none as text, and many short
    // paragraphs would be written longer than other editors write them.
    Control("\\par", out);
  }

  // Escapes text; characters beyond ASCII become their Windows-1252 byte
  // (\'xx), or \uN with a fallback byte when that code page lacks them or
  // the font is a symbol font.
  static void AppendText(const QString& text, QByteArray& out, bool symbol) {
    for (const QChar qc : text) {
      const char16_t c = qc.unicode();
      if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += char(c);
      } else if (c == '\t') {
        out += "\\tab ";
      } else if (c == QChar::LineSeparator || c == '\n') {
        out += "\\line ";
      } else if (c == QChar::ParagraphSeparator) {
        out += "\\par ";
      } else if (c == 0x00A0) {
        out += "\\~";
      } else if (c == 0x00AD) {
        out += "\\-";
      } else if (c == 0x2011) {
        out += "\\_";
      } else if (c == QChar::ObjectReplacementCharacter || c < 0x20) {
        // pictures and control characters are not written
      } else if (c < 0x80) {
        out += char(c);
      } else if (const int byte = symbol ? -1 : UnicodeToCp1252(c); byte >= 0x80) {
        // A character of the text's code page (the font table says
        // Windows-1252) is its byte alone, as rich-text editors write it.
        static const char hex[] = "0123456789abcdef";
        out += "\\'";
        out += hex[byte >> 4];
        out += hex[byte & 15];
      } else {
        out += "\\u" + QByteArray::number(c > 32767 ? int(c) - 65536 : int(c));
        int fallback = UnicodeToCp1252(c);
        if (fallback < 0 && symbol && c >= 0xF020 && c <= 0xF0FF)
          fallback = c & 0xFF;
        if (fallback >= 0x80) {
          static const char hex[] = "0123456789abcdef";
          out += "\\'";
          out += hex[fallback >> 4];
          out += hex[fallback & 15];
        } else {
          out += '?';
        }
      }
    }
  }

  const QTextDocument& doc_;
  QString defaultFamily_;
  int defaultHalfPoints_ = kDefaultHalfPoints;
  QStringList fonts_;
  QHash<QString, int> fontIndex_;
  QList<QColor> colors_;
  QHash<QRgb, int> colorIndex_;
  CharState cur_{0, kDefaultHalfPoints}; // what a reader starts with
  QByteArray para_;                      // the paragraph format in force
  bool delimit_ = false;                 // a control word was written last
};

// ---------------------------------------------------------------------------
// Layout.

double PointsOf(const QTextCharFormat& f, double fallback) {
  if (f.fontPointSize() > 0)
    return f.fontPointSize();
  if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
    return f.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
  return fallback;
}

constexpr int kMaxScaledHalfPoints = 2 * kMaxHalfPoints;

double ScaledPoints(double points, int percent) {
  const int half = std::clamp(int(std::lround(points * 2)), 1, kMaxHalfPoints);
  return std::min(ScaledHalfPoints(half, percent), kMaxScaledHalfPoints) / 2.0;
}

void ScaleCharFormat(QTextCharFormat& f, double defaultPoints, int percent) {
  const double pt = ScaledPoints(PointsOf(f, defaultPoints), percent);
  f.clearProperty(QTextFormat::FontPixelSize);
  f.setFontPointSize(pt);
}

// The document's own font size in points (what text without a size takes).
double DefaultPoints(const QTextDocument& doc) {
  const QFont font = doc.defaultFont();
  return font.pointSizeF() > 0  ? font.pointSizeF()
         : font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0
                                : kDefaultHalfPoints / 2.0;
}

// Font sizes scaled, indents and spacings converted to device pixels. The
// document must not be laid out yet: it is changed as one edit.
void PrepareForDevice(QTextDocument& doc, int percent, double sx, double sy) {
  QFont font = doc.defaultFont();
  const double defaultPoints = DefaultPoints(doc);
  font.setPointSizeF(ScaledPoints(defaultPoints, percent));
  doc.setDefaultFont(font);
  // Tab stops need no conversion: the text layout scales them to the
  // resolution of the document's paint device itself.

  struct Piece {
    int position, length;
    QTextCharFormat format;
  };
  std::vector<Piece> pieces;
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextBlockFormat bf = b.blockFormat();
    bf.setLeftMargin(bf.leftMargin() * sx);
    bf.setRightMargin(bf.rightMargin() * sx);
    bf.setTextIndent(bf.textIndent() * sx);
    bf.setTopMargin(bf.topMargin() * sy);
    bf.setBottomMargin(bf.bottomMargin() * sy);
    QTextCharFormat mark = b.charFormat();
    ScaleCharFormat(mark, defaultPoints, percent);
    cursor.setPosition(b.position());
    cursor.setBlockFormat(bf);
    cursor.setBlockCharFormat(mark);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      QTextCharFormat cf = fr.charFormat();
      ScaleCharFormat(cf, defaultPoints, percent);
      pieces.push_back({fr.position(), fr.length(), cf});
    }
  }
  for (const Piece& p : pieces) {
    cursor.setPosition(p.position);
    cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(p.format);
  }
  cursor.endEditBlock();
}

// How much of a document is laid out first. Only what fits into the target
// can be shown, so text far beyond it is cut before the layout: every
// character takes at least a tenth of its font size across and eight tenths
// down, and every paragraph at least one line across the whole width, so the
// characters that fit cover no more than the target's area. Four times that
// area is kept (white space at line ends takes no width), never more than
// kMaxLaidOut characters. Should the lines laid out not reach the target's
// bottom all the same, LayOut lays out more.
int LaidOutLength(const QTextDocument& doc, const QSize& target, int percent, double dpiY) {
  const double defaultPoints = DefaultPoints(doc);
  const double area = 4.0 * (target.width() + 1.0) * (target.height() + 1.0);
  auto pixels = [&](const QTextCharFormat& f) {
    return std::max(1.0, ScaledPoints(PointsOf(f, defaultPoints), percent) * dpiY / 72.0);
  };
  double used = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    // A paragraph takes at least one line across the whole width, as high as
    // its mark or its first letter.
    double line = pixels(b.charFormat());
    if (auto first = b.begin(); !first.atEnd())
      line = std::min(line, pixels(first.fragment().charFormat()));
    used += 0.8 * line * (target.width() + 1.0);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      const double px = pixels(fr.charFormat());
      // A tab reaches to the next stop: it counts as the width of eight letters.
      const double tabs = double(fr.text().count(QChar('\t')));
      const double each = 0.08 * px * px * (1.0 + 7.0 * tabs / fr.length());
      if (used + each * fr.length() > area) {
        const int n = int(std::clamp((area - used) / each, 0.0, double(kMaxLaidOut)));
        return std::clamp(fr.position() + n + 1, 1, kMaxLaidOut);
      }
      used += each * fr.length();
    }
    if (b.position() + b.length() >= kMaxLaidOut)
      break;
    if (used > area)
      return std::clamp(b.position() + b.length(), 1, kMaxLaidOut);
  }
  return kMaxLaidOut;
}

int g_layouts = 0;
// Layouts made off the GUI thread count too.
std::atomic<qint64> g_laidOutCharacters{0};

// Stored text read as far as it could be laid out.
std::unique_ptr<QTextDocument> ReadForLayout(const QByteArray& text) {
  auto doc = std::make_unique<QTextDocument>();
  ReadText(text, *doc, kLayoutReadLimits);
  return doc;
}

// A document laid out for one device, width and scale, and the height of the
// whole lines of it that fit into the target (0: none).
struct LaidOut {
  std::unique_ptr<QTextDocument> doc;
  int used = 0;
};

// Lays a document out for the device and the target's width (it is changed
// for the device) and finds the whole lines that fit into the target's
// height. `cut` tells that the document is the beginning of a longer text;
// false is returned when the lines that fit cannot be told from that
// beginning alone: a text cut within a line may break that line otherwise
// than the whole text does, so only lines before the beginning's last one
// are sure.
bool LayOutLines(QTextDocument& doc, QPaintDevice* device, const QRect& target, int percent, bool cut,
                 bool firstLineAlways, int& usedHeight) {
  const int dpiX = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
  const int dpiY = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  g_laidOutCharacters.fetch_add(doc.characterCount(), std::memory_order_relaxed);
  PrepareForDevice(doc, percent, dpiX / 96.0, dpiY / 96.0);
  // The layout is made only now, for the device the text goes to; it keeps
  // no pointer to the device once it is done.
  doc.documentLayout()->setPaintDevice(device);
  doc.setDocumentMargin(0);
  doc.setTextWidth(target.width());
  doc.size(); // lays the whole document out
  doc.documentLayout()->setPaintDevice(nullptr);

  // Whole lines that fit into the rectangle.
  double used = 0;
  bool full = false;
  for (QTextBlock b = doc.begin(); b.isValid() && !full; b = b.next()) {
    const QTextLayout* layout = b.layout();
    if (!layout)
      continue;
    const double top = layout->position().y();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const double bottom = top + line.y() + line.height();
      if (bottom > target.height() + 0.01) {
        if (cut && !b.next().isValid() && i == layout->lineCount() - 1)
          return false; // the beginning's last line: it may be another in the whole text
        if (firstLineAlways && used <= 0)
          used = bottom; // the first line counts even where it is taller than the target
        full = true;
        break;
      }
      used = bottom;
    }
  }
  if (cut && !full)
    return false; // the lines laid out end above the bottom: more may fit
  usedHeight = used <= 0 ? 0 : int(std::ceil(used - 1e-6));
  return true;
}

// The first `length` characters of a document (its last paragraph end
// counted) as a document of their own, in the same default font and options.
// Copies no more than those characters, however long the document.
std::unique_ptr<QTextDocument> Beginning(const QTextDocument& doc, int length) {
  auto begin = std::make_unique<QTextDocument>();
  begin->setUndoRedoEnabled(false);
  begin->setDefaultFont(doc.defaultFont());
  begin->setDefaultTextOption(doc.defaultTextOption());
  QTextCursor part(const_cast<QTextDocument*>(&doc));
  part.setPosition(std::max(0, length - 1), QTextCursor::KeepAnchor);
  if (part.hasSelection())
    QTextCursor(begin.get()).insertFragment(QTextDocumentFragment(part));
  return begin;
}

// Lays out a document of its own: no more of it than the lines that fit into
// the target need. The text is cut after an estimate of what could fit
// (LaidOutLength); when the lines of that beginning do not settle what fits,
// a beginning twice as long is laid out, and so on.
LaidOut LayOut(std::unique_ptr<QTextDocument> own, QPaintDevice* device, const QRect& target, int percent,
               bool firstLineAlways) {
  ++g_layouts;
  const int dpiY = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;

  LaidOut out;
  if (own->isEmpty())
    return out;
  own->setUndoRedoEnabled(false);
  const int length = own->characterCount();
  int keep = std::min(LaidOutLength(*own, target.size(), percent, dpiY), kMaxLaidOut);
  for (;;) {
    if (length <= keep || keep >= kMaxLaidOut) {
      // The whole text, or as much as is ever laid out.
      if (length > keep) {
        QTextCursor tail(own.get());
        tail.setPosition(keep - 1);
        tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        tail.removeSelectedText();
      }
      LayOutLines(*own, device, target, percent, false, firstLineAlways, out.used);
      out.doc = std::move(own);
      return out;
    }
    std::unique_ptr<QTextDocument> begin = Beginning(*own, keep);
    if (LayOutLines(*begin, device, target, percent, true, firstLineAlways, out.used)) {
      out.doc = std::move(begin);
      return out;
    }
    keep = int(std::min<qint64>(2LL * keep, kMaxLaidOut));
  }
}

void Draw(QPainter& painter, const QRect& target, const LaidOut& laid) {
  if (laid.used <= 0 || !painter.isActive())
    return;
  painter.save();
  painter.translate(target.topLeft());
  const QRectF clip(0, 0, target.width(), laid.used);
  // Only a clip that is in force narrows the text. A painter whose clip was
  // switched off (a pattern fill before, say) still holds that region, and
  // a page recorded into a picture would intersect with it again on
  // replay, so the text would vanish wherever it lies outside that region.
  painter.setClipRect(clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = clip;
  context.palette.setColor(QPalette::Text, Qt::black);
  QAbstractTextDocumentLayout* layout = laid.doc->documentLayout();
  layout->setPaintDevice(painter.device());
  layout->draw(&painter, context);
  layout->setPaintDevice(nullptr);
  painter.restore();
}

// Stored texts laid out lately, so that a page painted again (or measured and
// then drawn) does not read and lay its texts out again. An entry is found by
// the stored bytes, the target's size, the scale and the device's kind and
// resolution; a changed text simply is not found. Used on the GUI thread
// only; emptied when the application ends.
class LayoutCache {
public:
  static LayoutCache& Instance() {
    static LayoutCache cache;
    return cache;
  }

  static bool Usable() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() && !QCoreApplication::closingDown();
  }

  const LaidOut& Get(const QByteArray& text, QPaintDevice* device, const QRect& target, int percent,
                     bool firstLineAlways) {
    Key key{text, qHash(text), target.width(), target.height(), percent, firstLineAlways, device ? device->devType() : 0,
            device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0};
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->key == key) {
        entries_.splice(entries_.begin(), entries_, it); // most recent first
        return entries_.front().laid;
      }
    }
    Entry entry{key, LayOut(ReadForLayout(text), device, target, percent, firstLineAlways)};
    if (entries_.empty() && !cleanupRegistered_) {
      qAddPostRoutine(&LayoutCache::Clear);
      cleanupRegistered_ = true;
    }
    bytes_ += text.size();
    entries_.push_front(std::move(entry));
    while (entries_.size() > 1 && (entries_.size() > kMaxEntries || bytes_ > kMaxBytes)) {
      bytes_ -= entries_.back().key.text.size();
      entries_.pop_back();
    }
    return entries_.front().laid;
  }

private:
  static constexpr std::size_t kMaxEntries = 64;
  static constexpr qsizetype kMaxBytes = 32 * 1024 * 1024;

  struct Key {
    QByteArray text;
    size_t hash;
    int width, height, percent;
    bool firstLineAlways;
    int devType, dpiX, dpiY;
    bool operator==(const Key& o) const {
      return hash == o.hash && width == o.width && height == o.height && percent == o.percent &&
             firstLineAlways == o.firstLineAlways &&
             devType == o.devType && dpiX == o.dpiX && dpiY == o.dpiY && text == o.text;
    }
  };
  struct Entry {
    Key key;
    LaidOut laid;
  };

  static void Clear() {
    LayoutCache& c = Instance();
    c.entries_.clear();
    c.bytes_ = 0;
    c.cleanupRegistered_ = false; // the routines run once per application
  }

  std::list<Entry> entries_;
  qsizetype bytes_ = 0;
  bool cleanupRegistered_ = false;
};

} // namespace

// ---------------------------------------------------------------------------

bool IsRtf(const QByteArray& data) {
  qsizetype i = 0;
  if (data.startsWith("\xEF\xBB\xBF"))
    i = 3;
  while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
    ++i;
  return data.mid(i, 5) == "{\\rtf";
}

QByteArray RichTextBytes(const QString& text) {
  const auto byte = [](QChar c) { return c.unicode() <= 0xFF; };
  if (std::all_of(text.cbegin(), text.cend(), byte))
    return text.toLatin1();
  const QByteArray utf8 = text.toUtf8();
  if (!IsRtf(utf8))
    return utf8;
  const QStringView rich = QStringView(text).sliced(text.startsWith(QChar(0xFEFF)) ? 1 : 0);
  QByteArray out;
  out.reserve(rich.size() + 16);
  for (const QChar c : rich) {
    if (byte(c)) {
      out += char(c.unicode());
    } else if (const int b = UnicodeToCp1252(c.unicode()); b >= 0) {
      out += char(b);
    } else {
      // A group of its own keeps the count of fallback characters (\uc)
      // that the text may have set; the "?" is what a reader without
      // Unicode shows.
      const int code = c.unicode() > 32767 ? int(c.unicode()) - 65536 : int(c.unicode());
      out += "{\\uc1\\u" + QByteArray::number(code) + "?}";
    }
  }
  return out;
}

void ReadRtf(const QByteArray& data, QTextDocument& into) { ReadText(data, into, ReadLimits{}); }

QString ReadRtfForEditing(const QByteArray& data, QTextDocument& into) {
  if (data.size() > kMaxEditedRichText) {
    into.clear();
    return QStringLiteral("The text is too large to be edited here (%1 bytes; a text has at most %2 bytes). It is "
                          "kept as it is stored.")
        .arg(data.size())
        .arg(kMaxEditedRichText);
  }
  if (ReadText(data, into, kEditReadLimits))
    return QString();
  into.clear();
  return QStringLiteral("The text is too finely formatted to be edited here (a paragraph of more than 10000 "
                        "characters or 1000 changes of format, or more than 256 fonts or formats). It is kept as "
                        "it is stored.");
}

std::unique_ptr<QTextDocument> ReadRtf(const QByteArray& data) {
  auto doc = std::make_unique<QTextDocument>();
  ReadRtf(data, *doc);
  return doc;
}

} // namespace plat

namespace plat {

QByteArray WriteRtf(const QTextDocument& doc) { return Writer(doc).Write(); }

QString RefusalToStoreRtf(const QByteArray& written) {
  // Read back as an editor reads it: what could not be edited again is not
  // stored.
  if (written.size() > kMaxEditedRichText)
    return QStringLiteral("The text is too large to be stored (%1 bytes as written; a text has at most %2 bytes): "
                          "shorten it.")
        .arg(written.size())
        .arg(kMaxEditedRichText);
  QTextDocument check;
  if (!ReadText(written, check, kEditReadLimits))
    return QStringLiteral("The text is too finely formatted to be stored (a paragraph of more than 10000 characters "
                          "or 1000 changes of format, or more than 256 fonts or formats): break it into shorter "
                          "paragraphs or use fewer formats.");
  return QString();
}

int ScaledHalfPoints(int halfPoints, int percent) {
  const long long v = (long long)halfPoints * std::max(0, percent) / 100;
  return int(std::clamp<long long>(v, 1, INT_MAX));
}

int RenderRichText(QPainter& painter, const QRect& target, const QTextDocument& source, int percent,
                   bool render, bool firstLineAlways) {
  if (source.isEmpty() || target.width() <= 0 || target.height() <= 0)
    return 0;
  const LaidOut laid =
      LayOut(std::unique_ptr<QTextDocument>(source.clone()), painter.device(), target, percent, firstLineAlways);
  if (render)
    Draw(painter, target, laid);
  return laid.used;
}

int RenderRichText(QPainter& painter, const QRect& target, const QByteArray& richText, int percent,
                   bool render, bool firstLineAlways) {
  if (richText.isEmpty() || target.width() <= 0 || target.height() <= 0)
    return 0;
  if (!LayoutCache::Usable()) {
    const LaidOut laid = LayOut(ReadForLayout(richText), painter.device(), target, percent, firstLineAlways);
    if (render)
      Draw(painter, target, laid);
    return laid.used;
  }
  const LaidOut& laid = LayoutCache::Instance().Get(richText, painter.device(), target, percent, firstLineAlways);
  if (render)
    Draw(painter, target, laid);
  return laid.used;
}

int RichTextLayouts() { return g_layouts; }

qint64 RichTextCharactersLaidOut() { return g_laidOutCharacters.load(std::memory_order_relaxed); }

} // namespace plat
