// The section page's own objects and the template's blocks in the editor
// window: what a click on the page reaches, the picture dialog's sizes, the
// paragraph texts next to pictures, and the legend strata, each through the
// window, its dialogs and the project database.
#include "EditorTestSupport.h"
#include "PictureReplay.h"

#include "ScopedAnswerers.h"
#include "drawing/FenceView.h"
#include "Rtf.h"
#include "editor/LogBitmapsForm.h"
#include "editor/LegendForm.h"
#include "editor/AddLineForm.h"
#include "editor/ParagraphTextForm.h"
#include "editor/RectangleForm.h"
#include "model/PatternBitmaps.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdlib>
#include <gtest/gtest.h>

using cwtest::Replay;
using editortest::Env;
using editortest::Frame;
using editortest::Scalar;

namespace {

const QString kSection = QString::fromLatin1(schema::kSampleSection);

QPoint PagePixel(TFenceDiagramForm& form, int x, int y) {
  return QPoint(form.View.Geo.FromPageToPixX(x), form.View.Geo.FromPageToPixY(y));
}

// A left click on the page image at a page position (hundredths).
void ClickPage(TFenceDiagramForm& form, int x, int y) {
  const QPoint p = PagePixel(form, x, y);
  form.ImageMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
  form.ImageMouseUp(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
}

// The prompt the pointer gets over a page position.
QString HoverPage(Env& env, TFenceDiagramForm& form, int x, int y) {
  const QPoint p = PagePixel(form, x, y);
  env.window->StatusPanel(0)->setText(QStringLiteral("unset"));
  form.ImageMouseMove(Qt::NoModifier, p.x(), p.y());
  return env.window->StatusPanel(0)->text();
}

// Writes a picture of one colour as a bitmap file.
void WritePicture(const QString& path, int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  ASSERT_TRUE(image.save(path, "BMP"));
}

} // namespace

// ---- what a click reaches ---------------------------------------------------

TEST(EditorPageObjectHits, TemplateBlocksAreReachedOnlyWhereTheyAreDrawn) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  STemplate& t = form->Doc().Template;
  const int tol = Prefs().PickWidth;
  // The sample template keeps its location-map block hidden, over the upper
  // left of the section area.
  ASSERT_FALSE(t.KeyMap.Visible);
  ASSERT_TRUE(t.TitleBar.Visible);
  ASSERT_TRUE(t.Legend.Visible);
  const TRect key = t.KeyMap.Rect, legend = t.Legend.Rect, title = t.TitleBar.Rect;
  const TRect area = form->View.Geo.FenceRect();
  const QPoint keyCentre = PagePixel(*form, (key.Left + key.Right) / 2, (key.Top + key.Bottom) / 2);
  ASSERT_TRUE(QRect(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom)).contains(keyCentre));

  struct Case {
    const char* what;
    std::function<void()> arrange;
    int x, y;
    QString dialog;  // the modal form the click shows; empty: none
  } cases[] = {
      {"hidden location map", [] {}, (key.Left + key.Right) / 2, (key.Top + key.Bottom) / 2, QString()},
      {"shown location map", [&] { t.KeyMap.Visible = true; }, (key.Left + key.Right) / 2,
       (key.Top + key.Bottom) / 2, "TMapExtentsForm"},
      {"just inside the shown location map's reach", [] {}, key.Right + tol / 2, key.Top + 20, "TMapExtentsForm"},
      {"beside the shown location map", [] {}, key.Right + tol + 30, key.Top + 20, QString()},
      {"shown legend", [] {}, (legend.Left + legend.Right) / 2, legend.Top + 20, "TLegendForm"},
      {"above the legend", [] {}, (legend.Left + legend.Right) / 2, legend.Top - tol - 20, QString()},
      {"hidden legend", [&] { t.Legend.Visible = false; }, (legend.Left + legend.Right) / 2, legend.Top + 20,
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    form->RepaintPage();
    env.modals.clear();
    ClickPage(*form, c.x, c.y);
    EXPECT_EQ(env.modals.value(0), c.dialog);
  }

  // The pointer's prompt follows the same blocks.
  t.Legend.Visible = true;
  const int tx = (title.Left + title.Right) / 2, ty = title.Top + 20;
  const int lx = (legend.Left + legend.Right) / 2, ly = legend.Top + 20;
  EXPECT_EQ(HoverPage(env, *form, tx, ty), "Edit Title Bar");
  EXPECT_EQ(HoverPage(env, *form, lx, ly), "Edit Legend");
  t.TitleBar.Visible = false;
  t.Legend.Visible = false;
  form->RepaintPage();
  EXPECT_EQ(HoverPage(env, *form, tx, ty), "");
  EXPECT_EQ(HoverPage(env, *form, lx, ly), "");
}

