#pragma once
// Opening things outside the program: the help file, web pages and mail
// addresses (through the desktop), and other programs (started with an
// argument list, never through a shell). Tests replace the openers.
#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

namespace shell {

// Help commands.
enum : int { HH_DISPLAY_TOC = 1, HH_DISPLAY_INDEX = 2, HELP_HELPONHELP = 4, HH_HELP_CONTEXT = 15 };

// Shows help from the help folder (the pages stand for the help file
// named): the topic of a context number (HH_HELP_CONTEXT), the contents
// page (HH_DISPLAY_TOC, and HH_DISPLAY_INDEX, whose contents list every
// topic) or the page on using help (HELP_HELPONHELP). False, after a
// message, when the page is missing or the desktop refuses.
bool HtmlHelp(const QString& helpFile, int command, int data = 0);

// Opens a URL (web page, "mailto:" address, local file) with the desktop's
// handler; false when it refuses. The help pages go the same way.
bool OpenUrl(const QUrl& url);
// Starts a program detached, with its arguments and working folder.
bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder);

using UrlOpener = std::function<bool(const QUrl&)>;
using ProgramStarter = std::function<bool(const QString&, const QStringList&, const QString&)>;
// Each returns the opener it replaced; nullptr restores the real one.
UrlOpener SetUrlOpener(UrlOpener opener);
ProgramStarter SetProgramStarter(ProgramStarter starter);

} // namespace shell
