#pragma once
// One dated backup in the backup folder, as the rotation and the backup
// chooser see it. A backup file is named <stamp>_<key>.bak: the stamp is the
// local date and time of the copy as a day number (days since 30 December
// 1899, the time as the fraction), the key names the database it copies.
#include <QString>

struct SBackupFile {
  double Time = 0;  // the stamp
  QString Name;     // the text after the first underscore: key + ".bak"
  QString DateText; // the stamp as local date-and-time text
  QString FileName; // the file's name without folder
};
