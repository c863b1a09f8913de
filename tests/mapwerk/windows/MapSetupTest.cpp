// The map's setup dialogs and commands: Well Data, Location Map Setup, the
// symbol font and margins dialogs, page setup.
#include "DataMod.h"
#include "Dialogs.h"
#include "LocationMapForm.h"
#include "LocationMapGridForm.h"
#include "MarginsSetupForm.h"
#include "NewBoreholeForm.h"
#include "FloatEdit.h"
#include "PenStyleForm.h"
#include "RadioGroup.h"
#include "ScopedAnswerers.h"
#include "SymbolFontForm.h"
#include "WellDataForm.h"
#include "WellSymbolForm.h"
#include "model/DatabaseSchema.h"
#include "TestSupport.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QAbstractButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace mapwerk;

namespace {

// ---- Well Data --------------------------------------------------------

class WellDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = cwtest::TempDir("welldata");
    current.ProjectNumber = QStringLiteral("P1");
    current.Directory = folder;
    // The dialog gets just the project number and the directory from `current`, so this name has
    // to be the one it forms from them: "P1" followed by "lodrin.mdb".
    path = QDir(folder).filePath(QStringLiteral("P1lodrin.mdb"));
    schema::CreateLogDatabase(path);
  }
  // Unit code 1 is shown as "m" and 0 as "ft". The symbol is stored as its character code, so 'A'
  // goes in as 65.
  void addRow(const QString& id, double x, double depth, int symbol, int depthUnits, int elevUnits) {
    plat::Database db(path);
    schema::InsertRow(db, QStringLiteral("Borehole"),
                      {{"ProjectNumber", "P1"}, {"BoreholeNumber", id}, {"X-Coord", x}, {"Y-Coord", 20.0},
                       {"Depth", depth}, {"Elevation", 100.0}, {"WellSymbol", symbol}, {"DepthUnits", depthUnits},
                       {"ElevUnits", elevUnits}});
  }
  struct Row {
    double x = 0, depth = 0;
    int symbol = 0;
    QString project;
  };
  // Reads the table over a connection of its own, so the tests see what was stored and not what
  // the form holds. Keys are case-sensitive: "X9" and "x9" stay two entries.
  std::map<QString, Row> rows() {
    plat::Database db(path);
    plat::Query q(&db, QStringLiteral("SELECT * FROM Borehole"));
    q.Open();
    std::map<QString, Row> out;
    for (q.First(); !q.Eof(); q.Next())
      out[q.AsString("BoreholeNumber")] = {q.AsFloat("X-Coord"), q.AsFloat("Depth"), q.AsInteger("WellSymbol"),
                                           q.AsString("ProjectNumber")};
    return out;
  }
  // Runs the dialog; `work` plays the user on the shown form.
  int run(const std::function<void(TWellDataForm&)>& work) {
    // Messages are recorded and answered with OK. The form's answer is mrNone, which leaves the
    // closing to the button that `work` clicks.
    plat::ScopedAnswerers answer(
        [this](const plat::MessageRequest& r) {
          messages.push_back(r);
          return plat::IDOK;
        },
        [&work](QDialog& d) {
          work(dynamic_cast<TWellDataForm&>(d));
          return plat::mrNone;
        });
    return RunWellDataDialog(current, TPrefer{});
  }
  static void set(TWellDataForm& f, int row, int column, const QString& text) {
    if (!f.Grid->item(row, column)) f.Grid->setItem(row, column, new QTableWidgetItem);
    f.Grid->item(row, column)->setText(text);
  }
  static QString cell(TWellDataForm& f, int row, int column) {
    return f.Grid->item(row, column) ? f.Grid->item(row, column)->text() : QString();
  }

  QString folder, path;
  TCurrentDb current;
  std::vector<plat::MessageRequest> messages;
};

