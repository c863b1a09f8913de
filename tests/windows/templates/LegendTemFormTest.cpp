// "Template Legend": the legend block of a template and its strata, on a
// program database made by the schema module.
#include "Database.h"
#include "Dialogs.h"
#include "FloatEdit.h"
#include "IntegerEdit.h"
#include "ScopedAnswerers.h"
#include "StringGrid.h"
#include "TestSupport.h"
#include "coldialogs/FontButton.h"
#include "model/DatabaseSchema.h"
#include "templates/LegendTemForm.h"

#include <QCheckBox>
#include <QLocale>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Opens the legend dialog of a template through EditTemplateLegend and checks what it shows, what
// it refuses and what it writes back. A scripted answerer takes the user's place: the dialog goes
// to a callback that fills cells and clicks buttons, and messages are logged as caption and text.
// SampleLegend supplies the block the tests start from, in hundredths of the unit shown, so a Left
// of 562 appears as 5.62. The fixture makes a new program database for each test, because the
// dialog takes the strata it offers from there.
SLegend SampleLegend() {
  SLegend g;
  g.Rect = {562, 650, 1050, 800};
  g.Visible = true;
  g.Title = QStringLiteral("Legend");
  g.TitleX = 574;
  g.TitleY = 662;
  g.NumberOfColumns = 3;
  g.ColumnWidth = 160;
  g.SymbolWidth = 30;
  g.SymbolHeight = 15;
  return g;
}

// Builds a stratum already placed in the legend. The place goes into IndexForLegend, which sets
// the order in the dialog's list whatever the order in the vector: Clay at 1 and sand at 0 are
// listed as sand, Clay.
StrataStruct LegendStratum(const char* name, int place) {
  StrataStruct s;
  s.StrataName = QString::fromLatin1(name);
  s.IndexForLegend = place;
  s.OnlyForLegend = true;
  s.StrataLoc = false;
  return s;
}

class LegendTemForm : public ::testing::Test {
protected:
  void SetUp() override {
    path = cwtest::TempDir("legendtem") + QStringLiteral("/cordwane2.mdb");
    schema::CreateProgramDatabase(path);
    db.Open(path);
  }

  struct Outcome {
    bool ok = false;
    SLegend legend = SampleLegend();
    std::vector<StrataStruct> strata;
    QStringList messages;
  };

  // Runs the dialog once with work as the user. The legend and strata in r are passed as in-out
  // arguments, so after the call the tests read from r what was stored.
  Outcome RunForm(std::vector<StrataStruct> strata, const std::function<void(TLegendTemForm&)>& work) {
    Outcome r;
    r.strata = std::move(strata);
    plat::ScopedAnswerers answers(
        [&r](const plat::MessageRequest& m) {
          r.messages << m.caption + QLatin1Char('|') + m.text;
          return int(plat::IDOK);
        },
        [&](QDialog& d) -> int {
          auto* form = qobject_cast<TLegendTemForm*>(&d);
          if (!form) return plat::mrCancel;
          work(*form);
          // mrNone adds no result of its own: the button that work clicked decides how the form
          // closes.
          return plat::mrNone;
        });
    r.ok = EditTemplateLegend(r.legend, r.strata, &db);
    return r;
  }

  QString path;
  plat::Database db;
};

// Texts from top to bottom. Tests also find a row by name with it, as an index in the result is
// the row number in the list.
QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

const QString kBlockError =
    QStringLiteral("Error - Leader Block Location|The location of the legend block has not been entered properly.");
const QString kTitleError =
    QStringLiteral("Error - Legend Title Location|The location of the legend title has not been entered properly.");

} // namespace

TEST_F(LegendTemForm, ShowsTheBlockAndOffersTheProgramsStrataNotInTheLegend) {
  const Outcome r = RunForm({LegendStratum("Clay", 1), LegendStratum("sand", 0)}, [](TLegendTemForm& f) {
    EXPECT_EQ(f.windowTitle(), "Template Legend");
    EXPECT_EQ(f.LegendGrid->Cell(1, 1), "5.62");
    EXPECT_EQ(f.LegendGrid->Cell(1, 4), "8");
    EXPECT_EQ(f.TitlePosition->Cell(1, 0), "5.74");
    EXPECT_EQ(f.ColumnWidth->text(), "1.6");
    EXPECT_EQ(f.NumberOfColumns->Value(), 3);
    EXPECT_TRUE(f.ShowLegend->isChecked());
    // By their place in the legend.
    EXPECT_EQ(Rows(f.IncList), (QStringList{"sand", "Clay"}));
    // The shipped strata in table order, less those in the legend (letter case ignored).
    const QStringList offered = Rows(f.AvailList);
    EXPECT_EQ(offered.value(0), "Gravel");
    EXPECT_FALSE(offered.contains("Sand"));
    EXPECT_FALSE(offered.contains("Clay"));
    // Depends on the strata that CreateProgramDatabase ships: adding or removing one there changes
    // this count.
    EXPECT_EQ(offered.size(), 16);
    f.CancelBtn->click();
  });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.strata.size(), 2u);
  // After Cancel the caller's vector keeps its own order, Clay first, though the list showed sand
  // first.
  EXPECT_EQ(r.strata[0].StrataName, "Clay");
}

