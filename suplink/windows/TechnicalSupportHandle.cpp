/*
 * Forms the paths first, since showing the form reads the sender file.
 */
#include "TechnicalSupportHandle.h"

#include "Dialogs.h"

int TTechnicalSupportHandle::ShowModal() {
  Form.FormPaths();
  return plat::ShowModal(Form);
}
