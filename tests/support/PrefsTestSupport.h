#pragma once
// Each test gets its own empty settings folder.
#include "RegIniFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override { plat::TRegIniFile::SetConfigFolder(cwtest::TempDir("config")); }
  void TearDown() override { plat::TRegIniFile::SetConfigFolder(QString()); }
  // The program's settings as stored, to check what was written.
  static bool Stored(const QString& section, const QString& name) {
    return plat::TRegIniFile().ValueExists(section, name);
  }
  static QString StoredText(const QString& section, const QString& name) {
    return plat::TRegIniFile().ReadString(section, name, QStringLiteral("<missing>"));
  }
};
