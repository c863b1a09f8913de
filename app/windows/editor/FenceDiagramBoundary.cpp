// Interactive editing of strata boundaries: the strata popup's boundary
// commands, the choice of the segment to work on, the start and end of each
// editing step, Done and Cancel, and the strata selection commands.
#include "editor/FenceDiagramForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "drawing/EditedLine.h"
#include "drawing/PagePainter.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Canvas.h"

namespace {

// "Create New Segment": a new segment for the stratum or an existing one.
class TCreateNewSegmentForm : public QDialog {
public:
  explicit TCreateNewSegmentForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Create New Segment"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Either a new segment for the strata can be created"), this));
    layout->addWidget(new QLabel(QStringLiteral("or an existing segment used for this boundary."), this));
    layout->addStretch();
    // The two choices, then the dialog's own buttons on a row of their own.
    auto* choices = new QHBoxLayout;
    auto* row = new QHBoxLayout;
    CreateBtn = new QPushButton(QStringLiteral("Create New Segment"), this);
    UseExistingBtn = new QPushButton(QStringLiteral("Use Existing Segment"), this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("Help"), this);
    UseExistingBtn->setDefault(true);
    for (QPushButton* b : {CreateBtn, UseExistingBtn}) choices->addWidget(b);
    row->addStretch();
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) row->addWidget(b);
    layout->addLayout(choices);
    layout->addLayout(row);
    // A fixed size: 296 x 142 pixels, or more where the texts and buttons
    // need more room to show whole with the fonts of the machine.
    setFixedSize(layout->totalSizeHint().expandedTo(QSize(296, 142)));
    connect(CreateBtn, &QPushButton::clicked, this, [this] { done(plat::mrOk); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(plat::mrOk); });
    connect(UseExistingBtn, &QPushButton::clicked, this, [this] { done(plat::mrCancel); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(plat::mrCancel); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContents(); });
  }
  QPushButton* CreateBtn;
  QPushButton* UseExistingBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
};

QString PointPrompt(int state) {
  switch (state) {
  case 2:
    return QStringLiteral("Click on the point next to where the point to is to be added");
  case 3:
    return QStringLiteral("Click on the point to delete");
  case 4:
    return QStringLiteral("Click on the point to edit and drag it to the new location");
  default:
    return QString();
  }
}

void AppendEmptySegment(StrataStruct& s) { s.Segments.emplace_back(); }

// A lens, an intrusion, a fault and an alteration zone are drawn from one
// line, their top line; a bottom line of theirs is neither drawn nor kept.
bool HasOneLine(const StrataStruct& s) {
  return s.StrataType == StrataStruct::Lense || s.StrataType == StrataStruct::Intrusion ||
         s.StrataType == StrataStruct::Fault || s.StrataType == StrataStruct::AlterationZone;
}

// Two points of lines at one place.
bool SamePlace(const MyPoint& a, const MyPoint& b) {
  const auto same = [](double u, double v) { return std::abs(u - v) <= 1e-9 * std::max(1.0, std::abs(u)); };
  return same(a.X, b.X) && same(a.Y, b.Y);
}

