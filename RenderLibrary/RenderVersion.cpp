// The library's version as text, read by the program's About box like that of
// every other shared object of ours.
#include "ModuleVersion.h"

CW_MODULE_VERSION()
