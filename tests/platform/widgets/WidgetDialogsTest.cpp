#include "WidgetDialogs.h"

#include <gtest/gtest.h>

// Every program that links the widget library shows its dialogs through it.
TEST(WidgetDialogs, AreTheInstalledDialogBackend) {
  EXPECT_NE(dynamic_cast<plat::TWidgetDialogs*>(plat::DialogBackend()), nullptr);
}
