#pragma once
// The sample project opened in a view, ready to paint, and helpers to look
// at the painted page.
#include "Database.h"
#include "Dialogs.h"
#include "PictureReplay.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "drawing/FenceView.h"

#include <QImage>
#include <QPicture>
#include <QStringList>
#include <memory>

namespace painttest {

// Records every message box and answers OK.
struct Messages {
  QList<plat::MessageRequest> seen;
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    seen << r;
    return plat::IDOK;
  }};
  QStringList Texts() const {
    QStringList t;
    for (const auto& r : seen) t << r.text;
    return t;
  }
};

// The sample project's databases, the program database and the shipped
// bitmaps in a fresh folder.
struct SampleFiles {
  SampleFiles();
  QString folder;
  QString bitmaps;
  QString id = QStringLiteral("P1");
  plat::Database data;
  plat::Database program;
  plat::Database log;
};

// A view holding one sample section, laid out for a 1000 x 700 box.
std::unique_ptr<TFenceView> OpenSection(SampleFiles& files, const QString& name);

// The recorded page replayed on a white image of the page's size.
using cwtest::Replay;

// Writes a square pattern bitmap of one colour (0xRRGGBB).
void WriteSolidPattern(const QString& folder, const QString& file, QRgb color);

// 0xRRGGBB of a pixel.
inline QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }
// 0xRRGGBB of a stored colour (0x00BBGGRR).
QRgb Rgb(TColor color);

} // namespace painttest
