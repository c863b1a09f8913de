#pragma once
// Stand-in for the font record until the shared one lands.
#include "Color.h"

#include <QString>

struct TVornFont {
  TColor Color = 0;
  int Height = 10;
  QString Name = QStringLiteral("Arial");
  int Size = 10;
  int StyleCode = 0;
  friend bool operator==(const TVornFont&, const TVornFont&) = default;
};
