#pragma once
// The section's free polylines: open lines through any number of points in
// world coordinates of the section (X along the section path, Y elevation),
// each with its own pen, drawn over the page.
//
// TPolyLineClass holds the list, converts between world coordinates and the
// pixels of the editor's page image, draws the lines, tells by a hit test
// which part of which line lies under the mouse and runs the mouse editing:
// drawing a new line point by point, dragging one point, dragging the whole
// line, and the polyline dialog. Its storage lives in PolyLineClassStorage.cpp.
//
// The object is driven from outside. Page painting hands it the view state
// of every paint (the TPageObjectLayer setters) and lets it draw; the editor
// window forwards its mouse events in pixels of the page image; the section
// loader and saver reach its storage through the document's seams
// (PolyLineSeams.h). What the object needs of its editor window is in
// TLineObjectHost: the window's handle for undo snapshots, the page image's
// cursor, and the overlay on which rubber bands are drawn. The window draws
// that overlay by calling DrawFeedback on its own canvas whenever the object
// says it changed.
//
// The transform values are those of the last paint; hit tests and mouse
// operations between two paints use them.
#include "PageRect.h"
#include "VornPen.h"
#include "drawing/FenceView.h"
#include "drawing/PageObjectLayer.h"

#include <QPoint>
#include <QString>
#include <QtCore/qnamespace.h>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace plat {
class Canvas;
using HWND = std::uintptr_t;
}

// One vertex in world coordinates.
struct SDoublePoints {
  double X = 0.0;
  double Y = 0.0;
  friend bool operator==(const SDoublePoints&, const SDoublePoints&) = default;
};

// One polyline as stored.
struct SRealPolyline {
  std::vector<SDoublePoints> Points;
  TVornPen Pen;            // black, solid, width 1
  bool Selected = false;   // draw the point handles

  friend bool operator==(const SRealPolyline&, const SRealPolyline&) = default;
};

// A polyline in pixels of the page image, while it is added or dragged.
struct SScreenPolyline {
  std::vector<QPoint> Points;
  TVornPen Pen;
  bool Selected = false;
};

// What a line object needs of the editor window that owns it. Every hook is
// optional.
struct TLineObjectHost {
  // The editor window; message 0x0D0F asks it for an undo snapshot.
  plat::HWND EditorWindow = 0;
  // The window that shows status texts (message 0x0D0C); 0: the program's
  // main window (the top-level window named "MainForm").
  plat::HWND MainWindow = 0;
  // Parent of the dialogs.
  QWidget* DialogParent = nullptr;
  // The page image's cursor.
  std::function<void(Qt::CursorShape)> SetCursor;
  // The rubber band changed: the window redraws its overlay (DrawFeedback).
  std::function<void()> FeedbackChanged;
  // Keep (true) or release (false) the mouse for the page image.
  std::function<void(bool)> CaptureMouse;
  // Paint the page again on the screen at output scale 1.0.
  std::function<void()> Repaint;
  // The window's placement mode and boundary-editing tool back to none.
  std::function<void()> EndPlacement;
};

class TPolyLineClass : public TPageObjectLayer {
public:
  // Mouse modes chosen by the hit test.
  enum : std::uint8_t { SizeMode = 0, MoveMode = 1, EditMode = 2, IdleMode = 4 };
  static constexpr int NoSelection = 99999;

  TPolyLineClass();
  ~TPolyLineClass() override = default;

  // ---- state ---------------------------------------------------------------
  std::uint8_t Mode = IdleMode;
  int AnchorX = 0, AnchorY = 0;   // where a move started / the last adding click
  int MouseX = 0, MouseY = 0;     // mouse while adding or sizing
  bool HasSelection = false;
  bool Adding = false;
  int SelectedIndex = NoSelection;
  int PickWidth = 8;              // pick half-size in pixels, base size of the handles
  float SymbolScale = 1.0f;       // scale of the last symbol drawn (water levels)
  QString AddingPrompt = QStringLiteral("Adding Polyline");
  QString SizingPrompt = QStringLiteral("Sizing Polyline");
  QString MovePrompt = QStringLiteral("Move Polyline");
  QString EditPrompt = QStringLiteral("Edit Polyline");
  bool FeedbackShown = false;     // a rubber band is on the window's overlay
  double XMin = 0.0, XMax = 0.0, BottomElevation = 0.0, TopElevation = 0.0;
  TRect PageRect;
  TRect FenceRect;
  double ScaleX = 1.0, ScaleY = 1.0;          // world units per pixel
  double PageScaleX = 1.0, PageScaleY = 1.0;  // page units per pixel
  float Zoom = 1.0f;                          // output scale of the painter
  int ActivePolyline = 0;
  int ActivePoint = -1;
  std::vector<SRealPolyline> Polylines;
  bool Dragging = false;
  SScreenPolyline Working;  // points being added, or the line picked for a drag
  SScreenPolyline Dragged;  // Working with the drag applied
  // The last cursor asked of the page image.
  Qt::CursorShape Cursor = Qt::ArrowCursor;

  TLineObjectHost Host;

  // ---- transforms ---------------------------------------------------------
  virtual int FromRealToPixX(double x) const;
  virtual int FromRealToPixY(double y) const;
  virtual double FromPixToRealX(int px) const;
  virtual double FromPixToRealY(int py) const;
  virtual int FromPageToPixX(int x) const;
  virtual int FromPageToPixY(int y) const;
  virtual int FromPixToPageX(int px) const;
  virtual int FromPixToPageY(int py) const;

