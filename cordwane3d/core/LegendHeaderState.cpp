#include "LegendHeaderState.h"

#include "Database.h"
#include "model/SectionTableHelpers.h"
#include "StateTable.h"

namespace fence3d {

namespace {

const QString kLegendState = QStringLiteral("LegendState");
const QString kHeaderState = QStringLiteral("HeaderState");

// The look columns of a stratum and the keys the shared look parameters
// give their values under.
const std::pair<const char*, const char*> kLookColumns[] = {
    {"StrataName", "S"}, {"StrataType", "T"}, {"Description", "Desc"}, {"Color1", "C1"},  {"Color2", "C2"},
    {"Pattern", "Pat"},  {"Library", "Lib"},  {"StretchFactor", "SF"},  {"UseCurveFit", "CF"},
    {"MultipleSegments", "MS"}, {"BPColor", "BPC"}, {"BPWidth", "BPW"}, {"BPStyle", "BPS"},
    {"BBPColor", "BBPC"},       {"BBPWidth", "BBPW"}, {"BBPStyle", "BBPS"},
};

StrataKind KindOfCode(int code) {
  const int low = code & 0xFF;
  return low <= StrataStruct::GroundSurface ? StrataKind(low) : StrataStruct::Layer;
}

TVornPen ReadPen(const plat::Query& q, const QString& prefix, TVornPen pen) {
  pen.Color = TColor(StateTable::Integer(q, prefix + QStringLiteral("Color"), pen.Color));
  pen.Width = StateTable::Integer(q, prefix + QStringLiteral("Width"), pen.Width);
  pen.Style = std::uint8_t(StateTable::Integer(q, prefix + QStringLiteral("Style"), pen.Style));
  return pen;
}

} // namespace

LegendHeaderState::LegendHeaderState(plat::Database& projectDb, QString projectId)
    : db_(projectDb), projectId_(std::move(projectId)) {}

QString LegendHeaderState::LegendStateSql() {
  return QStringLiteral(
      "CREATE TABLE LegendState (ProjectID TEXT (100), StrataName TEXT (200), StrataType LONG, Description MEMO, "
      "Color1  LONG, Color2  LONG, Pattern LONG, StretchFactor DOUBLE, Library TEXT (200), UseCurveFit BIT, "
      "MultipleSegments BIT,  BPStyle LONG, BPWidth  LONG, BPColor  LONG, BBPStyle LONG, BBPWidth LONG, BBPColor "
      "LONG, IndexForDrawing LONG, IndexForLegend LONG )");
}

QString LegendHeaderState::HeaderStateSql() {
  return QStringLiteral("CREATE TABLE HeaderState (ProjectID TEXT (100), HeaderType TEXT (100), HeaderValue TEXT (100) )");
}

void LegendHeaderState::LoadLegendState(std::vector<StrataStruct>& legend) {
  StateTable table(db_, kLegendState, LegendStateSql());
  table.Ensure();
  legend.clear();
  for (auto q = table.ProjectRows(projectId_); !q->Eof(); q->Next()) {
    StrataStruct s;
    s.StrataName = StateTable::Text(*q, QStringLiteral("StrataName"), s.StrataName);
    // The section tables' convention: hidden exactly when -1 is stored.
    s.Hidden = StateTable::Integer(*q, QStringLiteral("IndexForDrawing"), 0) == -1;
    s.IndexForLegend = StateTable::Integer(*q, QStringLiteral("IndexForLegend"), s.IndexForLegend);
    s.Description = StateTable::Text(*q, QStringLiteral("Description"), s.Description);
    s.StrataType = KindOfCode(StateTable::Integer(*q, QStringLiteral("StrataType"), int(s.StrataType)));
    s.Color1 = TColor(StateTable::Integer(*q, QStringLiteral("Color1"), s.Color1));
    s.Color2 = TColor(StateTable::Integer(*q, QStringLiteral("Color2"), s.Color2));
    s.Pattern = StateTable::Integer(*q, QStringLiteral("Pattern"), s.Pattern);
    s.StretchFactor = StateTable::Number(*q, QStringLiteral("StretchFactor"), s.StretchFactor);
    s.Library = StateTable::Text(*q, QStringLiteral("Library"), s.Library);
    s.UseCurveFit = StateTable::Boolean(*q, QStringLiteral("UseCurveFit"), s.UseCurveFit);
    s.MultipleSegments = StateTable::Boolean(*q, QStringLiteral("MultipleSegments"), s.MultipleSegments);
    s.BP = ReadPen(*q, QStringLiteral("BP"), s.BP);
    s.BBP = ReadPen(*q, QStringLiteral("BBP"), s.BBP);
    legend.push_back(std::move(s));
  }
}

void LegendHeaderState::LoadHeaderState(std::vector<SFenceHeader>& headers,
                                        const std::vector<STitleHeaders>& templateLines) {
  StateTable table(db_, kHeaderState, HeaderStateSql());
  table.Ensure();
  auto q = table.ProjectRows(projectId_);
  headers.clear();
  for (; !q->Eof(); q->Next())
    headers.push_back({StateTable::Text(*q, QStringLiteral("HeaderType"), QString()),
                       StateTable::Has(*q, QStringLiteral("HeaderValue")) ? q->AsString(QStringLiteral("HeaderValue"))
                                                                          : QString()});
  if (headers.empty())
    for (const STitleHeaders& line : templateLines) headers.push_back({line.Header, QString()});
}

void LegendHeaderState::SaveLegendState(const std::vector<StrataStruct>& legend) {
  StateTable table(db_, kLegendState, LegendStateSql());
  table.Ensure();
  std::vector<QVariantMap> rows;
  for (const StrataStruct& s : legend) {
    const QVariantMap look = sectiontables::StrataLookParams(s);
    QVariantMap row;
    for (const auto& [column, key] : kLookColumns) row.insert(QLatin1String(column), look.value(QLatin1String(key)));
    row.insert(QStringLiteral("IndexForDrawing"), s.Hidden);
    row.insert(QStringLiteral("IndexForLegend"), s.IndexForLegend);
    rows.push_back(std::move(row));
  }
  table.Rewrite(projectId_, rows);
}

void LegendHeaderState::SaveHeaderState(const std::vector<SFenceHeader>& headers) {
  StateTable table(db_, kHeaderState, HeaderStateSql());
  table.Ensure();
  std::vector<QVariantMap> rows;
  for (const SFenceHeader& h : headers)
    rows.push_back({{QStringLiteral("HeaderType"), h.Type}, {QStringLiteral("HeaderValue"), h.Value}});
  table.Rewrite(projectId_, rows);
}

} // namespace fence3d
