#pragma once
// Checking that a file comes from the maker: its detached Ed25519 signature
// (base64, as kept beside the file) against the maker's public key (base64).
#include <QByteArray>
#include <QString>

namespace suplink {

struct SignatureCheck {
  bool ok = false;
  QString Message; // why the file is refused
};

// `what` names the file in the messages ("The version file").
SignatureCheck CheckSignature(const QByteArray& data, const QByteArray& signatureText, const QString& publicKeyText,
                              const QString& what);

} // namespace suplink
