#include "shell/MainForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Cordwane"));
  TMainForm mainForm;
  mainForm.show();
  return QApplication::exec();
}
