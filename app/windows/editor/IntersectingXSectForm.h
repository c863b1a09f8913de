#pragma once
// "Intersecting Cross Section ": which of the sections crossing the open one
// are shown as a column on the page. The dialog works on its own copy of the
// crossings: one checked item per shown crossing, in list order; OK takes
// the check marks into the copy, Cancel leaves it as it was.
#include "IntersectionRecords.h"

#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

class TIntersectingXSectForm : public QDialog {
  Q_OBJECT
public:
  explicit TIntersectingXSectForm(QWidget* owner = nullptr);

  // The crossings the dialog shows and, after OK, the user's choice.
  std::vector<SInterSectingXSection> Crossings;

  QListWidget* XSectionBox;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // Rebuilds the check list from Crossings (done when the dialog shows).
  void FormActivate();
  // Copies the check marks into Crossings and closes with OK.
  void OKBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
};
