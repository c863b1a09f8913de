#pragma once
// The two lists of the legend dialogs (the section's strata in its legend,
// the strata of a template's legend): the strata that may be added
// ("Available Strata:") and those in the legend, in legend order, each list
// box mirrored row for row by its vector, and the four buttons that move a
// stratum into the legend, out of it, up and down.
#include "LegendStrataStructs.h"

#include <vector>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QListWidget;
class QToolButton;
class QWidget;

// The controls of the two lists, made in `parent`: "Available Strata:" over
// AvailList, `includedCaption` over IncList, the arrows that move a stratum
// into and out of the legend between them and the arrows up and down beside
// IncList, arranged in Layout (which has no owner yet: the caller puts it
// into its own layout or sets it on a page).
struct TLegendListControls {
  QLabel* AvailLabel;
  QLabel* IncLabel;
  QListWidget* AvailList;
  QListWidget* IncList;
  QToolButton* ToLegendBtn;
  QToolButton* FromLegendBtn;
  QToolButton* UpBtn;
  QToolButton* DownBtn;
  QGridLayout* Layout;
};
TLegendListControls MakeLegendListControls(QWidget* parent, const QString& includedCaption);

class TLegendStrataLists {
public:
  TLegendStrataLists(QListWidget* availList, QListWidget* incList, QAbstractButton* toLegendBtn,
                     QAbstractButton* fromLegendBtn, QAbstractButton* upBtn, QAbstractButton* downBtn,
                     std::vector<TAvailable>& available, std::vector<TIncluded>& included);

  // Whether a name is a row of either list, letter case ignored.
  bool Listed(const QString& name) const;
  // Enables the buttons and lists that have something to work on and
  // selects the first row of each.
  void UpdateButtons();
  // The selected available stratum goes to the end of the legend.
  void ToLegend();
  // The selected legend stratum goes back to the end of the available list.
  void FromLegend();
  // The selected legend stratum moves one place up or down.
  void Up();
  void Down();

private:
  QListWidget* availList_;
  QListWidget* incList_;
  QAbstractButton* toLegendBtn_;
  QAbstractButton* fromLegendBtn_;
  QAbstractButton* upBtn_;
  QAbstractButton* downBtn_;
  std::vector<TAvailable>& available_;
  std::vector<TIncluded>& included_;
};
