/*
 * Lets the user choose which data series each of three column slots shows, with one list per slot
 * or two for the double kinds. EditColumnTypes picks the dialog by kind key, fills it with copies
 * and runs it modally. On showing, FormActivate gathers the series names from the boreholes,
 * enables the slots whose kind matches and records the text put in each list. OK compares the
 * lists with those recorded texts and writes only the changed ones to Options, which goes back to
 * the caller after mrOk.
 */
#include "ColumnTypeFormBase.h"

#include "TextColumnTypeForm.h"
#include "TextDoubleColumnTypeForm.h"

#include "DialogButtons.h"
#include "Dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>

namespace {

struct KindEntry {
  const char* key;
  const char* slotKind;
};
// Pairs each kind key with the slot kind text that FormActivate compares with the template's
// slots. A new kind also needs a branch in SeriesRowsFromLogs, or its lists stay empty.
constexpr KindEntry kKinds[] = {
    {"TEXT", "Text"},
    {"SAMPLEOTHER", "Sample Other"},
    {"GEOPHYSICAL", "Geophysical Log"},
    {"GRAPH", "Graph"},
    {"BARGRAPH", "Bar Graph"},
    {"DOUBLE GEOPHYSICAL", "Double Geophysical Log"},
    {"DOUBLE GRAPH", "Double Graph"},
};

// Captions the menu commands give the single dialog.
QString captionOfKey(const QString& key) {
  if (key == QLatin1String("TEXT")) return QStringLiteral("Remark Columns");
  if (key == QLatin1String("SAMPLEOTHER")) return QStringLiteral("Sample Other Columns");
  if (key == QLatin1String("GEOPHYSICAL")) return QStringLiteral("Geophysical Columns");
  if (key == QLatin1String("GRAPH")) return QStringLiteral("Graph Columns");
  if (key == QLatin1String("BARGRAPH")) return QStringLiteral("Bar Graph Columns");
  return {};
}

// Returns a reference into the options, so callers read and assign through the same call. Slots
// count from 0, and any value other than 0 or 1 lands on the third field.
QString& remarkType(DataOptions& o, int slot) {
  switch (slot) {
  case 0: return o.RemarkType1;
  case 1: return o.RemarkType2;
  default: return o.RemarkType3;
  }
}
QString& secondRemarkType(DataOptions& o, int slot) {
  switch (slot) {
  case 0: return o.RemarkType11;
  case 1: return o.RemarkType22;
  default: return o.RemarkType33;
  }
}

QComboBox* makeList(QWidget* parent, const QString& name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  // Editable, so a stored name that the boreholes do not offer can still be shown and kept.
  // NoInsert stops Enter from adding typed text to the list.
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumWidth(160);
  return box;
}

void fillList(QComboBox* box, const QStringList& names, const QString& text) {
  box->clear();
  box->addItems(names);
  // Set last, because adding items to an empty combo box selects the first one and would leave its
  // name in the edit field.
  box->setEditText(text);
}

} // namespace

QString SlotKindOfKey(const QString& kindKey) {
  for (const KindEntry& k : kKinds)
    if (kindKey == QLatin1String(k.key)) return QLatin1String(k.slotKind);
  return {};
}

bool IsDoubleKindKey(const QString& kindKey) {
  return kindKey == QLatin1String("DOUBLE GEOPHYSICAL") || kindKey == QLatin1String("DOUBLE GRAPH");
}

