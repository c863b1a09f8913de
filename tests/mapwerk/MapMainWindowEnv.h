#pragma once
// A real main window with the shipped sample project open and its location
// map made from the registered class, as the program does at start-up. The
// dialogs and message boxes are answered by the test.
#include "LocationMapForm.h"
#include "MainWindowEnv.h"
#include "Modules.h"
#include "ParagraphForm.h"
#include "Query.h"
#include "editor/DrawingOrderForm.h"
#include "editor/FenceDiagramForm.h"
#include "model/DatabaseSchema.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace mapmain_test {

// A mouse event on a widget at a point of it: a move with the buttons held,
// or a press or release of the left button.
inline void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  const QPointF local(at);
  QMouseEvent e(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// A left-button drag on the map picture, as the mouse does it.
inline void Drag(QWidget* picture, QPoint from, QPoint to) {
  Mouse(picture, QEvent::MouseMove, from, Qt::NoButton);
  Mouse(picture, QEvent::MouseButtonPress, from, Qt::LeftButton);
  Mouse(picture, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  Mouse(picture, QEvent::MouseMove, to, Qt::LeftButton);
  Mouse(picture, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The paragraph tool ("Abc") of a map window, a box dragged on the map and
// its text typed into the paragraph dialog; `ok` false: the dialog is
// cancelled.
inline void DrawParagraph(cwtest::MainWindowEnv& env, mapwerk::TLocationMapForm* map, const QString& text,
                          bool ok = true) {
  if (!map) return;
  // The map's table dialogs are known by their class, not by a name of their own.
  env.forms[QStringLiteral("QDialog")] = [text, ok](QDialog& d) {
    auto* form = dynamic_cast<mapwerk::TParagraphForm*>(&d);
    if (!form) return int(plat::mrCancel);
    form->Text->setPlainText(text);
    (ok ? form->OkBtn : form->CancelBtn)->click();
    return int(plat::mrNone);
  };
  map->ParagraphTextBtn->trigger();
  QWidget* picture = map->ClickPanel;
  Drag(picture, QPoint(picture->width() / 3, picture->height() / 3),
       QPoint(picture->width() / 2, picture->height() / 2));
  env.forms.remove(QStringLiteral("QDialog"));
  QCoreApplication::processEvents();
}

// An unsaved change in a section's window: the second stratum moved up in
// the Drawing Order dialog.
inline void MoveSecondStratumUp(cwtest::MainWindowEnv& env, TFenceDiagramForm* form) {
  env.forms[QStringLiteral("TDrawingOrderForm")] = [](QDialog& d) {
    auto& f = static_cast<TDrawingOrderForm&>(d);
    f.StrataNames->setCurrentRow(1);
    f.UpBtn->click();
    f.OkBtn->click();
    return int(plat::mrNone);
  };
  form->MenuItem(QStringLiteral("DrawingOrderItem"))->trigger();
}

struct HandOverEnv : cwtest::MainWindowEnv {
  std::unique_ptr<plat::ClassRegistrar<mapwerk::TLocationMapForm>> registrar;

  HandOverEnv()
      : MainWindowEnv([](TPrefer& p) {
          p.ShowLocationMap = false;
          p.AutoStrata = false;
          p.AutoStrataMessage = false;
          p.CreateInterSections = false;
        }) {
    // The package registers the window class when it loads; here the test
    // program holds the class itself.
    registrar = std::make_unique<plat::ClassRegistrar<mapwerk::TLocationMapForm>>("TLocationMapForm");
    Start();
  }

  // Starts the main window on the sample project and opens its map.
  void Start() {
    StartWindow();
    window->LocationMapClass = plat::FindClass(QStringLiteral("TLocationMapForm"));
    window->OpenLocationMap();
    QCoreApplication::processEvents();
    messages.clear();
    modals.clear();
  }

  // The program ends and is started again on the same project.
  void Restart() {
    window.reset();
    QCoreApplication::processEvents();
    Start();
  }

  ~HandOverEnv() {
    window.reset();
    registrar.reset();
  }

  mapwerk::TLocationMapForm* Map() const { return qobject_cast<mapwerk::TLocationMapForm*>(window->LocationMap.data()); }

  // The map in front, as after "New Cross Section" or a click on it.
  void MapInFront() {
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
      if (sub->widget() == window->LocationMap.data()) window->mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
  }

  // A paragraph drawn on the map with the paragraph tool (see below).
  void DrawParagraph(const QString& text, bool ok = true) { mapmain_test::DrawParagraph(*this, Map(), text, ok); }

  // The texts of the paragraphs the project's log database stores for the map.
  QStringList StoredParagraphs() const {
    plat::Database db(schema::LogDatabasePath(installed.projectFolder, installed.projectId));
    QStringList texts;
    if (!db.TableNames().contains(QStringLiteral("MapParagraphs"), Qt::CaseInsensitive)) return texts;
    plat::Query q(&db, QStringLiteral("SELECT pText FROM MapParagraphs WHERE ProjectNumber = :Id"));
    q.SetParam(QStringLiteral("Id"), installed.projectId);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) texts << q.AsString(0);
    return texts;
  }
  // The paragraphs the map shows.
  QStringList ShownParagraphs() const {
    QStringList texts;
    if (Map())
      for (const mapwerk::SParaTextDouble& p : Map()->Document->ParagraphObjects.Items) texts << p.pText;
    return texts;
  }

  int Editors() const {
    int n = 0;
    for (QWidget* w : window->Children())
      if (qobject_cast<TFenceDiagramForm*>(w)) ++n;
    return n;
  }
};

} // namespace mapmain_test