TEST(EditorPageObjectHits, ObjectsAreReachedWhereTheyAreDrawn) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  CrossSection& d = form->Doc();
  // Out of the way of the objects below.
  d.Template.KeyMap.Visible = false;
  const int tol = Prefs().PickWidth;
  SParaText p;
  p.Left = 300, p.Top = 100, p.Right = 400, p.Bottom = 200;
  d.Paragraphs = {p};
  SBitmap b;
  b.Left = 500, b.Top = 100, b.Right = 600, b.Bottom = 200, b.X = 550, b.Y = 150;
  b.Stretch = true;
  d.Bitmaps = {b};
  SLine l;
  l.X1 = 700, l.Y1 = 120, l.X2 = 800, l.Y2 = 120;
  d.Lines = {l};
  SRectangle r;
  r.Left = 850, r.Top = 100, r.Right = 950, r.Bottom = 200;
  d.Rectangles = {r};
  form->RepaintPage();

  struct Case {
    int x, y;
    QString dialog;
  } cases[] = {
      {325, 125, "TParagraphTextForm"}, {325, 100 - tol - 15, QString()},
      {525, 125, "TLogBitmapsForm"},    {600 + tol + 15, 125, QString()},
      {702, 121, "TAddLineForm"},       {750, 120, QString()},  // a line is reached at its ends only
      {875, 175, "TRectangleForm"},     {875, 200 + tol + 15, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    env.modals.clear();
    ClickPage(*form, c.x, c.y);
    EXPECT_EQ(env.modals.value(0), c.dialog);
  }
}

// ---- the picture dialog's sizes ---------------------------------------------

