/*
 * Puts the supplied answerers in place for a scope and hands back, on destruction, what each
 * setter returned; nested scopes must end in reverse order.
 */
#include "ScopedAnswerers.h"

#include <utility>

namespace plat {

ScopedAnswerers::ScopedAnswerers(MessageAnswerer message, ModalAnswerer modal, FileAnswerer file,
                                 ColorAnswerer color)
    : setMessage_(bool(message)), setModal_(bool(modal)), setFile_(bool(file)), setColor_(bool(color)) {
  // The old answerer may itself be empty, so the flag records whether there is one to restore.
  if (setMessage_) oldMessage_ = SetMessageAnswerer(std::move(message));
  if (setModal_) oldModal_ = SetModalAnswerer(std::move(modal));
  if (setFile_) oldFile_ = SetFileAnswerer(std::move(file));
  if (setColor_) oldColor_ = SetColorAnswerer(std::move(color));
}
ScopedAnswerers::~ScopedAnswerers() {
  if (setMessage_) SetMessageAnswerer(std::move(oldMessage_));
  if (setModal_) SetModalAnswerer(std::move(oldModal_));
  if (setFile_) SetFileAnswerer(std::move(oldFile_));
  if (setColor_) SetColorAnswerer(std::move(oldColor_));
}

} // namespace plat
