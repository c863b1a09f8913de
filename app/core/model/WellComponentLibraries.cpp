// The well-component libraries: patterns for the parts of a monitoring or
// supply well as a well column shows them in section. Pipes stand as
// vertical walls (casings) with slots across them (screens); seals,
// backfills and packs carry the hatch, triangles or grains of their
// material; caps, fittings and instruments are drawn as small symbols
// repeated over the part of the hole they occupy.
#include "model/PatternMotifs.h"
#include "model/ShippedLibraryCatalogue.h"

#include <QPainter>

namespace patterns::catalogue {

using namespace motifs;

namespace {

// Slots across the screen between walls 20 pixels apart, one row every
// `step` pixels.
void Slots(QPainter& p, int step) {
  // Walls stand at x = 0, 20, 40. The four plain PVC screens come through here and differ only in
  // step: 4, 5, 8 and 10 for slots of 0.25, 0.5, 1.0 and 2.0 mm, so a coarser slot shows as rows
  // further apart.
  VLines(p, 20, 0);
  // A slot starts 4 pixels right of a wall and is 12 long, which leaves 4 clear before the next
  // wall: 4 + 12 + 4 = 20. Another wall spacing needs other numbers here too. With step 8 the rows
  // lie at y = 1, 9, 17.
  Grid(p, 20, step, false, 4, 1, Dash(12));
}

// Bow springs on either side of a pipe.
Element Bows() {
  // Drawn about (0, 0), the point the caller puts on the pipe line. Each bow leaves the pipe 2
  // pixels off its axis at y = -8, bulges to 6 at y = 0 and returns to 2 at y = 8. The second path
  // is the first with the sign of x turned, so an edit to one belongs in both.
  return Both(Path({{-2, -8}, {-6, 0}, {-2, 8}}), Path({{2, -8}, {6, 0}, {2, 8}}));
}

// Like the other eight library functions, this builds its list anew at each call and holds
// eighteen symbols. The painters capture nothing and draw only through the QPainter they are
// handed, so none depends on another having run.
ShippedLibrary Casings() {
  // The braces fill the fields by position: file name, four-letter code, title, then the symbols,
  // each with name, description, two colours and painter. Name and description are both strings,
  // so swapping them would still compile.
  return {"WELLCOMP1.lib3", "CASE", "Casings", {
    {"PVC Casing, Schedule 40",
     "Standard-wall PVC riser pipe with flush-threaded joints, the usual casing of shallow monitoring wells.",
     kBlack, Bgr(245, 245, 245), [](QPainter& p) { VLines(p, 10, 0); }},
    {"PVC Casing, Schedule 80",
     "Heavy-wall PVC casing for deeper wells and higher collapse loads. Its smaller bore must be allowed for when "
     "choosing pumps and probes.",
     kBlack, Bgr(235, 235, 240), [](QPainter& p) {
       VLines(p, 10, 0);
       VLines(p, 10, 2);
     }},
    {"Carbon Steel Casing",
     "Welded or threaded black steel casing for supply wells and deep holes; strong but subject to corrosion.",
     kBlack, Bgr(150, 155, 165), [](QPainter& p) {
       VBands(p, 10, 2, 0);
       Falling(p, 10, 5);
     }},
    {"Stainless Steel Casing, 304",
     "Type 304 stainless steel casing, resistant to corrosion in most groundwater.",
     kBlack, Bgr(210, 215, 220), [](QPainter& p) { VLines(p, 5, 0); }},
    {"Stainless Steel Casing, 316",
     "Type 316 stainless steel casing with molybdenum, for chloride-rich or aggressive water.",
     kBlack, Bgr(200, 210, 220), [](QPainter& p) {
       // The lines are those of type 304, every 5 pixels; in the drawing only the dots mark type
       // 316. They start at x = 2, in the gap between the lines at 0 and 5, since a dot on a line
       // would not show.
       VLines(p, 5, 0);
       Grid(p, 5, 10, false, 2, 5, Dot(1));
     }},
    {"Galvanised Steel Casing",
     "Zinc-coated steel casing; the coating may affect samples for metals. Used for protective stick-ups and some "
     "supply wells.",
     kBlack, Bgr(190, 195, 200), [](QPainter& p) {
       VLines(p, 10, 0);
       Grid(p, 10, 10, true, 5, 5, Cross(1.5));
     }},
    {"HDPE Casing",
     "Flexible high-density polyethylene casing with welded or threaded joints, resistant to chemicals.",
     kBlack, Bgr(235, 240, 225), [](QPainter& p) { DashedColumns(p, 10, 6, 10, true, 0); }},
    {"Fibreglass Casing",
     "Glass-fibre reinforced plastic casing: light, strong and free of corrosion. It suits deep wells in aggressive "
     "water where steel would corrode.",
     kBlack, Bgr(240, 235, 200), [](QPainter& p) {
       VLines(p, 10, 0);
       Grid(p, 10, 5, true, 5, 2, Slash(1.5));
     }},
    {"PTFE Casing",
     "Fluoropolymer casing, inert to almost all contaminants, for sensitive sampling.",
     kBlack, Bgr(250, 250, 245), [](QPainter& p) {
       // The walls are 8 pixels apart here, so the dots start at 4, half of that; at 5, as in the
       // 10-pixel casings, they would stand off centre.
       VLines(p, 8, 0);
       Grid(p, 8, 8, false, 4, 4, Dot(1));
     }},
    {"ABS Casing",
     "Acrylonitrile butadiene styrene casing, light and impact-resistant, for shallow wells.",
     kBlack, Bgr(240, 230, 235), [](QPainter& p) {
       // Each wall dash is 6 pixels long in a period of 10, leaving a gap from 6 to 10; the dots
       // of the next call start at y = 8 and so fall in the middle of the gaps. Both calls pass
       // false so that dots and gaps stay in step, whereas the HDPE casing passes true for the
       // same dashes.
       DashedColumns(p, 10, 6, 10, false, 0);
       Grid(p, 10, 10, false, 0, 8, Dot(1));
     }},
    {"Conductor Casing",
     "Large, short outer casing set first to hold back loose ground at the top of the hole.",
     kBlack, Bgr(170, 170, 175), [](QPainter& p) { VBands(p, 20, 4, 0); }},
    {"Surface Casing",
     "Casing cemented through the near-surface aquifers to protect them before drilling deeper.",
     kBlack, Bgr(180, 185, 190), [](QPainter& p) {
       VBands(p, 20, 3, 0);
       VLines(p, 20, 10);
     }},
    {"Intermediate Casing",
     "Casing set between surface and production casing to isolate troublesome zones; couplings shown.",
     kBlack, Bgr(195, 200, 205), [](QPainter& p) {
       VLines(p, 10, 0);
       // The filled boxes are the couplings, 5 wide and 2 high. Starting at x = 0, the first is
       // centred on a wall line and sticks out on both sides of it.
       Grid(p, 10, 20, true, 0, 10, Box(5, 2, true));
     }},
    {"Production Casing",
     "The innermost full-length casing through which the well is completed and produces.",
     kBlack, Bgr(185, 195, 210), [](QPainter& p) {
       VLines(p, 10, 0);
       VLines(p, 10, 1);
       Grid(p, 10, 20, true, 0, 10, Box(5, 3, true));
     }},
    {"Liner",
     "Casing hung from inside the bottom of the casing above rather than reaching the surface.",
     kBlack, Bgr(215, 220, 225), [](QPainter& p) {
       // Wall dashes of 15 in a period of 20 leave gaps of 5, from y = 15 to 20. The carets start
       // at y = 16, inside the gap, and mark the break in the wall.
       DashedColumns(p, 10, 15, 20, true, 0);
       Grid(p, 20, 20, true, 0, 16, Caret(2));
     }},
    {"Temporary Drive Casing",
     "Casing driven or drilled in to hold the hole open and withdrawn as the well is built.",
     kBlack, Bgr(225, 215, 200), [](QPainter& p) {
       VLines(p, 10, 0);
       Grid(p, 10, 10, true, 5, 5, Vee(2.5));
     }},
    {"Protective Outer Casing",
     "A larger pipe around the top of the well casing that guards it against damage.",
     kBlack, Bgr(160, 160, 160), [](QPainter& p) {
       // Lines at 0 and 3 give a double wall. The dashes start at 10 and are 5 long, so they end
       // at 15, clear of the next wall at 20.
       VLines(p, 20, 0);
       VLines(p, 20, 3);
       Grid(p, 20, 5, false, 10, 2, Dash(5));
     }},
    {"Open Hole (Uncased)",
     "A length of borehole left without casing or screen, standing open in competent rock.",
     kBlack, kWhiteColor, [](QPainter& p) {
       // Wavy lines replace the straight walls because no pipe stands here. This symbol and the
       // void backfill are the only two in this file with kWhiteColor as their second colour.
       VWaves(p, 20, 2, 10, 5);
       Grid(p, 20, 10, true, 10, 5, Dot(1));
     }},
  }};
}

// The first four symbols draw through Slots, and the pre-packed and fibreglass screens repeat its
// numbers for step 8 by hand before adding their own marks. A change to the walls or the dash
// length in Slots therefore has to be carried over to those two.
ShippedLibrary Screens() {
  return {"WELLCOMP2.lib3", "SCRN", "Screens", {
    {"Slotted PVC Screen, 0.25 mm",
     "Machine-slotted PVC screen with 0.25 mm slots (slot 10), for fine sand and silty formations.",
     kBlack, Bgr(220, 235, 250), [](QPainter& p) { Slots(p, 4); }},
    {"Slotted PVC Screen, 0.5 mm",
     "PVC screen with 0.5 mm slots (slot 20), the common choice for monitoring wells in sand with a filter pack.",
     kBlack, Bgr(210, 230, 250), [](QPainter& p) { Slots(p, 5); }},
    {"Slotted PVC Screen, 1.0 mm",
     "PVC screen with 1.0 mm slots (slot 40), for coarse sand and gravel packs. Large slots give a high open area "
     "and easy development.",
     kBlack, Bgr(200, 225, 250), [](QPainter& p) { Slots(p, 8); }},
    {"Slotted PVC Screen, 2.0 mm",
     "PVC screen with 2.0 mm slots (slot 80), for gravel formations and high yields.",
     kBlack, Bgr(190, 220, 250), [](QPainter& p) { Slots(p, 10); }},
    {"Wire-Wrap Screen, Stainless",
     "Continuous-slot screen of stainless wire wound on rods, with the largest open area of any screen.",
     kBlack, Bgr(205, 215, 230), [](QPainter& p) {
       HLines(p, 4, 1);
       VLines(p, 10, 0);
     }},
    {"Wire-Wrap Screen, PVC",
     "Continuous-slot screen of PVC wire on PVC rods, for corrosive water. Its continuous slot gives more open area "
     "than a slotted pipe.",
     kBlack, Bgr(215, 230, 245), [](QPainter& p) {
       HLines(p, 5, 2);
       VLines(p, 10, 5);
     }},
    {"Louvred Screen",
     "Steel screen with punched, downward-facing louvres (shutter screen) that hold back a gravel pack.",
     kBlack, Bgr(195, 210, 225), [](QPainter& p) {
       // Walls are 20 pixels apart but the louvres 10, starting at 5, so two stand side by side in
       // each pipe, at x = 5 and 15.
       VLines(p, 20, 0);
       Grid(p, 10, 5, false, 5, 2, Slash(2));
     }},
    {"Bridge-Slot Screen",
     "Steel screen with bridge-shaped slots pressed into the pipe wall, strong and with good open area.",
     kBlack, Bgr(190, 205, 220), [](QPainter& p) {
       VLines(p, 20, 0);
       Grid(p, 10, 8, false, 5, 4, Cap(2.5));
     }},
    {"Perforated Pipe",
     "Pipe with drilled round holes, for drains and wells in coarse material. The holes are too large to hold back "
     "fine material without a filter.",
     kBlack, Bgr(225, 230, 240), [](QPainter& p) {
       VLines(p, 20, 0);
       Grid(p, 10, 10, true, 5, 5, Ring(2));
     }},
    {"Pre-Packed Screen",
     "Screen with a filter sand held in place between two screen layers, for holes where a pack cannot be "
     "placed.",
     kBlack, Bgr(235, 235, 215), [](QPainter& p) {
       VLines(p, 20, 0);
       Grid(p, 20, 8, false, 4, 1, Dash(12));
       // The slots lie at y = 1, 9, 17, so grains starting at y = 5 with the same spacing of 8 run
       // midway between them. With another spacing down the page the grains would drift onto the
       // slots.
       Grid(p, 5, 8, false, 2, 5, Dot(1));
     }},
    {"Geotextile-Wrapped Screen",
     "Slotted pipe wrapped in a filter fabric that keeps fine soil out. The fabric can clog in fine soils and "
     "resists development.",
     kBlack, Bgr(230, 225, 240), [](QPainter& p) {
       VLines(p, 20, 0);
       Rising(p, 10, 0);
       Falling(p, 10, 0);
     }},
    {"Sintered Metal Screen",
     "Porous screen of sintered metal or plastic particles, for very fine formations and piezometers.",
     kBlack, Bgr(215, 215, 225), [](QPainter& p) {
       VLines(p, 20, 0);
       Grid(p, 4, 4, true, 2, 2, Dot(1));
     }},
    {"Drive Well Point",
     "A short screen with a hardened point, driven into sand without drilling. Joined to riser pipe, it makes a "
     "quick shallow well or dewatering point.",
     kBlack, Bgr(210, 220, 235), [](QPainter& p) {
       VLines(p, 20, 0);
       Grid(p, 20, 10, true, 10, 5, DownTriangle(3));
     }},
    {"Slotted HDPE Screen",
     "Slotted high-density polyethylene screen, flexible and chemically resistant.",
     kBlack, Bgr(220, 240, 225), [](QPainter& p) {
       DashedColumns(p, 20, 6, 10, false, 0);
       Grid(p, 20, 5, false, 4, 2, Dash(12));
     }},
    {"Slotted Stainless Screen",
     "Stainless steel pipe with machine-cut slots, strong and durable. Used where PVC would not withstand the loads "
     "or the contaminants.",
     kBlack, Bgr(200, 215, 230), [](QPainter& p) {
       VLines(p, 20, 0);
       VLines(p, 20, 2);
       // The doubled wall takes up x = 0 to 2, so the slots start at 6 and are 10 long: 4 clear
       // after the inner line and 4 before the wall at 20. The 12-pixel dash of Slots would not
       // sit evenly here.
       Grid(p, 20, 5, false, 6, 2, Dash(10));
     }},
    {"Slotted Fibreglass Screen",
     "Glass-fibre reinforced screen with milled slots, free of corrosion. It pairs with fibreglass casing in deep or "
     "corrosive wells.",
     kBlack, Bgr(240, 235, 205), [](QPainter& p) {
       VLines(p, 20, 0);
       Grid(p, 20, 8, false, 4, 1, Dash(12));
       Grid(p, 20, 8, false, 10, 5, Slash(1.5));
     }},
    {"Mesh-Wrapped Sand Screen",
     "Base pipe covered with woven metal mesh that stops formation sand. It is used where a gravel pack cannot be "
     "placed around the screen.",
     kBlack, Bgr(210, 210, 230), [](QPainter& p) {
       HLines(p, 5, 2);
       Rising(p, 10, 0);
     }},
    {"Pipe-Based Screen",
     "A perforated base pipe carrying a wire wrap or mesh jacket, for deep and high-load wells.",
     kBlack, Bgr(195, 205, 225), [](QPainter& p) {
       VLines(p, 20, 0);
       HLines(p, 10, 0);
       Grid(p, 20, 10, false, 10, 5, Ring(2));
     }},
  }};
}

// The symbols of this library with bentonite in their name have a rising hatch; those of the
// backfill library have a falling one. Keep to this when adding a symbol, as the hatch helps to
// tell a seal from a fill of the same material.
ShippedLibrary AnnularSeals() {
  return {"WELLCOMP3.lib3", "SEAL", "Annular Seals", {
    {"Bentonite Chip Seal",
     "Bentonite chips poured into the annulus and hydrated, sealing the hole above the filter pack.",
     kBlack, Bgr(205, 170, 120), [](QPainter& p) {
       Rising(p, 8, 0);
       // Small filled squares are the chips. The pellet, granular and polymer seals share this
       // 8-pixel hatch and differ by the mark laid over it: discs, fine dots and rings.
       Grid(p, 10, 10, true, 5, 5, Square(1.5, true));
     }},
    {"Bentonite Pellet Seal",
     "Bentonite pellets dropped through standing water, swelling to a seal below the water level.",
     kBlack, Bgr(195, 160, 115), [](QPainter& p) {
       Rising(p, 8, 0);
       Grid(p, 10, 10, true, 5, 5, Disc(2));
     }},
    {"Granular Bentonite Seal",
     "Granular bentonite placed dry and hydrated in lifts. Each lift is wetted before the next is poured so that the "
     "seal swells evenly.",
     kBlack, Bgr(210, 180, 130), [](QPainter& p) {
       Rising(p, 8, 0);
       Grid(p, 5, 5, true, 2, 2, Dot(1));
     }},
    {"Hydrated Bentonite Plug",
     "A fully hydrated plug of bentonite that closes the hole against vertical flow.",
     kBlack, Bgr(185, 150, 105), [](QPainter& p) {
       Rising(p, 5, 0);
       Falling(p, 10, 0);
     }},
    {"Neat Cement Seal",
     "Cement and water grout placed in the annulus, setting to a hard seal. It gives off heat as it sets, which can "
     "soften plastic casing.",
     kBlack, Bgr(225, 225, 225), [](QPainter& p) { Grid(p, 10, 10, true, 5, 5, Triangle(2.5, true)); }},
    {"Cement-Bentonite Seal",
     "Cement-bentonite grout seal, less prone to shrinkage cracks than neat cement.",
     kBlack, Bgr(215, 205, 190), [](QPainter& p) {
       // The triangles are the same call as in the neat cement seal and the hatch is that of
       // bentonite, so the mixture shows the marks of both its parts.
       Rising(p, 10, 0);
       Grid(p, 10, 10, true, 5, 5, Triangle(2.5, true));
     }},
    {"Bentonite Slurry Seal",
     "Bentonite slurry pumped through a tremie pipe from the bottom of the interval up.",
     kBlack, Bgr(220, 195, 150), [](QPainter& p) {
       Rising(p, 10, 5);
       Waves(p, 10, 1.5, 20, 0);
     }},
    {"Expanding Cement Seal",
     "Cement with an expanding additive that presses against casing and wall as it sets.",
     kBlack, Bgr(230, 225, 215), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 5, Triangle(2.5));
       // Both grids repeat every 10 pixels, one from (5, 5) and this one from (0, 0). Being half a
       // spacing apart in both directions, triangles and diamonds alternate; with equal starts
       // they would be drawn on top of each other.
       Grid(p, 10, 10, true, 0, 0, Diamond(1.5, true));
     }},
    {"Concrete Surface Seal",
     "Concrete poured around the top of the casing to keep surface water out of the annulus.",
     kBlack, Bgr(210, 210, 210), [](QPainter& p) {
       HLines(p, 10, 0);
       // Strewn is given how many marks to place, 8 triangles here and 10 dots next, and a further
       // number. No two Strewn calls in this file share that further number, so give a new call
       // one that is not yet used.
       Strewn(p, 8, 301, Triangle(2));
       Strewn(p, 10, 302, Dot(1));
     }},
    {"Bentonite Bottom Plug",
     "Bentonite placed at the bottom of an over-drilled hole to seal it below the well.",
     kBlack, Bgr(175, 140, 100), [](QPainter& p) {
       Rising(p, 5, 0);
       HLines(p, 10, 0);
     }},
    {"Inflatable Packer",
     "A rubber bladder inflated against the hole wall to isolate an interval, temporarily or for good.",
     kBlack, Bgr(200, 200, 200), [](QPainter& p) { Grid(p, 20, 20, true, 10, 10, Oval(3, 8, true)); }},
    {"Mechanical Packer",
     "Rubber elements squeezed against the wall by a mechanical setting tool. It can be released and retrieved to "
     "test or seal another interval.",
     kBlack, Bgr(185, 185, 190), [](QPainter& p) {
       // The boxes are 6 high about y = 5, so they fill y = 2 to 8 and stay 2 pixels clear of the
       // lines at 0 and 10, with which they would otherwise merge.
       Grid(p, 20, 10, true, 5, 5, Box(6, 6, true));
       HLines(p, 10, 0);
     }},
    {"Swelling Packer",
     "An elastomer sleeve that swells in water or oil to seal the annulus. It needs time in the well fluid before it "
     "seals.",
     kBlack, Bgr(215, 205, 185), [](QPainter& p) {
       Rising(p, 10, 0);
       Grid(p, 10, 20, true, 5, 10, Oval(3, 7));
     }},
    {"Sand-Bentonite Seal",
     "Sand mixed with bentonite, a weaker seal used where a plain bentonite seal would bridge.",
     kBlack, Bgr(225, 200, 155), [](QPainter& p) {
       Rising(p, 8, 4);
       Grid(p, 10, 10, true, 5, 5, Dot(2));
     }},
    {"Tremied Grout Seal",
     "Grout pumped through a tremie pipe held below the rising grout, so that it displaces the water.",
     kBlack, Bgr(215, 215, 205), [](QPainter& p) {
       Rising(p, 10, 0);
       DashedColumns(p, 10, 5, 10, true, 5);
     }},
    {"Compression Seal",
     "Stacked rubber rings compressed between fittings to seal a casing joint or a multi-level well.",
     kBlack, Bgr(200, 195, 205), [](QPainter& p) { Grid(p, 10, 5, false, 5, 2, Vee(2)); }},
    {"Bentonite-Polymer Seal",
     "Bentonite with a polymer that delays swelling, so that it can be placed deeper.",
     kBlack, Bgr(210, 185, 145), [](QPainter& p) {
       Rising(p, 8, 0);
       Grid(p, 10, 10, true, 5, 5, Ring(2));
     }},
    {"Fine Sand Seal",
     "A layer of fine sand above the filter pack that stops grout from entering it.",
     kBlack, Bgr(250, 245, 205), [](QPainter& p) {
       Grid(p, 4, 4, true, 1, 1, Dot(1));
       HLines(p, 20, 0);
     }},
  }};
}