TEST(EditorPictures, TheDialogFindsThePictureAsThePainterDoesAndNeverShrinksIt) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  // A 40 x 20 picture kept in the bitmap folder, named in another letter case.
  WritePicture(QDir(env.bitmapFolder).filePath("logo.bmp"), 40, 20, Qt::red);
  const QString moved = QStringLiteral("C:\\Old Pictures\\Logo.bmp");
  const QString elsewhere = QDir(env.programFolder).filePath("gone/Logo.bmp");
  const QString missing = QDir(env.programFolder).filePath("gone/missing.bmp");

  auto make = [](const QString& file, bool stretch, TRect rect) {
    SBitmap b;
    b.FileName = file;
    b.Stretch = stretch;
    b.AspectRatio = true;
    b.Left = rect.Left, b.Top = rect.Top, b.Right = rect.Right, b.Bottom = rect.Bottom;
    b.X = rect.Left + (rect.Right - rect.Left) / 2;
    b.Y = rect.Top + (rect.Bottom - rect.Top) / 2;
    return b;
  };
  struct Case {
    const char* what;
    SBitmap stored;
    TRect expected;
  } cases[] = {
      // Found in the bitmap folder: the picture's own size, one pixel a hundredth.
      {"moved, at its own size", make(moved, false, {560, 560, 640, 640}), {580, 590, 620, 610}},
      // Found there: the stored width with the picture's proportions.
      {"moved, stretched", make(elsewhere, true, {1000, 500, 1400, 600}), {1000, 500, 1400, 700}},
      // Not found anywhere: the size it has on the page stays.
      {"missing, at its own size", make(missing, false, {4950, 4975, 5050, 5025}), {4950, 4975, 5050, 5025}},
      {"missing, stretched", make(missing, true, {1000, 3000, 1200, 3100}), {1000, 3000, 1200, 3100}},
  };
  CrossSection& d = form->Doc();
  d.Bitmaps.clear();
  for (const Case& c : cases) d.Bitmaps.push_back(c.stored);
  const int count = int(d.Bitmaps.size());
  QStringList sizes;
  env.forms["TLogBitmapsForm"] = [&](QDialog& dialog) {
    auto& f = static_cast<TLogBitmapsForm&>(dialog);
    // Every picture is shown and stored once, as stepping through them does.
    for (int i = 0; i < count; ++i) {
      sizes << f.WidthLabel->text() + "|" + f.HeightLabel->text();
      if (i + 1 < count) f.NextBtnClick();
    }
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  form->BitmapsMenuClick();
  EXPECT_EQ(sizes.value(0), "Width: 40|Height: 20");
  EXPECT_EQ(sizes.value(1), "Width: 40|Height: 20");
  ASSERT_EQ(int(d.Bitmaps.size()), count);

  form->SaveXSecClick();
  for (int i = 0; i < count; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const SBitmap& b = d.Bitmaps[std::size_t(i)];
    EXPECT_EQ((TRect{b.Left, b.Top, b.Right, b.Bottom}), c.expected);
    EXPECT_EQ(b.FileName, c.stored.FileName);
    for (const char* column : {"Left", "Top", "Right", "Bottom"}) {
      const int expected = QString::fromLatin1(column) == "Left"    ? c.expected.Left
                           : QString::fromLatin1(column) == "Top"   ? c.expected.Top
                           : QString::fromLatin1(column) == "Right" ? c.expected.Right
                                                                    : c.expected.Bottom;
      EXPECT_EQ(Scalar(env.ProjectDbPath(),
                       QStringLiteral("SELECT [%1] FROM Bitmaps WHERE NameID = :N AND BitmapNumber = :I")
                           .arg(QLatin1String(column)),
                       {{"N", kSection}, {"I", i}})
                    .toInt(),
                expected)
          << column;
    }
  }

  // The painter draws the moved picture into the rectangle the dialog made.
  form->RepaintPage();
  const QImage page = Replay(form->View.Picture);
  const TRect px = form->View.Geo.FromPageToPixRect(cases[0].expected);
  EXPECT_EQ(page.pixel((px.Left + px.Right) / 2, (px.Top + px.Bottom) / 2) & 0xFFFFFFu, 0xFF0000u);
}

// ---- paragraph texts next to pictures ---------------------------------------

namespace {

// Dark pixels (text) inside a page rectangle given in hundredths, kept a few
// pixels off its edges so that a frame does not count.
int TextInk(TFenceDiagramForm& form, const TRect& pageRect) {
  const QImage page = Replay(form.View.Picture);
  const TRect r = form.View.Geo.FromPageToPixRect(pageRect);
  int ink = 0;
  for (int y = r.Top + 4; y < r.Bottom - 4; ++y)
    for (int x = r.Left + 4; x < r.Right - 4; ++x)
      if (qGray(page.pixel(x, y)) < 128) ++ink;
  return ink;
}

QString PlainText(const QString& rtf) {
  QTextDocument doc;
  plat::ReadRtf(rtf.toLatin1(), doc);
  return doc.toPlainText();
}

} // namespace

