#pragma once
// Where the version check looks and how it trusts what it finds: settings
// of the section "AutoUpdates".
//   "UpdateServer"    the address of the folder that holds the version file
//                     (https or ftps; no default: no address, no check)
//   "UpdateLogin", "UpdatePassword"  a login, when the server wants one
//   "VersionFileKey"  the maker's public key (base64 Ed25519) the version
//                     file's signature must match; the shipped key by default
//   "AllowPlainFtp"   a plain ftp address is accepted for the version text
//   "TrustFile"       certificates trusted besides the system's
#include <QString>

struct TUpdateSettings {
  QString Server;
  QString Login;
  QString Password;
  QString PublicKey;
  bool AllowPlainFtp = false;
  QString TrustFile;

  static TUpdateSettings Read();
  // The public half of the maker's signing key, shipped with the program.
  static const char* ShippedPublicKey();
};
