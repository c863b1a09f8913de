// The 3D view's own commands as the user reaches them on a view opened by
// the main window on the sample project: the items of its main and pop-up
// menus with their dialogs, the template change from the main window's 3D
// toolbar, the strata-name choice, and the driver advice of a view whose
// scene the graphics driver refuses.
#include "TFenceDiagram3DForm.h"

#include "DisplayOptionsForm.h"
#include "FenceSceneTestSupport.h"
#include "HeaderFooterForm.h"
#include "LegendForm.h"
#include "OpenUrl.h"
#include "ProgramTestSupport.h"
#include "SelectTemplateForm.h"
#include "StringGrid.h"
#include "TUpdateDriversForm.h"
#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "templates/TemplateStore.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using fence3dtest::Program;

namespace {

// The captions of a menu's items, submenus inside brackets.
QStringList Captions(const QList<QAction*>& items) {
  // Separators are tested first and become "-". An item with a submenu becomes one string, built
  // by calling this function on the submenu, so a menu nested to any depth still gives one entry
  // for each top-level item. A submenu "Map" with the items A, a separator and B comes out as "Map
  // [A, -, B]".
  QStringList captions;
  for (QAction* a : items) {
    if (a->isSeparator()) {
      captions << QStringLiteral("-");
    } else if (QMenu* sub = a->menu()) {
      captions << a->text() + QStringLiteral(" [") + Captions(sub->actions()).join(QStringLiteral(", ")) +
                      QStringLiteral("]");
    } else {
      captions << a->text();
    }
  }
  return captions;
}

// Searches depth first and returns the first item whose text is exactly the caption. An item that
// opens a submenu is passed over as a match but still searched inside, so "Scene Map" itself gives
// nullptr while "Zoom In" below it is found.
QAction* Find(const QList<QAction*>& items, const QString& caption) {
  for (QAction* a : items) {
    if (a->text() == caption && !a->menu()) return a;
    if (QMenu* sub = a->menu())
      if (QAction* found = Find(sub->actions(), caption)) return found;
  }
  return nullptr;
}

// An item of the view's main menu or of its pop-up menu, by caption.
QAction* MainMenuItem(TFenceDiagram3DForm& view, const char* caption) {
  // A missing menu and a missing item both give nullptr, which Trigger reports as a failure of the
  // test.
  auto* bar = view.findChild<QMenuBar*>(QStringLiteral("FenceDiagramMenu"));
  return bar ? Find(bar->actions(), QString::fromLatin1(caption)) : nullptr;
}
QAction* PopupItem(TFenceDiagram3DForm& view, const char* caption) {
  auto* popup = view.findChild<QMenu*>(QStringLiteral("Fence3DPopupMenu"));
  return popup ? Find(popup->actions(), QString::fromLatin1(caption)) : nullptr;
}

// Runs an item as a click would and then delivers the events it posted. A dialog the item opens is
// answered during trigger() by the function registered in the program's forms, so its outcome can
// be checked as soon as this returns. The ASSERT macros leave this helper, not the calling test,
// which goes on to its own checks.
void Trigger(QAction* item) {
  ASSERT_NE(item, nullptr);
  // QAction::trigger does nothing on a disabled item, so without this check a disabled command
  // would look like one that had no effect.
  ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
  item->trigger();
  QCoreApplication::processEvents();
}

// Closes the view with its "Close" item and lets its frame go.
void CloseWithTheMenu(Program& p, TFenceDiagram3DForm& view) {
  // The caller's pointer to the view is finished with after this. Tests that go on take a new one
  // from OpenView, so that what they then read has come back from storage.
  Trigger(MainMenuItem(view, "Close"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(p.Views().isEmpty());
}

// Keeps the order of the strata, so comparing two of these lists compares the order as well as the
// names.
QStringList Names(const std::vector<StrataStruct>& strata) {
  QStringList names;
  for (const StrataStruct& s : strata) names << s.StrataName;
  return names;
}

// Pixels of the colour in a picture of the scene.
int PixelsOf(GLScene* scene, TColor colour) {
  const QImage image = fence3dtest::Grab(scene, 64, 48);
  // A TColor holds red in its lowest byte and blue in its third, the reverse of QRgb, so the bytes
  // are taken apart and put together again: 0x0000FF becomes pure red, and 0x00FF00 is green
  // either way.
  const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  int n = 0;
  // The mask leaves the alpha byte out of the comparison, since qRgb sets it to 255 and the
  // grabbed picture need not. Each match adds one to the count.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFFu) == (wanted & 0xFFFFFFu);
  return n;
}

// True for a file that opens, starts with the PDF signature and is longer than 1000 bytes, so that
// little more than a header does not pass for a printed page. A file that does not exist fails at
// open and gives false.
bool IsPdf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 1000;
}

} // namespace

TEST(FenceDiagram3DMenus, TheMainMenuAndThePopupMenuCarryTheViewsCommands) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  // Both menus hold the same scene map submenu, so its expected text is written once. In the main
  // menu it lies inside the single "Edit" entry, which makes the expected list one string long; in
  // the pop-up menu it is the first of eight entries.
  const QString map = QStringLiteral("Scene Map [Show Scene Map, -, Zoom In, Zoom Out, -, Add Camera, Remove Camera]");
  EXPECT_EQ(Captions(view->findChild<QMenuBar*>(QStringLiteral("FenceDiagramMenu"))->actions()),
            QStringList{QStringLiteral("Edit [") + map + QStringLiteral(", -, Title Bar, Legend, -, Print, Close]")});
  EXPECT_EQ(Captions(view->findChild<QMenu*>(QStringLiteral("Fence3DPopupMenu"))->actions()),
            (QStringList{map, "-", "Title Bar", "Legend", "Display Options", "-", "Print", "Close"}));
  // A right click on the scene opens the pop-up menu.
  QWidget* scene = view->findChild<QWidget*>(QStringLiteral("RenderCanvas"));
  ASSERT_NE(scene, nullptr);
  // The event carries the same point twice, in the widget's own coordinates and in those of the
  // screen, where a pop-up menu is placed.
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), scene->mapToGlobal(QPoint(20, 20)));
  // sendEvent handles the event before it returns, so the menu can be checked at once. A menu run
  // with a blocking exec would hold the test here.
  QCoreApplication::sendEvent(scene, &click);
  auto* popup = view->findChild<QMenu*>(QStringLiteral("Fence3DPopupMenu"));
  EXPECT_TRUE(popup->isVisible());
  // Hidden again so that no open menu is left when the program and its view are taken down.
  popup->hide();
}

