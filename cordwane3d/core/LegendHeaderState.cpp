/*
 * Moves the legend's strata and the header lines of one project between memory and two database
 * tables. Each load or save first calls Ensure on its table, built from the table's name and its
 * CREATE statement. Loads go row by row, check values against the limits below and collect what
 * they reject in the shared Ignored list, so a bad value costs its own field and not the row.
 * Saves build the full set of rows first and hand it over in one Rewrite.
 */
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

// Only the low byte counts, so 0x102 is read as 2. A low byte past GroundSurface becomes Layer,
// which keeps the cast within the known kinds.
StrataKind KindOfCode(int code) {
  const int low = code & 0xFF;
  return low <= StrataStruct::GroundSurface ? StrataKind(low) : StrataStruct::Layer;
}

// What the stored rows may hold; a value beyond is ignored (the entry keeps
// a new stratum's value) and named once.
constexpr int kMaxLegendRows = 2000;
constexpr int kMaxHeaderRows = 1000;
constexpr int kMaxHeaderText = 255;
// Three colour bytes; a value with anything in the fourth byte is out of range.
constexpr int kMaxColor = 0xFFFFFF;
constexpr int kMaxPenWidth = 100;
constexpr int kMaxPattern = 100000;
constexpr double kMaxStretch = 1000.0;

// The prefix picks the columns: BP reads BPColor, BPWidth and BPStyle. The pen passed in supplies
// the fallback values, so a caller hands over the entry's present pen. Colour and width are
// checked against a range, while the style is only narrowed to a byte.
TVornPen ReadPen(const StateTable& t, const plat::Query& q, const QString& prefix, TVornPen pen, QStringList& ignored) {
  pen.Color = TColor(t.Integer(q, prefix + QStringLiteral("Color"), pen.Color, 0, kMaxColor, ignored));
  pen.Width = t.Integer(q, prefix + QStringLiteral("Width"), pen.Width, 0, kMaxPenWidth, ignored);
  pen.Style = std::uint8_t(StateTable::Integer(q, prefix + QStringLiteral("Style"), pen.Style));
  return pen;
}

} // namespace

LegendHeaderState::LegendHeaderState(plat::Database& projectDb, QString projectId)
    : db_(projectDb), projectId_(std::move(projectId)) {}

// The column names here are repeated as text in LoadLegendState, SaveLegendState and the look
// column table, so a column renamed or added must be changed in all of them.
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

// The caller's list is replaced, not extended, and is emptied only after Ensure, so an exception
// from there leaves it as it was.
void LegendHeaderState::LoadLegendState(std::vector<StrataStruct>& legend) {
  StateTable table(db_, kLegendState, LegendStateSql());
  table.Ensure();
  legend.clear();
  for (auto q = table.ProjectRows(projectId_); !q->Eof(); q->Next()) {
    // Exactly 2000 rows load without a note; a further row sets the note and ends the loop.
    if (int(legend.size()) >= kMaxLegendRows) {
      table.NoteRowsBeyond(kMaxLegendRows, Ignored);
      break;
    }
    // A fresh stratum for each row: its initial values are the fallbacks in the reads below, so
    // nothing carries over from the row before.
    StrataStruct s;
    s.StrataName = StateTable::Text(*q, QStringLiteral("StrataName"), s.StrataName);
    // The section tables' convention: hidden exactly when -1 is stored.
    s.Hidden = StateTable::Integer(*q, QStringLiteral("IndexForDrawing"), 0) == -1;
    // Here -1 is an accepted value, unlike in the other ranged columns, which start at 0.
    s.IndexForLegend =
        table.Integer(*q, QStringLiteral("IndexForLegend"), s.IndexForLegend, -1, kMaxLegendRows, Ignored);
    s.Description = StateTable::Text(*q, QStringLiteral("Description"), s.Description);
    s.StrataType = KindOfCode(StateTable::Integer(*q, QStringLiteral("StrataType"), int(s.StrataType)));
    s.Color1 = TColor(table.Integer(*q, QStringLiteral("Color1"), s.Color1, 0, kMaxColor, Ignored));
    s.Color2 = TColor(table.Integer(*q, QStringLiteral("Color2"), s.Color2, 0, kMaxColor, Ignored));
    s.Pattern = table.Integer(*q, QStringLiteral("Pattern"), s.Pattern, 0, kMaxPattern, Ignored);
    s.StretchFactor = table.Number(*q, QStringLiteral("StretchFactor"), s.StretchFactor, 0.0, kMaxStretch, Ignored);
    s.Library = StateTable::Text(*q, QStringLiteral("Library"), s.Library);
    s.UseCurveFit = StateTable::Boolean(*q, QStringLiteral("UseCurveFit"), s.UseCurveFit);
    s.MultipleSegments = StateTable::Boolean(*q, QStringLiteral("MultipleSegments"), s.MultipleSegments);
    s.BP = ReadPen(table, *q, QStringLiteral("BP"), s.BP, Ignored);
    s.BBP = ReadPen(table, *q, QStringLiteral("BBP"), s.BBP, Ignored);
    legend.push_back(std::move(s));
  }
}

