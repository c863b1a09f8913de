#pragma once
// "Update Drivers": shown when a 3D view could not create its scene because
// the graphics driver cannot render it. It advises updating the driver and,
// when the desktop can open web pages, links to the driver-update page.
#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;

class TUpdateDriversForm : public QDialog {
  Q_OBJECT
public:
  explicit TUpdateDriversForm(QWidget* owner = nullptr);

  // The page the link opens: the setting "DriverUpdatePage" of the
  // "Cordwane3D" settings when it holds an address, else the system's
  // page about graphics drivers.
  static QUrl DriverUpdatePage();

  QLabel* Heading;
  QLabel* Advice;
  QPushButton* CloseBtn;
  QLabel* WindowsUpdate; // the link; hidden when no web browser is found

  void WindowsUpdateClick();
};
