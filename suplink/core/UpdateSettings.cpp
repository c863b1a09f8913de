/*
 * Collects the update settings from the program's stored settings into one plain struct, with the
 * shipped key as the default for the public key.
 */
#include "UpdateSettings.h"

#include "RegIniFile.h"

namespace {
const QString kSection = QStringLiteral("AutoUpdates");
}

const char* TUpdateSettings::ShippedPublicKey() { return "SulkubY85VyCRjVUUjMgMbtnsY7xoU8oAa7DZDTAMd4="; }

TUpdateSettings TUpdateSettings::Read() {
  plat::TRegIniFile s;
  TUpdateSettings u;
  // Blanks around the address and the key are dropped; login and password keep theirs, since a
  // blank may belong to them.
  u.Server = s.ReadString(kSection, QStringLiteral("UpdateServer"), QString()).trimmed();
  u.Login = s.ReadString(kSection, QStringLiteral("UpdateLogin"), QString());
  u.Password = s.ReadString(kSection, QStringLiteral("UpdatePassword"), QString());
  u.PublicKey = s.ReadString(kSection, QStringLiteral("VersionFileKey"), QString::fromLatin1(ShippedPublicKey())).trimmed();
  u.AllowPlainFtp = s.ReadBool(kSection, QStringLiteral("AllowPlainFtp"), false);
  u.TrustFile = s.ReadString(kSection, QStringLiteral("TrustFile"), QString());
  return u;
}