// Where two strata meet, each has its own line through the same points. A
// point step on one of them (a point moved, added between two points or
// deleted) is made on the other strata's own lines that share those points
// too, so that the strata still meet and no gap opens between them. Returns
// the lines changed, as they were before.
std::vector<TFenceDiagramForm::TFollowedLine> FollowSharedPoints(std::vector<StrataStruct>& strata, int edited,
                                                                 int segment, std::uint8_t side,
                                                                 const std::vector<MyPoint>& before,
                                                                 const std::vector<MyPoint>& after) {
  std::vector<TFenceDiagramForm::TFollowedLine> changed;
  const std::size_t n = before.size();
  if (n < 2 || (after.size() != n && after.size() != n + 1 && after.size() + 1 != n)) return changed;
  std::size_t first = 0;  // the first point the step changed
  while (first < std::min(n, after.size()) && SamePlace(before[first], after[first])) ++first;
  if (after.size() == n && first == n) return changed;
  for (int t = 0; t < int(strata.size()); ++t) {
    StrataStruct& other = strata[std::size_t(t)];
    if (other.Hidden) continue;
    for (int h = 0; h < int(other.Segments.size()); ++h)
      for (std::uint8_t lineSide : {std::uint8_t(0), std::uint8_t(1)}) {
        if (t == edited && h == segment && lineSide == side) continue;
        TBoundary& line = lineSide ? other.Segments[std::size_t(h)].Bottom : other.Segments[std::size_t(h)].Top;
        if (line.IsBorrowed() || line.Points.empty()) continue;  // a borrowed line follows its owner
        std::vector<MyPoint> m = line.Points;
        bool moved = false;
        if (after.size() == n) {
          // Moved points: every point of the line at the same place goes along.
          for (std::size_t i = first; i < n; ++i)
            if (!SamePlace(before[i], after[i]))
              for (MyPoint& q : m)
                if (SamePlace(q, before[i])) {
                  q.X = after[i].X;
                  q.Y = after[i].Y;
                  moved = true;
                }
        } else if (after.size() == n + 1 && first > 0 && first < n) {
          // A point added between two shared points is added there too.
          for (std::size_t k = 0; k + 1 < m.size() && !moved; ++k) {
            const bool along = SamePlace(m[k], before[first - 1]) && SamePlace(m[k + 1], before[first]);
            const bool against = SamePlace(m[k], before[first]) && SamePlace(m[k + 1], before[first - 1]);
            if (!along && !against) continue;
            MyPoint added = m[k];
            added.X = after[first].X;
            added.Y = after[first].Y;
            m.insert(m.begin() + std::ptrdiff_t(k + 1), added);
            moved = true;
          }
        } else if (after.size() + 1 == n && m.size() > 2) {
          // A deleted point goes where the line shares it and a neighbour.
          const auto neighbour = [&](const MyPoint& q) {
            return (first > 0 && SamePlace(q, before[first - 1])) || (first + 1 < n && SamePlace(q, before[first + 1]));
          };
          for (std::size_t k = 0; k < m.size() && !moved; ++k) {
            if (!SamePlace(m[k], before[first])) continue;
            if ((k > 0 && neighbour(m[k - 1])) || (k + 1 < m.size() && neighbour(m[k + 1]))) {
              m.erase(m.begin() + std::ptrdiff_t(k));
              moved = true;
            }
          }
        }
        if (!moved) continue;
        changed.push_back({other.StrataName, h, lineSide, line.Points});
        line.Points = std::move(m);
      }
  }
  return changed;
}

// The same line as it is stored: its reference, or its own points.
bool SameStoredLine(const TBoundary& a, const TBoundary& b) {
  if (a.UseThis != b.UseThis || a.UseThisIndex != b.UseThisIndex) return false;
  if (a.IsBorrowed()) return true;  // its points are a working copy, never stored
  if (a.Points.size() != b.Points.size()) return false;
  for (std::size_t i = 0; i < a.Points.size(); ++i) {
    const MyPoint& p = a.Points[i];
    const MyPoint& q = b.Points[i];
    if (p.X != q.X || p.Y != q.Y || p.Snapped != q.Snapped || !(p.Snap == q.Snap)) return false;
  }
  return true;
}

// The boundaries of the strata are the same as they would be stored.
bool SameBoundaries(const std::vector<StrataStruct>& a, const std::vector<StrataStruct>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].StrataName != b[i].StrataName || a[i].Segments.size() != b[i].Segments.size()) return false;
    for (std::size_t g = 0; g < a[i].Segments.size(); ++g) {
      const TFullBoundary& x = a[i].Segments[g];
      const TFullBoundary& y = b[i].Segments[g];
      if (x.DirOfFill != y.DirOfFill || !SameStoredLine(x.Top, y.Top) || !SameStoredLine(x.Bottom, y.Bottom))
        return false;
    }
  }
  return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Small helpers

StrataStruct* TFenceDiagramForm::SelectedStratum() {
  const int pos = StrataPosition();
  if (pos <= 0) return nullptr;
  const int i = GetStrataNamesIndex(pos);
  auto& strata = Doc().Strata;
  if (i < 0 || i >= int(strata.size())) return nullptr;
  View.Geo.CurrentStrata = i;
  return &strata[std::size_t(i)];
}

int TFenceDiagramForm::StrataPosition() const {
  return StrataCombo ? StrataCombo->currentIndex() : View.Geo.StrataNames.ItemIndex;
}

int TFenceDiagramForm::GetStrataNamesIndex(int position) const {
  const auto& strata = Doc().Strata;
  int counted = 0;
  for (std::size_t i = 0; i < strata.size(); ++i) {
    if (strata[i].Hidden) continue;
    ++counted;
    if (counted >= position) return int(i);
  }
  return int(strata.size());
}

int TFenceDiagramForm::ReverseStrataNamesIndex(int index) const {
  const auto& strata = Doc().Strata;
  int position = 1;
  for (int i = 0; i < index && i < int(strata.size()); ++i)
    if (!strata[std::size_t(i)].Hidden) ++position;
  return position;
}

