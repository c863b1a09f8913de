#pragma once
// Small helpers the map's storage units share.
#include "Database.h"

#include <QString>
#include <QStringList>
#include <exception>

namespace mapwerk::storage {

bool FileExists(const QString& file);
// Points the connection at the file and opens it when the file exists;
// otherwise closes it and leaves it on the missing name, so that no later
// use reaches a file it held before or makes a new database. True when open.
bool Connect(plat::Database& db, const QString& file);
// The failure's class name followed directly by its message.
QString FailureText(const std::exception& e);
// An error box with an OK button; while a list collects the failures of a
// save (SetFailureCollector), the text goes to the list instead.
void ErrorBox(const QString& text);
// Makes `collector` (none: nullptr) the list that ErrorBox fills instead of
// showing its boxes; returns the one that collected before.
QStringList* SetFailureCollector(QStringList* collector);
// The box for a failure that ended a whole load, save or refresh.
void ReportUnhandled(const std::exception& e);

} // namespace mapwerk::storage
