#include "WidgetDialogs.h"

#include "Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

// Every program that links the widget library shows its dialogs through it.
TEST(WidgetDialogs, AreTheInstalledDialogBackend) {
  EXPECT_NE(dynamic_cast<plat::TWidgetDialogs*>(plat::DialogBackend()), nullptr);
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
    const plat::MessageAnswerer before = plat::SetMessageAnswerer(nullptr);
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    // Reads the box once it is up and presses its button, as a person would.
    QTimer person;
    int tries = 0;
    QObject::connect(&person, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box && ++tries < 200) return;
      if (box) {
        shown = box->text();
        format = box->textFormat();
        box->buttons().first()->click();
      } else if (QWidget* other = QApplication::activeModalWidget()) {
        other->close();
      }
      person.stop();
    });
    person.start(10);
    EXPECT_EQ(plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR), plat::IDOK);
    plat::SetMessageAnswerer(before);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, text);
  }
}