TEST_F(WellDataTest, LoadsRowsAndSavesUpdatesAndAppends) {
  addRow("BH1", 10.0, 30.0, 'A', 1, 1);
  addRow("BH2", 1.0, 100.0, 'C', 0, 1);
  const int result = run([](TWellDataForm& f) {
    ASSERT_EQ(f.Grid->rowCount(), 2);
    EXPECT_EQ(cell(f, 0, 0), "BH1");
    EXPECT_EQ(cell(f, 0, 4), "m");
    EXPECT_EQ(cell(f, 1, 4), "ft");
    EXPECT_EQ(cell(f, 1, 6), "m");
    EXPECT_EQ(cell(f, 0, 7), "A");
    EXPECT_FALSE(f.Grid->item(0, 4)->flags() & Qt::ItemIsEditable);
    // The unit cells cannot be selected: moving onto one goes on past it.
    f.Grid->setCurrentCell(0, 3);
    // Columns 4 and 6 hold the units. Where the cursor ends depends on its direction: from 3 to 4
    // it goes on to 5, and from 7 to 6 it also goes on to 5.
    f.Grid->setCurrentCell(0, 4);
    EXPECT_EQ(f.Grid->currentColumn(), 5);
    f.Grid->setCurrentCell(0, 7);
    f.Grid->setCurrentCell(0, 6); // going left
    EXPECT_EQ(f.Grid->currentColumn(), 5);
    set(f, 0, 1, QLocale().toString(15.5));
    set(f, 0, 7, "B");
    set(f, 1, 0, "BH3"); // a changed ID is appended, the old row stays
    f.OkBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_TRUE(messages.empty());
  auto r = rows();
  // Two rows became three: BH1 was updated in place, BH2 kept its old values, and the row renamed
  // to BH3 was added with the rest of BH2's data.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_DOUBLE_EQ(r["BH1"].x, 15.5);
  EXPECT_EQ(r["BH1"].symbol, 'B');
  EXPECT_DOUBLE_EQ(r["BH1"].depth, 30.0);
  EXPECT_DOUBLE_EQ(r["BH2"].x, 1.0);
  EXPECT_DOUBLE_EQ(r["BH3"].depth, 100.0 * 0.3048); // feet shown, elevation in metres
  EXPECT_EQ(r["BH3"].project, "P1");
  EXPECT_EQ(r["BH3"].symbol, 'C');
}

TEST_F(WellDataTest, StepButtonsMoveThroughTheRowsAndKeepTheColumn) {
  for (const char* id : {"BH1", "BH2", "BH3"}) addRow(id, 1.0, 10.0, 'A', 1, 1);
  run([](TWellDataForm& f) {
    ASSERT_EQ(f.Grid->rowCount(), 3);
    EXPECT_EQ(f.StartBtn->toolTip(), "Display first line");
    EXPECT_EQ(f.EndBtn->toolTip(), "Display last line");
    // The dialog offers no row insertion or deletion.
    EXPECT_TRUE(f.InsertBtn->isHidden());
    EXPECT_TRUE(f.DeleteBtn->isHidden());
    f.Grid->setCurrentCell(1, 2);
    // The steps run on from row 1: End goes to 2 and Next stays there, Prev goes to 1, Start to 0
    // and Prev stays there, Next goes to 1. Both ends stop the cursor without wrapping round.
    const struct {
      QAbstractButton* button;
      int row;
    } steps[] = {{f.EndBtn, 2}, {f.NextBtn, 2}, {f.PrevBtn, 1}, {f.StartBtn, 0}, {f.PrevBtn, 0}, {f.NextBtn, 1}};
    for (const auto& step : steps) {
      step.button->click();
      EXPECT_EQ(f.Grid->currentRow(), step.row) << step.button->objectName().toStdString();
      EXPECT_EQ(f.Grid->currentColumn(), 2);
    }
    f.CancelBtn->click();
  });
}

TEST_F(WellDataTest, FailingSaveWritesNothingReportsAndStaysOpen) {
  addRow("BH1", 10.0, 30.0, 'A', 1, 1);
  addRow("BH2", 1.0, 100.0, 'C', 1, 1);
  {
    plat::Database db(path);
    // The appended row repeats BH2's X, which the database then refuses.
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX OneBoreholePerX ON Borehole ([X-Coord])"));
  }
  // The first row's change to 99 is acceptable by itself; the second goes in as BH3 with X 1,
  // which BH2 still holds. Both belong to one save, so the refusal must take back the first.
  const int result = run([](TWellDataForm& f) {
    set(f, 0, 1, "99");
    set(f, 1, 0, "BH3");
    f.OkBtn->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(cell(f, 1, 0), "BH3");
  });
  EXPECT_NE(result, plat::mrOk);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Error - Well Data");
  EXPECT_TRUE(messages[0].text.startsWith("EDatabaseError"));
  auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_DOUBLE_EQ(r["BH1"].x, 10.0); // the update before the failure was undone
}

TEST_F(WellDataTest, RefusesEmptyAndDuplicateIds) {
  // "X9" and "x9" differ only in case and still count as the same ID. They sit at grid rows 1 and
  // 4, which the message counts from one as 2 and 5.
  for (const char* id : {"B1", "X9", "B2", "B3", "x9"}) addRow(id, 1.0, 1.0, 'A', 1, 1);
  run([](TWellDataForm& f) { f.OkBtn->click(); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "The Borehole IDs are not unique. Rows 2 and 5 have the same Borehole Name.");
  EXPECT_EQ(messages[0].caption, "Error - Borehole IDs");
  EXPECT_EQ(messages[0].flags & plat::MB_ICONMASK, unsigned(plat::MB_ICONERROR));

  messages.clear();
  // The grid loads the same five rows again. Emptying the fifth ID also removes the duplicate,
  // which leaves the empty ID as the one thing to refuse.
  const int result = run([](TWellDataForm& f) {
    set(f, 4, 0, "");
    f.OkBtn->click();
  });
  EXPECT_NE(result, plat::mrOk);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "The Borehole ID cannot be of zero length.");
  EXPECT_EQ(rows().count("x9"), 1u);
}

TEST_F(WellDataTest, HeaderNameIsNoDuplicateAndEmptyTableShowsOneRow) {
  // These IDs differ only in case, as X9 and x9 do in the test above, yet they are accepted
  // because they read as the name of the ID column.
  addRow("Borehole ID", 1.0, 1.0, 'A', 1, 1);
  addRow("borehole id", 2.0, 1.0, 'A', 1, 1);
  EXPECT_EQ(run([](TWellDataForm& f) { f.OkBtn->click(); }), plat::mrOk);
  EXPECT_TRUE(messages.empty());

  // A new file has a Borehole table without rows. The grid then shows one blank row, and its empty
  // ID is what OK refuses.
  QFile::remove(path);
  schema::CreateLogDatabase(path);
  run([](TWellDataForm& f) {
    EXPECT_EQ(f.Grid->rowCount(), 1);
    f.OkBtn->click();
  });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "The Borehole ID cannot be of zero length.");
}

TEST_F(WellDataTest, SymbolButtonPicksIntoTheCurrentCell) {
  addRow("BH1", 10.0, 30.0, 200, 1, 1); // a code outside the picker's symbols
  std::vector<int> opened;
  // run() does not fit here: it casts every dialog to TWellDataForm, and the picker would make
  // that cast throw. This answerer is entered again for the picker while the data form is still
  // being handled, so the picker is tested for first.
  plat::ScopedAnswerers answer(nullptr, [&](QDialog& d) {
    if (auto* picker = dynamic_cast<TWellSymbolForm*>(&d)) {
      // The picker has ten symbols to a row, so this number is the symbol's index, and the index
      // plus 43 is its code: row 2, column 4 is 24, code 67, 'C'.
      opened.push_back(picker->SymbolGrid->currentRow() * 10 + picker->SymbolGrid->currentColumn());
      picker->SymbolGrid->setCurrentCell(2, 4);
      picker->OkBtn->click();
      return plat::mrNone;
    }
    auto& f = dynamic_cast<TWellDataForm&>(d);
    f.Grid->setCurrentCell(0, 7);
    EXPECT_TRUE(f.SymbolBtn->isVisibleTo(&f));
    f.SymbolBtn->click();
    EXPECT_EQ(cell(f, 0, 7), QString(QChar(24 + 43)));
    f.Grid->setCurrentCell(0, 1);
    EXPECT_FALSE(f.SymbolBtn->isVisibleTo(&f));
    f.Grid->setCurrentCell(0, 7);
    f.SymbolBtn->click();
    f.OkBtn->click();
    return plat::mrNone;
  });
  EXPECT_EQ(RunWellDataDialog(current, TPrefer{}), plat::mrOk);
  // Code 200 has no symbol, so the picker first opened on index 0; the second time it opened on
  // the 24 just picked.
  EXPECT_EQ(opened, (std::vector<int>{0, 24}));
  EXPECT_EQ(rows()["BH1"].symbol, 24 + 43);
}

TEST(NewBoreholeForm, ShowsTheEntryAndReadsItBack) {
  SNewBorehole entry;
  entry.XCoord = 12.35;
  entry.YCoord = 7.5;
  // Code 45 is '-', index 45 - 43 = 2, so the picker opens at row 0, column 2. Picking row 1,
  // column 3 gives index 13 and code 56, the digit 8.
  entry.SymbolCode = 45;
  int pickerRow = -1, pickerColumn = -1;
  plat::ScopedAnswerers answer(nullptr, [&](QDialog& d) {
    if (auto* picker = dynamic_cast<TWellSymbolForm*>(&d)) {
      pickerRow = picker->SymbolGrid->currentRow();
      pickerColumn = picker->SymbolGrid->currentColumn();
      picker->SymbolGrid->setCurrentCell(1, 3);
      picker->OkBtn->click();
      return plat::mrNone;
    }
    auto& f = dynamic_cast<TNewBoreholeForm&>(d);
    EXPECT_EQ(f.windowTitle(), "New Borehole");
    EXPECT_DOUBLE_EQ(f.XCoord->Value(), 12.35);
    EXPECT_EQ(f.SymbolText->text(), "-");
    f.WellSymbolBtn->click();
    EXPECT_EQ(f.SymbolText->text(), QString(QChar(56)));
    // The spaces round the ID must be gone in the entry, while YCoord is not touched on the form
    // and has to come back as 7.5.
    f.BoreholeID->setText("  BH9 ");
    f.Depth->WriteValue(40.0);
    f.OkBtn->click();
    return plat::mrNone;
  });
  ASSERT_TRUE(RunNewBoreholeForm(entry));
  EXPECT_EQ(pickerRow, 0);
  EXPECT_EQ(pickerColumn, 2);
  EXPECT_EQ(entry.BoreholeID, "BH9");
  EXPECT_EQ(entry.SymbolCode, 56);
  EXPECT_DOUBLE_EQ(entry.Depth, 40.0);
  EXPECT_DOUBLE_EQ(entry.YCoord, 7.5);
}

TEST(WellData, NumbersAndSymbolIndex) {
  // Blank text means 0 and not the fallback, which is for text that is no number. A point and a
  // comma together are refused, so "1.000,5" gives the fallback 7.
  EXPECT_EQ(TWellDataForm::TextToNumber("  ", 7.0), 0.0);
  EXPECT_EQ(TWellDataForm::TextToNumber("abc", 7.0), 7.0);
  EXPECT_EQ(TWellDataForm::TextToNumber(" 12.5 ", 7.0), 12.5);
  EXPECT_EQ(TWellDataForm::TextToNumber("12,5", 7.0), 12.5);  // "," under every locale
  EXPECT_EQ(TWellDataForm::TextToNumber("1.000,5", 7.0), 7.0);
  EXPECT_EQ(SymbolIndexOfCode(43), 0);
  EXPECT_EQ(SymbolIndexOfCode(44), 1);
  // Codes 43 to 122 give indexes 0 to 79, as 122 - 43 = 79; the codes tried outside that range
  // give 0, the first symbol.
  EXPECT_EQ(SymbolIndexOfCode(122), 79);
  EXPECT_EQ(SymbolIndexOfCode(123), 0);
  EXPECT_EQ(SymbolIndexOfCode(0), 0);
}

// ---- Location Map Setup ----------------------------------------------

TMapClass ZoomedMap() {
  // A map zoomed in by 4: the view runs from 400 to 500 while the map reaches from 0 to 1000, so a
  // reset of the view can be told from none.
  TMapClass m;
  m.DrawRect = {0, 0, 600, 600};
  m.ScaleType = 1;
  m.InputUnits = 0;
  m.MapScale = 100.0f;
  m.MinHorValue = 0.0f;
  m.MaxHorValue = 1000.0f;
  m.MinVertValue = 10.0f;
  m.MaxVertValue = 900.0f;
  m.UnitsPerPixel = 0.25;
  m.ZoomFactor = 4.0;
  m.MinHor = 400.0;
  m.MaxHor = 500.0;
  m.HorSpacing = 100.0f;
  m.Grid = 0;
  return m;
}

// Makes the same edits whichever button ends the dialog. The map scale must still be 100 at each
// call, as the form is checked for it.
int RunSetup(TDataMod& doc, TMapImage& panel, bool ok) {
  plat::ScopedAnswerers answer(nullptr, [ok](QDialog& d) {
    auto& f = dynamic_cast<TLocationMapGridForm&>(d);
    EXPECT_DOUBLE_EQ(f.MapScale->Value(), 100.0);
    EXPECT_EQ(f.ScaleLabel->text(), " 1 inch = ");
    EXPECT_EQ(f.PageControl->currentIndex(), 1);
    f.GridGroup->Click(1);
    f.HorSpacing->WriteValue(25.0);
    f.xOffset->WriteValue(-3.9);
    (ok ? f.OkBtn : f.Cancel)->click();
    return plat::mrNone;
  });
  return RunLocationMapSetup(nullptr, doc, panel, IdentityOutputScale());
}

TEST(LocationMapSetup, CancelKeepsTheMapAndOkAppliesAndResetsTheView) {
  TDataMod doc;
  TMapImage panel;
  doc.Map = ZoomedMap();
  doc.CrossSectionObjects.FencePen.Width = 3;
  EXPECT_FALSE(RunSetup(doc, panel, false));
  EXPECT_EQ(doc.Map.Grid, 0);
  EXPECT_FLOAT_EQ(doc.Map.HorSpacing, 100.0f);
  EXPECT_DOUBLE_EQ(doc.Map.ZoomFactor, 4.0);
  EXPECT_DOUBLE_EQ(doc.Map.MinHor, 400.0);

  EXPECT_TRUE(RunSetup(doc, panel, true));
  EXPECT_EQ(doc.Map.Grid, 1);
  EXPECT_FLOAT_EQ(doc.Map.HorSpacing, 25.0f);
  // -3.9 is cut toward zero to -3; rounding would give -4.
  EXPECT_EQ(doc.Map.LabelOffset, -3);
  EXPECT_DOUBLE_EQ(doc.Map.ZoomFactor, 1.0);
  // At 100 feet to the inch one pixel covers 100 divided by the pixels per inch, for example about
  // 1.04 feet at 96.
  EXPECT_DOUBLE_EQ(doc.Map.UnitsPerPixel, 100.0 / ScreenPixelsPerInch()); // feet per inch
  EXPECT_DOUBLE_EQ(doc.Map.BaseUnitsPerPixel, doc.Map.UnitsPerPixel);
  EXPECT_DOUBLE_EQ(doc.Map.MinHor, 0.0);
  EXPECT_DOUBLE_EQ(doc.Map.MaxVert, 900.0);
  EXPECT_EQ(doc.CrossSectionObjects.FencePen.Width, 3);
}

TEST(LocationMapSetup, FitScaleAndExtentWithoutData) {
  TMapClass m;
  TLocationMapGridForm form(nullptr, nullptr, m, plat::TRect{0, 0, 600, 600}, {});
  form.InputUnitsGroup->SetItemIndex(0);
  form.ScaleType->SetItemIndex(1);
  // Without data the fit takes one unit per pixel: the rectangle is 600 pixels wide and the extent
  // from -50 to 550 is 600 units. The scale is then the pixels per inch times 1.0, put through
  // RoundScale.
  form.AutoScaleClick();
  EXPECT_FLOAT_EQ(form.MapData.MinHorValue, -50.0f);
  EXPECT_FLOAT_EQ(form.MapData.MaxHorValue, 550.0f);
  EXPECT_FLOAT_EQ(form.MapData.MinVertValue, -50.0f);
  EXPECT_DOUBLE_EQ(form.MinHorValue->Value(), -50.0);
  EXPECT_FLOAT_EQ(form.MapData.HorSpacing, 10.0f); // 600 wide
  EXPECT_FLOAT_EQ(form.MapData.HorAxisMajTic, 50.0f);
  EXPECT_FLOAT_EQ(form.MapData.MapScale, float(TLocationMapGridForm::RoundScale(ScreenPixelsPerInch() * 1.0)));
}

TEST(LocationMapSetup, ScaleRoundingAndAxisControls) {
  // The larger cases are cut down to two leading digits: 456.7 gives 450, not 460. 45.67 keeps its
  // digits but passes through float, hence 45.67f, and 4.56 loses its fraction.
  struct Case {
    double in, out;
  };
  for (const Case c : {Case{4567.8, 4500.0}, Case{456.7, 450.0}, Case{45.67, double(45.67f)}, Case{4.56, 4.0},
                       Case{1234567.0, 1200000.0}})
    EXPECT_DOUBLE_EQ(TLocationMapGridForm::RoundScale(c.in), c.out) << c.in;

  TMapClass m;
  m.HorAxis = 1;
  m.VertAxis = 0;
  TLocationMapGridForm form(nullptr, nullptr, m, plat::TRect{0, 0, 600, 600}, {});
  // The form is not shown, so its activation is called by hand. One axis switched on is enough to
  // keep the font button enabled; with that one off too, it is disabled.
  form.FormActivate();
  EXPECT_TRUE(form.AxisFontBtn->isEnabled());
  form.HorAxisGroup->Click(0);
  EXPECT_FALSE(form.AxisFontBtn->isEnabled());
  EXPECT_FALSE(form.AxisLineStyleBtn->isEnabled());
  EXPECT_FALSE(form.HorMinTic->isEnabled());
}

// ---- symbol font and margins -----------------------------------------

TEST(SymbolFontDialog, RoundTripKeepsCustomColoursAndCleansSizes) {
  TVornFont normal, selected;
  normal.Color = clBlack;
  normal.Size = 10;
  selected.Color = clBlack;
  selected.Size = 12;
  TPrefer prefs;
  for (int i = 0; i < 16; ++i) prefs.CustomColors[std::size_t(i)] = prefer::DefaultCustomColor(i);
  std::vector<QString> warnings;
  plat::ScopedAnswerers answer(
      [&](const plat::MessageRequest& r) {
        warnings.push_back(r.caption + "|" + r.text);
        return plat::IDOK;
      },
      [](QDialog& d) {
        auto& f = dynamic_cast<TSymbolFontForm&>(d);
        EXPECT_EQ(f.FontSize->currentText(), "10");
        f.OKBtn->click(); // both colours black: refused
        EXPECT_TRUE(f.isVisible());
        f.ColorBtn->click();
        // The colours now differ, so the second OK is accepted. " 14" is read as 14 in spite of
        // the space; 7 is not an offered size, so the selected font keeps its 12.
        f.FontSize->setEditText(" 14");
        f.SelFontSize->setEditText("7");
        f.OKBtn->click();
        return plat::mrNone;
      },
      nullptr,
      [](TColor) -> std::optional<TColor> {
        // Qt keeps the custom colours for the whole program and not for one dialog. Changing one
        // here plays the user editing it, and the form must copy it to the preferences.
        QColorDialog::setCustomColor(3, QColor(0x12, 0x34, 0x56));
        return TColor(0x0000FF);
      });
  ASSERT_TRUE(EditSymbolFonts(normal, selected, prefs));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Warning|The two colors cannot be the same.");
  EXPECT_EQ(normal.Color, 0x0000FF);
  EXPECT_EQ(normal.Size, 14);
  EXPECT_EQ(selected.Color, clBlack);
  EXPECT_EQ(selected.Size, 12);
  // The stored value has blue in the high byte and red in the low one, so red 0x12, green 0x34 and
  // blue 0x56 become 0x563412.
  EXPECT_EQ(prefer::CustomColorValue(prefs.CustomColors[3]), 0x563412);
}

TEST(SymbolFontDialog, TypedSizesOutsideTheListFallBack) {
  struct Case {
    const char* text;
    int normal, selected;
  };
  for (const Case c : {Case{"7", 10, 12}, Case{"22", 10, 12}, Case{"abc", 10, 12}, Case{" 14", 14, 14},
                       Case{"6", 6, 6}, Case{"20", 20, 20}, Case{"-8", 10, 12}}) {
    // Two fallbacks are tried, since a refused text must give back the fallback itself and not a
    // fixed size.
    EXPECT_EQ(TSymbolFontForm::SizeFromText(c.text, 10), c.normal) << c.text;
    EXPECT_EQ(TSymbolFontForm::SizeFromText(c.text, 12), c.selected) << c.text;
  }
}

TEST(MarginsDialog, OkWritesTheMarginsCancelLeavesThem) {
  int left = 3, top = 7, right = 3, bottom = 7;
  {
    plat::ScopedAnswerers answer(nullptr, [](QDialog& d) {
      auto& f = dynamic_cast<TMarginsSetupForm&>(d);
      EXPECT_EQ(MarginsSetupForm, &f);
      EXPECT_EQ(f.TopSpin->value(), 7);
      f.LeftSpin->setValue(0);
      f.TopSpin->setValue(25);
      f.RightSpin->setValue(30); // the up-down stops at 25
      // The lower stop is 0, so -2 becomes 0.
      f.BottomSpin->setValue(-2);
      f.Ok->click();
      return plat::mrNone;
    });
    EXPECT_EQ(RunMarginsSetupDialog(left, top, right, bottom), plat::mrOk);
  }
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 25);
  EXPECT_EQ(right, 25);
  EXPECT_EQ(bottom, 0);
  plat::ScopedAnswerers answer(nullptr, [](QDialog& d) {
    auto& f = dynamic_cast<TMarginsSetupForm&>(d);
    f.LeftSpin->setValue(9);
    f.Cancel->click();
    return plat::mrNone;
  });
  EXPECT_NE(RunMarginsSetupDialog(left, top, right, bottom), plat::mrOk);
  EXPECT_EQ(left, 0);
}

