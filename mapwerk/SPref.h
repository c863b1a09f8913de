#pragma once
// The settings record in the borehole-log program's layout, which that
// program hands the map when it hosts it.
#include <QString>
#include <cstdint>

namespace mapwerk {

struct SPref {
  int PickWidth = 3;
};

} // namespace mapwerk