TEST_F(LegendTemForm, OkStoresTheBlockAndRebuildsTheLegendStrataWithTheirLook) {
  const Outcome r = RunForm({}, [](TLegendTemForm& f) {
    f.LegendGrid->SetCell(1, 1, QStringLiteral("1.999"));
    f.LegendGrid->SetCell(1, 2, QStringLiteral("x"));  // Right: not a number counts 0 ... refused
    // Refused, since a Right of 0 lies left of a Left of 1.999. The form stays open and keeps its
    // entries, so the second click still stores that Left.
    f.OkBtn->click();
    f.LegendGrid->SetCell(1, 2, QStringLiteral("9"));
    f.ColumnWidth->setText(QStringLiteral("0.255"));
    f.Title->setText(QStringLiteral("Key"));
    f.ShowNames->setChecked(false);
    // Granite, then Coal, then Coal moved above Granite.
    for (const char* name : {"Granite", "Coal"}) {
      f.AvailList->setCurrentRow(Rows(f.AvailList).indexOf(QString::fromLatin1(name)));
      f.ToLegendBtn->click();
    }
    // The test selects nothing in the legend list here: the stratum added last, Coal, is the one
    // that moves up.
    f.UpBtn->click();
    f.AvailList->setCurrentRow(0);
    f.ToLegendBtn->click();  // Gravel
    f.OkBtn->click();
  });
  EXPECT_EQ(r.messages, QStringList{kBlockError});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.legend.Rect.Left, 200);  // rounded to hundredths
  EXPECT_EQ(r.legend.Rect.Right, 900);
  EXPECT_EQ(r.legend.ColumnWidth, 26);
  EXPECT_EQ(r.legend.Title, "Key");
  EXPECT_FALSE(r.legend.ShowName);
  // No strata went in, so the dialog built these three itself and numbered them from 0 in list
  // order.
  ASSERT_EQ(r.strata.size(), 3u);
  const char* names[] = {"Coal", "Granite", "Gravel"};
  for (int i = 0; i < 3; ++i) {
    const StrataStruct& s = r.strata[std::size_t(i)];
    EXPECT_EQ(s.StrataName, names[i]);
    EXPECT_EQ(s.IndexForLegend, i);
    EXPECT_TRUE(s.Hidden);
    EXPECT_FALSE(s.StrataLoc);
  }
  // The look of the program database's row.
  EXPECT_EQ(r.strata[1].Pattern, 13);
  EXPECT_EQ(r.strata[1].Description, "Granite");
}

// Positions whose page units have no exact binary form (1.13 is 1.1299...):
// shown and read back, they come back as they were.
TEST_F(LegendTemForm, AnUnchangedOkGivesBackTheBlockAsItCame) {
  // Cutting off instead of rounding would fail here: 1.13 times 100 is 112.99999999999999 in
  // binary and would come back as 112.
  for (const int v : {29, 57, 58, 113, 114, 227, 1005}) {
    SCOPED_TRACE(v);
    SLegend before = SampleLegend();
    // Right stays beyond Left and Bottom beyond Top for each v, so the block check lets the
    // unchanged OK through.
    before.Rect = {v, v + 1, v + 200, v + 300};
    before.TitleX = v;
    before.TitleY = v + 2;
    before.ColumnWidth = v;
    // Fonts as a stored template has them (the dialog writes weights 400/700).
    for (LOGFONTA* f : {&before.TitleFont, &before.NameFont}) {
      // The last comparison covers the whole legend, fonts included. These must already have the
      // form the dialog writes, or the test would fail with no position changed.
      f->lfHeight = -10;
      f->lfWeight = 400;
      SetLogFontFaceName(*f, "Arial");
    }
    QStringList messages;
    SLegend legend = before;
    std::vector<StrataStruct> strata{LegendStratum("Coal", 0)};
    // RunForm starts from the plain sample, so the dialog is called directly here with the block
    // of this pass.
    plat::ScopedAnswerers answers(
        [&messages](const plat::MessageRequest& m) {
          messages << m.caption + QLatin1Char('|') + m.text;
          return int(plat::IDOK);
        },
        [](QDialog& d) -> int {
          static_cast<TLegendTemForm&>(d).OkBtn->click();
          return plat::mrNone;
        });
    ASSERT_TRUE(EditTemplateLegend(legend, strata, &db)) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(legend.Rect, before.Rect);
    EXPECT_EQ(legend.TitleX, before.TitleX);
    EXPECT_EQ(legend.TitleY, before.TitleY);
    EXPECT_EQ(legend.ColumnWidth, before.ColumnWidth);
    EXPECT_TRUE(legend == before);
  }
}

