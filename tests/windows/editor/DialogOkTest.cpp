// The editor's dialogs that show stored values shortened or not at all (the
// section's Scales, Map Extents and Double Graph columns, the template's
// Cross Section Style with its graph and text column dialogs), opened from
// the editor window as the user opens them: a value the user did not
// change is stored as it was, to the last digit, and OK with nothing
// changed is no change.
#include "EditorTestSupport.h"

#include "FloatEdit.h"
#include "coldialogs/GraphColumnForm.h"
#include "coldialogs/TextDoubleColumnTypeForm.h"
#include "coldialogs/TextColumnForm.h"
#include "editor/CrossSectionDataForm.h"
#include "editor/CrossSectionOptionsForm.h"
#include "editor/MapExtentsForm.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using editortest::Env;
using editortest::Execute;
using editortest::RowCells;
using editortest::Rows;

namespace {

const QString kSection = QString::fromLatin1(schema::kSampleSection);
const QString kTemplate = QStringLiteral("Default");

// The user leaves a number box, as with Tab.
void Leave(TFloatEdit* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
}

// The user types a number over a box's text and leaves it.
void Retype(TFloatEdit* box, const QString& text) {
  box->selectAll();
  box->insert(text);
  Leave(box);
}

// What a case works on: the section A-A' or the template Default, the rows
// it is stored in, and how it is saved.
struct Document {
  bool isTemplate;
  QStringList (*stored)(const Env&);
};

// The stored rows, each cell named by its column, reals to the last digit,
// so that a value shortened in its last digits shows.
const RowCells kNamedExact{.exactReals = true, .named = true};

QStringList StoredSection(const Env& env) {
  return Rows(env.ProjectDbPath(), "SELECT * FROM XFence WHERE NameID = :N", {{"N", kSection}}, kNamedExact);
}

QStringList StoredTemplate(const Env& env) {
  return Rows(env.ProgramDbPath(), "SELECT * FROM TemplateFence WHERE Name = :N", {{"N", kTemplate}}, kNamedExact) +
         Rows(env.ProgramDbPath(), "SELECT * FROM TemplateGraphs WHERE Name = :N ORDER BY Number",
              {{"N", kTemplate}}, kNamedExact);
}

const Document kSectionDoc{false, StoredSection};
const Document kTemplateDoc{true, StoredTemplate};

// A-A' stored with scales, a top elevation and map extents of more digits
// than the dialogs show (the extents in the single precision a section
// keeps them in).
void LongSectionNumbers(Env& env) {
  Execute(env.ProjectDbPath(),
          "UPDATE XFence SET TopBestFit = 0, TopElevation = :T, XScale = :X, YScale = :Y, ScaleBarLength = :L, "
          "Emin = :E1, Emax = :E2, Nmin = :N1, Nmax = :N2 WHERE NameID = :N",
          {{"N", kSection},
           {"T", 109.87654321012345},
           {"X", 12.345678901234567},
           {"Y", 2.0000000000000004},
           {"L", 25.000000000000004},
           {"E1", double(1234.567f)},
           {"E2", double(98765.4321f)},
           {"N1", double(-42.4242f)},
           {"N2", double(4321.98765f)}});
}

// Default with a graph in its first column, its scale and grid spacing of
// more digits than the graph dialog shows and its titles in a font block
// the dialog would write otherwise (a positive height, a weight of 600),
// column widths and section scales of more digits than the style dialog
// keeps, and a text column in its third, aligned to the top.
void LongTemplateNumbers(Env& env) {
  Execute(env.ProgramDbPath(),
          "UPDATE TemplateFence SET FBoreholeType1 = 'Graph', FBoreholeType3 = 'Text', VAlign3 = 3, "
          "FBoreholeWidth1 = 12.34, FBoreholeWidth3 = 0.30000000000000004, FXScale = :X WHERE Name = :N",
          {{"N", kTemplate}, {"X", 12.345678901234567}});
  Execute(env.ProgramDbPath(),
          "UPDATE TemplateGraphs SET Minimum = :Lo, Maximum = :Hi, Grid = -1, GridHorzSpacing = :H, "
          "GridVertSpacing = :V, ShowTitles = -1, Title = 'Porosity', UnitTitle = '%', TitleFontHeight = 11, "
          "TitleFontWeight = 600 WHERE Name = :N AND Number = 1",
          {{"N", kTemplate}, {"Lo", 0.30000000000000004}, {"Hi", 41.123456789012345}, {"H", 1.1000000000000001},
           {"V", 7.7777777777777777}});
}

// A-A' on a template whose second column shows double graphs, which the
// section's boreholes have none of.
void DoubleGraphColumn(Env& env) {
  Execute(env.ProgramDbPath(), "UPDATE TemplateFence SET FBoreholeType2 = 'Double Graph' WHERE Name = :N",
          {{"N", kTemplate}});
}

// The dialog of that class, when it is opened, worked by `work`, which
// leaves it.
template <class Form>
void Work(Env& env, const char* formClass, std::function<void(Form&)> work) {
  env.forms[QString::fromLatin1(formClass)] = [work](QDialog& d) {
    work(static_cast<Form&>(d));
    return int(plat::mrNone);
  };
}

// The dialog of a menu item of the window, opened and worked by `work`.
template <class Form>
void FromMenu(Env& env, TFenceDiagramForm* form, const char* formClass, const char* item,
              std::function<void(Form&)> work) {
  Work<Form>(env, formClass, std::move(work));
  form->MenuItem(QString::fromLatin1(item))->trigger();
}

// The template's Cross Section Style dialog with the Customize button of a
// column slot pressed (the column's dialog is worked by its own handler),
// and left with OK.
void StyleColumn(Env& env, TFenceDiagramForm* form, int slot) {
  FromMenu<TCrossSectionOptionsForm>(env, form, "TCrossSectionOptionsForm", "StyleItem",
                                     [slot](TCrossSectionOptionsForm& f) {
                                       f.Columns[std::size_t(slot)].GraphOptionBtn->click();
                                       f.OKBtn->click();
                                     });
}

struct Case {
  const char* what;
  const Document* document;
  std::function<void(Env&)> prepare;  // before the document is opened
  // Opens the dialog from the window and works it; `retype` changes one
  // value before OK, otherwise the user only goes through the boxes.
  std::function<void(Env&, TFenceDiagramForm*, bool retype)> command;
  // The one stored cell the changed value is in: its column, and its new text.
  QString oldCell;
  QString newCell;
};

const Case kCases[] = {
    {"Scales", &kSectionDoc, LongSectionNumbers,
     [](Env& env, TFenceDiagramForm* form, bool retype) {
       FromMenu<TCrossSectionDataForm>(env, form, "TCrossSectionDataForm", "ScalesItem",
                                       [retype](TCrossSectionDataForm& f) {
                                         for (TFloatEdit* box : {f.TopElev, f.HorzScale, f.VertScale, f.ScaleBarLength})
                                           Leave(box);
                                         if (retype) Retype(f.HorzScale, QStringLiteral("12,5"));
                                         f.OKBtn->click();
                                       });
     },
     QStringLiteral("XScale="), QStringLiteral("XScale=12.5")},
    {"Map Extents", &kSectionDoc, LongSectionNumbers,
     [](Env& env, TFenceDiagramForm* form, bool retype) {
       FromMenu<TMapExtentsForm>(env, form, "TMapExtentsForm", "LocationMapItem", [retype](TMapExtentsForm& f) {
         for (TFloatEdit* box : {f.MinHorValue, f.MaxHorValue, f.MinVertValue, f.MaxVertValue}) Leave(box);
         if (retype) Retype(f.MaxVertValue, QStringLiteral("4322"));
         f.OkBtn->click();
       });
     },
     QStringLiteral("Nmax="), QStringLiteral("Nmax=4322")},
    {"Double Graph, the boreholes having no such series", &kSectionDoc, DoubleGraphColumn,
     [](Env& env, TFenceDiagramForm* form, bool retype) {
       FromMenu<TTextDoubleColumnTypeForm>(env, form, "TTextDoubleColumnTypeForm", "DoubleGraphItem",
                                           [retype](TTextDoubleColumnTypeForm& f) {
                                             EXPECT_TRUE(f.SecondBox[1]->isEnabled());
                                             if (retype) f.SecondBox[1]->setEditText(QStringLiteral("Porosity"));
                                             f.OKBtn->click();
                                           });
     },
     QStringLiteral("RemarkType22="), QStringLiteral("RemarkType22=Porosity")},
    {"Cross Section Style", &kTemplateDoc, LongTemplateNumbers,
     [](Env& env, TFenceDiagramForm* form, bool retype) {
       FromMenu<TCrossSectionOptionsForm>(
           env, form, "TCrossSectionOptionsForm", "StyleItem", [retype](TCrossSectionOptionsForm& f) {
             for (TFloatEdit* box : {f.HorzScale, f.VertScale, f.Columns[0].BoreholeWidth, f.Columns[2].BoreholeWidth})
               Leave(box);
             if (retype) Retype(f.Columns[1].BoreholeWidth, QStringLiteral("31.23"));
             f.OKBtn->click();
           });
     },
     QStringLiteral("FBoreholeWidth2="), QStringLiteral("FBoreholeWidth2=31.300000000000001")},
    {"Cross Section Style › Customize Graph", &kTemplateDoc, LongTemplateNumbers,
     [](Env& env, TFenceDiagramForm* form, bool retype) {
       Work<TGraphColumnForm>(env, "TGraphColumnForm", [retype](TGraphColumnForm& f) {
         const TGraphColumnForm::Sheet& s = f.Sheets[0];
         for (TFloatEdit* box : {s.Minimum, s.Maximum, s.HorzSpacing, s.VertSpacing}) Leave(box);
         if (retype) Retype(s.Maximum, QStringLiteral("40"));
         f.OkBtn->click();
       });
       StyleColumn(env, form, 0);
     },
     QStringLiteral("Maximum="), QStringLiteral("Maximum=40")},
    {"Cross Section Style › Customize Text", &kTemplateDoc, LongTemplateNumbers,
     [](Env& env, TFenceDiagramForm* form, bool retype) {
       Work<TTextColumnForm>(env, "TTextColumnForm", [retype](TTextColumnForm& f) {
         if (retype) f.RightAlignBtn->click();
         f.OkBtn->click();
       });
       StyleColumn(env, form, 2);
     },
     QStringLiteral("HAlign3="), QStringLiteral("HAlign3=2")},
};

void Save(Env& env, const Case& c, TFenceDiagramForm* form) {
  env.window->Action(c.document->isTemplate ? QStringLiteral("SaveTemplate") : QStringLiteral("SaveBtn"))->trigger();
  EXPECT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
}

TFenceDiagramForm* Open(Env& env, const Case& c) {
  c.prepare(env);
  TFenceDiagramForm* form = c.document->isTemplate ? env.OpenTemplate(kTemplate) : env.OpenSection(kSection);
  if (!form) return nullptr;
  // Saved once, so that what is compared is what the program writes.
  Save(env, c, form);
  form->UndoList.clear();
  env.messages.clear();
  return form;
}

// The cells of `after` that differ from those of `before`, row by row.
QStringList ChangedCells(const QStringList& before, const QStringList& after) {
  QStringList out;
  if (before.size() != after.size()) return {QStringLiteral("rows: %1 -> %2").arg(before.size()).arg(after.size())};
  for (int r = 0; r < before.size(); ++r) {
    const QStringList a = before[r].split(QLatin1Char('|')), b = after[r].split(QLatin1Char('|'));
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
      if (a.value(i) != b.value(i)) out << a.value(i) + QStringLiteral(" -> ") + b.value(i);
  }
  return out;
}

// Runs `check` on every case, each in a main window of its own with the
// case's document opened and saved once; `before` is what was stored then.
void ForEachCase(
    const std::function<void(const Case&, Env&, TFenceDiagramForm*, const QStringList& before)>& check) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Env env;
    TFenceDiagramForm* form = Open(env, c);
    ASSERT_NE(form, nullptr);
    check(c, env, form, c.document->stored(env));
  }
}

} // namespace

