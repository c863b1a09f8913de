// The 3D view's line-properties dialog: colour and thickness of an outline.
#include "LineStyleForm.h"

#include "PenPreview.h"
#include "ScopedAnswerers.h"
#include "Shape.h"

#include <QSlider>
#include <gtest/gtest.h>

using fence3d::TLineStyleForm;

// The four rows probe both ends of the range: 8 is cut to 5 and -2 is raised to 0, while 0 and 3
// pass unchanged. At zero only the sample line turns white. GetLineStyle must still return the
// given 0x0000FF, so the stored colour cannot be read back from the preview's pen.
TEST(LineStyleForm3D, TheThicknessStaysWithinZeroToFiveAndZeroShowsAWhiteSample) {
  struct Case {
    int given, shown;
    TColor sample;
  } const cases[] = {{0, 0, clWhite}, {3, 3, 0x0000FF}, {8, 5, 0x0000FF}, {-2, 0, clWhite}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    TLineStyleForm form;
    form.SetLineStyle(0x0000FF, c.given);
    EXPECT_EQ(form.LineThickness->value(), c.shown);
    EXPECT_EQ(form.LinePreview->Pen().Width, c.shown);
    EXPECT_EQ(form.LinePreview->Pen().Color, c.sample);
    TColor colour = 0;
    int width = -1;
    form.GetLineStyle(colour, width);
    EXPECT_EQ(colour, TColor(0x0000FF));
    EXPECT_EQ(width, c.shown);
  }
}

TEST(LineStyleForm3D, MovingTheTrackBarFromZeroShowsTheSwatchColour) {
  TLineStyleForm form;
  // Starting at zero leaves the sample white, so the colour seen after the move to 3 has to come
  // from the swatch.
  form.SetLineStyle(0x00FF00, 0);
  form.LineThickness->setValue(3);
  EXPECT_EQ(form.LinePreview->Pen().Color, TColor(0x00FF00));
  EXPECT_EQ(form.LinePreview->Pen().Width, 3);
}

TEST(LineStyleForm3D, TheColourDialogChangesTheSwatchAndItsCancelKeepsIt) {
  TLineStyleForm form;
  form.SetLineStyle(0x000080, 2);
  {
    // An empty optional is the answer of a cancelled colour dialog. Each answerer lives in its own
    // block, so this one is gone before the choosing one is installed.
    plat::ScopedAnswerers cancel(nullptr, nullptr, nullptr, [](TColor) { return std::optional<TColor>(); });
    form.ColourBtnClick();
  }
  EXPECT_EQ(form.ColourPreview->BrushColor(), TColor(0x000080));
  {
    plat::ScopedAnswerers choose(nullptr, nullptr, nullptr, [](TColor) { return std::optional<TColor>(0x808000); });
    form.ColourBtnClick();
  }
  EXPECT_EQ(form.ColourPreview->BrushColor(), TColor(0x808000));
  EXPECT_EQ(form.LinePreview->Pen().Color, TColor(0x808000));
}
