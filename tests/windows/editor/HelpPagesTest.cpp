// The help pages beside the program: one for every help topic the program
// asks for, the contents and the page on using help; the help menu, F1 and
// the dialogs' Help buttons open them, and a missing page is reported.
#include "EditorTestSupport.h"

#include "Help.h"
#include "OpenUrl.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

using editortest::Env;

namespace {

// A file that can't be opened reads as an empty string, the same as an empty file. Two unreadable
// pages would therefore compare equal, so callers check for empty text before comparing.
QString PageText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The file name is the context's numeric value: Strata, which is 587, gives "587.html".
QString PageOf(plat::HelpContext context) { return QString::number(int(context)) + QStringLiteral(".html"); }

// Records the pages the desktop is asked to open.
struct Opened {
  QStringList pages;  // file names
  // The default initializer installs the recorder as soon as an Opened is constructed and keeps
  // the opener it replaced. The lambda writes to pages through this, so the object has to stay
  // where it was made. Returning true tells the program that the page was opened, so no failure is
  // reported.
  plat::UrlOpener old = plat::SetUrlOpener([this](const QUrl& url) {
    pages << QFileInfo(url.toLocalFile()).fileName();
    return true;
  });
  // Without this the installed opener would still point at a destroyed object.
  ~Opened() { plat::SetUrlOpener(old); }
};

// The key goes to the widget with the focus, as a real key press would, or to the form itself when
// nothing in it has the focus. sendEvent delivers at once, so the page is recorded by the time
// this returns.
void PressF1(QWidget& form) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(form.focusWidget() ? form.focusWidget() : &form, &press);
}

// The mnemonic mark is removed before comparing, so "&Help" matches "Help". The result is null
// when the dialog has no such button.
QPushButton* HelpButton(QDialog& form) {
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text().remove('&').trimmed() == QLatin1String("Help")) return b;
  return nullptr;
}

} // namespace

TEST(HelpPages, EveryTopicTheProgramUsesHasItsPageBesideTheProgramAndInTheSources) {
  plat::SetHelpFolder(QString());  // the pages installed beside the program
  const QString sources = QStringLiteral(CW_HELP_SOURCE_DIR);
  // A wrong source folder would list no files, and the search for stray pages at the end would
  // then pass without checking anything.
  ASSERT_TRUE(QFileInfo(QDir(sources).filePath("index.html")).isFile()) << sources.toStdString();
  const QString contents = PageText(plat::HelpPagePath(QString::fromLatin1(plat::HelpContentsPage())));
  ASSERT_FALSE(contents.isEmpty()) << plat::HelpFolder().toStdString();
  EXPECT_FALSE(PageText(plat::HelpPagePath(QString::fromLatin1(plat::HelpOnHelpPage()))).isEmpty());
  QSet<int> numbers;
  for (const plat::HelpTopic& t : plat::HelpTopics()) {
    const QString page = PageOf(t.context);
    SCOPED_TRACE(page.toStdString());
    EXPECT_FALSE(numbers.contains(int(t.context))) << "listed twice";
    numbers << int(t.context);
    const QString text = PageText(plat::HelpPagePath(t.context));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(text, PageText(QDir(sources).filePath(page))) << "the installed page is the source's";
    // The title is escaped as it must stand in HTML: an ampersand in it is looked for as "&amp;".
    EXPECT_TRUE(text.contains(QStringLiteral("<h1>%1</h1>").arg(QString::fromUtf8(t.title).toHtmlEscaped())));
    EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1\"").arg(page))) << "the contents lead to it";
  }
  // No page stands for a topic the program does not have.
  const QRegularExpression numbered(QStringLiteral("^(\\d+)\\.html$"));
  // Pages with a name instead of a number, such as index.html, don't match the pattern and are
  // passed over.
  for (const QString& file : QDir(sources).entryList({QStringLiteral("*.html")})) {
    const auto match = numbered.match(file);
    if (match.hasMatch()) {
      EXPECT_TRUE(numbers.contains(match.captured(1).toInt())) << file.toStdString();
    }
  }
}