  SScreenPolyline ToScreenPolyline(const SRealPolyline& line) const;
  SRealPolyline ToRealPolyline(const SScreenPolyline& line) const;
  std::vector<SDoublePoints> ToRealPoints(const std::vector<QPoint>& points) const;

  // ---- rubber bands (page-image pixels, on the window's overlay) -----------
  // Draws the current rubber band: the line being added, or the dragged one.
  virtual void DrawFeedback(plat::Canvas& canvas);
  virtual void DrawAddingBand(plat::Canvas& canvas);
  virtual void DrawScreenPolyline(plat::Canvas& canvas, const SScreenPolyline& line);
  virtual void DrawHandle(plat::Canvas& canvas, int x, int y, float scale);
  virtual void DrawHandleDC(plat::Canvas& canvas, int x, int y);
  virtual void ShowPrompt(const QString& text);

  // ---- mouse editing --------------------------------------------------------
  virtual void MouseDown(int x, int y);
  virtual void MouseUp(int x, int y);
  virtual void MouseMove(int x, int y);
  virtual void AddingMouseDown(int x, int y);
  virtual void AddingMouseUp(int x, int y);
  virtual void AddingMouseMove(int x, int y);
  virtual void FinishAdding();
  virtual void SizingMouseDown(int x, int y);
  virtual void SizingMouseUp(int x, int y);
  virtual void SizingMouseMove(int x, int y);
  virtual void MovingMouseDown(int x, int y);
  virtual void MovingMouseUp(int x, int y);
  virtual void MovingMouseMove(int x, int y);
  virtual void EditMouseDown();
  virtual void EditAll();

  virtual void ClearSelection();
  virtual void Select(int i);

  // ---- storage (PolyLineClassStorage.cpp) ------------------------------------------
  // Replaces the section's rows in Polylines and PolylinePoints by the list,
  // in one transaction (a savepoint inside the section's own). Creates the
  // tables when missing. A failure is shown ("Error saving PolylinesTable. ")
  // and leaves the stored rows as they were; the result is false.
  virtual bool SaveToDatabase(const QString& sectionName, plat::Database& db);
  // Replaces the list by the section's stored polylines.
  virtual void LoadFromDatabase(const QString& sectionName, plat::Database& db);

  // ---- drawing ----------------------------------------------------------------
  virtual void DrawAll(plat::Canvas& canvas, float scale);
  virtual void DrawOne(int i, plat::Canvas& canvas, float scale);
  virtual void ClearWorkingPoints();

  // ---- hit tests -------------------------------------------------------------
  virtual bool HitTest(const QPoint& mouse);
  virtual void UpdateCursor(const QPoint& mouse);
  virtual bool IsSelected() const { return HasSelection; }
  virtual void RequestUndoSnapshot();

  // ---- setters ----------------------------------------------------------------
  void SetPageRect(const TRect& r) override { PageRect = r; }
  virtual void SetExtents(double xMin, double xMax, double bottom, double top);
  void SetFenceRect(const TRect& r) override { FenceRect = r; }
  virtual void SetScales(double x, double y);
  virtual void SetPageScales(double x, double y);
  void SetAdding(double v) { Adding = v != 0.0; }
  void SetHasSelection(bool v) { HasSelection = v; }
  void SetPickWidth(int v) { PickWidth = v; }
  void SetMode(std::uint8_t v) { Mode = v; }
  virtual void SetZoom(float v) { Zoom = v; }
  void SetPolylines(std::vector<SRealPolyline> lines) { Polylines = std::move(lines); }
  std::vector<SRealPolyline> GetPolylines() const { return Polylines; }

  // ---- the page layer -----------------------------------------------------------
  void Draw(plat::Canvas& canvas, float zoom) override { DrawAll(canvas, zoom); }
  void SetDataExtents(double xMin, double xMax, double bottom, double top) override {
    SetExtents(xMin, xMax, bottom, top);
  }
  void SetUnitsPerPixel(double x, double y) override { SetScales(x, y); }
  void SetPageUnitsPerPixel(double x, double y) override { SetPageScales(x, y); }
  void SetOutputScale(float scale) override { SetZoom(scale); }

protected:
  // Host helpers; each does nothing when the window left the hook empty.
  void SetImageCursor(Qt::CursorShape shape);
  void NotifyFeedback();
  void Capture(bool on);
  void RepaintPage();
  void EndPlacement();
  // The list index is usable.
  bool ValidLine(int i) const { return i >= 0 && i < int(Polylines.size()); }
  // Starts a drag on the active line (size and move share it).
  void StartDrag(const QString& firstPrompt);
  // Ends a size or move drag: the dragged copy becomes the line.
  void EndDrag();

  // The zone of the hit-test scan: what the first hit sample of a segment
  // decides.
  struct ScanHit {
    int Polyline = -1;
    std::uint8_t Mode = IdleMode;
    int Point = -1;
    bool Decided = false;
  };
  // Runs the sample scan. forCursor: the hover variant (the first hit sample
  // ends a segment's samples even without a decision).
  ScanHit Scan(const QPoint& mouse, bool forCursor);
  void ShowZone(std::uint8_t mode);
};
