// A printed page has the printer's sizes: texts the printer's dots per
// point, pens, columns and symbols its dots per screen pixel, and every
// thing the place the page gives it, whatever the window's size and zoom.
// The section and its template are printed to a PDF through the main
// window's print command, the PDF is rendered at the screen page's scale
// and set beside the screen picture of a page shown with those sizes: text
// heights, pen widths and nothing on paper that the screen does not show;
// the PDFs printed from windows of several sizes are read by pdftotext
// and set beside each other; and a framed paragraph's lines and a layer's
// closing along the frame are judged from the rendered PDF as from the
// screen's picture.
#include "EditorTestSupport.h"
#include "PageInk.h"
#include "ParagraphLines.h"
#include "PdfPicture.h"
#include "PictureReplay.h"

#include "Units.h"
#include "drawing/FenceView.h"
#include "intersections/IntersectingCrossSectionClass.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using cwtest::BoxOf;
using cwtest::ColouredLinesParagraph;
using cwtest::GlyphHeight;
using cwtest::PageBoxIn;
using cwtest::ParagraphLineInk;
using cwtest::RenderPdf;
using cwtest::Replay;
using cwtest::ShowsEveryLine;
using cwtest::Thickness;
using editortest::Arrange;
using editortest::Env;
using editortest::kDefaultWindow;
using editortest::kMaximisedWindow;
using editortest::kSmallWindow;
using editortest::LowestWholeOnScreen;
using editortest::WindowCase;

