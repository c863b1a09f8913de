#include "StrataFormFixture.h"

#include "Help.h"
#include "PrintQString.h"
#include "IntegerEdit.h"
#include "PenStyleForm.h"
#include "ScopedAnswerers.h"
#include "Shape.h"
#include "Rtf.h"
#include "strataform/StrataForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace sftest;

namespace {

struct FormCase {
  Databases dbs;
  MessageLog messages;

  TStrataFormEnv Env() {
    TStrataFormEnv env;
    env.ProjectDB = dbs.project.get();
    env.SharedDB = dbs.master.get();
    env.Libraries = {TLibrary{"USCS", "Unified Soils", {}}, TLibrary{"GEO", "Geology", {}}};
    return env;
  }

  // Shows the form; `work` acts on it as a user would. Pen and colour
  // dialogs opened meanwhile go to `pen` and `colour`.
  int Run(TStrataForm& form, const std::function<void(TStrataForm&)>& work,
          std::function<void(TPenStyleForm&)> pen = nullptr,
          plat::ColorAnswerer colour = nullptr) {
    plat::ScopedAnswerers answers(
        messages.Answerer(),
        [&](QDialog& d) {
          if (auto* p = dynamic_cast<TPenStyleForm*>(&d)) {
            if (pen) pen(*p);
            return int(plat::mrNone);
          }
          work(dynamic_cast<TStrataForm&>(d));
          return int(plat::mrNone);
        },
        nullptr, colour);
    return plat::ShowModal(form);
  }
};

bool TabShown(const TStrataForm& f, QWidget* page) { return f.PageControl->isTabVisible(f.PageControl->indexOf(page)); }

void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
  if (!grid->item(row, column))
    grid->setItem(row, column, new QTableWidgetItem(text));
  else
    grid->item(row, column)->setText(text);
}

QString Cell(const QTableWidget* grid, int row, int column) {
  return grid->item(row, column) ? grid->item(row, column)->text() : QString();
}

// Sand: two segments, the first with own top points and a bottom borrowed
// from Clay's second segment; a hidden legend stratum; Clay with two segments.
std::vector<StrataStruct> Section() {
  StrataStruct sand = Stratum("Sand");
  sand.Color1 = 0x112233;
  sand.Pattern = 8;
  sand.StretchFactor = 2.5;
  sand.Library = "GEO";
  sand.Description = "Fine sand";
  TFullBoundary first = Segment({Pt(0, 10), Pt(50, 12.345)});
  first.Top.Points[1].Snapped = true;
  first.Top.Points[1].Snap = TSnap{"Clay", 0, BoundaryType::Top};
  first.Top.Points[0].BoreholeIndex = 4;
  first.Bottom.UseThis = "Clay";
  first.Bottom.UseThisIndex = 1;
  first.DirOfFill = TFullBoundary::DirRight;
  sand.Segments = {first, Segment({Pt(60, 5), Pt(70, 6), Pt(80, 7)})};
  StrataStruct clay = Stratum("Clay");
  clay.Segments = {Segment({Pt(0, 1), Pt(9, 1)}), Segment({Pt(0, 2), Pt(9, 2)})};
  return {sand, Stratum("Legend Only", StrataStruct::Layer, true), clay};
}

const QStringList kNames = {"Select Strata", "Sand", "Clay"};

} // namespace

// ---------------------------------------------------------------------------
// Grid numbers

TEST(StrataFormNumbers, FormatAndParse) {
  struct Case {
    const char* text;
    int decimals;
    const char* shown;
    double stored;
  };
  const Case cases[] = {
      {"12.345", 2, "12.35", 12.35}, {"7", 2, "7.00", 7.0},       {"", 2, "0", 0.0},
      {"abc", 2, "0", 0.0},          {"-3.456", 2, "-3.46", -3.46}, {"1.23456", 4, "1.2346", 1.2346},
      {"2.5", 0, "3", 2.5},          {"2.5", 9, "2.50", 2.5},      {"0.125", 1, "0.1", 0.1},
      {"12,345", 2, "12.35", 12.35}, {"-0,5", 1, "-0.5", -0.5},    {"1.000,5", 2, "0", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TStrataForm::FormatGridNumber(c.text, c.decimals), c.shown);
    EXPECT_NEAR(TStrataForm::ParseGridNumber(c.text, c.decimals == 0 ? 1 : c.decimals), c.stored, 1e-9);
  }
  // A large number passes through single precision.
  EXPECT_EQ(TStrataForm::FormatGridNumber("123456789.12", 2), "123456792.00");
  EXPECT_DOUBLE_EQ(TStrataForm::ParseGridNumber("123456789.12", 2), 123456792.0);
  // Written with "." whatever the user's regional settings.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(TStrataForm::FormatGridNumber("2.5", 2), "2.50");
  EXPECT_EQ(TStrataForm::FormatGridNumber("1.500", 2), "1.50");
  QLocale::setDefault(before);
}

// ---------------------------------------------------------------------------
// Add mode

