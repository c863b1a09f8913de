// The Fill tab of the strata dialog as the editor opens it ("Add Strata" and
// "Strata Data"), with the twenty libraries the first start imports: every
// library's eighteen symbols show in the symbol grid, and the preview on the
// Name tab shows the chosen symbol, for a new stratum too.
#include "EditorTestSupport.h"

#include "LibraryRecords.h"
#include "Shape.h"
#include "editor/FenceDiagramForm.h"
#include "model/PatternBitmaps.h"
#include "shell/MainForm.h"
#include "shell/StrataLists.h"
#include "shell/StrataQuickBar.h"
#include "strataform/StrataForm.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QPushButton>
#include <gtest/gtest.h>

using editortest::Env;

namespace {

const QString kSectionB = QString::fromLatin1(schema::kSampleSectionB);

QRgb Rgb(TColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The symbol's 40 x 40 pattern as the dialog draws it: white pixels in the
// background colour, the others in the foreground colour.
QImage Expected(const patterns::ShippedLibrary& library, int number, TColor fore, TColor back) {
  QImage image = patterns::LibraryPatternImage(library, number).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? Rgb(back) : Rgb(fore));
  return image;
}

// Share of the pixels of `box` in `shown` that show the pixel of `expected`
// they stand for, `expected` being stretched over the box (where it is
// stretched or shrunk a pixel may stand for its neighbour).
double Match(const QImage& shown, const QRect& box, const QImage& expected) {
  int same = 0;
  const bool exact = box.size() == expected.size();
  for (int y = 0; y < box.height(); ++y)
    for (int x = 0; x < box.width(); ++x) {
      const QRgb pixel = shown.pixel(box.left() + x, box.top() + y) & 0xFFFFFF;
      const int ex = x * expected.width() / box.width(), ey = y * expected.height() / box.height();
      bool found = false;
      for (int dy = exact ? 0 : -1; dy <= (exact ? 0 : 1) && !found; ++dy)
        for (int dx = exact ? 0 : -1; dx <= (exact ? 0 : 1) && !found; ++dx) {
          const QPoint e(ex + dx, ey + dy);
          found = expected.valid(e) && (expected.pixel(e) & 0xFFFFFF) == pixel;
        }
      if (found) ++same;
    }
  return double(same) / double(box.width() * box.height());
}

// Pixels of the foreground colour in a part of an image.
int Shaded(const QImage& image, TColor fore, QRect part = QRect()) {
  if (part.isNull()) part = image.rect();
  int n = 0;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (Rgb(fore) & 0xFFFFFF)) ++n;
  return n;
}

// The symbol shows in the box: its pixels where they belong, and about as
// many shaded ones as the pattern has for a box of that size.
void ExpectShows(const QImage& shown, const QRect& box, const QImage& expected, TColor fore, const std::string& what) {
  EXPECT_GT(Match(shown, box, expected), 0.9) << what;
  const double shaded = Shaded(expected, fore) * double(box.width() * box.height()) /
                        double(expected.width() * expected.height());
  EXPECT_NEAR(Shaded(shown, fore, box), shaded, shaded * 0.15 + 4) << what;
}



// The dialog as the screen shows it, with the Fill tab in front: every cell
// of the symbol grid holds its symbol of the selected library in the
// swatches' colours.
void ExpectGridShowsLibrary(TStrataForm& f, const patterns::ShippedLibrary& library) {
  f.PageControl->setCurrentWidget(f.FillSheet);
  const QImage shown = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const TColor fore = f.ForegroundColorRect->BrushColor(), back = f.BackgroundColorRect->BrushColor();
  for (int r = 0; r < TStrataForm::SymbolRows; ++r)
    for (int c = 0; c < TStrataForm::SymbolColumns; ++c) {
      const int number = r * TStrataForm::SymbolColumns + c + 1;
      const QRect inner = f.SymbolGrid->visualRect(f.SymbolGrid->model()->index(r, c)).adjusted(4, 4, -4, -4);
      const QImage expected = Expected(library, number, fore, back);
      ASSERT_GT(Shaded(expected, fore), 0) << library.id << " symbol " << number;
      const QRect box(f.SymbolGrid->viewport()->mapTo(&f, inner.topLeft()), inner.size());
      ExpectShows(shown, box, expected, fore, std::string(library.id) + " symbol " + std::to_string(number));
    }
}

