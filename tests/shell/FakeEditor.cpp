#include "FakeEditor.h"
