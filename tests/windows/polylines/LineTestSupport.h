#pragma once
// Fixtures of the line-object tests: an object with a simple view, a stand-in
// editor window that records undo snapshots, a main window that records
// status texts, and message boxes recorded instead of shown.
#include "Dialogs.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "ScopedAnswerers.h"
#include "StatusBarMsg.h"
#include "editor/PolyLineClass.h"
#include "editor/WaterLevelClass.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace linetest {

// Fence rectangle from (100, 50); X from 0 at 0.5 units per pixel, Y from
// 110 down at 0.25 units per pixel. World (x, y) is pixel
// (100 + 2x, 50 + 4 (110 - y)).
inline void SetView(TPolyLineClass& o) {
  o.SetPageRect({10, 10, 800, 600});
  o.SetFenceRect({100, 50, 700, 550});
  o.SetExtents(0.0, 300.0, 60.0, 110.0);
  o.SetScales(0.5, 0.25);
  o.SetPageScales(1.0, 1.0);
  o.SetZoom(1.0f);
}

inline SDoublePoints Pix(const TPolyLineClass& o, int px, int py) { return {o.FromPixToRealX(px), o.FromPixToRealY(py)}; }

inline SRealPolyline Line(std::vector<SDoublePoints> points, TVornPen pen = {}) {
  SRealPolyline l;
  l.Points = std::move(points);
  l.Pen = pen;
  return l;
}

// Records what the windows are told: undo snapshots (with a copy of the
// object's lists at that moment) and status texts.
struct Windows {
  QObject editor;
  QObject main;
  std::vector<std::vector<SRealPolyline>> snapshots;
  std::vector<std::vector<SWaterLevel>> levelSnapshots;
  QStringList prompts;
  TPolyLineClass* watched = nullptr;

  explicit Windows(TPolyLineClass& o) : watched(&o) {
    const plat::HWND e = plat::RegisterWindow(&editor, [this](plat::UINT msg, plat::WPARAM, plat::LPARAM) {
      if (msg == WM_EDITOR_UNDOSNAPSHOT) {
        snapshots.push_back(watched->GetPolylines());
        if (auto* w = dynamic_cast<TWaterLevelClass*>(watched)) levelSnapshots.push_back(w->WaterLevels);
      }
      return plat::LRESULT(0);
    });
    const plat::HWND m = plat::RegisterWindow(&main, [this](plat::UINT msg, plat::WPARAM, plat::LPARAM l) {
      if (msg == WM_MAINFORM_STATUSBARTEXT && l) prompts << reinterpret_cast<const tagSTATUSBARMSG*>(l)->Text;
      return plat::LRESULT(0);
    });
    o.Host.EditorWindow = e;
    o.Host.MainWindow = m;
  }
  ~Windows() {
    plat::UnregisterWindow(&editor);
    plat::UnregisterWindow(&main);
  }
};

// Message boxes recorded and answered OK.
struct Messages {
  QStringList texts;
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    texts << r.text;
    return plat::IDOK;
  }};
};

} // namespace linetest
