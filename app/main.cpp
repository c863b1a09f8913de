#include "editor/FenceDiagramWiring.h"
#include "shell/MainForm.h"
#include "shell/SplashForm.h"
#include "shell/ToolbarLabel.h"

#include "Application.h"
#include "Dialogs.h"
#include "ToolIcons.h"

#include <QApplication>
#include <QFontMetricsF>

#include <exception>

int main(int argc, char* argv[]) {
  plat::TApplication app(argc, argv);
  try {
    SplashForm = new TSplashForm(2000);
    // While the splash stands, the packages are loaded, the icon themes read
    // and the fonts of the windows and of the toolbar captions made ready:
    // the main window finds them so.
    SplashForm->ShowAndWait([] {
      TMainForm::LoadPackagesAhead(QCoreApplication::applicationDirPath());
      plat::ReadIconThemesAhead();
      (void)QFontMetricsF(QApplication::font()).leading();
      shell::TToolbarLabel::LoadFontAhead();
    }); // closes and frees itself
    SplashForm = nullptr;
    QApplication::setApplicationName(QStringLiteral("Cordwane"));
    plat::SetApplicationTitle(QStringLiteral("Cordwane"));
    InstallEditorWindows();
    TMainForm mainForm(TMainFormOptions::FromApplication());
    if (mainForm.TerminateRequested()) return 0;
    mainForm.showMaximized();
    QApplication::exec();
  } catch (const std::exception& e) {
    plat::MessageBox(QString::fromLocal8Bit(e.what()), QStringLiteral("Cordwane"), plat::MB_ICONERROR);
  }
  return 0;
}
