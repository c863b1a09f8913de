// The floor of the start benchmark: a bare Qt program that shows an empty
// main window maximised, as the program shows its own, and runs its event
// loop. The start probe ends it after the window's first paint.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setObjectName(QStringLiteral("MainForm"));
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.showMaximized();
  return QApplication::exec();
}
