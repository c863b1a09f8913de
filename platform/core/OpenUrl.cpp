#include "OpenUrl.h"

#include <QDesktopServices>

namespace plat {

namespace {
UrlOpener& opener() {
  static UrlOpener o;
  return o;
}
} // namespace

bool OpenUrl(const QUrl& url) {
  if (opener()) return opener()(url);
  return QDesktopServices::openUrl(url);
}

UrlOpener SetUrlOpener(UrlOpener o) { return std::exchange(opener(), std::move(o)); }

} // namespace plat
