// The program's application object loads the symbol font at its start: the
// well-symbol picker and the sample of the New Borehole dialog show our
// font's designs without anything being installed in the system.
#include "NewBoreholeForm.h"
#include "WellSymbolForm.h"

#include "SymbolFont.h"

#include <QFontInfo>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace mapwerk;

TEST(SymbolFontForms, TheApplicationHasTheFontFromItsStart) {
  // Nothing in this test program loads the font but the application object.
  EXPECT_EQ(QFontInfo(QFont(plat::SymbolFontFace())).family().toStdString(), plat::SymbolFontFace().toStdString());
  TWellSymbolForm picker;
  EXPECT_EQ(QFontInfo(picker.SymbolGrid->font()).family().toStdString(), plat::SymbolFontFace().toStdString());
  TNewBoreholeForm form;
  EXPECT_EQ(QFontInfo(form.SymbolText->font()).family().toStdString(), plat::SymbolFontFace().toStdString());
}
