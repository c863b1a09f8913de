/*
 * Holds the single shared set of window callbacks, created on first use.
 */
#include "MapWindowServices.h"

namespace mapwerk {

TMapWindowServices& MapWindowServices() {
  static TMapWindowServices services;
  return services;
}

} // namespace mapwerk