TEST(FenceDiagram3DMenus, TitleBarOkReplacesTheHeaderValuesWhichComeBackAtTheNextOpenAndCancelKeepsThem) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  // A copy, because the document's headers are replaced below and the view itself is closed before
  // the last comparison.
  const std::vector<SFenceHeader> before = view->Doc.FenceHeaders;
  ASSERT_FALSE(before.empty());

  // The dialog shows the view's values; a value typed and then cancelled changes nothing.
  QStringList shown;
  // Stands for the user at the dialog. It notes the values in column 1 before typing over the
  // first, so `shown` holds what the dialog came up with. For Cancel it returns the result
  // directly; for OK it clicks the form's own button and returns mrNone, so that the form's OK
  // handling is what gets tested.
  auto edit = [&shown](QDialog& d, bool ok) {
    auto& form = static_cast<THeaderFooterForm&>(d);
    shown.clear();
    for (int row = 0; row < form.HeaderGrid->rowCount(); ++row) shown << form.HeaderGrid->Cell(1, row);
    form.HeaderGrid->SetCell(1, 0, QStringLiteral("Harbour West"));
    if (!ok) return int(plat::mrCancel);
    form.OkBtn->click();
    return int(plat::mrNone);
  };
  // Dialogs are answered by class name, and a later insert under the same name replaces the
  // earlier one. The function captures `edit` by reference, which lives until the end of the test.
  p.env.forms.insert(QStringLiteral("THeaderFooterForm"), [&edit](QDialog& d) { return edit(d, false); });
  Trigger(PopupItem(*view, "Title Bar"));
  // One row for each header of the document, which also makes the index 0 used next valid.
  ASSERT_EQ(shown.size(), qsizetype(before.size()));
  EXPECT_EQ(shown[0], before[0].Value);
  EXPECT_EQ(view->Doc.FenceHeaders, before);

  p.env.forms.insert(QStringLiteral("THeaderFooterForm"), [&edit](QDialog& d) { return edit(d, true); });
  Trigger(MainMenuItem(*view, "Title Bar"));
  // The expected headers differ from the old ones in the first value alone, so the comparison also
  // shows that the other rows came back from the dialog unchanged.
  std::vector<SFenceHeader> edited = before;
  edited[0].Value = QStringLiteral("Harbour West");
  EXPECT_EQ(view->Doc.FenceHeaders, edited);

  // Kept with the view at its close, back at the next opening.
  CloseWithTheMenu(p, *view);
  view = p.OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Doc.FenceHeaders, edited);
}

