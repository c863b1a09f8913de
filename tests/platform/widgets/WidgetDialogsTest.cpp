#include "WidgetDialogs.h"

#include "Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Every program that links the widget library shows its dialogs through it.
TEST(WidgetDialogs, AreTheInstalledDialogBackend) {
  EXPECT_NE(dynamic_cast<plat::TWidgetDialogs*>(plat::DialogBackend()), nullptr);
}

namespace {

// Shows a real message box (no answerer) and, once it stands, reads it and
// acts on it as a person does; the answer, the texts of the buttons that
// were shown, and the text shown with its format.
struct RealBox {
  int answer = plat::IDNONE;
  QStringList shownButtons;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
};

RealBox AskReally(unsigned flags, const std::function<void(QMessageBox&)>& act,
                  const QString& text = QStringLiteral("Do you wish to save them now?"),
                  const QString& caption = QStringLiteral("Warning")) {
  RealBox result;
  const plat::MessageAnswerer before = plat::SetMessageAnswerer(nullptr);
  QTimer poll;
  poll.setInterval(10);
  int tries = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      // Some other window came up (the test fails on what it returns): it
      // is closed rather than waited on.
      if (++tries < 200) return;
      poll.stop();
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    poll.stop();
    for (QAbstractButton* b : box->buttons())
      if (b->isVisible()) result.shownButtons << b->text();
    result.text = box->text();
    result.format = box->textFormat();
    act(*box);
  });
  poll.start();
  result.answer = plat::MessageBox(text, caption, flags);
  plat::SetMessageAnswerer(before);
  return result;
}

void Key(QMessageBox& box, Qt::Key key) { QTest::keyClick(&box, key); }
void Press(QMessageBox& box, QMessageBox::StandardButton which) { box.button(which)->click(); }

} // namespace

// A question of Yes and No put aside (Escape, the close box) answers
// neither: IDCANCEL, which a caller that would give something up on No
// takes as "keep it". Yes and No answer as they say; boxes with a Cancel
// button or only OK answer as before.
TEST(WidgetDialogs, EscapeAndTheCloseBoxPutAYesNoQuestionAsideAndAnswerNeither) {
  struct Case {
    const char* what;
    unsigned flags;
    std::function<void(QMessageBox&)> act;
    int answer;
  };
  const Case cases[] = {
      {"Yes/No, Escape", plat::MB_YESNO | plat::MB_ICONWARNING, [](QMessageBox& b) { Key(b, Qt::Key_Escape); },
       plat::IDCANCEL},
      {"Yes/No, close box", plat::MB_YESNO | plat::MB_ICONWARNING, [](QMessageBox& b) { b.close(); }, plat::IDCANCEL},
      {"Yes/No, Yes", plat::MB_YESNO, [](QMessageBox& b) { Press(b, QMessageBox::Yes); }, plat::IDYES},
      {"Yes/No, No", plat::MB_YESNO, [](QMessageBox& b) { Press(b, QMessageBox::No); }, plat::IDNO},
      {"Yes/No, Enter", plat::MB_YESNO, [](QMessageBox& b) { Key(b, Qt::Key_Return); }, plat::IDYES},
      {"Yes/No/Cancel, Escape", plat::MB_YESNOCANCEL, [](QMessageBox& b) { Key(b, Qt::Key_Escape); },
       plat::IDCANCEL},
      {"OK/Cancel, close box", plat::MB_OKCANCEL, [](QMessageBox& b) { b.close(); }, plat::IDCANCEL},
      {"OK, Escape", plat::MB_OK, [](QMessageBox& b) { Key(b, Qt::Key_Escape); }, plat::IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RealBox box = AskReally(c.flags, c.act);
    EXPECT_EQ(box.answer, c.answer);
    // A question of Yes and No shows those two buttons only, with their texts.
    if ((c.flags & plat::MB_BUTTONMASK) == plat::MB_YESNO) {
      QStringList shown = box.shownButtons;
      shown.sort();
      EXPECT_EQ(shown, (QStringList{QStringLiteral("&No"), QStringLiteral("&Yes")}));
    }
  }
}

// A message box shows its text as it is: a name or an engine's message with
// "<" and ">" in it is not taken for markup, whatever it looks like.
TEST(WidgetDialogs, MessagesAreShownAsPlainText) {
  const QStringList texts = {
      QStringLiteral("<b>A-A'</b> could not be written: the folder <table> does not exist."),
      QStringLiteral("The exchange file /data/<p>/CrossSection.sec could not be written: &lt;none&gt;"),
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    // Read once it is up, then its button pressed, as a person would.
    const RealBox box = AskReally(
        plat::MB_OK | plat::MB_ICONERROR, [](QMessageBox& b) { b.buttons().first()->click(); }, text,
        QStringLiteral("Error"));
    EXPECT_EQ(box.answer, plat::IDOK);
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_EQ(box.text, text);
  }
}