namespace {

// Colours of the marked parts (stored colours are 0x00BBGGRR).
constexpr TColor kTitleColour = 0x00C000;  // green
constexpr TColor kAxisColour = 0xFF00FF;   // magenta
constexpr TColor kLineColour = 0x0000FF;   // red
constexpr TColor kGroundColour = 0xFF0000; // blue

bool Greenish(QRgb p) { return qGreen(p) > 110 && qRed(p) < 100 && qBlue(p) < 100; }
bool Magentaish(QRgb p) { return qRed(p) > 150 && qBlue(p) > 150 && qGreen(p) < 110; }
bool Reddish(QRgb p) { return qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100; }
bool Blueish(QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; }

struct Sheets {
  QImage screen;  // the screen page, inside its frame
  QImage paper;   // the printed sheet at the same number of pixels
  QString pdf;    // the printed file
};

// The screen picture of the active window's page and the same page printed
// through File > Print into a PDF, rendered so that the sheet has the
// screen page's size in pixels.
// The words of a PDF's page as pdftotext -bbox reads them: each word's box
// in points from the page's top-left corner, and the page's size.
struct PdfWord {
  QRectF box;
  QString text;
};
struct PdfWords {
  QSizeF page;
  std::vector<PdfWord> words;
};

PdfWords ReadPdfWords(const QString& pdf) {
  PdfWords out;
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return out;
  const QString xml = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression page(QStringLiteral("<page width=\"([-0-9.]+)\" height=\"([-0-9.]+)\""));
  if (const QRegularExpressionMatch m = page.match(xml); m.hasMatch())
    out.page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
  for (auto it = word.globalMatch(xml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
    out.words.push_back({QRectF(topLeft, bottomRight), m.captured(5)});
  }
  return out;
}

// The active window's page printed through File > Print into a PDF of the
// page's paper size, as a person would choose in the dialog; the file, or
// an empty text when nothing was printed.
QString PrintToPdf(Env& env, const SPage& page, const QString& pdf) {
  const double inchesX = ConvertLength(page.Width, page.Units, 1);
  const double inchesY = ConvertLength(page.Height, page.Units, 1);
  const QPageSize paper(QSizeF(std::min(inchesX, inchesY), std::max(inchesX, inchesY)), QPageSize::Inch);
  QFile::remove(pdf);
  env.forms["QPrintDialog"] = [pdf, paper](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(paper);
    return int(plat::mrOk);
  };
  env.window->Action(QStringLiteral("FilePrintItem"))->trigger();
  return QFile::exists(pdf) ? pdf : QString();
}

Sheets PrintAndRender(Env& env, TFenceDiagramForm& form, const QString& name) {
  Sheets out;
  const TRect pr = form.Doc().Template.Page.PageRect;
  out.screen = Replay(form.View.Picture).copy(pr.Left, pr.Top, pr.Width(), pr.Height());
  const SPage page = form.Doc().Template.Page;
  const double inchesX = ConvertLength(page.Width, page.Units, 1);
  const double inchesY = ConvertLength(page.Height, page.Units, 1);

  const QString folder = cwtest::TempDir("printed");
  const QString pdf = PrintToPdf(env, page, folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
  if (pdf.isEmpty()) return out;
  out.pdf = pdf;

  out.paper = RenderPdf(pdf, pr.Width() / inchesX, pr.Height() / inchesY, folder + QLatin1Char('/') + name);
  if (out.paper.isNull()) return out;
  if (qEnvironmentVariableIsSet("CW_KEEP_PRINTS")) {
    out.screen.save(QStringLiteral("/tmp/") + name + QStringLiteral("-screen.png"));
    out.paper.save(QStringLiteral("/tmp/") + name + QStringLiteral("-paper.png"));
    QFile::copy(pdf, QStringLiteral("/tmp/") + name + QStringLiteral(".pdf"));
  }
  return out;
}


// Ink on the paper with no ink on the screen near it: the number of such
// pixels (a box or a line the screen does not have). Text is hinted to the
// screen's pixels, so a long line of small text on paper may run a few
// pixels wider than on the screen; the search reaches further sideways
// than up and down.
int StrayInk(const QImage& screen, const QImage& paper) {
  const auto ink = [](QRgb p) { return qGray(p) < 160; };
  const auto any = [](QRgb p) { return qGray(p) < 250; };
  const int w = std::min(screen.width(), paper.width()), h = std::min(screen.height(), paper.height());
  constexpr int rx = 12, ry = 5;
  int stray = 0;
  for (int y = ry; y < h - ry; ++y)
    for (int x = rx; x < w - rx; ++x) {
      if (!ink(paper.pixel(x, y))) continue;
      bool near = false;
      for (int dy = -ry; dy <= ry && !near; ++dy)
        for (int dx = -rx; dx <= rx && !near; ++dx) near = any(screen.pixel(x + dx, y + dy));
      if (!near) ++stray;
    }
  return stray;
}

// The longest run of marked pixels in column x: the thickness of the marked
// line that column crosses.
int ColumnRun(const QImage& image, int x, const std::function<bool(QRgb)>& test) {
  int best = 0, run = 0;
  for (int y = 0; y < image.height(); ++y) {
    run = test(image.pixel(x, y)) ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

// Shows the window's page as a printer prints it: a window of its own
// sized so that the page has the screen's pixels per inch (pens, columns
// and symbols are sized in screen pixels, the printer's dots per screen
// pixel make them as large on paper), its texts drawn at the page's
// pixels per point (the printer's dots per point make them as large on
// paper).
void ShowThePageAsPrinted(Env& env, TFenceDiagramForm& form) {
  form.View.Variant.KeepsScreenFontScale = true;
  QMdiSubWindow& frame = *editortest::Frame(&form);
  frame.showNormal();
  frame.mdiArea()->setActiveSubWindow(&frame);
  const SPage& page = form.Doc().Template.Page;
  const int target = int(std::lround(ConvertLength(page.Width, page.Units, 1) * form.View.Geo.ScreenDpi()));
  for (int i = 0; i < 8; ++i) {
    QCoreApplication::processEvents();
    form.RepaintPage();
    const int off = target - page.PageRect.Width();
    if (std::abs(off) <= 1) break;
    // The page is a little narrower than the box it is laid out in.
    frame.resize(frame.width() + int(std::lround(off / 0.97)), frame.height());
  }
  env.window->UpdateMenusAndToolbars();
}

void ExpectSameTextHeights(const Sheets& s, const char* what, const std::function<bool(QRgb)>& test) {
  const int onScreen = GlyphHeight(s.screen, test);
  const int onPaper = GlyphHeight(s.paper, test);
  ASSERT_GE(onScreen, 5) << what;
  EXPECT_NEAR(onPaper, onScreen, 0.2 * onScreen + 1.5) << what << " on paper " << onPaper << ", on screen " << onScreen;
}

} // namespace

TEST(PrintedPage, TheSectionPrintsAsThePageShowsAtThePrintersSizes) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr);
  STemplate& t = form->Doc().Template;
  t.TitleBar.TitleFontColor = kTitleColour;
  t.Fence.FAxisFontColor = kAxisColour;
  // A page line three pixels wide across the empty top of the page.
  SLine line;
  line.X1 = t.Fence.FenceAreaRect.Left;
  line.X2 = t.Fence.FenceAreaRect.Right;
  line.Y1 = line.Y2 = t.Fence.FenceAreaRect.Top / 2;
  line.Pen = TVornPen{kLineColour, 0, 3};
  form->Doc().Lines.push_back(line);
  // The first layer's top line blue and two pixels wide, the other lines thin.
  std::vector<StrataStruct>& strata = form->Doc().Strata;
  ASSERT_FALSE(strata.empty());
  int marked = -1;
  for (int i = 0; i < int(strata.size()); ++i) {
    StrataStruct& st = strata[std::size_t(i)];
    st.BP = st.BBP = TVornPen{clBlack, 0, 1};
    if (marked < 0 && st.StrataType == StrataStruct::Layer && !st.Hidden) marked = i;
  }
  ASSERT_GE(marked, 0);
  strata[std::size_t(marked)].BP = TVornPen{kGroundColour, 0, 2};
  ShowThePageAsPrinted(env, *form);
  const TRect pr = form->Doc().Template.Page.PageRect;
  const TRect fence = t.Fence.FenceRect;

  const Sheets s = PrintAndRender(env, *form, QStringLiteral("section"));
  ASSERT_FALSE(s.screen.isNull());
  ASSERT_FALSE(s.paper.isNull()) << env.messages.join('\n').toStdString();
  // The sheet has the screen page's size at this resolution.
  ASSERT_NEAR(s.paper.width(), s.screen.width(), 0.02 * s.screen.width());
  ASSERT_NEAR(s.paper.height(), s.screen.height(), 0.02 * s.screen.height());

  // Texts as tall as on the screen.
  ExpectSameTextHeights(s, "title", Greenish);
  ExpectSameTextHeights(s, "axis labels", Magentaish);

  // Pens as wide: the page line and the layer's top line.
  const int lineX = form->View.Geo.FromPageToPixX((line.X1 + line.X2) / 2) - pr.Left;
  const int lineY = form->View.Geo.FromPageToPixY(line.Y1) - pr.Top;
  const int lineOnScreen = Thickness(s.screen, lineX, lineY, Reddish);
  EXPECT_EQ(lineOnScreen, 3);
  EXPECT_NEAR(Thickness(s.paper, lineX, lineY, Reddish), lineOnScreen, 1) << "page line";
  std::vector<int> screenRuns, paperRuns;
  for (double at : {0.3, 0.4, 0.5, 0.6, 0.7}) {
    const int x = int(fence.Left + at * (fence.Right - fence.Left)) - pr.Left;
    screenRuns.push_back(ColumnRun(s.screen, x, Blueish));
    paperRuns.push_back(ColumnRun(s.paper, x, Blueish));
  }
  std::sort(screenRuns.begin(), screenRuns.end());
  std::sort(paperRuns.begin(), paperRuns.end());
  ASSERT_GE(screenRuns[2], 2);
  EXPECT_NEAR(paperRuns[2], screenRuns[2], 1.5) << "the layer's top line";

  // Nothing on paper that the screen does not show (no box at the ground line).
  EXPECT_LT(StrayInk(s.screen, s.paper), 20);
}

TEST(PrintedPage, TheTemplatePrintsAsThePageShowsAtThePrintersSizes) {
  Env env;
  TFenceDiagramForm* form = env.OpenTemplate(QStringLiteral("Default"));
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->EditMode, 2);
  STemplate& t = form->Doc().Template;
  t.TitleBar.TitleFontColor = kTitleColour;
  t.Fence.FAxisFontColor = kAxisColour;
  t.Legend.TitleFontColor = kTitleColour;
  t.Legend.Frame = TVornPen{kLineColour, 0, 2};
  ShowThePageAsPrinted(env, *form);
  const TRect pr = form->Doc().Template.Page.PageRect;
  const TRect legend = form->View.Geo.FromPageToPixRect(t.Legend.Rect);

  const Sheets s = PrintAndRender(env, *form, QStringLiteral("template"));
  ASSERT_FALSE(s.screen.isNull());
  ASSERT_FALSE(s.paper.isNull()) << env.messages.join('\n').toStdString();
  ASSERT_NEAR(s.paper.width(), s.screen.width(), 0.02 * s.screen.width());
  ASSERT_NEAR(s.paper.height(), s.screen.height(), 0.02 * s.screen.height());

  ExpectSameTextHeights(s, "titles", Greenish);
  const int x = (legend.Left + legend.Right) / 2 - pr.Left;
  const int y = legend.Top - pr.Top;
  const int frameOnScreen = Thickness(s.screen, x, y, Reddish);
  EXPECT_EQ(frameOnScreen, 2);
  EXPECT_NEAR(Thickness(s.paper, x, y, Reddish), frameOnScreen, 1) << "legend frame";
  EXPECT_LT(StrayInk(s.screen, s.paper), 20);
}

// A printer's page is wider than 10 000 dots: the ground line of a section
// without strata reaches the last borehole and the frame as on the screen,
// with no box where a cut polygon would end.
TEST(PrintedPage, ASectionWithoutStrataPrintsItsGroundLineAsShown) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSection));
  ASSERT_NE(form, nullptr);
  ShowThePageAsPrinted(env, *form);
  const Sheets s = PrintAndRender(env, *form, QStringLiteral("ground"));
  ASSERT_FALSE(s.screen.isNull());
  ASSERT_FALSE(s.paper.isNull()) << env.messages.join('\n').toStdString();
  EXPECT_LT(StrayInk(s.screen, s.paper), 20);
}

