#pragma once
// "New Template": the arrangement of section area, title bar and legend
// and the paper of a new template. OK starts the template through the
// StartTemplate hook (the main window's new-template command creates the
// editor window from it) while the dialog is still open.
#include "HelpContexts.h"
#include "TemplateRecords.h"

#include <QDialog>
#include <array>
#include <functional>

class QFrame;
class QPushButton;
class QTabWidget;
class TPaperSizeBox;

namespace shell {

class TNewTemplateForm : public QDialog {
  Q_OBJECT
public:
  explicit TNewTemplateForm(QWidget* owner = nullptr);

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::NewTemplate;

  // The chosen arrangement, 1 to 4.
  int Layout = 1;
  // Runs in the OK handler with the arrangement and the paper: Width and
  // Height as entered, Type, Units and Direction as chosen.
  std::function<void(int layout, const SPage& page)> StartTemplate;

  QTabWidget* Pages;
  QWidget* LayoutSheet;                // "Layout"
  std::array<QFrame*, 4> LayoutPanels;  // Layout1 .. Layout4
  TPaperSizeBox* Paper;                // "Page Setup"
  QPushButton* OKBtn;
  QPushButton* CANCELBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  // A click on a preview panel or one of its blocks: that arrangement is chosen.
  void LayoutClick(int layout);
  // Refuses a paper that cannot be laid out (the dialog stays open);
  // otherwise starts the template and ends with OK.
  void OKBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace shell
