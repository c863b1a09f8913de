// The column data-type dialogs and "Customize Text Column".
#include "DialogDriver.h"
#include "RadioGroup.h"
#include "ScopedAnswerers.h"
#include "coldialogs/FontButton.h"
#include "coldialogs/ColumnTypeFormBase.h"
#include "coldialogs/TextColumnForm.h"
#include "coldialogs/TextColumnTypeForm.h"
#include "coldialogs/TextDoubleColumnTypeForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace coldlg;

namespace {

// The number is kept exactly as given, blanks included; several tests pass padded numbers to
// exercise the matching.
hole makeHole(const QString& number) {
  hole h;
  h.BoreholeNumber = number;
  return h;
}

SLogText remark(const QString& type) {
  SLogText t;
  t.RemarkType = type;
  return t;
}
// The type decides which kind of column offers the graph. By the expectations below, 4 belongs to
// "GRAPH", 22 to "BARGRAPH" and 15 to "DOUBLE GRAPH", while 7 is offered by none of the kinds
// tested.
SLogGraph graph(const QString& name, int type) {
  SLogGraph g;
  g.GraphName = name;
  g.GraphType = type;
  return g;
}
SGeophysicData geophysics(const QString& name) {
  SGeophysicData g;
  g.LogName = name;
  return g;
}

// Two boreholes with a bit of every kind of series.
std::vector<hole> sectionHoles() {
  hole a = makeHole(QStringLiteral("BH-1"));
  // "Notes " here and "Notes" in the second borehole differ only by a trailing blank, so they must
  // come out as one series.
  a.LogTexts = {remark(QStringLiteral("Geology")), remark(QStringLiteral("Notes "))};
  a.SampleTextTypes = {QStringLiteral("Colour"), QStringLiteral("Odour")};
  a.LogGeophysics = {geophysics(QStringLiteral("Gamma"))};
  a.LogGraphs = {graph(QStringLiteral("Moisture"), 4), graph(QStringLiteral("Blows"), 22),
                 graph(QStringLiteral("Pair A"), 15)};
  // The blank after the number must not keep this borehole's series from being found.
  hole b = makeHole(QStringLiteral("BH-2 "));
  b.LogTexts = {remark(QStringLiteral("Notes")), remark(QStringLiteral("Drilling"))};
  b.SampleTextTypes = {QStringLiteral("Odour")};
  b.LogGeophysics = {geophysics(QStringLiteral("Gamma")), geophysics(QStringLiteral("Resistivity"))};
  b.LogGraphs = {graph(QStringLiteral("Moisture "), 4), graph(QStringLiteral("Pair B"), 15),
                 graph(QStringLiteral("Other"), 7)};
  return {a, b};
}

// Returns the entries in list order, so comparing the result checks the order as well as the
// contents.
QStringList items(QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

} // namespace

// Series are listed in the order first met, and a repeat that differs only by outer blanks is
// dropped. For "TEXT" the rows are "Geology", "Notes ", "Notes", "Drilling"; the third repeats the
// second, so three names remain and the first spelling, with its blank, is the one kept.
TEST(ColumnTypeSeries, EachKindOffersTheDistinctSeriesOfTheBoreholesLogs) {
  const std::vector<hole> holes = sectionHoles();
  struct Case {
    const char* key;
    QStringList names;
  };
  const Case cases[] = {
      {"TEXT", {"Geology", "Notes ", "Drilling"}},
      {"SAMPLEOTHER", {"Colour", "Odour"}},
      {"GEOPHYSICAL", {"Gamma", "Resistivity"}},
      {"DOUBLE GEOPHYSICAL", {"Gamma", "Resistivity"}},
      {"GRAPH", {"Moisture"}},
      {"BARGRAPH", {"Blows"}},
      {"DOUBLE GRAPH", {"Pair A", "Pair B"}},
      {"UNKNOWN", {}},
  };
  // SeriesRowsFromLogs picks the rows of one kind and DistinctSeriesNames reduces them to names.
  // An unknown key yields an empty list, not an error.
  for (const Case& c : cases)
    EXPECT_EQ(DistinctSeriesNames(SeriesRowsFromLogs(QLatin1String(c.key), holes), holes), c.names) << c.key;
}

TEST(ColumnTypeSeries, OnlyRowsOfTheSectionsBoreholesCount) {
  // Blanks are ignored on both sides of the match: " BH-1" here meets "BH-1 " in the rows.
  const std::vector<hole> holes{makeHole(QStringLiteral(" BH-1")), makeHole(QStringLiteral("BH-2"))};
  const std::vector<SSeriesRow> rows{{QStringLiteral("BH-9"), QStringLiteral("Elsewhere")},
                                     {QStringLiteral("BH-1 "), QStringLiteral("Fill ")},
                                     {QStringLiteral("BH-2"), QStringLiteral("Fill")},
                                     {QStringLiteral("BH-2"), QStringLiteral("Clay")}};
  // "Elsewhere" goes because BH-9 is not among the holes, and the second "Fill" goes because "Fill
  // " came first.
  EXPECT_EQ(DistinctSeriesNames(rows, holes), (QStringList{QStringLiteral("Fill "), QStringLiteral("Clay")}));
}

TEST(TextColumnTypeForm, OffersItsKindsSlotsAndStoresTheirTextsOnOk) {
  SFence fence;
  // FBoreholeType1 to 3 give the kind of each slot, and RemarkType1 to 3 the series shown in it.
  // Only slots whose kind matches the key passed to EditColumnTypes are enabled, here the first
  // and the third.
  fence.FBoreholeType1 = QStringLiteral("Text ");  // a trailing blank still counts
  fence.FBoreholeType2 = QStringLiteral("Graph");
  fence.FBoreholeType3 = QStringLiteral("Text");
  std::vector<hole> holes = sectionHoles();
  // Slots not assigned below hold the text "EMPTY", which is why the third box shows it and why
  // untouched slots are compared with it.
  DataOptions options;
  options.RemarkType1 = QStringLiteral("Notes");
  options.RemarkType2 = QStringLiteral("Moisture");
  Driver drv;
  drv.scripts["TextColumnTypeForm"] = [&](QDialog& d) {
    auto& form = static_cast<TTextColumnTypeForm&>(d);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Remark Columns"));
    EXPECT_TRUE(form.ColumnBox[0]->isEnabled());
    EXPECT_FALSE(form.ColumnBox[1]->isEnabled());
    EXPECT_FALSE(form.ColLabel[1]->isEnabled());
    EXPECT_TRUE(form.ColumnBox[2]->isEnabled());
    EXPECT_EQ(items(form.ColumnBox[0]), (QStringList{"Geology", "Notes ", "Drilling"}));
    // The box shows the stored name as it was spelled, even though the list entry carries a
    // trailing blank.
    EXPECT_EQ(form.ColumnBox[0]->currentText(), QStringLiteral("Notes"));
    EXPECT_EQ(form.ColumnBox[2]->currentText(), QStringLiteral("EMPTY"));
    // Index 2 is "Drilling", the last of the three entries.
    form.ColumnBox[0]->setCurrentIndex(2);
    // The box is editable, so a name that is not in the list is accepted and stored as typed.
    form.ColumnBox[2]->setEditText(QStringLiteral("Typed"));
    click(d, "OKBtn");
  };
  plat::ScopedAnswerers answer(nullptr, drv.Answerer());
  ASSERT_TRUE(EditColumnTypes(nullptr, QStringLiteral("TEXT"), fence, holes, options));
  EXPECT_EQ(options.RemarkType1, QStringLiteral("Drilling"));
  EXPECT_EQ(options.RemarkType2, QStringLiteral("Moisture"));  // not a text slot
  EXPECT_EQ(options.RemarkType3, QStringLiteral("Typed"));
  // RemarkType11 is the second series of the first slot. Only the double form edits it, so this
  // form must leave it alone.
  EXPECT_EQ(options.RemarkType11, QStringLiteral("EMPTY"));
}

TEST(TextColumnTypeForm, CaptionsFollowTheKindKey) {
  // The captions are compared exactly, including the two blanks in "Double  Column Type".
  const std::pair<const char*, const char*> cases[] = {{"TEXT", "Remark Columns"},
                                                       {"SAMPLEOTHER", "Sample Other Columns"},
                                                       {"GEOPHYSICAL", "Geophysical Columns"},
                                                       {"GRAPH", "Graph Columns"},
                                                       {"BARGRAPH", "Bar Graph Columns"},
                                                       {"DOUBLE GRAPH", "Double  Column Type"},
                                                       {"DOUBLE GEOPHYSICAL", "Double  Column Type"}};
  for (const auto& [key, caption] : cases) {
    // The fence and the holes stay empty because the caption depends on the key alone.
    SFence fence;
    std::vector<hole> holes;
    DataOptions options;
    QString seen;
    Driver drv;
    // The key decides which of the two forms opens, so the same script is registered under both
    // names.
    drv.scripts["TextColumnTypeForm"] = drv.scripts["TextDoubleColumnTypeForm"] = [&](QDialog& d) {
      seen = d.windowTitle();
      click(d, "CANCELBtn");
    };
    plat::ScopedAnswerers answer(nullptr, drv.Answerer());
    EXPECT_FALSE(EditColumnTypes(nullptr, QLatin1String(key), fence, holes, options));
    // The key is printed on failure, since a mismatch would otherwise not say which pair it came
    // from.
    EXPECT_EQ(seen, QLatin1String(caption)) << key;
  }
}

TEST(TextColumnTypeForm, CancelLeavesTheSectionAsItWas) {
  SFence fence;
  // The slot's kind is written "Bar Graph" while the key is "BARGRAPH"; the two spellings have to
  // be matched for the slot to offer "Blows".
  fence.FBoreholeType1 = QStringLiteral("Bar Graph");
  std::vector<hole> holes = sectionHoles();
  DataOptions options;
  Driver drv;
  drv.scripts["TextColumnTypeForm"] = [&](QDialog& d) {
    auto& form = static_cast<TTextColumnTypeForm&>(d);
    EXPECT_EQ(items(form.ColumnBox[0]), QStringList{"Blows"});
    form.ColumnBox[0]->setCurrentIndex(0);
    click(d, "CANCELBtn");
  };
  plat::ScopedAnswerers answer(nullptr, drv.Answerer());
  EXPECT_FALSE(EditColumnTypes(nullptr, QStringLiteral("BARGRAPH"), fence, holes, options));
  // "Blows" was selected in the box, but nothing reaches the options without OK.
  EXPECT_EQ(options.RemarkType1, QStringLiteral("EMPTY"));
}

TEST(TextDoubleColumnTypeForm, StoresBothSeriesOfEachDoubleSlot) {
  SFence fence;
  // Only the second slot is a double graph. The first has no kind set and the third is a double of
  // another kind, so both must stay disabled.
  fence.FBoreholeType2 = QStringLiteral("Double Graph");
  fence.FBoreholeType3 = QStringLiteral("Double Geophysical Log");
  std::vector<hole> holes = sectionHoles();
  DataOptions options;
  // Only the first series of the slot is preset; the second starts as "EMPTY" and is chosen in the
  // script.
  options.RemarkType2 = QStringLiteral("Pair B");
  Driver drv;
  drv.scripts["TextDoubleColumnTypeForm"] = [&](QDialog& d) {
    auto& form = static_cast<TTextDoubleColumnTypeForm&>(d);
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Graph1"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Graph2"));
    EXPECT_FALSE(form.ColumnBox[0]->isEnabled());
    EXPECT_FALSE(form.SecondBox[0]->isEnabled());
    EXPECT_TRUE(form.SecondBox[1]->isEnabled());
    EXPECT_FALSE(form.SecondBox[2]->isEnabled());  // a geophysical slot, not a graph slot
    // The object name repeats the slot number for the second box, in step with RemarkType22, where
    // its value is stored.
    EXPECT_EQ(child<QComboBox>(d, "ColumnBox22"), form.SecondBox[1]);
    EXPECT_EQ(items(form.SecondBox[1]), (QStringList{"Pair A", "Pair B"}));
    EXPECT_EQ(form.ColumnBox[1]->currentText(), QStringLiteral("Pair B"));
    // Index 0 is "Pair A". The first box is left alone, so RemarkType2 keeps "Pair B" and the two
    // series of the slot end up different.
    form.SecondBox[1]->setCurrentIndex(0);
    click(d, "OKBtn");
  };
  plat::ScopedAnswerers answer(nullptr, drv.Answerer());
  ASSERT_TRUE(EditColumnTypes(nullptr, QStringLiteral("DOUBLE GRAPH"), fence, holes, options));
  EXPECT_EQ(options.RemarkType2, QStringLiteral("Pair B"));
  EXPECT_EQ(options.RemarkType22, QStringLiteral("Pair A"));
  EXPECT_EQ(options.RemarkType3, QStringLiteral("EMPTY"));
  EXPECT_EQ(options.RemarkType33, QStringLiteral("EMPTY"));
}