// The widest run of marked pixels on any row: the thickness of the widest
// upright stroke in the marked colour.
int WidestRowRun(const QImage& image, const std::function<bool(QRgb)>& test) {
  int best = 0;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = test(image.pixel(x, y)) ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

// How many pixels of the image are of the marked colour.
int InkCount(const QImage& image, const std::function<bool(QRgb)>& test) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
  return count;
}

// A section that other sections cross, printed: the pattern tiles go into
// the PDF without loss (no JPEG noise on two-colour patterns), and the
// crossings' markers are as wide as on the screen at the page's scale.
TEST(PrintedPage, PatternsStayLosslessAndCrossingMarkersKeepTheirWidth) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionE));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->Doc().Intersections, nullptr);
  ASSERT_FALSE(form->Doc().Intersections->Crossings.empty());
  SFence& fence = form->Doc().Template.Fence;
  fence.XSectionLabelPosition = 2;
  fence.XSectionSymbolPosition = 2;
  fence.XSectionSymbolColor = kAxisColour;
  fence.XSectionSymbolSize = 20;
  fence.FAxisFontColor = 0;
  form->RepaintPage();

  const Sheets s = PrintAndRender(env, *form, QStringLiteral("crossings"));
  ASSERT_FALSE(s.screen.isNull());
  ASSERT_FALSE(s.paper.isNull()) << env.messages.join('\n').toStdString();

  // The markers' strokes: two pixels on the screen, as wide on paper.
  const int onScreen = WidestRowRun(s.screen, Magentaish);
  ASSERT_GE(onScreen, 2);
  EXPECT_NEAR(WidestRowRun(s.paper, Magentaish), onScreen, 1);
  // Strokes of the printer's own pixels (the width unscaled) leave about
  // half the ink: the markers' ink on paper is that of the screen.
  const int screenInk = InkCount(s.screen, Magentaish);
  EXPECT_NEAR(InkCount(s.paper, Magentaish), screenInk, screenInk / 4);

  // Every picture in the PDF is stored without loss.
  QProcess list;
  list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), s.pdf});
  ASSERT_TRUE(list.waitForFinished(120000));
  const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'));
  int images = 0;
  for (const QString& line : lines.mid(2)) {
    const QStringList columns = line.simplified().split(QLatin1Char(' '));
    if (columns.size() < 9) continue;
    ++images;
    EXPECT_NE(columns[8], QStringLiteral("jpeg")) << line.toStdString();
  }
  EXPECT_GT(images, 0) << "the strata's pattern tiles";
}

