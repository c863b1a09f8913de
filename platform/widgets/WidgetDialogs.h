#pragma once
// The dialog backend of the desktop (DialogBackend.h): Qt's message box,
// modal forms, file dialogs and colour dialog. This library installs it
// when it is loaded, and the application object installs it again in case
// a linker left the library out; InstallWidgetDialogs may be called any
// number of times.
#include "DialogBackend.h"

namespace plat {

class TWidgetDialogs : public TDialogBackend {
public:
  int MessageBox(const MessageRequest& request, QWidget* parent) override;
  int ShowModal(QDialog& form, const ModalAnswerer& answerer) override;
  void SetModalResult(QDialog& form, int result) override;
  QString ChooseFile(const FileDialogRequest& request, QWidget* parent) override;
  std::optional<TColor> ChooseColor(TColor initial, QWidget* parent, const ColorAnswerer& answerer) override;
};

// Makes the widget dialogs the installed backend.
void InstallWidgetDialogs();

} // namespace plat
