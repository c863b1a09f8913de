#pragma once
// The page as a metafile: the drawing calls of the last screen paint,
// recorded into a QPicture that can be replayed on any target (export, the
// checks of what was drawn).
//
// The screen shows a raster of the page painted straight; recording the
// page into a picture costs far more than painting it (every image drawn is
// stored compressed and decoded again on replay), so the picture is made
// only when it is first asked for after a screen paint, by painting the
// page again in the same way.
#include <QPicture>
#include <QRect>
#include <functional>

class TPagePicture {
public:
  using Recorder = std::function<QPicture()>;

  // The picture of the last screen paint (an empty one before any paint).
  const QPicture& Get() const;
  operator const QPicture&() const { return Get(); }
  QRect boundingRect() const { return Get().boundingRect(); }
  uint size() const { return Get().size(); }
  const char* data() const { return Get().data(); }

  // A new screen paint: the picture is recorded by `recorder` when next asked for.
  void Reset(Recorder recorder);

private:
  mutable QPicture picture_;
  mutable Recorder recorder_;
};