namespace {

// A paragraph's lines as a PDF shows them, read by pdftotext: the word at
// the end of each line, top to bottom. Only the paragraph's own words are
// read (the page's other text is numbers and names).
struct PdfParagraph {
  std::vector<QString> lineEnds;
};

PdfParagraph ReadPdfParagraph(const QString& pdf, const QStringList& paragraphWords) {
  PdfParagraph out;
  std::vector<PdfWord> words;
  for (const PdfWord& w : ReadPdfWords(pdf).words)
    if (paragraphWords.contains(w.text)) words.push_back(w);
  std::stable_sort(words.begin(), words.end(),
                   [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
  // Words whose tops lie within 0.03 inch share a line.
  double lineTop = -1.0, lineRight = -1.0;
  for (const PdfWord& w : words) {
    if (lineTop < 0.0 || w.box.top() - lineTop > 0.03 * 72.0) {
      out.lineEnds.push_back(w.text);
      lineTop = w.box.top();
      lineRight = w.box.right();
    } else if (w.box.right() > lineRight) {
      out.lineEnds.back() = w.text;
      lineRight = w.box.right();
    }
  }
  return out;
}

QString Joined(const std::vector<QString>& words) { return QStringList(words.begin(), words.end()).join('|'); }


} // namespace

// A framed paragraph keeps half a letter height between its frame and its
// text on paper as on the screen, so that its lines end at the same words:
// a paragraph of several widths, printed through File > Print into a PDF
// and set beside the screen's picture of the page written to a PDF of the
// same size, both read back by pdftotext. Without that room the printed
// text runs against the frame and its lines take in more words.
TEST(PrintedPage, AFramedParagraphBreaksItsLinesWhereTheScreenDoes) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr);
  const STemplate& t = form->Doc().Template;
  const QString folder = cwtest::TempDir("framed");
  const QString words = QStringLiteral(
      "Dense grey silty sand with occasional gravel and shell fragments, becoming clayey below the water table; "
      "groundwater was struck at two metres and rose within twenty minutes of drilling.");
  // Widths (hundredths of a page unit) a little away from those at which
  // the screen's lines change: the letters' widths on paper and on the
  // screen differ by a fraction of a pixel.
  const int widths[] = {170, 195, 215, 255, 280, 335};
  for (const int width : widths) {
    SCOPED_TRACE(width);
    SParaText para;
    para.Left = t.Fence.FenceAreaRect.Left + 100;
    para.Right = para.Left + width;
    para.Top = t.Fence.FenceAreaRect.Top + 40;
    para.Bottom = para.Top + 250;
    para.Frame = true;
    para.FrameWidth = 1;
    para.BGColor = clWhite;
    para.Text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + words + QStringLiteral("\\par}");
    form->Doc().Paragraphs = {para};
    form->RepaintPage();

    const QString screenPdf = folder + QStringLiteral("/screen.pdf");
    editortest::WriteScreenPagePdf(*form, screenPdf);
    const Sheets s = PrintAndRender(env, *form, QStringLiteral("framed"));
    ASSERT_FALSE(s.pdf.isEmpty());

    const PdfParagraph onScreen = ReadPdfParagraph(screenPdf, words.split(' '));
    const PdfParagraph onPaper = ReadPdfParagraph(s.pdf, words.split(' '));
    ASSERT_GE(onScreen.lineEnds.size(), 4u) << Joined(onScreen.lineEnds).toStdString();
    EXPECT_EQ(Joined(onPaper.lineEnds), Joined(onScreen.lineEnds));
  }
}

