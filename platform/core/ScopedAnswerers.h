#pragma once
// Answerers for the dialog calls of Dialogs.h, installed for a scope: tests
// make one before they drive code that shows message boxes, modal forms,
// file choosers or the colour chooser.
#include "Dialogs.h"

namespace plat {

// Installs answerers for its lifetime and puts the previous ones back.
class ScopedAnswerers {
public:
  ScopedAnswerers(MessageAnswerer message = nullptr, ModalAnswerer modal = nullptr, FileAnswerer file = nullptr,
                  ColorAnswerer color = nullptr);
  ~ScopedAnswerers();
  ScopedAnswerers(const ScopedAnswerers&) = delete;
  ScopedAnswerers& operator=(const ScopedAnswerers&) = delete;

private:
  MessageAnswerer oldMessage_;
  ModalAnswerer oldModal_;
  FileAnswerer oldFile_;
  ColorAnswerer oldColor_;
  bool setMessage_, setModal_, setFile_, setColor_;
};

} // namespace plat
