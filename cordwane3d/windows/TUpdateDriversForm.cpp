/*
 * Builds a fixed-size dialog with a white warning header, a paragraph of advice, a link and a
 * Close button. The constructor makes all the widgets and decides once, from the presence of
 * xdg-open, whether the link is shown. A click on the link goes through WindowsUpdateClick, which
 * works out the page from the settings at that moment and passes it to the desktop.
 */
#include "TUpdateDriversForm.h"

#include "OpenUrl.h"
#include "RegIniFile.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Whether the desktop has a handler for web pages.
bool WebBrowserFound() { return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty(); }

} // namespace

// The system's page about graphics drivers; a site may name its own in the
// settings ("Cordwane3D", "DriverUpdatePage").
QUrl TUpdateDriversForm::DriverUpdatePage() {
  const QUrl fallback(QStringLiteral("https://wiki.debian.org/GraphicsCard"));
  // The fallback is also the default for the read, so a setting that is not there yields the
  // fallback page by itself.
  const QUrl page(plat::TRegIniFile().ReadString(QStringLiteral("Cordwane3D"), QStringLiteral("DriverUpdatePage"),
                                                 fallback.toString()),
                  QUrl::StrictMode);
  // Strict parsing makes malformed text invalid. A bare word such as "drivers" still parses, as a
  // relative address, so the scheme is checked as well; either case ends at the fallback.
  return page.isValid() && !page.scheme().isEmpty() ? page : fallback;
}

// CustomizeWindowHint drops the default title bar buttons, so only those named after it are asked
// for.
TUpdateDriversForm::TUpdateDriversForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("UpdateDriversForm"));
  setWindowTitle(QStringLiteral("Update Drivers"));
  setFixedSize(442, 197);

  auto* header = new QFrame(this);
  // A plain frame does not fill its own background; without this the white palette colour set
  // below would not show.
  header->setAutoFillBackground(true);
  QPalette pal = header->palette();
  pal.setColor(QPalette::Window, Qt::white);
  header->setPalette(pal);
  auto* headerLayout = new QHBoxLayout(header);
  auto* icon = new QLabel(header);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  Heading = new QLabel(QStringLiteral("  Please update video card drivers"), header);
  Heading->setObjectName(QStringLiteral("Heading"));
  QFont bold = Heading->font();
  bold.setBold(true);
  Heading->setFont(bold);
  headerLayout->addWidget(icon);
  headerLayout->addWidget(Heading, 1);

  Advice = new QLabel(QStringLiteral("The program feature you are attempting to use requires updated video card drivers "
                                     "to operate properly. New drivers can be acquired through Windows Update or from "
                                     "your video card manufacturer."),
                      this);
  Advice->setObjectName(QStringLiteral("Advice"));
  Advice->setWordWrap(true);

  // The "#" target only makes the text a link. External opening stays off in the label, so a click
  // arrives as linkActivated and the real page is chosen in the handler.
  WindowsUpdate = new QLabel(QStringLiteral("<a href=\"#\">Windows Update</a>"), this);
  WindowsUpdate->setObjectName(QStringLiteral("WindowsUpdate"));
  WindowsUpdate->setCursor(Qt::PointingHandCursor);
  WindowsUpdate->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  WindowsUpdate->setVisible(WebBrowserFound());
  connect(WindowsUpdate, &QLabel::linkActivated, this, [this] { WindowsUpdateClick(); });

  CloseBtn = new QPushButton(QStringLiteral("Close"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  // Enter presses this button.
  CloseBtn->setDefault(true);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  // There are no margins at the sides and top, so the white header reaches the dialog's edges; the
  // body layout brings its own 12 pixels at the sides.
  layout->setContentsMargins(0, 0, 0, 8);
  layout->addWidget(header);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 4, 12, 0);
  body->addWidget(Advice);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(WindowsUpdate);
  // The stretch holds Close at the right edge even when the link is hidden.
  buttons->addStretch(1);
  buttons->addWidget(CloseBtn);
  body->addLayout(buttons);
  layout->addLayout(body);
}

void TUpdateDriversForm::WindowsUpdateClick() { plat::OpenUrl(DriverUpdatePage()); }
