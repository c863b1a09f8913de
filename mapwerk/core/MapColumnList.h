#pragma once
// The map's list of a dataset's column names. It behaves like the main
// program's column list, except that building it never fails: a dataset
// that cannot be opened gives an empty list (every optional column then
// counts as missing) and is left closed.
#include "ColumnListClass.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace plat {
class Query;
}

namespace mapwerk {

class TMapColumnList {
public:
  explicit TMapColumnList(plat::Query& dataset);

  bool ColumnExists(const QString& name) const { return list_ && list_->ColumnExists(name); }
  QStringList Columns() const { return list_ ? list_->Columns() : QStringList(); }

  static QString StringOrDefault(const QString& text, const QString& def) {
    return ::TColumnListClass::StringOrDefault(text, def);
  }
  static QString FieldOrDefault(const QString& text, const QString& def) {
    return ::TColumnListClass::FieldOrDefault(text, def);
  }
  static float IntToFloat(float value, float def) { return ::TColumnListClass::IntToFloat(value, def); }

private:
  std::optional<::TColumnListClass> list_;
};

} // namespace mapwerk
