/*
 * Builds the ellipse table by handing the rectangle dialog different texts and a help context; all
 * behaviour is inherited.
 */
#include "LocationMapEllipseForm.h"

namespace mapwerk {

TLocationMapEllipseForm::TLocationMapEllipseForm(QWidget* owner)
    : TLocationMapRectangleForm(owner, QStringLiteral("Edit Ellipses"), QStringLiteral("Ellipses"),
                                QStringLiteral("ellipse"), plat::HelpContext::MapEllipses) {
  setObjectName(QStringLiteral("LocationMapEllipseForm"));
}

} // namespace mapwerk