// Stored rows win over the template: its lines are used only when the project has no row at all,
// and then with empty values.
void LegendHeaderState::LoadHeaderState(std::vector<SFenceHeader>& headers,
                                        const std::vector<STitleHeaders>& templateLines) {
  StateTable table(db_, kHeaderState, HeaderStateSql());
  table.Ensure();
  auto q = table.ProjectRows(projectId_);
  // Emptied after the query is open, so an exception while opening it leaves the old headers in
  // place.
  headers.clear();
  for (; !q->Eof(); q->Next()) {
    if (int(headers.size()) >= kMaxHeaderRows) {
      table.NoteRowsBeyond(kMaxHeaderRows, Ignored);
      break;
    }
    SFenceHeader h{StateTable::Text(*q, QStringLiteral("HeaderType"), QString()),
                   StateTable::Has(*q, QStringLiteral("HeaderValue")) ? q->AsString(QStringLiteral("HeaderValue"))
                                                                      : QString()};
    // A header line is a line of the title bar.
    for (QString* text : {&h.Type, &h.Value})
      if (text->size() > kMaxHeaderText) {
        // A text of 255 characters passes; one of 256 is emptied rather than cut, and its row
        // stays so that the other text and the line's place survive.
        text->clear();
        // Named once however many texts are too long, also over repeated loads, because Ignored
        // outlives the call.
        if (!Ignored.contains(QStringLiteral("HeaderState texts"))) Ignored << QStringLiteral("HeaderState texts");
      }
    headers.push_back(std::move(h));
  }
  // An empty result is filled from the template, so the header list is empty only if the template
  // has no lines either.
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
    // The look parameters use short keys, such as C1 for Color1, and the pair table translates
    // them. A key missing there would put an invalid QVariant in the column without any error.
    for (const auto& [column, key] : kLookColumns) row.insert(QLatin1String(column), look.value(QLatin1String(key)));
    // These two are not taken from the look parameters, so they are added by hand.
    row.insert(QStringLiteral("IndexForDrawing"), s.Hidden);
    row.insert(QStringLiteral("IndexForLegend"), s.IndexForLegend);
    rows.push_back(std::move(row));
  }
  table.Rewrite(projectId_, rows);
}

// Writes the lines in list order with type and value only; the project id goes to Rewrite
// separately.
void LegendHeaderState::SaveHeaderState(const std::vector<SFenceHeader>& headers) {
  StateTable table(db_, kHeaderState, HeaderStateSql());
  table.Ensure();
  std::vector<QVariantMap> rows;
  for (const SFenceHeader& h : headers)
    rows.push_back({{QStringLiteral("HeaderType"), h.Type}, {QStringLiteral("HeaderValue"), h.Value}});
  table.Rewrite(projectId_, rows);
}

} // namespace fence3d
