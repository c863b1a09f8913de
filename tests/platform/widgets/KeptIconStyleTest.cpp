// The application's style keeps the standard icons Qt's style makes, so a
// tool bar or a window made later does not read their pictures again; the
// style stays the one Qt chose, and style sheets still decide their widgets'
// icons.
#include "KeptIconStyle.h"
#include "ToolIcons.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPixmap>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// The icon of a tool bar's extension button (the arrow that opens the
// buttons the bar has no room for), as the tool bar made it.
QIcon ExtensionIcon(const QToolBar& bar) {
  const auto* button = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  return button ? button->icon() : QIcon();
}

// The serial number of an icon's making: icons made later have larger ones.
quint64 MadeAt(const QIcon& icon) { return quint64(icon.cacheKey()) >> 32; }

QImage Picture(const QIcon& icon, int size) { return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32); }

} // namespace

TEST(KeptIconStyle, IsTheStyleQtChoseAndKeepsItsStandardIcons) {
  auto* style = qobject_cast<TKeptIconStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr) << QApplication::style()->metaObject()->className();
  // Offscreen Qt picks Fusion; its palette stays the application's.
  EXPECT_STREQ(style->baseStyle()->metaObject()->className(), "QFusionStyle");
  EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_SetPalette));
  EXPECT_EQ(QApplication::palette(), style->standardPalette());

  // Two tool bars, and a title bar's buttons asked for twice: one icon each.
  QMainWindow window;
  QToolBar first(&window), second(&window);
  const QIcon arrow = ExtensionIcon(first);
  ASSERT_FALSE(arrow.isNull());
  EXPECT_EQ(ExtensionIcon(second).cacheKey(), arrow.cacheKey());
  for (QStyle::StandardPixmap which : {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
                                       QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton})
    EXPECT_EQ(style->standardIcon(which).cacheKey(), style->standardIcon(which, nullptr, &window).cacheKey()) << which;

  // The kept icons show as the base style's own, whatever the widget, the
  // option or the application's window icon.
  QMdiArea area;
  QMdiSubWindow* child = area.addSubWindow(new QWidget);
  QToolBar sheeted;
  sheeted.setStyleSheet(QStringLiteral("QToolBar { background: green; }"));
  QStyleOption option;
  option.initFrom(child);
  const QIcon windowIcon = QGuiApplication::windowIcon();
  for (bool ownWindowIcon : {false, true}) {
    if (ownWindowIcon) QGuiApplication::setWindowIcon(OwnIcon(QStringLiteral("map")));
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
          QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarShadeButton,
          QStyle::SP_TitleBarUnshadeButton, QStyle::SP_TitleBarContextHelpButton, QStyle::SP_DockWidgetCloseButton})
      for (const QWidget* widget : {static_cast<const QWidget*>(nullptr), static_cast<const QWidget*>(child),
                                    static_cast<const QWidget*>(&sheeted)})
        for (const QStyleOption* with : {static_cast<const QStyleOption*>(nullptr), static_cast<const QStyleOption*>(&option)}) {
          const QIcon kept = style->standardIcon(which, with, widget);
          const QIcon made = style->baseStyle()->standardIcon(which, with, widget);
          EXPECT_EQ(kept.availableSizes(), made.availableSizes()) << which;
          for (int size : {10, 16, 24, 64})
            EXPECT_EQ(Picture(kept, size), Picture(made, size)) << which << " " << size << " " << ownWindowIcon;
        }
  }
  QGuiApplication::setWindowIcon(windowIcon);
}

TEST(KeptIconStyle, KeepsOneIconForEachDirection) {
  QStyle* style = QApplication::style();
  QStyleOption left, right;
  left.direction = Qt::LeftToRight;
  right.direction = Qt::RightToLeft;
  const QIcon ltr = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &left);
  const QIcon rtl = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &right);
  EXPECT_NE(ltr.cacheKey(), rtl.cacheKey());
  EXPECT_NE(Picture(ltr, 16), Picture(rtl, 16)) << "the arrow points the other way";
  EXPECT_EQ(Picture(rtl, 16), Picture(static_cast<QProxyStyle*>(style)->baseStyle()->standardIcon(
                                          QStyle::SP_ToolBarHorizontalExtensionButton, &right),
                                      16));
}

TEST(KeptIconStyle, AStyleSheetStillSetsItsWidgetsIcons) {
  QMdiArea area;
  auto* plain = area.addSubWindow(new QWidget);
  auto* sheeted = area.addSubWindow(new QWidget);
  sheeted->setStyleSheet(QStringLiteral("QMdiSubWindow { titlebar-close-icon: url(:/icons/ok.png); }"));
  const QIcon own = OwnIcon(QStringLiteral("ok"));
  const QIcon sheetClose = sheeted->style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, sheeted);
  const QIcon plainClose = plain->style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, plain);
  EXPECT_EQ(Picture(sheetClose, 16), Picture(own, 16));
  EXPECT_NE(Picture(plainClose, 16), Picture(own, 16));
  // and the sheet's icon does not become the style's
  EXPECT_EQ(QApplication::style()->standardIcon(QStyle::SP_TitleBarCloseButton).cacheKey(), plainClose.cacheKey());
}

TEST(KeptIconStyle, TheStartsIconsAreMadeAhead) {
  MakeStartIconsAhead();
  const QIcon marker(QPixmap(1, 1));
  QMainWindow window;
  QToolBar bar(&window);
  EXPECT_LT(MadeAt(ExtensionIcon(bar)), MadeAt(marker)) << "the tool bar's arrow was made ahead";
  QToolBar side(&window); // on the left, as the control panel and the map's tool bar stand
  window.addToolBar(Qt::LeftToolBarArea, &side);
  ASSERT_EQ(side.orientation(), Qt::Vertical);
  EXPECT_EQ(ExtensionIcon(side).cacheKey(),
            QApplication::style()->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).cacheKey());
  EXPECT_LT(MadeAt(ExtensionIcon(side)), MadeAt(marker)) << "the upright tool bar's arrow was made ahead";
  QMdiArea area;
  QMdiSubWindow* child = area.addSubWindow(new QWidget);
  (void)child;
  EXPECT_LT(MadeAt(QApplication::style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, child)), MadeAt(marker));
}