std::vector<SSeriesRow> SeriesRowsFromLogs(const QString& kindKey, const std::vector<hole>& holes) {
  std::vector<SSeriesRow> rows;
  // Walks the boreholes and then their graphs, keeping those whose type number matches; the three
  // graph kinds differ only in that number.
  auto graphsOfType = [&](int type) {
    for (const hole& h : holes)
      for (const SLogGraph& g : h.LogGraphs)
        if (g.GraphType == type) rows.push_back({h.BoreholeNumber, g.GraphName});
  };
  if (kindKey == QLatin1String("TEXT")) {
    for (const hole& h : holes)
      for (const SLogText& t : h.LogTexts) rows.push_back({h.BoreholeNumber, t.RemarkType});
  } else if (kindKey == QLatin1String("SAMPLEOTHER")) {
    for (const hole& h : holes)
      for (const QString& type : h.SampleTextTypes) rows.push_back({h.BoreholeNumber, type});
  } else if (kindKey == QLatin1String("GEOPHYSICAL") || kindKey == QLatin1String("DOUBLE GEOPHYSICAL")) {
    for (const hole& h : holes)
      for (const SGeophysicData& g : h.LogGeophysics) rows.push_back({h.BoreholeNumber, g.LogName});
  } else if (kindKey == QLatin1String("GRAPH")) {
    graphsOfType(4);
  } else if (kindKey == QLatin1String("BARGRAPH")) {
    graphsOfType(22);
  } else if (kindKey == QLatin1String("DOUBLE GRAPH")) {
    graphsOfType(15);
  }
  // An unknown key matches no branch and gives an empty list.
  return rows;
}

QStringList DistinctSeriesNames(const std::vector<SSeriesRow>& rows, const std::vector<hole>& holes) {
  QStringList names;
  for (const SSeriesRow& row : rows) {
    // A row whose borehole is not in the list is skipped. FormActivate passes the same boreholes
    // that produced the rows, so there the test lets every row through.
    const QString number = row.BoreholeNumber.trimmed();
    bool inSection = false;
    for (const hole& h : holes)
      if (h.BoreholeNumber.trimmed() == number) {
        inSection = true;
        break;
      }
    if (!inSection) continue;
    const QString value = row.Value.trimmed();
    bool listed = false;
    for (const QString& n : names)
      if (n.trimmed() == value) {
        listed = true;
        break;
      }
    // Stores the untrimmed spelling. With "GR " followed by "GR", only "GR " is listed, trailing
    // space included.
    if (!listed) names.push_back(row.Value);
  }
  return names;
}

// ---- type dialogs ---------------------------------------------------------

TColumnTypeFormBase::TColumnTypeFormBase(QWidget* owner) : QDialog(owner) {}

void TColumnTypeFormBase::SetSlotKinds(const SFence& fence) {
  SlotKinds = {fence.SlotKind(0), fence.SlotKind(1), fence.SlotKind(2)};
}

