// The main window's toolbars and keys with editor windows open: every button
// shows an icon and keeps its hint; the standard commands have the desktop's
// standard keys, and no key is held by two commands of the window.
#include "EditorTestSupport.h"

#include "MessageNumbers.h"
#include "Messages.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMap>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

using editortest::Env;

namespace {

// Every key sequence of every action in the main window and its child
// windows, with the names of the actions that hold it.
QMap<QString, QStringList> KeysInWindow(TMainForm& window) {
  QMap<QString, QStringList> keys;
  for (QAction* a : window.findChildren<QAction*>())
    for (const QKeySequence& k : a->shortcuts())
      if (!k.isEmpty()) keys[k.toString()] << a->objectName();
  return keys;
}

} // namespace

TEST(MainToolbars, EveryButtonShowsAnIconAndKeepsItsHint) {
  Env env;
  // The hints the buttons carry; the others have none of their own.
  const QMap<QString, QString> hints = {
      {"ExitBtn", "Exit"},
      {"CloseProject", "Close Project"},
      {"OpenProject", "Open Project"},
      {"HelpBtn", "Contents"},
      {"SaveBtn", "Save Cross Section"},
      {"PrintBtn", "Print"},
      {"CloseXSecBtn", "Close Cross Section"},
      {"NewXSecBtn", "New Cross Section"},
      {"OpenXSecBtn", "Open Cross Section"},
      {"RefreshLodrin", "Refresh Lodrin Information"},
      {"NewTemplate", "New Template"},
      {"OpenTemplate", "Open Template"},
      {"CloseTemplate", "Close Template"},
      {"SaveTemplate", "Save Template"},
      {"PrintTemplate", "Print"},
      {"NewLibBtn", "Create a new library"},
      {"OpenLibBtn", "Open a library"},
      {"CloseLibBtn", "Close a library"},
      {"SaveLibBtn", "Save this library"},
      {"PrintLibBtn", "Print this library"},
  };
  int buttons = 0;
  for (const char* bar : {"PrjToolbar", "SecToolbar", "TemToolbar", "LibraryBar", "ControlPanel"}) {
    QToolBar* toolbar = env.window->Toolbar(QString::fromLatin1(bar));
    ASSERT_NE(toolbar, nullptr) << bar;
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly) << bar;
    for (QAction* a : toolbar->actions()) {
      if (a->isSeparator() || qobject_cast<QWidgetAction*>(a)) continue; // the label
      ++buttons;
      const std::string name = a->objectName().toStdString();
      EXPECT_FALSE(a->icon().isNull()) << name;
      EXPECT_FALSE(a->icon().pixmap(22, 22).isNull()) << name;
      if (hints.contains(a->objectName())) EXPECT_EQ(a->toolTip(), hints.value(a->objectName())) << name;
    }
  }
  EXPECT_EQ(buttons, 4 + 18 + 14 + 5 + 11);

  // The standard commands look as they do in the desktop's other programs.
  const QMap<QString, QString> standard = {
      {"OpenXSecBtn", "document-open"}, {"SaveBtn", "document-save"}, {"PrintTemplate", "document-print"},
      {"SecUndoBtn", "edit-undo"},      {"ZoomInBtn", "zoom-in"},      {"ZoomOutTemplate", "zoom-out"},
      {"HelpBtn", "help-contents"},
  };
  for (auto it = standard.begin(); it != standard.end(); ++it) {
    ASSERT_TRUE(QIcon::hasThemeIcon(it.value())) << "icon theme not installed: " << it.value().toStdString();
    EXPECT_EQ(env.window->Action(it.key())->icon().pixmap(22, 22).toImage(),
              QIcon::fromTheme(it.value()).pixmap(22, 22).toImage())
        << it.key().toStdString();
  }
}

TEST(MainToolbars, StandardKeysOnceEachWithASectionOrATemplateActive) {
  const QMap<QKeySequence::StandardKey, QString> usual = {
      {QKeySequence::Open, "Ctrl+O"},  {QKeySequence::Save, "Ctrl+S"},    {QKeySequence::Print, "Ctrl+P"},
      {QKeySequence::Undo, "Ctrl+Z"},  {QKeySequence::ZoomIn, "Ctrl++"},  {QKeySequence::ZoomOut, "Ctrl+-"},
      {QKeySequence::Quit, "Ctrl+Q"},  {QKeySequence::HelpContents, "F1"},
  };
  const struct {
    const char* document;
    QMap<QKeySequence::StandardKey, QString> holders;
  } cases[] = {
      {"section",
       {{QKeySequence::Open, "FileOpenItem"},
        {QKeySequence::Save, "SaveXSec"},
        {QKeySequence::Print, "FilePrintItem"},
        {QKeySequence::Undo, "SecUndoBtn"},
        {QKeySequence::ZoomIn, "ZoomInBtn"},
        {QKeySequence::ZoomOut, "ZoomOutBtn"},
        {QKeySequence::Quit, "FileExitItem"},
        {QKeySequence::HelpContents, "HelpContentsItem"}}},
      {"template",
       {{QKeySequence::Open, "FileOpenItem"},
        {QKeySequence::Save, "SaveTemplateMenuItem"},
        {QKeySequence::Print, "FilePrintItem"},
        {QKeySequence::Undo, "UndoTemplate"},
        {QKeySequence::ZoomIn, "ZoomInTemplate"},
        {QKeySequence::ZoomOut, "ZoomOutTemplate"},
        {QKeySequence::Quit, "FileExitItem"},
        {QKeySequence::HelpContents, "HelpContentsItem"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    Env env;
    TFenceDiagramForm* form = QLatin1String(c.document) == QLatin1String("section")
                                  ? env.OpenSection(QString::fromLatin1(schema::kSampleSection))
                                  : env.OpenTemplate(QStringLiteral("Default"));
    ASSERT_NE(form, nullptr) << env.messages.join("\n").toStdString();
    ASSERT_EQ(env.Active(), form);
    // One step to undo, as a line object asks for one, so that Undo is available.
    plat::SendMessage(plat::WindowHandle(form), WM_EDITOR_UNDOSNAPSHOT, 0, 0);

    const QMap<QString, QStringList> keys = KeysInWindow(*env.window);
    for (auto it = keys.begin(); it != keys.end(); ++it)
      EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " held by " << it.value().join(", ").toStdString();

    for (auto it = c.holders.begin(); it != c.holders.end(); ++it) {
      // The platform's standard key, or the usual one where it names none.
      const QList<QKeySequence> standard = QKeySequence::keyBindings(it.key());
      const QString key = standard.isEmpty() ? usual.value(it.key()) : standard.first().toString();
      EXPECT_EQ(keys.value(key), QStringList{it.value()}) << key.toStdString();
      QAction* holder = env.window->Action(it.value());
      ASSERT_NE(holder, nullptr);
      EXPECT_TRUE(holder->isEnabled()) << it.value().toStdString() << " holds " << key.toStdString();
    }
  }
}
