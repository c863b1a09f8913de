#pragma once
// The location-map window: an MDI child that shows the map picture with its
// toolbar, menus and status bar, answers the host's messages and hands the
// user's mouse work to the map document.
#include "DataModule.h"
#include "MapRecords.h"
#include "Messages.h"

#include <QMainWindow>

class QLabel;
class QStatusBar;
class QToolBar;

namespace mapwerk {


class TLocationMapForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TLocationMapForm(QWidget* parent = nullptr);
  ~TLocationMapForm() override;

  TDataMod* Document = nullptr;
  TMapImage* ClickPanel = nullptr;
  QStatusBar* StatusBar = nullptr;
  TCurrentDb CurrentDb;
  SOutputScale OutputScale;
  bool Closing = false;
  bool MapLoaded = false;
  bool MainProgramHost = true;
  std::int8_t EditMode = MapEditMode::Idle;
  std::int8_t ObjectKind = MapObjectKind::None;
  double CorridorWidth = 100.0;
  SBoreholeList SelectedBoreholes;
  int SelectedCount = 0;
  QString HelpFile;

  plat::HWND Handle() const { return handle_; }

  // ---- toolbar and menu handlers whose work lies outside the window ----
  // Borehole label and symbol fonts (LocationMapBoreholeCmds.cpp).
  void IDFontBtnClick();
  void SymbolFontBtnClick();
  // Page setup, map options and saving (LocationMapPageCmds.cpp).
  bool ApplyPageMargins(); // the transform's drawing rectangle from its margins and the picture
  void PageSetupBtnClick();
  void LocGridClick();
  void SaveProjectBtnClick();

private:
  plat::LRESULT Dispatch(plat::UINT msg, plat::WPARAM w, plat::LPARAM l);
  plat::HWND handle_ = 0;
};

} // namespace mapwerk
