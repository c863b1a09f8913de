/*
 * Finds out whether the server offers a newer version and prepares the upgrade. CheckForUpdate
 * (limited by a stored day, asks the user) and UpgradeProgram (neither) both call
 * GetVersionOfUpgradeFile, which leaves its failure text in Problem and the installer's signature
 * in InstallerSignature. Initialize then writes these results and the caller's settings to
 * Update.ini, so it belongs after one of those checks. Program must be set first, since it names
 * both the version section and the file with the stored day.
 */
#include "OnlineSupport.h"

#include "Dialogs.h"
#include "IniFile.h"
#include "RegIniFile.h"
#include "SignedFile.h"
#include "UnlFTP.h"
#include "UpdateSettings.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QString kVersionFile = QStringLiteral("Version.ini");
const QString kSignatureFile = QStringLiteral("Version.ini.sig");
// A version file is a few lines; anything bigger is refused.
constexpr qint64 kMaxVersionFile = 64 * 1024;
constexpr qint64 kMaxSignatureFile = 1024;
} // namespace

TOnlineSupport::TOnlineSupport()
    : ProgramFolder(QCoreApplication::applicationDirPath()),
      UserFolder(QDir(plat::TRegIniFile::ConfigFolder()).filePath(QStringLiteral("Vorn"))) {}

// 30 December 1899 is day 0, so 1 January 1900 is day 2.
int TOnlineSupport::DayNumber(const QDate& date) { return int(QDate(1899, 12, 30).daysTo(date)); }

QString TOnlineSupport::LastCheckPath() const {
  return QDir(UserFolder).filePath(Program + QStringLiteral("LastTimeChecked.ini"));
}

// Stores the last day on which CheckForUpdate stays idle, not the day of the check: with day 45000
// and an interval of 7 it writes 45007, and the server is asked again from 45008.
void TOnlineSupport::WriteNextCheck(int today) {
  QDir().mkpath(UserFolder);
  TIniFile ini(LastCheckPath());
  ini.WriteInteger(QStringLiteral("DATE"), QStringLiteral("DateChecked"), today + UpdateInterval);
  ini.Save(LastCheckPath()); // a failure only means asking again sooner
}

void TOnlineSupport::ReportProblem() {
  if (Problem.isEmpty()) return;
  plat::MessageBox(Problem, QStringLiteral("Upgrade Check"), plat::MB_OK | plat::MB_ICONWARNING);
  problemTold_ = true;
}

// Returns 0 on failure, with the reason in Problem. The results of an earlier call are cleared
// first, so an old signature cannot be paired with a new failure.
int TOnlineSupport::GetVersionOfUpgradeFile() {
  Problem.clear();
  versionFileMissing_ = false;
  InstallerSignature.clear();
  const TUpdateSettings settings = TUpdateSettings::Read();
  if (settings.Server.isEmpty()) {
    Problem = QStringLiteral("No update server is set in the settings, so no newer version can be looked for.");
    return 0;
  }
  TUnlFTP client;
  client.Server = settings.Server;
  client.UserName = settings.Login;
  client.Password = settings.Password;
  client.AllowPlainFtp = settings.AllowPlainFtp;
  client.TrustFile = settings.TrustFile;
  QCoreApplication::processEvents();
  if (!client.Connect(QStringLiteral("Davuderu"))) {
    Problem = client.LastError;
    return 0;
  }
  QCoreApplication::processEvents();
  client.ChangeDirectory(QStringLiteral("pub"));
  QByteArray text;
  client.MaxBytes = kMaxVersionFile;
  if (!client.DownloadBytes(kVersionFile, text)) {
    Problem = client.LastError;
    versionFileMissing_ = client.Missing();
    return 0;
  }
  QByteArray signature;
  client.MaxBytes = kMaxSignatureFile;
  // A missing signature file is not reported here: the check below refuses an empty signature with
  // a message of its own.
  if (!client.DownloadBytes(kSignatureFile, signature) && !client.Missing()) {
    Problem = client.LastError;
    return 0;
  }
  // Must come before the text is parsed, so that neither the version nor the installer signature
  // is taken from a file that fails the check.
  const suplink::SignatureCheck check =
      suplink::CheckSignature(text, signature, settings.PublicKey, QStringLiteral("The version file"));
  if (!check.ok) {
    Problem = check.Message;
    return 0;
  }
  const TIniFile ini = TIniFile::FromText(text);
  const QString section = Program + QStringLiteral(" Version");
  // The default of -1 tells a missing or non-numeric entry from a real version 0.
  const int version = ini.ReadInteger(section, QStringLiteral("FileVersion"), -1);
  if (version < 0) {
    Problem = QStringLiteral("The version file names no version of %1.").arg(Program);
    return 0;
  }
  InstallerSignature = ini.ReadString(section, QStringLiteral("InstallerSignature"), QString());
  return version;
}

