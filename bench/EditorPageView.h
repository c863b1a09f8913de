#pragma once
// A section page as the editor window holds it, without the window: the
// project's databases, the settings, and a TFenceView wired as the window
// wires it (template layer, bitmap folder). Its steps are the window's own:
// the load (CrossSection::OpenFenceDiagram with the page box and zoom), the
// repaint that records the page into the view's QPicture and the play-back
// of that picture into the pixmap the window shows, and the print job's set
// up of scales and page rectangle, here onto an image instead of a printer,
// and the page's export to a bitmap file and to an enhanced metafile.
#include "BenchProject.h"
#include "Database.h"
#include "Prefer.h"
#include "drawing/FenceView.h"

#include <QImage>
#include <QPaintDevice>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <memory>

class EditorPageView {
public:
  // The page box of a maximised editor window on a 1920 x 1080 screen.
  static constexpr int kBoxWidth = BenchProject::kPageBoxWidth;
  static constexpr int kBoxHeight = BenchProject::kPageBoxHeight;

  // Opens the project's databases (the project database from `projectDb`,
  // by default the project's own).
  explicit EditorPageView(const BenchProject& project, const QString& projectDb = QString());

  // The generated section of `boreholes` boreholes loaded and painted once,
  // as the editor window shows it after opening it; kept for the run. Null
  // when it did not load.
  static EditorPageView* Shown(int boreholes);

  // Opens both databases' connections, as a program with the project open
  // holds them before any section opens.
  void OpenDatabases();
  // A new view, wired as the editor window wires its own.
  void NewView();
  // The window's OpenFenceDiagram up to its first repaint, into the view.
  // False when the section did not load.
  bool Load();
  // The window's RepaintPage: lays out the page in the box and paints it
  // into the view's screen raster.
  void RepaintPage();
  // The window's ShowPicture: the pixmap the window shows.
  QPixmap ShowPicture() const;
  // The size of that pixmap.
  QSize PictureSize() const;
  // The window's print job on a sheet of the given resolution (dots per
  // inch): an image or a PDF writer instead of a printer; the view's screen
  // state is put back after.
  void PrintOn(QPaintDevice& sheet, int dpi);
  // The window's exports without their messages: the page painted onto an
  // image of `pixels` and written as a Windows bitmap, or into an enhanced
  // metafile of `pixels` (the window's own is of the page's default size)
  // and written; the view is put back after. False when a step failed.
  bool ExportBitmap(const QString& file, QSize pixels);
  bool ExportMetafile(const QString& file, QSize pixels);

  TFenceView& View() { return *view_; }
  // Views made from now on find the sections crossing theirs on load (the
  // setting "CreateInterSections").
  bool FindCrossings = false;
  plat::Database& ProjectDb() { return projectDb_; }

private:
  const BenchProject& project_;
  plat::Database projectDb_;
  plat::Database programDb_;
  TPrefer settings_;
  std::unique_ptr<TFenceView> view_;
};