// All eighteen symbols use the same grid, spaced 20 by 20 and starting at (10, 10), and differ
// only in the element drawn. Elements are built about (0, 0), with negative y upwards. The widest
// here is 16 pixels, so neighbours in a row keep 4 apart; a new one has to stay below 20 or they
// run together.
ShippedLibrary CapsAndCovers() {
  return {"WELLCOMP4.lib3", "CAPS", "Caps and Covers", {
    {"Slip Cap",
     "A plain cap pushed over the top of the casing. Easy to remove for sampling but not watertight.",
     kBlack, Bgr(235, 235, 235), [](QPainter& p) { Grid(p, 20, 20, true, 10, 10, Cap(5)); }},
    {"Threaded Cap",
     "A cap screwed onto the threaded top of the casing. It closes the casing against dirt and surface water.",
     kBlack, Bgr(230, 230, 235), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Cap(5), Path({{-5, 0}, {5, 0}})));
     }},
    {"Expansion Plug (J-Plug)",
     "A locking plug expanded inside the casing by a lever, sealing it against surface water.",
     kBlack, Bgr(225, 225, 230), [](QPainter& p) {
       // A T: the bar runs from x = -6 to 6 at y = -5, and the stem goes down from it to y = 6.
       // The stem repeats the -5 of the bar to meet it, so the two paths move together.
       Grid(p, 20, 20, true, 10, 10, Both(Path({{-6, -5}, {6, -5}}), Path({{0, -5}, {0, 6}})));
     }},
    {"Vented Cap",
     "A cap with a small vent so that the water level responds freely to the atmosphere.",
     kBlack, Bgr(235, 240, 235), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Cap(5), Moved(Disc(1.5), 0, -8)));
     }},
    {"Bottom End Cap",
     "A cap closing the bottom of the casing string below the screen. It stops formation material entering the "
     "casing from below.",
     kBlack, Bgr(225, 225, 225), [](QPainter& p) { Grid(p, 20, 20, true, 10, 10, Cup(5)); }},
    {"Drive Shoe",
     "A hardened steel shoe at the foot of a driven casing. It protects the casing end as it is hammered into the "
     "ground.",
     kBlack, Bgr(190, 190, 195), [](QPainter& p) { Grid(p, 20, 20, true, 10, 10, DownTriangle(5, true)); }},
    {"Flush-Mount Manhole Cover",
     "A round cover set flush with the ground over a well in roads and paved areas.",
     kBlack, Bgr(175, 175, 175), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Ring(6), Plus(4)));
     }},
    {"Stick-Up Protective Cover",
     "A steel cover standing above ground over the casing top, with a hinged lid. It is set in the surface seal and "
     "often painted for visibility.",
     kBlack, Bgr(195, 200, 190), [](QPainter& p) {
       // The lid is a filled bar 3 high about y = -5, from -6.5 to -3.5. It covers the top edge of
       // the 10 by 12 box at y = -6 and has the box's width, so resizing the box means changing
       // the bar as well.
       Grid(p, 20, 20, true, 10, 10, Both(Box(10, 12), Moved(Box(10, 3, true), 0, -5)));
     }},
    {"Lockable Hinged Lid",
     "A hinged lid with a padlock hasp that keeps the well secure. A lock keeps out vandals and stops the well being "
     "tampered with.",
     kBlack, Bgr(200, 205, 215), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Box(12, 8), Moved(Disc(1.5), 4, 0)));
     }},
    {"Watertight Vault Lid",
     "A gasketed lid on a flush vault that keeps flood water out. It is used where flush wells lie in low ground.",
     kBlack, Bgr(185, 190, 200), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Ring(6), Ring(3)));
     }},
    {"Road Box",
     "A heavy cast box and lid that carries traffic over a flush-mounted well. Its frame is set in concrete at the "
     "level of the surface.",
     kBlack, Bgr(165, 165, 170), [](QPainter& p) {
       // The filled 8 by 4 box sits in the 14 by 10 one with the same margin all round: (14 - 8) /
       // 2 = 3 and (10 - 4) / 2 = 3.
       Grid(p, 20, 20, true, 10, 10, Both(Box(14, 10), Box(8, 4, true)));
     }},
    {"Sanitary Well Seal",
     "A plate with a gasket that seals the top of a supply well around its pump pipe and cable.",
     kBlack, Bgr(215, 225, 235), [](QPainter& p) {
       // Both joins two elements, so three parts need one Both inside another. The discs lie at x
       // = -3 and 3 and reach out to 4.2, inside the ring of 6.
       Grid(p, 20, 20, true, 10, 10, Both(Ring(6), Both(Moved(Disc(1.2), -3, 0), Moved(Disc(1.2), 3, 0))));
     }},
    {"Compression Cap",
     "A cap sealed by a rubber ring squeezed between two plates. Tightening the wing nut expands the ring against "
     "the casing wall.",
     kBlack, Bgr(225, 220, 230), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Box(12, 6), Path({{-6, 0}, {6, 0}})));
     }},
    {"Dust Cap",
     "A loose plastic dome that keeps dirt out of the casing top. It is no seal against water and is used only on "
     "dry, protected wells.",
     kBlack, Bgr(240, 235, 225), [](QPainter& p) {
       // The dome is one line of seven points that ends where it began, at (-5, 3), so its flat
       // base is drawn too. It spans 10 pixels across and 6 down.
       Grid(p, 20, 20, true, 10, 10,
            Path({{-5, 3}, {-4, -1}, {-2, -3}, {2, -3}, {4, -1}, {5, 3}, {-5, 3}}));
     }},
    {"Piezometer Cap",
     "A cap with a fitting for the standpipe or signal cable of a piezometer. The fitting lets readings be taken "
     "without removing the cap.",
     kBlack, Bgr(225, 235, 230), [](QPainter& p) {
       // Tick draws downwards from its origin, so the one moved to y = -10 with length 6 ends at
       // -4, the top of Cap(4). Another cap size needs the tick moved as well.
       Grid(p, 20, 20, true, 10, 10, Both(Cap(4), Moved(Tick(6), 0, -10)));
     }},
    {"Blank Flange",
     "A solid flange bolted to the casing top, closing the well. It is used on steel wells that are pumped or "
     "pressure-tested.",
     kBlack, Bgr(180, 185, 190), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Box(16, 4, true), Box(8, 8)));
     }},
    {"Bolted Well Head",
     "A well head cover fixed with bolts, for pumped and pressurised wells. The bolts let it be removed for pump "
     "maintenance.",
     kBlack, Bgr(190, 195, 205), [](QPainter& p) {
       // A dot is drawn to the right of and below its origin, so the 2-pixel bolts are moved to -5
       // and 3 rather than to equal distances: they cover -5 to -3 and 3 to 5, which is even about
       // the middle.
       Grid(p, 20, 20, true, 10, 10, Both(Box(14, 8), Both(Moved(Dot(2), -5, -1), Moved(Dot(2), 3, -1))));
     }},
    {"Tamper-Proof Cap",
     "A cap that needs a special key to remove, for wells in public places. It keeps the well closed between visits "
     "by authorised staff.",
     kBlack, Bgr(215, 210, 220), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Cap(5), Cross(3)));
     }},
  }};
}

