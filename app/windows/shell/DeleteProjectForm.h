#pragma once
// "Delete Project".
#include "OpenProjectForm.h"

// Deletes the chosen project: its password, a question, then its row of the
// master list and its database files.
class TDeleteProjectForm : public TOpenProjectForm {
  Q_OBJECT
public:
  explicit TDeleteProjectForm(shell::ProjectState& state, QWidget* parent = nullptr);
  void FormActivate() override;
  void OKBtnClick() override;

protected:
  plat::HelpContext HelpContext() const override { return plat::HelpContext::DeleteProject; }
};

extern TDeleteProjectForm* DeleteProjectForm;

namespace shell {
// The main window's command: creates the dialog, shows it modally and frees it.
void DeleteProjectDialog(ProjectState& state);
} // namespace shell
