#pragma once
// The program's own screen cursors, registered by number at start-up and
// looked up by the windows that use them.
#include <QCursor>

namespace shell {

enum ScreenCursorNumber { crFill = 5, crPlus = 6, crDraw = 7, crErase = 8 };

// Registers a cursor under a number (replacing one registered before).
void SetScreenCursor(int number, const QCursor& cursor);
// The cursor of a number; the arrow when none is registered.
QCursor ScreenCursor(int number);
bool HasScreenCursor(int number);

// The 32 x 32 monochrome cursor of a resource name: "FILL", "PLUS", "DRAW"
// or "ERASE"; the arrow for any other name.
QCursor MakeCursor(const QString& resourceName);
// Registers the four cursors as numbers 5 to 8.
void RegisterScreenCursors();

} // namespace shell
