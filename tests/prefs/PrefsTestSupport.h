#pragma once
// Each test gets its own empty settings file.
#include "SettingsStandIn.h"
#include "TestSupport.h"

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    file_ = QDir(cwtest::TempDir("settings")).filePath(QStringLiteral("CordwaneV2.ini"));
    standin::SettingsFileOverride() = file_;
  }
  void TearDown() override { standin::SettingsFileOverride().clear(); }
  // The settings file as a plain INI, to check what was written.
  QSettings ini() const { return QSettings(file_, QSettings::IniFormat); }
  QString file_;
};
