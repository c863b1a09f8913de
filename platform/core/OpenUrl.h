#pragma once
// Opening a web page, a "mailto:" address or a local file (the help pages)
// with the desktop's handler. Tests replace the opener and see each request.
#include <QUrl>
#include <functional>

namespace plat {

// False when the desktop refuses.
bool OpenUrl(const QUrl& url);

using UrlOpener = std::function<bool(const QUrl&)>;
// Returns the opener it replaced; nullptr restores the desktop's.
UrlOpener SetUrlOpener(UrlOpener opener);

} // namespace plat