TEST(FenceDiagram3DMenus, LegendOkReplacesTheLegendStrataWhichComeBackAtTheNextOpenAndCancelKeepsThem) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  const QStringList before = Names(view->Doc.LegendStrata);

  // One stratum moved from the available ones to the legend.
  QString moved;
  // The work is the same up to the end: the first available stratum goes to the legend, then the
  // dialog is cancelled or accepted. An empty list cancels at once and leaves `moved` empty, which
  // the test reports as having no stratum to offer.
  auto work = [&moved](QDialog& d, bool ok) {
    auto& form = static_cast<fence3d::TLegendForm&>(d);
    if (form.AvailList->count() == 0) return int(plat::mrCancel);
    form.AvailList->setCurrentRow(0);
    // The text is read before the move, while the item is still in the available list.
    moved = form.AvailList->currentItem()->text();
    form.ToLegendBtnClick();
    if (!ok) return int(plat::mrCancel);
    form.OkBtnClick();
    return int(plat::mrNone);
  };
  p.env.forms.insert(QStringLiteral("fence3d::TLegendForm"), [&work](QDialog& d) { return work(d, false); });
  Trigger(MainMenuItem(*view, "Legend"));
  ASSERT_FALSE(moved.isEmpty()) << "no stratum to offer";
  EXPECT_EQ(Names(view->Doc.LegendStrata), before);

  // The cancelled run left the legend as it was, so this run starts from the same lists. It goes
  // through the pop-up menu where the first went through the main menu, which tries both ways to
  // the dialog.
  p.env.forms.insert(QStringLiteral("fence3d::TLegendForm"), [&work](QDialog& d) { return work(d, true); });
  Trigger(PopupItem(*view, "Legend"));
  const QStringList after = Names(view->Doc.LegendStrata);
  // Exactly one more entry than before, so the strata already in the legend are neither dropped
  // nor doubled. The order is compared after the reopening.
  EXPECT_EQ(after.size(), before.size() + 1);
  EXPECT_TRUE(after.contains(moved)) << moved.toStdString();

  CloseWithTheMenu(p, *view);
  view = p.OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Names(view->Doc.LegendStrata), after);
}