TEST(StrataFormAdd, ListsUnusedProjectStrataAndTakesOne) {
  FormCase c;
  AddDefinition(*c.dbs.project, "Clay");
  AddDefinition(*c.dbs.project, "Gravel", 2, 0x123456, 0x654321, 5, "GEO", 2.5, false, true, "{\\rtf1 Coarse}");
  AddDefinition(*c.dbs.project, "  Legend Only ");
  AddDefinition(*c.dbs.project, " Peat ");
  AddDefinition(*c.dbs.project, "SAND");  // the section's Sand: names ignore letter case
  TStrataForm form(c.Env());
  form.PrepareAdd(Section());
  EXPECT_EQ(form.windowTitle(), "Add Strata Form");
  ASSERT_EQ(form.ProjectStrataList.size(), 2u);
  EXPECT_EQ(form.ProjectStrataList[1].StrataName, "Peat");
  EXPECT_EQ(Cell(form.ProjectDBGrid, 0, 0), "Gravel");

  const int result = c.Run(form, [](TStrataForm& f) {
    EXPECT_TRUE(TabShown(f, f.NewSheet));
    EXPECT_FALSE(TabShown(f, f.NameSheet));
    EXPECT_FALSE(f.OKBtn->isVisible());
    // OK on the page before a row was clicked.
    f.OKBtn2->click();
    EXPECT_TRUE(f.isVisible());
    f.ProjectDBGrid->setCurrentCell(0, 0);
    f.ProjectDBGridClick();
    f.OKBtn2->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  ASSERT_EQ(c.messages.seen.size(), 1u);
  EXPECT_EQ(c.messages.seen[0].text, "You must select a strata first, or create a new strata");
  EXPECT_EQ(c.messages.seen[0].caption, "Strata Selection Error");
  EXPECT_EQ(c.messages.seen[0].flags, plat::MB_OK);

  ASSERT_EQ(form.StrataList.size(), 4u);
  const StrataStruct& s = form.StrataList.back();
  EXPECT_EQ(s.StrataName, "Gravel");
  EXPECT_EQ(s.StrataType, StrataStruct::Intrusion);
  EXPECT_EQ(s.Color1, 0x123456);
  EXPECT_EQ(s.Color2, 0x654321);
  EXPECT_EQ(s.Pattern, 5);
  EXPECT_EQ(s.Library, "GEO");
  EXPECT_DOUBLE_EQ(s.StretchFactor, 2.5);
  EXPECT_FALSE(s.UseCurveFit);
  EXPECT_TRUE(s.MultipleSegments);
  EXPECT_TRUE(s.StrataLoc);
  EXPECT_TRUE(s.Segments.empty());
  EXPECT_EQ(s.BP, (TVornPen{0x0000FF, 2, 3}));
  EXPECT_EQ(s.BBP, (TVornPen{0x00FF00, 1, 2}));
  auto doc = plat::ReadRtf(s.Description.toUtf8());
  EXPECT_EQ(doc->toPlainText(), "Coarse");
}

TEST(StrataFormAdd, BrandNewStratumWithSegment) {
  FormCase c;
  TStrataForm form(c.Env());
  form.PrepareAdd(Section());
  const int result = c.Run(form, [](TStrataForm& f) {
    f.NewProjectStrataBtn->click();
    EXPECT_FALSE(TabShown(f, f.NewSheet));
    EXPECT_TRUE(f.OKBtn->isVisible());
    EXPECT_FALSE(f.OKBtn->isEnabled());
    EXPECT_FALSE(f.Type->isEnabled());
    EXPECT_EQ(f.Type->currentText(), "Layer");
    EXPECT_TRUE(f.UseCurveFit->isChecked());
    EXPECT_FALSE(f.MultipleSegments->isChecked());
    EXPECT_EQ(f.FillSize->text(), "1");
    EXPECT_EQ(f.LibraryCombo->currentText(), "Unified Soils");
    EXPECT_EQ(f.SelectedSymbol(), 1);
    EXPECT_EQ(f.TopSeg->Value(), 0);
    EXPECT_EQ(f.BottomSeg->Value(), 0);
    EXPECT_FALSE(f.TopPanel->isEnabled());
    EXPECT_TRUE(f.TopSnapPanel->isHidden());
    EXPECT_TRUE(f.NameEdit->isVisible());
    EXPECT_FALSE(f.NameCombo->isVisible());

    f.NameEdit->setText("Gravel");
    f.NameEditExit();
    EXPECT_TRUE(f.OKBtn->isEnabled());
    EXPECT_TRUE(f.Type->isEnabled());
    f.Type->setCurrentIndex(1);  // Lense
    EXPECT_FALSE(TabShown(f, f.BottomBoundarySheet));
    EXPECT_EQ(f.PageControl->tabText(f.PageControl->indexOf(f.BoundarySheet)), "Boundary");
    f.SymbolGrid->setCurrentCell(2, 5);
    f.LibraryCombo->setCurrentIndex(1);
    f.FillSize->setText("0.5");
    f.Description->setPlainText("Sandy gravel");

    f.AddSegBtn->click();
    EXPECT_EQ(f.TopSeg->Value(), 1);
    EXPECT_EQ(f.BottomSeg->Value(), 1);
    EXPECT_TRUE(f.TopPanel->isEnabled());
    EXPECT_FALSE(f.TopSnapPanel->isHidden());
    SetCell(f.BoundaryGrid, 0, 0, "1.234");
    SetCell(f.BoundaryGrid, 0, 1, "5");
    f.InsertBtn->click();
    SetCell(f.BoundaryGrid, 1, 0, "7");
    SetCell(f.BoundaryGrid, 1, 1, "x");
    f.OKBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  EXPECT_TRUE(c.messages.seen.empty());
  ASSERT_EQ(form.StrataList.size(), 4u);
  const StrataStruct& s = form.StrataList.back();
  EXPECT_EQ(s.StrataName, "Gravel");
  EXPECT_EQ(s.StrataType, StrataStruct::Lense);
  EXPECT_EQ(s.Pattern, 18);
  EXPECT_EQ(s.Library, "GEO");
  EXPECT_DOUBLE_EQ(s.StretchFactor, 0.5);
  EXPECT_EQ(plat::ReadRtf(s.Description.toUtf8())->toPlainText(), "Sandy gravel");
  ASSERT_EQ(s.Segments.size(), 1u);
  ASSERT_EQ(s.Segments[0].Top.Points.size(), 2u);
  EXPECT_DOUBLE_EQ(s.Segments[0].Top.Points[0].X, 1.23);
  EXPECT_DOUBLE_EQ(s.Segments[0].Top.Points[0].Y, 5.0);
  EXPECT_DOUBLE_EQ(s.Segments[0].Top.Points[1].X, 7.0);
  EXPECT_DOUBLE_EQ(s.Segments[0].Top.Points[1].Y, 0.0);
  EXPECT_TRUE(s.Segments[0].Bottom.Points.empty());
  // The section's own strata are as they were.
  EXPECT_EQ(form.StrataList[0].StrataName, "Sand");
  EXPECT_EQ(form.StrataList[0].Segments.size(), 2u);
}

TEST(StrataFormAdd, NameChecks) {
  struct Case {
    const char* what;
    const char* name;
    std::vector<int> answers;     // to the questions
    bool accepted;
    bool legendStratumRemoved;
    int messages;
  };
  const Case cases[] = {
      {"empty", "", {}, false, false, 1},
      {"defined in the project", "peat", {}, false, false, 1},
      {"drawn in the section", "Clay", {}, false, false, 1},
      // Names that differ only in letter case are one name to the database.
      {"drawn in the section, other letter case", "CLAY", {}, false, false, 1},
      {"defined in the project, other letter case", "PEAT", {}, false, false, 1},
      {"hidden, replace refused", "Legend Only", {plat::IDNO}, false, false, 2},
      {"hidden, replaced", "Legend Only", {plat::IDYES}, true, true, 1},
      {"hidden in other letter case, replaced", "legend only", {plat::IDYES}, true, true, 1},
      {"new", "Loam", {}, true, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FormCase c;
    AddDefinition(*c.dbs.project, "Peat");
    c.messages.answers = k.answers;
    TStrataForm form(c.Env());
    form.PrepareAdd(Section());
    c.Run(form, [&](TStrataForm& f) {
      f.NewProjectStrataBtn->click();
      f.NameEdit->setText(k.name);
      f.NameEditExit();
      EXPECT_EQ(f.OKBtn->isEnabled(), k.accepted);
      EXPECT_EQ(f.Type->isEnabled(), k.accepted);
      EXPECT_EQ(f.Description->isEnabled(), k.accepted);
      EXPECT_EQ(TabShown(f, f.FillSheet), k.accepted);
      EXPECT_EQ(f.NameEdit->text(), k.accepted ? QString(k.name) : QString());
      if (k.accepted) f.OKBtn->click();
      else f.CancelBtn->click();
    });
    ASSERT_EQ(int(c.messages.seen.size()), k.messages);
    if (!k.accepted) {
      EXPECT_EQ(c.messages.seen.back().text, "Strata Name must be a unique, non-zero length string.");
      EXPECT_EQ(c.messages.seen.back().caption, "Strata Name Error");
      EXPECT_EQ(c.messages.seen.back().flags, plat::MB_OK | plat::MB_ICONERROR);
    }
    if (!k.answers.empty()) {
      EXPECT_EQ(c.messages.seen[0].text, "A strata with the same name is already being used in the legend.  Would "
                                         "you like to replace it in the legend with the new strata?");
      EXPECT_EQ(c.messages.seen[0].flags, plat::MB_YESNO | plat::MB_ICONERROR);
    }
    const bool legendThere = std::any_of(form.StrataList.begin(), form.StrataList.end(),
                                         [](const StrataStruct& s) { return s.StrataName == "Legend Only" && s.Hidden; });
    EXPECT_EQ(legendThere, !k.legendStratumRemoved);
    if (k.accepted) {
      EXPECT_EQ(form.StrataList.back().StrataName, k.name);
      EXPECT_EQ(form.EditedIndex, int(form.StrataList.size()) - 1);
    }
  }
}

TEST(StrataFormAdd, HiddenNameAlsoDefinedInProjectIsRejectedAfterReplacing) {
  FormCase c;
  AddDefinition(*c.dbs.project, "Legend Only");
  c.messages.answers = {plat::IDYES};
  TStrataForm form(c.Env());
  form.PrepareAdd(Section());
  c.Run(form, [](TStrataForm& f) {
    f.NewProjectStrataBtn->click();
    f.NameEdit->setText("Legend Only");
    f.NameEditExit();
    EXPECT_FALSE(f.OKBtn->isEnabled());
    f.CancelBtn->click();
  });
  EXPECT_EQ(c.messages.Texts().size(), 2);
  EXPECT_EQ(form.StrataList.size(), 3u);  // Sand, Clay and the new one
}

// ---------------------------------------------------------------------------
// Edit mode

TEST(StrataFormEdit, LoadsTheSelectedStratumAndWritesItBackOnOK) {
  FormCase c;
  TStrataFormEnv env = c.Env();
  env.StrataNames = kNames;
  TStrataForm form(env);
  form.PrepareEdit(Section(), 1);
  const int result = c.Run(
      form,
      [](TStrataForm& f) {
        EXPECT_FALSE(TabShown(f, f.NewSheet));
        EXPECT_TRUE(TabShown(f, f.BottomBoundarySheet));
        EXPECT_EQ(f.PageControl->tabText(f.PageControl->indexOf(f.BoundarySheet)), "Top Boundary");
        EXPECT_TRUE(f.NameCombo->isVisible());
        EXPECT_EQ(f.NameCombo->currentText(), "Sand");
        EXPECT_FALSE(f.Type->isEnabled());
        EXPECT_EQ(f.Type->currentText(), "Layer");
        EXPECT_TRUE(f.OKBtn->isEnabled());
        EXPECT_EQ(f.FillSize->text(), "2.5");
        EXPECT_EQ(f.LibraryCombo->currentText(), "Geology");
        EXPECT_EQ(f.SelectedSymbol(), 8);
        EXPECT_EQ(f.Description->toPlainText(), "Fine sand");
        // Source lists: an empty entry and the listed names.
        EXPECT_EQ(f.TopSnapCombo->count(), 3);
        EXPECT_EQ(f.TopSnapCombo->itemText(2), "Clay");
        // Top page: own points, two decimals.
        EXPECT_EQ(f.TopSeg->Value(), 1);
        EXPECT_EQ(f.BoundaryGrid->horizontalHeaderItem(0)->text(), "Distance");
        EXPECT_EQ(f.BoundaryGrid->horizontalHeaderItem(1)->text(), "Depth");
        ASSERT_EQ(f.BoundaryGrid->rowCount(), 2);
        EXPECT_EQ(Cell(f.BoundaryGrid, 1, 0), "50.00");
        EXPECT_EQ(Cell(f.BoundaryGrid, 1, 1), "12.35");
        EXPECT_TRUE(f.TopPanel->isEnabled());
        EXPECT_TRUE(f.TopSnapIndex->isHidden());
        // Bottom page: borrowed from Clay's second segment.
        EXPECT_EQ(f.BottomSnapCombo->currentText(), "Clay");
        EXPECT_EQ(f.BottomSnapIndex->Value(), 2);  // segments are numbered from 1
        EXPECT_TRUE(f.BottomSnapNote->isHidden());
        EXPECT_FALSE(f.BottomSnapIndex->isHidden());
        EXPECT_FALSE(f.BottomPanel->isEnabled());
        f.ForegroundBtn->click();
        f.MultipleSegments->setChecked(true);
        f.OKBtn->click();
      },
      nullptr, [](TColor initial) -> std::optional<TColor> {
        EXPECT_EQ(initial, 0x112233);
        return 0x00AA00;
      });
  EXPECT_EQ(result, plat::mrOk);
  ASSERT_EQ(form.StrataList.size(), 3u);
  const StrataStruct& s = form.StrataList[0];
  EXPECT_EQ(s.StrataName, "Sand");
  EXPECT_EQ(s.Color1, 0x00AA00);
  EXPECT_TRUE(s.MultipleSegments);
  EXPECT_EQ(s.Pattern, 8);
  EXPECT_EQ(s.Library, "GEO");
  ASSERT_EQ(s.Segments.size(), 2u);
  const TFullBoundary& g = s.Segments[0];
  EXPECT_EQ(g.DirOfFill, TFullBoundary::DirRight);
  ASSERT_EQ(g.Top.Points.size(), 2u);
  // Shown as 12.35 and not retyped: stored at its full value.
  EXPECT_DOUBLE_EQ(g.Top.Points[1].Y, 12.345);
  EXPECT_TRUE(g.Top.Points[1].Snapped);
  EXPECT_EQ(g.Top.Points[1].Snap, (TSnap{"Clay", 0, BoundaryType::Top}));
  EXPECT_EQ(g.Top.Points[0].BoreholeIndex, 4);  // the point goes back whole
  EXPECT_EQ(g.Bottom.UseThis, "Clay");
  EXPECT_EQ(g.Bottom.UseThisIndex, 1);
  EXPECT_EQ(s.Segments[1].Top.Points.size(), 3u);
  EXPECT_EQ(form.StrataList[2].Segments.size(), 2u);
}

TEST(StrataFormEdit, CancelReturnsCancel) {
  FormCase c;
  TStrataForm form(c.Env());
  form.PrepareEdit(Section(), 1);
  EXPECT_EQ(c.Run(form,
                  [](TStrataForm& f) {
                    f.FillSize->setText("9");
                    f.CancelBtn->click();
                  }),
            plat::mrCancel);
}

TEST(StrataFormEdit, SymbolCellAndTypeRules) {
  struct Case {
    int pattern;
    int row, column;
  };
  for (const Case& k : {Case{0, 0, 0}, Case{20, 0, 1}, Case{18, 2, 5}, Case{7, 1, 0}}) {
    SCOPED_TRACE(k.pattern);
    FormCase c;
    std::vector<StrataStruct> strata{Stratum("A")};
    strata[0].Pattern = k.pattern;
    TStrataForm form(c.Env());
    form.PrepareEdit(strata, 1);
    c.Run(form, [&](TStrataForm& f) {
      EXPECT_EQ(f.SymbolGrid->currentRow(), k.row);
      EXPECT_EQ(f.SymbolGrid->currentColumn(), k.column);
      f.OKBtn->click();
    });
    // Left alone, the symbol stays the stored one, also one the grid
    // cannot show.
    EXPECT_EQ(form.StrataList[0].Pattern, k.pattern);
  }
  struct TypeCase {
    StrataKind kind;
    bool fill, bottom;
    const char* caption;
  };
  for (const TypeCase& k : {TypeCase{StrataStruct::Fault, false, false, "Fault Path"},
                            TypeCase{StrataStruct::AlterationZone, true, false, "Boundary"},
                            TypeCase{StrataStruct::Layer, true, true, "Top Boundary"}}) {
    FormCase c;
    TStrataForm form(c.Env());
    form.PrepareEdit({Stratum("A", k.kind)}, 1);
    c.Run(form, [&](TStrataForm& f) {
      EXPECT_EQ(TabShown(f, f.FillSheet), k.fill);
      EXPECT_EQ(TabShown(f, f.BottomBoundarySheet), k.bottom);
      EXPECT_TRUE(TabShown(f, f.BoundarySheet));
      EXPECT_EQ(f.PageControl->tabText(f.PageControl->indexOf(f.BoundarySheet)), k.caption);
      f.CancelBtn->click();
    });
  }
}

TEST(StrataFormEdit, GroundSurfaceKeepsItsType) {
  FormCase c;
  TStrataForm form(c.Env());
  form.PrepareEdit({Stratum("Ground Surface", StrataStruct::GroundSurface)}, 1);
  c.Run(form, [](TStrataForm& f) {
    EXPECT_EQ(f.Type->currentIndex(), -1);
    f.OKBtn->click();
  });
  EXPECT_EQ(form.StrataList[0].StrataType, StrataStruct::GroundSurface);
}

TEST(StrataFormEdit, FillSizeThatIsNoNumberKeepsTheDialogOpen) {
  FormCase c;
  TStrataForm form(c.Env());
  form.PrepareEdit(Section(), 1);
  const int result = c.Run(form, [](TStrataForm& f) {
    f.FillSize->setText("big");
    f.ForegroundColorRect->SetBrushColor(0x445566);
    f.OKBtn->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.StrataList[0].Color1, 0x112233);  // nothing written
    f.FillSize->setText("2,5");  // "," is a decimal point under every locale
    f.OKBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  ASSERT_EQ(c.messages.seen.size(), 1u);
  EXPECT_EQ(c.messages.seen[0].caption, "Error - Fill Size");
  EXPECT_DOUBLE_EQ(form.StrataList[0].StretchFactor, 2.5);
  EXPECT_EQ(form.StrataList[0].Color1, 0x445566);
}

TEST(StrataFormEdit, SwitchingStrataAsksWhetherToKeepTheChanges) {
  for (int answer : {int(plat::IDYES), int(plat::IDNO)}) {
    SCOPED_TRACE(answer);
    FormCase c;
    c.messages.answers = {answer};
    TStrataFormEnv env = c.Env();
    env.StrataNames = kNames;
    TStrataForm form(env);
    form.PrepareEdit(Section(), 1);
    c.Run(form, [](TStrataForm& f) {
      f.FillSize->setText("4");
      f.NameCombo->setCurrentIndex(2);
      EXPECT_EQ(f.EditedIndex, 2);
      EXPECT_EQ(f.FillSize->text(), "1");
      EXPECT_EQ(f.TopSeg->Value(), 1);
      EXPECT_EQ(Cell(f.BoundaryGrid, 1, 0), "9.00");
      f.CancelBtn->click();
    });
    ASSERT_EQ(c.messages.seen.size(), 1u);
    EXPECT_EQ(c.messages.seen[0].text, "Do you want to save changes to Sand?  Answering Yes will update the drawing "
                                       "to reflect any edits you may have done.");
    EXPECT_EQ(c.messages.seen[0].caption, "WARNING");
    EXPECT_EQ(c.messages.seen[0].flags, plat::MB_YESNO | plat::MB_ICONWARNING);
    EXPECT_DOUBLE_EQ(form.StrataList[0].StretchFactor, answer == plat::IDYES ? 4.0 : 2.5);
  }
}

TEST(StrataFormEdit, PensAreWrittenAtOnce) {
  FormCase c;
  TStrataForm form(c.Env());
  form.PrepareEdit(Section(), 1);
  c.Run(
      form,
      [](TStrataForm& f) {
        f.LineBoundary->click();
        f.BottomLineBoundary->click();
        f.CancelBtn->click();
      },
      [](TPenStyleForm& p) {
        p.LineStyle->setCurrentIndex(3);
        p.Thickness->setValue(4);
        p.OKBtnClick();
      });
  EXPECT_EQ(form.StrataList[0].BP.Style, 3);
  EXPECT_EQ(form.StrataList[0].BP.Width, 4);
  EXPECT_EQ(form.StrataList[0].BBP.Width, 4);
}

TEST(StrataFormEdit, HelpButtons) {
  FormCase c;
  TStrataForm form(c.Env());
  std::vector<int> asked;
  auto old = plat::SetHelpHandler([&](int h) { asked.push_back(h); });
  form.HelpBtn->click();
  form.HelpBtn2->click();
  plat::SetHelpHandler(old);
  EXPECT_EQ(asked, (std::vector<int>{587, 421}));
}

TEST(StrataFormEdit, TakeFillDescription) {
  FormCase c;
  schema::InsertRow(*c.dbs.master, "LibraryDescriptions",
                    {{"Name", "GEO"}, {"Number", 8}, {"Description", "{\\rtf1 Well sorted sand\\par}"},
                     {"FGColor", 0}, {"BGColor", 0}});
  TStrataForm form(c.Env());
  form.PrepareEdit(Section(), 1);
  c.Run(form, [](TStrataForm& f) {
    f.TakeDescriptionBtn->click();
    EXPECT_EQ(f.Description->toPlainText().trimmed(), "Well sorted sand");
    f.SymbolGrid->setCurrentCell(0, 0);  // no row for symbol 1: unchanged
    f.TakeDescriptionBtn->click();
    EXPECT_EQ(f.Description->toPlainText().trimmed(), "Well sorted sand");
    f.CancelBtn->click();
  });
}

// ---------------------------------------------------------------------------
// Segments and boundary points

TEST(StrataFormSegments, StepsAddAndDelete) {
  FormCase c;
  TStrataForm form(c.Env());
  form.PrepareEdit(Section(), 1);
  c.Run(form, [](TStrataForm& f) {
    f.PrevTopSegBtn->click();  // at the first: nothing
    EXPECT_EQ(f.TopSeg->Value(), 1);
    SetCell(f.BoundaryGrid, 0, 1, "11");
    f.NextTopSegBtn->click();  // stores segment 1, shows segment 2
    EXPECT_EQ(f.TopSeg->Value(), 2);
    EXPECT_EQ(f.BoundaryGrid->rowCount(), 3);
    EXPECT_EQ(f.BottomSeg->Value(), 1);
    f.NextTopSegBtn->click();  // at the last: nothing
    EXPECT_EQ(f.TopSeg->Value(), 2);
    EXPECT_DOUBLE_EQ(f.WorkingSegments[0].Top.Points[0].Y, 11.0);

    f.InsertBottomSegBtn->click();
    EXPECT_EQ(f.WorkingSegments.size(), 3u);
    EXPECT_EQ(f.TopSeg->Value(), 3);
    EXPECT_EQ(f.BottomSeg->Value(), 3);
    EXPECT_EQ(f.BoundaryGrid->rowCount(), 1);
    f.PrevTopSegBtn->click();  // the top page only
    EXPECT_EQ(f.TopSeg->Value(), 2);
    EXPECT_EQ(f.BottomSeg->Value(), 3);

    // Delete removes the top page's segment; both pages show what is left.
    f.DeleteBottomSegBtn->click();
    ASSERT_EQ(f.WorkingSegments.size(), 2u);
    EXPECT_EQ(f.WorkingSegments[0].Bottom.UseThis, "Clay");
    EXPECT_TRUE(f.WorkingSegments[1].Top.Points.empty());
    EXPECT_EQ(f.TopSeg->Value(), 2);
    EXPECT_EQ(f.BottomSeg->Value(), 2);
    f.OKBtn->click();
  });
  ASSERT_EQ(form.StrataList[0].Segments.size(), 2u);
  EXPECT_EQ(form.StrataList[0].Segments[0].Bottom.UseThis, "Clay");
  EXPECT_TRUE(form.StrataList[0].Segments[1].Top.Points.empty());
}

TEST(StrataFormSegments, DeletingTheLastSegmentLeavesNone) {
  FormCase c;
  std::vector<StrataStruct> strata{Stratum("A")};
  strata[0].Segments = {Segment({Pt(1, 1), Pt(2, 2)})};
  TStrataForm form(c.Env());
  form.PrepareEdit(strata, 1);
  c.Run(form, [](TStrataForm& f) {
    f.DeleteSegBtn->click();
    EXPECT_TRUE(f.WorkingSegments.empty());
    EXPECT_EQ(f.TopSeg->Value(), 0);
    EXPECT_FALSE(f.TopPanel->isEnabled());
    f.OKBtn->click();
  });
  EXPECT_TRUE(form.StrataList[0].Segments.empty());
}

TEST(StrataFormSegments, PointRows) {
  FormCase c;
  std::vector<StrataStruct> strata{Stratum("A")};
  strata[0].Segments = {Segment({Pt(1, 1), Pt(2, 2), Pt(3, 3)}, {Pt(1, 0), Pt(2, 0), Pt(3, 0)})};
  TStrataForm form(c.Env());
  form.PrepareEdit(strata, 1);
  c.Run(form, [](TStrataForm& f) {
    EXPECT_EQ(f.BoundaryGrid->currentRow(), 0);
    f.PrevBtn->click();
    EXPECT_EQ(f.BoundaryGrid->currentRow(), 0);
    f.EndBtn->click();
    EXPECT_EQ(f.BoundaryGrid->currentRow(), 2);
    f.NextBtn->click();
    EXPECT_EQ(f.BoundaryGrid->currentRow(), 2);
    f.StartBtn->click();
    f.NextBtn->click();
    EXPECT_EQ(f.BoundaryGrid->currentRow(), 1);
    // Top: the blank row below the current one, and selected.
    f.InsertBtn->click();
    EXPECT_EQ(f.BoundaryGrid->currentRow(), 2);
    EXPECT_EQ(Cell(f.BoundaryGrid, 1, 0), "2.00");
    EXPECT_EQ(Cell(f.BoundaryGrid, 2, 0), "");
    EXPECT_EQ(Cell(f.BoundaryGrid, 3, 0), "3.00");
    f.DeleteBtn->click();
    EXPECT_EQ(f.BoundaryGrid->rowCount(), 3);
    EXPECT_EQ(Cell(f.BoundaryGrid, 2, 0), "3.00");
    // Bottom: the blank row at the current position.
    f.BottomNextBtn->click();
    f.BottomInsertBtn->click();
    EXPECT_EQ(f.BottomBoundaryGrid->currentRow(), 1);
    EXPECT_EQ(Cell(f.BottomBoundaryGrid, 1, 0), "");
    EXPECT_EQ(Cell(f.BottomBoundaryGrid, 2, 0), "2.00");
    SetCell(f.BottomBoundaryGrid, 1, 0, "1.5");
    SetCell(f.BottomBoundaryGrid, 1, 1, "-0.25");
    // Delete stops at one row.
    for (int i = 0; i < 5; ++i) f.DeleteBtn->click();
    EXPECT_EQ(f.BoundaryGrid->rowCount(), 1);
    f.OKBtn->click();
  });
  const TFullBoundary& g = form.StrataList[0].Segments[0];
  // A single top row keeps the line's points; the bottom takes the four rows.
  EXPECT_EQ(g.Top.Points.size(), 3u);
  ASSERT_EQ(g.Bottom.Points.size(), 4u);
  EXPECT_DOUBLE_EQ(g.Bottom.Points[1].X, 1.5);
  EXPECT_DOUBLE_EQ(g.Bottom.Points[1].Y, -0.25);
  EXPECT_DOUBLE_EQ(g.Bottom.Points[3].X, 3.0);
}

TEST(StrataFormSegments, ChoosingASourceAndSteppingItsSegment) {
  FormCase c;
  TStrataFormEnv env = c.Env();
  env.StrataNames = kNames;
  TStrataForm form(env);
  std::vector<StrataStruct> strata = Section();
  form.PrepareEdit(strata, 2);  // Clay
  c.Run(form, [](TStrataForm& f) {
    EXPECT_EQ(f.EditedIndex, 2);
    f.TopSnapCombo->setCurrentIndex(1);  // Sand
    EXPECT_FALSE(f.TopPanel->isEnabled());
    EXPECT_FALSE(f.TopSnapIndex->isHidden());
    EXPECT_EQ(f.TopSnapIndex->Value(), 1);  // numbered from 1, as the segments are
    f.NextTopSnapSeg->click();
    f.NextTopSnapSeg->click();  // Sand has two segments: stops at 2
    EXPECT_EQ(f.TopSnapIndex->Value(), 2);
    f.PrevTopSnapSeg->click();
    EXPECT_EQ(f.TopSnapIndex->Value(), 1);
    f.NextTopSnapSeg->click();
    // Sand has a segment 2, but with a top line only.
    EXPECT_EQ(f.TopSnapNote->text(), "Sand has no bottom line in segment 2.");
    // The bottom: chosen and given up again; its points are stored.
    f.BottomSnapCombo->setCurrentIndex(1);
    f.BottomSnapCombo->setCurrentIndex(0);
    EXPECT_TRUE(f.BottomPanel->isEnabled());
    EXPECT_TRUE(f.BottomSnapIndex->isHidden());
    f.OKBtn->click();
  });
  const TFullBoundary& g = form.StrataList[2].Segments[0];
  EXPECT_EQ(g.Top.UseThis, "Sand");
  EXPECT_EQ(g.Top.UseThisIndex, 1);
  EXPECT_EQ(g.Top.Points.size(), 2u);  // kept as they were
  EXPECT_TRUE(g.Bottom.UseThis.isEmpty());
}

// A stratum without segments gets its first segment from whichever page
// names a line for it on OK or Add: a source on the top or the bottom page,
// or points of its own typed into either grid. Nothing named makes no
// segment, and one typed row is no line.
TEST(StrataFormSegments, ALineNamedForAStratumWithoutSegmentsIsKept) {
  struct Case {
    const char* what;
    std::function<void(TStrataForm&)> choose;
    int segments;     // on OK
    QString top;      // the first segment's top source
    QString bottom;   // ... and bottom source
    int topPoints;    // ... own points of its top and bottom lines
    int bottomPoints;
  };
  const auto typeTwoRows = [](QTableWidget* grid, QAbstractButton* insert) {
    insert->click();
    ASSERT_EQ(grid->rowCount(), 2);
    SetCell(grid, 0, 0, "10");
    SetCell(grid, 0, 1, "4");
    SetCell(grid, 1, 0, "20");
    SetCell(grid, 1, 1, "5");
  };
  const Case cases[] = {
      {"nothing", [](TStrataForm&) {}, 0, "", "", 0, 0},
      {"a top source", [](TStrataForm& f) { f.TopSnapCombo->setCurrentText("Clay"); }, 1, "Clay", "", 0, 0},
      {"a bottom source", [](TStrataForm& f) { f.BottomSnapCombo->setCurrentText("Clay"); }, 1, "", "Clay", 0, 0},
      {"both sources",
       [](TStrataForm& f) {
         f.TopSnapCombo->setCurrentIndex(2);
         f.BottomSnapCombo->setCurrentIndex(2);
       },
       1, "Clay", "Clay", 0, 0},
      {"top points", [&](TStrataForm& f) { typeTwoRows(f.BoundaryGrid, f.InsertBtn); }, 1, "", "", 2, 0},
      {"bottom points", [&](TStrataForm& f) { typeTwoRows(f.BottomBoundaryGrid, f.BottomInsertBtn); }, 1, "", "", 0,
       2},
      {"a top source and bottom points",
       [&](TStrataForm& f) {
         f.TopSnapCombo->setCurrentText("Clay");
         typeTwoRows(f.BottomBoundaryGrid, f.BottomInsertBtn);
       },
       1, "Clay", "", 0, 2},
      {"one typed row",
       [](TStrataForm& f) {
         SetCell(f.BottomBoundaryGrid, 0, 0, "10");
         SetCell(f.BottomBoundaryGrid, 0, 1, "4");
       },
       0, "", "", 0, 0},
      {"a bottom source, then Add",
       [](TStrataForm& f) {
         f.BottomSnapCombo->setCurrentText("Clay");
         f.InsertBottomSegBtn->click();
         EXPECT_EQ(f.BottomSeg->Value(), 2);
         EXPECT_EQ(f.BottomSnapCombo->currentText(), "");
       },
       2, "", "Clay", 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FormCase c;
    TStrataFormEnv env = c.Env();
    env.StrataNames = {"Select Strata", "A", "Clay"};
    std::vector<StrataStruct> strata{Stratum("A"), Stratum("Clay")};
    strata[1].Segments = {Segment({Pt(0, 1), Pt(9, 1)}, {Pt(0, 0), Pt(9, 0)})};
    TStrataForm form(env);
    form.PrepareEdit(strata, 1);
    c.Run(form, [&](TStrataForm& f) {
      EXPECT_EQ(f.TopSeg->Value(), 1);
      EXPECT_EQ(f.BottomSeg->Value(), 1);
      k.choose(f);
      f.OKBtn->click();
    });
    EXPECT_TRUE(c.messages.seen.empty());
    const auto& segments = form.StrataList[0].Segments;
    EXPECT_EQ(segments.size(), std::size_t(k.segments));
    if (segments.size() != std::size_t(k.segments) || segments.empty()) continue;
    EXPECT_EQ(segments[0].Top.UseThis, k.top);
    EXPECT_EQ(segments[0].Top.UseThisIndex, 0);
    EXPECT_EQ(segments[0].Bottom.UseThis, k.bottom);
    EXPECT_EQ(segments[0].Bottom.UseThisIndex, 0);
    EXPECT_EQ(segments[0].Top.Points.size(), std::size_t(k.topPoints));
    EXPECT_EQ(segments[0].Bottom.Points.size(), std::size_t(k.bottomPoints));
    if (k.bottomPoints && segments[0].Bottom.Points.size() == std::size_t(k.bottomPoints)) {
      EXPECT_DOUBLE_EQ(segments[0].Bottom.Points[1].X, 20.0);
      EXPECT_DOUBLE_EQ(segments[0].Bottom.Points[1].Y, 5.0);
    }
  }
}

TEST(StrataFormSegments, ASourceTheListDoesNotOfferIsKept) {
  FormCase c;
  TStrataFormEnv env = c.Env();
  env.StrataNames = kNames;
  std::vector<StrataStruct> strata = Section();
  strata[0].Segments[0].Top.UseThis = "Legend Only";
  strata[0].Segments[0].Top.UseThisIndex = 0;
  TStrataForm form(env);
  form.PrepareEdit(strata, 1);
  c.Run(form, [](TStrataForm& f) {
    EXPECT_EQ(f.TopSnapCombo->currentText(), "Legend Only");
    f.OKBtn->click();
  });
  EXPECT_EQ(form.StrataList[0].Segments[0].Top.UseThis, "Legend Only");
  EXPECT_EQ(form.StrataList[0].Segments[0].Top.Points.size(), 2u);
}

// A stored reference to a segment the source stratum does not have is shown
// with the number the user would give it, and told.
TEST(StrataFormSegments, ASourceSegmentThatDoesNotExistIsTold) {
  FormCase c;
  TStrataFormEnv env = c.Env();
  env.StrataNames = kNames;
  std::vector<StrataStruct> strata = Section();
  strata[0].Segments[0].Bottom.UseThisIndex = 2;  // Clay has segments 1 and 2
  TStrataForm form(env);
  form.PrepareEdit(strata, 1);
  c.Run(form, [](TStrataForm& f) {
    EXPECT_EQ(f.BottomSnapCombo->currentText(), "Clay");
    EXPECT_EQ(f.BottomSnapIndex->Value(), 3);
    EXPECT_FALSE(f.BottomSnapNote->isHidden());
    EXPECT_EQ(f.BottomSnapNote->text(), "Clay has no segment 3.");
    // Stepping back to a segment Clay has ends the note.
    f.PrevBottomSnapSeg->click();
    EXPECT_EQ(f.BottomSnapIndex->Value(), 1);
    EXPECT_TRUE(f.BottomSnapNote->isHidden());
    f.CancelBtn->click();
  });
  EXPECT_TRUE(c.messages.seen.empty());
}

// Deleting a segment of a stratum in the dialog: the other strata's
// references to its later segments follow them, a line that borrowed the
// deleted segment keeps its points as its own, and a point snapped to it
// keeps its place. Nothing follows a deletion the user does not keep.
TEST(StrataFormSegments, DeletingASegmentKeepsTheOtherStrataOnTheSegmentsTheyName) {
  // Sand's first segment: its bottom borrows Clay's segment 2 (index 1), a
  // top point is snapped to Clay's segment 1 (index 0).
  struct Case {
    const char* what;
    int deleted;     // Clay's segment number shown when Delete is pressed
    bool keep;       // OK; otherwise the user switches to Sand and answers No
    bool borrowed;   // Sand's bottom still borrows Clay
    int index;       // ... this segment index
    bool snapped;    // Sand's snapped point still is
  };
  const Case cases[] = {
      {"the first: the borrowed second moves up", 1, true, true, 0, false},
      {"the second: its line becomes Sand's own", 2, true, false, 0, true},
      {"the first, then not kept", 1, false, true, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FormCase c;
    c.messages.answers = {plat::IDNO};
    TStrataFormEnv env = c.Env();
    env.StrataNames = kNames;
    TStrataForm form(env);
    const std::vector<StrataStruct> before = Section();
    form.PrepareEdit(before, 2);  // Clay
    const int result = c.Run(form, [&](TStrataForm& f) {
      if (k.deleted == 2) f.NextTopSegBtn->click();
      EXPECT_EQ(f.TopSeg->Value(), k.deleted);
      f.DeleteSegBtn->click();
      EXPECT_EQ(f.WorkingSegments.size(), 1u);
      if (k.keep) {
        f.OKBtn->click();
      } else {
        f.NameCombo->setCurrentIndex(1);  // Sand, without keeping Clay's change
        f.OKBtn->click();
      }
    });
    ASSERT_EQ(result, plat::mrOk);
    const StrataStruct& clay = form.StrataList[2];
    EXPECT_EQ(clay.Segments.size(), k.keep ? 1u : 2u);
    const TFullBoundary& sand = form.StrataList[0].Segments[0];
    EXPECT_EQ(sand.Bottom.IsBorrowed(), k.borrowed);
    EXPECT_EQ(sand.Bottom.UseThisIndex, k.index);
    if (!k.borrowed) {
      // Clay's second segment's top line, where the page showed it.
      ASSERT_EQ(sand.Bottom.Points.size(), 2u);
      EXPECT_DOUBLE_EQ(sand.Bottom.Points[0].Y, 2.0);
      EXPECT_DOUBLE_EQ(sand.Bottom.Points[1].X, 9.0);
    }
    const MyPoint& p = sand.Top.Points.at(1);
    EXPECT_EQ(p.Snapped, k.snapped);
    if (k.snapped) EXPECT_EQ(p.Snap, (TSnap{"Clay", 0, BoundaryType::Top}));
    // In place (Sand shown in the dialog is stored with two decimals).
    EXPECT_NEAR(p.X, before[0].Segments[0].Top.Points[1].X, 0.005);
    EXPECT_NEAR(p.Y, before[0].Segments[0].Top.Points[1].Y, 0.005);
  }
}

namespace {

// Seam M with two bodies; Cap N, its top the bottom of Seam M's second body;
// Lid, its bottom the top of the first body, and a second segment whose top
// is the bottom of the second body; Pod, a lens. The borrowed lines hold no
// working copy, as when read from storage.
std::vector<StrataStruct> SeamSection() {
  StrataStruct seam = Stratum("Seam M");
  seam.Segments = {Segment({Pt(15, 40), Pt(35, 40.5)}, {Pt(15, 32), Pt(25, 31), Pt(35, 32.5)}),
                   Segment({Pt(60, 41), Pt(80, 41.5)}, {Pt(60, 33), Pt(70, 34), Pt(75, 34.5), Pt(80, 33.25)})};
  StrataStruct cap = Stratum("Cap N");
  cap.Segments = {Segment({}, {Pt(60, 25), Pt(80, 25)})};
  cap.Segments[0].Top.UseThis = "Seam M";
  cap.Segments[0].Top.UseThisIndex = 1;
  StrataStruct lid = Stratum("Lid");
  lid.Segments = {Segment({Pt(15, 50), Pt(35, 51)}), Segment({}, {Pt(60, 20), Pt(80, 20)})};
  lid.Segments[0].Bottom.UseThis = "Seam M";
  lid.Segments[1].Top.UseThis = "Seam M";
  lid.Segments[1].Top.UseThisIndex = 1;
  StrataStruct pod = Stratum("Pod", StrataStruct::Lense);
  pod.Segments = {Segment({Pt(63, 41), Pt(70, 45), Pt(77, 41)})};
  return {seam, cap, lid, pod};
}

const QStringList kSeamNames = {"Select Strata", "Seam M", "Cap N", "Lid", "Pod"};

// The grid's rows as "distance depth" texts.
QStringList Rows(const QTableWidget* grid) {
  QStringList rows;
  for (int r = 0; r < grid->rowCount(); ++r) rows << Cell(grid, r, 0) + " " + Cell(grid, r, 1);
  return rows;
}

// The rows a line's points are shown as.
QStringList Rows(const std::vector<MyPoint>& points) {
  QStringList rows;
  for (const MyPoint& p : points) rows << QString::number(p.X, 'f', 2) + " " + QString::number(p.Y, 'f', 2);
  return rows.isEmpty() ? QStringList{" "} : rows;
}

} // namespace

// Wherever a page shows a borrowed line, its greyed grid shows the points of
// the line named: the source's bottom line for a top line, its top line for
// a bottom line, of the segment named; never what the grid showed before.
TEST(StrataFormSegments, ABorrowedLineShowsThePointsOfTheLineNamed) {
  const std::vector<StrataStruct> section = SeamSection();
  const auto& seam = section[0].Segments;
  struct Case {
    const char* what;
    int open;  // NameCombo position
    std::function<void(TStrataForm&)> act;
    bool top;                   // the page looked at
    std::vector<MyPoint> shown; // the points its grid shows
    bool greyed;
  };
  const Case cases[] = {
      {"switching from Seam M to Cap N", 1, [](TStrataForm& f) { f.NameCombo->setCurrentIndex(2); }, true,
       seam[1].Bottom.Points, true},
      {"switching from Seam M to Lid", 1, [](TStrataForm& f) { f.NameCombo->setCurrentIndex(3); }, false,
       seam[0].Top.Points, true},
      {"stepping to a segment whose top is borrowed", 3, [](TStrataForm& f) { f.NextTopSegBtn->click(); }, true,
       seam[1].Bottom.Points, true},
      {"stepping back to a segment whose bottom is borrowed", 3,
       [](TStrataForm& f) {
         f.NextBottomSegBtn->click();
         f.PrevBottomSegBtn->click();
       },
       false, seam[0].Top.Points, true},
      {"choosing a source", 3, [](TStrataForm& f) { f.TopSnapCombo->setCurrentText("Seam M"); }, true,
       seam[0].Bottom.Points, true},
      {"stepping the source's segment", 3,
       [](TStrataForm& f) {
         f.TopSnapCombo->setCurrentText("Seam M");
         f.NextTopSnapSeg->click();
       },
       true, seam[1].Bottom.Points, true},
      {"choosing the lens for a bottom line: its one line", 1,
       [](TStrataForm& f) { f.BottomSnapCombo->setCurrentText("Pod"); }, false, section[3].Segments[0].Top.Points,
       true},
      {"going back to points of its own", 3,
       [](TStrataForm& f) {
         f.TopSnapCombo->setCurrentText("Seam M");
         f.TopSnapCombo->setCurrentIndex(0);
       },
       true, section[2].Segments[0].Top.Points, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FormCase c;
    c.messages.answers = {plat::IDNO};
    TStrataFormEnv env = c.Env();
    env.StrataNames = kSeamNames;
    TStrataForm form(env);
    form.PrepareEdit(section, k.open);
    c.Run(form, [&](TStrataForm& f) {
      k.act(f);
      QTableWidget* grid = k.top ? f.BoundaryGrid : f.BottomBoundaryGrid;
      EXPECT_EQ(Rows(grid), Rows(k.shown));
      EXPECT_EQ((k.top ? f.TopPanel : f.BottomPanel)->isEnabled(), !k.greyed);
      EXPECT_TRUE((k.top ? f.TopSnapNote : f.BottomSnapNote)->isHidden());
      f.OKBtn->click();
    });
    // What the pages stored is what the user chose, nothing of the shown points.
    if (k.open == 3) {
      const TBoundary& lidTop = form.StrataList[2].Segments[0].Top;
      EXPECT_EQ(Rows(lidTop.Points), Rows(section[2].Segments[0].Top.Points));
    }
  }
}

// A line that names a line its source does not have is told below the
// source box, as a missing segment is: a top line borrows the source's
// bottom line, which a lens, an intrusion, a fault or an alteration zone
// does not have; a source whose segment has no such line is told too. A
// bottom line may borrow any stratum's top line. Those four kinds are one
// line drawn from its own points only: one of them that is told to borrow
// a line is told that it cannot, whatever the source.
TEST(StrataFormSegments, ASourceWithoutTheLineNamedIsTold) {
  std::vector<StrataStruct> section = SeamSection();
  StrataStruct dyke = Stratum("Dyke", StrataStruct::Intrusion);
  StrataStruct fault = Stratum("F1", StrataStruct::Fault);
  StrataStruct halo = Stratum("Halo", StrataStruct::AlterationZone);
  for (StrataStruct* s : {&dyke, &fault, &halo}) s->Segments = {Segment({Pt(40, 10), Pt(45, 60)})};
  StrataStruct ground = Stratum("Ground Surface", StrataStruct::GroundSurface);
  ground.Segments = {Segment({}, {Pt(0, 70), Pt(100, 72)})};
  StrataStruct pod2 = Stratum("Pod 2", StrataStruct::Lense);
  pod2.Segments = {Segment({Pt(20, 45), Pt(25, 47), Pt(30, 45)})};
  StrataStruct bare = Stratum("Bare");
  bare.Segments = {Segment({Pt(0, 5), Pt(100, 6)})};
  for (const StrataStruct& s : {dyke, fault, halo, ground, pod2, bare}) section.push_back(s);
  // Cap N's top is stored borrowing the lens.
  std::vector<StrataStruct> stored = section;
  stored[1].Segments[0].Top.UseThis = "Pod";
  stored[1].Segments[0].Top.UseThisIndex = 0;
  const QStringList names = {"Select Strata", "Seam M", "Cap N", "Lid", "Pod", "Dyke", "F1", "Halo",
                             "Ground Surface", "Pod 2", "Bare"};
  struct Case {
    const char* what;
    int open;        // NameCombo position
    bool top;        // the page whose source is chosen
    QString source;  // chosen; empty: the stored one
    QString note;    // empty: none
    bool lineThere;  // the grid shows the line named
  };
  const Case cases[] = {
      {"a lens's top, another lens", 9, true, "Pod", "Pod 2 is a lens and cannot use another stratum's line.", false},
      {"a lens's top, a layer", 9, true, "Seam M", "Pod 2 is a lens and cannot use another stratum's line.", true},
      {"an intrusion's top, a layer", 5, true, "Seam M", "Dyke is an intrusion and cannot use another stratum's line.",
       true},
      {"a fault's path, a layer", 6, true, "Seam M", "F1 is a fault and cannot use another stratum's line.", true},
      {"an alteration zone's top, a layer", 7, true, "Seam M",
       "Halo is an alteration zone and cannot use another stratum's line.", true},
      {"a layer's top, a lens", 1, true, "Pod", "Pod is a lens and has no bottom line.", false},
      {"a layer's top, an intrusion", 1, true, "Dyke", "Dyke is an intrusion and has no bottom line.", false},
      {"a layer's top, a fault", 1, true, "F1", "F1 is a fault and has no bottom line.", false},
      {"a layer's top, an alteration zone", 1, true, "Halo", "Halo is an alteration zone and has no bottom line.",
       false},
      {"a layer's top, a layer's segment with a top line only", 1, true, "Bare",
       "Bare has no bottom line in segment 1.", false},
      {"a layer's top, the ground surface's bottom line", 3, true, "Ground Surface", "", true},
      {"a layer's bottom, a segment with a bottom line only", 1, false, "Ground Surface",
       "Ground Surface has no top line in segment 1.", false},
      {"a layer's bottom, a lens", 1, false, "Pod", "", true},
      {"a layer's bottom, a fault", 1, false, "F1", "", true},
      {"a stored reference to the lens", 2, true, "", "Pod is a lens and has no bottom line.", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FormCase c;
    TStrataFormEnv env = c.Env();
    env.StrataNames = names;
    TStrataForm form(env);
    form.PrepareEdit(stored, k.open);
    c.Run(form, [&](TStrataForm& f) {
      QComboBox* box = k.top ? f.TopSnapCombo : f.BottomSnapCombo;
      if (!k.source.isEmpty()) box->setCurrentText(k.source);
      QLabel* note = k.top ? f.TopSnapNote : f.BottomSnapNote;
      EXPECT_EQ(note->isHidden(), k.note.isEmpty());
      EXPECT_EQ(note->text(), k.note);
      // No points of a line that is not there.
      const QStringList rows = Rows(k.top ? f.BoundaryGrid : f.BottomBoundaryGrid);
      EXPECT_EQ(rows == QStringList{" "}, !k.lineThere) << rows.join("; ").toStdString();
      f.CancelBtn->click();
    });
    EXPECT_TRUE(c.messages.seen.empty());
  }
}
