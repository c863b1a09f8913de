// The 3D view's page through its window: the template and the chooser, the
// refresh, printing to a file (a framed paragraph of the template printed
// whole), and the legend and display-options dialogs.
#include "TFenceDiagram3DForm.h"

#include "DialogTestSupport.h"
#include "DisplayOptionsForm.h"
#include "LegendForm.h"
#include "MapRecords.h"
#include "MessageNumbers.h"
#include "ParagraphLines.h"
#include "PdfPicture.h"
#include "PictureReplay.h"
#include "SelectTemplateForm.h"
#include "TestSupport.h"
#include "Units.h"
#include "model/DatabaseSchema.h"
#include "templates/TemplateStore.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using fence3dtest::Databases;

namespace {

const QString kDefault = QString::fromLatin1(schema::kDefaultTemplate);

// A 3D view on the fixture's databases, before its start.
struct View3D {
  // Members are destroyed in the reverse of this order. The form goes first, while the databases
  // it was connected to and the person who answers its dialogs still exist, so `form` has to stay
  // the last member.
  Databases dbs;
  cwtest::DialogPerson person;
  std::unique_ptr<TFenceDiagram3DForm> form = std::make_unique<TFenceDiagram3DForm>();
  View3D() {
    // The form is tied to the fixture's two databases and nothing more is run, so each test calls
    // the steps it needs itself, mostly beginning with OpenTemplate.
    TFenceDiagram3DForm::ReopenDatabase(form->Fence3DCordwaneDB, dbs.program.get());
    TFenceDiagram3DForm::ReopenDatabase(form->Fence3DDataDB, dbs.project.get());
    // The view lays its page out in a square of 1000 pixels.
    form->View.Geo.ScrollBox.Width = 1000;
    form->View.Geo.ScrollBox.Height = 1000;
  }
};

bool IsPdf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 100;
}

} // namespace

TEST(FenceDiagram3DPage, TheTemplateSeedsTheDisplayOptionsAndAChangeDrawsThePageAnew) {
  View3D v;
  TFenceDiagram3DForm& form = *v.form;
  form.OpenTemplate(kDefault, false, false);
  EXPECT_FALSE(form.Initialising);
  EXPECT_EQ(form.Doc.Template.Name, kDefault);
  EXPECT_EQ(form.Doc.DataOptions.Template, kDefault);
  EXPECT_EQ(LogFontFaceName(form.DisplayOptions.AxesFont), LogFontFaceName(form.Doc.Template.Fence.AxisFont));

  // A second template with another symbol size and section-label position.
  STemplate second = form.Doc.Template;
  // Both values are read back from the display options after the change, the symbol size as a font
  // height and the label position as a number.
  second.Fence.FWellSymbolSize = 33;
  second.Fence.XSectionLabelPosition = 3;
  ASSERT_TRUE(SaveTemplate(*v.dbs.program, QStringLiteral("Second"), true, second, {}));
  form.ChangeTemplate(QStringLiteral("Second"));
  EXPECT_EQ(form.Doc.DataOptions.Template, QStringLiteral("Second"));
  EXPECT_EQ(form.DisplayOptions.BoreholeSymbolFont.lfHeight, 33);
  // The template's position 3 arrives as 2: the display options hold one less than the template.
  EXPECT_EQ(form.DisplayOptions.XSecLabelPos, 2);
  EXPECT_FALSE(form.Image->picture().isNull());
  EXPECT_TRUE(v.person.messages.isEmpty()) << v.person.messages.join("\n").toStdString();
}

