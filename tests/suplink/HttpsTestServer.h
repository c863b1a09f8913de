#pragma once
// A small HTTPS server inside the test process: a fresh self-signed
// certificate for 127.0.0.1 (written to a file the client is told to trust)
// and a thread that answers GET requests from a table of paths. A client
// that goes away while the server writes (one that refuses the certificate,
// one that stops reading) makes the write fail, and the server goes on with
// the next client.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace suptest {

namespace detail {
// The socket method of the library, but its writes are sends that fail on a
// closed peer (MSG_NOSIGNAL) instead of raising SIGPIPE, which would end the
// whole test program.
inline int SendWithoutSignal(BIO* bio, const char* data, int size) {
  int fd = -1;
  BIO_get_fd(bio, &fd);
  BIO_clear_retry_flags(bio);
  const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
  if (sent < 0 && BIO_sock_should_retry(int(sent))) BIO_set_retry_write(bio);
  return int(sent);
}

inline BIO_METHOD* SocketWithoutSignal() {
  static BIO_METHOD* method = [] {
    const BIO_METHOD* socket = BIO_s_socket();
    BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK | BIO_TYPE_DESCRIPTOR,
                                 "socket without SIGPIPE");
    BIO_meth_set_write(m, &SendWithoutSignal);
    BIO_meth_set_read(m, BIO_meth_get_read(socket));
    BIO_meth_set_ctrl(m, BIO_meth_get_ctrl(socket));
    BIO_meth_set_create(m, BIO_meth_get_create(socket));
    BIO_meth_set_destroy(m, BIO_meth_get_destroy(socket));
    return m;
  }();
  return method;
}
} // namespace detail

class HttpsTestServer {
public:
  explicit HttpsTestServer(const QString& folder) {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3600 * 24);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert_, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
    if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
      X509_add_ext(cert_, san, -1);
      X509_EXTENSION_free(san);
    }
    if (X509_EXTENSION* bc = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE")) {
      X509_add_ext(cert_, bc, -1);
      X509_EXTENSION_free(bc);
    }
    X509_sign(cert_, key_, EVP_sha256());
    certFile_ = QDir(folder).filePath(QStringLiteral("server-cert.pem"));
    if (FILE* f = fopen(QFile::encodeName(certFile_).constData(), "w")) {
      PEM_write_X509(f, cert_);
      fclose(f);
    }
    ssl_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ssl_, cert_);
    SSL_CTX_use_PrivateKey(ssl_, key_);

    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 8);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~HttpsTestServer() {
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
    SSL_CTX_free(ssl_);
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }

  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  QString Address() const { return QStringLiteral("https://127.0.0.1:%1").arg(port_); }
  QString CertificateFile() const { return certFile_; }
  int Port() const { return port_; }

  // What a path answers ("/pub/Version.ini"); paths not set answer 404.
  void Put(const QByteArray& path, const QByteArray& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[path] = body;
  }
  void Remove(const QByteArray& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.remove(path);
  }
  int Requests() const { return requests_; }
  // Answers whose writing failed because the client had gone.
  int BrokenWrites() const { return brokenWrites_; }

private:
  void Serve() {
    while (!stop_) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) break;
      SSL* ssl = SSL_new(ssl_);
      BIO* bio = BIO_new(detail::SocketWithoutSignal());
      BIO_set_fd(bio, client, BIO_NOCLOSE);
      SSL_set_bio(ssl, bio, bio);
      // A client that refused the handshake has gone: nothing more is
      // written to it.
      if (SSL_accept(ssl) == 1 && Answer(ssl)) SSL_shutdown(ssl);
      SSL_free(ssl);
      ERR_clear_error();
      close(client);
    }
  }

  // False when the client went away before it had the whole answer.
  bool Answer(SSL* ssl) {
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
      const int n = SSL_read(ssl, buffer, sizeof buffer);
      if (n <= 0) return false;
      request.append(buffer, n);
    }
    ++requests_;
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray path = words.size() > 1 ? words[1] : QByteArray();
    QByteArray body;
    bool found = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      found = files_.contains(path);
      body = files_.value(path);
    }
    const QByteArray head = (found ? QByteArray("HTTP/1.1 200 OK\r\n") : QByteArray("HTTP/1.1 404 Not Found\r\n")) +
                            "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    const QByteArray all = head + body;
    // Written in small pieces, as a network would deliver them.
    for (qsizetype at = 0; at < all.size(); at += 700)
      if (SSL_write(ssl, all.constData() + at, int(std::min<qsizetype>(700, all.size() - at))) <= 0) {
        ++brokenWrites_;
        return false;
      }
    return true;
  }

  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
  SSL_CTX* ssl_ = nullptr;
  QString certFile_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::atomic<int> brokenWrites_{0};
  std::thread thread_;
  std::mutex mutex_;
  QHash<QByteArray, QByteArray> files_;
};

// A loopback port held bound but not listening for as long as the object
// lives: a connection to it is refused at once, and no other server (of a
// test running beside this one) can take the port meanwhile.
class RefusingPort {
public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port_ = ntohs(a.sin_port);
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return port_; }

private:
  int fd_ = -1;
  int port_ = 0;
};

} // namespace suptest
