/*
 * Checks the spelling check of stratum descriptions from both ends, and the size limit on
 * descriptions that can be edited. Some tests open the strata form with a SpellCheck callback in
 * its environment, which edits the form's document in place. Others call SpellCheckDocument
 * directly and answer its word dialog, which needs an installed Hunspell dictionary to find
 * unknown words. The last two make sure that a description too large to edit is neither
 * overwritten nor created through the form.
 */
#include "StrataFormFixture.h"

#include "RichTextSamples.h"
#include "Rtf.h"
#include "ScopedAnswerers.h"
#include "strataform/StrataForm.h"
#include "SpellCheckForm.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace sftest;

TEST(StrataFormSpell, DescriptionGoesThroughTheCheckAndComesBack) {
  Databases dbs;
  TStrataFormEnv env;
  env.ProjectDB = dbs.project.get();
  env.Dictionary = "British";
  QString dictionaryAsked;
  env.SpellCheck = [&](QTextDocument& doc, const QString& dictionary) {
    dictionaryAsked = dictionary;
    // find returns a cursor with the match selected, so insertText replaces the misspelt word.
    QTextCursor c = doc.find("Sandd");
    c.insertText("Sand");
    return true;
  };
  std::vector<StrataStruct> strata{Stratum("A")};
  strata[0].Description = "Sandd and clay";
  TStrataForm form(env);
  form.PrepareEdit(strata, 1);
  plat::ScopedAnswerers answers(nullptr, [](QDialog& d) {
    auto& f = dynamic_cast<TStrataForm&>(d);
    f.SpellCheckBtn->click();
    EXPECT_EQ(f.Description->toPlainText().trimmed(), "Sand and clay");
    // Closes the form as accepted; the mrNone that follows leaves that result alone.
    f.OKBtnClick();
    return int(plat::mrNone);
  });
  EXPECT_EQ(plat::ShowModal(form), plat::mrOk);
  // The environment names the dictionary without an extension, and the form adds .dct before
  // passing it on.
  EXPECT_EQ(dictionaryAsked, "British.dct");
}

TEST(StrataFormSpell, UnknownWordsAreShownAndChanged) {
  if (!QFileInfo::exists("/usr/share/hunspell/en_US.dic")) GTEST_SKIP() << "no en_US dictionary";
  QTextDocument doc;
  doc.setPlainText("Grey sandd with gravvel and sandd");
  QStringList shown;
  MessageLog messages;
  plat::ScopedAnswerers answers(messages.Answerer(), [&](QDialog& d) {
    auto& f = dynamic_cast<TSpellCheckForm&>(d);
    shown << f.WordLabel->text();
    // The handler runs once per word shown. Change All on the first sandd also corrects the last
    // one, so of three misspellings two are shown, and the second, gravvel, is ignored and stays
    // in the text.
    if (shown.size() == 1) {
      f.ChangeTo->setText("sand");
      f.ChangeAllBtn->click();
    } else {
      EXPECT_GE(f.Suggestions->count(), 1);
      f.IgnoreBtn->click();
    }
    return int(plat::mrNone);
  });
  EXPECT_TRUE(SpellCheckDocument(doc, "English.dct"));
  EXPECT_EQ(shown, QStringList({"Not in Dictionary: sandd", "Not in Dictionary: gravvel"}));
  EXPECT_EQ(doc.toPlainText(), "Grey sand with gravvel and sand");
  ASSERT_EQ(messages.seen.size(), 1u);
  EXPECT_EQ(messages.seen[0].text, "The spelling check is complete.");
}

TEST(StrataFormSpell, CancelStopsAndAnUnknownDictionaryIsReported) {
  QTextDocument doc;
  doc.setPlainText("Sandd");
  MessageLog messages;
  plat::ScopedAnswerers answers(messages.Answerer(), [&](QDialog& d) {
    dynamic_cast<TSpellCheckForm&>(d).CancelBtn->click();
    return int(plat::mrNone);
  });
  // With no such dictionary the check returns false after one error message, before any word is
  // offered.
  EXPECT_FALSE(SpellCheckDocument(doc, "Klingon"));
  ASSERT_EQ(messages.seen.size(), 1u);
  EXPECT_EQ(messages.seen[0].caption, "Error - Spell Check");
  if (QFileInfo::exists("/usr/share/hunspell/en_US.dic")) {
    // Here Cancel at the first unknown word gives false and leaves the text unchanged.
    EXPECT_FALSE(SpellCheckDocument(doc, "English"));
    EXPECT_EQ(doc.toPlainText(), "Sandd");
  }
}

