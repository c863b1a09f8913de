// Paragraph texts that are very long or very finely formatted, stored in the
// sample project's Paragraphs table and opened through the section window:
// the window opens and paints the text, and a page painted again draws the
// layouts it kept instead of reading and laying the texts out again.
#include "EditorTestSupport.h"
#include "RichTextSamples.h"
#include "Rtf.h"
#include "StringGrid.h"
#include "editor/ParagraphTextForm.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>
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

namespace {

// Two megabytes of text whose format changes at every word.
QByteArray TooLargeToEdit() {
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; rtf.size() < 2 * 1024 * 1024; ++i) rtf += (i % 2 ? "\\b clay\\tab " : "\\b0 sand\\par ");
  return rtf + "}";
}

// Some 30 kB in one paragraph whose format changes every two letters: an
// editor would take seconds to lay it out, and longer the larger it is.
QByteArray TooFinelyFormatted() {
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < 3000; ++i) rtf += (i % 2 ? "\\b ab" : "\\b0 cd");
  return rtf + "}";
}

// Plain text of one line of 50000 letters.
QByteArray OneLongLine() { return QByteArray(50000, 'x'); }

struct KeptCase {
  const char* name;
  QByteArray (*text)();
  const char* message;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class RichTextKept : public ::testing::TestWithParam<KeptCase> {};

} // namespace

