#pragma once
// The support library's download client: fetches one file at a time from
// the maker's server. Only encrypted addresses (https, ftps) are used, plain
// ftp only when the caller allows it; the server's certificate is checked.
// A download is read to its end, limited in size, and written under a
// passing name that takes the local name only when it is complete.
#include <QString>
#include <functional>

class TUnlFTP {
public:
  TUnlFTP();
  ~TUnlFTP();
  TUnlFTP(const TUnlFTP&) = delete;
  TUnlFTP& operator=(const TUnlFTP&) = delete;

  // The server's address ("https://host" or "https://host/folder").
  QString Server;
  QString UserName;
  QString Password;
  // The remote folder set by ChangeDirectory, relative to the address.
  QString CurrentDir;
  // Plain (unencrypted) ftp addresses are accepted too.
  bool AllowPlainFtp = false;
  // A file of certificates trusted besides the system's (empty: none).
  QString TrustFile;
  // Downloads larger than this are refused.
  qint64 MaxBytes = 1 << 20;
  std::function<void()> OnConnected;
  // After every block read: bytes of the block and bytes so far.
  std::function<void(quint32 block, qint64 total)> OnProgress;

  // Checks the address (its kind of connection) and gets the client ready;
  // false, with LastError, when the address is not one to use.
  bool Connect(const QString& agent);
  // Sets the remote folder (one or more plain folder names separated by
  // "/"); a folder with ".." or empty parts is ignored.
  void ChangeDirectory(const QString& folder);
  // Fetches a remote file of the current folder into `local`; false with
  // LastError when it fails (Missing() when the server has no such file).
  bool Download(const QString& remote, const QString& local);
  // The same into memory.
  bool DownloadBytes(const QString& remote, QByteArray& bytes);

  QString LastError;
  bool Missing() const { return missing_; }

private:
  QString UrlOf(const QString& remote) const;
  bool Fetch(const QString& remote, const std::function<bool(const char*, size_t)>& sink);
  QString agent_;
  bool connected_ = false;
  bool missing_ = false;
};
