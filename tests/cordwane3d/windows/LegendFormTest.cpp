// The 3D view's legend dialog: which strata the page legend shows.
#include "LegendForm.h"

#include "DialogTestSupport.h"

#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using fence3d::TLegendForm;
using fence3dtest::Databases;

namespace {

QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// Reads in rowid order, the order in which the dialog is expected to offer the strata.
QStringList Names(plat::Database& db) {
  QStringList names;
  plat::Query q(&db, QStringLiteral("SELECT StrataName FROM Strata ORDER BY rowid"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) names << q.AsString("StrataName");
  return names;
}

// Makes the first row with exactly this text the current one, as the button handlers act on the
// current row. Returns false and leaves the selection alone if there is none.
bool SelectRow(QListWidget* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == name) {
      list->setCurrentRow(i);
      return true;
    }
  return false;
}

// A legend place of -1 means the stratum is not in the legend. The fixed colour serves as a mark:
// finding it later shows that the entry was kept and not rebuilt from a database row.
StrataStruct SectionStratum(const QString& name, int legendPlace) {
  StrataStruct s;
  s.StrataName = name;
  s.IndexForLegend = legendPlace;
  s.Color1 = 0x123456;
  return s;
}

} // namespace

TEST(LegendForm3D, AnEmptyListOffersTheProjectStrataThenTheOtherMasterStrata) {
  Databases dbs;
  cwtest::DialogPerson person;
  person.forms.insert(QStringLiteral("fence3d::TLegendForm"), [&](QDialog& d) {
    auto& form = static_cast<TLegendForm&>(d);
    QStringList expected = Names(*dbs.project);
    for (const QString& m : Names(*dbs.program)) {
      bool listed = false;
      // Names are compared without regard to case, and against the growing list. With "Sand" in
      // the project and "SAND" and "Gravel" in the master list, the result is "Sand", "Gravel".
      for (const QString& p : expected) listed = listed || p.compare(m, Qt::CaseInsensitive) == 0;
      if (!listed) expected << m;
    }
    EXPECT_EQ(Rows(form.AvailList), expected);
    EXPECT_EQ(form.IncList->count(), 0);
    EXPECT_FALSE(form.UpBtn->isEnabled());
    EXPECT_FALSE(form.DownBtn->isEnabled());
    EXPECT_FALSE(form.FromLegendBtn->isEnabled());
    return int(plat::mrCancel);
  });
  TLegendForm form(dbs.project.get(), dbs.program.get());
  EXPECT_EQ(plat::ShowModal(form), plat::mrCancel);
}

