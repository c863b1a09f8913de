// Stratum names in the editor window. The database keys the strata rows by
// name without regard to letter case, so the window does too: a name that
// differs from another only in case is the same name, refused as a duplicate
// and found by every lookup.
#include "EditorTestSupport.h"

#include "editor/LegendForm.h"
#include "strataform/StrataForm.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using editortest::Env;
using editortest::Scalar;

namespace {

const QString kSectionB = QString::fromLatin1(schema::kSampleSectionB);
const QString kNameTaken = QStringLiteral("Strata Name Error|Strata Name must be a unique, non-zero length string.");

QStringList Names(const TFenceDiagramForm* form) {
  QStringList n;
  for (const StrataStruct& s : form->Doc().Strata) n << s.StrataName;
  return n;
}

// Adds a brand-new stratum through the Add dialog as a user types its name.
// True when the dialog took the name and closed with OK.
bool AddNewStratum(Env& env, TFenceDiagramForm* form, const QString& name) {
  bool accepted = false;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.NewProjectStrataBtn->click();
    f.NameEdit->setText(name);
    f.NameEditExit();
    accepted = f.OKBtn->isEnabled();
    (accepted ? f.OKBtn : f.CancelBtn)->click();
    return int(plat::mrNone);
  };
  form->MenuItem(QStringLiteral("InsertStrataItem"))->trigger();
  return accepted;
}

int StoredCount(const Env& env, const QString& sql) {
  return Scalar(env.ProjectDbPath(), sql, {{"N", kSectionB}}).toInt();
}

} // namespace

// A new stratum whose name differs from one of the section's only in letter
// case is refused like an exact duplicate, also when the other stratum is
// not stored yet; the section then saves and loads back with every stratum.
TEST(EditorStrataNames, TheStrataDialogRefusesANameThatDiffersOnlyInCase) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(AddNewStratum(env, form, "Loam"));
  ASSERT_EQ(Names(form).count("Loam"), 1);
  const QStringList names = Names(form);

  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {{"Loam", false}, {"LOAM", false}, {"loam", false}, {"sand", false}, {"Marl", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.messages.clear();
    EXPECT_EQ(AddNewStratum(env, form, c.name), c.accepted);
    EXPECT_EQ(env.messages.contains(kNameTaken), !c.accepted) << env.messages.join("\n").toStdString();
    if (!c.accepted) {
      EXPECT_EQ(Names(form), names);
    }
  }

  form->Saved = false;
  env.window->Action(QStringLiteral("SaveBtn"))->trigger();
  ASSERT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
  const QStringList saved = Names(form);
  EXPECT_EQ(StoredCount(env, "SELECT COUNT(*) FROM StrataUsed WHERE NameID = :N"), saved.size());
  form->parentWidget()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  TFenceDiagramForm* again = env.OpenSection(kSectionB);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Names(again), saved);
}

// Strata whose names differ only in letter case reach the saver from
// nowhere the window offers; should they, the save is refused with a message
// and the stored section stays as it was.
TEST(EditorStrataNames, ASaveRefusesStrataWhoseNamesDifferOnlyInCase) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  const int used = StoredCount(env, "SELECT COUNT(*) FROM StrataUsed WHERE NameID = :N");
  const int segments = StoredCount(env, "SELECT COUNT(*) FROM StrataUseThis WHERE NameID = :N");
  auto& strata = form->Doc().Strata;
  strata.push_back(strata.back());
  strata.back().StrataName = strata.back().StrataName.toUpper();
  form->Saved = false;
  env.window->Action(QStringLiteral("SaveBtn"))->trigger();
  EXPECT_FALSE(form->Saved);
  ASSERT_EQ(env.messages.size(), 1) << env.messages.join("\n").toStdString();
  EXPECT_TRUE(env.messages.front().startsWith("Error|")) << env.messages.front().toStdString();
  EXPECT_TRUE(env.messages.front().contains(strata.back().StrataName));
  EXPECT_EQ(StoredCount(env, "SELECT COUNT(*) FROM StrataUsed WHERE NameID = :N"), used);
  EXPECT_EQ(StoredCount(env, "SELECT COUNT(*) FROM StrataUseThis WHERE NameID = :N"), segments);
}

// Names stored in another letter case than the stratum's own (as a database
// that ignores case allows) still name that stratum: a borrowed line finds
// the stratum it borrows from, and the legend finds the stratum it lists.
TEST(EditorStrataNames, NamesStoredInOtherLetterCaseFindTheirStratum) {
  {
    SCOPED_TRACE("borrowed line");
    Env env;
    TFenceDiagramForm* first = env.OpenSection(kSectionB);
    ASSERT_NE(first, nullptr);
    const QString owner = first->Doc().Strata.at(0).StrataName;
    const QString borrower = first->Doc().Strata.at(1).StrataName;
    ASSERT_EQ(first->Doc().Strata.at(1).Segments.at(0).Top.UseThis, owner);
    first->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    env.window->DataDB->Execute("UPDATE StrataUseThis SET UseThisForTop = :U WHERE NameID = :N AND StrataName = :S",
                                {{"U", owner.toUpper()}, {"N", kSectionB}, {"S", borrower}});
    env.messages.clear();
    TFenceDiagramForm* form = env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    // The repaint found the line; nothing was reported or cleared.
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    const TBoundary& top = form->Doc().Strata.at(1).Segments.at(0).Top;
    EXPECT_TRUE(SameStrataName(top.UseThis, owner));
    EXPECT_FALSE(top.Points.empty());
    form->Saved = false;
    env.window->Action(QStringLiteral("SaveBtn"))->trigger();
    EXPECT_TRUE(form->Saved);
    EXPECT_TRUE(SameStrataName(
        Scalar(env.ProjectDbPath(), "SELECT UseThisForTop FROM StrataUseThis WHERE NameID = :N AND StrataName = :S",
               {{"N", kSectionB}, {"S", borrower}})
            .toString(),
        owner));
  }
  {
    SCOPED_TRACE("legend");
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    const QString name = form->Doc().Strata.back().StrataName;
    // The project's definition is stored in capitals.
    env.window->DataDB->Execute("UPDATE Strata SET StrataName = :U WHERE StrataName = :S",
                                {{"U", name.toUpper()}, {"S", name}});
    env.forms["TLegendForm"] = [&](QDialog& d) {
      auto& f = static_cast<TLegendForm&>(d);
      const QList<QListWidgetItem*> found = f.AvailList->findItems(name.toUpper(), Qt::MatchExactly);
      EXPECT_EQ(found.size(), 1);
      if (found.isEmpty()) return int(plat::mrCancel);
      f.AvailList->setCurrentItem(found.front());
      f.ToLegendBtn->click();
      f.OkBtn->click();
      return int(plat::mrNone);
    };
    form->MenuItem(QStringLiteral("LegendItem"))->trigger();
    ASSERT_EQ(form->Doc().LegendStrata.size(), 1u);
    EXPECT_EQ(form->Doc().LegendStrata.front().StrataName, name);
    EXPECT_EQ(form->Doc().LegendStrata.front().IndexForLegend, 0);
  }
}