bool TOnlineSupport::CheckForUpdate(int version) {
  Checked = 1;
  problemTold_ = false;
  const int stored = TIniFile(LastCheckPath()).ReadInteger(QStringLiteral("DATE"), QStringLiteral("DateChecked"), 0);
  const int today = DayNumber(Today());
  if (today <= stored) {
    UpgradeAccepted = false;
    return false;
  }
  const int server = GetVersionOfUpgradeFile();
  // A check at start-up keeps quiet about a server out of reach (or none
  // set, or a version file it refuses): the program starts as usual and
  // the next start asks again. Only a server without the version file is
  // told, as a plain message. A check the user asked for says what failed.
  if (AskedByUser)
    ReportProblem();
  else if (versionFileMissing_) {
    plat::ShowMessage(Problem);
    problemTold_ = true;
  }
  // A failed look-up gives 0 and so ends here too for any version from 0 up. No day is stored on
  // this path, so the next call asks the server again.
  if (server <= version) {
    UpgradeAccepted = false;
    return false;
  }
  // Stored before the question, so answering No also puts off the next check by the interval.
  WriteNextCheck(today);
  UpgradeAccepted = plat::MessageBox(QStringLiteral("A newer version of the program exists.\n Would you like to update now??"),
                                     QStringLiteral("Confirm"), plat::MB_YESNO | plat::MB_ICONQUESTION) == plat::IDYES;
  return UpgradeAccepted;
}

// Ignores the stored day and asks no question: a newer version counts as accepted at once. It
// still stores the next day, which holds back later calls of CheckForUpdate.
bool TOnlineSupport::UpgradeProgram(int version) {
  Checked = 1;
  problemTold_ = false;
  const int server = GetVersionOfUpgradeFile();
  if (server > version) {
    UpgradeAccepted = true;
    WriteNextCheck(DayNumber(Today()));
    return true;
  }
  UpgradeAccepted = false;
  if (!Problem.isEmpty())
    ReportProblem();
  else
    plat::MessageBox(QStringLiteral("You currently have the most current version of the program installed."),
                     QStringLiteral("Confirm"), plat::MB_OK | plat::MB_ICONQUESTION);
  return false;
}

void TOnlineSupport::Initialize() {
  Checked = 1;
  const QString path = QDir(ProgramFolder).filePath(QStringLiteral("Update.ini"));
  // Loading the existing file first keeps the lines that are not rewritten below.
  TIniFile ini(path);
  const QString info = QStringLiteral("Program Info:");
  ini.WriteString(info, QStringLiteral("Upgrade Form Caption:"), FormCaption);
  ini.WriteString(info, QStringLiteral("Progress Bar Label:"), ProgressBarLabel);
  ini.WriteString(info, QStringLiteral("Program Exe:"), ProgramExe);
  ini.WriteString(info, QStringLiteral("Download Exe:"), DownLoadExe);
  // The upgrade program runs the downloaded installer only when it matches
  // this signature under the maker's key.
  ini.WriteString(info, QStringLiteral("Download Signature:"), InstallerSignature);
  ini.WriteString(info, QStringLiteral("Public Key:"), TUpdateSettings::Read().PublicKey);
  const QString dirs = QStringLiteral("Directories");
  // Only complete pairs are written: three Dirs and two TmpDirs give 2. Path entries count from 1,
  // so "Path 1" is Dirs[0]. Entries of a longer earlier list stay in the file, and Number tells
  // how many are current.
  const int n = int(std::min(Dirs.size(), TmpDirs.size()));
  ini.WriteInteger(dirs, QStringLiteral("Number"), n);
  for (int i = 1; i <= n; ++i) {
    ini.WriteString(dirs, QStringLiteral("Path %1").arg(i), Dirs[i - 1]);
    ini.WriteString(dirs, QStringLiteral("TmpPath %1").arg(i), TmpDirs[i - 1]);
  }
  ini.Save(path);
}