// Parts that sit on a pipe draw it first, in most cases as a line at x = 10, and then place their
// element from the same x, so the pipe runs through its middle. The two numbers belong together.
// The Grid calls here pass false, where those of the caps library pass true; symbols in the later
// libraries that hang marks on a line at x = 10 pass false too.
ShippedLibrary CentralisersAndFittings() {
  return {"WELLCOMP5.lib3", "CENT", "Centralisers and Fittings", {
    {"Bow-Spring Centraliser",
     "Flexible steel bows clamped to the casing that hold it in the middle of the hole so the seal and pack "
     "surround it evenly.",
     kBlack, Bgr(225, 230, 235), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 20, false, 10, 10, Bows());
     }},
    {"Rigid Centraliser",
     "Solid blades fixed to the casing that keep a set stand-off from the hole wall.",
     kBlack, Bgr(215, 220, 230), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 20, false, 10, 10, Both(Path({{-6, -4}, {6, -4}}), Path({{-6, 4}, {6, 4}})));
     }},
    {"Stainless Bow Centraliser",
     "Stainless steel bow-spring centraliser for corrosive water and monitoring wells.",
     kBlack, Bgr(205, 215, 225), [](QPainter& p) {
       VLines(p, 20, 10);
       // Uses the same springs as the plain bow centraliser, with a ring centred 1 pixel past each
       // end, at y = -9 and 9. Changing the height of the bows in Bows() means moving these rings.
       Grid(p, 20, 20, false, 10, 10, Both(Bows(), Both(Moved(Ring(1.5), 0, -9), Moved(Ring(1.5), 0, 9))));
     }},
    {"PVC Vane Centraliser",
     "Moulded PVC centraliser with radial vanes, clipped to plastic casing. The vanes leave gaps for grout and "
     "filter pack to pass.",
     kBlack, Bgr(235, 235, 240), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 20, false, 10, 10, Star(6));
     }},
    {"Flush-Threaded Joint",
     "A joint whose threads are cut into the pipe ends, so the string has no upset outside or in.",
     kBlack, Bgr(230, 230, 230), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 20, false, 10, 10, Both(Path({{-3, -1}, {3, -1}}), Path({{-3, 1}, {3, 1}})));
     }},
    {"Threaded Coupling",
     "A short sleeve with inside threads joining two lengths of casing. It makes a strong joint but stands out from "
     "the casing wall.",
     kBlack, Bgr(220, 225, 230), [](QPainter& p) {
       VLines(p, 20, 10);
       // An outline 8 by 6. The solvent-weld coupling has the same box with true as its last
       // argument, which fills it; in the drawing, the fill alone separates glued from threaded.
       Grid(p, 20, 20, false, 10, 10, Box(8, 6));
     }},
    {"Solvent-Weld Coupling",
     "A PVC sleeve cemented over the pipe ends; solvent may affect water samples. Threaded joints are preferred in "
     "monitoring wells for that reason.",
     kBlack, Bgr(235, 230, 225), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 20, false, 10, 10, Box(8, 6, true));
     }},
    {"Reducer",
     "A fitting that joins casing of two diameters. It is used where a narrower screen hangs below wider casing.",
     kBlack, Bgr(225, 225, 220), [](QPainter& p) {
       VLines(p, 20, 10);
       // The four corners of a funnel, 12 wide at y = -5 and 6 wide at y = 5, so the narrow end is
       // the lower one.
       Grid(p, 20, 20, false, 10, 10, Path({{-6, -5}, {6, -5}, {3, 5}, {-3, 5}}, true));
     }},
    {"Sump (Tail Pipe)",
     "Blank pipe below the screen in which sediment collects. It keeps settled fines from blinding the bottom of the "
     "screen.",
     kBlack, Bgr(215, 215, 210), [](QPainter& p) {
       // Like the other marks for the foot of the casing, it has no pipe line through it. The dash
       // is moved 3 to the left because it runs to the right from its origin; at 7 long it then
       // lies evenly in the cup.
       Grid(p, 20, 20, false, 10, 10, Both(Cup(5), Moved(Dash(7), -3, 2)));
     }},
    {"Sediment Trap",
     "A closed section at the foot of the well that holds settled fines. It is cleaned out or left to fill during "
     "the life of the well.",
     kBlack, Bgr(205, 200, 190), [](QPainter& p) {
       Grid(p, 20, 20, false, 10, 10, Both(Cup(5), Moved(Box(8, 4, true), 0, 3)));
     }},
    {"Threaded Bottom Plug",
     "A plug screwed into the bottom of the casing string. It closes the casing string where no end cap is fitted.",
     kBlack, Bgr(220, 220, 225), [](QPainter& p) {
       Grid(p, 20, 20, false, 10, 10, Both(Box(8, 5, true), Moved(Tick(6), 0, -8)));
     }},
    {"Cement Basket",
     "A canvas or metal basket on the casing that holds the first grout above a weak or lost zone.",
     kBlack, Bgr(225, 215, 200), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 20, false, 10, 10, Both(Path({{-8, -5}, {0, 5}, {8, -5}}), Path({{-4, -5}, {0, 0}, {4, -5}})));
     }},
    {"Float Shoe",
     "A shoe with a check valve at the foot of a cemented casing that stops grout flowing back.",
     kBlack, Bgr(200, 205, 210), [](QPainter& p) {
       Grid(p, 20, 20, false, 10, 10, Both(DownTriangle(5, true), Moved(Ring(2), 0, -8)));
     }},
    {"Tremie Pipe",
     "A small pipe lowered into the annulus to place grout or pack from the bottom up.",
     kBlack, Bgr(230, 230, 225), [](QPainter& p) {
       VLines(p, 20, 8);
       VLines(p, 20, 12);
       Grid(p, 20, 10, false, 10, 5, Dot(1));
     }},
    {"Drop Pipe",
     "The pipe that carries water from the pump to the well head. It is made of steel, plastic or flexible hose and "
     "carries the pump's weight.",
     kBlack, Bgr(215, 225, 235), [](QPainter& p) {
       VLines(p, 10, 5);
       Grid(p, 10, 20, false, 5, 10, Box(4, 2, true));
     }},
    {"Pitless Adapter",
     "A fitting that takes the discharge out through the casing wall below frost depth.",
     kBlack, Bgr(220, 230, 225), [](QPainter& p) {
       Grid(p, 20, 20, false, 10, 10, Both(Path({{-8, 0}, {8, 0}}), Path({{0, 0}, {0, 8}})));
     }},
    {"Spacer Ring",
     "A ring that keeps inner and outer pipes apart in a nested or multi-level well.",
     kBlack, Bgr(230, 225, 235), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 20, false, 10, 10, Oval(6, 2));
     }},
    {"Stabiliser Fins",
     "Short fins welded to the casing that steady it in the hole during grouting. They keep the string from leaning "
     "against the wall.",
     kBlack, Bgr(210, 215, 220), [](QPainter& p) {
       VLines(p, 20, 10);
       // The fins start 1 pixel from the pipe on either side, which keeps its line free, and slope
       // down to 6 pixels out and 5 lower.
       Grid(p, 20, 10, false, 10, 5, Both(Path({{-6, 3}, {-1, -2}}), Path({{1, -2}, {6, 3}})));
     }},
  }};
}