// OK after going through every box without typing: no undo step, the window
// stays saved, and Save stores every value as it was.
TEST(DialogOk, NothingChangedChangesNothing) {
  ForEachCase([](const Case& c, Env& env, TFenceDiagramForm* form, const QStringList& before) {
    QAction* undo = env.window->Action(QStringLiteral("SecUndoBtn"));

    c.command(env, form, false);
    EXPECT_TRUE(form->UndoList.empty());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(form->Saved);
    Save(env, c, form);
    EXPECT_EQ(ChangedCells(before, c.document->stored(env)).join(QLatin1Char('\n')).toStdString(), "");
  });
}

// One value changed: one undo step, and Save stores that value and keeps
// every other as it was, numbers at their full values.
TEST(DialogOk, OneValueChangedKeepsTheOthersAsStored) {
  ForEachCase([](const Case& c, Env& env, TFenceDiagramForm* form, const QStringList& before) {
    c.command(env, form, true);
    EXPECT_EQ(form->UndoList.size(), 1u);
    EXPECT_FALSE(form->Saved);
    Save(env, c, form);
    const QStringList changed = ChangedCells(before, c.document->stored(env));
    EXPECT_EQ(changed.size(), 1) << changed.join(QLatin1Char('\n')).toStdString();
    if (changed.size() != 1) return;
    EXPECT_TRUE(changed[0].startsWith(c.oldCell)) << changed[0].toStdString();
    EXPECT_TRUE(changed[0].endsWith(QStringLiteral(" -> ") + c.newCell)) << changed[0].toStdString();
  });
}