TEST(FenceDiagram3DMenus, DisplayOptionsOkChangesTheSceneAndIsStoredWithTheViewCancelChangesNothing) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  // The item is the pop-up menu's only.
  EXPECT_EQ(MainMenuItem(*view, "Display Options"), nullptr);
  const TColor green = 0x00FF00;
  // Answers the choice of a colour with green whatever colour it is offered, for as long as
  // `colours` lives, which is to the end of the test.
  plat::ScopedAnswerers colours(nullptr, nullptr, nullptr, [green](TColor) { return std::optional<TColor>(green); });
  const tagDisplayOptions before = view->DisplayOptions;
  // These three conditions give the later checks their meaning: if the background were green or
  // the grid off from the start, an unchanged view would look like a changed one.
  ASSERT_NE(before.BackgroundColor, green);
  ASSERT_TRUE(before.ShowGrid);
  ASSERT_EQ(PixelsOf(view->Scene, green), 0);

  // Both settings are changed before the dialog ends either way, so the cancelled run shows that
  // changes made in the dialog stay there until OK.
  auto work = [](QDialog& d, bool ok) {
    auto& form = static_cast<fence3d::TDisplayOptionsForm&>(d);
    form.ShowGrid->setChecked(false);
    form.BackgroundBtnClick();
    if (!ok) return int(plat::mrCancel);
    form.OkBtnClick();
    return int(plat::mrNone);
  };
  p.env.forms.insert(QStringLiteral("fence3d::TDisplayOptionsForm"), [&work](QDialog& d) { return work(d, false); });
  Trigger(PopupItem(*view, "Display Options"));
  // Shows that the dialog really ran. Without this, the unchanged options below would prove
  // nothing about Cancel.
  EXPECT_TRUE(p.env.modals.contains(QStringLiteral("fence3d::TDisplayOptionsForm")));
  EXPECT_EQ(view->DisplayOptions.BackgroundColor, before.BackgroundColor);
  EXPECT_TRUE(view->DisplayOptions.ShowGrid);
  EXPECT_EQ(PixelsOf(view->Scene, green), 0);

  // OK: the record is the dialog's and the scene is drawn on the new background.
  p.env.forms.insert(QStringLiteral("fence3d::TDisplayOptionsForm"), [&work](QDialog& d) { return work(d, true); });
  Trigger(PopupItem(*view, "Display Options"));
  EXPECT_EQ(view->DisplayOptions.BackgroundColor, green);
  EXPECT_FALSE(view->DisplayOptions.ShowGrid);
  EXPECT_TRUE(view->DisplayOptions.InitialState);
  // Half of a 64 by 48 picture is 1536 of its 3072 pixels. The background has to fill more than
  // that, while the diagram may cover the rest.
  EXPECT_GT(PixelsOf(view->Scene, green), 64 * 48 / 2);
  // The same options once more make no further fonts.
  const int fonts = fence3dtest::FontCount(view->Scene);
  // The same answer function runs again and makes the same two choices, so the options come out
  // equal to those in force. A font count that grew here would mean that each OK adds fonts to the
  // scene.
  Trigger(PopupItem(*view, "Display Options"));
  EXPECT_EQ(fence3dtest::FontCount(view->Scene), fonts);

  // Stored with the view and applied again at the next opening.
  CloseWithTheMenu(p, *view);
  view = p.OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->DisplayOptions.BackgroundColor, green);
  EXPECT_FALSE(view->DisplayOptions.ShowGrid);
  EXPECT_TRUE(view->DisplayOptions.InitialState);
  EXPECT_GT(PixelsOf(view->Scene, green), 64 * 48 / 2);
}

TEST(FenceDiagram3DMenus, PrintFromTheMenusAndTheToolbarWritesThePageAndCancelPrintsNothing) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  QString target;
  // Sends the output to a PDF file in place of a real printer, by changing the printer the dialog
  // was opened on. `target` is captured by reference, so one function serves every way of
  // printing, each with the file name set just before it.
  p.env.forms.insert(QStringLiteral("QPrintDialog"), [&target](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(target);
    return int(plat::mrOk);
  });
  const QString folder = cwtest::TempDir("print3dmenu");
  struct Way {
    const char* name;
    std::function<void()> print;
  };
  const Way ways[] = {{"main menu", [&] { Trigger(MainMenuItem(*view, "Print")); }},
                      {"pop-up menu", [&] { Trigger(PopupItem(*view, "Print")); }},
                      {"3D toolbar", [&] {
                         // The toolbar belongs to the main window, so this way also depends on the
                         // main window having enabled the action for the open 3D view.
                         ASSERT_TRUE(p.Main().Action("Print3D")->isEnabled());
                         p.Press("Print3D");
                       }}};
  for (const Way& way : ways) {
    target = folder + QLatin1Char('/') + QString::fromLatin1(way.name) + QStringLiteral(".pdf");
    way.print();
    EXPECT_TRUE(IsPdf(target)) << way.name;
  }
  // One dialog for each of the three ways: none prints without asking, and none asks twice.
  EXPECT_EQ(p.env.modals.count(QStringLiteral("QPrintDialog")), 3);
  // The whole list is compared, so any message that a print had added would fail here.
  EXPECT_EQ(p.env.messages, QStringList{QStringLiteral("Cordwane|Could not Find AutoBackUpPackage!!")});

  p.env.forms.insert(QStringLiteral("QPrintDialog"), [](QDialog&) { return int(plat::mrCancel); });
  target = folder + QStringLiteral("/cancelled.pdf");
  Trigger(PopupItem(*view, "Print"));
  EXPECT_FALSE(QFile::exists(target));
}