// The same section printed from a small window, from one of the default
// size and from a maximised one comes out as the same sheet: every word
// that pdftotext reads is as tall and stands where it stands in the others
// (texts take the printer's dots per point, whatever the window's size),
// and every word lies on the sheet (the well symbols and borehole names
// above the section area too).
TEST(PrintedPage, ASectionPrintsTheSameSheetFromAWindowOfAnySize) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr);
  const QString folder = cwtest::TempDir("windows");
  struct Print {
    const WindowCase* window;
    int screenWidth = 0;
    PdfWords text;
  };
  std::vector<Print> prints;
  int n = 0;
  for (const WindowCase* window : {&kDefaultWindow, &kSmallWindow, &kMaximisedWindow}) {
    Arrange(env, *form, *window);
    const QString pdf = PrintToPdf(env, form->Doc().Template.Page,
                                   folder + QStringLiteral("/print%1.pdf").arg(++n));
    ASSERT_FALSE(pdf.isEmpty()) << window->name << env.messages.join(QLatin1Char('\n')).toStdString();
    if (qEnvironmentVariableIsSet("CW_KEEP_PRINTS"))
      QFile::copy(pdf, QStringLiteral("/tmp/window%1.pdf").arg(n));
    prints.push_back({window, form->Doc().Template.Page.PageRect.Width(), ReadPdfWords(pdf)});
  }
  // The three windows show the page at clearly different sizes.
  ASSERT_LT(prints[1].screenWidth * 5 / 4, prints[0].screenWidth);
  ASSERT_LT(prints[0].screenWidth * 3 / 2, prints[2].screenWidth);

  QStringList expected{QStringLiteral("Elevation"), QStringLiteral("Project"), QStringLiteral("Section")};
  for (const hole& h : form->Doc().Boreholes) expected << h.BoreholeNumber;
  for (const Print& p : prints) {
    SCOPED_TRACE(p.window->name);
    ASSERT_GT(p.text.page.width(), 0.0);
    QStringList texts;
    for (const PdfWord& w : p.text.words) {
      texts << w.text;
      const QRectF sheet = QRectF(QPointF(0, 0), p.text.page).adjusted(-0.5, -0.5, 0.5, 0.5);
      EXPECT_TRUE(sheet.contains(w.box))
          << '"' << w.text.toStdString() << "\" at " << w.box.left() << ", " << w.box.top() << " to "
          << w.box.right() << ", " << w.box.bottom() << " on a sheet of " << p.text.page.width() << " x "
          << p.text.page.height() << " points";
    }
    for (const QString& word : expected) EXPECT_TRUE(texts.contains(word)) << word.toStdString();
  }

  // Each word beside the same word of the first print (the n-th of a text
  // with the n-th, top to bottom).
  const auto byText = [](const PdfWords& pdf) {
    std::map<QString, std::vector<QRectF>> out;
    for (const PdfWord& w : pdf.words) out[w.text].push_back(w.box);
    for (auto& [text, boxes] : out)
      std::sort(boxes.begin(), boxes.end(), [](const QRectF& a, const QRectF& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
      });
    return out;
  };
  const auto reference = byText(prints[0].text);
  for (std::size_t i = 1; i < prints.size(); ++i) {
    SCOPED_TRACE(prints[i].window->name);
    const auto other = byText(prints[i].text);
    EXPECT_EQ(prints[i].text.words.size(), prints[0].text.words.size());
    QStringList differences;
    for (const auto& [text, boxes] : reference) {
      const auto found = other.find(text);
      if (found == other.end() || found->second.size() != boxes.size()) {
        differences << QStringLiteral("\"%1\" %2 times, beside %3").arg(text).arg(boxes.size())
                           .arg(found == other.end() ? 0 : found->second.size());
        continue;
      }
      for (std::size_t k = 0; k < boxes.size(); ++k) {
        const QRectF& a = boxes[k];
        const QRectF& b = found->second[k];
        if (std::fabs(a.height() - b.height()) > 0.5 || std::fabs(a.left() - b.left()) > 1.0 ||
            std::fabs(a.top() - b.top()) > 1.0)
          differences << QStringLiteral("\"%1\" %2 high at %3, %4 beside %5 high at %6, %7")
                             .arg(text).arg(b.height()).arg(b.left()).arg(b.top()).arg(a.height()).arg(a.left())
                             .arg(a.top());
      }
    }
    EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 12).join('\n').toStdString();
  }
}

