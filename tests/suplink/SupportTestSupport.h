#pragma once
// Signing keys made by the test, the update settings pointed at a test
// server, and a person at the dialogs.
#include "Dialogs.h"
#include "RegIniFile.h"
#include "DialogPerson.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <functional>
#include <sodium.h>

namespace suptest {

// An Ed25519 key pair made for the test.
struct SigningKey {
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  SigningKey() {
    if (sodium_init() >= 0) crypto_sign_keypair(pk, sk);
  }
  QString PublicText() const {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pk), sizeof pk).toBase64());
  }
  QByteArray Sign(const QByteArray& data) const {
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(data.constData()),
                         static_cast<unsigned long long>(data.size()), sk);
    return QByteArray(reinterpret_cast<const char*>(sig), sizeof sig).toBase64() + "\n";
  }
};

inline void SetUpdateSettings(const QString& server, const QString& key, const QString& trustFile) {
  plat::TRegIniFile s;
  s.WriteString(QStringLiteral("AutoUpdates"), QStringLiteral("UpdateServer"), server);
  s.WriteString(QStringLiteral("AutoUpdates"), QStringLiteral("VersionFileKey"), key);
  s.WriteString(QStringLiteral("AutoUpdates"), QStringLiteral("TrustFile"), trustFile);
}

using Person = cwtest::DialogPerson;

} // namespace suptest
