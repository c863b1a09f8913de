#pragma once
// A new template is the base template "Default" laid out afresh on the paper
// the user chose: its title bar, legend and section area take one of four
// arrangements, the header lines and the first page objects follow the
// title bar, and the location-map block, the data-column slots and the graph
// settings start from fixed values.
//
// Arrangements (`layout`):
//   1  section area across the top; title bar bottom left, legend bottom right
//   2  title bar across the top; section area in the middle; legend at the bottom
//   3  section area top left, legend on the right; title bar across the bottom
//   4  title bar across the top; legend on the left, section area on the right
// Any other value keeps the base template's three rectangles.
#include <cstdint>

struct SPage;
struct STemplate;

// The margin unit of the arrangements in hundredths of the page unit: 50 on
// a page in inches, else half an inch in millimetres, 1269 (the product of
// 12.7 and 100 is taken in extended precision, where it falls just short of
// 1270).
int NewTemplateMargin(std::uint8_t units);

// Turns `tem`, read from the base template, into a new template on `page`:
// no name and no password, the page as given (Width and Height the paper's
// dimensions, whatever the orientation), the blocks arranged by `layout`,
// the title bar and legend shown and the scale bar and location map hidden.
// Positions are computed in floating point and truncated toward zero.
void LayOutNewTemplate(STemplate& tem, const SPage& page, int layout);