void TFenceDiagramForm::SetImageCursor(const QCursor& cursor) {
  if (Overlay && Overlay->parentWidget()) Overlay->parentWidget()->setCursor(cursor);
}

void TFenceDiagramForm::SetSecToolbarEnabled(bool enabled) {
  if (!::MainForm) return;
  if (QToolBar* bar = ::MainForm->Toolbar(QStringLiteral("SecToolbar"))) bar->setEnabled(enabled);
}

void TFenceDiagramForm::LockBoundaryMenus(bool locked) {
  for (const char* name : {"SelectTBEditPopup", "AddSegTBEditPopup", "AddPtsTBEditPopup", "DeleteTBEditPopup",
                           "EditTBEditPopup", "PreviousMenuItem", "EditPropertiesPopup", "DeleteStrataPopup"})
    if (QAction* a = MenuItem(QString::fromLatin1(name))) a->setEnabled(!locked);
  if (QAction* a = MenuItem(QStringLiteral("DoneEditPopup"))) a->setEnabled(locked);
}

// The point items follow the selected stratum's first segment: "Top" items
// need top points, "Bottom" items bottom points.
void TFenceDiagramForm::SetPointItemsFromSegment0() {
  StrataStruct* s = SelectedStratum();
  if (!s || s->Segments.empty()) return;
  for (const char* name : {"AddPtsTBEditPopup", "DeleteTBEditPopup", "EditTBEditPopup", "AddPtsEditPopup",
                           "EditEditPopup", "DeleteEditPopup"})
    if (QAction* a = MenuItem(QString::fromLatin1(name))) a->setEnabled(true);
  const bool top = !s->Segments[0].Top.Points.empty();
  const bool bottom = !s->Segments[0].Bottom.Points.empty();
  for (const char* name : {"AddPtsTBEditPopupTop", "EditTBEditPopupTop", "DeleteTBEditPopupTop"})
    if (QAction* a = MenuItem(QString::fromLatin1(name))) a->setEnabled(top);
  for (const char* name : {"AddPtsTBEditPopupBottom", "EditTBEditPopupBottom", "DeleteTBEditPopupBottom"})
    if (QAction* a = MenuItem(QString::fromLatin1(name))) a->setEnabled(bottom);
}

void TFenceDiagramForm::ClearOverlay() {
  DrawOverlay = nullptr;
  if (Overlay) Overlay->update();
}

// The overlay is the page image's own child, so page pixels are overlay
// pixels. With rubberBand the line runs from the edited line's points to the
// mouse; otherwise the edited line is drawn with its handles.
void TFenceDiagramForm::ShowEditOverlay(bool rubberBand) {
  if (!Overlay) return;
  if (rubberBand) {
    // The line drawn so far in the selection pen with a handle on every
    // point placed, and the rubber band from its last point to the mouse.
    const QPoint mouse(OverlayMouseX, OverlayMouseY);
    DrawOverlay = [this, mouse](QPainter& painter) {
      const std::vector<MyPoint>& line = EditLine();
      if (line.empty()) return;
      const QRect client = Overlay->rect();
      const QPoint last(View.Geo.FromRealToPixX(line.back().X), View.Geo.FromRealToPixY(line.back().Y));
      plat::Canvas canvas(painter);
      DrawLineToScreen(View, canvas, line, false, QPoint(), client);
      painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
      painter.drawLine(last, mouse);
      DrawRectsToScreen(View, canvas, QPoint(), client);
    };
  } else {
    DrawOverlay = [this](QPainter& painter) {
      plat::Canvas canvas(painter);
      const QRect client = Overlay->rect();
      if (StrataStruct* s = SelectedStratum()) {
        for (const TFullBoundary& g : s->Segments) DrawLineToScreen(View, canvas, g.Top.Points, false, QPoint(), client);
        for (const TFullBoundary& g : s->Segments)
          DrawLineToScreen(View, canvas, g.Bottom.Points, false, QPoint(), client);
      }
      DrawLineToScreen(View, canvas, EditLine(), false, QPoint(), client);
      DrawRectsToScreen(View, canvas, QPoint(), client);
    };
  }
  Overlay->update();
}

// ---------------------------------------------------------------------------
// Commands of the strata popup