// Has to run before the dialog is shown, since FormActivate uses the labels and first lists
// without a null check. In the single form second_ stays null, and that is how the other methods
// tell the two forms apart. The captions of the double form take grid row 0 and push the lists
// down by one row.
void TColumnTypeFormBase::buildControls(bool twoColumns) {
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  if (twoColumns) {
    label1_ = new QLabel(QStringLiteral("Graph1"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(QStringLiteral("Graph2"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(label1_, 0, 1);
    grid->addWidget(label2_, 0, 2);
    row = 1;
  }
  for (int k = 0; k < 3; ++k) {
    const QString digit = QString::number(k + 1);
    ColLabel[std::size_t(k)] = new QLabel(QStringLiteral("Column ") + digit, this);
    ColLabel[std::size_t(k)]->setObjectName(QStringLiteral("ColLabel") + digit);
    ColumnBox[std::size_t(k)] = makeList(this, QStringLiteral("ColumnBox") + digit);
    grid->addWidget(ColLabel[std::size_t(k)], row + k, 0);
    grid->addWidget(ColumnBox[std::size_t(k)], row + k, 1);
    if (twoColumns) {
      // The digit is doubled for the second list, so slot 1 has ColumnBox1 and ColumnBox11.
      second_[std::size_t(k)] = makeList(this, QStringLiteral("ColumnBox") + digit + digit);
      grid->addWidget(second_[std::size_t(k)], row + k, 2);
    }
  }
  outer->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CANCELBtn = MakeDialogButton(QStringLiteral("Cancel"), "CANCELBtn", this);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CANCELBtn);
  outer->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CANCELBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TColumnTypeFormBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Refilling the lists then would discard what the user has typed.
  if (!event->spontaneous()) FormActivate();
}

void TColumnTypeFormBase::FormActivate() {
  Names = DistinctSeriesNames(SeriesRowsFromLogs(Kind, Holes), Holes);
  const QString slotKind = SlotKindOfKey(Kind);
  for (int k = 0; k < 3; ++k) {
    const std::size_t i = std::size_t(k);
    // A slot is offered only if its kind text equals that of the key. With key "GRAPH" and slots
    // "Graph", "Text", "Graph", the first and third are enabled. An unknown key gives an empty
    // kind and disables all three, even where a slot kind is empty too.
    const bool ofKind = !slotKind.isEmpty() && SlotKinds[i] == slotKind;
    ColLabel[i]->setEnabled(ofKind);
    ColumnBox[i]->setEnabled(ofKind);
    if (second_[i]) second_[i]->setEnabled(ofKind);
    if (!ofKind) continue;
    if (!second_[i]) {
      // The single form shows the stored name even when the boreholes offer no series, whereas the
      // double form below shows blanks in that case.
      shown_[i] = remarkType(Options, k);
    } else {
      const bool any = !Names.isEmpty();
      shown_[i] = any ? remarkType(Options, k) : QString();
      shownSecond_[i] = any ? secondRemarkType(Options, k) : QString();
      fillList(second_[i], Names, shownSecond_[i]);
    }
    fillList(ColumnBox[i], Names, shown_[i]);
  }
}

// A list still showing the text it was filled with (an empty one, when the
// boreholes have no series of the kind) leaves its field as stored.
void TColumnTypeFormBase::OKBtnClick() {
  for (int k = 0; k < 3; ++k) {
    const std::size_t i = std::size_t(k);
    // Being enabled carries the kind test over from FormActivate, so slots of another kind are
    // never written. If the list was filled with "GR" and now reads "SP", the field becomes "SP";
    // a text the user has cleared is stored as empty.
    if (ColumnBox[i]->isEnabled() && ColumnBox[i]->currentText() != shown_[i])
      remarkType(Options, k) = ColumnBox[i]->currentText();
    if (second_[i] && second_[i]->isEnabled() && second_[i]->currentText() != shownSecond_[i])
      secondRemarkType(Options, k) = second_[i]->currentText();
  }
  accept();
}

// Drops only the list of names. Holes and Options must survive closing, because EditColumnTypes
// reads them afterwards.
void TColumnTypeFormBase::FormClose() { Names.clear(); }

// QDialog sends both accept and reject through done, so this one override covers OK, Cancel and
// Esc.
void TColumnTypeFormBase::done(int result) {
  FormClose();
  QDialog::done(result);
}

bool EditColumnTypes(QWidget* parent, const QString& kindKey, const SFence& fence, std::vector<hole>& boreholes,
                     DataOptions& options) {
  std::unique_ptr<TColumnTypeFormBase> form;
  if (IsDoubleKindKey(kindKey)) {
    form = std::make_unique<TTextDoubleColumnTypeForm>(parent);
  } else {
    form = std::make_unique<TTextColumnTypeForm>(parent);
    form->setWindowTitle(captionOfKey(kindKey));
  }
  // All of these must be set before ShowModal, because showing the dialog runs FormActivate, which
  // reads them.
  form->Holes = boreholes;
  form->Options = options;
  form->Kind = kindKey;
  form->SetSlotKinds(fence);
  // Any result other than OK leaves the caller's boreholes and options untouched, as only the
  // copies were edited.
  if (plat::ShowModal(*form) != plat::mrOk) return false;
  boreholes = form->Holes;
  options = form->Options;
  return true;
}
