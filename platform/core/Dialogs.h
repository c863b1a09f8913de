#pragma once
// Message boxes, modal forms, file choosers and the colour chooser.
//
// Every message box and every modal form of the program goes through the
// calls below. In normal use they show Qt dialogs (the backend the widget
// library installs, DialogBackend.h); a test installs an answerer first and
// then sees each request and gives the answer a person would have given,
// without anything being shown.
//
// The answer codes are the classic dialog results: IDOK 1, IDCANCEL 2,
// IDABORT 3, IDRETRY 4, IDIGNORE 5, IDYES 6, IDNO 7 (the same numbers as the
// form results mrOk .. mrNo).

#include "Color.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace plat {

// Buttons (low nibble) and icon (next nibble) as in the classic flags.
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_BUTTONMASK = 0xF,
  MB_ICONMASK = 0xF0,
};
enum : int {
  IDNONE = 0,
  IDOK = 1,
  IDCANCEL = 2,
  IDABORT = 3,
  IDRETRY = 4,
  IDIGNORE = 5,
  IDYES = 6,
  IDNO = 7,
};
// Form results, same values.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// The title plain messages carry ("Cordwane" once the shell sets it).
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Shows a message box; returns the ID* of the button pressed. An empty
// caption means the application title.
int MessageBox(const QString& text, const QString& caption = QString(), unsigned flags = MB_OK,
               QWidget* parent = nullptr);
// A plain message with the application title and an OK button.
void ShowMessage(const QString& text);

// Runs a form modally and returns its result (mrOk, mrCancel ...). QDialog's
// Accepted maps to mrOk and Rejected to mrCancel unless the form set
// another result with SetModalResult.
int ShowModal(QDialog& form);
// A form's own way to end with a given result (mrYes, mrNo ...).
void SetModalResult(QDialog& form, int result);

enum class FileDialogKind { Open, Save, Folder };
struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  QString caption;
  QString folder;   // where it starts
  QString fileName; // proposed name
  QString filter;   // Qt filter text, "Sections (*.sec);;All files (*)"
};
// An empty result means the user cancelled.
QString ChooseFile(const FileDialogRequest& request, QWidget* parent = nullptr);
QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter,
                        QWidget* parent = nullptr);
QString GetSaveFileName(const QString& caption, const QString& folder, const QString& fileName,
                        const QString& filter, QWidget* parent = nullptr);
QString GetExistingDirectory(const QString& caption, const QString& folder, QWidget* parent = nullptr);

// The colour dialog, opened on a colour; empty when the user cancelled.
// The answer is always a plain colour value (never a system colour).
std::optional<TColor> ChooseColor(TColor initial, QWidget* parent = nullptr);

// ---- answering without a person (tests) --------------------------------
struct MessageRequest {
  QString text;
  QString caption;
  unsigned flags = 0;
};
using MessageAnswerer = std::function<int(const MessageRequest&)>;
// The answerer gets the form after it has been set up for showing (the
// caller's settings made, the form's own show/activate work done) and
// returns the result; it may work the form's controls first, as a user
// would, before returning.
using ModalAnswerer = std::function<int(QDialog&)>;
using FileAnswerer = std::function<QString(const FileDialogRequest&)>;
// Gets the colour the dialog opens on; returns the chosen one or nothing (cancel).
using ColorAnswerer = std::function<std::optional<TColor>(TColor initial)>;

// Each setter returns the answerer it replaced; nullptr restores the real dialogs.
MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer);
ModalAnswerer SetModalAnswerer(ModalAnswerer answerer);
FileAnswerer SetFileAnswerer(FileAnswerer answerer);
ColorAnswerer SetColorAnswerer(ColorAnswerer answerer);

} // namespace plat
