// The strata layer list of a panel: regions, colours, extents and shared
// pattern textures, on small sections drawn by hand and on a sample section.
#include "Fence3DTestSupport.h"
#include "StrataLayerList.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using fence3d::TStrataLayerList;
using fence3dtest::Messages;
using fence3dtest::SampleFence;

namespace {

MyPoint Pt(double x, double y, const QString& snappedTo = QString()) {
  MyPoint p;
  p.X = x;
  p.Y = y;
  p.Snapped = !snappedTo.isEmpty();
  p.Snap.SnappedToName = snappedTo;
  return p;
}

std::vector<MyPoint> Across(double elevation) { return {Pt(0, elevation), Pt(50, elevation), Pt(100, elevation)}; }

// A section area of 1000 x 1000 pixels showing 0..100 along the section
// and the elevations 100 (top) to 0 (bottom), ten pixels a unit.
struct SmallFence {
  QString bitmaps = cwtest::TempDir("f3dbm") + "/Bitmaps";
  TFenceView view;
  fence3d::TFenceSection3D section{view};

  SmallFence() {
    patterns::WritePatternBitmaps(bitmaps);
    view.Doc.Template.Fence.FenceRect = TRect{0, 0, 1000, 1000};
    view.Doc.Template.Page.PageRect = TRect{0, 0, 1000, 1000};
    view.Geo.UnitsPerPixelX = 0.1;
    view.Geo.UnitsPerPixelY = 0.1;
    DataOptions& o = view.Doc.DataOptions;
    o.MMXmin = 0.0;
    o.MMXmax = 100.0;
    o.TopElevation = 100.0;
    o.BottomElevation = 0.0;
  }

  StrataStruct& Add(const QString& name, std::vector<MyPoint> top, std::vector<MyPoint> bottom,
                    TColor color1 = 0x0000FF, TColor color2 = 0xFFFFFF, int pattern = 1) {
    StrataStruct s;
    s.StrataName = name;
    s.Color1 = color1;
    s.Color2 = color2;
    s.Pattern = pattern;
    s.Library = QStringLiteral("USCS");
    TFullBoundary g;
    g.Top.Points = std::move(top);
    g.Bottom.Points = std::move(bottom);
    s.Segments.push_back(g);
    view.Doc.Strata.push_back(s);
    return view.Doc.Strata.back();
  }

  TStrataLayerList Build(StrataKind kind = StrataStruct::Layer) {
    TStrataLayerList list;
    list.Clear();
    list.Create3DStrataList(view, kind, bitmaps);
    return list;
  }
};

const fence3d::tagSTRATALAYER* Find(const TStrataLayerList& list, const QString& name) {
  for (const auto& l : list.Layers)
    if (l.Name == name) return &l;
  return nullptr;
}

} // namespace

TEST(StrataLayerList, BandsGetRegionsColoursExtentsAndSharedTextures) {
  SmallFence f;
  Messages messages;
  f.Add("Sand", Across(80), Across(60), 0x0000FF, 0xFFFFFF, 3).StretchFactor = 2.0;
  f.Add("Silt", Across(60), Across(40), 0x0000FF, 0xFFFFFF, 3);
  const TStrataLayerList list = f.Build();
  ASSERT_EQ(list.Layers.size(), 2u);
  const auto& sand = list.Layers[0];
  EXPECT_EQ(sand.Name, QStringLiteral("Sand"));
  // Pixels 200 (elevation 80) to 400 (elevation 60), across the area.
  const QRect box = sand.Region.boundingRect();
  EXPECT_NEAR(box.top(), 200, 2);
  EXPECT_NEAR(box.bottom(), 400, 2);
  EXPECT_LE(box.left(), 2);
  EXPECT_GE(box.right(), 997);
  EXPECT_FLOAT_EQ(sand.ForeColour.Red, 1.0f);
  EXPECT_FLOAT_EQ(sand.BackColour.Green, 1.0f);
  EXPECT_FLOAT_EQ(sand.Base, 60.0f);
  EXPECT_FLOAT_EQ(sand.Height, 20.0f);
  EXPECT_FLOAT_EQ(sand.Width, 100.0f);
  EXPECT_FLOAT_EQ(sand.Left, 0.0f);
  // One pattern file, one pair of colours: one texture for both.
  ASSERT_EQ(list.Textures.size(), 1u);
  EXPECT_EQ(sand.TextureIndex, 0);
  EXPECT_EQ(list.Layers[1].TextureIndex, 0);
  EXPECT_EQ(list.PatternNames, QStringList{QStringLiteral("USCS3.bmp")});
  EXPECT_DOUBLE_EQ(sand.TileSize, patterns::kPatternSize * 2.0);
  EXPECT_DOUBLE_EQ(list.Layers[1].TileSize, patterns::kPatternSize * 1.0);
  const tagGLBITMAP source = list.Textures[0].Source();
  EXPECT_EQ(source.bitsPerPixel, 24);
  EXPECT_EQ(source.width, patterns::kPatternSize);
  const tagGLTEXTUREINFO info = list.Textures[0].Info(source);
  EXPECT_FLOAT_EQ(info.colour1[0], 1.0f);  // light pixels: Color2 (white)
  EXPECT_FLOAT_EQ(info.colour2[2], 0.0f);  // dark pixels: Color1 (red)
  EXPECT_EQ(info.source, &source);
  EXPECT_FLOAT_EQ(list.MaxElevation, 80.0f);
  EXPECT_FLOAT_EQ(list.MinElevation, 40.0f);
  EXPECT_EQ(list.Union.boundingRect(), sand.Region.boundingRect().united(list.Layers[1].Region.boundingRect()));
  std::vector<std::int32_t> store;
  const tagGLREGION gl = fence3d::ToGLRegion(sand.Region, store);
  ASSERT_GT(gl.count, 0u);
  EXPECT_EQ(gl.rects, store.data());
}

