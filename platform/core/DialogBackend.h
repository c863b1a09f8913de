#pragma once
// The desktop side of the dialog calls of Dialogs.h: what shows a message
// box, runs a form, asks for a file or a colour. The calls themselves, the
// application title and the answerers tests install live in this library;
// the widget library installs the one backend when it is loaded (and its
// application object makes sure of it), so that nothing here needs
// QtWidgets. A dialog asked for while no backend is installed is an error
// of the program's make-up: the call writes why on the error stream and
// throws std::logic_error, it never goes on as if the user had answered.
#include "Dialogs.h"

namespace plat {

class TDialogBackend {
public:
  virtual ~TDialogBackend() = default;

  // Shows a message box (the caption is already filled in) and returns the
  // ID* of the button pressed.
  virtual int MessageBox(const MessageRequest& request, QWidget* parent) = 0;
  // Runs a form modally; with an answerer the form is shown and handed to
  // it instead of waiting for a person (see ShowModal in Dialogs.h).
  virtual int ShowModal(QDialog& form, const ModalAnswerer& answerer) = 0;
  virtual void SetModalResult(QDialog& form, int result) = 0;
  // A file chooser (only asked when no file answerer is installed).
  virtual QString ChooseFile(const FileDialogRequest& request, QWidget* parent) = 0;
  // The colour dialog; the answerer, when there is one, answers in its place.
  virtual std::optional<TColor> ChooseColor(TColor initial, QWidget* parent, const ColorAnswerer& answerer) = 0;
  // Closes the dialogs shown that run their own loops, the uppermost first,
  // as their close boxes do (see StandingDialogs.h).
  virtual void CloseStandingDialogs() = 0;
};

// Installs the backend (not owned; it must live as long as it is installed)
// and returns the one it replaced. nullptr leaves none installed.
TDialogBackend* SetDialogBackend(TDialogBackend* backend);
// The installed backend, null when none is.
TDialogBackend* DialogBackend();

} // namespace plat
