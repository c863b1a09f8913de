/*
 * Checks that the dialog functions can be answered by code instead of a user. A ScopedAnswerers
 * object takes one function per kind of dialog, in the order message, form, file and colour; the
 * matching one receives the request, and its answer decides what the caller gets. The answerers
 * count only while that object lives, so tests that need several in turn put each in its own
 * block.
 */
#include "Dialogs.h"
#include "ScopedAnswerers.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace plat;

TEST(Dialogs, MessageBoxIsAnsweredAndSeesTheRequest) {
  MessageRequest seen;
  ScopedAnswerers answer([&](const MessageRequest& r) {
    seen = r;
    return IDNO;
  });
  EXPECT_EQ(MessageBox("Save now?", "Warning", MB_YESNO | MB_ICONWARNING), IDNO);
  EXPECT_EQ(seen.text, "Save now?");
  EXPECT_EQ(seen.caption, "Warning");
  // One value carries both the button set and the icon, so each part is masked out before it is
  // compared.
  EXPECT_EQ(seen.flags & MB_BUTTONMASK, unsigned(MB_YESNO));
  EXPECT_EQ(seen.flags & MB_ICONMASK, unsigned(MB_ICONWARNING));

  SetApplicationTitle("Cordwane");
  ShowMessage("plain");
  EXPECT_EQ(seen.caption, "Cordwane") << "a plain message carries the application title";
}

// The result can come from three places: a button of the form, SetModalResult, or the answerer's
// return value. An answerer returning mrNone leaves the form's own result in force; one returning
// mrCancel decides the result itself.
TEST(Dialogs, ModalFormIsWorkedByTheAnswererAndKeepsItsOwnResult) {
  QDialog form;
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
  bool shownWhenAnswered = false;
  {
    ScopedAnswerers answer(nullptr, [&](QDialog& d) {
      shownWhenAnswered = d.isVisible();
      buttons->button(QDialogButtonBox::Ok)->click();
      return int(mrNone);
    });
    EXPECT_EQ(ShowModal(form), mrOk);
  }
  EXPECT_TRUE(shownWhenAnswered);
  EXPECT_FALSE(form.isVisible());
  {
    ScopedAnswerers answer(nullptr, [&](QDialog& d) {
      SetModalResult(d, mrNo);
      return int(mrNone);
    });
    EXPECT_EQ(ShowModal(form), mrNo);
  }
  {
    ScopedAnswerers answer(nullptr, [](QDialog&) { return int(mrCancel); });
    EXPECT_EQ(ShowModal(form), mrCancel);
  }
}

TEST(Dialogs, FileChoosersGoThroughTheAnswerer) {
  std::vector<FileDialogKind> kinds;
  ScopedAnswerers answer(nullptr, nullptr, [&](const FileDialogRequest& r) {
    kinds.push_back(r.kind);
    // The folder is part of the answer to show that the caller's "/tmp" reached the request.
    return r.kind == FileDialogKind::Folder ? QString() : r.folder + "/x";
  });
  EXPECT_EQ(GetOpenFileName("Open", "/tmp", "*"), "/tmp/x");
  EXPECT_EQ(GetSaveFileName("Save", "/tmp", "a.sec", "*"), "/tmp/x");
  EXPECT_TRUE(GetExistingDirectory("Folder", "/tmp").isEmpty()) << "cancel is an empty answer";
  EXPECT_EQ(kinds, (std::vector<FileDialogKind>{FileDialogKind::Open, FileDialogKind::Save, FileDialogKind::Folder}));
}

TEST(Dialogs, ColourChooserGoesThroughTheAnswerer) {
  std::vector<TColor> opened;
  {
    ScopedAnswerers answer(nullptr, nullptr, nullptr, [&](TColor initial) -> std::optional<TColor> {
      opened.push_back(initial);
      if (initial == clRed) return std::nullopt;
      return clBtnFace; // a system colour comes back as its plain value
    });
    EXPECT_FALSE(ChooseColor(clRed).has_value()) << "cancel";
    const std::optional<TColor> chosen = ChooseColor(clBlue);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_FALSE(IsSystemColor(*chosen));
    // clBtnFace is a system colour, so the expected plain value is worked out by conversion rather
    // than written as a number.
    EXPECT_EQ(*chosen, FromQColor(ToQColor(clBtnFace)));
  }
  EXPECT_EQ(opened, (std::vector<TColor>{clRed, clBlue}));
  // Setting an answerer returns the one it replaces, so this reads the current one; false means
  // none is set.
  EXPECT_FALSE(bool(SetColorAnswerer(nullptr))) << "the scope put the previous answerer back";
}

TEST(Dialogs, CustomColoursDefinedInTheChooserCountOnlyWhenConfirmed) {
  // Custom colours are shared by every QColorDialog in the process, so slot 4 starts from a known
  // white and is put back to it at the end.
  QColorDialog::setCustomColor(4, Qt::white);
  // The user adds a custom colour, then cancels: the shared list is as before.
  {
    ScopedAnswerers answer(nullptr, nullptr, nullptr, [](TColor) -> std::optional<TColor> {
      QColorDialog::setCustomColor(4, QColor(0x11, 0x22, 0x33));
      return std::nullopt;
    });
    EXPECT_FALSE(ChooseColor(clRed).has_value());
  }
  EXPECT_EQ(QColorDialog::customColor(4), QColor(Qt::white));
  // The same, confirmed: every later colour dialog sees it.
  {
    ScopedAnswerers answer(nullptr, nullptr, nullptr, [](TColor) -> std::optional<TColor> {
      QColorDialog::setCustomColor(4, QColor(0x11, 0x22, 0x33));
      return clGreen;
    });
    EXPECT_EQ(ChooseColor(clRed), std::optional<TColor>(clGreen));
  }
  EXPECT_EQ(QColorDialog::customColor(4), QColor(0x11, 0x22, 0x33));
  QColorDialog::setCustomColor(4, Qt::white);
}