TEST(PageSetupCommand, MarginsGiveTheDrawingRectangle) {
  TLocationMapForm window;
  window.ClickPanel->setGeometry(0, 0, 810, 610);
  TMapClass& m = window.Document->Map;
  m.MarginLeft = 3;
  m.MarginTop = 7;
  m.MarginRight = 3;
  m.MarginBottom = 7;
  // Cancel keeps the margins; the rectangle is computed all the same.
  plat::ScopedAnswerers answer(nullptr, [](QDialog& d) {
    dynamic_cast<TMarginsSetupForm&>(d).Cancel->click();
    return plat::mrNone;
  });
  window.PageSetupBtnClick();
  // The edges are cut to whole pixels: 3% of 810 is 24.3, 7% of 610 is 42.7, 97% of 810 is 785.7
  // and 93% of 610 is 567.3. Right is therefore 785, not 810 - 24 = 786.
  EXPECT_EQ(m.DrawRect, (plat::TRect{24, 42, 785, 567}));
  EXPECT_EQ(m.MarginTop, 7);

  m.MarginLeft = m.MarginTop = m.MarginRight = m.MarginBottom = 0;
  window.ClickPanel->setGeometry(5, 6, 400, 300);
  EXPECT_TRUE(window.ApplyPageMargins());
  EXPECT_EQ(m.DrawRect, (plat::TRect{5, 6, 400, 300}));

  // Whole percents of whole pixels come out whole, by every path that lays
  // the plot out: five percent of 1200 is 60, not 59.
  m.MarginLeft = m.MarginTop = m.MarginRight = m.MarginBottom = 5;
  window.ClickPanel->setGeometry(0, 0, 1200, 860);
  EXPECT_TRUE(window.ApplyPageMargins());
  EXPECT_EQ(m.DrawRect, (plat::TRect{60, 43, 1140, 817}));
  // Emptied so that the second path has to compute the rectangle itself and cannot pass on what
  // ApplyPageMargins left.
  m.DrawRect = {};
  m.SetRectFromMargins(*window.ClickPanel);
  EXPECT_EQ(m.DrawRect, (plat::TRect{60, 43, 1140, 817}));
}

} // namespace
