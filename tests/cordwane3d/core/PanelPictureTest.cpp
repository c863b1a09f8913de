// The picture laid over a panel: the section's alteration zones flat in
// their background colour with a black frame, and its faults, on white.
#include "Fence3DTestSupport.h"
#include "PanelPicture.h"

#include <QImage>
#include <gtest/gtest.h>

using fence3d::PanelPicture;
using fence3dtest::Messages;
using fence3dtest::SampleFence;

namespace {

MyPoint Pt(double x, double y) {
  MyPoint p;
  p.X = x;
  p.Y = y;
  return p;
}

// Builds a stratum of a single segment. Either line may be empty: the zone below puts its whole
// closed outline in the top line and leaves the bottom one out.
StrataStruct Stratum(const char* name, StrataKind kind, std::vector<MyPoint> top, std::vector<MyPoint> bottom) {
  StrataStruct s;
  s.StrataName = QLatin1String(name);
  s.StrataType = kind;
  TFullBoundary g;
  g.Top.Points = std::move(top);
  g.Bottom.Points = std::move(bottom);
  s.Segments.push_back(g);
  return s;
}

// Compares the low 24 bits alone, so the alpha byte of either value plays no part.
int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
  return n;
}

} // namespace

TEST(PanelPicture, ColourComponentsAreCutTowardZero) {
  // 0.5 * 255 = 127.5 is cut to 127 (0x7F), not rounded to 128. Red sits in the lowest byte and
  // blue in the third, as the second line shows.
  EXPECT_EQ(PanelPicture::FlatColour(1.0f, 0.5f, 0.0f), 0x00007FFF);
  EXPECT_EQ(PanelPicture::FlatColour(0.0f, 0.0f, 1.0f), 0x00FF0000);
}

TEST(PanelPicture, ZonesAndFaultsOnWhiteOnlyTheLayersLeftOut) {
  SampleFence f;
  Messages messages;
  ASSERT_EQ(f.section->OpenFenceDiagram(QString::fromLatin1(schema::kSampleSection)), CrossSection::LoadResult::Loaded);
  DataOptions& o = f.view->Doc.DataOptions;
  // The shapes are placed by fractions of the opened section's extents, so they fall inside it
  // whatever its coordinates are. The section must be open before these are read.
  const double x0 = o.MMXmin, x1 = o.MMXmax, top = o.TopElevation, bottom = o.BottomElevation;
  const double w = x1 - x0, h = top - bottom;
  // a zone in the middle of the section (a closed line), green, and a
  // fault, red
  StrataStruct zone = Stratum("Zone", StrataStruct::AlterationZone,
                              {Pt(x0 + 0.2 * w, bottom + 0.6 * h), Pt(x0 + 0.8 * w, bottom + 0.6 * h),
                               Pt(x0 + 0.8 * w, bottom + 0.4 * h), Pt(x0 + 0.2 * w, bottom + 0.4 * h),
                               Pt(x0 + 0.2 * w, bottom + 0.6 * h)},
                              {});
  zone.UseCurveFit = false;
  zone.Color1 = plat::RGB(0, 0, 0);
  zone.Color2 = plat::RGB(0, 200, 0);
  // push_back stores a copy, so the colours and the curve flag have to be set before this line.
  f.view->Doc.Strata.push_back(zone);
  StrataStruct fault = Stratum("Fault", StrataStruct::Fault,
                               {Pt(x0 + 0.1 * w, bottom + 0.9 * h), Pt(x0 + 0.3 * w, bottom + 0.1 * h)}, {});
  fault.BP = {plat::RGB(255, 0, 0), psSolid, 3};
  fault.UseCurveFit = false;
  f.view->Doc.Strata.push_back(fault);

  const QImage picture = PanelPicture::Draw(*f.section, *f.view, f.bitmaps);
  ASSERT_EQ(picture.width(), f.section->TextureSize());
  ASSERT_EQ(picture.height(), f.section->TextureSize());
  // Lower bounds are enough here: the exact counts depend on the texture size and on how the edges
  // fall on pixels.
  EXPECT_GT(CountColour(picture, qRgb(0, 200, 0)), 1000) << "the zone in its background colour";
  EXPECT_GT(CountColour(picture, qRgb(0, 0, 0)), 100) << "its frame";
  EXPECT_GT(CountColour(picture, qRgb(255, 0, 0)), 50) << "the fault";
  // Layers and lenses are scene objects: their colours stay out of the picture.
  int other = 0;
  // 0x00C800 is the zone's green, since 200 is 0xC8. Under one pixel in a hundred may differ from
  // the four expected colours; a layer's pattern spread over the panel would exceed that.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y) & 0xFFFFFF;
      if (p != 0xFFFFFF && p != 0x00C800 && p != 0 && p != 0xFF0000) ++other;
    }
  EXPECT_LT(other, picture.width() * picture.height() / 100);
  EXPECT_TRUE(messages.seen.isEmpty()) << messages.Texts().join("; ").toStdString();
}