TEST(FenceDiagram3DCommands, ChangeTemplateFromTheToolbarTakesTheChosenTemplateKeepsItAtCloseAndCancelChangesNothing) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  const QString first = view->Doc.DataOptions.Template;
  ASSERT_FALSE(first.isEmpty());
  // A second template in the program database: another page, no elevation
  // labels (vertical axis position 4), another vertical major spacing.
  STemplate second = view->Doc.Template;
  // The direction is turned whichever way the first template has it, and 7 is added to whatever
  // its major spacing is. Both differ from the first template without the test knowing its values.
  second.Page.Direction = second.Page.Direction == SPage::Portrait ? SPage::Landscape : SPage::Portrait;
  second.Fence.VertAxis.Position = 4;
  second.Fence.VertAxis.Major = view->Doc.Template.Fence.VertAxis.Major + 7.0;
  ASSERT_TRUE(SaveTemplate(*p.Main().CordwaneDB, QStringLiteral("Harbour"), true, second, {}));
  // The labels have to be on now, or finding them off after the change would show nothing.
  ASSERT_TRUE(view->DisplayOptions.ElevLabels);
  // Reads the step of the "Grid Elev" slider from the scene. A slider whose information cannot be
  // read gives -1.
  auto sliderStep = [view] {
    tagGLSLIDERINFO info{};
    return GetGLSliderInfo(view->Scene, view->GridElevSlider, &info) ? info.step : -1.0f;
  };
  const float stepBefore = sliderStep();
  const TRect pageBefore = view->Doc.Template.Page.PageRect;

  QStringList offered;
  // Notes the templates offered, then selects "Harbour" before either answer. The cancelled run
  // therefore shows that a selection alone changes nothing. If the template is not offered, the
  // dialog is cancelled and the checks on the list and the template name fail.
  auto choose = [&offered](QDialog& d, bool ok) {
    auto& form = static_cast<fence3d::TSelectTemplateForm&>(d);
    offered.clear();
    for (int i = 0; i < form.TemplateList->count(); ++i) offered << form.TemplateList->item(i)->text();
    const QList<QListWidgetItem*> found = form.TemplateList->findItems(QStringLiteral("Harbour"), Qt::MatchExactly);
    if (found.isEmpty()) return int(plat::mrCancel);
    form.TemplateList->setCurrentItem(found.first());
    return int(ok ? plat::mrOk : plat::mrCancel);
  };
  p.env.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [&choose](QDialog& d) { return choose(d, false); });
  ASSERT_TRUE(p.Main().Action("SelectTemplateBtn")->isEnabled());
  p.Press("SelectTemplateBtn");
  EXPECT_TRUE(offered.contains(QStringLiteral("Harbour"))) << offered.join(", ").toStdString();
  EXPECT_EQ(view->Doc.DataOptions.Template, first);
  EXPECT_EQ(view->Doc.Template.Name, first);
  EXPECT_TRUE(view->DisplayOptions.ElevLabels);
  EXPECT_FLOAT_EQ(sliderStep(), stepBefore);

  // OK: the view's template and page are the new template's; the grid and
  // the "Grid Elev" slider follow its axes.
  view->Image->setPicture(QPicture());
  p.env.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [&choose](QDialog& d) { return choose(d, true); });
  p.Press("SelectTemplateBtn");
  EXPECT_EQ(view->Doc.DataOptions.Template, QStringLiteral("Harbour"));
  EXPECT_EQ(view->Doc.Template.Name, QStringLiteral("Harbour"));
  EXPECT_EQ(view->Doc.Template.Page.Direction, second.Page.Direction);
  EXPECT_NE(view->Doc.Template.Page.PageRect, pageBefore);
  // The picture was emptied just before the button was pressed, so one that is no longer null was
  // drawn by the change of template.
  EXPECT_FALSE(view->Image->picture().isNull());
  EXPECT_FALSE(view->DisplayOptions.ElevLabels);
  // The slider steps by the major spacing of the vertical axis. If the first template had 5, the
  // second has 12 and the step must be 12.
  EXPECT_FLOAT_EQ(sliderStep(), float(second.Fence.VertAxis.Major));

  // The project's template from now on: the next view opens on it without asking.
  CloseWithTheMenu(p, *view);
  // The chooser has run twice already in this test. The list is emptied so that the check below
  // speaks of the next opening alone.
  p.env.modals.clear();
  view = p.OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(p.env.modals.contains(QStringLiteral("fence3d::TSelectTemplateForm")));
  EXPECT_EQ(view->Doc.Template.Name, QStringLiteral("Harbour"));
}

