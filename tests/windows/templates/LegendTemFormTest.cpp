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
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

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
          return plat::mrNone;
        });
    r.ok = EditTemplateLegend(r.legend, r.strata, &db);
    return r;
  }

  QString path;
  plat::Database db;
};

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
    EXPECT_EQ(offered.size(), 16);
    f.CancelBtn->click();
  });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.strata.size(), 2u);
  EXPECT_EQ(r.strata[0].StrataName, "Clay");
}

TEST_F(LegendTemForm, OkStoresTheBlockAndRebuildsTheLegendStrataWithTheirLook) {
  const Outcome r = RunForm({}, [](TLegendTemForm& f) {
    f.LegendGrid->SetCell(1, 1, QStringLiteral("1.999"));
    f.LegendGrid->SetCell(1, 2, QStringLiteral("x"));  // Right: not a number counts 0 ... refused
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
    f.UpBtn->click();
    f.AvailList->setCurrentRow(0);
    f.ToLegendBtn->click();  // Gravel
    f.OkBtn->click();
  });
  EXPECT_EQ(r.messages, QStringList{kBlockError});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.legend.Rect.Left, 199);
  EXPECT_EQ(r.legend.Rect.Right, 900);
  EXPECT_EQ(r.legend.ColumnWidth, 25);
  EXPECT_EQ(r.legend.Title, "Key");
  EXPECT_FALSE(r.legend.ShowName);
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

TEST_F(LegendTemForm, ATitleNeedsItsPositionAnUntitledLegendDoesNot) {
  Outcome r = RunForm({}, [](TLegendTemForm& f) {
    f.TitlePosition->SetCell(1, 1, QString());
    f.OkBtn->click();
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
