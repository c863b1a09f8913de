/*
 * Drives the drawing-order dialog through its real widgets and checks the order it leaves in
 * WorkingStrata. A test fills WorkingStrata first, then RunOrder shows the form and runs the
 * test's callback, which picks rows and clicks buttons. The callback has to end with OK or Cancel,
 * since that click decides the result. The names in the list widget are compared while the dialog
 * is open, those in WorkingStrata after it has closed.
 */
#include "StrataFormFixture.h"

#include "Help.h"
#include "ScopedAnswerers.h"
#include "editor/DrawingOrderForm.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace sftest;

namespace {

QStringList Names(const std::vector<StrataStruct>& strata) {
  QStringList n;
  for (const StrataStruct& s : strata) n << s.StrataName;
  return n;
}

QStringList Rows(const QListWidget* list) {
  QStringList r;
  for (int i = 0; i < list->count(); ++i) r << list->item(i)->text();
  return r;
}

// Runs the dialog on the strata; `work` acts on the shown form.
int RunOrder(TDrawingOrderForm& form, const std::function<void(TDrawingOrderForm&)>& work) {
  plat::ScopedAnswerers answers(nullptr, [&](QDialog& d) {
    // The reference cast throws std::bad_cast if some other dialog is shown, so a callback never
    // works on the wrong form.
    work(dynamic_cast<TDrawingOrderForm&>(d));
    // No result of its own: the mrOk or mrCancel that RunOrder returns comes from the button
    // clicked in the callback.
    return int(plat::mrNone);
  });
  return plat::ShowModal(form);
}

} // namespace

TEST(DrawingOrderForm, TextsAndHelp) {
  TDrawingOrderForm form;
  EXPECT_EQ(form.windowTitle(), "Drawing Order");
  QStringList items;
  for (int i = 0; i < form.StrataType->count(); ++i) items << form.StrataType->itemText(i);
  EXPECT_EQ(items, QStringList({"Layer", "Lense", "Intrusion", "Fault", "Alteration Zone"}));
  int asked = 0;
  // The handler holds a reference to the local variable, so the old one is put back before the
  // test returns.
  auto old = plat::SetHelpHandler([&](int c) { asked = c; });
  form.BitBtn1->click();
  plat::SetHelpHandler(old);
  EXPECT_EQ(asked, 441);
}

TEST(DrawingOrderForm, MovingSwapsWithTheNextListedStratumOfTheType) {
  TDrawingOrderForm form;
  // Only Sand (index 0) and Clay (index 3) are listed for the type Layer. Moving Clay up therefore
  // swaps indexes 0 and 3, not 3 and 2, and leaves indexes 1, 2 and 4 as they were.
  form.WorkingStrata = {Stratum("Sand"), Stratum("Rift", StrataStruct::Fault), Stratum("Hid", StrataStruct::Layer, true),
                        Stratum("Clay"), Stratum("Lens", StrataStruct::Lense)};
  const int result = RunOrder(form, [](TDrawingOrderForm& f) {
    EXPECT_EQ(Rows(f.StrataNames), QStringList({"Sand", "Clay"}));
    EXPECT_EQ(f.StrataNames->currentRow(), -1);
    f.StrataNames->setCurrentRow(1);
    f.UpBtn->click();
    EXPECT_EQ(Rows(f.StrataNames), QStringList({"Clay", "Sand"}));
    // The selection follows the moved stratum from row 1 to row 0, so a further click would act on
    // the same one.
    EXPECT_EQ(f.StrataNames->currentRow(), 0);
    // Another type and back: the list shows the moved order.
    f.StrataType->setCurrentIndex(3);
    EXPECT_EQ(Rows(f.StrataNames), QStringList({"Rift"}));
    f.StrataType->setCurrentIndex(0);
    EXPECT_EQ(Rows(f.StrataNames), QStringList({"Clay", "Sand"}));
    f.OkBtn->click();
  });
  EXPECT_EQ(result, plat::mrOk);
  // The fault and the hidden layer keep their positions.
  EXPECT_EQ(Names(form.WorkingStrata), QStringList({"Clay", "Rift", "Hid", "Sand", "Lens"}));
  EXPECT_TRUE(form.ListToStrata.empty());
}

TEST(DrawingOrderForm, MovesAtTheEndsOrWithoutSelectionDoNothing) {
  struct Case {
    const char* what;
    int row;
    bool up;
  };
  // With three strata the rows run from 0 to 2; row -1 clears the selection.
  for (const Case& c : {Case{"up on first", 0, true}, Case{"down on last", 2, false}, Case{"up, none", -1, true},
                        Case{"down, none", -1, false}}) {
    SCOPED_TRACE(c.what);
    TDrawingOrderForm form;
    form.WorkingStrata = {Stratum("A"), Stratum("B"), Stratum("C")};
    RunOrder(form, [&](TDrawingOrderForm& f) {
      f.StrataNames->setCurrentRow(c.row);
      (c.up ? f.UpBtn : f.DownBtn)->click();
      EXPECT_EQ(Rows(f.StrataNames), QStringList({"A", "B", "C"}));
      f.OkBtn->click();
    });
    EXPECT_EQ(Names(form.WorkingStrata), QStringList({"A", "B", "C"}));
  }
}

TEST(DrawingOrderForm, DownMovesAndRegionsTravelWithTheirStrata) {
  TDrawingOrderForm form;
  form.WorkingStrata = {Stratum("A"), Stratum("B")};
  // Only A gets a region. After the move it must be found at index 1 and not at index 0, which
  // shows that the whole stratum is swapped and not just its name.
  form.WorkingStrata[0].Region.Set(QRegion(0, 0, 5, 5));
  RunOrder(form, [](TDrawingOrderForm& f) {
    f.StrataNames->setCurrentRow(0);
    f.DownBtn->click();
    EXPECT_EQ(f.StrataNames->currentRow(), 1);
    f.OkBtn->click();
  });
  EXPECT_EQ(Names(form.WorkingStrata), QStringList({"B", "A"}));
  EXPECT_TRUE(form.WorkingStrata[1].Region.IsSet());
  EXPECT_FALSE(form.WorkingStrata[0].Region.IsSet());
}

TEST(DrawingOrderForm, EmptySectionAndCancel) {
  TDrawingOrderForm empty;
  // With no strata there is no row to select, so both move buttons are clicked without a selection
  // and OK must still close the dialog.
  EXPECT_EQ(RunOrder(empty, [](TDrawingOrderForm& f) {
              EXPECT_EQ(f.StrataNames->count(), 0);
              f.UpBtn->click();
              f.DownBtn->click();
              f.OkBtn->click();
            }),
            plat::mrOk);
  EXPECT_TRUE(empty.WorkingStrata.empty());

  TDrawingOrderForm form;
  form.WorkingStrata = {Stratum("A"), Stratum("B")};
  // A move is made before Cancel, so the result must be mrCancel even with a changed order.
  EXPECT_EQ(RunOrder(form, [](TDrawingOrderForm& f) {
              f.StrataNames->setCurrentRow(1);
              f.UpBtn->click();
              f.CancelBtn->click();
            }),
            plat::mrCancel);
}