// The lists of an enabled slot show nothing when the boreholes have no
// series of the kind; left so, they keep the slot's stored series.
TEST(TextDoubleColumnTypeForm, WithoutAnySeriesAnEnabledSlotShowsEmptyListsAndKeepsItsSeries) {
  SFence fence;
  fence.FBoreholeType1 = QStringLiteral("Double Geophysical Log");
  // This borehole has a number but no logs, so there are no series to list for any kind.
  std::vector<hole> holes{makeHole(QStringLiteral("BH-1"))};
  DataOptions options;
  Driver drv;
  drv.scripts["TextDoubleColumnTypeForm"] = [&](QDialog& d) {
    auto& form = static_cast<TTextDoubleColumnTypeForm&>(d);
    EXPECT_TRUE(form.ColumnBox[0]->isEnabled());
    // The box is blank here rather than showing "EMPTY", as it does when there are series to
    // offer. OK must not write that blank over the stored name.
    EXPECT_TRUE(form.ColumnBox[0]->currentText().isEmpty());
    EXPECT_TRUE(form.SecondBox[0]->currentText().isEmpty());
    click(d, "OKBtn");
  };
  plat::ScopedAnswerers answer(nullptr, drv.Answerer());
  ASSERT_TRUE(EditColumnTypes(nullptr, QStringLiteral("DOUBLE GEOPHYSICAL"), fence, holes, options));
  EXPECT_EQ(options.RemarkType1, QStringLiteral("EMPTY"));
  EXPECT_EQ(options.RemarkType11, QStringLiteral("EMPTY"));
  EXPECT_EQ(options.RemarkType2, QStringLiteral("EMPTY"));
}