TEST(StrataLayerList, ATextureIsSharedOnlyWithItsOwnColours) {
  SmallFence f;
  Messages messages;
  f.Add("A", Across(90), Across(80), 0x0000FF, 0xFFFFFF, 5);
  f.Add("B", Across(80), Across(70), 0x00FF00, 0xFFFFFF, 5);
  f.Add("C", Across(70), Across(60), 0x00FF00, 0xFFFFFF, 5);
  f.Add("D", Across(60), Across(50), 0x0000FF, 0xFFFFFF, 5);
  const TStrataLayerList list = f.Build();
  ASSERT_EQ(list.Layers.size(), 4u);
  // The look-up finds the first texture of the name; other colours load a
  // further copy.
  EXPECT_EQ(list.Layers[0].TextureIndex, 0);
  EXPECT_EQ(list.Layers[1].TextureIndex, 1);
  EXPECT_EQ(list.Layers[2].TextureIndex, 2);
  EXPECT_EQ(list.Layers[3].TextureIndex, 0);
  EXPECT_EQ(list.Textures.size(), 3u);
}

TEST(StrataLayerList, WhiteHiddenAndEmptyStrataMakeNoRecord) {
  SmallFence f;
  Messages messages;
  f.Add("White", Across(90), Across(80), 0xFFFFFF, 0xFFFFFF);
  f.Add("Hidden", Across(80), Across(70)).Hidden = true;
  f.Add("Empty", {Pt(10, 60)}, {});
  f.Add("Kept", Across(70), Across(60));
  const TStrataLayerList list = f.Build();
  ASSERT_EQ(list.Layers.size(), 1u);
  EXPECT_EQ(list.Layers[0].Name, QStringLiteral("Kept"));
}

TEST(StrataLayerList, OpenLinesReachTheSectionsTopAndBottom) {
  SmallFence f;
  Messages messages;
  // Only a bottom line: reaches up to the section top.
  f.Add("Cap", {}, Across(70));
  // Only a top line: reaches down to the section bottom.
  f.Add("Rock", Across(30), {});
  const TStrataLayerList list = f.Build();
  ASSERT_EQ(list.Layers.size(), 2u);
  EXPECT_FLOAT_EQ(list.Layers[0].Base, 70.0f);
  EXPECT_FLOAT_EQ(list.Layers[0].Height, 30.0f);
  EXPECT_FLOAT_EQ(list.Layers[1].Base, 0.0f);
  EXPECT_FLOAT_EQ(list.Layers[1].Height, 30.0f);
  EXPECT_FLOAT_EQ(list.MaxElevation, 100.0f);
  EXPECT_FLOAT_EQ(list.MinElevation, 0.0f);
}

TEST(StrataLayerList, AlterationZonesGetRegionsWithoutTexturesOrElevations) {
  SmallFence f;
  Messages messages;
  f.Add("Zone", Across(80), Across(60)).StrataType = StrataStruct::AlterationZone;
  const TStrataLayerList list = f.Build(StrataStruct::AlterationZone);
  ASSERT_EQ(list.Layers.size(), 1u);
  EXPECT_EQ(list.Layers[0].TextureIndex, -1);
  EXPECT_FALSE(list.Layers[0].Region.isEmpty());
  EXPECT_TRUE(list.Textures.empty());
  EXPECT_GT(list.MinElevation, list.MaxElevation);  // untouched
}

