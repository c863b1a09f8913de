/*
 * Hands every caller the same dialog table, created on first use.
 */
#include "BoxTableDialogs.h"

namespace mapwerk {

TBoxTableDialogs& BoxTableDialogs() {
  static TBoxTableDialogs dialogs;
  return dialogs;
}

} // namespace mapwerk
