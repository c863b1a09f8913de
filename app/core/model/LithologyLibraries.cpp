// The soil and rock libraries shipped after "USCS" and "Rock Types": sands
// and gravels, silts, clays and peats, limestones and dolomites, shales and
// sandstones, igneous and metamorphic rocks. The patterns follow the marks
// geologists read at a glance: dots for sand, circles for gravel, dashes
// for clay, bricks for limestone, slanted joints for dolomite, crosses for
// plutonic and v's for volcanic rock, wavy bands for gneiss.
#include "model/PatternMotifs.h"
#include "model/ShippedLibraryCatalogue.h"

#include <QPainter>

namespace patterns::catalogue {

using namespace motifs;

namespace {

// Each builder returns its library by value, made anew on every call; nothing is cached here. The
// drawings are lambdas without captures, so they hold no reference to the builder and can run
// after it has returned, needing just the painter handed to them. Inside a drawing the order of
// calls matters where marks meet, since later marks are painted over earlier ones.
ShippedLibrary SandsAndGravels() {
  // The braces are matched by position: file name, four-letter code, title, then the entries. An
  // entry gives its name, its description, the colour of the marks, the colour of the ground and
  // the drawing. Adjacent string literals are joined with nothing between them, so the blank at
  // the end of a piece is what keeps two words apart. Bgr is given red first, as the red laterite
  // with 215, 140, 110 shows.
  return {"LogSymbol3.lib3", "SAGR", "Sands and Gravels", {
    {"Fine Sand",
     "Sand of grains 0.06 to 0.2 mm, gritty between the fingers though single grains are hard to see. It drains "
     "freely yet holds capillary water; loose fine sand below the water table runs into excavations and may "
     "liquefy under shaking.",
     kBlack, Bgr(255, 250, 190), [](QPainter& p) { Grid(p, 5, 4, true, 1, 1, Dot(1)); }},
    {"Medium Sand",
     "Sand of grains 0.2 to 0.6 mm, each grain plain to the eye. A common aquifer and a good natural filter; "
     "dense and strong where it is well graded.",
     kBlack, Bgr(255, 240, 150), [](QPainter& p) { Grid(p, 10, 5, true, 2, 2, Dot(2)); }},
    {"Coarse Sand",
     "Sand of grains 0.6 to 2 mm, close to fine gravel. Very permeable and quick to drain; it yields water "
     "freely to wells and is seldom cohesive.",
     kBlack, Bgr(250, 225, 130), [](QPainter& p) {
       // Grid is given the column step, the row step, a flag, the x and y of its first mark, and
       // the motif. Both calls share steps and flag, so the small dots keep a fixed distance from
       // the discs: 8 - 3 = 5 each way, half the step of 10.
       Grid(p, 10, 10, true, 3, 3, Disc(1.5));
       Grid(p, 10, 10, true, 8, 8, Dot(1));
     }},
    {"Well-Graded Sand (SW)",
     "Sand with a wide, even spread of grain sizes and little or no fines. The small grains fill the pores "
     "between the large ones, so it compacts to a dense, strong and stable soil.",
     kBlack, Bgr(255, 235, 140), [](QPainter& p) {
       // Three grain sizes share one step and differ in their starts, (2, 2), (7, 6) and (4, 8),
       // so they do not land on one another. Changing the step of just one grid would let the
       // sizes drift together.
       Grid(p, 10, 10, true, 2, 2, Disc(1.5));
       Grid(p, 10, 10, true, 7, 6, Dot(2));
       Grid(p, 10, 10, true, 4, 8, Dot(1));
     }},
    {"Poorly Graded Sand (SP)",
     "Sand of nearly one grain size, or with sizes missing, and little or no fines. It is hard to compact, "
     "stays fairly permeable and is the typical sand of beaches, rivers and dunes.",
     kBlack, Bgr(255, 245, 170), [](QPainter& p) { Grid(p, 8, 8, false, 3, 3, Dot(2)); }},
    {"Clayey Sand (SC)",
     "Sand holding more than 12 per cent plastic clay fines. It is firm when dry and sticky when wet; its "
     "permeability is low and it sheds water rather than draining it.",
     kBlack, Bgr(235, 225, 150), [](QPainter& p) {
       Grid(p, 10, 10, true, 2, 2, Dot(2));
       // Grain rows start at y 2 and dash rows at 6, both 10 apart, so a dash row runs 4 below one
       // row of grains and 6 above the next.
       DashedRows(p, 10, 6, 20, true, 6);
     }},
    {"Gravelly Sand",
     "Sand with 15 to 50 per cent gravel scattered through it. Strong and free-draining; boreholes in it need "
     "casing support and recover disturbed samples.",
     kBlack, Bgr(250, 230, 150), [](QPainter& p) {
       Grid(p, 10, 5, true, 1, 1, Dot(2));
       // One ring takes 20 by 20 = 400 square units and one dot 10 by 5 = 50, which gives eight
       // sand grains to each pebble.
       Grid(p, 20, 20, true, 12, 13, Ring(3));
     }},
    {"Shelly Sand",
     "Marine or lake sand with whole and broken shells. The shell fragments are calcareous and may cement the "
     "sand locally into hard bands.",
     kBlack, Bgr(250, 245, 205), [](QPainter& p) {
       Grid(p, 10, 5, true, 1, 1, Dot(1));
       Grid(p, 20, 20, true, 8, 10, Shell(3));
     }},
    {"Glauconitic Sand",
     "Green-grey marine sand speckled with dark green glauconite grains. It marks slow deposition on a shelf "
     "and weathers to a brown, iron-stained sand.",
     kBlack, Bgr(200, 225, 170), [](QPainter& p) {
       Grid(p, 8, 5, true, 1, 3, Dot(2));
       // The dot columns are 8 apart and these are 20 apart, so the two meet again only after 40.
       // The specks therefore sit at varying distances from the grains and look scattered, though
       // both grids are regular.
       Grid(p, 20, 20, true, 12, 12, Disc(1.5));
     }},
    {"Aeolian (Dune) Sand",
     "Wind-blown sand, fine to medium, very well sorted and rounded, often in inclined cross-beds. Loose and "
     "uniform, it collapses readily in open excavations.",
     kBlack, Bgr(255, 235, 175), [](QPainter& p) {
       HLines(p, 20, 0);
       // The stroke starts at y 1 and drops 18 to y 19, so it stays between the bed lines at 0 and
       // 20. It moves 9 across while the next one starts 10 further on, which keeps neighbours
       // apart.
       Grid(p, 10, 20, false, 0, 1, Path({{0, 0}, {9, 18}}));
       Grid(p, 10, 10, true, 5, 5, Dot(1));
     }},
    {"Fine Gravel",
     "Gravel of particles 2 to 6 mm. It drains at once and makes good filter and bedding material; as a "
     "formation it gives high yields to wells.",
     kBlack, Bgr(250, 215, 150), [](QPainter& p) { Grid(p, 10, 10, true, 4, 4, Ring(2.5)); }},
    {"Coarse Gravel",
     "Gravel of particles 20 to 60 mm. Very strong and permeable; drilling is slow and samples are disturbed, "
     "so descriptions rest on what the cuttings show.",
     kBlack, Bgr(245, 200, 130), [](QPainter& p) {
       Grid(p, 20, 20, true, 8, 8, Ring(6));
       // The dot starts 10 to the right of the ring, half the column step, and 6 higher, so the
       // fine grains fall in the gaps between the large pebbles.
       Grid(p, 20, 20, true, 18, 2, Dot(2));
     }},
    {"Well-Graded Gravel (GW)",
     "Gravel with a good spread of sizes from fine to coarse and a little sand, less than 5 per cent fines. It "
     "compacts to an excellent foundation and fill.",
     kBlack, Bgr(250, 210, 140), [](QPainter& p) {
       // The two ring grids use steps of 20 and the dots steps of 10, so each large ring comes
       // with one small ring and four dots (400 / 100).
       Grid(p, 20, 20, true, 6, 6, Ring(4.5));
       Grid(p, 20, 20, true, 16, 12, Ring(2));
       Grid(p, 10, 10, true, 1, 1, Dot(1));
     }},
    {"Poorly Graded Gravel (GP)",
     "Gravel of mostly one size, with gaps in the grading and little fines. Open-textured and very permeable, it "
     "is hard to compact and may ravel in cuts.",
     kBlack, Bgr(245, 215, 160), [](QPainter& p) { Grid(p, 10, 10, false, 5, 5, Ring(3.5)); }},
    {"Silty Gravel (GM)",
     "Gravel with more than 12 per cent non-plastic silt. Moderately permeable and frost-susceptible; the silt "
     "washes out of poorly sealed well screens.",
     kBlack, Bgr(235, 215, 165), [](QPainter& p) {
       Grid(p, 20, 10, true, 5, 5, Ring(3.5));
       // Starting at x 15 against 5 puts the ticks half a column step from the rings, so the two
       // alternate. A tick hangs down from its point: 4 long from y 3, it ends at 7 and is centred
       // on the rings' y of 5.
       Grid(p, 20, 10, true, 15, 3, Tick(4));
     }},
    {"Clayey Gravel (GC)",
     "Gravel bound with more than 12 per cent plastic clay. Dense and of low permeability; a good core or "
     "blanket material in earthworks.",
     kBlack, Bgr(225, 210, 160), [](QPainter& p) {
       Grid(p, 20, 10, true, 5, 5, Ring(3.5));
       // A dash runs right from its point, so 6 from x 12 ends at 18 and is centred on 15, halfway
       // between the rings at 5 and 25. A longer dash needs a smaller x to stay centred.
       Grid(p, 20, 10, true, 12, 5, Dash(6));
     }},
    {"Angular Gravel",
     "Gravel of sharp, unworn fragments, as in scree, weathered rock or crushed stone. The angular particles "
     "interlock and stand at steep slopes.",
     kBlack, Bgr(235, 220, 185), [](QPainter& p) { Grid(p, 10, 10, true, 4, 4, Triangle(3)); }},
    {"Cobbles",
     "Rounded stones of 60 to 200 mm, usually in a sand and gravel matrix. They stop sampling tubes and deflect "
     "drill bits; their share is estimated from the drilling and from exposures.",
     kBlack, Bgr(230, 210, 175), [](QPainter& p) {
       // At takes fixed points instead of steps. The two calls put one cobble in each 20 by 20
       // quarter of a 40 by 40 square, the wider ones on one diagonal and the narrower on the
       // other. Forty is also a multiple of every step passed to Grid in these libraries (4, 5, 8,
       // 10, 20 and 40); a step such as 7 would break that pattern.
       At(p, {{9, 9}, {29, 29}}, Oval(6, 5));
       At(p, {{29, 10}, {10, 29}}, Oval(4, 5));
       // Dots at 19, 39 in both directions mark the corners where four cobbles leave matrix
       // between them.
       Grid(p, 20, 20, true, 19, 19, Dot(2));
     }},
  }};
}

// DashedRows is given the row step, the dash length, the distance at which dashes repeat, a flag
// and the y of the first row. The dash has to stay shorter than the repeat, or the row closes into
// a line. The share that is drawn tells the soils apart: Silt has 3 of every 10, Lean Clay 8 of 20
// and Fat Clay 14 of 20, with Fat Clay's rows also closer, at 4 instead of 5.
ShippedLibrary SiltsClaysAndPeats() {
  return {"LogSymbol4.lib3", "SICL", "Silts, Clays and Peats", {
    {"Silt (ML)",
     "Silt of low plasticity: smooth but not sticky, dilatant when shaken wet. It loses strength quickly when "
     "wet and is very susceptible to frost heave and erosion.",
     kBlack, Bgr(215, 235, 185), [](QPainter& p) {
       DashedRows(p, 5, 3, 10, true, 2);
       // The dots share the dashes' row step of 5 and first y of 2, so they lie in line with the
       // dashes and not between the rows.
       Grid(p, 10, 5, true, 6, 2, Dot(1));
     }},
    {"Sandy Silt",
     "Silt with 15 to 30 per cent sand. Gritty and non-plastic; it compacts well when near its optimum water "
     "content but softens as it wets.",
     kBlack, Bgr(225, 235, 175), [](QPainter& p) {
       DashedRows(p, 10, 4, 10, true, 2);
       // Dash rows lie at y 2 and 12, and 7 is halfway between, so the sand grains have the gap to
       // themselves.
       Grid(p, 10, 10, true, 7, 7, Dot(2));
     }},
    {"Clayey Silt",
     "Silt with enough clay to give some plasticity and cohesion. Firm when dry, it drains slowly and "
     "consolidates under load over months.",
     kBlack, Bgr(200, 225, 180), [](QPainter& p) {
       // Two sets of rows, each 10 apart, interleave: short dashes at y 2, 12, 22 and long ones at
       // 7, 17, 27. The short set has silt's share of 3 in 10, the long set a clay's 12 in 20.
       DashedRows(p, 10, 3, 10, true, 2);
       DashedRows(p, 10, 12, 20, true, 7);
     }},
    {"Organic Silt (OL)",
     "Dark grey to black silt with plant remains and a noticeable organic smell. Soft and highly compressible; "
     "unsuitable for foundations without treatment.",
     kBlack, Bgr(170, 185, 150), [](QPainter& p) {
       DashedRows(p, 10, 4, 10, true, 2);
       // One tuft per 20 by 20 keeps the plant remains sparse. Its y of 17 lies midway between the
       // dash rows at 12 and 22.
       Grid(p, 20, 20, true, 10, 17, Tuft(5));
     }},
    {"Elastic Silt (MH)",
     "Silt of high liquid limit, often micaceous or diatomaceous. Springy when remoulded and highly "
     "compressible; it swells and shrinks with its water content.",
     kBlack, Bgr(205, 225, 195), [](QPainter& p) {
       // Upright ticks instead of dashes tell this silt from Silt (ML). A tick of 3 from y 1 ends
       // at 4, short of the next row at 6, so the ticks do not join into lines.
       Grid(p, 10, 5, true, 3, 1, Tick(3));
       Grid(p, 10, 5, true, 8, 2, Dot(1));
     }},
    {"Loess",
     "Wind-blown silt, buff coloured, calcareous and without bedding, standing in near-vertical faces. Its open "
     "structure collapses when it is wetted under load.",
     kBlack, Bgr(235, 220, 170), [](QPainter& p) {
       // The text says the soil has no bedding, so no horizontal rows are drawn. Ticks of 6 in
       // rows 10 apart leave a gap of 4, which keeps them separate strokes.
       Grid(p, 5, 10, true, 2, 1, Tick(6));
       Grid(p, 10, 10, true, 7, 8, Dot(1));
     }},
    {"Lean Clay (CL)",
     "Clay of low to medium plasticity, often silty or sandy. Firm to stiff when dry, it is workable and of low "
     "permeability; a common material for liners and cores.",
     kBlack, Bgr(175, 210, 150), [](QPainter& p) { DashedRows(p, 5, 8, 20, true, 2); }},
    {"Fat Clay (CH)",
     "Clay of high plasticity: sticky, smooth and waxy when cut. It shrinks and swells strongly with its water "
     "content and consolidates slowly under load.",
     kBlack, Bgr(150, 195, 140), [](QPainter& p) { DashedRows(p, 4, 14, 20, true, 1); }},
    {"Silty Clay",
     "Clay with a large share of silt, of medium plasticity. It feels smooth rather than sticky, dries to a "
     "crumbly crust and softens quickly when reworked.",
     kBlack, Bgr(185, 215, 165), [](QPainter& p) {
       // Dash rows at y 2 and 12 leave room for the silt marks: the dots sit at y 7 and the ticks
       // run from 6 to 9, so neither reaches a dash. Moving the rows means moving these two grids
       // with them.
       DashedRows(p, 10, 12, 20, true, 2);
       Grid(p, 10, 10, true, 4, 7, Dot(1));
       Grid(p, 10, 10, true, 7, 6, Tick(3));
     }},
    {"Gravelly Clay",
     "Clay with scattered gravel, such as reworked glacial or slope deposits. Its strength is that of the clay; "
     "the gravel hinders sampling and pile driving.",
     kBlack, Bgr(180, 205, 155), [](QPainter& p) {
       DashedRows(p, 10, 8, 20, true, 2);
       // This is the ring and spacing of Gravelly Sand, so scattered gravel looks the same in
       // both; only the ground beneath it differs.
       Grid(p, 20, 20, true, 14, 14, Ring(3));
     }},
    {"Organic Clay (OH)",
     "Dark clay of medium to high plasticity with decayed plant matter. Very soft, highly compressible and "
     "prone to long-term creep settlement.",
     kBlack, Bgr(140, 160, 130), [](QPainter& p) {
       DashedRows(p, 5, 10, 20, true, 2);
       // Dash rows here are 5 apart, at y 2, 7, 12, 17 and 22, so the tuft's y is 19 to fall
       // between two of them; Organic Silt has wider rows and uses 17.
       Grid(p, 20, 20, true, 10, 19, Tuft(5));
     }},
    {"Varved Clay",
     "Glacial lake clay in thin yearly pairs of pale silt and dark clay layers. It is much more permeable along "
     "the layers than across them and is sensitive to disturbance.",
     kBlack, Bgr(190, 205, 200), [](QPainter& p) {
       // The lines at 0 and 2 form a close pair that repeats every 10 and reads as one thin layer.
       // The dashes at y 6 lie in the middle of the thick layer from 2 to 10.
       HLines(p, 10, 0);
       HLines(p, 10, 2);
       DashedRows(p, 10, 6, 10, true, 6);
     }},
    {"Glacial Till",
     "Unsorted clay, silt, sand and gravel with cobbles and boulders laid down by ice; also called boulder clay. "
     "Usually dense and stiff, with variable strength where boulders occur.",
     kBlack, Bgr(195, 200, 175), [](QPainter& p) {
       DashedRows(p, 10, 6, 20, true, 2);
       // The stones are placed by hand, because a grid would make an unsorted deposit look sorted.
       // All five points lie within 0 to 40, and the shapes are mixed, angular and round.
       At(p, {{8, 14}, {27, 33}, {31, 12}}, Triangle(3));
       At(p, {{18, 25}, {4, 36}}, Ring(2));
     }},
    {"Residual Clay (Laterite)",
     "Red to brown clay weathered in place from the underlying rock, often with iron-oxide concretions. "
     "Strength and structure vary with the degree of weathering.",
     kBlack, Bgr(215, 140, 110), [](QPainter& p) {
       DashedRows(p, 10, 8, 20, true, 2);
       // The discs start at y 6, inside the gap between the dash rows at 2 and 12, so the
       // concretions stay visible as separate marks.
       Grid(p, 10, 10, true, 6, 6, Disc(1.5));
     }},
    {"Fibrous Peat",
     "Brown peat with plant fibres still plain to see. Very wet, extremely compressible and of little strength; "
     "it shrinks greatly on drying.",
     kBlack, Bgr(175, 130, 85), [](QPainter& p) {
       // Waves is given the row step, the height of the wave, its length and the y of the first
       // row. The waves at y 8 pass just below the tufts, whose points are at 7, so the plants
       // seem to grow from the layers.
       Waves(p, 10, 1, 20, 8);
       Grid(p, 20, 10, true, 10, 7, Tuft(5));
     }},
    {"Amorphous Peat",
     "Dark brown to black peat decomposed beyond the point where fibres can be recognised. It smears when "
     "rubbed and has a very high water content and compressibility.",
     kBlack, Bgr(135, 100, 70), [](QPainter& p) {
       Grid(p, 20, 10, true, 5, 8, Tuft(5));
       // Strewn gets two numbers and a motif but no points, so where the dots land cannot be read
       // from this call. Look at the drawn pattern after changing either number.
       Strewn(p, 20, 7, Dot(1));
     }},
    {"Gyttja (Organic Mud)",
     "Soft, dark lake mud of fine organic matter with silt and shells. Very weak and compressible; it gives off "
     "gas when disturbed.",
     kBlack, Bgr(120, 115, 90), [](QPainter& p) {
       Waves(p, 10, 1, 20, 2);
       // Waves lie at y 2 and 12; dots at y 6 run between them. Their column step of 5 against the
       // row step of 10 makes them read as rows of fine matter.
       Grid(p, 5, 10, true, 1, 6, Dot(1));
     }},
    {"Topsoil",
     "The dark, root-bearing surface layer rich in humus. It is stripped and stored before construction and "
     "never used as structural fill.",
     kBlack, Bgr(150, 115, 80), [](QPainter& p) {
       // Tufts on 10 by 10 are twice as dense as those of the two peats, which use 20 by 10, and
       // slightly smaller, 4 against 5.
       Grid(p, 10, 10, true, 5, 8, Tuft(4));
       Strewn(p, 16, 11, Dot(2));
     }},
  }};
}

// Bricks is given the course height, the brick length and an optional number that leans the
// joints. Limestones drawn with bricks leave the last one out, while the dolostones pass 5, or 4
// with the smaller 10 by 10 bricks of Sucrosic Dolostone. That number carries the distinction
// between the two rocks, and Dolomitic Marble in the metamorphic library keeps to it, so it should
// not be varied for looks.
ShippedLibrary LimestonesAndDolomites() {
  return {"LogSymbol5.lib3", "CARB", "Limestones and Dolomites", {
    {"Lime Mudstone",
     "Limestone of fine carbonate mud with less than 10 per cent grains, dense and often conchoidally "
     "fractured. Low primary porosity; water moves along joints and solution channels.",
     kBlack, Bgr(165, 215, 250), [](QPainter& p) {
       Bricks(p, 10, 20);
       // A dash of 4 from x 8 ends at 12, centred on 10, half the brick length of 20. Its y of 5
       // is the middle of the course.
       Grid(p, 20, 10, true, 8, 5, Dash(4));
     }},
    {"Wackestone",
     "Mud-supported limestone with more than 10 per cent grains such as shell fragments and pellets floating in "
     "the carbonate mud.",
     kBlack, Bgr(170, 210, 245), [](QPainter& p) {
       Bricks(p, 10, 20);
       // The two dots mirror each other about (10, 5), the middle of a brick's length and height:
       // 10 - 4 and 10 + 4 across, 5 - 1 and 5 + 1 down. One grid could not give this uneven pair.
       Grid(p, 20, 10, true, 6, 4, Dot(1));
       Grid(p, 20, 10, true, 14, 6, Dot(1));
     }},
    {"Packstone",
     "Grain-supported limestone whose grains touch one another, with carbonate mud filling the spaces between "
     "them.",
     kBlack, Bgr(160, 205, 245), [](QPainter& p) {
       Bricks(p, 10, 20);
       // A ring per 10 by 10 is as many marks as the two dot grids of Wackestone give together,
       // one per 100 square units; the larger motif is what makes the grains look closer.
       Grid(p, 10, 10, false, 5, 5, Ring(1.5));
     }},
    {"Grainstone",
     "Limestone of well-washed carbonate grains cemented by clear calcite, without mud. Often porous and a good "
     "reservoir or aquifer rock.",
     kBlack, Bgr(180, 220, 250), [](QPainter& p) {
       Bricks(p, 10, 20);
       // Steps of 5 give four times as many grains as Packstone. With the first row at 2, the rows
       // at 2 and 7 both stay inside the course and off its edges at 0 and 10.
       Grid(p, 5, 5, false, 2, 2, Dot(1));
     }},
    {"Oolitic Limestone",
     "Limestone made of ooids, round concentric grains of 0.25 to 2 mm formed in warm, agitated shallow seas. "
     "Usually porous and a freestone for building.",
     kBlack, Bgr(190, 225, 250), [](QPainter& p) {
       Bricks(p, 10, 20);
       // Both draws two motifs at the same point, so the dot stays at the heart of its ring. Two
       // separate grids would have to be kept in step by hand.
       Grid(p, 10, 10, false, 5, 5, Both(Ring(2.5), Dot(1)));
     }},
    {"Bioclastic Limestone",
     "Limestone built of fossil fragments: shells, corals, bryozoans and crinoids. Its texture ranges from "
     "wackestone to grainstone.",
     kBlack, Bgr(175, 215, 240), [](QPainter& p) {
       Bricks(p, 10, 20);
       Grid(p, 20, 10, true, 10, 3, Shell(3));
     }},
    {"Reef Limestone",
     "Massive limestone built in place by corals, algae or sponges, without bedding. Cavities and solution "
     "voids are common and may lose drilling fluid.",
     kBlack, Bgr(150, 200, 240), [](QPainter& p) {
       // The text calls this rock massive, so widely spaced lines take the place of brick courses
       // and leave 20 of height for the coral shapes.
       HLines(p, 20, 0);
       // Three strokes make a branching coral: a stem from the base up 12, a left branch leaving
       // it at 6 and a right one at 4. Negative y goes up, since the painter's y grows downwards.
       // Both takes two motifs, hence the nesting. With its base at y 18 the coral stands 2 above
       // the line at 20 and its top reaches 18 - 12 = 6, clear of the line at 0.
       Grid(p, 20, 20, true, 10, 18,
            Both(Path({{0, 0}, {0, -12}}), Both(Path({{0, -6}, {-4, -12}}), Path({{0, -4}, {4, -11}}))));
     }},
    {"Crinoidal Limestone",
     "Limestone rich in the plates and stem pieces of crinoids (sea lilies), each a single calcite crystal that "
     "glints on broken faces.",
     kBlack, Bgr(170, 205, 235), [](QPainter& p) {
       Bricks(p, 10, 20);
       // This is the ring and dot of Oolitic Limestone, told apart by size and number: rings of 3
       // instead of 2.5, and columns 20 apart instead of 10, which halves the count.
       Grid(p, 20, 10, true, 10, 5, Both(Ring(3), Dot(1)));
     }},
    {"Sandy Limestone",
     "Limestone with a notable share of quartz sand, gritty to the touch. It grades into calcareous sandstone "
     "where the sand dominates.",
     kBlack, Bgr(200, 220, 235), [](QPainter& p) {
       Bricks(p, 10, 20);
       // Rows at y 2 and 7 put two lines of sand in each course of 10, clear of the course edges.
       Grid(p, 10, 5, true, 4, 2, Dot(2));
     }},
    {"Argillaceous Limestone",
     "Limestone with clay in thin partings or spread through it, darker and softer than pure limestone. It "
     "grades into marl as the clay increases.",
     kBlack, Bgr(160, 195, 215), [](QPainter& p) {
       // Courses and joints are built by hand here, so that only some beds have joints. The ticks
       // of 10 start at y 0 and span one bed; with a row step of 20 they skip the next, where the
       // clay dash runs at y 15, mid-bed.
       HLines(p, 10, 0);
       Grid(p, 20, 20, false, 0, 0, Tick(10));
       Grid(p, 20, 20, false, 6, 15, Dash(8));
     }},
    {"Cherty Limestone",
     "Limestone with nodules, lenses or bands of chert. The chert is much harder than the limestone and wears "
     "drill bits quickly.",
     kBlack, Bgr(155, 195, 235), [](QPainter& p) {
       Bricks(p, 10, 20);
       // The same diamond marks the garnets of Garnet Schist, there on 20 by 20; here the row step
       // of 10 puts one row of nodules in every course.
       Grid(p, 20, 10, true, 10, 5, Diamond(2.5, true));
     }},
    {"Crystalline Limestone",
     "Limestone recrystallised to a sugary or coarse mosaic of calcite crystals, in which original grains "
     "are blurred or lost.",
     kBlack, Bgr(185, 210, 250), [](QPainter& p) {
       Bricks(p, 10, 20);
       Grid(p, 20, 10, true, 10, 5, Plus(2));
     }},
    {"Travertine",
     "Banded calcium carbonate deposited by springs and streams, porous to cavernous with irregular layering. "
     "Light and easily cut when fresh.",
     kBlack, Bgr(235, 230, 200), [](QPainter& p) {
       // Waves replace the straight courses to show irregular layering, and the rings at y 5 sit
       // midway between the waves at 0 and 10.
       Waves(p, 10, 2, 20, 0);
       Grid(p, 10, 10, true, 5, 5, Ring(1.5));
     }},
    {"Sucrosic Dolostone",
     "Dolostone of small interlocking rhombic crystals with a sugary texture and intercrystalline porosity. It "
     "fizzes in cold dilute acid only when powdered.",
     kBlack, Bgr(215, 190, 235), [](QPainter& p) { Bricks(p, 10, 10, 4); }},
    {"Sandy Dolomite",
     "Dolostone with quartz sand grains, gritty and often well cemented. Porosity depends on how much of the "
     "pore space the dolomite cement has filled.",
     kBlack, Bgr(225, 205, 235), [](QPainter& p) {
       Bricks(p, 10, 20, 5);
       // Two grids with equal steps make the grains come in pairs, the second 4 to the right of
       // the first and 3 lower. Keep steps and flag alike in both, or the pairs fall apart.
       Grid(p, 20, 10, true, 12, 4, Dot(2));
       Grid(p, 20, 10, true, 16, 7, Dot(2));
     }},
    {"Calcitic Dolomite",
     "Dolostone with 10 to 50 per cent calcite, between dolomite and limestone; it fizzes weakly in cold dilute "
     "acid.",
     kBlack, Bgr(205, 195, 240), [](QPainter& p) {
       Bricks(p, 10, 20, 5);
       // Upright joints among leaning ones mark the calcite share. The tick is 10 long, the full
       // course height, so it reads as a joint and not as a grain; a change of course height must
       // be made here too.
       Grid(p, 20, 10, true, 10, 0, Tick(10));
     }},
    {"Dolomitic Limestone",
     "Limestone with 10 to 50 per cent dolomite, often as scattered rhombs or patches replacing the original "
     "calcite.",
     kBlack, Bgr(195, 205, 245), [](QPainter& p) {
       Bricks(p, 10, 20);
       // This is the reverse of Calcitic Dolomite: leaning joints among upright ones. The stroke
       // goes from (0, 10) up to (5, 0), so it spans one course and leans by 5, the number the
       // dolostones pass to Bricks. A column step of 40, twice the brick length, keeps such joints
       // in the minority.
       Grid(p, 40, 10, true, 10, 0, Path({{0, 10}, {5, 0}}));
     }},
    {"Vuggy Dolomite",
     "Dolostone with open cavities (vugs) from dissolved fossils or crystals. Highly porous and permeable; "
     "drilling fluid may be lost into it.",
     kBlack, Bgr(210, 180, 225), [](QPainter& p) {
       Bricks(p, 10, 20, 5);
       // The oval is wider than high, 2.5 by 1.5, which separates a cavity from the round rings
       // used for grains in the limestones.
       Grid(p, 20, 10, true, 12, 5, Oval(2.5, 1.5));
     }},
  }};
}

// Shales and mudstone are drawn without full lines, mostly with broken rows, whereas every
// sandstone starts with HLines for its bedding. The marks laid on top then name the variety, so a
// new entry should keep to the same base as its group to be recognised as one of them.
ShippedLibrary ShalesAndSandstones() {
  return {"LogSymbol6.lib3", "CLAS", "Shales and Sandstones", {
    {"Clay Shale",
     "Fissile rock of compacted clay that splits into thin flakes along its bedding. It softens and slakes when "
     "exposed to water and air.",
     kBlack, Bgr(175, 175, 170), [](QPainter& p) { DashedRows(p, 4, 7, 10, true, 1); }},
    {"Silty Shale",
     "Shale with a notable share of silt, slightly gritty and less fissile than clay shale.",
     kBlack, Bgr(185, 185, 170), [](QPainter& p) {
       DashedRows(p, 5, 8, 20, true, 2);
       // A dash of 8 read from x 0 leaves a gap from 8 to 20, and 14 is its middle. Row step,
       // repeat, flag and first y match those of the dashes, so the dot stays in the gap from row
       // to row.
       Grid(p, 20, 5, true, 14, 2, Dot(1));
     }},
    {"Sandy Shale",
     "Shale with laminae or scattered grains of sand. It grades into shaly sandstone where the sand dominates.",
     kBlack, Bgr(195, 190, 165), [](QPainter& p) {
       DashedRows(p, 10, 8, 20, true, 2);
       // Dash rows at y 2 and 12 leave y 7 as the midline, so the sand lies between the laminae,
       // unlike the silt dots of Silty Shale, which lie in them.
       Grid(p, 10, 10, true, 5, 7, Dot(2));
     }},
    {"Calcareous Shale",
     "Shale with calcium carbonate that fizzes in dilute acid; harder and more blocky than clay shale.",
     kBlack, Bgr(170, 185, 195), [](QPainter& p) {
       DashedRows(p, 5, 8, 20, true, 2);
       // Ticks of 5 from y 0 fill the whole row step and cross the dash row at y 2. Their x of 14
       // keeps them in the gaps between dashes, where they read as the joints of a limestone.
       Grid(p, 20, 5, true, 14, 0, Tick(5));
     }},
    {"Carbonaceous Shale",
     "Dark grey shale with finely spread plant matter and coaly streaks. It soils the fingers and may hold "
     "methane.",
     kBlack, Bgr(130, 130, 125), [](QPainter& p) { Grid(p, 20, 5, true, 8, 2, Box(12, 2, true)); }},
    {"Black Shale",
     "Black, organic-rich shale laid down in oxygen-poor water, commonly pyritic. A source rock for oil and gas; "
     "it may release acid water when it weathers.",
     kBlack, Bgr(110, 110, 110), [](QPainter& p) {
       // The bands are 2 thick and repeat every 10, so the dashes at y 5 fall in the paler space
       // between two of them.
       Bands(p, 10, 2, 0);
       DashedRows(p, 10, 10, 20, true, 5);
     }},
    {"Oil Shale",
     "Shale rich in kerogen that yields oil when heated. Brown to black, tough and slightly elastic; thin "
     "flakes burn with a smoky flame.",
     kBlack, Bgr(150, 125, 95), [](QPainter& p) {
       DashedRows(p, 5, 8, 20, true, 2);
       // The row step of 10 is twice that of the dashes, so the discs appear in every second gap;
       // y 4 lies between the dash rows at 2 and 7.
       Grid(p, 20, 10, true, 14, 4, Disc(1.2));
     }},
    {"Mudstone",
     "Compacted mud of clay and silt without fissility, breaking into blocks or irregular fragments rather than "
     "flakes.",
     kBlack, Bgr(170, 165, 150), [](QPainter& p) {
       DashedRows(p, 10, 10, 20, true, 3);
       // The tick runs from y 5 to 10 and touches neither dash row, at 3 and 13. Together they
       // outline loose blocks, in keeping with a rock that does not split into flakes.
       Grid(p, 20, 10, true, 14, 5, Tick(5));
     }},
    {"Fine Sandstone",
     "Sandstone of fine grains, 0.06 to 0.2 mm, usually well sorted and thinly bedded. Moderately permeable.",
     kBlack, Bgr(255, 230, 160), [](QPainter& p) {
       HLines(p, 10, 0);
       // Rows at y 2 and 7 stay off the bedding lines at 0 and 10. A first y of 0 would put every
       // second row of dots on a line and hide it.
       Grid(p, 5, 5, true, 2, 2, Dot(1));
     }},
    {"Medium Sandstone",
     "Sandstone of medium grains, 0.2 to 0.6 mm. Where weakly cemented it is a productive aquifer and reservoir.",
     kBlack, Bgr(255, 215, 140), [](QPainter& p) {
       HLines(p, 20, 0);
       // Beds are 20 high here against 10 in Fine Sandstone, and each holds four rows of larger
       // dots, at y 2, 7, 12 and 17.
       Grid(p, 10, 5, true, 3, 2, Dot(2));
     }},
    {"Coarse Sandstone",
     "Sandstone of coarse grains, 0.6 to 2 mm, often with pebbles and cross-bedding. Permeable unless tightly "
     "cemented.",
     kBlack, Bgr(250, 200, 125), [](QPainter& p) {
       HLines(p, 20, 0);
       Grid(p, 10, 10, true, 4, 5, Disc(1.5));
       // One small dot per 20 by 20 goes with four discs, enough to show mixed grain sizes without
       // looking like a finer sandstone.
       Grid(p, 20, 20, true, 14, 12, Dot(1));
     }},
    {"Arkose",
     "Sandstone with more than 25 per cent feldspar, pink to grey, derived from granite nearby. The feldspar "
     "weathers to clay that lowers its permeability.",
     kBlack, Bgr(250, 200, 180), [](QPainter& p) {
       HLines(p, 10, 0);
       Grid(p, 10, 10, true, 3, 4, Dot(2));
       Grid(p, 20, 10, true, 13, 5, Cross(1.5));
     }},
    {"Greywacke",
     "Hard, dark grey sandstone of poorly sorted grains and rock fragments in a clay matrix. Strong and of low "
     "permeability.",
     kBlack, Bgr(160, 165, 160), [](QPainter& p) {
       HLines(p, 10, 0);
       Grid(p, 10, 10, true, 3, 3, Dot(2));
       // The dash starts at x 13 = 3 + 10, under every second grain and 3 below it, so clay and
       // sand share a bed without overlapping.
       Grid(p, 20, 10, true, 13, 6, Dash(4));
     }},
    {"Quartz Arenite",
     "Sandstone of nearly pure, well rounded quartz grains, white to pale buff. Very hard where silica "
     "cemented; ground into glass and foundry sand.",
     kBlack, Bgr(255, 250, 225), [](QPainter& p) {
       // The lines start at y 10 to suit the dots, whose rows 4 apart fall at 1, 5, 9 and 13: a
       // line at 10 passes between two rows, and so does the next at 30, between 29 and 33.
       HLines(p, 20, 10);
       Grid(p, 4, 4, false, 1, 1, Dot(1));
     }},
    {"Calcareous Sandstone",
     "Sandstone cemented by calcite, which fizzes in dilute acid. The cement may dissolve along joints and open "
     "pathways for water.",
     kBlack, Bgr(225, 225, 200), [](QPainter& p) {
       HLines(p, 10, 0);
       // Ticks as long as the bed is high join one line to the next, giving the brick joints of
       // limestone to a sandstone. If the line step changes, the tick length and row step must
       // follow.
       Grid(p, 20, 10, true, 10, 0, Tick(10));
       Grid(p, 10, 10, true, 4, 4, Dot(2));
     }},
    {"Glauconitic Sandstone",
     "Green sandstone with grains of glauconite, laid down slowly on a marine shelf. It weathers brown as the "
     "iron oxidises.",
     kBlack, Bgr(185, 215, 160), [](QPainter& p) {
       HLines(p, 10, 0);
       Grid(p, 10, 10, true, 3, 3, Dot(2));
       Grid(p, 20, 10, true, 14, 6, Disc(1.5));
     }},
    {"Cross-Bedded Sandstone",
     "Sandstone with sets of inclined layers laid down by migrating dunes or river bars. The foresets show the "
     "direction of the current that laid them.",
     kBlack, Bgr(250, 220, 150), [](QPainter& p) {
       HLines(p, 20, 0);
       // The foreset bends: the first 9 down go 3 across and the next 9 go 8 across, so it
       // flattens towards the base. From y 1 it ends at 19, inside the bed between 0 and 20. At 11
       // wide it reaches 1 past the column step of 10, but by then the next foreset has also moved
       // on, so they do not cross.
       Grid(p, 10, 20, false, 0, 1, Path({{0, 0}, {3, 9}, {11, 18}}));
       Grid(p, 20, 20, true, 15, 6, Dot(1));
     }},
    {"Ferruginous Sandstone",
     "Red-brown sandstone cemented or coated by iron oxides, hard where the cement is rich. Typical of desert "
     "and weathered deposits.",
     kBlack, Bgr(215, 140, 95), [](QPainter& p) {
       HLines(p, 10, 0);
       Grid(p, 10, 10, true, 3, 3, Dot(2));
       // Lines, dots and this grid's position are the same as in Glauconitic Sandstone; only the
       // ringed dot and the colours tell the two apart, so neither should be changed to look like
       // the other.
       Grid(p, 20, 10, true, 14, 6, Both(Ring(2), Dot(1)));
     }},
  }};
}

// Several entries here give dark red as the colour of the marks where the sediments use kBlack.
// The colour lives in the entry and not in the drawing: apart from Obsidian no lambda sets a pen,
// so a rock can be recoloured without touching its pattern.
ShippedLibrary IgneousRocks() {
  return {"LogSymbol7.lib3", "IGNE", "Igneous Rocks", {
    {"Coarse Granite",
     "Granite with crystals over 5 mm of quartz, feldspar and mica, pink to grey. Massive and strong when fresh; "
     "it weathers to a sandy grus.",
     Bgr(140, 0, 0), Bgr(255, 195, 195), [](QPainter& p) {
       Grid(p, 20, 10, true, 5, 5, Plus(3.5));
       // Starting 10 further right, half the column step, the crosses alternate with the pluses
       // along each row, and both stand for large crystals.
       Grid(p, 20, 10, true, 15, 5, Cross(2.5));
     }},
    {"Granodiorite",
     "Plutonic rock between granite and diorite with more plagioclase than alkali feldspar, grey and "
     "medium to coarse grained.",
     Bgr(120, 0, 0), Bgr(240, 200, 200), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 5, Plus(2));
       // The dots start at the origin and the pluses at (5, 5), half a step away in both
       // directions, so each dot lies in the space between pluses. The same pairing of starts
       // returns in other entries of this library.
       Grid(p, 10, 10, true, 0, 0, Dot(1));
     }},
    {"Syenite",
     "Coarse plutonic rock of alkali feldspar with little or no quartz, pink to grey.",
     Bgr(150, 30, 30), Bgr(250, 210, 190), [](QPainter& p) { Grid(p, 10, 10, true, 5, 5, Cross(2.5)); }},
    {"Monzonite",
     "Coarse plutonic rock with about equal alkali feldspar and plagioclase and little quartz.",
     Bgr(130, 20, 20), Bgr(245, 205, 205), [](QPainter& p) {
       // Equal steps give equal numbers of pluses and crosses, matching the equal shares of the
       // two feldspars. Offsets of 5 and 0 place one kind at the centres of the squares formed by
       // the other.
       Grid(p, 10, 10, false, 5, 5, Plus(2.5));
       Grid(p, 10, 10, false, 0, 0, Cross(2));
     }},
    {"Gabbro",
     "Dark, coarse plutonic rock of calcic plagioclase and pyroxene, heavy and very strong.",
     kBlack, Bgr(150, 165, 150), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 5, Cross(2.5));
       Grid(p, 10, 10, true, 0, 0, Disc(1));
     }},
    {"Peridotite",
     "Dense, dark green ultramafic rock of olivine and pyroxene from the upper mantle. It alters readily to "
     "serpentinite.",
     kBlack, Bgr(120, 160, 110), [](QPainter& p) { Grid(p, 10, 5, true, 5, 2, Diamond(2, true)); }},
    {"Pegmatite",
     "Very coarse igneous rock with crystals of centimetres to metres, in dykes and veins, often granitic. A "
     "source of feldspar, mica and rare minerals.",
     Bgr(160, 40, 40), Bgr(255, 220, 210), [](QPainter& p) {
       // The four points are the centres of the quarters of a 40 by 40 square, with a different
       // crystal on each diagonal. Marks this large need the full 20 between centres.
       At(p, {{10, 10}, {30, 30}}, Plus(6));
       At(p, {{30, 10}, {10, 30}}, Square(4));
     }},
    {"Aplite",
     "Fine, sugary-textured light rock of quartz and feldspar, in thin dykes cutting granite.",
     Bgr(150, 60, 60), Bgr(255, 230, 225), [](QPainter& p) { Grid(p, 5, 5, true, 2, 2, Plus(1)); }},
    {"Dolerite (Diabase)",
     "Medium-grained dark rock of basaltic composition, in dykes and sills. Very hard and tough; a prized "
     "aggregate.",
     kBlack, Bgr(140, 150, 145), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 5, Plus(2));
       Grid(p, 10, 10, true, 0, 0, Slash(2));
     }},
    {"Porphyry",
     "Igneous rock with large, well-formed crystals (phenocrysts) set in a fine-grained groundmass.",
     Bgr(120, 20, 60), Bgr(235, 190, 210), [](QPainter& p) {
       // The fine groundmass goes down first and the crystals over it, so their edges stay on top
       // of the dots. The second crystal is at y 28, not 30, which breaks the strict diagonal.
       Grid(p, 4, 4, false, 1, 1, Dot(1));
       At(p, {{10, 10}, {30, 28}}, Box(7, 5, false));
     }},
    {"Rhyolite",
     "Fine-grained or glassy volcanic rock of granitic composition, pale and often flow-banded.",
     Bgr(150, 40, 40), Bgr(250, 215, 205), [](QPainter& p) {
       Waves(p, 10, 1.5, 20, 0);
       // The waves lie 10 apart from y 0, and a v at y 5 sits between two of them, so the flow
       // bands stay unbroken.
       Grid(p, 20, 10, true, 10, 5, Vee(2.5));
     }},
    {"Andesite",
     "Grey to dark volcanic rock of intermediate composition, common in lava flows of island arcs.",
     kBlack, Bgr(180, 175, 185), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 5, Vee(2.5));
       // Andesite and Dacite share the same grid of v's and differ in the small mark at the
       // origin, a dash here and a dot there. Keep that mark when adjusting either one.
       Grid(p, 10, 10, true, 0, 0, Dash(3));
     }},
    {"Dacite",
     "Light grey volcanic rock between andesite and rhyolite, often with quartz and feldspar phenocrysts.",
     kBlack, Bgr(200, 195, 195), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 5, Vee(2.5));
       Grid(p, 10, 10, true, 0, 0, Dot(1));
     }},
    {"Vesicular Basalt",
     "Basalt with gas bubbles (vesicles) frozen in the lava, often in the top of a flow. Vesicles may be filled "
     "with secondary minerals.",
     kBlack, Bgr(135, 135, 150), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 4, Vee(2));
       // The v's are a little smaller than Andesite's, 2 against 2.5, and start at y 4, which
       // leaves space for the rings that show the gas bubbles.
       Grid(p, 10, 10, true, 0, 0, Ring(1.5));
     }},
    {"Scoria",
     "Dark red to black, highly vesicular volcanic cinders, light but not floating. Loose scoria beds are very "
     "permeable.",
     kBlack, Bgr(165, 95, 80), [](QPainter& p) {
       Grid(p, 10, 10, false, 5, 5, Ring(2.5));
       Grid(p, 10, 10, false, 0, 0, Disc(1));
     }},
    {"Obsidian",
     "Black volcanic glass that breaks with sharp, curved (conchoidal) fractures. Rhyolitic in composition; it "
     "devitrifies to a dull grey rock over geological time.",
     Bgr(25, 25, 35), Bgr(175, 175, 195), [](QPainter& p) {
       // The tile is filled first; called after the arcs, Solid would cover them.
       Solid(p);
       // The arcs must differ from the fill to be seen, so the pen turns white for this one motif.
       p.setPen(Qt::white);
       Grid(p, 20, 20, true, 10, 10, Shell(5));
       // The pen is put back to black so that the white does not carry over to whatever is drawn
       // next with the same painter.
       p.setPen(Qt::black);
     }},
    {"Pumice",
     "Pale, frothy volcanic glass so full of vesicles that it floats on water. Weak and very porous.",
     kBlack, Bgr(240, 235, 220), [](QPainter& p) { Grid(p, 5, 5, true, 2, 2, Ring(1.5)); }},
    {"Ignimbrite (Welded Tuff)",
     "Deposit of a pyroclastic flow whose hot glass shards welded together, with flattened pumice lenses "
     "(fiamme).",
     kBlack, Bgr(225, 200, 180), [](QPainter& p) {
       Grid(p, 20, 10, true, 10, 5, Oval(5, 1, true));
       // The v's start at x 0 and the flattened ovals at 10, half the column step, so they take
       // turns along the row at the same height.
       Grid(p, 20, 10, true, 0, 5, Vee(2));
     }},
  }};
}