void TFenceDiagramForm::SetBoundaryCommand(std::uint8_t state, std::uint8_t side, int newSegment, int quickbar) {
  // The bottom commands of a stratum of one line work on that line, so that
  // what the user draws there is kept and shown.
  if (side == 1)
    if (const StrataStruct* s = SelectedStratum(); s && HasOneLine(*s)) side = 0;
  RecordEditBase();
  BoundaryEditState = state;
  EditSide = side;
  StepSnapshotDepth = 0;
  if (newSegment >= 0) NewSegmentRequested = newSegment != 0;
  FirstPointPending = state == 1;
  LastEditStep = 0;
  EditLineBackup.clear();
  DrawingStart.reset();
  if (state == 1)
    if (const StrataStruct* s = SelectedStratum()) DrawingStart = TDrawingStart{s->StrataName, s->Segments, UndoList.size(), {}, false};
  StartBoundaryEdit();
  if (BoundaryEditState == 5) {
    DrawingStart.reset();
    EditBase.reset();
  }
  if (quickbar >= 0) SetQuickbarState(quickbar);
}

void TFenceDiagramForm::TopSelectClick(QObject*) { SetBoundaryCommand(0, 0, -1, 8); }
void TFenceDiagramForm::BottomSelectClick(QObject*) { SetBoundaryCommand(0, 1, -1, 9); }

void TFenceDiagramForm::TopAddSegClick(QObject*) {
  SetBoundaryCommand(1, 0, 1, -1);
  if (StrataStruct* s = SelectedStratum())
    if (EditSegment >= 0 && EditSegment < int(s->Segments.size())) s->Segments[std::size_t(EditSegment)].Top.UseThis.clear();
  SetQuickbarState(6);
}

void TFenceDiagramForm::BottomAddSegClick(QObject*) {
  SetBoundaryCommand(1, 1, 1, -1);
  if (StrataStruct* s = SelectedStratum())
    if (EditSegment >= 0 && EditSegment < int(s->Segments.size())) {
      TFullBoundary& g = s->Segments[std::size_t(EditSegment)];
      (EditSide ? g.Bottom : g.Top).UseThis.clear();
    }
  SetQuickbarState(7);
}

void TFenceDiagramForm::AddSegEditPopupClick(QObject*) { SetBoundaryCommand(1, 0, 1, 11); }
void TFenceDiagramForm::TopAddPtsClick(QObject*) { SetBoundaryCommand(2, 0, 0, 0); }
void TFenceDiagramForm::BottomAddPtsClick(QObject*) { SetBoundaryCommand(2, 1, 0, 1); }
void TFenceDiagramForm::AddPtsEditPopupClick(QObject*) { SetBoundaryCommand(2, 0, 0, -1); }
void TFenceDiagramForm::TopEditClick(QObject*) { SetBoundaryCommand(4, 0, -1, 4); }
void TFenceDiagramForm::BottomEditClick(QObject*) { SetBoundaryCommand(4, 1, -1, 5); }
void TFenceDiagramForm::EditEditPopupClick(QObject*) { SetBoundaryCommand(4, 0, -1, -1); }
void TFenceDiagramForm::TopDeleteClick(QObject*) { SetBoundaryCommand(3, 0, -1, 2); }
void TFenceDiagramForm::BottomDeleteClick(QObject*) { SetBoundaryCommand(3, 1, -1, 3); }
void TFenceDiagramForm::DeleteEditPopupClick(QObject*) { SetBoundaryCommand(3, 0, -1, 11); }

// ---------------------------------------------------------------------------
// Steps of an edit