// Symbols with cement in their name show triangles here as in the seals. The void at the end draws
// a 40 by 40 box and a cross about (20, 20), which cover 0 to 40 both ways. The line and grid
// spacings used in this file, 4, 5, 8, 10 and 20, all divide 40; keep new ones to such divisors so
// that a whole number of repeats fits.
ShippedLibrary Backfills() {
  return {"WELLCOMP6.lib3", "BKFL", "Backfills", {
    {"Native Cuttings Backfill",
     "Drill cuttings returned to the hole; allowed only where they cannot connect separate water-bearing zones.",
     kBlack, Bgr(210, 190, 160), [](QPainter& p) {
       Strewn(p, 8, 401, Dot(2));
       Strewn(p, 6, 402, Dash(4));
       Strewn(p, 5, 403, Ring(1.5));
     }},
    {"Clean Sand Backfill",
     "Clean sand poured to fill the hole below or between seals. It carries no seal and lets water pass freely.",
     kBlack, Bgr(250, 240, 190), [](QPainter& p) { Grid(p, 8, 5, false, 4, 2, Dot(2)); }},
    {"Gravel Backfill",
     "Clean gravel filling the lower part of an over-deep hole. It brings the hole up to the depth where the well is "
     "to be set.",
     kBlack, Bgr(240, 215, 170), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 5, Ring(2.5));
       Grid(p, 10, 10, true, 0, 0, Dot(1));
     }},
    {"Bentonite-Cement Backfill",
     "Bentonite-cement grout filling the hole, as in abandonment or above the seal.",
     kBlack, Bgr(215, 200, 180), [](QPainter& p) {
       Falling(p, 10, 0);
       Grid(p, 10, 10, true, 5, 5, Triangle(2));
     }},
    {"Cement Grout Backfill",
     "Cement grout filling the hole from the bottom up. It is pumped through a tremie pipe so that no voids remain.",
     kBlack, Bgr(220, 220, 220), [](QPainter& p) {
       Grid(p, 10, 10, true, 5, 5, Triangle(2, true));
       Falling(p, 20, 10);
     }},
    {"Bentonite Chip Backfill",
     "Bentonite chips filling the hole, hydrated in lifts. Each lift is wetted before the next is poured.",
     kBlack, Bgr(205, 175, 130), [](QPainter& p) {
       // The counterpart of the bentonite chip seal: falling hatch instead of rising, open squares
       // instead of filled ones, on the same grid of squares. These differences and the colour
       // keep the two apart when one hole shows both.
       Falling(p, 10, 0);
       Grid(p, 10, 10, true, 5, 5, Square(1.5));
     }},
    {"Flowable Fill",
     "Controlled low-strength material: a fluid mix of cement, ash and sand that fills without compaction.",
     kBlack, Bgr(225, 220, 200), [](QPainter& p) {
       Waves(p, 10, 1.5, 20, 0);
       Grid(p, 10, 10, true, 5, 5, Triangle(1.5, true));
     }},
    {"Lean-Mix Backfill",
     "Weak concrete or sand-cement placed as backfill around structures and pipes.",
     kBlack, Bgr(215, 215, 205), [](QPainter& p) {
       Strewn(p, 5, 404, Triangle(2));
       Strewn(p, 8, 405, Dot(1));
       HLines(p, 20, 10);
     }},
    {"Soil-Bentonite Backfill",
     "Excavated soil blended with bentonite slurry, as in cut-off walls and trenches.",
     kBlack, Bgr(195, 185, 150), [](QPainter& p) {
       Falling(p, 10, 0);
       DashedRows(p, 10, 6, 20, true, 5);
     }},
    {"Collapsed Formation",
     "Formation material that caved into the hole around the casing; the annulus is not sealed there.",
     kBlack, Bgr(200, 185, 165), [](QPainter& p) {
       // The five points form an uneven block 8 pixels across and 8 high, unlike the regular
       // triangles used for crushed rock.
       Strewn(p, 6, 406, Path({{-4, -3}, {2, -4}, {4, 1}, {0, 4}, {-4, 2}}, true));
       Strewn(p, 10, 410, Dot(1));
     }},
    {"Caved Material",
     "Loose rock and soil fallen from the hole wall during drilling. Its depth and extent show where the hole wall "
     "was unstable.",
     kBlack, Bgr(210, 195, 175), [](QPainter& p) {
       Strewn(p, 7, 407, Triangle(3));
       Strewn(p, 5, 408, Oval(3, 2));
     }},
    {"Crushed Rock Backfill",
     "Angular crushed rock filling the hole, as where the hole was drilled through broken rock. It drains freely "
     "and settles little.",
     kBlack, Bgr(205, 205, 200), [](QPainter& p) { Grid(p, 10, 5, true, 5, 2, Triangle(2, true)); }},
    {"Puddled Clay Backfill",
     "Clay worked with water into a plastic mass and tamped into the hole. An old but effective seal where bentonite "
     "is not at hand.",
     kBlack, Bgr(180, 200, 160), [](QPainter& p) {
       Waves(p, 10, 1, 20, 0);
       DashedRows(p, 10, 8, 20, true, 5);
     }},
    {"Sand-Cement Slurry",
     "A pumpable mix of sand, cement and water filling the hole. It flows around obstructions and sets to a weak, "
     "dense fill.",
     kBlack, Bgr(230, 225, 210), [](QPainter& p) {
       // Dots from (2, 2), triangles from (7, 7): 5 apart on a spacing of 10, so sand and cement
       // marks alternate instead of covering each other.
       Grid(p, 10, 10, true, 2, 2, Dot(2));
       Grid(p, 10, 10, true, 7, 7, Triangle(1.5));
       Waves(p, 20, 1, 20, 10);
     }},
    {"Abandonment Grout",
     "Grout filling a decommissioned well or borehole for its whole depth. It closes every pathway for water along "
     "the hole.",
     kBlack, Bgr(210, 205, 200), [](QPainter& p) {
       Rising(p, 10, 0);
       Falling(p, 10, 0);
       Grid(p, 10, 10, false, 5, 0, Triangle(1.5, true));
     }},
    {"Tremied Concrete",
     "Concrete placed under water through a tremie pipe. The pipe is kept below the rising concrete so that it does "
     "not mix with water.",
     kBlack, Bgr(200, 205, 210), [](QPainter& p) {
       HLines(p, 20, 0);
       Strewn(p, 7, 411, Triangle(2.5));
       Strewn(p, 12, 412, Dot(1));
     }},
    {"Foam Backfill",
     "Expanding foam or foamed grout filling an annulus or void. Light and quick to place, it fills voids that would "
     "otherwise settle.",
     kBlack, Bgr(240, 235, 220), [](QPainter& p) { Strewn(p, 14, 409, Ring(2)); }},
    {"Void (Unfilled)",
     "A length of hole or annulus left empty. It is recorded where the hole could not be filled or caved later.",
     kBlack, kWhiteColor, [](QPainter& p) { At(p, {{20, 20}}, Both(Box(40, 40), Cross(20))); }},
  }};
}