TEST(FenceDiagram3DPage, ARefreshLeavesThePageWithItsMarginsAndDrawsNoSectionObjectsBeforeASection) {
  View3D v;
  TFenceDiagram3DForm& form = *v.form;
  form.OpenTemplate(kDefault, false, false);
  SRectangle r;
  // The rectangle is given in page coordinates; FromPageToPixRect turns it into pixels further
  // down.
  r.Left = 100, r.Top = 100, r.Right = 300, r.Bottom = 300;
  r.FillColor = 0x0000FF;
  form.Doc.Rectangles = {r};
  form.View.Geo.SetPageRects();
  // Copied before the painting, because PaintPage replaces the page rectangle with the one inside
  // the margins.
  const TRect laidOut = form.Doc.Template.Page.PageRect;
  form.PaintPage(nullptr, false);
  // The margin is 1.5 per cent of each side, cut to whole pixels. A page laid out 772 wide and
  // 1000 high from 0,0 has margins of 11 and 15, and the rectangle expected is 11, 15, 758, 982,
  // with 3 more pixels taken off at the right and the bottom.
  const int left = int((laidOut.Right - laidOut.Left) * 0.015);
  const int top = int((laidOut.Bottom - laidOut.Top) * 0.015);
  EXPECT_EQ(form.Doc.Template.Page.PageRect, (TRect{left, top, laidOut.Right - left - 3, laidOut.Bottom - top - 3}));
  // Before a section is loaded the section's own objects are not drawn.
  QImage drawn(laidOut.Right, laidOut.Bottom, QImage::Format_RGB32);
  // A new QImage has undefined contents, so it is filled before the picture is played onto it.
  drawn.fill(Qt::white);
  {
    // The block ends the painter before the pixels are read.
    QPainter painter(&drawn);
    QPicture picture = form.Image->picture();
    picture.play(&painter);
  }
  // The middle of the rectangle is looked at, away from any outline it may have.
  const TRect at = form.View.Geo.FromPageToPixRect(TRect{100, 100, 300, 300});
  EXPECT_EQ(drawn.pixel((at.Left + at.Right) / 2, (at.Top + at.Bottom) / 2) & 0xFFFFFFu, 0xFFFFFFu);
  form.Doc.EditMode = 1;  // a section is loaded
  form.PaintPage(nullptr, false);
  drawn.fill(Qt::white);
  {
    QPainter painter(&drawn);
    QPicture picture = form.Image->picture();
    picture.play(&painter);
  }
  // The fill colour 0x0000FF has its red in the low byte, so the pixel reads 0xFF0000 in the
  // image. The same rectangle was left out a moment ago, and EditMode is all that has changed.
  EXPECT_EQ(drawn.pixel((at.Left + at.Right) / 2, (at.Top + at.Bottom) / 2) & 0xFFFFFFu, 0xFF0000u);
}

TEST(FenceDiagram3DPage, TheChooserGivesTheChosenTemplateOrNothingWhenCancelled) {
  View3D v;
  v.person.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [](QDialog&) { return int(plat::mrOk); });
  // The answer only accepts the dialog and selects nothing, so the name returned is the one the
  // chooser itself had made current.
  EXPECT_EQ(v.form->SelectTemplate(), kDefault);
  v.person.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [](QDialog&) { return int(plat::mrCancel); });
  EXPECT_EQ(v.form->SelectTemplate(), QString());
}

TEST(FenceDiagram3DPage, PrintWritesThePageAndAFailedPrintIsReported) {
  View3D v;
  TFenceDiagram3DForm& form = *v.form;
  form.OpenTemplate(kDefault, false, false);
  form.PaintPage(nullptr, false);
  // The page rectangle, the zoom and the device scale are compared after printing, since the view
  // goes on drawing on the screen with them.
  const TRect pageBefore = form.Doc.Template.Page.PageRect;
  const double zoomBefore = form.View.Geo.Zoom;
  QString target = cwtest::TempDir("print3d") + QStringLiteral("/page.pdf");
  // `target` is captured by reference, so the same answer also serves the second print, which is
  // sent to a path that cannot be written.
  v.person.forms.insert(QStringLiteral("QPrintDialog"), [&target](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(target);
    return int(plat::mrOk);
  });
  form.PrintBtnClick();
  EXPECT_TRUE(IsPdf(target));
  EXPECT_TRUE(v.person.messages.isEmpty()) << v.person.messages.join("\n").toStdString();
  EXPECT_EQ(form.Doc.Template.Page.PageRect, pageBefore);
  EXPECT_DOUBLE_EQ(form.View.Geo.Zoom, zoomBefore);
  EXPECT_DOUBLE_EQ(form.View.DeviceScaleX, 1.0);

  // A file that cannot be written: the failure is said, not passed over.
  target = cwtest::TempDir("print3d") + QStringLiteral("/no such folder/page.pdf");
  form.PrintBtnClick();
  EXPECT_FALSE(QFile::exists(target));
  // The list was empty after the good print, so this is the one message of the failed print.
  EXPECT_EQ(v.person.messages, QStringList{"Error|The page could not be printed."});

  // Cancelled: nothing printed, nothing said.
  v.person.messages.clear();
  target = cwtest::TempDir("print3d") + QStringLiteral("/none.pdf");
  v.person.forms.insert(QStringLiteral("QPrintDialog"), [](QDialog&) { return int(plat::mrCancel); });
  form.PrintBtnClick();
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_TRUE(v.person.messages.isEmpty());
}

