// The sizes of the windows in the main window's work area (WindowSizes.h);
// the same on a real desktop is in the desktop suite.
#include "WindowSizes.h"

TEST(WindowSizes, ASectionOrTemplateOpenedOverAMaximisedWindowFillsItsWindowAtOnce) {
  sizes_test::HandOverEnv env;
  sizes_test::OpenOverMaximisedWindows(env);
}

TEST(WindowSizes, ClosingAMaximisedWindowLeavesTheOthersAtAUsableSize) {
  sizes_test::HandOverEnv env;
  sizes_test::CloseAMaximisedWindow(env);
}