// A library name from a strata row becomes one plain file name under the
// bitmap folder, never a path out of it.
TEST(StrataLayerList, APatternNameNeverLeavesTheBitmapFolder) {
  SmallFence f;
  Messages messages;
  // A bitmap beside the bitmap folder that "../outside" plus pattern 1 would reach.
  QImage planted(8, 8, QImage::Format_RGB32);
  planted.fill(Qt::black);
  ASSERT_TRUE(planted.save(f.bitmaps + "/../outside1.bmp", "BMP"));
  for (const QString& library : {QStringLiteral("../outside"), QStringLiteral("..\\outside"),
                                 QDir(f.bitmaps + "/../outside").absolutePath()}) {
    f.view.Doc.Strata.clear();
    f.Add("Sand", Across(80), Across(60)).Library = library;
    const TStrataLayerList list = f.Build();
    ASSERT_EQ(list.Layers.size(), 1u) << library.toStdString();
    EXPECT_EQ(list.Layers[0].TextureIndex, -1) << library.toStdString();
    EXPECT_TRUE(list.Textures.empty()) << library.toStdString();
    EXPECT_DOUBLE_EQ(list.Layers[0].TileSize, 0.0);
  }
  EXPECT_TRUE(messages.seen.isEmpty());
}

// A point snapped to a stratum the section does not have takes no other
// stratum's line: the line is drawn as if it were not snapped.
TEST(StrataLayerList, ASnapToAnUnknownStratumIsLeftOut) {
  const auto upperRegion = [](bool snapped) {
    SmallFence f;
    Messages messages;
    // The first stratum of the name list, with a line far below.
    f.Add("First", Across(20), Across(10));
    const QString to = snapped ? QStringLiteral("Nowhere") : QString();
    f.Add("Upper", {Pt(0, 80), Pt(30, 80, to), Pt(60, 80, to), Pt(100, 80)}, Across(60));
    const TStrataLayerList list = f.Build();
    const fence3d::tagSTRATALAYER* upper = Find(list, QStringLiteral("Upper"));
    return upper ? upper->Region : QRegion();
  };
  const QRegion plain = upperRegion(false);
  ASSERT_FALSE(plain.isEmpty());
  EXPECT_EQ(upperRegion(true), plain);
}

TEST(StrataLayerList, EverySampleSectionGivesItsPanelLayers) {
  SampleFence f;
  Messages messages;
  for (const QString& name : {QString::fromLatin1(schema::kSampleSection), QString::fromLatin1(schema::kSampleSectionB)}) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_EQ(f.section->OpenFenceDiagram(name), CrossSection::LoadResult::Loaded);
    f.section->LayOutPage(false, true);
    TStrataLayerList list;
    for (StrataKind kind : {StrataStruct::Layer, StrataStruct::Intrusion, StrataStruct::Lense})
      list.Create3DStrataList(*f.view, kind, f.bitmaps);
    ASSERT_FALSE(list.Layers.empty());
    const TRect& fence = f.view->Doc.Template.Fence.FenceRect;
    // Lines reaching past the data (A-A's strata run beyond its path) are
    // cut at the section area, as its drawing is.
    const QRect area(fence.Left, fence.Top, fence.Width() + 1, fence.Height() + 1);
    EXPECT_LE(fence.Right, f.section->TextureSize());
    const DataOptions& o = f.view->Doc.DataOptions;
    for (const auto& layer : list.Layers) {
      SCOPED_TRACE(layer.Name.toStdString());
      EXPECT_FALSE(layer.Region.isEmpty());
      EXPECT_TRUE(area.contains(layer.Region.boundingRect()));
      EXPECT_GE(layer.TextureIndex, 0);
      EXPECT_GT(layer.TileSize, 0.0);
      EXPECT_GE(layer.Base, float(o.BottomElevation) - 1e-3f);
      EXPECT_LE(layer.Base + layer.Height, float(o.TopElevation) + 1e-3f);
    }
    EXPECT_LE(list.MaxElevation, float(o.TopElevation) + 1e-3f);
    EXPECT_GE(list.MinElevation, float(o.BottomElevation) - 1e-3f);
    EXPECT_FALSE(list.Union.isEmpty());
  }
  EXPECT_TRUE(messages.seen.isEmpty()) << messages.Texts().join("\n").toStdString();
}
