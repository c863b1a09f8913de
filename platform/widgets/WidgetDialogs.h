#pragma once
// The dialog backend of the desktop (DialogBackend.h): Qt's message box,
// modal forms, file dialogs and colour dialog. This library installs it
// when it is loaded, and the application object installs it again in case
// a linker left the library out; InstallWidgetDialogs may be called any
// number of times.
//
// A message box closed by Escape or by its close box answers IDCANCEL
// where it has a Cancel button, and so does a question of Yes and No
// (MB_YESNO): that is neither Yes nor No, and a caller that asks before it
// gives something up keeps it then. A box with only OK answers IDOK.
#include "DialogBackend.h"

namespace plat {

class TWidgetDialogs : public TDialogBackend {
public:
  int MessageBox(const MessageRequest& request, QWidget* parent) override;
  int ShowModal(QDialog& form, const ModalAnswerer& answerer) override;
  void SetModalResult(QDialog& form, int result) override;
  QString ChooseFile(const FileDialogRequest& request, QWidget* parent) override;
  std::optional<TColor> ChooseColor(TColor initial, QWidget* parent, const ColorAnswerer& answerer) override;
  void CloseStandingDialogs() override;
};

// Makes the widget dialogs the installed backend.
void InstallWidgetDialogs();

} // namespace plat