void TFenceDiagramForm::StartBoundaryEdit() {
  StrataStruct* s = SelectedStratum();
  if (!s) {
    BoundaryEditState = 5;
    return;
  }
  if (!View.DrawEditedLine)
    View.DrawEditedLine = [this](plat::Canvas& canvas) {
      if (BoundaryEditState == 5 || EditLine().empty()) return;
      DrawLine(View, canvas, EditLine(), false);
      DrawRects(View, canvas);
    };
  const int state = BoundaryEditState;
  if (state == 0 || state == 1) {
    const QString prompt = QStringLiteral("Click on existing strata to use for boundary");
    bool append = s->Segments.empty();
    if (!append && s->MultipleSegments) {
      TCreateNewSegmentForm form(this);
      append = plat::ShowModal(form) == plat::mrOk;
    }
    if (append) {
      AppendEmptySegment(*s);
      EditSegment = int(s->Segments.size()) - 1;
      if (state == 0) SetStatusText(0, prompt);
      SegmentPicking = false;
    }
    // A segment index left from an edit of another stratum falls back to
    // the first segment.
    if (EditSegment < 0 || EditSegment >= int(s->Segments.size())) EditSegment = 0;
    // Whatever segment it goes to, a line being drawn is told how it starts
    // and the rule its ends follow.
    if (state == 1) SetStatusText(0, DrawingPrompt(true));
  } else if (state >= 2 && state <= 4) {
    if (s->Segments.size() > 1) {
      CreateSegmentRegions();
      SetStatusText(0, QStringLiteral("Select segment"));
    } else {
      EditSegment = 0;
      SegmentPicking = false;
      SetStatusText(0, PointPrompt(state));
    }
  }
  SetImageCursor((state == 0 || SegmentPicking) ? Qt::PointingHandCursor : Qt::CrossCursor);
  EditLine().clear();
  if (state >= 2 && state <= 4 && !SegmentPicking) {
    BoundaryType side = EditSide ? BoundaryType::Bottom : BoundaryType::Top;
    const int sel = GetStrataNamesIndex(StrataPosition());
    int ownerSegment = EditSegment;
    const int owner = View.Geo.CheckOtherBoundariesUsed(sel, EditSegment, side, ownerSegment);
    if (owner >= 0) {
      if (StrataCombo) {
        const QSignalBlocker block(StrataCombo);
        StrataCombo->setCurrentIndex(ReverseStrataNamesIndex(owner));
      }
      View.Geo.StrataNames.ItemIndex = ReverseStrataNamesIndex(owner);
      EditSide = side == BoundaryType::Bottom ? 1 : 0;
      EditSegment = ownerSegment;
      s = SelectedStratum();
    }
    if (s && EditSegment < int(s->Segments.size())) {
      const TFullBoundary& g = s->Segments[std::size_t(EditSegment)];
      EditLine() = EditSide ? g.Bottom.Points : g.Top.Points;
    }
    if (EditLine().empty()) {
      BoundaryEditState = 5;
      SetSecToolbarEnabled(true);
      SetStatusText(0, QString());
      SetImageCursor(Qt::ArrowCursor);
      plat::MessageBox(QStringLiteral("There are no points on this boundary."), QStringLiteral("Warning - No Points"),
                       plat::MB_OK | plat::MB_ICONERROR, this);
      return;
    }
    View.Geo.MakeRects();
    RepaintPage();
    ShowEditOverlay(false);
  }
  LockBoundaryMenus(true);
  EditPending = true;
  SetSecToolbarEnabled(false);
}

void TFenceDiagramForm::CreateSegmentRegions() {
  SegmentPicking = true;
  SegmentRegions.clear();
  StrataStruct* s = SelectedStratum();
  if (!s) return;
  for (int g = 0; g < int(s->Segments.size()); ++g) {
    strata::PixelLine top, bottom;
    const strata::PixelLine polygon = View.Geo.ConvertLayer(*s, g, top, bottom);
    SegmentRegions.emplace_back(QPolygon(QList<QPoint>(polygon.begin(), polygon.end())), Qt::WindingFill);
  }
}

int TFenceDiagramForm::SegmentAtPoint(int x, int y) const {
  for (std::size_t g = 0; g < SegmentRegions.size(); ++g)
    if (SegmentRegions[g].contains(QPoint(x, y))) return int(g);
  return -1;
}

void TFenceDiagramForm::DeleteSegmentRegions() {
  SegmentPicking = false;
  SegmentRegions.clear();
}

void TFenceDiagramForm::SelectSegmentClick() {
  DeleteSegmentRegions();
  StrataStruct* s = SelectedStratum();
  const int state = BoundaryEditState;
  if (state >= 2 && state <= 4 && s) {
    SetImageCursor(Qt::CrossCursor);
    SetStatusText(0, PointPrompt(state));
    BoundaryType side = EditSide ? BoundaryType::Bottom : BoundaryType::Top;
    int ownerSegment = EditSegment;
    const int owner = View.Geo.CheckOtherBoundariesUsed(GetStrataNamesIndex(StrataPosition()), EditSegment, side,
                                                        ownerSegment);
    if (owner >= 0) {
      if (StrataCombo) {
        const QSignalBlocker block(StrataCombo);
        StrataCombo->setCurrentIndex(ReverseStrataNamesIndex(owner));
      }
      View.Geo.StrataNames.ItemIndex = ReverseStrataNamesIndex(owner);
      EditSide = side == BoundaryType::Bottom ? 1 : 0;
      EditSegment = ownerSegment;
      s = SelectedStratum();
    }
    if (s && EditSegment >= 0 && EditSegment < int(s->Segments.size())) {
      const TFullBoundary& g = s->Segments[std::size_t(EditSegment)];
      EditLine() = EditSide ? g.Bottom.Points : g.Top.Points;
    }
    View.Geo.MakeRects();
    ShowEditOverlay(false);
    return;
  }
  if (state == 6 && s) {
    if (plat::MessageBox(QStringLiteral("Are you sure you want to delete this segment of strata ") + s->StrataName +
                             QStringLiteral("?"),
                         QStringLiteral("Warning - Deleting Strata"), plat::MB_YESNO | plat::MB_ICONERROR,
                         this) == plat::IDYES &&
        EditSegment >= 0 && EditSegment < int(s->Segments.size())) {
      SaveUndoState();
      // The other strata's references to this stratum's segments follow.
      strata::TStrataGeometry::RemoveSegment(Doc().Strata, int(s - Doc().Strata.data()), EditSegment);
      RepaintPage();
    }
  }
  BoundaryEditState = 5;
}

