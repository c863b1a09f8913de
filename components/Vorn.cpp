/*
 * Expands the module version macro for this module, nothing else.
 */
#include "ModuleVersion.h"

CW_MODULE_VERSION()
