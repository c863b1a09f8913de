/*
 * Carries strata and library records between the databases and the program's lists, and turns
 * fonts into LOGFONT records. SyncStrataWithLodrin takes names from the log database and macros
 * from the projects database and writes to table Strata; LoadStrataList reads that same table, so
 * a list loaded before a sync does not show its changes. The three database functions catch
 * std::exception themselves and return nothing, so a caller cannot tell from the call that a step
 * failed.
 */
#include "StrataLists.h"

#include "Canvas.h"
#include "Database.h"
#include "Dialogs.h"
#include "StrataRecords.h"
#include "FontRec.h"
#include "VornFont.h"

#include <algorithm>
#include <cmath>

std::vector<TLibrary> LibraryList;

namespace shell {

namespace {

// The message text of a failure: the error's class name directly followed
// by its message.
QString FailureText(const std::exception& e) {
  // Only a database error supplies its own class name and message; any other exception is labelled
  // Exception, so a std::runtime_error with the text abc reads Exceptionabc.
  if (const auto* db = dynamic_cast<const plat::EDatabaseError*>(&e))
    return QString::fromLatin1(plat::EDatabaseError::ClassName()) + db->Message();
  return QStringLiteral("Exception") + QString::fromLocal8Bit(e.what());
}

void ShowFailure(const std::exception& e) { plat::ShowMessage(FailureText(e)); }

// Used for comparing only: " Clay " and "CLAY" both give CLAY.
QString MatchKey(const QString& name) { return name.trimmed().toUpper(); }

// A number stored in a macro column: trimmed; the default when empty.
int MacroNumber(const plat::Query& q, const QString& field, int def) {
  const QString text = q.AsString(field).trimmed();
  if (text.isEmpty()) return def;
  bool ok = false;
  const int value = text.toInt(&ok);
  if (ok) return value;
  // Text with a fraction is rounded, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  const double real = text.toDouble(&ok);
  if (ok) return int(std::lround(real));
  return q.AsInteger(field, def); // raises a readable error for text that is no number
}

} // namespace

void SyncStrataWithLodrin(plat::Database& dataDb, plat::Database& lodrinDb, plat::Database& projectsDb,
                          const QString& projectNumber) {
  // 1. The lithology names of the log database.
  QStringList logNames;
  try {
    plat::Query q(&lodrinDb, QStringLiteral("SELECT DISTINCT Name2 FROM Lithology WHERE Name2 <>''"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) logNames << q.AsString(0);
  } catch (const std::exception& e) {
    ShowFailure(e);
    // A list read in part is dropped as well, so after a failed read no stratum is changed.
    logNames.clear();
  }
  if (logNames.isEmpty()) return;

  // 2. The project's strata names. Without them every log name would be
  // added again beside the strata the project has, so the sync stops.
  QStringList projectKeys;
  // Runs in step with projectKeys: one index leads from the key that was matched to the name as
  // stored.
  QStringList projectNames;
  try {
    plat::Query q(&dataDb, QStringLiteral("SELECT StrataName FROM Strata") + QString::fromLatin1(plat::TableOrderClause));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      projectNames << q.AsString(0);
      projectKeys << MatchKey(projectNames.last());
    }
  } catch (const std::exception& e) {
    ShowFailure(e);
    return;
  }

  // 3. Each log name: add it, or update the stratum it matches.
  for (const QString& logName : logNames) {
    // Each name has its own try block: a failure is shown and the loop goes on with the next name.
    // No transaction is opened here that would take back the earlier ones.
    try {
      plat::Query macro(&projectsDb, QStringLiteral("SELECT * FROM LithologyMacros WHERE [Name] = :NameID"));
      macro.SetParam(QStringLiteral("NameID"), logName);
      macro.Open();
      macro.First(); // on an empty result every field reads as NULL
      const QString text = macro.AsString(QStringLiteral("Text"));
      const QString library = macro.AsString(QStringLiteral("Library"));

      // The first equal key counts. With the keys SAND and CLAY the log name "clay " gives 1 and
      // leads to the update; "Silt" gives -1 and is inserted.
      const qsizetype known = projectKeys.indexOf(MatchKey(logName));
      if (known < 0) {
        // A new stratum starts as type 0 with stretch factor 1, curve fitting on and both pens 1
        // wide; an empty colour or code in the macro is stored as 0.
        dataDb.Execute(
            QStringLiteral("INSERT INTO Strata (ProjectID, StrataName, StrataType, Description, Color1, Color2, "
                           "Pattern, Library, StretchFactor, UseCurveFit, MultipleSegments, BPColor, BPWidth, "
                           "BPStyle, BBPColor, BBPWidth, BBPStyle) VALUES (:Pid, :Name, 0, :Descr, :C1, :C2, :Pat, "
                           ":Lib, 1, :Curve, :Multi, 0, 1, 0, 0, 1, 0)"),
            {{QStringLiteral("Pid"), projectNumber},
             {QStringLiteral("Name"), logName},
             {QStringLiteral("Descr"), text},
             {QStringLiteral("C1"), MacroNumber(macro, QStringLiteral("FGColor"), 0)},
             {QStringLiteral("C2"), MacroNumber(macro, QStringLiteral("BGColor"), 0)},
             {QStringLiteral("Pat"), MacroNumber(macro, QStringLiteral("Code"), 0)},
             {QStringLiteral("Lib"), library},
             {QStringLiteral("Curve"), true},
             {QStringLiteral("Multi"), false}});
        // A later log name that differs only in case or blanks is this one.
        projectNames << logName;
        // Key and name are added as a pair, or projectNames.at(known) would later fetch the name
        // of another stratum.
        projectKeys << MatchKey(logName);
      } else {
        // The rows of the matched stratum, by its name as stored; the name
        // itself stays, so that sections that use it still find it.
        dataDb.Execute(QStringLiteral("UPDATE Strata SET ProjectID = :Pid, StrataType = 0, Description = :Descr, "
                                      "Color1 = :C1, Color2 = :C2, Pattern = :Pat, Library = :Lib "
                                      "WHERE StrataName = :Name"),
                       {{QStringLiteral("Pid"), projectNumber},
                        {QStringLiteral("Descr"), text},
                        {QStringLiteral("C1"), MacroNumber(macro, QStringLiteral("FGColor"), 0)},
                        {QStringLiteral("C2"), MacroNumber(macro, QStringLiteral("BGColor"), 16777215)},
                        {QStringLiteral("Pat"), MacroNumber(macro, QStringLiteral("Code"), 0)},
                        {QStringLiteral("Lib"), library},
                        {QStringLiteral("Name"), projectNames.at(known)}});
      }
    } catch (const std::exception& e) {
      ShowFailure(e);
    }
  }
}

void LoadStrataList(plat::Database& dataDb, std::vector<StrataStruct>& strataList) {
  // Cleared before the query, so a failure on opening leaves the list empty rather than with its
  // old records.
  strataList.clear();
  try {
    plat::Query q(&dataDb, QStringLiteral("SELECT * FROM Strata") + QString::fromLatin1(plat::TableOrderClause));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      StrataStruct s;
      const int type = q.AsInteger(QStringLiteral("StrataType"));
      // A number outside 0 to GroundSurface, such as -1, is read as Layer, so the cast meets only
      // numbers in range.
      s.StrataType = (type >= 0 && type <= int(StrataStruct::GroundSurface)) ? StrataKind(type) : StrataStruct::Layer;
      s.StrataName = q.AsString(QStringLiteral("StrataName"));
      s.Description = q.AsString(QStringLiteral("Description"));
      // These three do not come from the table: each load sets them back to these start values.
      s.StrataLoc = true;
      s.Hidden = false;
      s.IndexForLegend = 0;
      s.BP.Color = q.AsInteger(QStringLiteral("BPColor"));
      s.BP.Width = PenWidthFromData(q.AsInteger(QStringLiteral("BPWidth")));
      s.BP.Style = std::uint8_t(q.AsInteger(QStringLiteral("BPStyle")));
      s.BBP.Color = q.AsInteger(QStringLiteral("BBPColor"));
      s.BBP.Width = PenWidthFromData(q.AsInteger(QStringLiteral("BBPWidth")));
      s.BBP.Style = std::uint8_t(q.AsInteger(QStringLiteral("BBPStyle")));
      s.Color1 = q.AsInteger(QStringLiteral("Color1"));
      s.Color2 = q.AsInteger(QStringLiteral("Color2"));
      s.Pattern = q.AsInteger(QStringLiteral("Pattern"));
      s.StretchFactor = q.AsFloat(QStringLiteral("StretchFactor"));
      s.Library = q.AsString(QStringLiteral("Library"));
      s.UseCurveFit = q.AsBoolean(QStringLiteral("UseCurveFit"));
      s.MultipleSegments = q.AsBoolean(QStringLiteral("MultipleSegments"));
      // Added only once the whole row has been read, so a failure in the middle of a row leaves no
      // half-filled record.
      strataList.push_back(std::move(s));
    }
  } catch (const std::exception& e) {
    ShowFailure(e);
  }
}