void TFenceDiagramForm::StartEditPoints() {
  ClearOverlay();
  StrataStruct* s = SelectedStratum();
  if (s && EditSegment >= 0 && EditSegment < int(s->Segments.size())) {
    const TFullBoundary& g = s->Segments[std::size_t(EditSegment)];
    EditLine() = EditSide ? g.Bottom.Points : g.Top.Points;
  }
  SetStatusText(0, QStringLiteral("Click on the point to edit and drag it to the new location"));
  View.Geo.MakeRects();
  ShowEditOverlay(false);
  SetImageCursor(Qt::DragMoveCursor);
  LockBoundaryMenus(true);
  EditPending = true;
  SetSecToolbarEnabled(false);
}

void TFenceDiagramForm::FinishBoundaryEdit() {
  const int state = BoundaryEditState;
  // Use Existing Strata has given the line its new source; a drawn line and
  // a point step are stored here when they change the line.
  bool changed = state == 0;
  if (state >= 1 && state <= 4) {
    StrataStruct* s = SelectedStratum();  // ValidLine judges the selected stratum's kind
    TFullBoundary* g = s && EditSegment >= 0 && EditSegment < int(s->Segments.size())
                           ? &s->Segments[std::size_t(EditSegment)]
                           : nullptr;
    // A point step on a stored line judges again only what the step changed;
    // a line being drawn is judged whole.
    const bool pointStep = state >= 2 && g && (!DrawingStart || DrawingStart->Stored);
    const bool valid = pointStep ? View.Geo.ValidLine((EditSide ? g->Bottom : g->Top).Points,
                                                      (EditSide ? g->Top : g->Bottom).Points)
                                 : View.Geo.ValidLine();
    if (!valid) {
      EditLineInvalid = true;
      if (EditLine().empty()) return;
      View.Geo.MakeRects();
      ShowEditOverlay(false);
      SetImageCursor(Qt::DragMoveCursor);
      BoundaryEditState = 4;
      return;
    }
    if (g) {
      TBoundary& line = EditSide ? g->Bottom : g->Top;
      changed = state == 1 || line.Points != EditLine();
      if (state >= 2 && !DrawingStart) {
        const std::vector<MyPoint> before = line.Points;
        std::vector<TFollowedLine> followed = FollowSharedPoints(
            Doc().Strata, GetStrataNamesIndex(StrataPosition()), EditSegment, EditSide, before, EditLine());
        if (ContinuesAddStep) {
          // The lines as the step that added the point found them stay what
          // Cancel puts back.
          for (TFollowedLine& f : followed)
            if (std::none_of(FollowedLinesBackup.begin(), FollowedLinesBackup.end(), [&](const TFollowedLine& k) {
                  return SameStrataName(k.Name, f.Name) && k.Segment == f.Segment && k.Side == f.Side;
                }))
              FollowedLinesBackup.push_back(std::move(f));
        } else {
          FollowedLinesBackup = std::move(followed);
        }
      }
      line.Points = EditLine();
      if (DrawingStart) DrawingStart->Stored = true;
    }
  }
  SetStatusText(0, QString());
  // Done and Cancel store nothing: the steps before them marked what they changed.
  if (changed) {
    SetStatusText(2, QStringLiteral("Modified"));
    Saved = false;
  }
  SetImageCursor(Qt::ArrowCursor);
  SetSecToolbarEnabled(true);
  PointHandles().clear();
  EditLine().clear();
  GrabbedPoint = -1;
  BoundaryEditState = 5;
  EditPending = false;
  ClearOverlay();
  LockBoundaryMenus(false);
  SetPointItemsFromSegment0();
}