// Numbers are shown with "." and read with "." or ",", whatever the user's
// regional settings (this suite runs again under a German locale).
TEST_F(LegendTemForm, NumbersAreReadWithAPointOrACommaUnderEveryLocale) {
  const QLocale before;
  for (const QLocale& l : {before, QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
    SCOPED_TRACE(l.name().toStdString());
    QLocale::setDefault(l);
    const Outcome r = RunForm({}, [](TLegendTemForm& f) {
      EXPECT_EQ(f.LegendGrid->Cell(1, 1), "5.62");
      EXPECT_EQ(f.ColumnWidth->text(), "1.6");
      f.LegendGrid->SetCell(1, 1, QStringLiteral("5,5"));
      f.TitlePosition->SetCell(1, 0, QStringLiteral("5.8"));
      f.TitlePosition->SetCell(1, 1, QStringLiteral("6,7"));
      f.ColumnWidth->setText(QStringLiteral("1,75"));
      f.OkBtn->click();
    });
    ASSERT_TRUE(r.ok) << r.messages.join('\n').toStdString();
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();
    EXPECT_EQ(r.legend.Rect, (TRect{550, 650, 1050, 800}));
    EXPECT_EQ(r.legend.TitleX, 580);
    EXPECT_EQ(r.legend.TitleY, 670);
    EXPECT_EQ(r.legend.ColumnWidth, 175);
  }
  // The default locale belongs to the whole process; without this, later tests would run under the
  // C locale of the last pass.
  QLocale::setDefault(before);
}

TEST_F(LegendTemForm, ATitleNeedsItsPositionAnUntitledLegendDoesNot) {
  Outcome r = RunForm({}, [](TLegendTemForm& f) {
    // The sample has a title, so its position is required and the first OK is refused. Once the
    // title is cleared, the same empty cell passes.
    f.TitlePosition->SetCell(1, 1, QString());
    f.OkBtn->click();
    // The property gets a value once the form has a modal result, so an invalid one means that the
    // form is still open.
    EXPECT_FALSE(f.property("cwModalResult").isValid());
    f.Title->clear();
    f.OkBtn->click();
  });
  EXPECT_EQ(r.messages, QStringList{kTitleError});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.legend.Title, "");
  EXPECT_EQ(r.legend.TitleY, 662);  // an empty cell keeps the stored value
}

TEST_F(LegendTemForm, ABoldItalicTitleFontIsStoredAndShownAgain) {
  Outcome r = RunForm({}, [](TLegendTemForm& f) {
    plat::TFont font = f.TitleFontBtn->ButtonFont();
    font.Name = QStringLiteral("Arial");
    font.SetSize(14);
    font.Style = plat::fsBold | plat::fsItalic;
    f.TitleFontBtn->SetButtonFont(font);
    f.OkBtn->click();
  });
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.legend.TitleFont.lfHeight, -14);
  EXPECT_EQ(r.legend.TitleFont.lfWeight, 700);
  EXPECT_EQ(r.legend.TitleFont.lfItalic, 1);
  EXPECT_EQ(r.legend.TitleFont.lfUnderline, 0);
  SLegend stored = r.legend;
  std::vector<StrataStruct> none;
  plat::ScopedAnswerers again(nullptr, [](QDialog& d) -> int {
    auto& f = static_cast<TLegendTemForm&>(d);
    EXPECT_TRUE(f.TitleFontBtn->ButtonFont().Bold());
    EXPECT_TRUE(f.TitleFontBtn->ButtonFont().Italic());
    EXPECT_EQ(f.TitleFontBtn->ButtonFont().Size(), 14);
    return plat::mrCancel;
  });
  EditTemplateLegend(stored, none, &db);
}