TEST(FenceDiagram3DStrataNames, ChoosingAStratumSelectsItAndRedrawsThePageTheFirstEntryDeselectsWithoutRedrawing) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  QComboBox* names = view->findChild<QComboBox*>(QStringLiteral("StrataNames"));
  ASSERT_NE(names, nullptr);
  // The list of the loaded section: the first entry, then its strata that are not hidden.
  QStringList listed;
  // Starts at 1 because entry 0 is the "Select Strata" prompt and not a stratum.
  for (int i = 1; i < names->count(); ++i) listed << names->itemText(i);
  QStringList shown;
  for (const StrataStruct& s : view->Doc.Strata)
    if (!s.Hidden) shown << s.StrataName;
  // The loop below chooses entries 2 and 1, so at least two strata must be listed.
  ASSERT_GE(listed.size(), 2);
  EXPECT_EQ(names->itemText(0), QStringLiteral("Select Strata"));
  EXPECT_EQ(listed, shown);
  EXPECT_EQ(names->currentIndex(), 0);
  EXPECT_EQ(view->View.Geo.CurrentStrata, -1);

  // Starting from entry 0, both positions are a change; QComboBox does not report choosing the
  // entry that is already current.
  for (int position : {2, 1}) {
    view->Image->setPicture(QPicture());
    names->setCurrentIndex(position);
    // An entry's position is not the stratum's index, because hidden strata are left out of the
    // list. With A, a hidden B and C, entry 2 is C at index 2; with no hidden stratum, entry 2 has
    // index 1. This is why the names are compared and not the numbers.
    const int index = view->View.Geo.CurrentStrata;
    ASSERT_GE(index, 0) << position;
    ASSERT_LT(index, int(view->Doc.Strata.size()));
    EXPECT_EQ(view->Doc.Strata[size_t(index)].StrataName, names->itemText(position));
    EXPECT_FALSE(view->Image->picture().isNull()) << position;
  }
  view->Image->setPicture(QPicture());
  names->setCurrentIndex(0);
  EXPECT_EQ(view->View.Geo.CurrentStrata, -1);
  // The picture was emptied before the choice and is still empty, so going back to the prompt drew
  // nothing.
  EXPECT_TRUE(view->Image->picture().isNull());
  // The scene is not touched by the choice: nothing is selected in it.
  EXPECT_EQ(GetSelGLEntity(view->Scene), nullptr);
}

