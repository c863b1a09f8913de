/*
 * Adds a fill colour to the shared vertex dialog, with the swatch as its holding place: showFill
 * loads it from the polygon, the button works on the swatch, and storeFill or newFill copies it
 * into a polygon.
 */
#include "PolygonForm.h"

#include "MapTableDialog.h"
#include "Shape.h"

#include <QPushButton>

namespace mapwerk {

int TPolygonForm::SelectedRow = 0;

TPolygonForm::TPolygonForm(QWidget* owner)
    : TPolyTableForm<SRealPolygon>(owner, QStringLiteral("Edit Polygons"), plat::HelpContext::MapPolygons) {
  setObjectName(QStringLiteral("PolygonForm"));
  FillColorRect = new TShape(this);
  FillColorRect->setObjectName(QStringLiteral("FillColorRect"));
  FillColorRect->setGeometry(244, 46, 40, 25);
  FillColorBtn = new QPushButton(QStringLiteral("Fill Color"), this);
  FillColorBtn->setObjectName(QStringLiteral("FillColorBtn"));
  FillColorBtn->setToolTip(QStringLiteral("Press to change the fill color"));
  FillColorBtn->setGeometry(318, 46, 75, 25);
  FillColorBtn->setAutoDefault(false);
  connect(FillColorBtn, &QPushButton::clicked, this, [this] { FillColorBtnClick(); });
}

// Null means there is no current polygon, and the swatch turns white.
void TPolygonForm::showFill(const SRealPolygon* polygon) {
  FillColorRect->SetBrushColor(polygon ? polygon->FillColor : clWhite);
}

void TPolygonForm::storeFill(SRealPolygon& polygon) { polygon.FillColor = FillColorRect->BrushColor(); }

// A new polygon starts with the colour the swatch shows at that moment.
void TPolygonForm::newFill(SRealPolygon& polygon) { polygon.FillColor = FillColorRect->BrushColor(); }

void TPolygonForm::FillColorBtnClick() { ChooseSwatchColor(*FillColorRect, Prefs.CustomColors, this); }

} // namespace mapwerk
