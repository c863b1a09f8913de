// The 3D view's sections through its window: loading the sample project's
// sections one after another, the strata-name list, the layer list of a
// panel, and bad sections reported while the others still load.
#include "TFenceDiagram3DForm.h"

#include "DialogPerson.h"
#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "model/PatternBitmaps.h"
#include "model/SampleProject.h"

#include <QComboBox>
#include <QLabel>
#include <QPicture>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Result = CrossSection::LoadResult;

// A 3D view on the sample project's three databases, its template open.
struct SampleView3D {
  QString folder = cwtest::TempDir("f3dw");
  QString id = QString::fromLatin1(schema::kSampleProjectId);
  // Members are destroyed in reverse order, so the form goes first, while the person that collects
  // its messages still exists; keep the form declared after it.
  cwtest::DialogPerson person;
  std::unique_ptr<TFenceDiagram3DForm> form;

  // The files are written before a database is opened on them, and the template is opened last,
  // once the databases, the project number and the bitmap folder are all in place.
  SampleView3D() {
    schema::CreateSampleProject(folder, id);
    schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
    patterns::WritePatternBitmaps(folder + "/Bitmaps");
    form = std::make_unique<TFenceDiagram3DForm>();
    Cordwane3DSettings().BitmapDirectory = folder + "/Bitmaps";
    Open(form->Fence3DCordwaneDB, folder + "/" + schema::kProgramDatabaseFile);
    Open(form->Fence3DDataDB, schema::ProjectDatabasePath(folder, id));
    Open(form->Fence3DLodrinDB, schema::LogDatabasePath(folder, id));
    form->ProjectID = id;
    // Doc.Project gets pointers to databases that are members of the same form, so they stay valid
    // exactly as long as the form does.
    form->Doc.Project.DataDB = &form->Fence3DDataDB;
    form->Doc.Project.CordwaneDB = &form->Fence3DCordwaneDB;
    form->Doc.Project.ProjectNumber = id;
    form->OpenTemplate(QString::fromLatin1(schema::kDefaultTemplate), false, false);
  }
  // Closes first, so the file name is changed on a closed database even if the form had already
  // opened it on something else.
  static void Open(plat::Database& db, const QString& file) {
    db.Close();
    db.SetFileName(file);
    db.Open();
  }
  QStringList ComboItems() const {
    QStringList items;
    for (int i = 0; i < form->StrataNames->count(); ++i) items << form->StrataNames->itemText(i);
    return items;
  }
};

} // namespace

TEST(FenceDiagram3DSection, TheSampleSectionsLoadOneAfterAnother) {
  SampleView3D v;
  TFenceDiagram3DForm& form = *v.form;
  // One form serves all four sections, so strata or list entries left over from the previous
  // section would show up in the comparisons below.
  for (const char* name : {schema::kSampleSection, schema::kSampleSectionB, schema::kSampleSectionC,
                           schema::kSampleSectionE}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(form.OpenFenceDiagram(QString::fromLatin1(name)), Result::Loaded);
    EXPECT_EQ(form.PageKind, 1);
    EXPECT_FALSE(form.Initialising);
    EXPECT_EQ(form.Doc.DataOptions.NameID, QString::fromLatin1(name));
    EXPECT_FALSE(form.Doc.Boreholes.empty());
    // The strata-name list: the prompt, then every stratum that is not hidden.
    QStringList expected{QStringLiteral("Select Strata")};
    for (const StrataStruct& s : form.Doc.Strata)
      if (!s.Hidden) expected << s.StrataName;
    EXPECT_EQ(v.ComboItems(), expected);
    EXPECT_EQ(form.StrataNames->currentIndex(), 0);
    EXPECT_FALSE(form.Image->picture().isNull());

    // The panel's layers of this section.
    form.LayOutPage(false, true);
    fence3d::TStrataLayerList list;
    // The three kinds are gathered into the same list, so the checks below hold for the kinds
    // together: a section without intrusions or lenses still passes if it has layers.
    for (StrataKind kind : {StrataStruct::Layer, StrataStruct::Intrusion, StrataStruct::Lense})
      form.Create3DStrataList(list, kind);
    EXPECT_FALSE(list.Layers.empty());
    EXPECT_FALSE(list.Textures.empty());
    form.LayOutPage(false, false);
  }
  // The names map back and forth between the list and the strata.
  for (int p = 1; p < v.form->StrataNames->count(); ++p)
    EXPECT_EQ(form.ReverseStrataNamesIndex(form.GetStrataNamesIndex(p)), p);
  // Covers the set-up and all four loads, because the messages are not cleared in between.
  EXPECT_TRUE(v.person.messages.isEmpty()) << v.person.messages.join("\n").toStdString();
}

TEST(FenceDiagram3DSection, ABadSectionIsReportedAndTheNextStillLoads) {
  SampleView3D v;
  TFenceDiagram3DForm& form = *v.form;
  ASSERT_TRUE(DeleteCrossSectionRows(form.Fence3DDataDB, QString::fromLatin1(schema::kSampleSectionB)));
  // Section C keeps its other rows and loses just the path points after index 0. It is therefore
  // still found, and fails on its path, where section B fails because it is gone. Index is an SQL
  // keyword, hence the brackets.
  form.Fence3DDataDB.Execute("DELETE FROM XPath WHERE NameID = :N AND [Index] > 0",
                             {{"N", QString::fromLatin1(schema::kSampleSectionC)}});
  EXPECT_EQ(form.OpenFenceDiagram(QString::fromLatin1(schema::kSampleSectionB)), Result::NoSection);
  EXPECT_EQ(form.OpenFenceDiagram(QString::fromLatin1(schema::kSampleSectionC)), Result::PathTooShort);
  // Two failed loads give two messages, one for each; a further message from the set-up would also
  // break the count.
  EXPECT_EQ(v.person.messages.size(), 2) << v.person.messages.join("\n").toStdString();
  ASSERT_EQ(form.OpenFenceDiagram(QString::fromLatin1(schema::kSampleSectionE)), Result::Loaded);
  EXPECT_FALSE(form.Doc.Boreholes.empty());
  // Row 0 is the prompt, so a count above 1 means at least one stratum is listed.
  EXPECT_GT(form.StrataNames->count(), 1);
}

TEST(FenceDiagram3DSection, StyledFontsFollowTheStoredCodes) {
  // The code picks a combination and is not a set of style bits: 2 gives bold with italic and 14
  // gives strikeout with underline, while 15 gives no style, just as 0 does.
  EXPECT_EQ(TFenceDiagram3DForm::getStyledFont(2).Style, plat::fsBold | plat::fsItalic);
  EXPECT_EQ(TFenceDiagram3DForm::getStyledFont(14).Style, plat::fsStrikeOut | plat::fsUnderline);
  EXPECT_EQ(TFenceDiagram3DForm::getStyledFont(15).Style, 0);
  EXPECT_EQ(TFenceDiagram3DForm::getStyledFont(0).Style, 0);
}