// A framed paragraph whose box the screen just fills with its lines prints
// whole, from a small window and from a large one: the box is made as low
// as the screen lets it be and still show every line (judged from the
// screen's picture: the ink of each line's colour inside the frame), then
// the page is printed through File > Print, the PDF rendered, and each
// line's ink inside the frame on paper set beside that of the paragraph
// printed in a box tall enough for any sheet. The printed text keeps off
// the frame as far as it can without losing a line.
TEST(PrintedPage, AFramedParagraphTheScreenShowsWholePrintsWhole) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr);
  const QString folder = cwtest::TempDir("whole");
  for (const WindowCase* window : {&kSmallWindow, &kMaximisedWindow}) {
    SCOPED_TRACE(window->name);
    Arrange(env, *form, *window);
    const STemplate& t = form->Doc().Template;
    SParaText para =
        ColouredLinesParagraph(t.Fence.FenceAreaRect.Left + 100, t.Fence.FenceAreaRect.Top + 40, 200, 600);
    ASSERT_TRUE(LowestWholeOnScreen(*form, para));
    // Each line's ink in the paragraph printed in the box of `p`.
    const auto printed = [&](const SParaText& p) {
      form->Doc().Paragraphs = {p};
      form->RepaintPage();
      const QString pdf = PrintToPdf(env, t.Page, folder + QStringLiteral("/paper.pdf"));
      const QImage paper = RenderPdf(pdf, 150.0, 150.0, folder + QStringLiteral("/paper"));
      EXPECT_FALSE(paper.isNull());
      return ParagraphLineInk(paper, PageBoxIn(t.Page, BoxOf(p), paper.size()));
    };
    SParaText tall = para;
    tall.Bottom = para.Top + 600;
    const std::vector<int> whole = printed(tall);
    EXPECT_TRUE(ShowsEveryLine(printed(para), whole)) << "a box " << para.Bottom - para.Top
                                                      << " hundredths of a page unit high";
  }
}

