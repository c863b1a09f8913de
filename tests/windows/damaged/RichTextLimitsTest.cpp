// Paragraph texts that are very long or very finely formatted, stored in the
// sample project's Paragraphs table and opened through the section window:
// the window opens and paints the text, and a page painted again draws the
// layouts it kept instead of reading and laying the texts out again.
#include "EditorTestSupport.h"
#include "Rtf.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace editortest;

namespace {

const QString kSection = QString::fromLatin1(schema::kSampleSection);

QByteArray LargeText() {
  // Some 600 kB of plain words in one paragraph.
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < 120000; ++i) rtf += "clay ";
  return rtf + "}";
}

QByteArray ManyRuns() {
  // 40 kB of text whose format changes every two letters.
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs20 ";
  for (int i = 0; i < 5000; ++i) rtf += (i % 2 ? "\\b\\cf1 ab " : "\\b0\\cf0 cd ");
  return rtf + "}";
}

QByteArray ManyParagraphs() {
  // 200000 paragraphs of one letter each.
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < 200000; ++i) rtf += "x\\par ";
  return rtf + "}";
}

QByteArray LargePlainText() {
  // Not RTF: half a megabyte of lines.
  QByteArray text;
  for (int i = 0; i < 50000; ++i) text += "sand 123\r\n";
  return text;
}

struct Case {
  const char* name;
  QByteArray (*text)();
  int left, top, right, bottom;  // page hundredths
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RichTextLimits : public ::testing::TestWithParam<Case> {};

// Dark pixels of the painted page inside a rectangle of page hundredths.
int InkIn(TFenceDiagramForm& form, const Case& c) {
  const QRect bounds = form.View.Picture.boundingRect();
  QImage page(std::max(1, bounds.right() + 1), std::max(1, bounds.bottom() + 1), QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    p.drawPicture(0, 0, form.View.Picture);
  }
  const TRect r = form.View.Geo.FromPageToPixRect(TRect{c.left, c.top, c.right, c.bottom});
  int ink = 0;
  for (int y = std::max(0, r.Top); y < std::min(page.height(), r.Bottom); ++y)
    for (int x = std::max(0, r.Left); x < std::min(page.width(), r.Right); ++x)
      if (qGray(page.pixel(x, y)) < 128) ++ink;
  return ink;
}

TEST_P(RichTextLimits, SectionOpensPaintsAndKeepsTheLayout) {
  const Case& c = GetParam();
  Env env;
  plat::Database db;
  db.Open(env.ProjectDbPath());
  db.Execute("INSERT INTO Paragraphs (ProjectID, NameID, ParagraphNumber, [Text], [Left], [Right], [Top], [Bottom], "
             "Frame, FrameWidth, BGColor, FrameColor) VALUES (:P, :N, 0, :T, :L, :R, :Tp, :B, 0, 1, :W, 0)",
             {{"P", env.installed.projectId},
              {"N", kSection},
              {"T", QString::fromLatin1(c.text())},
              {"L", c.left},
              {"R", c.right},
              {"Tp", c.top},
              {"B", c.bottom},
              {"W", int(clWhite)}});
  db.Close();

  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Doc().Paragraphs.size(), 1u);
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();

  // The first paint after opening may lay the text out for the window's
  // final size; the one after it draws what was kept.
  form->RepaintPage();
  const int before = plat::RichTextLayouts();
  form->RepaintPage();
  EXPECT_EQ(plat::RichTextLayouts(), before);
  EXPECT_GT(InkIn(*form, c), 0) << "the text is painted";
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, RichTextLimits,
                         ::testing::Values(Case{"LargeText", LargeText, 200, 200, 600, 500},
                                           Case{"ManyRunsInANarrowBox", ManyRuns, 200, 200, 230, 900},
                                           Case{"ManyParagraphs", ManyParagraphs, 200, 200, 600, 900},
                                           Case{"LargePlainText", LargePlainText, 200, 200, 400, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