// The five graded packs at the top grow in mark and spacing with the grain size: dots of 1 every 4
// pixels, dots of 2 every 5, discs of 1.2 on 8 by 5, rings of 2 on 10 by 5, rings of 3.5 on 10 by
// 10. A size put in between should take a mark in between.
ShippedLibrary FilterPacks() {
  return {"WELLCOMP7.lib3", "FPAK", "Filter Packs", {
    {"Filter Sand, 0.4-0.8 mm",
     "Fine graded silica sand pack for silty sand formations with fine-slot screens.",
     kBlack, Bgr(255, 250, 205), [](QPainter& p) { Grid(p, 4, 4, true, 1, 1, Dot(1)); }},
    {"Filter Sand, 0.8-1.2 mm",
     "Medium graded silica sand, the usual pack of monitoring wells with 0.5 mm slots.",
     kBlack, Bgr(255, 245, 190), [](QPainter& p) { Grid(p, 5, 5, true, 2, 2, Dot(2)); }},
    {"Filter Sand, 1.2-2.0 mm",
     "Coarse graded silica sand for coarse sand formations and 1 mm slots. Its grading holds back the formation "
     "while passing water freely.",
     kBlack, Bgr(250, 235, 175), [](QPainter& p) { Grid(p, 8, 5, true, 3, 2, Disc(1.2)); }},
    {"Pea Gravel Pack, 2-4 mm",
     "Rounded fine gravel pack for gravel formations and wide slots. It suits wire-wrap screens with wide slots.",
     kBlack, Bgr(245, 225, 170), [](QPainter& p) { Grid(p, 10, 5, true, 5, 2, Ring(2)); }},
    {"Gravel Pack, 4-8 mm",
     "Rounded gravel pack for large supply wells in coarse gravel. It is placed through a tremie pipe to avoid "
     "separation of sizes.",
     kBlack, Bgr(240, 215, 160), [](QPainter& p) {
       // A ring of 3.5 about 5 reaches from 1.5 to 8.5 in its 10-pixel cell, which leaves only the
       // corners for the dots of the next call.
       Grid(p, 10, 10, true, 5, 5, Ring(3.5));
       Grid(p, 10, 10, true, 0, 0, Dot(1));
     }},
    {"Secondary Filter Sand",
     "Fine sand placed above the primary pack to keep the seal out of it. It is usually half a metre thick or less.",
     kBlack, Bgr(250, 245, 215), [](QPainter& p) {
       Grid(p, 4, 4, false, 2, 2, Dot(1));
       HLines(p, 10, 0);
     }},
    {"Developed Formation Pack",
     "Natural formation material drawn in and sorted around the screen by development, without a placed pack.",
     kBlack, Bgr(235, 225, 190), [](QPainter& p) {
       Strewn(p, 20, 501, Dot(2));
       Strewn(p, 5, 502, Ring(2));
     }},
    {"Resin-Coated Gravel",
     "Gravel coated with resin that bonds the grains into a permeable, stable pack.",
     kBlack, Bgr(235, 210, 170), [](QPainter& p) { Grid(p, 10, 10, true, 5, 5, Both(Ring(3), Ring(1.5))); }},
    {"Glass Bead Pack",
     "A pack of uniform glass beads, inert and of known grading. It is used in research wells and where natural sand "
     "would react.",
     kBlack, Bgr(220, 240, 245), [](QPainter& p) { Grid(p, 10, 5, true, 5, 2, Both(Ring(2), Dot(1))); }},
    {"Ceramic Proppant",
     "Uniform ceramic spheres, strong and round, for packs under high stress. Used in deep wells and fractured wells "
     "where sand would crush.",
     kBlack, Bgr(235, 220, 200), [](QPainter& p) { Grid(p, 5, 5, true, 2, 2, Disc(1)); }},
    {"Pre-Packed Filter Sleeve",
     "Filter sand held in a mesh sleeve around the screen. It is lowered with the screen in narrow or unstable "
     "holes.",
     kBlack, Bgr(245, 240, 210), [](QPainter& p) {
       VLines(p, 10, 0);
       Grid(p, 10, 4, false, 5, 2, Dot(2));
     }},
    {"Filter Sock",
     "A geotextile sock pulled over the screen in place of a sand pack. It suits narrow holes and fine formations.",
     kBlack, Bgr(230, 230, 240), [](QPainter& p) {
       VLines(p, 20, 0);
       Rising(p, 8, 4);
       Falling(p, 8, 0);
     }},
    {"Uniform Quartz Sand",
     "Quartz sand of one grain size, for packs designed to a tight grading. Its single size gives a high, "
     "predictable permeability.",
     kBlack, Bgr(255, 250, 220), [](QPainter& p) {
       // Dots of 2 from (3, 3) and of 1 from (7, 7) are 4 apart, half the spacing of 8, so the
       // small ones stand in the gaps between the large.
       Grid(p, 8, 8, false, 3, 3, Dot(2));
       Grid(p, 8, 8, false, 7, 7, Dot(1));
     }},
    {"Rounded Gravel Pack",
     "Well-rounded river gravel pack with high porosity. The rounded grains pack loosely and pass water freely.",
     kBlack, Bgr(240, 220, 175), [](QPainter& p) { Grid(p, 20, 10, true, 10, 5, Oval(4, 3)); }},
    {"Crushed Filter Gravel",
     "Angular crushed gravel pack; it interlocks but is less porous than rounded gravel.",
     kBlack, Bgr(225, 220, 205), [](QPainter& p) { Grid(p, 10, 10, true, 5, 5, Diamond(3)); }},
    {"Dual Pack (Sand and Gravel)",
     "Sand and gravel layers placed together, as where the formation grading changes along the screen.",
     kBlack, Bgr(245, 230, 185), [](QPainter& p) {
       // Each 20 pixels of depth hold one layer of gravel and one of sand: rings about y = 5 reach
       // from 2 to 8, and the sand dots follow at 13 and 16. The second dot row starts at x = 0
       // instead of 2, half the spacing of 4, so the rows are offset. A third row would have to
       // end before the next rings begin at 22.
       Grid(p, 10, 20, true, 5, 5, Ring(3));
       Grid(p, 4, 20, false, 2, 13, Dot(1));
       Grid(p, 4, 20, false, 0, 16, Dot(1));
     }},
    {"Anthracite Filter Medium",
     "Crushed anthracite coal used as a light filter medium. It is used in treatment filters and sometimes in well "
     "packs.",
     Bgr(20, 20, 20), Bgr(150, 150, 150), [](QPainter& p) {
       // One of four symbols in this file whose first colour is not kBlack: Bgr(20, 20, 20) gives
       // 0x141414. The others are asphalt, grass and the water level sensor.
       Strewn(p, 10, 503, Triangle(2, true));
       Strewn(p, 10, 504, Square(1, true));
     }},
    {"Garnet Sand Pack",
     "Heavy garnet sand, used where a dense pack must not be washed away. Its high density keeps it in place under "
     "strong upward flow.",
     kBlack, Bgr(230, 150, 140), [](QPainter& p) { Grid(p, 8, 5, true, 4, 2, Diamond(1.5, true)); }},
  }};
}