TEST(EditorParagraphs, PlacingAPictureKeepsTheTextOfANewParagraph) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  form->Doc().Template.KeyMap.Visible = false;
  const QString picture = QDir(env.bitmapFolder).filePath("site.bmp");
  WritePicture(picture, 40, 20, Qt::red);
  plat::ScopedAnswerers chooser(nullptr, nullptr, [&](const plat::FileDialogRequest&) { return picture; });

  // A paragraph dragged out on the page and given a text in its dialog.
  env.forms["TParagraphTextForm"] = [](QDialog& d) {
    auto& f = static_cast<TParagraphTextForm&>(d);
    f.Text->setPlainText(QStringLiteral("Borehole notes"));
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  const TRect para{300, 100, 600, 250};
  const QPoint from = PagePixel(*form, para.Left, para.Top), to = PagePixel(*form, para.Right, para.Bottom);
  form->ParagraphBtnClick();
  form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, from.x(), from.y());
  form->ImageMouseMove(Qt::NoModifier, to.x(), to.y());
  form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, to.x(), to.y());
  ASSERT_EQ(form->Doc().Paragraphs.size(), 1u);
  const SParaText placed = form->Doc().Paragraphs[0];
  const TRect stored{placed.Left, placed.Top, placed.Right, placed.Bottom};
  EXPECT_EQ(PlainText(placed.Text).trimmed(), "Borehole notes");
  const int inkBefore = TextInk(*form, stored);
  ASSERT_GT(inkBefore, 20);

  // Then a picture placed beside it, not over it.
  env.forms["TLogBitmapsForm"] = [](QDialog& d) {
    static_cast<TLogBitmapsForm&>(d).OkBtnClick();
    return int(plat::mrNone);
  };
  const QPoint at = PagePixel(*form, 800, 175);
  form->BitmapBtnClick();
  form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
  form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
  ASSERT_EQ(form->Doc().Bitmaps.size(), 1u);
  ASSERT_EQ(form->Doc().Paragraphs.size(), 1u);
  EXPECT_EQ(PlainText(form->Doc().Paragraphs[0].Text).trimmed(), "Borehole notes");
  // The page shows the text as before, and the picture.
  EXPECT_EQ(TextInk(*form, stored), inkBefore);
  const SBitmap& b = form->Doc().Bitmaps[0];
  const TRect px = form->View.Geo.FromPageToPixRect({b.Left, b.Top, b.Right, b.Bottom});
  EXPECT_EQ(Replay(form->View.Picture).pixel((px.Left + px.Right) / 2, (px.Top + px.Bottom) / 2) & 0xFFFFFFu,
            0xFF0000u);

  // Saved, closed and opened again: the text is stored and drawn.
  form->SaveXSecClick();
  EXPECT_EQ(PlainText(Scalar(env.ProjectDbPath(), "SELECT [Text] FROM Paragraphs WHERE NameID = :N",
                             {{"N", kSection}})
                          .toString())
                .trimmed(),
            "Borehole notes");
  QPointer<QMdiSubWindow> frame = Frame(form);
  frame->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(frame.isNull());
  form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Doc().Paragraphs.size(), 1u);
  ASSERT_EQ(form->Doc().Bitmaps.size(), 1u);
  EXPECT_EQ(TextInk(*form, stored), inkBefore);
}

// ---- legend strata -----------------------------------------------------------

namespace {

// Ink in the legend block below its title.
int LegendInk(TFenceDiagramForm& form) {
  const SLegend& legend = form.Doc().Template.Legend;
  const QImage page = Replay(form.View.Picture);
  const TRect r = form.View.Geo.FromPageToPixRect(legend.Rect);
  const int top = form.View.Geo.FromPageToPixY(legend.TitleY) + 30;
  int ink = 0;
  for (int y = top; y < r.Bottom - 2; ++y)
    for (int x = r.Left + 2; x < r.Right - 2; ++x)
      if (qGray(page.pixel(x, y)) < 200) ++ink;
  return ink;
}

} // namespace

