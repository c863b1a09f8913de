#include "drawing/PagePicture.h"

#include <utility>

const QPicture& TPagePicture::Get() const {
  if (recorder_) {
    // Taken first: a recorder that asks for the picture again finds none pending.
    const Recorder recorder = std::exchange(recorder_, Recorder());
    picture_ = recorder();
  }
  return picture_;
}

void TPagePicture::Reset(Recorder recorder) {
  picture_ = QPicture();
  recorder_ = std::move(recorder);
}
