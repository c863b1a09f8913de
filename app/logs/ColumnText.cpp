// Placeholder until the text columns land.
#include "logs/ColumnText.h"

void DrawFormatedText(TFenceView&, plat::Canvas&, TRect, const QString&, int, int, const TVornFont&, const TRect&,
                      const QRegion*) {}