// ---- "Customize Text Column" -------------------------------------------------

TEST(TextColumnForm, ShowsTheCodesAndStoresThemBack) {
  // The first codes are what the slot holds on opening, the button names are what must be down,
  // and the stored codes are what OK must write.
  struct Case {
    const char* kind;
    int orientation, hAlign, vAlign;
    const char* hDown;
    const char* vDown;  // nullptr: none, group disabled
    int storedOrientation, storedHAlign, storedVAlign;
  };
  // Orientation 8 is the first choice and 9 the second. Horizontal codes are 6 left, 1 centre and
  // 2 right; vertical codes are 3 top, 4 middle and 5 bottom. Unknown codes fall to the last
  // choice of each group, so 0, 0, 0 shows the second orientation, right and bottom, and is stored
  // as 9, 2, 5.
  const Case cases[] = {
      {"Text", 8, 6, 3, "LeftAlignBtn", nullptr, 8, 6, 3},  // no vertical button: the stored one stays
      {"N-Value", 9, 1, 3, "CenterAlignBtn", "TopBtn", 9, 1, 3},
      {"Sample Other", 8, 2, 4, "RightAlignBtn", "MiddleBtn", 8, 2, 4},
      {"Sample Recovery", 0, 0, 0, "RightAlignBtn", "BottomBtn", 9, 2, 5},  // unknown codes
  };
  for (const Case& c : cases) {
    // EditTextColumn changes its arguments in place, so each constant case is copied into
    // variables first.
    int orientation = c.orientation, hAlign = c.hAlign, vAlign = c.vAlign;
    TVornFont font{clBlack, 10, QStringLiteral("Arial"), 10, 0};
    Driver drv;
    drv.scripts["TextColumnForm"] = [&](QDialog& d) {
      auto& form = static_cast<TTextColumnForm&>(d);
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Customize Text Column"));
      EXPECT_TRUE(child<QToolButton>(d, c.hDown)->isChecked()) << c.kind;
      EXPECT_EQ(form.VertAlignGroup->isEnabled(), c.vDown != nullptr) << c.kind;
      EXPECT_EQ(form.TopBtn->isEnabled(), c.vDown != nullptr) << c.kind;
      if (c.vDown) {
        EXPECT_TRUE(child<QToolButton>(d, c.vDown)->isChecked()) << c.kind;
      } else {
        // With no vertical button down, OK has no new code to store, and the 3 that came in is
        // what must come out.
        EXPECT_FALSE(form.TopBtn->isChecked() || form.MiddleBtn->isChecked() || form.BottomBtn->isChecked());
      }
      EXPECT_EQ(form.OrientationGroup->ItemIndex(), c.orientation == 8 ? 0 : 1) << c.kind;
      click(d, "OkBtn");
    };
    plat::ScopedAnswerers answer(nullptr, drv.Answerer());
    ASSERT_TRUE(EditTextColumn(nullptr, QLatin1String(c.kind), orientation, hAlign, vAlign, font));
    EXPECT_EQ(orientation, c.storedOrientation) << c.kind;
    EXPECT_EQ(hAlign, c.storedHAlign) << c.kind;
    EXPECT_EQ(vAlign, c.storedVAlign) << c.kind;
  }
}

