#pragma once
// The table dialog of the map's ellipses ("Edit Ellipses"): the rectangles'
// dialog with its own caption, page and help.
#include "LocationMapRectangleForm.h"

namespace mapwerk {

class TLocationMapEllipseForm : public TLocationMapRectangleForm {
public:
  explicit TLocationMapEllipseForm(QWidget* owner = nullptr);
};

} // namespace mapwerk
