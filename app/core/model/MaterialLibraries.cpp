// The material libraries: fills and made ground, concretes and grouts, and
// the bentonites and aggregates used to seal and pack boreholes and to
// build liners and drains. Concrete is drawn with its aggregate as small
// triangles and dots, bentonite with a close hatch, aggregates with the
// circles and angular grains of their particles.
#include "model/PatternMotifs.h"
#include "model/ShippedLibraryCatalogue.h"

#include <QPainter>

namespace patterns::catalogue {

using namespace motifs;

namespace {

// An irregular block outline, centred on its place.
Element Block(double s) {
  // The five corners scale together with s about the origin, so one shape serves several sizes.
  // The span is 13s wide, from -6s to 7s, and 12s high, from -6s to 6s: Block(1.1) in Rock Fill
  // comes to 14.3 by 13.2, and Block(0.9) in Slag to 11.7 by 10.8. Both stay under the 20 by 20
  // passed to Grid, which leaves a gap between neighbours; a scale above about 1.5 would exceed
  // it.
  return Path({{-6 * s, -4 * s}, {3 * s, -6 * s}, {7 * s, 1 * s}, {2 * s, 6 * s}, {-5 * s, 4 * s}}, true);
}

// Each entry gives name, description, ink, ground colour and a drawing function, in that order.
// The lambdas capture nothing, so a drawing depends on its painter and the constants in its body
// alone. Long descriptions are split into adjacent literals, which the language joins without a
// separator: the space before a closing quote must stay, or two words run together.
ShippedLibrary FillMaterials() {
  return {"MAT1.lib3", "FILL", "Fill Materials", {
    {"Made Ground",
     "Ground placed by people without engineering control: soil, rubble and debris of any kind. Its content, "
     "density and settlement vary over short distances; it may hold contaminants and voids.",
     kBlack, Bgr(205, 200, 195), [](QPainter& p) {
       // Each scatter layer in this library has its own third argument, here 1, 2 and 3. Give an
       // added layer a number not yet in use; repeating one with the same other arguments merely
       // asks for the same layer again.
       Strewn(p, 6, 1, Square(2));
       Strewn(p, 6, 2, Triangle(3));
       Strewn(p, 10, 3, Dot(2));
     }},
    {"Engineered Granular Fill",
     "Selected sand and gravel placed in thin layers and compacted to a specified density. Strong, free-draining "
     "and of predictable settlement.",
     kBlack, Bgr(240, 225, 180), [](QPainter& p) {
       // The lines start at 9 and the grains at 4, both repeating every 10 downwards, so the
       // grains lie between the lines and read as fill within a compacted layer.
       HLines(p, 10, 9);
       Grid(p, 10, 10, true, 4, 4, Dot(2));
       // The start of 14 is the dots' start of 4 plus one step of 10, so the first ring falls on a
       // place that also holds a dot. Changing one start without the other separates the two.
       Grid(p, 20, 10, true, 14, 4, Ring(2));
     }},
    {"Engineered Cohesive Fill",
     "Selected clay fill placed and compacted in layers near its optimum water content, for embankments, "
     "cores and capping layers.",
     kBlack, Bgr(190, 210, 165), [](QPainter& p) {
       // The same 10 and 9 as in the granular fill give both engineered fills the same layer
       // lines; the dashes in place of grains tell the cohesive one apart.
       HLines(p, 10, 9);
       Grid(p, 20, 10, true, 3, 4, Dash(8));
     }},
    {"Rock Fill",
     "Blasted or quarried rock of large, angular blocks placed in thick lifts. Very permeable and strong; "
     "voids between blocks may wash in fines from above.",
     kBlack, Bgr(200, 195, 185), [](QPainter& p) { Grid(p, 20, 20, true, 10, 10, Block(1.1)); }},
    {"Hardcore",
     "Broken brick, concrete and stone laid and rolled as a working base under floors and roads.",
     kBlack, Bgr(210, 190, 175), [](QPainter& p) {
       // The true flag sets these triangles apart from the plain ones in Made Ground, which also
       // mixes triangles and squares, so the two patterns differ in more than their ground colour.
       Strewn(p, 10, 5, Triangle(2.5, true));
       Strewn(p, 8, 6, Square(2));
     }},
    {"Brick Rubble",
     "Demolition rubble mostly of brick with mortar and some soil. Loose and variable; it may hide voids and "
     "old foundations.",
     kBlack, Bgr(225, 160, 135), [](QPainter& p) {
       // The box is longer than it is high, 7 by 4, to look like a brick; Chalk Fill uses a
       // squatter 6 by 4 for its lumps.
       Strewn(p, 9, 21, Box(7, 4));
       Strewn(p, 10, 22, Dot(2));
     }},
    {"Concrete Rubble",
     "Broken concrete from demolition, with exposed aggregate and steel. Large pieces obstruct piling and "
     "drilling.",
     kBlack, Bgr(200, 200, 200), [](QPainter& p) {
       // Both joins the slab outline and the small triangle into one element, so the aggregate
       // travels with its piece. The outline spans 15 by 14, from -7 to 8 and from -7 to 7, inside
       // the 20 by 20 grid step.
       Grid(p, 20, 20, true, 10, 10, Both(Path({{-7, -5}, {6, -7}, {8, 5}, {-6, 7}}, true), Triangle(1.5, true)));
       Grid(p, 20, 20, true, 0, 0, Dot(1));
     }},
    {"Crushed Aggregate Sub-Base",
     "Well-graded crushed stone compacted as the bearing layer of roads and hardstandings.",
     kBlack, Bgr(215, 215, 205), [](QPainter& p) { Grid(p, 5, 5, true, 2, 2, Triangle(1.5, true)); }},
    {"Ash and Clinker",
     "Furnace ash and clinker from boilers and fires, grey to black and porous. Light and crushable; it may "
     "contain sulphates and heavy metals.",
     kBlack, Bgr(150, 150, 150), [](QPainter& p) {
       // Rings and discs are passed the same 14, so apart from the motif just the third argument,
       // 31 or 32, distinguishes the two layers.
       Strewn(p, 14, 31, Ring(1.5));
       Strewn(p, 14, 32, Disc(1));
     }},
    {"Slag",
     "Glassy to stony residue from metal smelting, hard, angular and often vesicular. Some slags expand as they "
     "weather.",
     kBlack, Bgr(170, 165, 180), [](QPainter& p) {
       // Block and ring share one origin, which puts the ring inside the block as a gas bubble.
       // Drawing the ring with a separate Grid call would need the same step and start to keep it
       // there.
       Grid(p, 20, 20, true, 10, 10, Both(Block(0.9), Ring(1)));
       Grid(p, 10, 10, true, 3, 3, Dot(1));
     }},
    {"Domestic Refuse",
     "Household and commercial waste in a landfill: plastics, paper, glass, metal and organic matter. It "
     "settles for decades and produces gas and leachate.",
     kBlack, Bgr(190, 175, 150), [](QPainter& p) {
       // Four sparse layers of unlike shapes stand for mixed waste. Their amounts are kept low, 4
       // or 5 each, because they add up: 4 + 4 + 5 + 4 gives 17.
       Strewn(p, 4, 41, Box(6, 3));
       Strewn(p, 4, 42, Ring(2.5));
       Strewn(p, 5, 43, Slash(2.5));
       // This path omits the closing flag that the block outlines pass, so it is a loose zigzag, 6
       // wide and 4 high, and not a solid piece.
       Strewn(p, 4, 44, Path({{-3, 0}, {-1, -2}, {1, 2}, {3, 0}}));
     }},
    {"Hydraulic (Dredged) Fill",
     "Sand or silt pumped into place as a slurry from dredging. Loose and layered as it settled; fine layers "
     "drain slowly.",
     kBlack, Bgr(225, 225, 195), [](QPainter& p) {
       // The waves start at 5 and the dots at 1, both with a step of 10, so each row of grains
       // keeps to the space between two waves.
       Waves(p, 10, 1, 20, 5);
       Grid(p, 10, 10, true, 3, 1, Dot(1));
     }},
    {"Reworked Topsoil Fill",
     "Topsoil stripped and placed again, dark and rich in roots and humus; for landscaping only.",
     kBlack, Bgr(155, 125, 95), [](QPainter& p) {
       Strewn(p, 8, 51, Tuft(4));
       Strewn(p, 10, 52, Dot(2));
       HLines(p, 20, 19);
     }},
    {"Wood and Organic Debris",
     "Fill with timber, roots, brushwood and other organic waste. It rots, leaving voids and causing "
     "settlement.",
     kBlack, Bgr(190, 150, 105), [](QPainter& p) {
       // At 8 by 2 these boxes are four times as long as they are high, which makes them read as
       // sticks and planks where the brick and chalk boxes read as lumps.
       Strewn(p, 8, 61, Box(8, 2));
       Strewn(p, 6, 62, Tuft(4));
     }},
    {"Chalk Fill",
     "Excavated chalk placed as fill; it breaks down to a putty when worked wet and must be placed in dry "
     "weather.",
     kBlack, Bgr(245, 245, 235), [](QPainter& p) {
       Strewn(p, 7, 71, Box(6, 4));
       Grid(p, 10, 10, true, 5, 5, Dot(1));
     }},
    {"Pulverised Fuel Ash",
     "Fine, silt-sized ash from coal-fired power stations, light grey. Placed as lightweight fill; it may "
     "harden slowly as it self-cements.",
     kBlack, Bgr(190, 190, 185), [](QPainter& p) { Grid(p, 4, 2, true, 1, 1, Dot(1)); }},
    {"Timber",
     "Wood in the ground: old piles, sleepers, cribs or buried trunks. It rots above the water table and may leave "
     "voids or soft pockets in the ground.",
     kBlack, Bgr(215, 175, 120), [](QPainter& p) {
       // The grain runs down the tile, and a single oval at 20, 20 is the knot in it. At takes
       // explicit places, so the knot is not repeated by a grid step.
       VWaves(p, 5, 1, 40, 2);
       At(p, {{20, 20}}, Oval(3, 6));
     }},
    {"Geogrid-Reinforced Fill",
     "Compacted granular fill with layers of geogrid or geotextile that let it stand at steep faces and spread "
     "loads.",
     kBlack, Bgr(230, 220, 185), [](QPainter& p) {
       HLines(p, 20, 9);
       HLines(p, 20, 11);
       // The ticks repeat every 20 downwards from 9, the same as the upper line of each pair, and
       // so stay attached to it. A change to the lines' step or start has to be made here too.
       Grid(p, 10, 20, false, 0, 9, Tick(3));
       // The rows of dots fall at 4, 14, 24 and so on, which clears the pair at 9 and 11 by 5
       // above and 3 below.
       Grid(p, 10, 10, true, 5, 4, Dot(2));
     }},
  }};
}

// Triangles and dots carry the family likeness of the concretes, and their size and amount
// separate one kind from the next. The scatter numbers run from 101 upwards, apart from those of
// the fills, and are reused just where two patterns are meant to share a layer.
ShippedLibrary ConcretesAndGrouts() {
  return {"MAT2.lib3", "CONC", "Concretes and Grouts", {
    {"Plain Concrete",
     "Cement, sand, coarse aggregate and water cast without reinforcement; strong in compression, weak in "
     "tension.",
     kBlack, Bgr(215, 215, 215), [](QPainter& p) {
       Strewn(p, 8, 101, Triangle(2.5));
       Strewn(p, 16, 102, Dot(1));
     }},
    {"Reinforced Concrete",
     "Concrete cast around steel bars or mesh that carry the tension, for slabs, walls, piles and foundations.",
     kBlack, Bgr(200, 200, 205), [](QPainter& p) {
       // These two layers repeat the arguments of Plain Concrete exactly, 101 and 102 included, so
       // the reinforced kind is the plain pattern with bars added. Change both entries together or
       // the likeness is lost.
       Strewn(p, 8, 101, Triangle(2.5));
       Strewn(p, 16, 102, Dot(1));
       // The slanting lines are the one difference in drawing from Plain Concrete. They come last,
       // so the painter lays them over the aggregate.
       Rising(p, 20, 0);
     }},
    {"Lean Concrete (Blinding)",
     "Low-cement concrete laid thinly to give a clean, level base for foundations.",
     kBlack, Bgr(225, 225, 220), [](QPainter& p) {
       // The amounts are half those of Plain Concrete, 4 against 8 and 8 against 16, and the
       // triangles are smaller, so the lean mix looks thinner.
       Strewn(p, 4, 103, Triangle(2));
       Strewn(p, 8, 104, Dot(1));
     }},
    {"Precast Concrete",
     "Concrete units cast off site and set in place: rings, segments, slabs and piles, with joints between "
     "them.",
     kBlack, Bgr(210, 210, 200), [](QPainter& p) {
       // Lines in both directions with the same step and start form 20 by 20 squares, the joints
       // between units.
       HLines(p, 20, 0);
       VLines(p, 20, 0);
       Strewn(p, 6, 105, Triangle(2));
       Strewn(p, 10, 106, Dot(1));
     }},
    {"Mass Concrete",
     "Unreinforced concrete in large pours with coarse aggregate, for gravity walls, fills and plugs.",
     kBlack, Bgr(205, 205, 205), [](QPainter& p) {
       // Fewer but larger triangles, 5 of size 4 against 8 of size 2.5 in Plain Concrete, show the
       // coarse aggregate.
       Strewn(p, 5, 107, Triangle(4));
       Strewn(p, 14, 108, Dot(2));
     }},
    {"Sprayed Concrete (Shotcrete)",
     "Concrete sprayed at high speed onto rock or soil faces to support them, often with fibres or mesh.",
     kBlack, Bgr(220, 215, 205), [](QPainter& p) {
       Strewn(p, 30, 109, Dot(1));
       Strewn(p, 6, 110, Triangle(1.5, true));
     }},
    {"Asphalt Concrete",
     "Graded aggregate bound with bitumen, laid hot as road surfacing; dark grey to black.",
     Bgr(20, 20, 20), Bgr(120, 120, 120), [](QPainter& p) {
       // This entry has its own near-black ink, 20, 20, 20, in place of kBlack, on a mid-grey
       // ground of 120. Discs and dots at high amounts give a dense speckle without the triangles
       // of cement concrete.
       Strewn(p, 24, 111, Disc(1));
       Strewn(p, 20, 112, Dot(1));
     }},
    {"Brickwork",
     "Fired clay bricks laid in mortar in a running bond: walls, manholes and old foundations.",
     kBlack, Bgr(220, 130, 100), [](QPainter& p) { Bricks(p, 5, 10); }},
    {"Blockwork",
     "Concrete blocks laid in mortar, larger than bricks, for walls and chambers. Hollow blocks may be filled with "
     "concrete and reinforced.",
     kBlack, Bgr(195, 195, 190), [](QPainter& p) {
       // Both sizes are four times those of Brickwork, 20 and 40 against 5 and 10, so blocks and
       // bricks keep the same proportions at different scales.
       Bricks(p, 20, 40);
       // The bands take the same step of 20 as the block courses. If one changes alone, the bands
       // drift against the courses.
       Bands(p, 20, 2, 0);
     }},
    {"Neat Cement Grout",
     "Portland cement mixed with water only. It sets hard with little shrinkage when the water is kept low; "
     "used to seal annuli and fill voids.",
     kBlack, Bgr(230, 230, 230), [](QPainter& p) {
       // The carets start at 5, 5 and the dots at 0, 0 with otherwise equal grid arguments. With
       // equal starts, each dot would land on the place of a caret.
       Grid(p, 10, 10, true, 5, 5, Caret(2));
       Grid(p, 10, 10, true, 0, 0, Dot(1));
     }},
    {"Cement-Bentonite Grout",
     "Cement with a few per cent bentonite for a softer, less permeable grout that shrinks less and is easier "
     "to pump.",
     kBlack, Bgr(215, 210, 200), [](QPainter& p) {
       // The falling hatch is the mark of bentonite in these libraries; the triangles add the
       // cement.
       Falling(p, 8, 0);
       Grid(p, 20, 10, true, 5, 5, Triangle(2, true));
     }},
    {"Sand-Cement Grout",
     "Cement grout with fine sand as filler, for larger voids and backfilling. Cheaper than neat grout but weaker, "
     "and it settles if mixed too wet.",
     kBlack, Bgr(230, 225, 205), [](QPainter& p) {
       // This is the layout of the neat grout with full triangles for carets and larger dots for
       // the sand, so the two grouts look related.
       Grid(p, 10, 10, true, 5, 5, Triangle(2));
       Grid(p, 10, 10, true, 0, 0, Dot(2));
     }},
    {"High-Solids Bentonite Grout",
     "Bentonite mixed to a high solids content that stays plastic and seals against water without setting hard.",
     kBlack, Bgr(205, 175, 130), [](QPainter& p) {
       // Rising and falling lines with the same step of 8 cross in an even mesh. The falling set
       // alone, at the same step, already belongs to Cement-Bentonite Grout.
       Rising(p, 8, 0);
       Falling(p, 8, 0);
     }},
    {"Chemical (Resin) Grout",
     "Low-viscosity resin or silicate grout injected into fine soils and cracks to seal or strengthen them.",
     kBlack, Bgr(210, 225, 235), [](QPainter& p) {
       Rising(p, 10, 0);
       Grid(p, 10, 10, true, 5, 0, Ring(1.5));
     }},
    {"Microfine Cement Grout",
     "Cement ground very fine so that it penetrates fine sand and narrow fissures.",
     kBlack, Bgr(235, 235, 230), [](QPainter& p) { Grid(p, 5, 5, true, 2, 2, Triangle(1, true)); }},
    {"Foamed Concrete",
     "Cement paste with stable air bubbles, light and flowable, for filling voids and trenches.",
     kBlack, Bgr(235, 235, 225), [](QPainter& p) {
       Strewn(p, 10, 113, Ring(2.5));
       Strewn(p, 14, 114, Ring(1));
     }},
    {"Jet Grout (Soilcrete)",
     "Soil cut and mixed in place with cement grout by high-pressure jets, forming columns and panels.",
     kBlack, Bgr(210, 205, 190), [](QPainter& p) {
       // The column edges lie at 0, 10, 20 and so on, and the triangles start at 5, midway between
       // two edges.
       VLines(p, 10, 0);
       Grid(p, 10, 10, true, 5, 5, Triangle(2));
     }},
    {"Compaction Grout",
     "Stiff, low-slump grout pumped in to form bulbs that displace and densify the soil around them.",
     kBlack, Bgr(220, 215, 200), [](QPainter& p) {
       // Ring and triangle pass identical grid arguments, so each triangle sits in the middle of
       // its bulb. Alter step or start in both calls or in neither.
       Grid(p, 20, 20, true, 10, 10, Ring(6));
       Grid(p, 20, 20, true, 10, 10, Triangle(2.5, true));
     }},
  }};
}

// The bentonites come first and mostly share the falling hatch, with what lies over it showing the
// form; the aggregates follow, drawn from rings, dots and angular shapes. A new bentonite without
// the hatch would look like an aggregate.
ShippedLibrary BentonitesAndAggregates() {
  return {"MAT3.lib3", "AGGR", "Bentonites and Aggregates", {
    {"Bentonite Powder",
     "Sodium bentonite ground to a powder, mixed with water as drilling fluid or slurry.",
     kBlack, Bgr(220, 195, 150), [](QPainter& p) { Falling(p, 4, 0); }},
    {"Bentonite Chips",
     "Crushed sodium bentonite of 6 to 20 mm, poured dry and hydrated in place to form a tight seal.",
     kBlack, Bgr(210, 180, 130), [](QPainter& p) {
       // The hatch is drawn first so that the chips lie on top of it. Its step of 8 is twice that
       // of the powder, which leaves room for them.
       Falling(p, 8, 0);
       Grid(p, 10, 10, true, 4, 5, Square(1.5, true));
     }},
    {"Bentonite Pellets",
     "Compressed bentonite pellets that sink through standing water before they swell; for seals below the "
     "water level.",
     kBlack, Bgr(200, 170, 125), [](QPainter& p) {
       // Round discs against the square chips show the pressed pellets, and the hatch opens from 8
       // to 10 around them.
       Falling(p, 10, 0);
       Grid(p, 10, 10, true, 5, 5, Disc(2));
     }},
    {"Granular Bentonite",
     "Bentonite in sand-sized granules, for seals and for mixing with sand or soil.",
     kBlack, Bgr(215, 190, 140), [](QPainter& p) {
       Falling(p, 10, 0);
       Grid(p, 5, 5, true, 2, 2, Dot(1));
     }},
    {"Bentonite Slurry",
     "Bentonite suspended in water, used to support excavations and to seal boreholes by tremie.",
     kBlack, Bgr(225, 205, 165), [](QPainter& p) {
       // The offset of 5 is half the step of 10, so this hatch lies midway between the lines used
       // for pellets and granules.
       Falling(p, 10, 5);
       Waves(p, 10, 1.5, 20, 5);
     }},
    {"Sand-Bentonite Mix",
     "Sand blended with a few per cent bentonite and compacted into a low-permeability layer.",
     kBlack, Bgr(230, 210, 160), [](QPainter& p) {
       // The hatch rises here, unlike the falling one of the pure bentonites, which marks the
       // material as a blend even before the sand grains are seen.
       Rising(p, 10, 0);
       Grid(p, 10, 5, true, 5, 2, Dot(2));
     }},
    {"Geosynthetic Clay Liner",
     "A thin layer of bentonite held between geotextiles, laid as a barrier under landfills and ponds.",
     kBlack, Bgr(200, 185, 160), [](QPainter& p) {
       // The two sets of lines start at 0 and 4, so with a step of 10 each liner is a band 4 thick
       // followed by a gap of 6.
       HLines(p, 10, 0);
       HLines(p, 10, 4);
       // Each stroke runs from 0, 0 to 4, 4 and so reaches exactly from the upper line of a band
       // to the lower one. The path's height must follow the 4 in the line above if the thickness
       // changes.
       Grid(p, 5, 10, false, 0, 0, Path({{0, 0}, {4, 4}}));
     }},
    {"Compacted Clay Liner",
     "Clay compacted in thin lifts to a very low permeability, as a barrier at the base and cap of landfills.",
     kBlack, Bgr(170, 195, 150), [](QPainter& p) {
       // The lift lines start at 0 and the dashed rows at 5 with the same step of 10, which puts
       // one row of clay dashes in the middle of each lift.
       HLines(p, 10, 0);
       DashedRows(p, 10, 8, 20, true, 5);
     }},
    {"Silica Filter Sand",
     "Washed, uniformly graded quartz sand for filters and well packs; round grains of one size.",
     kBlack, Bgr(255, 250, 210), [](QPainter& p) { Grid(p, 5, 5, false, 2, 2, Dot(2)); }},
    {"Coarse Filter Sand",
     "Washed quartz sand of 1 to 2 mm for coarse filters and drainage layers. Its grading is chosen to hold back the "
     "finer material around it.",
     kBlack, Bgr(250, 240, 195), [](QPainter& p) { Grid(p, 8, 8, false, 4, 4, Disc(1.5)); }},
    {"Pea Gravel",
     "Small, round, washed gravel of 4 to 10 mm, free-flowing and very permeable. A common bedding for pipes and a "
     "coarse pack for wells.",
     kBlack, Bgr(240, 220, 175), [](QPainter& p) { Grid(p, 8, 8, false, 4, 4, Ring(2.5)); }},
    {"Graded Gravel Pack",
     "Washed gravel graded to the formation and screen slot, placed around a well screen.",
     kBlack, Bgr(245, 215, 165), [](QPainter& p) {
       // Rings and dots in two sizes show the grading, where the single-size filter materials have
       // one motif. The starts of 5, 5 and 0, 0 keep the small grains off the centres of the large
       // ones.
       Grid(p, 10, 10, true, 5, 5, Ring(3));
       Grid(p, 10, 10, true, 0, 0, Dot(2));
     }},
    {"Clean Crushed Stone",
     "Single-size crushed rock without fines, for drains, soakaways and bedding. The angular pieces lock together "
     "and stay open to water.",
     kBlack, Bgr(220, 220, 215), [](QPainter& p) { Grid(p, 8, 8, false, 4, 4, Triangle(2.5)); }},
    {"Glass Beads",
     "Uniform glass spheres used as an inert filter medium and in laboratory models.",
     kBlack, Bgr(225, 240, 245), [](QPainter& p) { Grid(p, 8, 8, false, 4, 4, Both(Ring(2.5), Dot(1))); }},
    {"Drainage Gravel",
     "Coarse, clean gravel for French drains and drainage blankets. It is wrapped in geotextile where fine soil "
     "could wash into it.",
     kBlack, Bgr(235, 210, 170), [](QPainter& p) {
       // The same two-layer scheme as the gravel pack at twice the step, 20 against 10, gives
       // visibly coarser stone.
       Grid(p, 20, 20, true, 10, 10, Ring(7));
       Grid(p, 20, 20, true, 0, 0, Ring(2.5));
     }},
    {"Rip-Rap",
     "Large, angular armour stone placed to protect banks and slopes against scour and waves.",
     kBlack, Bgr(190, 190, 185), [](QPainter& p) {
       // The outline spans 18 by 17, from -9 to 9 and from -9 to 8, so it nearly fills its 20 by
       // 20 step. That makes it larger than Rock Fill's 14.3 by 13.2 blocks, as armour stone
       // should appear.
       Grid(p, 20, 20, true, 10, 10, Path({{-9, -6}, {2, -9}, {9, -2}, {6, 8}, {-7, 7}}, true));
     }},
    {"Recycled Aggregate",
     "Crushed concrete, brick and asphalt screened for reuse as fill and sub-base.",
     kBlack, Bgr(210, 200, 190), [](QPainter& p) {
       // Three shapes stand for the mixed sources. The numbers 201 to 203 keep these layers
       // distinct from those of the other two libraries.
       Strewn(p, 8, 201, Triangle(2.5));
       Strewn(p, 8, 202, Square(2));
       Strewn(p, 6, 203, Box(5, 3, true));
     }},
    {"Expanded Clay Aggregate",
     "Light, round pellets of clay fired until they bloat, for lightweight fill and drainage.",
     kBlack, Bgr(225, 165, 120), [](QPainter& p) { Grid(p, 10, 10, true, 5, 5, Both(Ring(3.5), Disc(1.5))); }},
  }};
}

} // namespace

// This is the way out of the unnamed namespace, whose builders cannot be called from other source
// files: a new library must be listed here to be shipped. The vector keeps the order of the list,
// fills first, and each call builds the libraries afresh for the caller to own.
std::vector<ShippedLibrary> MaterialLibraries() {
  return {FillMaterials(), ConcretesAndGrouts(), BentonitesAndAggregates()};
}

} // namespace patterns::catalogue