TEST(TextColumnForm, ControlsAndFontReachTheSlotOnOkOnly) {
  // The same clicks run twice and only the last one differs, so any difference in the results
  // comes from OK or Cancel.
  for (const bool ok : {true, false}) {
    int orientation = 8, hAlign = 6, vAlign = 3;
    TVornFont font{0x0000FF, 10, QStringLiteral("Arial"), 10, 0};
    Driver drv;
    drv.scripts["TextColumnForm"] = [&](QDialog& d) {
      auto& form = static_cast<TTextColumnForm&>(d);
      EXPECT_EQ(form.FontBtn->ButtonFont().Size(), 10);
      // These clicks take the slot from 8, 6, 3 to 9, 2, 4: right, middle and the second
      // orientation.
      form.RightAlignBtn->click();
      form.MiddleBtn->click();
      form.OrientationGroup->Button(1)->click();
      // Opens the font dialog within this script, and its own script accepts it. On the Cancel
      // pass the accepted font must still be discarded with the rest.
      form.FontBtn->click();
      click(d, ok ? "OkBtn" : "CancelBtn");
    };
    // ChooseFont selects the colour from the dialog's own list and fails the test if it is not
    // there, so this has to be one of the listed colours.
    drv.scripts["FontDialog"] = ChooseFont(QStringLiteral("Liberation Sans"), 14, true, plat::RGB(0, 128, 0));
    plat::ScopedAnswerers answer(nullptr, drv.Answerer());
    // The kind matters: for "Text" the vertical buttons are disabled, and a click on a disabled
    // button does nothing.
    EXPECT_EQ(EditTextColumn(nullptr, QStringLiteral("N-Value"), orientation, hAlign, vAlign, font), ok);
    if (ok) {
      EXPECT_EQ(orientation, 9);
      EXPECT_EQ(hAlign, 2);
      EXPECT_EQ(vAlign, 4);
      EXPECT_EQ(font.Size, 14);
      // Style code 1 stands for the bold chosen in the font dialog; the font started with 0.
      EXPECT_EQ(font.StyleCode, 1);
      EXPECT_EQ(font.Name, QStringLiteral("Liberation Sans"));
      EXPECT_EQ(font.Color, plat::RGB(0, 128, 0)) << "the colour chosen in the font dialog";
    } else {
      EXPECT_EQ(orientation, 8);
      EXPECT_EQ(hAlign, 6);
      EXPECT_EQ(vAlign, 3);
      EXPECT_EQ(font, (TVornFont{0x0000FF, 10, QStringLiteral("Arial"), 10, 0}));
    }
  }
}
