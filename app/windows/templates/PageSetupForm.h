#pragma once
// "Page Layout": the paper of a template (size, unit and orientation),
// edited on a copy of its page record. The template's blocks and page
// objects keep their stored positions.
#include "HelpContexts.h"
#include "TemplateRecords.h"

#include <QDialog>
#include <optional>

class QPushButton;
class TPaperSizeBox;

class TPageSetupForm : public QDialog {
  Q_OBJECT
public:
  explicit TPageSetupForm(QWidget* owner = nullptr);

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::PageLayout;

  // Written by the caller before showing, read back after OK.
  SPage Page;

  TPaperSizeBox* Paper;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  // Takes the controls back into Page and ends with OK; a page that cannot
  // be laid out is refused with a message and the dialog stays open.
  void OKBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
};

// The template's "Page Layout" command: the edited page after OK, nothing
// after Cancel.
std::optional<SPage> EditPageLayout(const SPage& page, QWidget* owner = nullptr);