void TFenceDiagramForm::DoneEditPopupClick(QObject*) {
  // A boundary being drawn is stored only when it is ended: Done ends it as
  // the double click does. A line that fails the checks stays open for
  // correction (Edit Points), also when Done is pressed again before it was
  // corrected; the quickbar stays with the edit.
  const bool drawnLinePending = BoundaryEditState == 1 || (DrawingStart && !DrawingStart->Stored);
  if (drawnLinePending && BoundaryEditState <= 4 && !EditLine().empty()) {
    FinishBoundaryEdit();
    const bool stored = BoundaryEditState == 5;
    EditLineInvalid = false;
    if (!stored) return;
  }
  BoundaryEditState = 5;
  FinishBoundaryEdit();
  LastEditStep = 0;
  DrawingStart.reset();
  EditBase.reset();
  SetQuickbarState(10);
  RepaintPage();
}

// The prompt of a boundary being drawn. The ends of a layer's or an
// intrusion's line must snap, which the user is told before clicking.
QString TFenceDiagramForm::DrawingPrompt(bool firstPoint) {
  const StrataStruct* s = SelectedStratum();
  const bool mustSnap = s && (s->StrataType == StrataStruct::Layer || s->StrataType == StrataStruct::Intrusion);
  if (firstPoint)
    return QStringLiteral("Click on starting point of boundary") +
           (mustSnap ? QStringLiteral(". Both ends must snap: to the edge of the section or to another stratum's line.")
                     : QString());
  return QStringLiteral("Click on the next point of the boundary") +
         (mustSnap ? QStringLiteral(". The last point must snap: to the edge of the section or to another stratum's line.")
                   : QString());
}

void TFenceDiagramForm::PutDrawingStartInto(std::vector<StrataStruct>& strata) const {
  if (!DrawingStart) return;
  for (StrataStruct& s : strata)
    if (SameStrataName(s.StrataName, DrawingStart->Name)) {
      s.Segments = std::vector<TFullBoundary>(DrawingStart->Segments);  // borrowed references too
      return;
    }
}

void TFenceDiagramForm::CancelDrawing() {
  PutDrawingStartInto(Doc().Strata);
  // The drawing's own snapshots go with it; a snapshot another command took
  // meanwhile keeps its change but gets the stratum as it was.
  const TDrawingStart& start = *DrawingStart;
  for (std::size_t i = UndoList.size(); i-- > start.UndoDepth;) {
    if (std::find(start.OwnSnapshots.begin(), start.OwnSnapshots.end(), i) != start.OwnSnapshots.end())
      UndoList.erase(UndoList.begin() + std::ptrdiff_t(i));
    else
      PutDrawingStartInto(UndoList[i].StrataList);
  }
  DrawingStart.reset();
  SetSecUndoEnabled(!UndoList.empty());
  EditLine().clear();
  FirstPointPending = false;
  BoundaryEditState = 5;
  FinishBoundaryEdit();
  LastEditStep = 0;
  RepaintPage();
  SetQuickbarState(10);
}

void TFenceDiagramForm::RecordEditBase() { EditBase = TEditBase{Saved, UnsavedMarks, Doc().Strata}; }

void TFenceDiagramForm::SavedFlagAfterCancel(bool savedBefore, const std::vector<StrataStruct>& strataBefore) {
  // Back to what the section was when the edit began, with nothing else
  // changed meanwhile: saved or not, as it was then. Otherwise a Cancel
  // that put nothing back leaves the flag as Cancel found it; one that put
  // something back leaves the section changed.
  const std::vector<StrataStruct>& now = Doc().Strata;
  bool saved = EditBase && EditBase->Saved && EditBase->Marks == UnsavedMarks && SameBoundaries(now, EditBase->Strata);
  if (!saved && savedBefore) saved = SameBoundaries(now, strataBefore);
  EditBase.reset();
  Saved = saved;
  SetStatusText(2, saved ? QString() : QStringLiteral("Modified"));
}