// A view whose scene the graphics driver refuses. The driver's extensions
// are taken once per process, so the view is opened in a process of its own
// with a driver that lacks an extension the rendering library requires.
TEST(FenceDiagram3DDrivers, AViewWhoseSceneTheDriverRefusesShowsTheAdviceAndClosesKeepingTheStoredState) {
  // The test runs in two processes. This branch is the child's, told by the environment variable;
  // the part after it is the parent's, which starts the child and judges its output.
  if (qEnvironmentVariableIsSet("CW_TEST_DRIVER_WITHOUT_EXTENSIONS")) {
    Program p;
    plat::Database& db = *p.Main().DataDB;
    fence3dtest::StoreViewState(db, p.env.installed.projectId, QString::fromLatin1(schema::kDefaultTemplate));
    const QStringList stored = fence3dtest::StoredViewState(db);
    const QStringList messages = p.env.messages;
    QString owner;
    bool closeShown = false;
    // Looks at the dialog while it is open and then cancels it. A dialog without a parent leaves
    // `owner` empty, which fails the comparison with the view's class name.
    p.env.forms.insert(QStringLiteral("TUpdateDriversForm"), [&](QDialog& d) {
      owner = d.parentWidget() ? QString::fromLatin1(d.parentWidget()->metaObject()->className()) : QString();
      closeShown = d.findChild<QPushButton*>(QStringLiteral("CloseBtn")) != nullptr;
      return int(plat::mrCancel);
    });
    p.OpenIn3D();
    QCoreApplication::processEvents();
    // No advice and a scene that stands mean that the driver took no notice of the override. There
    // is then no refusal to test, so the test is skipped and does not fail.
    if (!p.env.modals.contains(QStringLiteral("TUpdateDriversForm")) && p.View() && p.View()->Scene)
      GTEST_SKIP() << "this driver makes the scene all the same";
    EXPECT_EQ(p.env.modals.count(QStringLiteral("TUpdateDriversForm")), 1) << p.env.modals.join(", ").toStdString();
    EXPECT_EQ(owner, QStringLiteral("TFenceDiagram3DForm"));
    EXPECT_TRUE(closeShown);
    EXPECT_TRUE(p.Views().isEmpty());
    EXPECT_EQ(p.env.messages, messages);
    EXPECT_FALSE(p.Main().Action("CloseBtn")->isEnabled());
    EXPECT_EQ(fence3dtest::StoredViewState(db), stored);
    // Ends the child's part. Going on would start a child from the child, again and again.
    return;
  }
  // Comes after the child's branch, so the child, whose driver is cut down on purpose, does not
  // pass through it.
  REQUIRE_3D_GL();
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("CW_TEST_DRIVER_WITHOUT_EXTENSIONS"), QStringLiteral("1"));
  // Mesa reads this variable when it sets up a context, and the minus sign takes the named
  // extension away. Other drivers do not know it, which is the case the child skips.
  environment.insert(QStringLiteral("MESA_EXTENSION_OVERRIDE"), QStringLiteral("-GL_ARB_multitexture"));
  child.setProcessEnvironment(environment);
  // Error output is merged into standard output, so one read gives everything the child said, in
  // the order it said it.
  child.setProcessChannelMode(QProcess::MergedChannels);
  const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
  // The filter is built from this test's own suite and name, so it still fits after a renaming.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(self->test_suite_name()),
                                                          QString::fromLatin1(self->name()))});
  // -1 waits without a time limit.
  ASSERT_TRUE(child.waitForStarted(-1));
  ASSERT_TRUE(child.waitForFinished(-1));
  const QString output = QString::fromLocal8Bit(child.readAll());
  // Passes the child's skip on. A skipped test also ends with exit code 0, so it has to be
  // recognised by its text before the checks below.
  if (output.contains(QLatin1String("[  SKIPPED ] 1 test"))) GTEST_SKIP() << output.toStdString();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // Exit code 0 can also come from a filter that matched nothing. This line of the output shows
  // that one test really ran and passed.
  EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