TEST(EditorLegend, StrataChosenInTheLegendDialogAreShownAndKept) {
  Env env;
  const QString section = QString::fromLatin1(schema::kSampleSectionB);
  TFenceDiagramForm* form = env.OpenSection(section);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->Doc().LegendStrata.empty());
  ASSERT_GE(form->Doc().Strata.size(), 2u);
  // The section's names need not have the catalogue's letter case.
  StrataStruct& renamed = form->Doc().Strata[1];
  renamed.StrataName = renamed.StrataName.toLower();
  const QString first = form->Doc().Strata[0].StrataName, second = renamed.StrataName;
  form->RepaintPage();
  const int emptyInk = LegendInk(*form);

  // The two strata moved into the legend, the second one first.
  QStringList offered;
  env.forms["TLegendForm"] = [&](QDialog& d) {
    auto& f = static_cast<TLegendForm&>(d);
    for (int i = 0; i < f.AvailList->count(); ++i) offered << f.AvailList->item(i)->text();
    for (const QString& name : {second, first}) {
      const QList<QListWidgetItem*> found = f.AvailList->findItems(name, Qt::MatchFixedString);
      if (found.isEmpty()) continue;
      f.AvailList->setCurrentItem(found.front());
      f.ToLegendBtnClick();
    }
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  form->MenuItem(QStringLiteral("LegendItem"))->trigger();
  EXPECT_TRUE(offered.contains(first)) << offered.join(", ").toStdString();
  EXPECT_FALSE(offered.contains(second)) << "offered in the catalogue's letter case";
  const auto names = [&](const std::vector<StrataStruct>& list) {
    QStringList out;
    for (const StrataStruct& s : list) out << s.StrataName + "#" + QString::number(s.IndexForLegend);
    return out;
  };
  const QStringList chosen{second + "#0", first + "#1"};
  EXPECT_EQ(names(form->Doc().LegendStrata), chosen);

  // The block shows each stratum's symbol and name, and its description.
  const auto checkPainted = [&](TFenceDiagramForm& f) {
    const int shown = LegendInk(f);
    std::vector<StrataStruct>& legend = f.Doc().LegendStrata;
    const std::vector<StrataStruct> kept = legend;
    for (StrataStruct& s : legend) {
      EXPECT_FALSE(s.Description.isEmpty()) << s.StrataName.toStdString();
      s.Description.clear();
    }
    f.RepaintPage();
    const int withoutDescriptions = LegendInk(f);
    legend = kept;
    f.RepaintPage();
    EXPECT_GT(withoutDescriptions, emptyInk + 50);
    EXPECT_GT(shown, withoutDescriptions + 50);
  };
  checkPainted(*form);

  // Saved and opened again.
  form->SaveXSecClick();
  EXPECT_EQ(Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM LegendStrata WHERE XSectName = :N", {{"N", section}})
                .toInt(),
            2);
  QPointer<QMdiSubWindow> frame = Frame(form);
  frame->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(frame.isNull());
  form = env.OpenSection(section);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(names(form->Doc().LegendStrata), chosen);
  checkPainted(*form);
}

namespace {

// Ink anywhere inside the legend block's frame (its title included).
int LegendBlockInk(TFenceDiagramForm& form) {
  const QImage page = Replay(form.View.Picture);
  const TRect r = form.View.Geo.FromPageToPixRect(form.Doc().Template.Legend.Rect);
  int ink = 0;
  for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
    for (int x = r.Left + 2; x < r.Right - 2; ++x)
      if (qGray(page.pixel(x, y)) < 200) ++ink;
  return ink;
}

// Pixels within a few steps of a colour: in the legend block, and on the
// rest of the page.
struct ColourCount {
  int inLegend = 0;
  int elsewhere = 0;
};
ColourCount PixelsOf(TFenceDiagramForm& form, TColor color) {
  const QColor want = plat::ToQColor(color);
  const QImage page = Replay(form.View.Picture);
  const TRect r = form.View.Geo.FromPageToPixRect(form.Doc().Template.Legend.Rect);
  const QRect legend(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
  ColourCount n;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (std::abs(c.red() - want.red()) <= 3 && std::abs(c.green() - want.green()) <= 3 &&
          std::abs(c.blue() - want.blue()) <= 3)
        ++(legend.contains(x, y) ? n.inLegend : n.elsewhere);
    }
  return n;
}

} // namespace