void LoadLibraryList(plat::Database& projectsDb, std::vector<TLibrary>& libraryList) {
  try {
    plat::Query q(&projectsDb,
                  QStringLiteral("Select * FROM LithologicLibraries") + QString::fromLatin1(plat::TableOrderClause));
    q.Open();
    std::size_t i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
      // With 3 entries and 5 rows the first 3 are overwritten and 2 are added; with 2 rows the
      // resize below drops the third.
      if (i >= libraryList.size()) libraryList.emplace_back();
      libraryList[i].ID = q.AsString(QStringLiteral("Pref"));
      libraryList[i].Name = q.AsString(QStringLiteral("Name"));
    }
    // Reached only when the loop ends without an exception; after a failure the surplus old
    // entries stay too.
    libraryList.resize(i);
  } catch (const std::exception&) {
    // The entries filled so far stay.
  }
}

namespace {

LOGFONT MakeLogFont(int height, bool bold, bool italic, bool underline, bool strikeOut, const QString& face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = bold ? 700 : 400;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfStrikeOut = strikeOut ? 1 : 0;
  lf.lfCharSet = 1;
  SetLogFontFaceName(lf, face);
  return lf;
}

} // namespace

LOGFONT FontToLogFont(const plat::TFont& font) {
  return MakeLogFont(font.Height, font.Bold(), font.Italic(), font.Underline(), font.StrikeOut(), font.Name);
}

LOGFONT FontToLogFont(const TVornFont& font) {
  // The stored code becomes a set of flags; each mask below picks one, and a nonzero result counts
  // as true in the bool parameter.
  const int style = FontStyleFromCode(font.StyleCode);
  return MakeLogFont(font.Height, style & plat::fsBold, style & plat::fsItalic, style & plat::fsUnderline,
                     style & plat::fsStrikeOut, font.Name);
}

} // namespace shell