// A stored paragraph text far larger or far more finely formatted than
// anything typed: its dialog says once that the text is kept as stored,
// shows it neither in the editor nor for typing, and OK writes back the rest
// of the paragraph with the text unchanged. The page still draws it.
TEST_P(RichTextKept, AParagraphTextTooCostlyToEditIsKeptAsStored) {
  const KeptCase& c = GetParam();
  Env env;
  const QString stored = QString::fromLatin1(c.text());
  plat::Database db;
  db.Open(env.ProjectDbPath());
  db.Execute("INSERT INTO Paragraphs (ProjectID, NameID, ParagraphNumber, [Text], [Left], [Right], [Top], [Bottom], "
             "Frame, FrameWidth, BGColor, FrameColor) VALUES (:P, :N, 0, :T, 200, 600, 200, 500, 0, 1, :W, 0)",
             {{"P", env.installed.projectId}, {"N", kSection}, {"T", stored}, {"W", int(clWhite)}});
  db.Close();
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Doc().Paragraphs.size(), 1u);
  EXPECT_GT(InkIn(*form, Case{"", nullptr, 200, 200, 600, 500}), 0);

  bool shownEmpty = false, readOnly = false;
  env.forms["TParagraphTextForm"] = [&](QDialog& d) {
    auto& f = static_cast<TParagraphTextForm&>(d);
    shownEmpty = f.Text->document()->isEmpty();
    readOnly = f.Text->isReadOnly();
    f.Grid->SetCell(1, 2, QStringLiteral("7"));  // the right edge moves
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  env.messages.clear();
  form->EditParagraphs(0);
  ASSERT_EQ(env.messages.size(), 1) << env.messages.join('\n').toStdString();
  EXPECT_TRUE(env.messages[0].startsWith(QLatin1String("Warning - Paragraph Text|") + QLatin1String(c.message)))
      << env.messages[0].toStdString();
  EXPECT_TRUE(shownEmpty);
  EXPECT_TRUE(readOnly);
  ASSERT_EQ(form->Doc().Paragraphs.size(), 1u);
  EXPECT_EQ(form->Doc().Paragraphs[0].Text, stored);
  EXPECT_EQ(form->Doc().Paragraphs[0].Right, 700);
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, RichTextKept,
                         ::testing::Values(KeptCase{"TwoMegabytes", TooLargeToEdit, "The text is too large"},
                                           KeptCase{"AFormatChangeEveryTwoLetters", TooFinelyFormatted,
                                                    "The text is too finely formatted"},
                                           KeptCase{"OnePlainLineOf50000Letters", OneLongLine,
                                                    "The text is too finely formatted"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text as people write it is edited as before: it is shown, can be typed
// into, and nothing is said.
TEST(RichTextKept, ALongButOrdinaryTextIsEdited) {
  Env env;
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < 2000; ++i) rtf += (i % 10 ? "sandy clay " : "\\b gravel\\b0  \\par ");
  plat::Database db;
  db.Open(env.ProjectDbPath());
  db.Execute("INSERT INTO Paragraphs (ProjectID, NameID, ParagraphNumber, [Text], [Left], [Right], [Top], [Bottom], "
             "Frame, FrameWidth, BGColor, FrameColor) VALUES (:P, :N, 0, :T, 200, 600, 200, 500, 0, 1, :W, 0)",
             {{"P", env.installed.projectId}, {"N", kSection}, {"T", QString::fromLatin1(rtf + "}")},
              {"W", int(clWhite)}});
  db.Close();
  TFenceDiagramForm* form = env.OpenSection(kSection);
  ASSERT_NE(form, nullptr);
  bool shown = false, readOnly = true;
  env.forms["TParagraphTextForm"] = [&](QDialog& d) {
    auto& f = static_cast<TParagraphTextForm&>(d);
    shown = f.Text->toPlainText().contains(QLatin1String("gravel"));
    readOnly = f.Text->isReadOnly();
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  env.messages.clear();
  form->EditParagraphs(0);
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(readOnly);
}

namespace {

// The paragraph dialog over a section whose one paragraph holds `stored`.
struct ParagraphDialog {
  Env env;
  TFenceDiagramForm* form = nullptr;

  explicit ParagraphDialog(const QString& stored) {
    plat::Database db;
    db.Open(env.ProjectDbPath());
    db.Execute("INSERT INTO Paragraphs (ProjectID, NameID, ParagraphNumber, [Text], [Left], [Right], [Top], "
               "[Bottom], Frame, FrameWidth, BGColor, FrameColor) VALUES (:P, :N, 0, :T, 200, 600, 200, 500, 0, 1, "
               ":W, 0)",
               {{"P", env.installed.projectId}, {"N", kSection}, {"T", stored}, {"W", int(clWhite)}});
    db.Close();
    form = env.OpenSection(kSection);
  }

  // Opens the dialog on the paragraph, does `edit` and presses OK; true
  // when the dialog closed. What the dialog showed is noted.
  bool Edit(const std::function<void(TParagraphTextForm&)>& edit) {
    closed = false;
    env.forms["TParagraphTextForm"] = [&](QDialog& d) {
      auto& f = static_cast<TParagraphTextForm&>(d);
      readOnly = f.Text->isReadOnly();
      shown = f.Text->toPlainText();
      edit(f);
      f.OkBtnClick();
      closed = d.result() == QDialog::Accepted;
      return closed ? int(plat::mrOk) : int(plat::mrCancel);
    };
    env.messages.clear();
    form->EditParagraphs(0);
    return closed;
  }

  QString Stored() const { return form->Doc().Paragraphs.at(0).Text; }

  bool closed = false, readOnly = false;
  QString shown;
};

void Type(TParagraphTextForm& f, const QString& text) {
  QTextCursor c(f.Text->document());
  c.movePosition(QTextCursor::End);
  f.Text->setTextCursor(c);
  f.Text->insertPlainText(text);
}

} // namespace

// A text just under what the dialog edits (262,143 bytes), written by
// another editor: OK without a change stores it as it was; OK after a change
// stores it in no more bytes than it came in, so the next opening edits it
// again; a change that would make it too large to edit again is not stored,
// the dialog says so and stays open.
TEST(RichTextKept, WhatTheParagraphDialogStoresItOpensAgain) {
  const QString stored = QString::fromLatin1(cwtest::OtherEditorsRichText(plat::kMaxEditedRichText - 1));
  ASSERT_EQ(stored.size(), plat::kMaxEditedRichText - 1);
  ParagraphDialog dialog(stored);
  ASSERT_NE(dialog.form, nullptr);

  // Unchanged: stored as it was.
  ASSERT_TRUE(dialog.Edit([](TParagraphTextForm&) {}));
  EXPECT_TRUE(dialog.env.messages.isEmpty()) << dialog.env.messages.join('\n').toStdString();
  EXPECT_FALSE(dialog.readOnly);
  EXPECT_TRUE(dialog.shown.contains(QStringLiteral("Grüner, äußerst fester Ton")));
  EXPECT_EQ(dialog.Stored(), stored);

  // A word typed: written again, within the limit.
  ASSERT_TRUE(dialog.Edit([](TParagraphTextForm& f) { Type(f, QStringLiteral(" Kies")); }));
  EXPECT_TRUE(dialog.env.messages.isEmpty()) << dialog.env.messages.join('\n').toStdString();
  const QString written = dialog.Stored();
  EXPECT_NE(written, stored);
  EXPECT_LE(written.size(), plat::kMaxEditedRichText);
  // ... and opened for editing again, the word in it.
  ASSERT_TRUE(dialog.Edit([](TParagraphTextForm&) {}));
  EXPECT_TRUE(dialog.env.messages.isEmpty()) << dialog.env.messages.join('\n').toStdString();
  EXPECT_FALSE(dialog.readOnly);
  EXPECT_TRUE(dialog.shown.endsWith(QStringLiteral("Kies")));
  EXPECT_EQ(dialog.Stored(), written);

  // Much more typed: not stored, and said why; the dialog stays open.
  EXPECT_FALSE(dialog.Edit([](TParagraphTextForm& f) { Type(f, QStringLiteral("\nsandiger Kies").repeated(2000)); }));
  ASSERT_EQ(dialog.env.messages.size(), 1) << dialog.env.messages.join('\n').toStdString();
  EXPECT_TRUE(dialog.env.messages[0].startsWith("Error - Paragraph Text|The text is too large to be stored"))
      << dialog.env.messages[0].toStdString();
  EXPECT_EQ(dialog.Stored(), written);
}
