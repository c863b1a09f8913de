/*
 * Checks a detached Ed25519 signature with libsodium. Key and signature are decoded from base64
 * into fixed-size buffers before the verification, and each step that fails returns its own
 * message with ok false; only the last line reports success.
 */
#include "SignedFile.h"

#include <sodium.h>

namespace suplink {

namespace {
// Decodes base64 into exactly `size` bytes; false otherwise.
bool Decode(const QByteArray& text, unsigned char* out, size_t size) {
  // Trimming allows for a line break at the end of the text. Without the abort option Qt would
  // skip invalid characters instead of failing.
  const QByteArray::FromBase64Result r =
      QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  // The exact size matters because the copy fills a fixed buffer: 32 bytes for the key, 64 for the
  // signature.
  if (!r || size_t(r.decoded.size()) != size) return false;
  std::copy(r.decoded.begin(), r.decoded.end(), out);
  return true;
}
} // namespace

SignatureCheck CheckSignature(const QByteArray& data, const QByteArray& signatureText, const QString& publicKeyText,
                              const QString& what) {
  // A repeated call returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) return {false, QStringLiteral("The signature of %1 cannot be checked.").arg(what.toLower())};
  unsigned char key[crypto_sign_PUBLICKEYBYTES];
  if (!Decode(publicKeyText.toLatin1(), key, sizeof key))
    return {false, QStringLiteral("The public key of the updates in the settings is not a valid key; %1 cannot be "
                                  "checked and is refused.")
                       .arg(what.toLower())};
  if (signatureText.trimmed().isEmpty()) return {false, what + QStringLiteral(" is not signed and is refused.")};
  unsigned char signature[crypto_sign_BYTES];
  // The decoding comes first so that verification never reads an unfilled buffer; it returns 0 for
  // a match.
  if (!Decode(signatureText, signature, sizeof signature) ||
      crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(data.constData()),
                                  static_cast<unsigned long long>(data.size()), key) != 0)
    return {false, what + QStringLiteral(" does not carry the maker's signature (it may have been changed) and is "
                                         "refused.")};
  return {true, QString()};
}

} // namespace suplink
