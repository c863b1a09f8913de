#pragma once
// Running the page-object dialogs without a person: each modal form is
// handed to a handler that works its controls, message boxes are recorded
// and answered, colours and files come from the test.
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "editor/PageObjectFormParts.h"

#include <QDialog>
#include <QTableWidgetItem>
#include <functional>
#include <optional>
#include <vector>

struct FormScript {
  std::vector<plat::MessageRequest> messages;
  int messageAnswer = plat::IDOK;
  // Works a form shown modally; returns the answer (mrNone: the form's own result).
  std::function<int(QDialog&)> onForm;
  std::optional<TColor> colour;  // the colour chosen; none: cancelled
  QString file;                  // the file chosen; empty: cancelled
  std::vector<plat::FileDialogRequest> fileRequests;

  plat::ScopedAnswerers Install() {
    return plat::ScopedAnswerers(
        [this](const plat::MessageRequest& r) {
          messages.push_back(r);
          return messageAnswer;
        },
        [this](QDialog& form) { return onForm ? onForm(form) : int(plat::mrNone); },
        [this](const plat::FileDialogRequest& r) {
          fileRequests.push_back(r);
          return file;
        },
        [this](TColor) { return colour; });
  }
};

// Runs `form` modally; `work` does what the user does while it is open.
template <class Form>
int RunForm(Form& form, FormScript& script, std::function<void(Form&)> work) {
  auto previous = script.onForm;
  script.onForm = [&](QDialog& shown) -> int {
    if (&shown == &form) {
      work(form);
      return plat::mrNone;
    }
    return previous ? previous(shown) : int(plat::mrNone);
  };
  auto scope = script.Install();
  const int result = plat::ShowModal(form);
  script.onForm = previous;
  return result;
}

// Types a text into a grid cell as the user would (the grid's edit handler runs).
inline void Type(TStringGrid& grid, int column, int row, const QString& text) {
  grid.item(row, column)->setText(text);
}
