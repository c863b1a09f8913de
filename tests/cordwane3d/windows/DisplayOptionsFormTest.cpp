// The 3D view's display options dialog: what it stores on OK, what Cancel
// leaves, and the controls that follow each other.
#include "DisplayOptionsForm.h"

#include "DialogPerson.h"
#include "FontDialog.h"
#include "LineStyleForm.h"
#include "PenPreview.h"
#include "Shape.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

using fence3d::TDisplayOptionsForm;

namespace {

// The starting record of both tests. Switches not set here, such as UpperXLabels and LowerZLabels,
// keep the defaults of tagDisplayOptions, and the first test expects those two to be off after OK.
tagDisplayOptions SampleOptions() {
  tagDisplayOptions o;
  o.ShowGrid = true;
  o.LowerXLabels = true;
  // With the axis off the form opens with its ElevLabel box disabled, yet ElevLabels has to stay
  // true through OK once the axis is switched on.
  o.ElevAxis = false;
  o.ElevLabels = true;
  SetLogFontFaceName(o.AxesFont, QStringLiteral("Arial"));
  o.AxesFont.lfHeight = -9;
  o.AxesFont.lfWeight = 400;
  o.AxesFontColor = 0x0000FF;
  SetLogFontFaceName(o.BoreholeFont, QStringLiteral("Arial"));
  o.BoreholeFont.lfHeight = 8;
  SetLogFontFaceName(o.XSecLabelFont, QStringLiteral("Arial"));
  o.XSecLabelFont.lfHeight = -12;
  // The size box shows the magnitude of this height: -20 opens as 20, and 33 entered there is
  // stored as -33.
  o.BoreholeSymbolFont.lfHeight = -20;
  o.BackgroundColor = 0x202020;
  o.BoreholeColor = 0x00FFFF;
  o.BoreholeSymbolColor = 0x000000;
  o.BoreholeOutline = TVornPen{0x000080, 0, 2};
  o.ShowBoreholeOutline = true;
  o.StrataOutline = TVornPen{0x008000, 0, 1};
  // Position 2 opens with XSecBottom checked; choosing XSecTop stores 1.
  o.XSecLabelPos = 2;
  o.CustomColors.fill(QStringLiteral("ColorA=FFFFFFFF"));
  return o;
}

} // namespace

