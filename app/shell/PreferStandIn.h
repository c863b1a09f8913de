/*
 * Supplies the settings structs with their built-in defaults. The load and save functions have
 * empty bodies, so nothing is read or written and a caller keeps the values it already holds.
 */
#pragma once
// Temporary private stand-in for the settings block until it arrives.
#include "Color.h"
#include <QMainWindow>
#include <QString>

struct TPrefer {
  QString BitmapDirectory;
  QString DatabaseDirectory;
  QString DefaultDirectory;
  QString TemporaryDirectory;
  QString LodrinProgram;
  bool SkipIntroduction = false;
  TColor BackgroundColor = 0x808000;
  bool ShowLocationMap = true;
  bool BackUpProjDB = true;
  int ProjBackUpInterval = 1;
  bool BackUpProjListDB = true;
  int ProjListBackUpInterval = 1;
  bool BackUpMainDB = true;
  int MainBackUpInterval = 1;
  bool AutoUpdatesOn = true;
  int UpdateInterval = 7;
};
struct TMainFormSettings {
  QString LastProject;
  QString LastProjectName;
  QString LastProjectDirectory;
  QString SupportEmail = QStringLiteral("support@vorn.com");
};
// The second argument is optional, so a caller that needs only the TPrefer block can leave it out.
inline void LoadSettings(TPrefer&, TMainFormSettings* = nullptr) {}
inline void SaveSettings(const TPrefer&, const TMainFormSettings&) {}
inline void LoadDesktop(QMainWindow&, TPrefer&) {}
inline void SaveDesktop(QMainWindow&, const TPrefer&) {}
