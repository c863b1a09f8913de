// An error that escapes an event handler is shown with its text and the
// program goes on; the program's application object does this for every
// event it delivers.
#include "Application.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace plat;

namespace {

// A click as the window system delivers it: press and release on the widget.
void Click(QWidget& widget) {
  const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
  const QPointF global = widget.mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
  QCoreApplication::sendEvent(&widget, &release);
}

} // namespace

TEST(Application, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
  ASSERT_NE(dynamic_cast<TApplication*>(QCoreApplication::instance()), nullptr)
      << "the tests run on the program's application object";
  std::vector<MessageRequest> seen;
  ScopedAnswerers answer([&](const MessageRequest& r) {
    seen.push_back(r);
    return IDOK;
  });

  QPushButton button(QStringLiteral("Save"));
  button.resize(80, 24);
  button.show();
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    ++clicks;
    if (clicks == 1) throw std::runtime_error("The table \"Strata\" could not be written.");
    if (clicks == 2) throw 42;
  });

  Click(button);
  ASSERT_EQ(clicks, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "The table \"Strata\" could not be written.");
  EXPECT_TRUE(seen[0].caption.startsWith("Error - ")) << seen[0].caption.toStdString();
  EXPECT_EQ(seen[0].flags & MB_ICONMASK, unsigned(MB_ICONERROR));

  // The button still works, and an error of no known kind is shown too.
  Click(button);
  ASSERT_EQ(clicks, 2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[1].caption.startsWith("Error - "));
  EXPECT_FALSE(seen[1].text.isEmpty());
  Click(button);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(seen.size(), 2u);

  // A handler run from the event loop (a timer) is caught the same way.
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    throw std::runtime_error("The page could not be drawn.");
  });
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].text, "The page could not be drawn.");
}
