/*
 * Gives the shared vertex dialog its polyline title, help topic and remembered row.
 */
#include "PolylineForm.h"

namespace mapwerk {

int TPolylineForm::SelectedRow = 0;

TPolylineForm::TPolylineForm(QWidget* owner)
    : TPolyTableForm<SRealPolyline>(owner, QStringLiteral("Edit Polylines"), plat::HelpContext::MapPolylines) {
  setObjectName(QStringLiteral("PolylineForm"));
}

} // namespace mapwerk