// A layer whose top line ends free near the section area's right edge: an
// end within the pick distance of the frame on the screen is carried to the
// frame and the layer closes along it, filling the area below the line; an
// end a little further off is not, and the layer is the line alone. Printed
// through File > Print from a small window and from a maximised one, each
// layer closes on paper as the screen shows it (the PDF rendered at the
// screen page's scale, the fill looked for below the line in both): which
// end reaches the frame is the page's geometry, whatever the printer's dots
// per screen pixel.
TEST(PrintedPage, ALineEndNearTheFrameClosesOnPaperAsOnTheScreen) {
  struct Case {
    const WindowCase* window;
    double picks;  // how far the end stands off the frame, in pick distances
    bool closes;
  };
  const Case cases[] = {
      {&kSmallWindow, 0.75, true},
      {&kSmallWindow, 1.4, false},
      {&kMaximisedWindow, 0.75, true},
      {&kMaximisedWindow, 1.4, false},
  };
  constexpr TColor kFill = 0x00FF00;  // green
  const auto green = [](QRgb p) { return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60; };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1, the end %2 pick distances off")
                     .arg(QLatin1String(c.window->name))
                     .arg(c.picks)
                     .toStdString());
    Env env;
    TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
    ASSERT_NE(form, nullptr);
    Arrange(env, *form, *c.window);
    const strata::TStrataGeometry& g = form->View.Geo;
    const DataOptions& o = form->Doc().DataOptions;
    std::vector<StrataStruct>& strata = form->Doc().Strata;
    ASSERT_FALSE(strata.empty());

    // A straight top line across the section's middle, from its left edge
    // to a free end near its right edge (where the data end).
    const TRect frame = g.StrataFrame();
    ASSERT_EQ(frame.Right, g.FromRealToPixX(o.MMXmax));
    const int margin = int(0.002 * std::max(frame.Width(), frame.Height()));
    const int endX = frame.Right - margin - int(std::lround(c.picks * g.PickWidth * g.Zoom));
    const double y = (o.TopElevation + o.BottomElevation) / 2.0;
    StrataStruct marker = strata.front();  // its pattern, filled plain green
    marker.StrataName = QStringLiteral("Marker");
    marker.StrataType = StrataStruct::Layer;
    marker.Hidden = false;
    marker.UseCurveFit = false;
    marker.Color1 = marker.Color2 = kFill;
    marker.BP = TVornPen{clBlack, 0, 1};
    marker.Segments.assign(1, TFullBoundary{});
    MyPoint first, last;
    first.X = o.MMXmin;
    last.X = g.FromPixToRealX(endX);
    first.Y = last.Y = y;
    marker.Segments[0].Top.Points = {first, last};
    strata.push_back(marker);
    form->RepaintPage();

    const Sheets s = PrintAndRender(env, *form, QStringLiteral("closing"));
    ASSERT_FALSE(s.screen.isNull());
    ASSERT_FALSE(s.paper.isNull()) << env.messages.join('\n').toStdString();
    // The share of green in a block below the line's middle.
    const TRect pr = form->Doc().Template.Page.PageRect;
    const int midX = (g.FromRealToPixX(first.X) + endX) / 2 - pr.Left;
    const int belowY = g.FromRealToPixY(y - (y - o.BottomElevation) / 4.0) - pr.Top;
    const auto filled = [&](const QImage& page) {
      int count = 0, all = 0;
      for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx, ++all) count += green(page.pixel(midX + dx, belowY + dy));
      return count * 2 > all;
    };
    EXPECT_EQ(filled(s.screen), c.closes) << "on the screen";
    EXPECT_EQ(filled(s.paper), c.closes) << "on paper";
  }
}
