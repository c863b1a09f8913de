/*
 * Drives a formatting bar bound to a real text editor and reads the outcome from the editor's
 * document. A test selects a range, triggers an action or emits a combo box signal as a user's
 * choice would, and then looks at the character format. Control also runs the other way: moving
 * the cursor updates the checked state of the actions. The options passed to Bound decide which
 * colour control the bar has.
 */
#include "RichTextToolBar.h"

#include "Color.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"

#include <QAction>
#include <QComboBox>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// An editor holding "plain bold" with a bar of the given options bound to it.
struct Bound {
  explicit Bound(const TRichTextToolBar::Options& options) : bar(options, &owner) {
    editor = new QTextEdit(&owner);
    bar.BindTo(editor);
    editor->setPlainText(QStringLiteral("plain bold"));
  }
  // Selects the characters from..to (or puts the cursor at from).
  void Select(int from, int to = -1) {
    // textCursor returns a copy, so the selection takes effect only when it is set back on the
    // editor.
    QTextCursor c = editor->textCursor();
    c.setPosition(from);
    if (to >= 0) c.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
  }
  // Qt reports the format of the character before the position, so FormatAt(8) looks at index 7,
  // the "o" of "bold".
  QTextCharFormat FormatAt(int position) const {
    QTextCursor c(editor->document());
    c.setPosition(position);
    return c.charFormat();
  }
  // owner must be declared before bar, whose constructor takes its address; bar is then also
  // destroyed first. The editor is a child of owner, which deletes it.
  QWidget owner;
  TRichTextToolBar bar;
  QTextEdit* editor;
};

TRichTextToolBar::Options PageOptions() {
  TRichTextToolBar::Options o;
  o.FontSizes = {8, 9, 10};
  return o;
}

} // namespace

TEST(RichTextToolBar, FormatsTheSelectionAndShowsTheFormatAtTheCursor) {
  Bound b(PageOptions());
  b.Select(6, 10);
  b.bar.BoldAction->trigger();
  EXPECT_GE(b.FormatAt(8).fontWeight(), QFont::Bold);
  EXPECT_LT(b.FormatAt(3).fontWeight(), QFont::Bold);
  b.Select(2);
  EXPECT_FALSE(b.bar.BoldAction->isChecked());
  b.Select(8);
  EXPECT_TRUE(b.bar.BoldAction->isChecked());

  b.bar.AlignCenterAction->trigger();
  EXPECT_EQ(b.editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_TRUE(b.bar.AlignCenterAction->isChecked());
  EXPECT_FALSE(b.bar.AlignLeftAction->isChecked());
  EXPECT_FALSE(b.bar.AlignRightAction->isChecked());
}

// The limit is inclusive: with 6 as the smallest, "6" is applied and "5" is not. Without a limit
// "5" passes, but zero and non-numbers are still ignored. A comma works as a decimal point, so
// "10,5" gives 10.5.
TEST(RichTextToolBar, TypedSizesBelowTheSmallestAreNotApplied) {
  struct Case {
    double smallest;
    const char* typed;
    double applied; // 0: the size stays unset
  };
  const Case cases[] = {{0, "5", 5}, {0, "0", 0}, {0, "x", 0}, {6, "5", 0}, {6, "6", 6}, {6, "7.5", 7.5},
                        {6, "10,5", 10.5}};
  for (const Case& c : cases) {
    TRichTextToolBar::Options o = PageOptions();
    o.SmallestSize = c.smallest;
    // A new editor for each case starts with no size set, which reads back as 0.
    Bound b(o);
    b.Select(0, 5);
    emit b.bar.FontSize->textActivated(QString::fromLatin1(c.typed));
    EXPECT_EQ(b.FormatAt(3).fontPointSize(), c.applied) << c.smallest << " " << c.typed;
  }
}

TEST(RichTextToolBar, TheColourListAndTheColourChooserColourTheSelection) {
  TRichTextToolBar::Options listed = PageOptions();
  listed.ColorList = true;
  Bound list(listed);
  // The list and the chooser exclude each other, and the pointer of the one not created is null.
  ASSERT_EQ(list.bar.FontColorAction, nullptr);
  ASSERT_EQ(list.bar.FontColor->count(), 16);
  list.Select(0, 5);
  // Colours are stored with red in the low byte, so 0x0000FF is red. findData gives -1 when
  // nothing matches, hence the ASSERT before the index is used.
  const int red = list.bar.FontColor->findData(int(0x0000FF));
  ASSERT_GE(red, 0);
  emit list.bar.FontColor->activated(red);
  EXPECT_EQ(list.FormatAt(3).foreground().color(), QColor(Qt::red));

  Bound chooser(PageOptions());
  ASSERT_EQ(chooser.bar.FontColor, nullptr);
  ScopedAnswerers answer(nullptr, nullptr, nullptr, [](TColor) { return std::optional<TColor>(0x00FF00); });
  chooser.Select(0, 5);
  chooser.bar.FontColorAction->trigger();
  EXPECT_EQ(chooser.FormatAt(3).foreground().color(), QColor(Qt::green));
}