// Materials keep the marks they have in the other libraries: triangles and dots for concrete, a
// falling hatch over bands for steel, rings for gravel. A new symbol should follow them, so that a
// log reads alike from the surface down.
ShippedLibrary SurfaceCompletions() {
  return {"WELLCOMP8.lib3", "SURF", "Surface Completions", {
    {"Concrete Pad",
     "A concrete pad around the well top that sheds water and anchors the protective cover.",
     kBlack, Bgr(215, 215, 215), [](QPainter& p) {
       HLines(p, 20, 0);
       Strewn(p, 6, 601, Triangle(2));
       Strewn(p, 10, 602, Dot(1));
     }},
    {"Steel Stick-Up Casing",
     "A steel protective casing standing about a metre above ground around the well.",
     kBlack, Bgr(165, 170, 180), [](QPainter& p) {
       VBands(p, 20, 3, 0);
       Falling(p, 10, 5);
     }},
    {"Flush-Mount Vault",
     "A small vault set level with the ground that holds the well top. It is used where a stick-up cover would be in "
     "the way of traffic.",
     kBlack, Bgr(180, 180, 185), [](QPainter& p) {
       // Square and Cross both measure from the middle outwards, so equal sizes of 7 make the arms
       // of the cross end in the square's corners. Box takes full widths instead: the same square
       // would be Box(14, 14).
       Grid(p, 20, 20, true, 10, 10, Both(Square(7), Cross(7)));
     }},
    {"Protective Bollard",
     "Posts set in concrete around a stick-up well to guard it from vehicles. They are usually painted yellow for "
     "visibility.",
     kBlack, Bgr(250, 220, 90), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Ring(5), Disc(2.5)));
     }},
    {"Gravel Apron",
     "A gravel layer around the well top that drains surface water away. It is laid on a membrane to keep weeds "
     "down.",
     kBlack, Bgr(235, 215, 175), [](QPainter& p) {
       // The line lies at y = 9, under the rings: a radius of 2.5 about y = 4 ends at 6.5.
       HLines(p, 10, 9);
       Grid(p, 10, 10, true, 5, 4, Ring(2.5));
     }},
    {"Asphalt Surfacing",
     "Asphalt patched around a flush-mounted well in a road or car park. It is finished to fall away from the cover.",
     Bgr(20, 20, 20), Bgr(110, 110, 110), [](QPainter& p) {
       HLines(p, 10, 0);
       Strewn(p, 20, 603, Disc(1));
     }},
    {"Weep Hole",
     "A drain hole near the foot of the protective casing that lets trapped water out.",
     kBlack, Bgr(210, 220, 230), [](QPainter& p) {
       HLines(p, 20, 0);
       Grid(p, 20, 20, true, 10, 10, Ring(2));
     }},
    {"Frost Collar",
     "A collar that keeps frost heave from lifting the casing. It is used in cold climates where the ground freezes "
     "deeply.",
     kBlack, Bgr(215, 230, 240), [](QPainter& p) {
       Zigzags(p, 10, 2, 10, 5);
       Rising(p, 20, 0);
     }},
    {"Security Cage",
     "A steel cage bolted over the well head against vandalism. It lets the well be seen while keeping people out.",
     kBlack, Bgr(200, 200, 205), [](QPainter& p) {
       // Bars every 5 pixels with a rail every 20 give tall, narrow cells; equal spacings would
       // look like the paving slabs.
       VLines(p, 5, 0);
       HLines(p, 20, 0);
     }},
    {"Identification Tag",
     "A plate fixed to the well giving its number and owner. It ties the well in the field to its log and records.",
     kBlack, Bgr(240, 240, 215), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Box(10, 6), Moved(Dash(6), -3, 0)));
     }},
    {"Vent Pipe",
     "A pipe with a rain hood that vents the well or a landfill gas probe. It lets gas escape without letting rain "
     "in.",
     kBlack, Bgr(225, 230, 225), [](QPainter& p) {
       VLines(p, 20, 8);
       VLines(p, 20, 12);
       Grid(p, 20, 20, false, 10, 4, Caret(3));
     }},
    {"Bentonite Surface Seal",
     "Bentonite placed at the surface where concrete is not wanted, as in temporary wells.",
     kBlack, Bgr(210, 180, 135), [](QPainter& p) {
       Falling(p, 8, 0);
       HLines(p, 20, 0);
     }},
    {"Sloped Mortar Collar",
     "Mortar sloped away from the casing so rain runs off. It keeps water from pooling against the casing.",
     kBlack, Bgr(220, 215, 205), [](QPainter& p) {
       Rising(p, 10, 0);
       Grid(p, 10, 10, true, 5, 5, Triangle(1.5));
     }},
    {"Vault Drain",
     "A drain from the bottom of a flush vault into gravel below. It stops water standing in the vault around the "
     "well top.",
     kBlack, Bgr(205, 215, 225), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 10, false, 10, 5, Ring(2));
     }},
    {"Hinged Access Lid",
     "A hinged lid giving access to the well head inside a cover or vault. It stays attached when open so that it "
     "cannot be lost.",
     kBlack, Bgr(195, 200, 210), [](QPainter& p) {
       // The hinges are 2-pixel dots at the upper corners. Drawn right and down from their
       // origins, they cover -7 to -5 and 5 to 7 across and -5 to -3 down, so they straddle the
       // lid's top edge at y = -4 and end flush with its sides at -7 and 7.
       Grid(p, 20, 20, true, 10, 10, Both(Box(14, 8), Both(Moved(Dot(2), -7, -5), Moved(Dot(2), 5, -5))));
     }},
    {"Gravel Surfacing",
     "Gravel spread over the ground around the well. It keeps mud and weeds away from the well top.",
     kBlack, Bgr(230, 215, 185), [](QPainter& p) {
       Grid(p, 8, 8, false, 4, 4, Ring(2));
       Grid(p, 8, 8, false, 0, 0, Dot(1));
     }},
    {"Grass Cover",
     "Turf or seeded grass restored over the ground around the well. It marks a well in open land once the works are "
     "finished.",
     Bgr(0, 90, 0), Bgr(190, 230, 170), [](QPainter& p) { Grid(p, 10, 10, true, 5, 9, Tuft(6)); }},
    {"Paving Slabs",
     "Paving slabs relaid around a flush-mounted well in a footway. They are cut neatly around the cover and bedded "
     "on sand.",
     kBlack, Bgr(215, 210, 200), [](QPainter& p) {
       HLines(p, 20, 0);
       VLines(p, 20, 0);
     }},
  }};
}