// The preview on the Name tab shows the selected symbol of the selected
// library stretched over its whole box.
void ExpectPreviewShows(TStrataForm& f, const patterns::ShippedLibrary& library, int number) {
  const QImage preview = f.PreviewImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(preview.isNull()) << library.id << " symbol " << number;
  const TColor fore = f.ForegroundColorRect->BrushColor(), back = f.BackgroundColorRect->BrushColor();
  ExpectShows(preview, preview.rect(), Expected(library, number, fore, back), fore,
              std::string("preview of ") + library.id + " symbol " + std::to_string(number));
}

} // namespace

TEST(StrataFillPicker, EveryLibrarysSymbolsShowInTheGridAndThePreviewOfANewStratum) {
  Env env({}, true);
  const auto& shipped = patterns::ShippedLibraries();
  ASSERT_EQ(LibraryList.size(), shipped.size());
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  const std::size_t before = form->Doc().Strata.size();

  bool worked = false;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.NewProjectBtnClick();
    f.NameEdit->setText(QStringLiteral("Picked"));
    f.NameEditExit();
    // A new stratum starts on symbol 1 of the first library: its preview
    // shows it.
    EXPECT_EQ(f.LibraryCombo->count(), int(shipped.size()));
    ExpectPreviewShows(f, shipped[0], 1);
    for (int i = 0; i < f.LibraryCombo->count(); ++i) {
      const patterns::ShippedLibrary& library = shipped[std::size_t(i)];
      EXPECT_EQ(f.LibraryCombo->itemText(i), QString::fromUtf8(library.name));
      f.LibraryCombo->setCurrentIndex(i);
      ExpectGridShowsLibrary(f, library);
      // The user picks a symbol: the preview follows.
      const int row = i % TStrataForm::SymbolRows, column = (i * 5) % TStrataForm::SymbolColumns;
      f.SymbolGrid->setCurrentCell(row, column);
      ExpectPreviewShows(f, library, row * TStrataForm::SymbolColumns + column + 1);
    }
    f.LibraryCombo->setCurrentIndex(7);
    f.SymbolGrid->setCurrentCell(2, 3);
    worked = true;
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  env.window->StrataQuickBar()->Button(QStringLiteral("AddStrataBtn"))->click();
  ASSERT_TRUE(worked);
  ASSERT_EQ(form->Doc().Strata.size(), before + 1);
  const StrataStruct& added = form->Doc().Strata.back();
  EXPECT_EQ(added.StrataName, "Picked");
  EXPECT_EQ(added.Library, QString::fromLatin1(shipped[7].id));
  EXPECT_EQ(added.Pattern, 16);
}

// "Strata Data" on a stratum of the section: its own symbol in the preview,
// and every library's symbols on the Fill tab.
TEST(StrataFillPicker, EveryLibrarysSymbolsShowWhenAStratumIsEdited) {
  Env env({}, true);
  const auto& shipped = patterns::ShippedLibraries();
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  QComboBox* names = env.window->StrataQuickBar()->StrataNames();
  ASSERT_GT(names->count(), 1);
  names->setCurrentIndex(1);
  emit names->activated(1);
  const StrataStruct& chosen = form->Doc().Strata[std::size_t(form->GetStrataNamesIndex(1))];
  const patterns::ShippedLibrary* own = patterns::FindShippedLibrary(chosen.Library);
  ASSERT_NE(own, nullptr);
  const int pattern = chosen.Pattern;

  bool worked = false;
  env.forms["TStrataForm"] = [&](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    ExpectPreviewShows(f, *own, pattern);
    for (int i = 0; i < f.LibraryCombo->count(); ++i) {
      f.LibraryCombo->setCurrentIndex(i);
      ExpectGridShowsLibrary(f, shipped[std::size_t(i)]);
    }
    worked = true;
    return int(plat::mrCancel);
  };
  env.window->StrataQuickBar()->Button(QStringLiteral("EditStrataBtn"))->click();
  EXPECT_TRUE(worked);
}
