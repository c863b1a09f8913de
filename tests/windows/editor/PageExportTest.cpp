// File > Export and File > Print Setup through the main window on the
// sample project: the bitmap's proposed size, a bitmap at twice that size
// showing the same page at twice the scale, an enhanced metafile read back
// with the page's text and lines, the clipboard's picture, an inclined
// borehole's strips at the page's scale in each of them, a framed
// paragraph that the screen shows whole shown whole in each of them, the
// window left as it was after every export (also one that failed), refused
// pixel sizes and files that cannot be written, and the printer set up for
// printing.
#include "EditorTestSupport.h"
#include "EmfReader.h"
#include "PageInk.h"
#include "ParagraphLines.h"

#include "IntegerEdit.h"
#include "MapRecords.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "LogSurveys.h"
#include "ScopedAnswerers.h"
#include "SymbolFont.h"
#include "drawing/FenceView.h"
#include "editor/PolyLineClass.h"
#include "shell/BitmapInfoForm.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <vector>

using cwtest::EmfFile;
using cwtest::ReadEmf;
using editortest::Env;

namespace {

constexpr TColor kTitleColour = 0x00C000;  // green (stored colours are 0x00BBGGRR)
constexpr TColor kLineColour = 0x0000FF;   // red
constexpr TColor kPolylineColour = 0xFF0000;  // blue

bool Greenish(QRgb p) { return qGreen(p) > 110 && qRed(p) < 100 && qBlue(p) < 100; }
bool Reddish(QRgb p) { return qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100; }
bool Blueish(QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; }

// The thickness of the longest horizontal line that passes the test, in the
// middle of its run, and the row it runs on.
std::pair<int, int> LongestLine(const QImage& image, const std::function<bool(QRgb)>& test) {
  int bestRow = -1, bestCount = 0, middle = 0;
  for (int y = 0; y < image.height(); ++y) {
    int count = 0, first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
      if (test(image.pixel(x, y))) {
        ++count;
        if (first < 0) first = x;
        last = x;
      }
    if (count > bestCount) {
      bestCount = count;
      bestRow = y;
      middle = (first + last) / 2;
    }
  }
  if (bestRow < 0) return {0, -1};
  return {cwtest::Thickness(image, middle, bestRow, test), bestRow};
}

// The main window with a section open and a person at the export dialogs:
// the file chooser answers `chosen` and records what it was asked; the
// "Bitmap Information" dialog records the size it proposes and answers
// `size` (or Cancel when none is set).
struct ExportEnv {
  Env env;
  TFenceDiagramForm* form = nullptr;
  QString folder = cwtest::TempDir("export");
  QString chosen;
  QList<plat::FileDialogRequest> fileRequests;
  std::optional<QSize> size;
  std::optional<QSize> proposed;
  QString dialogTitle;
  plat::ScopedAnswerers files{nullptr, nullptr, [this](const plat::FileDialogRequest& r) {
                                fileRequests << r;
                                return chosen;
                              }};

  explicit ExportEnv(bool templatePage = false, const char* section = schema::kSampleSectionB) {
    form = templatePage ? env.OpenTemplate(QStringLiteral("Default"))
                        : env.OpenSection(QString::fromLatin1(section));
    env.forms["TBitmapInfoForm"] = [this](QDialog& d) {
      auto& f = static_cast<TBitmapInfoForm&>(d);
      dialogTitle = f.windowTitle();
      proposed = QSize(f.xSize->Value(), f.ySize->Value());
      if (!size) return int(plat::mrCancel);
      f.xSize->setText(QString::number(size->width()));
      f.ySize->setText(QString::number(size->height()));
      return int(plat::mrOk);
    };
    env.messages.clear();
  }

  QString File(const QString& name) const { return QDir(folder).filePath(name); }

  // Bitmap File with the size typed into the dialog (none: Cancel).
  void Bitmap(const QString& file, std::optional<QSize> pixels) {
    chosen = file;
    size = pixels;
    env.window->Action(QStringLiteral("BitmapFileMenuItem"))->trigger();
  }
  void Metafile(const QString& file) {
    chosen = file;
    env.window->Action(QStringLiteral("MetafileMenuItem"))->trigger();
  }
  void Clipboard(std::optional<QSize> pixels) {
    size = pixels;
    env.window->Action(QStringLiteral("ClipboardMenuItem"))->trigger();
  }
  QStringList Successes() const { return env.messages.filter(QStringLiteral("Success|")); }
  QStringList Errors() const { return env.messages.filter(QStringLiteral("Error|")); }
};

// What the window shows and paints by: compared before and after an export.
struct WindowState {
  TRect pageRect, fenceRect;
  double zoom, outX, outY, fontScale, richScale, penScale, unitsX, unitsY, pageUnitsX, pageUnitsY;
  double deviceX, deviceY, lineScale, pointScale, textScale;
  bool printing;
  QImage screen;