// Foliation is the common base here, drawn with waves, short bent strokes or close lines, while
// the rocks without it, such as Hornfels, use other marks. Marks from other libraries return for
// the parent rock: the plus of granite in Granitic Gneiss and the leaning bricks in Dolomitic
// Marble.
ShippedLibrary MetamorphicRocks() {
  return {"LogSymbol8.lib3", "META", "Metamorphic Rocks", {
    {"Banded Gneiss",
     "Coarse metamorphic rock with alternating light bands of quartz and feldspar and dark bands of mica and "
     "hornblende. Strong across the banding, weaker along it.",
     kBlack, Bgr(230, 200, 215), [](QPainter& p) {
       // Two equal sets of waves 3 apart run parallel and enclose a thin band, leaving 7 to the
       // next pair. Height and length must stay equal in both, or the band would pinch. The dots
       // at y 7 lie in the wide band from 3 to 10.
       Waves(p, 10, 2, 40, 0);
       Waves(p, 10, 2, 40, 3);
       Grid(p, 10, 10, true, 5, 7, Dot(1));
     }},
    {"Augen Gneiss",
     "Gneiss with eye-shaped feldspar crystals (augen) wrapped by the foliation, formed from sheared granite.",
     kBlack, Bgr(235, 205, 220), [](QPainter& p) {
       Waves(p, 10, 1.5, 40, 0);
       // The waves are 10 apart and the ovals 20, so the eyes sit in every second gap, at y 5,
       // midway between the waves at 0 and 10.
       Grid(p, 20, 20, true, 10, 5, Oval(4, 2));
     }},
    {"Granitic Gneiss",
     "Gneiss of granitic composition with a faint foliation, grey to pink, formed by the metamorphism of "
     "granite.",
     Bgr(120, 0, 40), Bgr(240, 210, 220), [](QPainter& p) {
       Waves(p, 10, 2, 20, 0);
       Grid(p, 20, 10, true, 10, 5, Plus(2));
     }},
    {"Mica Schist",
     "Schist dominated by muscovite and biotite, glittering and splitting easily along its wavy foliation.",
     kBlack, Bgr(210, 215, 205), [](QPainter& p) {
       // The flake runs from x -4 to 4 around its point, 8 of the column step of 10, so a gap of 2
       // keeps the foliation broken. It is 2 high in rows 5 apart.
       Grid(p, 10, 5, true, 5, 2, Path({{-4, 1}, {-1, -1}, {2, 1}, {4, -1}}));
     }},
    {"Garnet Schist",
     "Mica schist with red-brown garnet crystals standing out on foliation surfaces.",
     kBlack, Bgr(220, 205, 205), [](QPainter& p) {
       Grid(p, 10, 5, true, 5, 2, Path({{-3, 1}, {0, -1}, {3, 1}}));
       // The flakes of 6 are shorter than Mica Schist's 8, and the garnets are drawn after them,
       // so that a crystal lies over the foliation.
       Grid(p, 20, 20, true, 10, 10, Diamond(2.5, true));
     }},
    {"Chlorite Schist",
     "Green schist rich in chlorite, soft and soapy to the touch, formed from basic volcanic rock.",
     kBlack, Bgr(170, 210, 170), [](QPainter& p) { Zigzags(p, 5, 1, 10, 2); }},
    {"Phyllite",
     "Fine-grained foliated rock between slate and schist with a silky sheen on its crinkled cleavage.",
     kBlack, Bgr(190, 200, 200), [](QPainter& p) { Waves(p, 4, 1, 10, 1); }},
    {"Roofing Slate",
     "Very fine-grained rock with a perfect cleavage, often oblique to the bedding, along which it splits into "
     "thin, durable plates.",
     kBlack, Bgr(150, 160, 175), [](QPainter& p) {
       HLines(p, 5, 2);
       // The slanting strokes add a second direction across the level lines, for a cleavage that
       // is oblique to the bedding.
       Rising(p, 20, 5);
     }},
    {"Metaquartzite",
     "Sandstone recrystallised to a hard mosaic of interlocking quartz grains that breaks through the grains. "
     "Very abrasive to drill.",
     kBlack, Bgr(250, 240, 225), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 5, Diamond(3));
       Grid(p, 10, 10, true, 0, 0, Dot(1));
     }},
    {"Dolomitic Marble",
     "Marble of recrystallised dolomite, white to grey, fizzing only weakly in acid; it often carries "
     "calc-silicate bands.",
     kBlack, Bgr(235, 230, 245), [](QPainter& p) {
       Bricks(p, 10, 20, 5);
       // Falling strokes over the leaning joints show the marble; without them this would be the
       // plain dolostone brick.
       Falling(p, 20, 0);
     }},
    {"Hornfels",
     "Dense, fine-grained rock baked by a nearby intrusion, without foliation, breaking into sharp splinters.",
     kBlack, Bgr(160, 150, 160), [](QPainter& p) {
       // Short strokes leaning both ways, scattered with different numbers in the two calls, keep
       // any one direction from looking like foliation, which the text rules out.
       Strewn(p, 40, 3, Slash(1.5));
       Strewn(p, 30, 9, Backslash(1.5));
     }},
    {"Amphibolite",
     "Dark green to black rock of hornblende and plagioclase, often lineated, formed from basalt or gabbro.",
     kBlack, Bgr(110, 140, 115), [](QPainter& p) { Grid(p, 10, 5, true, 5, 2, Oval(3, 1, true)); }},
    {"Serpentinite",
     "Green, often mottled rock of serpentine minerals altered from peridotite, smooth and slippery on shears. "
     "It may contain asbestos fibres.",
     kBlack, Bgr(140, 190, 150), [](QPainter& p) {
       // Level and upright waves with the same step, height and length cross into a mesh. Changing
       // these values in one call alone would stretch it.
       Waves(p, 10, 3, 20, 0);
       VWaves(p, 10, 3, 20, 5);
     }},
    {"Migmatite",
     "Mixed rock of gneiss and granite veins, formed where the rock began to melt; swirled and folded.",
     Bgr(110, 0, 60), Bgr(240, 215, 225), [](QPainter& p) {
       Waves(p, 20, 3, 40, 5);
       Waves(p, 20, 3, 40, 9);
       // The wave pair lies at y 5 and 9 and comes again at 25, so 17 is the exact middle of the
       // open band, where the pluses mark the granite veins.
       Grid(p, 10, 20, true, 5, 17, Plus(2));
     }},
    {"Mylonite",
     "Fine-grained, strongly foliated rock of a ductile shear zone, with lens-shaped relics of the parent rock.",
     kBlack, Bgr(195, 190, 200), [](QPainter& p) {
       HLines(p, 5, 2);
       // The lines are at y 2 and 7. Centred on 5 and reaching 1.5 up and down, the lens covers
       // 3.5 to 6.5 and does not touch them.
       Grid(p, 20, 10, true, 10, 5, Oval(5, 1.5));
     }},
    {"Skarn",
     "Calc-silicate rock of garnet, pyroxene and other minerals formed where granite meets limestone; may host "
     "metal ores.",
     kBlack, Bgr(200, 180, 150), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 5, Square(1.5));
       // The triangles use columns of 20 against 10 for the squares, so there is one triangle for
       // every two squares, starting half a square step away.
       Grid(p, 20, 10, true, 0, 0, Triangle(2, true));
     }},
    {"Granulite",
     "Even-grained high-grade metamorphic rock of feldspar, quartz and pyroxene, formed deep in the crust.",
     kBlack, Bgr(215, 195, 185), [](QPainter& p) {
       Grid(p, 10, 5, true, 5, 2, Dash(5));
       Grid(p, 10, 5, true, 0, 2, Plus(1));
     }},
    {"Metaconglomerate",
     "Conglomerate whose pebbles were flattened and stretched during deformation and metamorphism.",
     kBlack, Bgr(225, 210, 190), [](QPainter& p) {
       // The pebbles are much wider than high, 6 by 2.5, to look flattened. Around y 5 they cover
       // 2.5 to 7.5, which leaves room for the low waves at 0 and 10.
       Grid(p, 20, 10, true, 10, 5, Oval(6, 2.5));
       Waves(p, 10, 1, 40, 0);
     }},
  }};
}

} // namespace

// The one function here visible outside the unnamed namespace. The libraries follow the order of
// their file names, LogSymbol3 to LogSymbol8, so a new builder has to be added to this list to be
// returned at all. Every call runs all six builders and copies their results into a new vector
// that belongs to the caller; keep the result instead of calling again in a loop.
std::vector<ShippedLibrary> LithologyLibraries() {
  return {SandsAndGravels(),       SiltsClaysAndPeats(), LimestonesAndDolomites(),
          ShalesAndSandstones(),   IgneousRocks(),       MetamorphicRocks()};
}

} // namespace patterns::catalogue
