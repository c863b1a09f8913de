#pragma once
// Running the page-object dialogs without a person: each modal form is
// handed to a handler that works its controls, message boxes are recorded
// and answered, colours and files come from the test.
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "editor/PageObjectFormParts.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QTableWidgetItem>
#include <functional>
#include <gtest/gtest.h>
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

// A 200 x 100 bitmap file.
inline QString Picture200x100() {
  QImage pic(200, 100, QImage::Format_RGB32);
  pic.fill(Qt::blue);
  const QString path = QDir(cwtest::TempDir("pic")).filePath(QStringLiteral("wide.bmp"));
  EXPECT_TRUE(pic.save(path, "BMP"));
  return path;
}
