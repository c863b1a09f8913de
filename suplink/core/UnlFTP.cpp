/*
 * Downloads single files with libcurl's blocking easy interface. Connect checks only the form of
 * the address, so no traffic happens until Fetch, which refuses to run before a successful
 * Connect. DownloadBytes and Download differ in the sink they hand to Fetch: one appends to
 * memory, the other writes a QSaveFile. During a transfer libcurl passes the blocks to Write, and
 * the flags Write leaves in Transfer later choose the text of LastError.
 */
#include "UnlFTP.h"

#include "BrokenPipeGuard.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace {

// libcurl needs its global set-up before the first handle is made; call_once keeps it single when
// clients are built on several threads.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one transfer, reached through libcurl's user pointer. The sink and the progress
// function are borrowed, so both must outlive the blocking call in Fetch.
struct Transfer {
  const std::function<bool(const char*, size_t)>* sink;
  const std::function<void(quint32, qint64)>* progress;
  qint64 total = 0;
  qint64 max = 0;
  bool tooLarge = false;
  bool sinkFailed = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Tested before the sink sees the block, so nothing past the limit is stored. With max 1048576
  // and total 1048000, a block of 576 bytes fits and one of 577 is refused.
  if (t->total + qint64(n) > t->max) {
    t->tooLarge = true;
    return 0; // ends the transfer
  }
  if (!(*t->sink)(data, n)) {
    t->sinkFailed = true;
    return 0;
  }
  t->total += qint64(n);
  if (*t->progress) (*t->progress)(quint32(n), t->total);
  return n;
}

// A "?" or "#" would end the path part of the URL. A "/" passes here: ChangeDirectory has already
// split at it, and Fetch tests for it itself.
bool PlainComponent(const QString& part) {
  return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..") &&
         !part.contains(QLatin1Char('\\')) && !part.contains(QLatin1Char('?')) && !part.contains(QLatin1Char('#'));
}

} // namespace

TUnlFTP::TUnlFTP() { GlobalInit(); }
TUnlFTP::~TUnlFTP() = default;

bool TUnlFTP::Connect(const QString& agent) {
  // Cleared first, so a failed Connect also ends the permission an earlier one gave.
  connected_ = false;
  const QUrl url(Server, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty()) {
    LastError = QStringLiteral("The address of the update server (\"%1\") is not a valid address.").arg(Server);
    return false;
  }
  if (scheme != QLatin1String("https") && scheme != QLatin1String("ftps") &&
      !(scheme == QLatin1String("ftp") && AllowPlainFtp)) {
    LastError = QStringLiteral("The address of the update server (\"%1\") is not an encrypted one (https or ftps).")
                    .arg(Server);
    return false;
  }
  agent_ = agent;
  connected_ = true;
  if (OnConnected) OnConnected();
  return true;
}

void TUnlFTP::ChangeDirectory(const QString& folder) {
  if (folder.isEmpty()) return;
  // The parts are checked before CurrentDir changes: "a/../b" or "a//b" leaves the previous folder
  // in force.
  for (const QString& part : folder.split(QLatin1Char('/')))
    if (!PlainComponent(part)) return;
  CurrentDir = folder;
}

QString TUnlFTP::UrlOf(const QString& remote) const {
  QString base = Server;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  QStringList parts{base};
  if (!CurrentDir.isEmpty()) parts << CurrentDir;
  parts << remote;
  return parts.join(QLatin1Char('/'));
}

bool TUnlFTP::Fetch(const QString& remote, const std::function<bool(const char*, size_t)>& sink) {
  missing_ = false;
  LastError.clear();
  if (!connected_) {
    LastError = QStringLiteral("Not connected to the update server.");
    return false;
  }
  if (!PlainComponent(remote) || remote.contains(QLatin1Char('/'))) {
    LastError = QStringLiteral("\"%1\" is not a file name.").arg(remote);
    return false;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    LastError = QStringLiteral("The download cannot be started.");
    return false;
  }
  const QByteArray url = UrlOf(remote).toUtf8();
  const QByteArray agent = agent_.toUtf8();
  const QByteArray user = UserName.toUtf8();
  const QByteArray password = Password.toUtf8();
  const QByteArray trust = QFile::encodeName(TrustFile);
  Transfer t{&sink, &OnProgress, 0, MaxBytes};
  // Must stay alive until the handle is cleaned up. It starts empty, so a failure without detailed
  // text falls back to curl_easy_strerror.
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, AllowPlainFtp ? "https,ftps,ftp" : "https,ftps");
  // A redirect may not lead to plain ftp, even when AllowPlainFtp admits it for the first address.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https,ftps");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!TrustFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, trust.constData());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
  if (!UserName.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  }
  // Without this, the body of an HTTP error page would reach the sink as if it were the file.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  // Ends a transfer that stays below one byte a second for 60 seconds; a slow but steady one has
  // no overall time limit.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
  // Refuses a file whose size is announced beforehand; Write catches the ones whose size is not
  // known until the data comes.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxBytes));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  CURLcode rc;
  {
    // Without signals (for the name look-up's time-out) the transfer does
    // not keep SIGPIPE from a server that closes while it writes: held back
    // here, whatever the host program does about it, so the write fails.
    plat::TBrokenPipeGuard guard;
    rc = curl_easy_perform(curl);
  }
  long status = 0;
  // The status has to be read while the handle still exists.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (rc == CURLE_OK) return true;
  // A refusal by Write reaches libcurl as the same write error for both reasons, so the flags are
  // asked before the status and the general text.
  if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
    LastError = QStringLiteral("%1 is larger than %2 bytes and is refused.").arg(remote).arg(MaxBytes);
  else if (t.sinkFailed)
    LastError = QStringLiteral("%1 cannot be written to the disk.").arg(remote);
  else if (status == 404 || status == 410 || status == 550 || rc == CURLE_REMOTE_FILE_NOT_FOUND) {
    missing_ = true;
    LastError = QStringLiteral("Unable to find ") + remote + QStringLiteral(" File while checking for updates.");
  } else
    LastError = QStringLiteral("%1 cannot be downloaded: %2")
                    .arg(remote, QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc)));
  return false;
}

bool TUnlFTP::DownloadBytes(const QString& remote, QByteArray& bytes) {
  bytes.clear();
  // After a failure the array keeps the blocks received so far; the return value tells whether it
  // is complete.
  return Fetch(remote, [&bytes](const char* data, size_t n) {
    bytes.append(data, qsizetype(n));
    return true;
  });
}

bool TUnlFTP::Download(const QString& remote, const QString& local) {
  QSaveFile file(local);
  if (!file.open(QIODevice::WriteOnly)) {
    LastError = QStringLiteral("%1 cannot be written.").arg(QDir::toNativeSeparators(local));
    return false;
  }
  const bool ok = Fetch(remote, [&file](const char* data, size_t n) { return file.write(data, qint64(n)) == qint64(n); });
  if (!ok) {
    // The unfinished temporary file is dropped, and a local file from an earlier download stays as
    // it was.
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    LastError = QStringLiteral("%1 cannot be written.").arg(QDir::toNativeSeparators(local));
    return false;
  }
  return true;
}