void TFenceDiagramForm::CancelEditPopupClick(QObject*) {
  // Cancel changes nothing that the user did not change in the edit.
  const bool savedBefore = Saved;
  const std::vector<StrataStruct> strataBefore = Doc().Strata;
  // Cancel ends every edit. A boundary being drawn goes altogether.
  if (DrawingStart) {
    CancelDrawing();
    SavedFlagAfterCancel(savedBefore, strataBefore);
    return;
  }
  // A point step puts the line back as it was before the step.
  if (BoundaryEditState != 0 && LastEditStep >= 2) {
    BoundaryEditState = LastEditStep;
    EditPending = false;
    EditLine() = EditLineBackup;
    EditSide = EditSideBackup;
    if (StrataCombo) {
      const QSignalBlocker block(StrataCombo);
      StrataCombo->setCurrentIndex(StrataComboBackup);
    }
    View.Geo.StrataNames.ItemIndex = StrataComboBackup;
    if (StrataStruct* s = SelectedStratum())
      if (EditSegment >= 0 && EditSegment < int(s->Segments.size())) {
        TFullBoundary& g = s->Segments[std::size_t(EditSegment)];
        (EditSide ? g.Bottom : g.Top).Points = EditLineBackup;
      }
    // The lines that followed the step go back with it.
    for (const TFollowedLine& f : FollowedLinesBackup)
      for (StrataStruct& other : Doc().Strata)
        if (SameStrataName(other.StrataName, f.Name) && f.Segment < int(other.Segments.size())) {
          TFullBoundary& g = other.Segments[std::size_t(f.Segment)];
          (f.Side ? g.Bottom : g.Top).Points = f.Points;
          break;
        }
    // So does the step's undo snapshot: nothing is left of it to undo.
    DropStepSnapshot();
  }
  StepSnapshotDepth = 0;
  FollowedLinesBackup.clear();
  BoundaryEditState = 5;
  FinishBoundaryEdit();
  LastEditStep = 0;
  SavedFlagAfterCancel(savedBefore, strataBefore);
  RepaintPage();
  SetQuickbarState(10);
}

// ---------------------------------------------------------------------------
// Strata selection

// The quickbar state of the boundary operation under way (Top or Bottom
// page by the edited side), or of the selection when no edit is under way.
int TFenceDiagramForm::QuickbarStateOfEdit() const {
  int state = -1;
  switch (BoundaryEditState) {
  case 2: state = 0; break;  // add points
  case 3: state = 2; break;  // delete points
  case 4: state = 4; break;  // edit points
  case 1: state = 6; break;  // add boundary
  case 0: state = 8; break;  // use existing strata
  default: break;
  }
  if (state >= 0) return state + (EditSide == 1 ? 1 : 0);
  return StrataPosition() > 0 ? 10 : 13;
}

// The quickbar and its strata-name list are shared by every section window;
// the window that becomes active puts its own list, its selection and the
// state of its edit on them.
void TFenceDiagramForm::ShowStrataOnQuickbar() {
  const strata::TStrataNameList& names = View.Geo.StrataNames;
  const int position = names.ItemIndex > 0 && names.ItemIndex < names.Items.size() ? names.ItemIndex : 0;
  if (StrataCombo) {
    const QSignalBlocker block(StrataCombo);
    StrataCombo->clear();
    StrataCombo->addItems(names.Items);
    StrataCombo->setCurrentIndex(position);
  }
  View.Geo.StrataNames.ItemIndex = position;
  SetStrataButtonsEnabled(position > 0);
  if (BoundaryEditState == 6) {
    // A segment to delete is being picked: the Edit page alone, as the
    // delete command left it.
    SetQuickbarState(10);
    SetQuickbarState(12);
    return;
  }
  SetQuickbarState(QuickbarStateOfEdit());
}

void TFenceDiagramForm::StrataNamesChange(QObject*) {
  const int position = StrataPosition();
  StrataSelected = position > 0;
  View.Geo.CurrentStrata = position > 0 ? GetStrataNamesIndex(position) : -1;
  View.Geo.StrataNames.ItemIndex = position;
  SetStrataButtonsEnabled(position > 0);
  if (position <= 0) {
    PopupMenu = XSecPopupMenu;
  } else {
    PopupMenu = StrataPopupMenu;
    for (const char* name : {"DoneEditPopup", "CancelEditPopup"})
      if (QAction* a = MenuItem(QString::fromLatin1(name))) a->setEnabled(false);
    SetPointItemsFromSegment0();
  }
  if (!Loading) RepaintPage();
}

void TFenceDiagramForm::SelectStrataClick(QObject* sender) {
  PointHandles().clear();
  int tag = 0;
  if (auto* a = qobject_cast<QAction*>(sender)) tag = a->data().toInt();
  if (StrataCombo) {
    const QSignalBlocker block(StrataCombo);
    StrataCombo->setCurrentIndex(tag);
  }
  View.Geo.StrataNames.ItemIndex = tag;
  StrataNamesChange(sender);
  SetQuickbarState(10);
}

void TFenceDiagramForm::PreviousMenuItemClick(QObject* sender) {
  PointHandles().clear();
  if (StrataCombo) {
    const QSignalBlocker block(StrataCombo);
    StrataCombo->setCurrentIndex(0);
  }
  View.Geo.StrataNames.ItemIndex = 0;
  StrataNamesChange(sender);
  SetQuickbarState(13);
  RepaintPage();
}