// Strata the section does not use (A-A' has only its generated ground
// surface), chosen from the two catalogues, are its legend: drawn there in
// their catalogue look, nowhere else on the page, and kept.
TEST(EditorLegend, CatalogueStrataTheSectionDoesNotUseStayInTheLegend) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  // The section's own strata (the generated ground surface) stay as they are.
  const auto strataNames = [](const std::vector<StrataStruct>& list) {
    QStringList out;
    for (const StrataStruct& s : list) out << s.StrataName;
    return out;
  };
  const QStringList sectionStrata = strataNames(form->Doc().Strata);
  ASSERT_TRUE(form->Doc().LegendStrata.empty());
  const int emptyInk = LegendBlockInk(*form);

  // "Peat" is a stratum of the project's table, "Granite" only of the program's.
  struct Choice {
    QString name;
    bool fromProject;
    TColor background;
  };
  std::vector<Choice> choices;
  for (const QString& name : {QStringLiteral("Peat"), QStringLiteral("Granite")})
    for (const patterns::ShippedSymbol& s : patterns::ShippedSymbols())
      if (name == QLatin1String(s.name)) choices.push_back({name, name == "Peat", TColor(s.bgColor)});
  ASSERT_EQ(choices.size(), 2u);
  std::vector<int> elsewhereBefore;
  for (const Choice& c : choices) {
    const ColourCount n = PixelsOf(*form, c.background);
    EXPECT_EQ(n.inLegend, 0) << c.name.toStdString();
    elsewhereBefore.push_back(n.elsewhere);
  }

  env.forms["TLegendForm"] = [&](QDialog& d) {
    auto& f = static_cast<TLegendForm&>(d);
    for (const Choice& c : choices) {
      const QList<QListWidgetItem*> found = f.AvailList->findItems(c.name, Qt::MatchFixedString);
      if (found.isEmpty()) {
        ADD_FAILURE() << c.name.toStdString() << " not offered";
        continue;
      }
      f.AvailList->setCurrentItem(found.front());
      EXPECT_EQ(f.Available[size_t(f.AvailList->row(found.front()))].FromProject, c.fromProject);
      f.ToLegendBtnClick();
    }
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  form->MenuItem(QStringLiteral("LegendItem"))->trigger();
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();

  const auto names = [](const std::vector<StrataStruct>& list) {
    QStringList out;
    for (const StrataStruct& s : list) out << s.StrataName + "#" + QString::number(s.IndexForLegend);
    return out;
  };
  const QStringList chosen{"Peat#0", "Granite#1"};

  // Each entry's symbol in its catalogue colours and its name in the legend
  // block; nothing of them elsewhere, and the section's strata unchanged.
  const auto checkShown = [&](TFenceDiagramForm& f) {
    EXPECT_EQ(names(f.Doc().LegendStrata), chosen);
    EXPECT_EQ(strataNames(f.Doc().Strata), sectionStrata);
    for (const StrataStruct& s : f.Doc().LegendStrata) EXPECT_TRUE(s.Segments.empty());
    for (size_t i = 0; i < choices.size(); ++i) {
      const ColourCount n = PixelsOf(f, choices[i].background);
      EXPECT_GT(n.inLegend, 20) << choices[i].name.toStdString();
      EXPECT_EQ(n.elsewhere, elsewhereBefore[i]) << choices[i].name.toStdString();
    }
    std::vector<StrataStruct>& legend = f.Doc().LegendStrata;
    const std::vector<StrataStruct> kept = legend;
    for (StrataStruct& s : legend) s.Description.clear();
    f.RepaintPage();
    const int withNames = LegendBlockInk(f);
    for (StrataStruct& s : legend) s.StrataName.clear();
    f.RepaintPage();
    const int withoutNames = LegendBlockInk(f);
    legend = kept;
    f.RepaintPage();
    EXPECT_GT(withoutNames, emptyInk + 50) << "symbols";
    EXPECT_GT(withNames, withoutNames + 30) << "names";
  };
  checkShown(*form);

  form->SaveXSecClick();
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  EXPECT_EQ(Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM LegendStrata WHERE XSectName = :N", {{"N", kSection}})
                .toInt(),
            2);
  EXPECT_EQ(Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM StrataUsed WHERE NameID = :N", {{"N", kSection}})
                .toInt(),
            int(sectionStrata.size()));
  EXPECT_EQ(Scalar(env.ProjectDbPath(),
                   "SELECT COUNT(*) FROM StrataUsed WHERE NameID = :N AND StrataName IN ('Peat', 'Granite')",
                   {{"N", kSection}})
                .toInt(),
            0);
  QPointer<QMdiSubWindow> frame = Frame(form);
  frame->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(frame.isNull());
  form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  checkShown(*form);
}
