// The numbers of the page-object dialogs: a position is shown in page units
// with "." and read back as it was, and a typed number is read with "." or
// "," as its decimal point whatever the user's regional settings (this suite
// runs a second time under a German locale).
#include "FormSupport.h"
#include "PageRect.h"
#include "Rtf.h"
#include "editor/AddLineForm.h"
#include "editor/LogBitmapsForm.h"
#include "editor/ParagraphTextForm.h"
#include "editor/RectangleForm.h"

#include <QLocale>
#include <QPushButton>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Positions whose page units have no exact binary form: 1.13 is 1.1299...,
// 0.29 is 0.28999..., 10.05 is 10.0499...
constexpr int kA = 29, kB = 113, kC = 1005, kD = 2327;

const QLocale kLocales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                            QLocale(QLocale::English, QLocale::UnitedStates)};

// Runs the test body once per locale and puts the run's locale back.
template <class Body> void UnderEveryLocale(Body body) {
  const QLocale before;
  for (const QLocale& l : kLocales) {
    SCOPED_TRACE(l.name().toStdString());
    QLocale::setDefault(l);
    body();
  }
  QLocale::setDefault(before);
  SCOPED_TRACE("the run's own locale");
  body();
}

SParaText Paragraph() {
  SParaText p;
  p.Left = kA, p.Right = kB, p.Top = kC, p.Bottom = kD;
  p.Text = QString::fromLatin1(plat::WriteRtf(*plat::ReadRtf(QByteArray("Hello"))));
  return p;
}

SRectangle Rectangle() {
  SRectangle r;
  r.Left = kA, r.Right = kB, r.Top = kC, r.Bottom = kD;
  return r;
}

SLine Line() {
  SLine l;
  l.X1 = kA, l.Y1 = kB, l.X2 = kC, l.Y2 = kD;
  l.ArrowSize = 8;
  return l;
}

SBitmap Bitmap(const QString& file, bool stretch) {
  SBitmap b;
  b.FileName = file;
  b.Stretch = stretch;
  b.AspectRatio = false;
  b.Left = kA, b.Right = kB, b.Top = kC, b.Bottom = kD;
  // Unstretched, the picture's 200 x 100 pixels stand centred on X, Y.
  if (!stretch) b.X = kB + 100, b.Y = kC + 50, b.Left = kB, b.Right = kB + 200, b.Top = kC, b.Bottom = kC + 100;
  return b;
}

} // namespace

TEST(PageObjectNumbers, AnUnchangedOkGivesBackEveryPositionAsItCame) {
  const QString file = Picture200x100();
  UnderEveryLocale([&] {
    FormScript script;
    {
      TParagraphTextForm form;
      form.Paragraphs = {Paragraph()};
      EXPECT_EQ(RunForm<TParagraphTextForm>(form, script, [](TParagraphTextForm& f) { f.OkBtn->click(); }),
                plat::mrOk);
      ASSERT_EQ(form.Paragraphs.size(), 1u);
      const SParaText& p = form.Paragraphs[0];
      EXPECT_EQ((TRect{p.Left, p.Top, p.Right, p.Bottom}), (TRect{kA, kC, kB, kD}));
    }
    {
      TRectangleForm form;
      form.Rectangles = {Rectangle()};
      EXPECT_EQ(RunForm<TRectangleForm>(form, script, [](TRectangleForm& f) { f.OkBtn->click(); }), plat::mrOk);
      ASSERT_EQ(form.Rectangles.size(), 1u);
      EXPECT_EQ(form.Rectangles[0], Rectangle());
    }
    {
      TAddLineForm form;
      form.Lines = {Line()};
      EXPECT_EQ(RunForm<TAddLineForm>(form, script, [](TAddLineForm& f) { f.OkBtn->click(); }), plat::mrOk);
      ASSERT_EQ(form.Lines.size(), 1u);
      EXPECT_EQ(form.Lines[0], Line());
    }
    for (const bool stretch : {true, false}) {
      SCOPED_TRACE(stretch ? "stretched" : "not stretched");
      TLogBitmapsForm form;
      form.Bitmaps = {Bitmap(file, stretch)};
      EXPECT_EQ(RunForm<TLogBitmapsForm>(form, script, [](TLogBitmapsForm& f) { f.OkBtn->click(); }), plat::mrOk);
      ASSERT_EQ(form.Bitmaps.size(), 1u);
      EXPECT_EQ(form.Bitmaps[0], Bitmap(file, stretch));
    }
    EXPECT_TRUE(script.messages.empty());
  });
}

TEST(PageObjectNumbers, TypedNumbersAreReadWithAPointOrAComma) {
  UnderEveryLocale([] {
    FormScript script;
    {
      TRectangleForm form;
      form.Rectangles = {Rectangle()};
      RunForm<TRectangleForm>(form, script, [](TRectangleForm& f) {
        EXPECT_EQ(f.Grid->Cell(1, 2), "1.13");
        Type(*f.Grid, 1, 1, "0,5");
        Type(*f.Grid, 1, 2, "2.25");
        Type(*f.Grid, 1, 3, "12,5");
        f.OkBtn->click();
      });
      EXPECT_EQ(form.Rectangles[0].Left, 50);
      EXPECT_EQ(form.Rectangles[0].Right, 225);
      EXPECT_EQ(form.Rectangles[0].Top, 1250);
      EXPECT_EQ(form.Rectangles[0].Bottom, kD);
    }
    {
      TParagraphTextForm form;
      form.Paragraphs = {Paragraph()};
      RunForm<TParagraphTextForm>(form, script, [](TParagraphTextForm& f) {
        Type(*f.Grid, 1, 2, "3,75");
        f.OkBtn->click();
      });
      EXPECT_EQ(form.Paragraphs[0].Right, 375);
    }
    {
      TAddLineForm form;
      form.Lines = {Line()};
      RunForm<TAddLineForm>(form, script, [](TAddLineForm& f) {
        Type(*f.PositionGrid, 1, 2, "7,5");  // the end's X
        f.OkBtn->click();
      });
      EXPECT_EQ(form.Lines[0].X2, 750);
    }
    EXPECT_TRUE(script.messages.empty());
  });
}