// Both handlers are registered before ShowModal, because the form's handler calls
// AxesFontBtnClick, which brings up the font dialog while the form is still open, and the handler
// under QDialog answers it there.
TEST(DisplayOptionsForm3D, OkStoresTheSwitchesFontsSizeAndLabelPosition) {
  cwtest::DialogPerson person;
  // The axes font becomes 10-point bold italic, in green.
  // The font dialog has no class name of its own. The faces it offers are
  // the installed ones.
  person.forms.insert(QStringLiteral("QDialog"), [](QDialog& d) {
    // The cast is unchecked, so it holds only while the font dialog is the one dialog arriving
    // under the plain QDialog name.
    auto& dialog = static_cast<plat::TFontDialog&>(d);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(10);
    f.setBold(true);
    f.setItalic(true);
    dialog.SetCurrentFont(f);
    dialog.SetColor(0x008000);
    return int(plat::mrOk);
  });
  person.forms.insert(QStringLiteral("fence3d::TDisplayOptionsForm"), [](QDialog& d) {
    auto& form = static_cast<TDisplayOptionsForm&>(d);
    EXPECT_EQ(form.SymbolSizeSpin->value(), 20);
    EXPECT_TRUE(form.XSecBottom->isChecked());
    EXPECT_FALSE(form.ElevLabel->isEnabled());
    form.UpperZLabel->setChecked(true);
    form.ElevAxis->setChecked(true);
    EXPECT_TRUE(form.ElevLabel->isEnabled());
    form.AxesFontBtnClick();
    form.SymbolSizeSpin->setValue(33);
    form.XSecTop->setChecked(true);
    form.OkBtnClick();
    // OkBtnClick has already set the form's result, so the handler returns mrNone instead of one
    // of its own; ShowModal still gives mrOk.
    return int(plat::mrNone);
  });
  TDisplayOptionsForm form;
  form.Options = SampleOptions();
  ASSERT_EQ(plat::ShowModal(form), plat::mrOk);
  const tagDisplayOptions& o = form.Options;
  EXPECT_TRUE(o.ShowGrid && o.LowerXLabels && o.UpperZLabels && o.ElevAxis && o.ElevLabels);
  EXPECT_FALSE(o.UpperXLabels || o.LowerZLabels);
  EXPECT_EQ(LogFontFaceName(o.AxesFont), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(o.AxesFont.lfHeight, -10);
  EXPECT_EQ(o.AxesFont.lfWeight, 700);
  EXPECT_EQ(o.AxesFont.lfItalic, 1);
  EXPECT_EQ(o.AxesFont.lfUnderline, 0);
  EXPECT_EQ(o.AxesFontColor, TColor(0x008000));
  // A stored positive height comes back as its negated magnitude.
  EXPECT_EQ(o.BoreholeFont.lfHeight, -8);
  EXPECT_EQ(o.BoreholeSymbolFont.lfHeight, -33);
  EXPECT_EQ(o.XSecLabelPos, 1);
  EXPECT_EQ(o.XSecLabelFont.lfHeight, -12);
}

TEST(DisplayOptionsForm3D, ColoursAndOutlinesChosenBeforeCancelLeaveTheCallersRecord) {
  const tagDisplayOptions before = SampleOptions();
  cwtest::DialogPerson person;
  plat::ScopedAnswerers colours(nullptr, nullptr, nullptr, [](TColor) { return std::optional<TColor>(0x0080FF); });
  person.forms.insert(QStringLiteral("fence3d::TLineStyleForm"), [](QDialog& d) {
    static_cast<fence3d::TLineStyleForm&>(d).LineThickness->setValue(0);
    return int(plat::mrOk);
  });
  person.forms.insert(QStringLiteral("fence3d::TDisplayOptionsForm"), [](QDialog& d) {
    auto& form = static_cast<TDisplayOptionsForm&>(d);
    form.BackgroundBtnClick();
    EXPECT_EQ(form.BkColorBox->BrushColor(), TColor(0x0080FF));
    form.BoreholeLineBtnClick();
    // A borehole outline of width 0: a white sample and no outline.
    EXPECT_EQ(form.BoreholeOutlinePreview->Pen().Color, clWhite);
    // The choice reaches form.Options at once, before any OK, so the caller's record is spared
    // only because it is a separate copy.
    EXPECT_FALSE(form.Options.ShowBoreholeOutline);
    form.ShowGrid->setChecked(false);
    EXPECT_FALSE(form.LowerXLabel->isEnabled());
    form.XSecNone->setChecked(true);
    EXPECT_FALSE(form.XSecLabelFontBtn->isEnabled());
    return int(plat::mrCancel);
  });
  tagDisplayOptions viewRecord = before;
  {
    TDisplayOptionsForm form;
    form.Options = viewRecord;
    // The form's record is copied back only on mrOk; after mrCancel viewRecord still holds the
    // outline width 2, label position 2 and switches it went in with.
    if (plat::ShowModal(form) == plat::mrOk) viewRecord = form.Options;
  }
  EXPECT_EQ(viewRecord.BackgroundColor, before.BackgroundColor);
  EXPECT_EQ(viewRecord.BoreholeOutline.Width, 2);
  EXPECT_TRUE(viewRecord.ShowBoreholeOutline);
  EXPECT_TRUE(viewRecord.ShowGrid);
  EXPECT_EQ(viewRecord.XSecLabelPos, 2);
  // The line style form comes second because it opens from inside the options form; the colour
  // choice adds no entry, as the answerer replies to it directly.
  EXPECT_EQ(person.modals, (QStringList{"fence3d::TDisplayOptionsForm", "fence3d::TLineStyleForm"}));
}