TEST(LegendForm3D, OkAddsLegendOnlyEntriesKeepsSectionEntriesAndDropsLeavingLegendOnlyOnes) {
  Databases dbs;
  const QStringList projectNames = Names(*dbs.project);
  ASSERT_GE(projectNames.size(), 2);
  const QString added = projectNames.at(0);
  // The list as the view holds it: two section strata and a legend-only
  // entry, all three in the legend.
  std::vector<StrataStruct> viewList{SectionStratum(QStringLiteral("Sand A"), 0),
                                     SectionStratum(QStringLiteral("Silt B"), 2),
                                     SectionStratum(QStringLiteral("Extra"), 1)};
  // Hidden is what marks "Extra" as an entry that exists for the legend alone and belongs to no
  // section.
  viewList[2].Hidden = true;
  cwtest::DialogPerson person;
  TLegendForm form(dbs.project.get(), dbs.program.get());
  form.LegendStrataList = viewList;
  person.forms.insert(QStringLiteral("fence3d::TLegendForm"), [&](QDialog& d) {
    auto& f = static_cast<TLegendForm&>(d);
    // Rows are sorted by legend place and not by position in the vector: 0 is Sand A, 1 is Extra,
    // 2 is Silt B.
    EXPECT_EQ(Rows(f.IncList), (QStringList{"Sand A", "Extra", "Silt B"}));
    EXPECT_TRUE(SelectRow(f.IncList, QStringLiteral("Extra")));
    f.FromLegendBtnClick();
    EXPECT_TRUE(SelectRow(f.IncList, QStringLiteral("Sand A")));
    f.FromLegendBtnClick();
    // By now only Silt B is left in the legend. The added name goes in after it, and one step up
    // then puts it first.
    EXPECT_TRUE(SelectRow(f.AvailList, added));
    f.ToLegendBtnClick();
    EXPECT_TRUE(SelectRow(f.IncList, added));
    f.UpBtnClick();
    EXPECT_EQ(Rows(f.IncList), (QStringList{added, "Silt B"}));
    f.OkBtnClick();
    return int(plat::mrNone);
  });
  ASSERT_EQ(plat::ShowModal(form), plat::mrOk);
  const std::vector<StrataStruct>& list = form.LegendStrataList;
  // Sand A and Silt B stay in their old order, Extra is dropped, and the added stratum is
  // appended, which makes three.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].StrataName, QStringLiteral("Sand A"));
  EXPECT_EQ(list[0].IndexForLegend, -1);  // a section's stratum stays out of the legend
  EXPECT_EQ(list[1].StrataName, QStringLiteral("Silt B"));
  EXPECT_EQ(list[1].IndexForLegend, 1);
  EXPECT_EQ(list[1].Color1, TColor(0x123456));
  EXPECT_EQ(list[2].StrataName, added);  // new, legend only, look from the project's row
  EXPECT_EQ(list[2].IndexForLegend, 0);
  EXPECT_TRUE(list[2].Hidden);
  EXPECT_TRUE(list[2].StrataLoc);
  StrataStruct stored;
  {
    // The new entry's colour, pattern and library are compared with the project's own row for that
    // name.
    plat::Query q(dbs.project.get(), QStringLiteral("SELECT * FROM Strata WHERE StrataName = :N"));
    q.SetParam("N", added);
    q.Open();
    EXPECT_EQ(list[2].Color1, TColor(q.AsInteger("Color1")));
    EXPECT_EQ(list[2].Pattern, q.AsInteger("Pattern"));
    EXPECT_EQ(list[2].Library, q.AsString("Library"));
  }
}

TEST(LegendForm3D, MovingInANameTheListHoldsReusesThatEntryAndCancelChangesNothing) {
  Databases dbs;
  const QString name = Names(*dbs.project).at(0);
  std::vector<StrataStruct> viewList{SectionStratum(name, -1)};
  cwtest::DialogPerson person;
  person.forms.insert(QStringLiteral("fence3d::TLegendForm"), [&](QDialog& d) {
    auto& f = static_cast<TLegendForm&>(d);
    EXPECT_TRUE(SelectRow(f.AvailList, name));
    f.ToLegendBtnClick();
    // LegendIndex is the entry's place in LegendStrataList. A value of 0 means the name was
    // matched to the entry already there.
    EXPECT_EQ(f.Included.back().LegendIndex, 0);
    return int(plat::mrCancel);
  });
  TLegendForm form(dbs.project.get(), dbs.program.get());
  form.LegendStrataList = viewList;
  EXPECT_EQ(plat::ShowModal(form), plat::mrCancel);
  ASSERT_EQ(viewList.size(), 1u);
  EXPECT_EQ(viewList[0].IndexForLegend, -1);
  // With OK the same entry is in the legend, and nothing is added.
  person.forms.insert(QStringLiteral("fence3d::TLegendForm"), [&](QDialog& d) {
    auto& f = static_cast<TLegendForm&>(d);
    EXPECT_TRUE(SelectRow(f.AvailList, name));
    f.ToLegendBtnClick();
    f.OkBtnClick();
    return int(plat::mrNone);
  });
  // The same form is shown again after the Cancel. The name must be on offer once more, so showing
  // the form has to fill its lists afresh.
  ASSERT_EQ(plat::ShowModal(form), plat::mrOk);
  ASSERT_EQ(form.LegendStrataList.size(), 1u);
  EXPECT_EQ(form.LegendStrataList[0].IndexForLegend, 0);
  // The colour is still the mark from SectionStratum, so the existing entry was reused with its
  // look intact.
  EXPECT_EQ(form.LegendStrataList[0].Color1, TColor(0x123456));
}
