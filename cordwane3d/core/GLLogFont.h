#pragma once
// A font request of the rendering library made from a stored logical font:
// its height scaled to the output (the page's pixels per point times the
// zoom) and rounded half away from zero, its weight, italic switch and face
// name. The stored font keeps its own height.
#include "LogFont.h"
#include "render.h"

tagGLLOGFONT GLLogFont(const LOGFONT& font, double heightFactor);