// Dash and Tick draw right and down from their origin, while Box, Ring, Disc and Oval are centred
// on it. That is why Moved gives a dash half its length to the left but leaves a centred part
// where it is.
ShippedLibrary InstrumentsAndPumps() {
  return {"WELLCOMP9.lib3", "INST", "Instruments and Pumps", {
    {"Porous Piezometer Tip",
     "A porous ceramic or plastic tip at the foot of a standpipe piezometer, set in a sand pocket.",
     kBlack, Bgr(230, 235, 245), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10,
            Both(Box(8, 14), Both(Moved(Dot(1), -2, -3), Both(Moved(Dot(1), 1, 0), Moved(Dot(1), -2, 3)))));
     }},
    {"Vibrating-Wire Piezometer",
     "A sealed pressure sensor with a tensioned wire whose frequency gives the water pressure; often grouted in "
     "place.",
     kBlack, Bgr(225, 230, 240), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10,
            Both(Box(8, 16), Path({{0, -8}, {-3, -5}, {3, -2}, {-3, 1}, {3, 4}, {0, 7}})));
     }},
    {"Pressure Transducer",
     "An electronic sensor hung below the water level that logs its pressure. It is vented to the air or corrected "
     "with a barometer reading.",
     kBlack, Bgr(215, 225, 240), [](QPainter& p) {
       // The cable is a tick from y = -10, 5 long, so it ends at -5, exactly the top of the box,
       // which is 10 high about 0.
       Grid(p, 20, 20, true, 10, 10, Both(Box(6, 10, true), Moved(Tick(5), 0, -10)));
     }},
    {"Data Logger",
     "A recorder in the well head that stores readings of the sensors below. It is read on site or sends its data by "
     "telemetry.",
     kBlack, Bgr(235, 235, 225), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Box(12, 10), Both(Moved(Dash(8), -4, -2), Moved(Dash(8), -4, 2))));
     }},
    {"Submersible Pump",
     "An electric pump set below the water level on its drop pipe and cable. It is hung below the lowest expected "
     "water level.",
     kBlack, Bgr(200, 215, 235), [](QPainter& p) {
       // Both ticks start at the top edge, y = -8, and at 16 long run the full height of the box,
       // 2 pixels either side of its middle. Another box height changes both the start and the
       // length of the ticks.
       Grid(p, 20, 20, true, 10, 10, Both(Box(8, 16), Both(Moved(Tick(16), -2, -8), Moved(Tick(16), 2, -8))));
     }},
    {"Bladder Pump",
     "A gas-driven pump with a flexible bladder, for low-flow sampling. Its gentle action keeps volatile compounds "
     "in the sample.",
     kBlack, Bgr(220, 230, 245), [](QPainter& p) {
       Grid(p, 20, 20, true, 10, 10, Both(Oval(4, 8), Moved(Tick(4), 0, -12)));
     }},
    {"Inertial Pump Foot Valve",
     "A ball valve on the end of a tube; moving the tube up and down lifts water. Cheap and simple, it is often left "
     "in place in small wells.",
     kBlack, Bgr(230, 235, 235), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 20, false, 10, 10, Both(Disc(2.5), Moved(DownTriangle(3), 0, 5)));
     }},
    {"Dedicated Bailer",
     "A bailer left hanging in the well for sampling. It is never used in another well, avoiding "
     "cross-contamination.",
     kBlack, Bgr(235, 230, 225), [](QPainter& p) {
       // The outline goes down the left side, to a point at y = 9 and up the right side. It is
       // open at the top, and the dash closes it: 7 pixels from x = -3 cover -3 to 3 at y = -8.
       Grid(p, 20, 20, true, 10, 10, Both(Path({{-3, -8}, {-3, 6}, {0, 9}, {3, 6}, {3, -8}}), Moved(Dash(7), -3, -8)));
     }},
    {"Sampling Tubing",
     "Tubing run down to a sampling depth, left in place between sampling rounds. Dedicated tubing avoids cleaning "
     "between sampling rounds.",
     kBlack, Bgr(240, 240, 230), [](QPainter& p) {
       VLines(p, 10, 3);
       VLines(p, 10, 6);
     }},
    {"Signal Cable",
     "The cable of a sensor or pump running up the well. It is tied to the riser so that it cannot snag.",
     kBlack, Bgr(235, 235, 240), [](QPainter& p) { VWaves(p, 10, 2, 20, 5); }},
    {"Inclinometer Casing",
     "Grooved casing in which a probe measures ground movement with depth. The grooves guide the probe and keep it "
     "oriented.",
     kBlack, Bgr(225, 235, 225), [](QPainter& p) {
       VLines(p, 20, 4);
       VLines(p, 20, 16);
       // Short marks on the inner side of both walls are the grooves. The left ones start on the
       // wall at 4 and cover pixels 4 to 6; the right ones start at 14 so that they cover 14 to 16
       // and end on the wall there.
       Grid(p, 20, 5, false, 4, 2, Dash(3));
       Grid(p, 20, 5, false, 14, 2, Dash(3));
     }},
    {"Extensometer Anchor",
     "An anchor grouted or sprung into the hole wall whose movement is read at the surface.",
     kBlack, Bgr(230, 225, 235), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 20, false, 10, 10, Both(Caret(4), Moved(Caret(4), 0, 4)));
     }},
    {"Thermistor String",
     "A cable with temperature sensors at set depths. It is used to watch ground freezing and heat flow.",
     kBlack, Bgr(245, 230, 220), [](QPainter& p) {
       VLines(p, 20, 10);
       Grid(p, 20, 10, false, 10, 5, Disc(2));
     }},
    {"Packer Test Interval",
     "The length of hole isolated between packers for a permeability test. Water pumped into it at known pressures "
     "gives the rock's permeability.",
     kBlack, Bgr(230, 240, 230), [](QPainter& p) {
       // A pair of facing brackets with their backs at x = -7 and 7 and their ends pointing
       // inwards to -4 and 4, which leaves 8 pixels open for the tested length. The second path is
       // the first with the sign of x turned.
       Grid(p, 20, 20, true, 10, 10,
            Both(Path({{-4, -8}, {-7, -8}, {-7, 8}, {-4, 8}}), Path({{4, -8}, {7, -8}, {7, 8}, {4, 8}})));
     }},
    {"Flow Meter",
     "A spinner or heat-pulse meter that measures vertical flow in the well. It shows which parts of the screen or "
     "hole give water.",
     kBlack, Bgr(220, 235, 240), [](QPainter& p) {
       // The arms of Cross(4) end at (4, 4), about 5.7 from the middle and just inside the ring of
       // 6; Cross(5) would reach 7.1 and break through it.
       Grid(p, 20, 20, true, 10, 10, Both(Ring(6), Cross(4)));
     }},
    {"Water Level Sensor",
     "A sensor or float that records the water level in the well. It is used to raise alarms or control pumps.",
     Bgr(0, 0, 160), Bgr(215, 230, 250), [](QPainter& p) {
       // The dashes under the triangle are 7 and 3 long, moved by -3 and -1 so that both are even
       // about the middle. The first colour, Bgr(0, 0, 160), is 0xA00000, a dark blue.
       Grid(p, 20, 20, true, 10, 10, Both(DownTriangle(5), Both(Moved(Dash(7), -3, 8), Moved(Dash(3), -1, 10))));
     }},
    {"Gas Sampling Port",
     "A valved fitting from which soil gas or landfill gas is sampled. It is kept closed between readings to stop "
     "air entering.",
     kBlack, Bgr(240, 235, 215), [](QPainter& p) {
       // The dash is centred by its offset of -5, half its length, and the tick runs from it at y
       // = -6 down 3 to the top of the ring.
       Grid(p, 20, 20, true, 10, 10, Both(Ring(3), Both(Moved(Dash(10), -5, -6), Moved(Tick(3), 0, -6))));
     }},
    {"Settlement Plate",
     "A plate on a rod that reports the settlement of the ground or fill above it.",
     kBlack, Bgr(230, 230, 220), [](QPainter& p) {
       // Placed from y = 15 instead of 10 because the mark reaches mostly upwards. The rod starts
       // 15 above and is 14 long, so the first runs from y = 0 to 14 and meets the plate, whose
       // top is at 13.5.
       Grid(p, 20, 20, false, 10, 15, Both(Box(16, 3, true), Moved(Tick(14), 0, -15)));
     }},
  }};
}

} // namespace

// The library functions above are local to this file, so a library reaches callers only through
// this list. The nine stand in the order of their file names, WELLCOMP1 to WELLCOMP9, and together
// make 162 symbols. Each call builds all of them again, strings included.
std::vector<ShippedLibrary> WellComponentLibraries() {
  return {Casings(),    Screens(),      AnnularSeals(),       CapsAndCovers(),     CentralisersAndFittings(),
          Backfills(),  FilterPacks(),  SurfaceCompletions(), InstrumentsAndPumps()};
}

} // namespace patterns::catalogue
