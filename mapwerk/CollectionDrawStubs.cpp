// Drawing entry points of the collections that do not draw themselves yet.
// Each collection's own source replaces its entry here when it brings its
// own drawing.
#include "Bitmapclass.h"
#include "Boreholeclass.h"
#include "Crosssectionclass.h"
#include "Ellipseclass.h"
#include "Lineclass.h"
#include "Northarrowclass.h"
#include "Paragraphclass.h"
#include "Polygonclass.h"
#include "Polylineclass.h"
#include "Mapclass.h"
#include "Rectangleclass.h"


namespace mapwerk {


void TBoreholeClass::DrawAll(plat::Canvas&, SOutputScale, double) {}
void TCrossSectionClass::DrawAll(plat::Canvas&, SOutputScale, double, double) {}

} // namespace mapwerk