// A framed paragraph of the template that the view's page shows whole
// prints whole: the box is made as low as the page the view shows lets it
// be and still show every line (judged from the page's picture), then the
// page is printed through the view's print command into a PDF of the
// page's paper size, the PDF rendered, and each line's ink inside the frame
// set beside that of the paragraph printed in a box tall enough for any
// sheet.
TEST(FenceDiagram3DPage, AFramedParagraphThePageShowsWholePrintsWhole) {
  View3D v;
  TFenceDiagram3DForm& form = *v.form;
  form.OpenTemplate(kDefault, false, false);
  // A reference to the live template. The functions below replace its paragraphs, while the page
  // size and units read through `t` stay as they are.
  const STemplate& t = form.Doc.Template;
  SParaText para =
      cwtest::ColouredLinesParagraph(t.Fence.FenceAreaRect.Left + 100, t.Fence.FenceAreaRect.Top + 40, 200, 600);
  // The function paints the page with one candidate box as its sole paragraph, replays the picture
  // and measures the ink of each line inside the frame's pixels. LowestWhole judges from that, and
  // `para` is then used with the height it was given.
  ASSERT_TRUE(cwtest::LowestWhole(para, [&form](const SParaText& p) {
    form.Doc.Template.Paragraphs = {p};
    form.PaintPage(nullptr, false);
    const TRect r = form.View.Geo.FromPageToPixRect(cwtest::BoxOf(p));
    return cwtest::ParagraphLineInk(cwtest::Replay(form.Image->picture()),
                                    QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
  }));

  const QString folder = cwtest::TempDir("paragraph3d");
  const QString pdf = folder + QStringLiteral("/page.pdf");
  const double inchesX = ConvertLength(t.Page.Width, t.Page.Units, 1);
  const double inchesY = ConvertLength(t.Page.Height, t.Page.Units, 1);
  // QPageSize describes the sheet upright, so the shorter side comes first. A page 11 inches wide
  // and 8.5 high becomes 8.5 by 11 paper; the direction is not part of the size.
  const QPageSize paper(QSizeF(std::min(inchesX, inchesY), std::max(inchesX, inchesY)), QPageSize::Inch);
  v.person.forms.insert(QStringLiteral("QPrintDialog"), [&pdf, &paper](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(paper);
    return int(plat::mrOk);
  });
  // Each line's ink on paper with the paragraph in the box of `p`.
  const auto printed = [&](const SParaText& p) {
    // The template holds this one paragraph, so ink from any other cannot be counted as its lines.
    form.Doc.Template.Paragraphs = {p};
    form.PaintPage(nullptr, false);
    // Without this, a print that failed would leave the file of the run before, and its lines
    // would be measured a second time.
    QFile::remove(pdf);
    form.PrintBtnClick();
    const QImage sheet = cwtest::RenderPdf(pdf, 150.0, 150.0, folder + QStringLiteral("/page"));
    EXPECT_FALSE(sheet.isNull());
    // The frame is located from the page and the size of the rendered sheet, so the measurement
    // follows whatever size the PDF came out at.
    return cwtest::ParagraphLineInk(sheet, cwtest::PageBoxIn(t.Page, cwtest::BoxOf(p), sheet.size()));
  };
  SParaText tall = para;
  // The reference box keeps the text, the place and the width and differs in height alone, so any
  // ink missing from the low box is due to its height.
  tall.Bottom = para.Top + 600;
  const std::vector<int> whole = printed(tall);
  // The low box is printed second and compared with the tall one line by line.
  EXPECT_TRUE(cwtest::ShowsEveryLine(printed(para), whole))
      << "a box " << para.Bottom - para.Top << " hundredths of a page unit high";
  EXPECT_TRUE(v.person.messages.isEmpty()) << v.person.messages.join("\n").toStdString();
}

TEST(FenceDiagram3DPage, TheLegendDialogReplacesTheListOnOkOnly) {
  View3D v;
  TFenceDiagram3DForm& form = *v.form;
  StrataStruct s;
  s.StrataName = QStringLiteral("Sand A");
  s.IndexForLegend = -1;
  // The list starts with one stratum, so a replacement on OK shows as a second entry and a
  // cancelled dialog leaves the size at 1.
  form.Doc.LegendStrata = {s};
  v.person.forms.insert(QStringLiteral("fence3d::TLegendForm"), [](QDialog& d) {
    auto& f = static_cast<fence3d::TLegendForm&>(d);
    f.AvailList->setCurrentRow(0);
    // The stratum is moved before the cancel, so the test shows that the dialog works on a list of
    // its own until OK.
    f.ToLegendBtnClick();
    return int(plat::mrCancel);
  });
  EXPECT_FALSE(form.RunLegendDialog());
  ASSERT_EQ(form.Doc.LegendStrata.size(), 1u);
  v.person.forms.insert(QStringLiteral("fence3d::TLegendForm"), [](QDialog& d) {
    auto& f = static_cast<fence3d::TLegendForm&>(d);
    f.AvailList->setCurrentRow(0);
    f.ToLegendBtnClick();
    f.OkBtnClick();
    return int(plat::mrNone);
  });
  EXPECT_TRUE(form.RunLegendDialog());
  ASSERT_EQ(form.Doc.LegendStrata.size(), 2u);
  // The stratum added by the dialog comes after the one already there, with the legend index 0 and
  // marked hidden, unlike "Sand A", which was put in with -1.
  EXPECT_EQ(form.Doc.LegendStrata[1].IndexForLegend, 0);
  EXPECT_TRUE(form.Doc.LegendStrata[1].Hidden);
}

TEST(FenceDiagram3DPage, TheDisplayOptionsDialogReplacesTheRecordAndSetsItsStateOnOkOnly) {
  View3D v;
  TFenceDiagram3DForm& form = *v.form;
  // Set to the opposite of what OK must leave, so that both fields show whether the record was
  // replaced.
  form.DisplayOptions.InitialState = false;
  form.DisplayOptions.ShowGrid = true;
  v.person.forms.insert(QStringLiteral("fence3d::TDisplayOptionsForm"), [](QDialog& d) {
    static_cast<fence3d::TDisplayOptionsForm&>(d).ShowGrid->setChecked(false);
    return int(plat::mrCancel);
  });
  EXPECT_FALSE(form.RunDisplayOptionsDialog());
  EXPECT_TRUE(form.DisplayOptions.ShowGrid);
  EXPECT_FALSE(form.DisplayOptions.InitialState);
  v.person.forms.insert(QStringLiteral("fence3d::TDisplayOptionsForm"), [](QDialog& d) {
    auto& f = static_cast<fence3d::TDisplayOptionsForm&>(d);
    f.ShowGrid->setChecked(false);
    // The form's own OK handling is run, and mrNone leaves the outcome to it. Returning mrOk would
    // pass that handling by.
    f.OkBtnClick();
    return int(plat::mrNone);
  });
  EXPECT_TRUE(form.RunDisplayOptionsDialog());
  EXPECT_FALSE(form.DisplayOptions.ShowGrid);
  EXPECT_TRUE(form.DisplayOptions.InitialState);
}

TEST(FenceDiagram3DPage, TheKeyMapIsAskedOfTheLocationMapWindow) {
  View3D v;
  TFenceDiagram3DForm& form = *v.form;
  form.OpenTemplate(kDefault, false, false);
  QWidget map;
  int asked = 0;
  QString section;
  // A plain widget takes the place of the location map window and gets its messages through this
  // function. Other messages are let through uncounted, so `asked` counts requests for the key map
  // alone.
  plat::RegisterWindow(&map, [&](plat::UINT msg, plat::WPARAM, plat::LPARAM l) -> plat::LRESULT {
    if (msg == WM_LOCMAP_DRAWKEYMAP) {
      ++asked;
      // The message carries the address of the request in its last parameter. The section is
      // copied out here, while the request is being handled.
      section = reinterpret_cast<tagMAPINFO*>(l)->CurrentSection;
    }
    return 0;
  });
  form.MapForm = &map;
  tagMAPINFO request;
  request.CurrentSection = QStringLiteral("A-A'");
  form.RequestKeyMap(request);
  // Taken off the list before `map` and the locals the function refers to go out of scope.
  plat::UnregisterWindow(&map);
  // Counted straight after the call with no event loop run between, so the request has to reach
  // the window before RequestKeyMap returns, and once only.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(section, QStringLiteral("A-A'"));
}
