#include "editor/FenceDiagramWiring.h"
#include "shell/MainForm.h"
#include "shell/SplashForm.h"
#include "shell/ToolbarLabel.h"

#include "Application.h"
#include "BrokenPipeGuard.h"
#include "Dialogs.h"
#include "Modules.h"
#include "ProcessMemory.h"
#include "SymbolFont.h"
#include "ToolIcons.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>

#include <exception>

namespace {

// The memory the main window's construction and first paint take: pictures
// the size of the screen (the window's own, the location map's picture and
// its layer of areas, and room for one more) and a few MiB besides.
std::size_t StartMemory() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 0;
  const QSize size = screen->size() * screen->devicePixelRatio();
  return 4 * std::size_t(size.width()) * std::size_t(size.height()) * 4 + (std::size_t(4) << 20);
}

} // namespace

int main(int argc, char* argv[]) {
  // A connection whose other end has gone makes a write fail, and the writer
  // tells why; it never ends the program.
  plat::TBrokenPipeGuard::IgnoreInProcess();
  plat::KeepFreedMemory();
  // The splash shows first; the program's symbol font (and with it the
  // system's font set-up) is read while it stands.
  plat::TApplication app(argc, argv, plat::SymbolFontLoading::Later);
  // The terminate signal asks the program to end: while the splash stands
  // the start ends there, later the windows close as at the end of the
  // desktop session.
  plat::TApplication::CatchTerminateSignal(true);
  try {
    SplashForm = new TSplashForm(2000);
    // While the splash stands, the symbol font is loaded, the packages are
    // loaded and make themselves ready, the icon themes read, the icons of
    // the start made with the images its tool bars paint, the fonts of the
    // windows and of the toolbar captions made ready and the memory of the
    // main window's first paint mapped: the main window finds them so. The
    // splash's wait runs this in any case, painted or not, before it closes.
    const bool goOn = SplashForm->ShowAndWait([] {
      plat::LoadSymbolFont();
      TMainForm::LoadPackagesAhead(QCoreApplication::applicationDirPath());
      plat::RunWarmUps();
      plat::ReadIconThemesAhead();
      plat::MakeStartIconsAhead();
      TMainForm::MakeToolbarIconsAhead();
      (void)QFontMetricsF(QApplication::font()).leading();
      shell::TToolbarLabel::LoadFontAhead();
      plat::MapHeapAhead(StartMemory());
    }); // closes and frees itself
    SplashForm = nullptr;
    // Asked to end while the splash stood: no main window comes up.
    if (!goOn) return 0;
    QApplication::setApplicationName(QStringLiteral("Cordwane"));
    plat::SetApplicationTitle(QStringLiteral("Cordwane"));
    // A style sheet named on the command line that could not be used.
    for (const QString& text : plat::TApplication::TakeSkippedOptions())
      plat::MessageBox(text, QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING);
    if (plat::TApplication::QuitRequested()) return 0;
    InstallEditorWindows();
    TMainForm mainForm(TMainFormOptions::FromApplication());
    if (mainForm.TerminateRequested() || plat::TApplication::QuitRequested()) return 0;
    mainForm.showMaximized();
    QApplication::exec();
  } catch (const std::exception& e) {
    plat::MessageBox(QString::fromLocal8Bit(e.what()), QStringLiteral("Cordwane"), plat::MB_ICONERROR);
  }
  return 0;
}
