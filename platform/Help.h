#pragma once
// Context help. A form's Help button and F1 ask for a topic by its context
// number; the help pages are HTML files named after that number in the
// program's help folder ("help/1005.html" beside the program), opened in the
// desktop's browser.
//
// Tests install a handler that receives the request instead, so nothing is
// opened; the last context asked is kept either way.

#include <QString>
#include <functional>

namespace plat {

// Shows the help topic of a context number.
void ShowHelpContext(int context);
// The context of the last request (0 when none was made).
int LastHelpContext();

// The folder the help pages are read from (default: "help" beside the program).
void SetHelpFolder(const QString& folder);
QString HelpFolder();
// The page shown for a context.
QString HelpPagePath(int context);

// A handler that takes the requests in place of the browser; returns the
// handler it replaced. nullptr opens pages again.
using HelpHandler = std::function<void(int context)>;
HelpHandler SetHelpHandler(HelpHandler handler);

} // namespace plat
