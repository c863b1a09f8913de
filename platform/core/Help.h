#pragma once
// Help. A form's Help button and F1 ask for a topic by its context number
// (HelpContexts.h); the help pages are HTML files named after that number
// in the program's help folder ("help/1005.html" beside the program), opened
// with the desktop's handler (OpenUrl.h). The help menu opens the contents
// page and the page on using help from the same folder. A page that is not
// there, or that the desktop will not open, is reported in a message box.
//
// Tests may install a handler that receives context requests instead; the
// last context asked is kept either way.

#include "HelpContexts.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace plat {

// Shows the help topic of a context number.
void ShowHelpContext(HelpContext context);
// Shows the topic of a context number a dialog was handed by its caller;
// a dialog handed none (0) shows the contents.
void ShowHelpTopic(int context);
// The context of the last request (0 when none was made).
int LastHelpContext();

// Opens a page of the help folder by its file name ("index.html"); false,
// after a message, when the page is missing or cannot be opened.
bool ShowHelpPage(const QString& fileName);

// Opens the contents page, the help of a dialog that has no topic of its own.
bool ShowHelpContents();

// The folder the help pages are read from (default: "help" beside the program).
void SetHelpFolder(const QString& folder);
QString HelpFolder();
// The page shown for a context, and the path of a page by file name.
QString HelpPagePath(HelpContext context);
QString HelpPagePath(const QString& fileName);

// The help context of a form, shown by F1 anywhere in it. F1 in a form
// without one does what its Help button does, when it has one (the key
// itself is handled by the widget library, HelpKeyFilter.h).
void SetFormHelpContext(QObject* form, HelpContext context);
// The context a form was given, none when it has none.
std::optional<HelpContext> FormHelpContext(const QObject* form);

// A handler that takes the context requests in place of the pages; returns
// the handler it replaced. nullptr opens pages again.
using HelpHandler = std::function<void(int context)>;
HelpHandler SetHelpHandler(HelpHandler handler);

} // namespace plat