// The contexts the program's code asks for, read from its sources: the topics
// it names (HelpContext::Name, numbered by their declaration) and the
// numbers it passes as they are (a help id given to a library, a constant).
// Each has its page, so no Help button or F1 can lead to a missing page.
TEST(HelpPages, EveryContextTheCodeAsksForHasItsPage) {
  const QDir top(QStringLiteral(CW_SOURCE_DIR));
  QHash<QString, int> numberOf;
  {
    const QString declaration = PageText(top.filePath("platform/core/HelpContexts.h"));
    ASSERT_FALSE(declaration.isEmpty());
    // A line like "Strata = 587," gives the name and its number. The multiline option lets ^ match
    // at the start of every line; without it only the start of the text could match. A member
    // without an explicit number or a trailing comma is not picked up, and using its name then
    // fails the lookup below.
    const QRegularExpression member(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(\\d+)\\s*,"),
                                    QRegularExpression::MultilineOption);
    for (auto it = member.globalMatch(declaration); it.hasNext();) {
      const auto m = it.next();
      numberOf.insert(m.captured(1), m.captured(2).toInt());
    }
  }
  // Guards against a pattern that no longer fits the declaration and finds few names or none.
  ASSERT_GT(numberOf.size(), 40);
  const QRegularExpression named(QStringLiteral("HelpContext::(\\w+)"));
  // Takes the digits that follow a word containing "help" and an equals sign, bracket or comma:
  // "helpId = 587" and "ShowHelp(587" both give 587. HH_HELP_CONTEXT has its own branch because
  // its capitals don't match [Hh]elp.
  const QRegularExpression numbered(
      QStringLiteral("(?:\\w*[Hh]elp\\w*\\s*(?:=|\\(|,)|HelpContext\\s*\\(|HH_HELP_CONTEXT\\s*,)\\s*(\\d+)\\b"));
  QMap<int, QString> asked; // context -> where it is first asked for
  for (const char* folder : {"app", "platform", "components", "common", "mapwerk", "cordwane3d", "savekeep", "suplink"}) {
    QDirIterator files(top.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next();
      const QStringList lines = PageText(file).split(QLatin1Char('\n'));
      for (int i = 0; i < lines.size(); ++i) {
        const QString where = top.relativeFilePath(file) + QLatin1Char(':') + QString::number(i + 1);
        for (auto it = named.globalMatch(lines[i]); it.hasNext();) {
          const QString name = it.next().captured(1);
          // An undeclared name ends the test here, before operator[] could add it to the hash with
          // number 0.
          ASSERT_TRUE(numberOf.contains(name)) << where.toStdString() << ": " << name.toStdString();
          if (!asked.contains(numberOf[name])) asked.insert(numberOf[name], where);
        }
        for (auto it = numbered.globalMatch(lines[i]); it.hasNext();) {
          const int number = it.next().captured(1).toInt();
          // Zero is not counted as a topic. The first place found is kept, so a failure names one
          // source line.
          if (number != 0 && !asked.contains(number)) asked.insert(number, where);
        }
      }
    }
  }
  ASSERT_GT(asked.size(), 40);
  plat::SetHelpFolder(QString());
  QSet<int> listed;
  for (const plat::HelpTopic& t : plat::HelpTopics()) listed << int(t.context);
  for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
    SCOPED_TRACE(it.value().toStdString());
    EXPECT_TRUE(QFileInfo(plat::HelpPagePath(plat::HelpContext(it.key()))).isFile()) << "no page for " << it.key();
    EXPECT_TRUE(listed.contains(it.key())) << it.key() << " is not a help topic";
  }
}

TEST(HelpPages, TheHelpMenuOpensTheContentsAndThePageOnUsingHelp) {
  Env env;
  plat::SetHelpFolder(QString());
  Opened opened;
  for (const char* item : {"HelpContentsItem", "HelpBtn", "HelpSearchItem", "HelpHowToUseItem"})
    env.window->Action(item)->trigger();
  EXPECT_EQ(opened.pages, (QStringList{"index.html", "index.html", "index.html", "usinghelp.html"}));
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
}

TEST(HelpPages, F1AndTheHelpButtonOfADialogOpenItsPage) {
  Env env;
  plat::SetHelpFolder(QString());
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr);
  struct Case {
    const char* form;
    std::function<void()> open;
    QString byKey, byButton;
  };
  const QString contents = QString::fromLatin1(plat::HelpContentsPage());
  // The key and the button may lead to different pages: in the preferences dialog F1 opens
  // FoldersAndPreferences and the button PreferencesPage.
  const Case cases[] = {
      {"TPreferencesForm", [&] { env.window->Action("Preferences1")->trigger(); },
       PageOf(plat::HelpContext::FoldersAndPreferences), PageOf(plat::HelpContext::PreferencesPage)},
      {"TCrossSectionDataForm", [&] { form->DataBtnClick(); }, PageOf(plat::HelpContext::SectionScales),
       PageOf(plat::HelpContext::SectionScales)},
      {"TDrawingOrderForm", [&] { form->DrawingOrderBtnClick(); }, PageOf(plat::HelpContext::DrawingOrder),
       PageOf(plat::HelpContext::DrawingOrder)},
      {"TMapExtentsForm", [&] { form->LocationMapItemClick(); }, contents, contents},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // A new recorder for each dialog, so its list holds just the F1 page followed by the button's
    // page.
    Opened opened;
    bool shown = false;
    env.forms[c.form] = [&](QDialog& d) {
      shown = true;
      PressF1(d);
      // With no Help button the list stays one page short, and the comparison below fails.
      if (QPushButton* help = HelpButton(d)) help->click();
      return int(plat::mrCancel);
    };
    env.messages.clear();
    c.open();
    ASSERT_TRUE(shown);
    EXPECT_EQ(opened.pages, (QStringList{c.byKey, c.byButton}));
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  }
}

TEST(HelpPages, AMissingPageIsReportedInsteadOfOpeningNothing) {
  Env env;
  const QString empty = cwtest::TempDir("nohelp");
  plat::SetHelpFolder(empty);
  Opened opened;
  env.window->Action("HelpContentsItem")->trigger();
  plat::ShowHelpContext(plat::HelpContext::Strata);
  // Put back before the first ASSERT, which can leave the test early and would otherwise keep the
  // empty folder for the tests that follow.
  plat::SetHelpFolder(QString());
  EXPECT_TRUE(opened.pages.isEmpty());
  ASSERT_EQ(env.messages.size(), 2);
  for (const QString& m : env.messages) EXPECT_TRUE(m.startsWith("Error - ")) << m.toStdString();
  EXPECT_TRUE(env.messages[0].contains("index.html"));
  EXPECT_TRUE(env.messages[1].contains("587.html"));
  EXPECT_TRUE(env.messages[1].contains(QDir::toNativeSeparators(empty)));

  // A page the desktop will not open is reported too.
  const plat::UrlOpener previous = plat::SetUrlOpener([](const QUrl&) { return false; });
  env.messages.clear();
  plat::ShowHelpContext(plat::HelpContext::Strata);
  plat::SetUrlOpener(previous);
  ASSERT_EQ(env.messages.size(), 1);
  EXPECT_TRUE(env.messages[0].startsWith("Error - "));
}
