#pragma once
// Dialogs standing when the program is asked to end.
//
// A dialog of the calls of Dialogs.h stands from the moment it is asked for
// until its call returns: a message box or a form runs its own event loop
// beneath whatever code its events call, the code of the window that asked
// for it waits beneath that loop, and the dialog is often a variable of
// that code whose parent is the window. Such a window must not be
// destroyed, nor the package whose code waits unloaded, until the dialog's
// call has returned.
#include <functional>

namespace plat {

// How many dialogs stand now.
int StandingDialogs();
// Closes every standing dialog as its close box does (a form is cancelled,
// a question put aside): each loop ends as soon as the code above it has
// returned to it. `then` runs on the event loop once no dialog stands any
// more, at once (posted) when none stands now.
void CloseStandingDialogs(std::function<void()> then);

} // namespace plat