  static WindowState Of(const TFenceDiagramForm& form) {
    const TFenceView& v = form.View;
    const strata::TStrataGeometry& g = v.Geo;
    return {g.PageRect(),      g.FenceRect(),        g.Zoom,         g.OutputScaleX,       g.OutputScaleY,
            g.FontScale,       g.RichTextScale,      g.PenScale,     g.UnitsPerPixelX,     g.UnitsPerPixelY,
            g.PageUnitsPerPixelX, g.PageUnitsPerPixelY, v.DeviceScaleX, v.DeviceScaleY, v.LineScale,
            v.PointScale,      v.TextScale,          v.Printing,     v.Screen.toImage()};
  }
  friend bool operator==(const WindowState& a, const WindowState& b) {
    return a.pageRect == b.pageRect && a.fenceRect == b.fenceRect && a.zoom == b.zoom && a.outX == b.outX &&
           a.outY == b.outY && a.fontScale == b.fontScale && a.richScale == b.richScale &&
           a.penScale == b.penScale && a.unitsX == b.unitsX && a.unitsY == b.unitsY &&
           a.pageUnitsX == b.pageUnitsX && a.pageUnitsY == b.pageUnitsY && a.deviceX == b.deviceX &&
           a.deviceY == b.deviceY && a.lineScale == b.lineScale && a.pointScale == b.pointScale &&
           a.textScale == b.textScale && a.printing == b.printing && a.screen == b.screen;
  }
};

std::ostream& operator<<(std::ostream& os, const WindowState& s) {
  return os << "page " << s.pageRect.Left << ',' << s.pageRect.Top << ',' << s.pageRect.Right << ','
            << s.pageRect.Bottom << " zoom " << s.zoom << " output " << s.outX << 'x' << s.outY << " device "
            << s.deviceX << 'x' << s.deviceY << " font " << s.fontScale << " printing " << s.printing;
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ink (dark pixels) in `a` with none within a pixel in `b`, over a's ink.
double UnmatchedInk(const QImage& a, const QImage& b) {
  const auto ink = [](QRgb p) { return qGray(p) < 128; };
  const auto near = [](QRgb p) { return qGray(p) < 200; };
  int total = 0, unmatched = 0;
  for (int y = 1; y + 1 < std::min(a.height(), b.height()); ++y)
    for (int x = 1; x + 1 < std::min(a.width(), b.width()); ++x) {
      if (!ink(a.pixel(x, y))) continue;
      ++total;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = near(b.pixel(x + dx, y + dy));
      unmatched += !found;
    }
  return total ? double(unmatched) / total : 1.0;
}

// The box around every pixel that passes the test.
QRect InkBox(const QImage& image, const std::function<bool(QRgb)>& test) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (test(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// Two pictures of one page compared square by square: the mean colour of
// each `block` x `block` square of `a` against that of the square `scale`
// times as large at the same place in `b`. Texts hinted to other sizes and
// pattern tiles rounded to other widths differ pixel by pixel but not in
// their squares; a page drawn at another scale differs in most of them.
struct BlockDifference {
  double mean = 255.0;  // mean of the largest channel difference
  double apart = 1.0;   // share of squares that differ by more than 40
};
BlockDifference CompareBlocks(const QImage& a, const QImage& b, int block, int scale) {
  const int bb = block * scale;
  const int nx = std::min(a.width() / block, b.width() / bb), ny = std::min(a.height() / block, b.height() / bb);
  const auto mean = [](const QImage& im, int x0, int y0, int size, int channel) {
    double sum = 0;
    for (int y = y0; y < y0 + size; ++y)
      for (int x = x0; x < x0 + size; ++x) {
        const QRgb p = im.pixel(x, y);
        sum += channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p);
      }
    return sum / (size * size);
  };
  BlockDifference d{0.0, 0.0};
  int apart = 0;
  for (int by = 0; by < ny; ++by)
    for (int bx = 0; bx < nx; ++bx) {
      double worst = 0;
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::fabs(mean(a, bx * block, by * block, block, c) -
                                          mean(b, bx * bb, by * bb, bb, c)));
      d.mean += worst;
      apart += worst > 40;
    }
  const int n = std::max(1, nx * ny);
  d.mean /= n;
  d.apart = double(apart) / n;
  return d;
}

// Marks the title, puts a red page line three pixels wide across the empty
// top of the section page and a blue polyline four pixels wide low across its
// section, and repaints.
void MarkThePage(TFenceDiagramForm& form) {
  STemplate& t = form.Doc().Template;
  t.TitleBar.TitleFontColor = kTitleColour;
  SLine line;
  line.X1 = t.Fence.FenceAreaRect.Left;
  line.X2 = t.Fence.FenceAreaRect.Right;
  line.Y1 = line.Y2 = t.Fence.FenceAreaRect.Top / 2;
  line.Pen = TVornPen{kLineColour, 0, 3};
  form.Doc().Lines.push_back(line);
  if (auto* polylines = dynamic_cast<TPolyLineClass*>(form.View.PolylineObjects.get())) {
    const DataOptions& o = form.Doc().DataOptions;
    const double y = o.BottomElevation + 0.05 * (o.TopElevation - o.BottomElevation);
    SRealPolyline p;
    p.Points = {{o.MMXmin + 0.1 * (o.MMXmax - o.MMXmin), y}, {o.MMXmin + 0.9 * (o.MMXmax - o.MMXmin), y}};
    p.Pen = TVornPen{kPolylineColour, 0, 4};
    polylines->Polylines.push_back(p);
  }
  form.RepaintPage();
}

} // namespace

// The bitmap commands propose 100 pixels per centimetre of a metric page and
// per inch of a page in inches; Cancel ends the command without an export.
TEST(PageExport, TheBitmapDialogProposesAHundredPixelsPerCentimetreOrInch) {
  struct Case {
    const char* what;
    std::uint8_t type, units, direction;
    double width, height;
    QSize expected;
  };
  const Case cases[] = {
      {"Letter, portrait", SPage::Letter, SPage::Inches, SPage::Portrait, 8.5, 11.0, QSize(850, 1100)},
      {"Letter, landscape", SPage::Letter, SPage::Inches, SPage::Landscape, 8.5, 11.0, QSize(1100, 850)},
      {"A4, portrait", SPage::A4, SPage::Millimetres, SPage::Portrait, 210.0, 297.0, QSize(2100, 2970)},
      {"custom, millimetres", SPage::Custom, SPage::Millimetres, SPage::Portrait, 123.45, 99.99, QSize(1234, 999)},
  };
  ExportEnv x;
  ASSERT_NE(x.form, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SPage& page = x.form->Doc().Template.Page;
    page.Type = c.type;
    page.Units = c.units;
    page.Direction = c.direction;
    page.Width = c.width;
    page.Height = c.height;
    x.form->RepaintPage();
    x.proposed.reset();
    x.Clipboard(std::nullopt);
    ASSERT_TRUE(x.proposed.has_value());
    EXPECT_EQ(*x.proposed, c.expected);
    EXPECT_EQ(x.dialogTitle, QStringLiteral("Bitmap Information"));
    x.proposed.reset();
    x.Bitmap(x.File(QStringLiteral("cancelled.bmp")), std::nullopt);
    ASSERT_TRUE(x.proposed.has_value());
    EXPECT_EQ(*x.proposed, c.expected);
  }
  // The file chooser starts in the default folder and offers bitmaps.
  ASSERT_FALSE(x.fileRequests.isEmpty());
  EXPECT_EQ(x.fileRequests.first().kind, plat::FileDialogKind::Save);
  EXPECT_EQ(x.fileRequests.first().folder, Prefs().DefaultDirectory);
  EXPECT_EQ(x.fileRequests.first().filter, QStringLiteral("Bitmaps (*.bmp)"));
  EXPECT_TRUE(x.env.messages.isEmpty()) << x.env.messages.join('\n').toStdString();
  EXPECT_FALSE(QFile::exists(x.File(QStringLiteral("cancelled.bmp"))));
}

// Every save dialog of an export proposes the document's name (never the
// default folder's, which the dialog took for a file name while the folder
// was not there), in the folder the user last saved an export in.
TEST(PageExport, TheSaveDialogsProposeTheDocumentsNameInTheLastFolder) {
  ExportEnv x;
  ASSERT_NE(x.form, nullptr);
  // A fresh installation: the default folder is not there yet.
  Prefs().DefaultDirectory = QDir(cwtest::TempDir("home")).filePath(QStringLiteral("Cordwane V2/Default"));
  const QString section = QString::fromLatin1(schema::kSampleSectionB);
  x.Bitmap(x.File(QStringLiteral("first.bmp")), QSize(20, 10));
  x.Metafile(x.File(QStringLiteral("second.emf")));
  x.chosen = x.File(QStringLiteral("third.sec"));
  x.env.window->Action(QStringLiteral("ExpExchangeFile"))->trigger();
  x.chosen = QString();  // the dialog cancelled
  x.Bitmap(QString(), std::nullopt);
  ASSERT_EQ(x.fileRequests.size(), 4);
  EXPECT_EQ(x.fileRequests[0].fileName, section + QStringLiteral(".bmp"));
  EXPECT_EQ(x.fileRequests[0].folder, Prefs().DefaultDirectory);
  EXPECT_TRUE(QFileInfo(Prefs().DefaultDirectory).isDir());
  // The metafile's name has the extension of the enhanced metafile it gets.
  EXPECT_EQ(x.fileRequests[1].fileName, section + QStringLiteral(".emf"));
  EXPECT_EQ(x.fileRequests[2].fileName, section + QStringLiteral(".sec"));
  EXPECT_EQ(x.fileRequests[2].caption, QStringLiteral("Export Exchange Cross Section File"));
  for (int i : {1, 2, 3}) EXPECT_EQ(x.fileRequests[i].folder, x.folder) << i;

  // A template page proposes the template's name.
  ExportEnv t(/*templatePage=*/true);
  ASSERT_NE(t.form, nullptr);
  t.Metafile(QString());
  ASSERT_EQ(t.fileRequests.size(), 1);
  EXPECT_EQ(t.fileRequests[0].fileName, QStringLiteral("Default.emf"));
}

// 1100 x 850 pixels (the default of the Letter landscape page) and 2200 x
// 1700: the second is the first page at twice the scale, letters twice as
// tall and the page line twice as thick, at twice the distance.
TEST(PageExport, ABitmapAtTwiceTheDefaultSizeShowsThePageAtTwiceTheScale) {
  ExportEnv x;
  ASSERT_NE(x.form, nullptr);
  MarkThePage(*x.form);
  const QSize base = x.form->DefaultPixelSize();
  ASSERT_EQ(base, QSize(1100, 850));
  x.Bitmap(x.File(QStringLiteral("once")), base);  // the default extension is added
  x.Bitmap(x.File(QStringLiteral("twice.bmp")), base * 2);
  EXPECT_EQ(x.Successes(), QStringList({QStringLiteral("Success|Export to Bitmap Successful."),
                                        QStringLiteral("Success|Export to Bitmap Successful.")}));
  EXPECT_TRUE(x.Errors().isEmpty()) << x.Errors().join('\n').toStdString();

  const QByteArray onceBytes = FileBytes(x.File(QStringLiteral("once.bmp")));
  ASSERT_TRUE(onceBytes.startsWith("BM")) << "a Windows bitmap";
  const QImage once = QImage::fromData(onceBytes, "BMP").convertToFormat(QImage::Format_RGB32);
  const QImage twice = QImage(x.File(QStringLiteral("twice.bmp")), "BMP").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(once.size(), base);
  ASSERT_EQ(twice.size(), base * 2);

  // The page's frame: one black pixel at the edge of both.
  EXPECT_EQ(once.pixel(0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(twice.pixel(0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(twice.pixel(base.width(), base.height() * 2 - 1) & 0xFFFFFF, 0u);

  // The title twice as tall and as wide, at twice the distance.
  const QRect title = InkBox(once, Greenish);
  const QRect title2 = InkBox(twice, Greenish);
  ASSERT_GE(title.height(), 8);
  EXPECT_NEAR(title2.height(), 2 * title.height(), 2);
  EXPECT_NEAR(title2.width(), 2 * title.width(), 0.05 * 2 * title.width());
  EXPECT_NEAR(title2.left(), 2 * title.left(), 3);
  EXPECT_NEAR(title2.top(), 2 * title.top(), 3);

  // The page line: twice as far down and twice as thick.
  int lineY = -1;
  for (int y = 0; y < once.height() && lineY < 0; ++y)
    if (Reddish(once.pixel(once.width() / 2, y))) lineY = y;
  ASSERT_GT(lineY, 0);
  const int thickness = cwtest::Thickness(once, once.width() / 2, lineY, Reddish);
  EXPECT_GE(thickness, 2);
  int lineY2 = -1;
  for (int y = 0; y < twice.height() && lineY2 < 0; ++y)
    if (Reddish(twice.pixel(twice.width() / 2, y))) lineY2 = y;
  EXPECT_NEAR(lineY2, 2 * lineY, 3);
  EXPECT_NEAR(cwtest::Thickness(twice, twice.width() / 2, lineY2, Reddish), 2 * thickness, 1);

  // The polyline drawn over the page: twice as thick, twice as far down.
  const auto [polyline, polylineY] = LongestLine(once, Blueish);
  ASSERT_GE(polyline, 3);
  const auto [polyline2, polylineY2] = LongestLine(twice, Blueish);
  EXPECT_NEAR(polyline2, 2 * polyline, 1);
  EXPECT_NEAR(polylineY2, 2 * polylineY, 3);

  // Square by square the same page; at a slightly other scale it would not be.
  const BlockDifference same = CompareBlocks(once, twice, 10, 2);
  EXPECT_LT(same.mean, 8.0);
  EXPECT_LT(same.apart, 0.01);
  const QImage wider = twice.scaled(twice.size() * 1.05);
  EXPECT_GT(CompareBlocks(once, wider, 10, 2).apart, 0.03) << "the comparison tells scales apart";
}

// The picture does not depend on the zoom the window shows: a bitmap of
// the same size at 200 % shows the page as one at 100 % does.
TEST(PageExport, TheBitmapDoesNotDependOnTheWindowsZoom) {
  ExportEnv x;
  ASSERT_NE(x.form, nullptr);
  MarkThePage(*x.form);
  const QSize size(1000, 760);
  x.Bitmap(x.File(QStringLiteral("at100.bmp")), size);
  x.form->ZoomClick(nullptr, 200);
  ASSERT_EQ(x.form->View.Geo.Zoom, 2.0);
  x.Bitmap(x.File(QStringLiteral("at200.bmp")), size);
  EXPECT_EQ(x.Successes().size(), 2) << x.env.messages.join('\n').toStdString();
  const QImage at100 = QImage(x.File(QStringLiteral("at100.bmp")), "BMP").convertToFormat(QImage::Format_RGB32);
  const QImage at200 = QImage(x.File(QStringLiteral("at200.bmp")), "BMP").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(at100.size(), size);
  ASSERT_EQ(at200.size(), size);
  const QRect title = InkBox(at100, Greenish);
  ASSERT_GE(title.height(), 8);
  EXPECT_NEAR(InkBox(at200, Greenish).height(), title.height(), 1);
  EXPECT_NEAR(InkBox(at200, Greenish).width(), title.width(), 2);
  const BlockDifference same = CompareBlocks(at100, at200, 10, 1);
  EXPECT_LT(same.mean, 8.0);
  EXPECT_LT(same.apart, 0.01);
}

// The metafile is an enhanced metafile of the page's default size whose
// records hold the page's texts and lines; replayed, it shows what the
// bitmap of the same size shows. A name chosen without an extension gets
// ".emf"; one chosen with ".wmf" keeps it and holds the same data.
TEST(PageExport, TheEnhancedMetafileHoldsThePagesTextsAndLines) {
  ExportEnv x;
  ASSERT_NE(x.form, nullptr);
  MarkThePage(*x.form);
  const QSize base = x.form->DefaultPixelSize();
  x.Metafile(x.File(QStringLiteral("page")));
  EXPECT_EQ(x.Successes(), QStringList({QStringLiteral("Success|Export to Metafile Successful.")}));
  ASSERT_FALSE(x.fileRequests.isEmpty());
  EXPECT_EQ(x.fileRequests.last().filter, QStringLiteral("Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"));
  EXPECT_FALSE(QFile::exists(x.File(QStringLiteral("page.wmf"))));
  const QByteArray data = FileBytes(x.File(QStringLiteral("page.emf")));
  x.Metafile(x.File(QStringLiteral("page.wmf")));
  EXPECT_EQ(FileBytes(x.File(QStringLiteral("page.wmf"))), data);
  const EmfFile emf = ReadEmf(data, base);
  ASSERT_TRUE(emf.valid) << emf.error.toStdString();
  EXPECT_EQ(emf.device, base);
  // A Letter page: 11 x 8.5 inches.
  EXPECT_EQ(emf.micrometres, QSize(279400, 215900));

  // The title bar's headings and the section's boreholes as text.
  const QStringList texts = emf.TextStrings();
  for (const STitleHeaders& h : x.form->Doc().Template.Headers)
    EXPECT_TRUE(texts.contains(h.Header)) << h.Header.toStdString() << " in " << texts.join('|').toStdString();
  for (const QString& number : x.form->BoreholeNumbers())
    EXPECT_TRUE(texts.join('|').contains(number)) << number.toStdString();
  bool titleColoured = false;
  for (const cwtest::EmfText& t : emf.texts) titleColoured = titleColoured || t.color == QColor(0, 0xC0, 0);
  EXPECT_TRUE(titleColoured);

  // The red page line, as wide as in the bitmap of the same size.
  int redLineWidth = 0;
  for (const cwtest::EmfLine& l : emf.lines)
    if (l.pen.color == QColor(Qt::red) && l.points.boundingRect().width() > base.width() / 3)
      redLineWidth = l.pen.width;
  EXPECT_GE(redLineWidth, 2);
  EXPECT_GT(emf.lines.size(), 20u) << "the frame, axes, strata and columns";
  EXPECT_GT(emf.shapes.size(), 5u);

  // Replayed beside the bitmap of the same size, the metafile shows the same page.
  x.Bitmap(x.File(QStringLiteral("page.bmp")), base);
  const QImage bitmap = QImage(x.File(QStringLiteral("page.bmp")), "BMP").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(bitmap.size(), base);
  int lineY = -1;
  for (int y = 0; y < bitmap.height() && lineY < 0; ++y)
    if (Reddish(bitmap.pixel(bitmap.width() / 2, y))) lineY = y;
  EXPECT_EQ(cwtest::Thickness(bitmap, bitmap.width() / 2, lineY, Reddish), redLineWidth);
  EXPECT_LT(UnmatchedInk(emf.picture, bitmap), 0.01);
  EXPECT_LT(UnmatchedInk(bitmap, emf.picture), 0.01);
  const BlockDifference same = CompareBlocks(emf.picture, bitmap, 10, 1);
  EXPECT_LT(same.mean, 2.0);
  EXPECT_LT(same.apart, 0.002);
}

// Every sample section's metafile as other programs read it: each clip is
// one that every reader takes (none given as region data that replaces the
// clip, which some skip and then fill past the strata), the well symbols are
// filled outlines rather than text in the program's own font, which other
// machines lack, and the file reads back whole and shows the page of the
// bitmap export. With CW_KEEP_EXPORTS naming a folder the files stay there
// (for tools/emf-compare).
TEST(PageExport, TheSampleSectionsMetafilesClipAndDrawSymbolsForEveryReader) {
  constexpr TColor kSymbolColour = 0x8000FF;  // a pink no other part uses
  const auto symbolInk = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) > 100 && qBlue(p) < 160; };
  for (const char* name : {schema::kSampleSection, schema::kSampleSectionB, schema::kSampleSectionC,
                           schema::kSampleSectionE}) {
    SCOPED_TRACE(name);
    ExportEnv x(false, name);
    ASSERT_NE(x.form, nullptr);
    SFence& fence = x.form->Doc().Template.Fence;
    if (fence.FWellSymbolPosition != 2 && fence.FWellSymbolPosition != 3) fence.FWellSymbolPosition = 2;
    fence.FWellSymbolColor = kSymbolColour;
    x.form->RepaintPage();
    const QSize base = x.form->DefaultPixelSize();
    const QString stem = QString::fromLatin1(name).remove(QLatin1Char('\''));
    x.Metafile(x.File(stem + QStringLiteral(".emf")));
    x.Bitmap(x.File(stem + QStringLiteral(".bmp")), base);
    ASSERT_EQ(x.Successes().size(), 2) << x.env.messages.join('\n').toStdString();

    const EmfFile emf = ReadEmf(FileBytes(x.File(stem + QStringLiteral(".emf"))), base);
    ASSERT_TRUE(emf.valid) << emf.error.toStdString();
    EXPECT_GT(emf.Count(81), 10) << "pattern tiles";
    EXPECT_GT(emf.clipSelections, 0);
    EXPECT_EQ(emf.clipsReadersMayIgnore, 0);
    for (const cwtest::EmfText& t : emf.texts)
      EXPECT_NE(t.font.face.compare(plat::SymbolFontFace(), Qt::CaseInsensitive), 0) << t.text.toStdString();

    const QImage bitmap = QImage(x.File(stem + QStringLiteral(".bmp")), "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bitmap.size(), base);
    // The symbols, about as much of them as in the bitmap (small outlines
    // filled without the hinting that widens small glyphs on a bitmap).
    int symbolsInBitmap = 0, symbolsInFile = 0;
    for (int y = 0; y < base.height(); ++y)
      for (int px = 0; px < base.width(); ++px) {
        symbolsInBitmap += symbolInk(bitmap.pixel(px, y));
        symbolsInFile += symbolInk(emf.picture.pixel(px, y));
      }
    ASSERT_GT(symbolsInBitmap, 100 * int(x.form->BoreholeNumbers().size()));
    EXPECT_NEAR(symbolsInFile, symbolsInBitmap, 0.25 * symbolsInBitmap);
    // The page as the bitmap shows it: no fill beyond its stratum.
    EXPECT_LT(UnmatchedInk(emf.picture, bitmap), 0.01);
    EXPECT_LT(UnmatchedInk(bitmap, emf.picture), 0.01);
    const BlockDifference same = CompareBlocks(emf.picture, bitmap, 10, 1);
    EXPECT_LT(same.mean, 2.0);
    EXPECT_LT(same.apart, 0.002);

    const QString keep = qEnvironmentVariable("CW_KEEP_EXPORTS");
    if (!keep.isEmpty()) {
      QDir().mkpath(keep);
      for (const QString suffix : {QStringLiteral(".emf"), QStringLiteral(".bmp")}) {
        QFile::remove(QDir(keep).filePath(stem + suffix));
        QFile::copy(x.File(stem + suffix), QDir(keep).filePath(stem + suffix));
      }
    }
  }
}

// The clipboard gets the picture of the chosen size, the same as the bitmap file.
TEST(PageExport, TheClipboardGetsThePicture) {
  ExportEnv x;
  ASSERT_NE(x.form, nullptr);
  QGuiApplication::clipboard()->clear();
  x.Clipboard(QSize(600, 400));
  EXPECT_EQ(x.Successes(), QStringList({QStringLiteral("Success|Export to Clipboard Successful.")}));
  const QImage held = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(held.size(), QSize(600, 400));
  x.Bitmap(x.File(QStringLiteral("same.bmp")), QSize(600, 400));
  const QImage file = QImage(x.File(QStringLiteral("same.bmp")), "BMP").convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(held, file);
}

// A framed paragraph that the screen shows whole is whole in every export
// (bitmaps of the default size and of twice that, the metafile, the
// clipboard), from a small window and from a maximised one: the box is made
// as low as the screen lets it be and still show every line, judged from
// the screen's picture; each export is then made through its File > Export
// command and each line's ink inside the frame of its picture (the
// metafile replayed) set beside that of the paragraph exported in a box
// tall enough for any picture.
TEST(PageExport, AFramedParagraphTheScreenShowsWholeIsWholeInEveryExport) {
  struct Export {
    const char* what;
    std::function<QImage(ExportEnv&)> picture;
  };
  const Export exports[] = {
      {"a bitmap of 1100 x 850",
       [](ExportEnv& x) {
         x.Bitmap(x.File(QStringLiteral("small.bmp")), QSize(1100, 850));
         return QImage(x.File(QStringLiteral("small.bmp")), "BMP").convertToFormat(QImage::Format_RGB32);
       }},
      {"a bitmap of 2200 x 1700",
       [](ExportEnv& x) {
         x.Bitmap(x.File(QStringLiteral("large.bmp")), QSize(2200, 1700));
         return QImage(x.File(QStringLiteral("large.bmp")), "BMP").convertToFormat(QImage::Format_RGB32);
       }},
      {"the enhanced metafile",
       [](ExportEnv& x) {
         x.Metafile(x.File(QStringLiteral("page.emf")));
         return ReadEmf(FileBytes(x.File(QStringLiteral("page.emf"))), x.form->DefaultPixelSize()).picture;
       }},
      {"the clipboard at 1100 x 850",
       [](ExportEnv& x) {
         x.Clipboard(QSize(1100, 850));
         return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
       }},
  };
  ExportEnv x;
  ASSERT_NE(x.form, nullptr);
  for (const editortest::WindowCase* window : {&editortest::kSmallWindow, &editortest::kMaximisedWindow}) {
    SCOPED_TRACE(window->name);
    editortest::Arrange(x.env, *x.form, *window);
    const STemplate& t = x.form->Doc().Template;
    SParaText para =
        cwtest::ColouredLinesParagraph(t.Fence.FenceAreaRect.Left + 100, t.Fence.FenceAreaRect.Top + 40, 200, 600);
    ASSERT_TRUE(editortest::LowestWholeOnScreen(*x.form, para));
    SParaText tall = para;
    tall.Bottom = para.Top + 600;
    for (const Export& e : exports) {
      SCOPED_TRACE(e.what);
      // Each line's ink in the export with the paragraph in the box of `p`.
      const auto exported = [&](const SParaText& p) {
        x.form->Doc().Paragraphs = {p};
        x.form->RepaintPage();
        x.env.messages.clear();
        const QImage picture = e.picture(x);
        EXPECT_EQ(x.Successes().size(), 1) << x.env.messages.join('\n').toStdString();
        EXPECT_FALSE(picture.isNull());
        return cwtest::ParagraphLineInk(picture, cwtest::PageBoxIn(t.Page, cwtest::BoxOf(p), picture.size()));
      };
      const std::vector<int> whole = exported(tall);
      EXPECT_TRUE(cwtest::ShowsEveryLine(exported(para), whole))
          << "a box " << para.Bottom - para.Top << " hundredths of a page unit high";
    }
  }
}

// Whatever the export and however it ends, the window keeps its page
// rectangle, zoom, output factors and picture; a failed export says why and
// never that it succeeded.
TEST(PageExport, EveryExportLeavesTheWindowAsItWas) {
  struct Case {
    const char* what;
    bool templatePage;
    int zoomTag;
    std::function<void(ExportEnv&)> run;
    bool succeeds;
  };
  const auto missing = [](ExportEnv& x, const QString& name) {
    return QDir(x.folder).filePath(QStringLiteral("no such folder/") + name);
  };
  const Case cases[] = {
      {"bitmap", false, 100, [](ExportEnv& x) { x.Bitmap(x.File("a.bmp"), QSize(700, 500)); }, true},
      {"bitmap at 150 %", false, 150, [](ExportEnv& x) { x.Bitmap(x.File("a.bmp"), QSize(1500, 900)); }, true},
      {"bitmap into a missing folder", false, 75,
       [&](ExportEnv& x) { x.Bitmap(missing(x, "a.bmp"), QSize(700, 500)); }, false},
      {"metafile", false, 125, [](ExportEnv& x) { x.Metafile(x.File("a.emf")); }, true},
      {"metafile into a missing folder", false, 100, [&](ExportEnv& x) { x.Metafile(missing(x, "a.emf")); }, false},
      {"clipboard", false, 50, [](ExportEnv& x) { x.Clipboard(QSize(300, 200)); }, true},
      {"template bitmap", true, 100, [](ExportEnv& x) { x.Bitmap(x.File("t.bmp"), QSize(900, 700)); }, true},
      {"template metafile", true, 150, [](ExportEnv& x) { x.Metafile(x.File("t.emf")); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExportEnv x(c.templatePage);
    ASSERT_NE(x.form, nullptr);
    x.form->ZoomClick(nullptr, c.zoomTag);
    const WindowState before = WindowState::Of(*x.form);
    c.run(x);
    EXPECT_EQ(WindowState::Of(*x.form), before);
    if (c.succeeds) {
      EXPECT_EQ(x.Successes().size(), 1) << x.env.messages.join('\n').toStdString();
      EXPECT_TRUE(x.Errors().isEmpty()) << x.Errors().join('\n').toStdString();
    } else {
      EXPECT_TRUE(x.Successes().isEmpty());
      ASSERT_EQ(x.Errors().size(), 1) << x.env.messages.join('\n').toStdString();
      EXPECT_TRUE(x.Errors().first().contains(QStringLiteral("could not be saved"))) << x.Errors().first().toStdString();
      EXPECT_TRUE(x.Errors().first().contains(QStringLiteral("does not exist"))) << x.Errors().first().toStdString();
    }
  }
}

// No picture, no file and no success for a size of nothing, a negative size
// or one too large to be made; the message says why and the window stays.
TEST(PageExport, PixelSizesThatMakeNoPictureAreRefused) {
  struct Case {
    QSize size;
    const char* says;
  };
  const Case cases[] = {
      {QSize(0, 500), "at least 1 pixel"},        {QSize(500, 0), "at least 1 pixel"},
      {QSize(-10, 500), "at least 1 pixel"},      {QSize(500, -1), "at least 1 pixel"},
      {QSize(200000, 200000), "too large"},       {QSize(40000, 10), "too large"},
      {QSize(30000, 30000), "too large"},
  };
  ExportEnv x;
  ASSERT_NE(x.form, nullptr);
  const WindowState before = WindowState::Of(*x.form);
  for (const Case& c : cases) {
    for (bool clipboard : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1 x %2 %3")
                       .arg(c.size.width())
                       .arg(c.size.height())
                       .arg(clipboard ? "clipboard" : "bitmap")
                       .toStdString());
      x.env.messages.clear();
      if (clipboard) x.Clipboard(c.size);
      else x.Bitmap(x.File(QStringLiteral("bad.bmp")), c.size);
      ASSERT_EQ(x.env.messages.size(), 1) << x.env.messages.join('\n').toStdString();
      EXPECT_TRUE(x.env.messages.first().startsWith(QStringLiteral("Error|")));
      EXPECT_TRUE(x.env.messages.first().contains(QString::fromLatin1(c.says))) << x.env.messages.first().toStdString();
      EXPECT_FALSE(QFile::exists(x.File(QStringLiteral("bad.bmp"))));
      EXPECT_EQ(WindowState::Of(*x.form), before);
    }
  }
}

// A write that fails half way (the file would grow beyond what the process
// may write) leaves the file that was under the name as it was and nothing
// else in the folder; a name that is a folder is refused.
TEST(PageExport, AFailedWriteLeavesNoHalfWrittenFileUnderTheName) {
  ExportEnv x;
  ASSERT_NE(x.form, nullptr);
  const QString bitmap = x.File(QStringLiteral("page.bmp"));
  const QString metafile = x.File(QStringLiteral("page.emf"));
  for (const QString& name : {bitmap, metafile}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the page of last week");
  }
  const WindowState before = WindowState::Of(*x.form);
  {
    // Writes past 16 KiB fail with "file too large" instead of a signal.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    x.Bitmap(bitmap, QSize(1100, 850));
    x.Metafile(metafile);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
  }
  EXPECT_TRUE(x.Successes().isEmpty()) << x.env.messages.join('\n').toStdString();
  ASSERT_EQ(x.Errors().size(), 2) << x.env.messages.join('\n').toStdString();
  EXPECT_TRUE(x.Errors()[0].contains(QStringLiteral("The bitmap could not be saved"))) << x.Errors()[0].toStdString();
  EXPECT_TRUE(x.Errors()[1].contains(QStringLiteral("The metafile could not be saved"))) << x.Errors()[1].toStdString();
  EXPECT_EQ(FileBytes(bitmap), QByteArray("the page of last week"));
  EXPECT_EQ(FileBytes(metafile), QByteArray("the page of last week"));
  EXPECT_EQ(QDir(x.folder).entryList(QDir::Files | QDir::Hidden),
            QStringList({QStringLiteral("page.bmp"), QStringLiteral("page.emf")}));
  EXPECT_EQ(WindowState::Of(*x.form), before);

  // A folder under the chosen name.
  x.env.messages.clear();
  ASSERT_TRUE(QDir(x.folder).mkdir(QStringLiteral("folder.bmp")));
  x.Bitmap(x.File(QStringLiteral("folder.bmp")), QSize(200, 100));
  ASSERT_EQ(x.Errors().size(), 1) << x.env.messages.join('\n').toStdString();
  EXPECT_TRUE(x.Errors()[0].contains(QStringLiteral("is a folder"))) << x.Errors()[0].toStdString();
  EXPECT_TRUE(x.Successes().isEmpty());
  EXPECT_TRUE(QFileInfo(x.File(QStringLiteral("folder.bmp"))).isDir());
}

// A new section from the map through the sample project's inclined borehole
// BH-12 (and BH-11 beside it), its boreholes' surveys as the map reads them
// from the log database. The window shows it; null when it was not built.
TFenceDiagramForm* SectionThroughTheInclinedBorehole(Env& env, plat::Database& log) {
  Prefs().AutoStrata = false;
  Prefs().AutoStrataMessage = false;
  Prefs().CreateInterSections = false;
  AnswerNewSectionDialogs(env, QStringLiteral("D-D'"));
  env.answers = {plat::IDYES};  // fit the scales to the section
  tagNEWXSECTION record;
  record.MinHor = 512300.0;
  record.MaxHor = 512600.0;
  record.MinVert = 5403000.0;
  record.MaxVert = 5403300.0;
  record.Path = {{512380.0, 5403110.0}, {512500.0, 5403155.0}};
  for (const char* number : {"BH-11", "BH-12"}) {
    SBorehole b;
    b.ProjectID = QStringLiteral("Samples");
    b.BoreholeNumber = QString::fromLatin1(number);
    b.Selected = 1;
    record.Boreholes.push_back(b);
  }
  plat::SendMessage(plat::WindowHandle(env.window.get()), WM_MAINFORM_NEWXSECTION, 0,
                    reinterpret_cast<plat::LPARAM>(&record));
  TFenceDiagramForm* form = env.Active();
  if (!form) return nullptr;
  log.Open(schema::LogDatabasePath(env.installed.projectFolder, env.installed.projectId));
  form->Doc().Seams.GetBoreholeFromMap = [&log](CrossSection&, hole& h) { cwtest::ReadSurveyFromLog(log, h); };
  form->RepaintPage();
  env.messages.clear();
  return form;
}

// The share of the page's area in colour (the lithology patterns of the
// columns, not their blue borders, black lines or texts) in the part of the
// page where the inclined borehole stands, inside the page's frame.
double ColouredShare(const QImage& page) {
  const QRect part(page.width() * 55 / 100, page.height() * 8 / 100, page.width() * 25 / 100,
                   page.height() * 67 / 100);
  int coloured = 0;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x) {
      const QRgb p = page.pixel(x, y);
      const int hi = std::max({qRed(p), qGreen(p), qBlue(p)}), lo = std::min({qRed(p), qGreen(p), qBlue(p)});
      const bool border = qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
      if (hi - lo > 60 && !border) ++coloured;
    }
  return double(coloured) / (double(page.width()) * page.height());
}

// The inclined borehole of a new section through it is exported as the
// screen shows it, its columns and their patterns along the trace: in the
// bitmap at the proposed size (the page a little smaller than on the
// screen), in a bitmap a quarter of that, and in the metafile. With
// CW_KEEP_EXPORTS naming a folder, the metafile and bitmap stay there.
TEST(PageExport, AnInclinedBoreholeIsExportedAsTheScreenShowsIt) {
  Env env;
  plat::Database log;
  TFenceDiagramForm* form = SectionThroughTheInclinedBorehole(env, log);
  ASSERT_NE(form, nullptr) << env.messages.join('\n').toStdString();
  ASSERT_EQ(form->Doc().Boreholes.size(), 2u);
  const QImage screen = form->View.Screen.toImage().convertToFormat(QImage::Format_RGB32);
  const double shown = ColouredShare(screen);
  ASSERT_GT(shown, 0.001) << "the screen shows the inclined borehole's columns";

  const QString folder = cwtest::TempDir("inclined");
  QString chosen;
  std::optional<QSize> size;
  plat::ScopedAnswerers files{nullptr, nullptr, [&chosen](const plat::FileDialogRequest&) { return chosen; }};
  env.forms["TBitmapInfoForm"] = [&size](QDialog& d) {
    auto& f = static_cast<TBitmapInfoForm&>(d);
    if (size) {
      f.xSize->setText(QString::number(size->width()));
      f.ySize->setText(QString::number(size->height()));
    }
    return int(plat::mrOk);
  };
  const QSize base = form->DefaultPixelSize();
  ASSERT_LT(base.width(), screen.width()) << "exported below the screen's scale";
  const auto exportBitmap = [&](const QString& name, QSize pixels) {
    chosen = QDir(folder).filePath(name);
    size = pixels;
    env.window->Action(QStringLiteral("BitmapFileMenuItem"))->trigger();
    return QImage(chosen, "BMP").convertToFormat(QImage::Format_RGB32);
  };
  const QImage bitmap = exportBitmap(QStringLiteral("D-D.bmp"), base);
  const QImage small = exportBitmap(QStringLiteral("small.bmp"), base / 4);
  chosen = QDir(folder).filePath(QStringLiteral("D-D.emf"));
  env.window->Action(QStringLiteral("MetafileMenuItem"))->trigger();
  EXPECT_EQ(env.messages.filter(QStringLiteral("Success|")).size(), 3) << env.messages.join('\n').toStdString();
  const EmfFile emf = ReadEmf(FileBytes(chosen), base);
  ASSERT_TRUE(emf.valid) << emf.error.toStdString();
  ASSERT_EQ(bitmap.size(), base);
  ASSERT_EQ(small.size(), base / 4);

  // The same share of the page, give or take the strips' widths in whole
  // pixels at a smaller scale; on the small bitmap the strips are two or
  // three pixels wide, their borders a good part of them.
  const struct {
    const char* what;
    const QImage& page;
    double least;
  } outputs[] = {{"bitmap", bitmap, 0.6}, {"small bitmap", small, 0.3}, {"metafile", emf.picture, 0.6}};
  for (const auto& o : outputs) {
    SCOPED_TRACE(o.what);
    EXPECT_GT(ColouredShare(o.page), shown * o.least);
    EXPECT_LT(ColouredShare(o.page), shown * 1.5);
  }
  const QString keep = qEnvironmentVariable("CW_KEEP_EXPORTS");
  if (!keep.isEmpty()) {
    QDir().mkpath(keep);
    for (const QString name : {QStringLiteral("D-D.emf"), QStringLiteral("D-D.bmp")}) {
      QFile::remove(QDir(keep).filePath(name));
      QFile::copy(QDir(folder).filePath(name), QDir(keep).filePath(name));
    }
  }
}

// Colours of the inclined borehole's three strip borders, each its own
// (stored colours are 0x00BBGGRR): red, green and blue at 200.
constexpr TColor kStripBorders[3] = {0x0000C8, 0x00C800, 0xC80000};

QRgb RgbOf(TColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The widths of the inclined borehole's strips where they start at its
// collar, each found by its border colour right of `fromX`: the distance
// from a strip's outer edge to the next line of its colour (the left
// strip's pen also divides a layer of two patterns further right); -1 where
// a strip is not found.
struct StripWidths {
  int collarRow = -1;
  int widths[3] = {-1, -1, -1};
};

int FirstGap(std::vector<int> xs) {
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  return xs.size() >= 2 ? xs[1] - xs[0] : -1;
}

// In a metafile: the ends of the lines its border pens draw on the collar's row.
StripWidths StripWidthsInMetafile(const EmfFile& emf, int fromX) {
  StripWidths out;
  for (int slot = 0; slot < 3; ++slot) {
    const QColor colour(RgbOf(kStripBorders[slot]));
    std::vector<QPoint> points;
    for (const cwtest::EmfLine& l : emf.lines)
      if (l.pen.color == colour && l.points.boundingRect().left() > fromX)
        for (const QPoint& p : l.points) points.push_back(p);
    if (points.empty()) continue;
    int top = INT_MAX;
    for (const QPoint& p : points) top = std::min(top, p.y());
    std::vector<int> xs;
    for (const QPoint& p : points)
      if (p.y() == top) xs.push_back(p.x());
    out.collarRow = top;
    out.widths[slot] = FirstGap(xs);
  }
  return out;
}

// In a picture (exact colours, no smoothing): where the runs of each border
// colour start, two rows below the first row that shows the left strip's.
StripWidths StripWidthsInPicture(const QImage& picture, int fromX) {
  StripWidths out;
  const auto runs = [&](int row, TColor colour) {
    std::vector<int> starts;
    const QRgb rgb = RgbOf(colour) & 0xFFFFFF;
    bool in = false;
    for (int x = std::max(fromX, 0); x < picture.width(); ++x) {
      const bool on = (picture.pixel(x, row) & 0xFFFFFF) == rgb;
      if (on && !in) starts.push_back(x);
      in = on;
    }
    return starts;
  };
  for (int y = 0; y < picture.height() && out.collarRow < 0; ++y)
    if (!runs(y, kStripBorders[0]).empty()) out.collarRow = y;
  const int row = out.collarRow + 2;
  if (out.collarRow < 0 || row >= picture.height()) return out;
  for (int slot = 0; slot < 3; ++slot) out.widths[slot] = FirstGap(runs(row, kStripBorders[slot]));
  return out;
}

// The inclined borehole's strips keep their share of the page in every
// export: the metafile (always of the page's default size), the bitmap and
// the clipboard's picture of that size show each strip as wide, for the
// width of the page, as the screen shows it, whether the window shows the
// page larger than those pictures (a maximised window on a large screen)
// or smaller.
TEST(PageExport, AnInclinedBoreholesStripsKeepTheirShareOfThePageInEveryExport) {
  Env env;
  plat::Database log;
  TFenceDiagramForm* form = SectionThroughTheInclinedBorehole(env, log);
  ASSERT_NE(form, nullptr) << env.messages.join('\n').toStdString();
  SFence& fence = form->Doc().Template.Fence;
  // Strips wide enough to stand apart also at half their width.
  fence.FBoreholeWidth1 = fence.FBoreholeWidth2 = fence.FBoreholeWidth3 = 20.0;
  fence.BoreholeLinePen1 = TVornPen{kStripBorders[0], psSolid, 1};
  fence.BoreholeLinePen2 = TVornPen{kStripBorders[1], psSolid, 1};
  fence.BoreholeLinePen3 = TVornPen{kStripBorders[2], psSolid, 1};

  const QString folder = cwtest::TempDir("strips");
  QString chosen;
  plat::ScopedAnswerers files{nullptr, nullptr, [&chosen](const plat::FileDialogRequest&) { return chosen; }};
  env.forms["TBitmapInfoForm"] = [](QDialog&) { return int(plat::mrOk); };  // the proposed size
  const QSize base = form->DefaultPixelSize();
  const struct {
    const char* window;
    QSize size;
  } windows[] = {{"a large window: the page larger on the screen than in the pictures", QSize(2200, 1500)},
                 {"a small window: the page smaller on the screen than in the pictures", QSize(820, 640)}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    env.window->resize(w.size);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    form->RepaintPage();
    env.messages.clear();
    // The page's width at 100 % on the screen, and the strips there.
    const TRect page = form->Doc().Template.Page.PageRect;
    const double scale = double(base.width()) / page.Width();
    ASSERT_TRUE(scale < 0.8 || scale > 1.25) << page.Width() << " pixels on the screen, " << base.width()
                                             << " in the pictures";
    const QImage screen = form->View.Screen.toImage().convertToFormat(QImage::Format_RGB32);
    const StripWidths onScreen = StripWidthsInPicture(screen, page.Left + page.Width() / 2);

    chosen = QDir(folder).filePath(QStringLiteral("page.emf"));
    env.window->Action(QStringLiteral("MetafileMenuItem"))->trigger();
    chosen = QDir(folder).filePath(QStringLiteral("page.bmp"));
    env.window->Action(QStringLiteral("BitmapFileMenuItem"))->trigger();
    env.window->Action(QStringLiteral("ClipboardMenuItem"))->trigger();
    ASSERT_EQ(env.messages.filter(QStringLiteral("Success|")).size(), 3) << env.messages.join('\n').toStdString();
    const EmfFile emf = ReadEmf(FileBytes(QDir(folder).filePath(QStringLiteral("page.emf"))));
    ASSERT_TRUE(emf.valid) << emf.error.toStdString();
    const QImage bitmap =
        QImage(QDir(folder).filePath(QStringLiteral("page.bmp")), "BMP").convertToFormat(QImage::Format_RGB32);
    const QImage clipboard = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bitmap.size(), base);
    ASSERT_EQ(clipboard.size(), base);

    const struct {
      const char* what;
      StripWidths strips;
    } outputs[] = {{"metafile", StripWidthsInMetafile(emf, base.width() / 2)},
                   {"bitmap", StripWidthsInPicture(bitmap, base.width() / 2)},
                   {"clipboard", StripWidthsInPicture(clipboard, base.width() / 2)}};
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(slot);
      // The template's 20 pixels at 100 %.
      EXPECT_NEAR(onScreen.widths[slot], 20, 1);
      // As wide for the page, to within the whole pixels a strip and the
      // borehole's half width are cut to.
      for (const auto& o : outputs)
        EXPECT_NEAR(o.strips.widths[slot], onScreen.widths[slot] * scale, 1.5) << o.what;
    }
  }
}

// A layer whose foot was typed far below the page (30,000 m for 30.000, or
// a number without end) costs a recorded page, a metafile and a print no
// more than the same layer reaching just past the section's foot: nothing
// outside the page is recorded, written or printed piece by piece.
TEST(PageExport, ALayerFarBelowThePageCostsNoMoreThanOneJustBelowIt) {
  struct Costs {
    qint64 picture = 0, metafile = 0, print = 0;
  };
  const auto costs = [](double foot) {
    ExportEnv x;
    Costs c;
    if (!x.form) return c;
    CrossSection& d = x.form->Doc();
    const double elevation = foot == 0.0 ? d.DataOptions.BottomElevation - 5.0 : -foot;
    bool moved = false;
    for (StrataStruct& s : d.Strata) {
      if (s.StrataType != StrataStruct::Layer || moved) continue;
      for (TFullBoundary& g : s.Segments)
        for (MyPoint& p : g.Bottom.Points) {
          p.Y = elevation;
          moved = true;
        }
    }
    EXPECT_TRUE(moved);
    x.form->RepaintPage();
    c.picture = x.form->View.Picture.size();
    x.Metafile(x.File(QStringLiteral("page.emf")));
    c.metafile = QFileInfo(x.File(QStringLiteral("page.emf"))).size();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(x.File(QStringLiteral("page.pdf")));
    x.form->PrintStrata(printer);
    c.print = QFileInfo(x.File(QStringLiteral("page.pdf"))).size();
    EXPECT_EQ(x.Successes().size(), 1) << x.env.messages.join('\n').toStdString();
    return c;
  };
  const Costs near = costs(0.0);
  ASSERT_GT(near.picture, 0);
  ASSERT_GT(near.metafile, 0);
  ASSERT_GT(near.print, 0);
  for (const double foot : {3000.0, 30000.0, 1e308}) {
    SCOPED_TRACE(foot);
    const Costs far = costs(foot);
    EXPECT_LT(far.picture, near.picture * 3 / 2);
    EXPECT_LT(far.metafile, near.metafile * 3 / 2);
    EXPECT_LT(far.print, near.print * 3 / 2);
  }
}

// "Print Setup..." is there without a window and sets up the printer that
// File > Print then offers.
TEST(PageExport, PrintSetupSetsUpThePrinterThatPrintingUses) {
  Env env;
  QAction* setup = env.window->Action(QStringLiteral("FilePrintSetupItem"));
  ASSERT_TRUE(setup->isEnabled());
  env.forms["QPageSetupDialog"] = [](QDialog& d) {
    static_cast<QPageSetupDialog&>(d).printer()->setPageSize(QPageSize(QPageSize::A3));
    return int(plat::mrOk);
  };
  setup->trigger();
  ASSERT_EQ(env.modals, QStringList({QStringLiteral("QPageSetupDialog")}));

  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSection));
  ASSERT_NE(form, nullptr);
  std::optional<QPageSize::PageSizeId> offered;
  env.forms["QPrintDialog"] = [&offered](QDialog& d) {
    offered = static_cast<QPrintDialog&>(d).printer()->pageLayout().pageSize().id();
    return int(plat::mrCancel);
  };
  env.window->Action(QStringLiteral("FilePrintItem"))->trigger();
  ASSERT_TRUE(offered.has_value());
  EXPECT_EQ(*offered, QPageSize::A3);
}