// A stored description far larger than anything typed is not opened for
// editing: the dialog says so once, and neither the spelling check nor OK
// replaces it; the stratum keeps it as it was.
TEST(StrataFormSpell, ADescriptionTooLargeToEditIsKeptAsStored) {
  Databases dbs;
  TStrataFormEnv env;
  env.ProjectDB = dbs.project.get();
  int checks = 0;
  // Would leave a visible trace if it ran: it counts the call and inserts text. The count has to
  // stay 0 although the button is clicked.
  env.SpellCheck = [&](QTextDocument& doc, const QString&) {
    ++checks;
    QTextCursor(&doc).insertText("checked");
    return true;
  };
  // The loop repeats whole paragraphs until the text reaches 300 * 1024 = 307200 bytes, and the
  // closing brace is added afterwards so that the RTF stays well formed.
  QByteArray large = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
  while (large.size() < 300 * 1024) large += "fine sand with clay\\par ";
  std::vector<StrataStruct> strata{Stratum("A")};
  strata[0].Description = QString::fromLatin1(large + "}");
  QStringList messages;
  TStrataForm form(env);
  form.PrepareEdit(strata, 1);
  plat::ScopedAnswerers answers(
      [&](const plat::MessageRequest& m) {
        messages << m.caption + "|" + m.text;
        return plat::IDOK;
      },
      [](QDialog& d) {
        auto& f = dynamic_cast<TStrataForm&>(d);
        // The box is empty here, so an OK that wrote its content back would erase the stored
        // description.
        EXPECT_TRUE(f.Description->document()->isEmpty());
        EXPECT_TRUE(f.Description->isReadOnly());
        f.SpellCheckBtn->click();
        f.OKBtnClick();
        return int(plat::mrNone);
      });
  EXPECT_EQ(plat::ShowModal(form), plat::mrOk);
  ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
  EXPECT_TRUE(messages[0].startsWith("Warning - Description|The text is too large")) << messages[0].toStdString();
  EXPECT_EQ(checks, 0);
  ASSERT_EQ(form.StrataList.size(), 1u);
  EXPECT_EQ(form.StrataList[0].Description, strata[0].Description);
}

// A description just under what the form edits, written by another editor:
// OK without a change keeps it as it was, and a change that would make it
// too large to edit again is not stored: the form says so and stays open,
// the stratum keeps its description.
TEST(StrataFormSpell, ADescriptionIsStoredOnlyWhenTheFormCanEditItAgain) {
  Databases dbs;
  TStrataFormEnv env;
  env.ProjectDB = dbs.project.get();
  // One below the limit, so the form still opens it for editing, while a small addition can push
  // the result over.
  const QString stored = QString::fromLatin1(cwtest::OtherEditorsRichText(plat::kMaxEditedRichText - 1));
  for (const cwtest::NearLimitEdit& c : cwtest::NearLimitEdits()) {
    SCOPED_TRACE(c.name);
    // Strata, form and message list are made anew for each case, so nothing typed in one case
    // reaches the next.
    std::vector<StrataStruct> strata{Stratum("A")};
    strata[0].Description = stored;
    TStrataForm form(env);
    form.PrepareEdit(strata, 1);
    QStringList messages;
    bool closed = false;
    plat::ScopedAnswerers answers(
        [&](const plat::MessageRequest& m) {
          messages << m.caption + "|" + m.text;
          return plat::IDOK;
        },
        [&](QDialog& d) {
          auto& f = dynamic_cast<TStrataForm&>(d);
          EXPECT_FALSE(f.Description->isReadOnly());
          // Cases with nothing typed cover a plain OK, which must not rewrite the text in the
          // form's own RTF.
          if (!c.typed.isEmpty()) {
            QTextCursor end(f.Description->document());
            end.movePosition(QTextCursor::End);
            f.Description->setTextCursor(end);
            f.Description->insertPlainText(c.typed);
          }
          f.OKBtnClick();
          // A refused OK leaves the dialog open without an Accepted result. Returning mrCancel
          // then ends it, and the test judges by closed instead of by what ShowModal returns.
          closed = d.result() == QDialog::Accepted;
          return closed ? int(plat::mrNone) : int(plat::mrCancel);
        });
    plat::ShowModal(form);
    EXPECT_EQ(closed, c.closes);
    if (c.closes) {
      EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    } else {
      ASSERT_EQ(messages.size(), 1);
      EXPECT_TRUE(messages[0].startsWith("Error - Description|The text is too large to be stored"))
          << messages[0].toStdString();
    }
    ASSERT_EQ(form.StrataList.size(), 1u);
    // Holds for both outcomes: a refused change is dropped, and an accepted OK hands back the very
    // same string.
    EXPECT_EQ(form.StrataList[0].Description, stored);
  }
}
