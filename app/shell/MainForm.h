#pragma once
// The MDI main window of the program.
#include <QMainWindow>

class QMdiArea;

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
  QMdiArea* mdiArea() const { return mdi_; }

private:
  QMdiArea* mdi_;
};