TEST(UpdateDriversForm, SaysToUpdateTheDriversAndItsLinkOpensTheDriverPage) {
  TUpdateDriversForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Update Drivers"));
  EXPECT_EQ(form.size(), QSize(442, 197));
  EXPECT_EQ(form.Heading->text(), QStringLiteral("  Please update video card drivers"));
  EXPECT_TRUE(form.Heading->font().bold());
  EXPECT_EQ(form.Advice->text(),
            QStringLiteral("The program feature you are attempting to use requires updated video card drivers to "
                           "operate properly. New drivers can be acquired through Windows Update or from your video "
                           "card manufacturer."));
  EXPECT_EQ(form.CloseBtn->text(), QStringLiteral("Close"));
  EXPECT_TRUE(form.WindowsUpdate->text().contains(QLatin1String("Windows Update")));

  QList<QUrl> opened;
  // Collects the addresses in place of opening a browser. The previous opener is kept and put back
  // straight after the link, because this one refers to the local list `opened`.
  const plat::UrlOpener before = plat::SetUrlOpener([&opened](const QUrl& url) {
    opened << url;
    return true;
  });
  // The link's own target is just "#". The form answers the signal with its driver page, as the
  // comparison below shows.
  emit form.WindowsUpdate->linkActivated(QStringLiteral("#"));
  plat::SetUrlOpener(before);
  EXPECT_EQ(opened, QList<QUrl>{TUpdateDriversForm::DriverUpdatePage()});
  EXPECT_FALSE(TUpdateDriversForm::DriverUpdatePage().isEmpty());

  // "Close" ends the dialog with Cancel.
  form.show();
  form.CloseBtn->click();
  EXPECT_EQ(form.result(), int(QDialog::Rejected));
}

TEST(FenceDiagram3DMenus, TheSceneMapItemsShowTheMapZoomAndAddCamerasAndFollowTheMap) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  GLScene* scene = view->Scene;
  // Checks the four map items in both menus, since a change of the map has to reach the two alike.
  auto mapItems = [view](bool enabled) {
    for (const char* caption : {"Zoom In", "Zoom Out", "Add Camera", "Remove Camera"}) {
      EXPECT_EQ(MainMenuItem(*view, caption)->isEnabled(), enabled) << caption;
      EXPECT_EQ(PopupItem(*view, caption)->isEnabled(), enabled) << caption;
    }
  };
  // Enabled at the start although the map is hidden; the first show puts them in step.
  EXPECT_FALSE(view->SceneMap->isVisible());
  mapItems(true);
  Trigger(PopupItem(*view, "Show Scene Map"));
  EXPECT_TRUE(view->SceneMap->isVisible());
  mapItems(true);

  float zoom = 0.0f, zoomed = 0.0f;
  GetGLMapZoom(scene, &zoom);
  Trigger(PopupItem(*view, "Zoom In"));
  GetGLMapZoom(scene, &zoomed);
  // One step is 0.05, so from a zoom of 1.00 the map goes to 1.05, and "Zoom Out" takes it back to
  // 1.00. The tolerance is for float rounding.
  EXPECT_NEAR(zoomed, zoom + 0.05f, 1e-5);
  Trigger(MainMenuItem(*view, "Zoom Out"));
  GetGLMapZoom(scene, &zoomed);
  EXPECT_NEAR(zoomed, zoom, 1e-5);

  GLCamera* first = GetGLActiveCamera(scene);
  Trigger(MainMenuItem(*view, "Add Camera"));
  GLCamera* added = GetGLActiveCamera(scene);
  EXPECT_NE(added, first);
  // Leaves the added camera as the sole selection before "Remove Camera". The scene takes a
  // selection as a GLEntity, hence the cast.
  SetGLEntityUnSelAll(scene);
  SetGLEntitySel(scene, reinterpret_cast<GLEntity*>(added));
  Trigger(PopupItem(*view, "Remove Camera"));
  int cameras = 0;
  for (GLCamera* c = GetFirstGLCamera(scene); c; c = GetNextGLCamera(scene, c)) ++cameras;
  // Two cameras less the one removed.
  EXPECT_EQ(cameras, 1);

  // The tool window's close box hides the map and disables its items;
  // "Show Scene Map" of the main menu brings both back.
  view->SceneMap->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(view->SceneMap->isVisible());
  mapItems(false);
  Trigger(MainMenuItem(*view, "Show Scene Map"));
  EXPECT_TRUE(view->SceneMap->isVisible());
  mapItems(true);
  // The item is a switch: chosen while the map is visible, it hides the map and disables the map
  // items, just as the close box did.
  Trigger(MainMenuItem(*view, "Show Scene Map"));
  EXPECT_FALSE(view->SceneMap->isVisible());
  mapItems(false);

  // "Close" of the pop-up menu closes the view.
  Trigger(PopupItem(*view, "Close"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(p.Views().isEmpty());
}
