// The dialog calls live in the widget-free platform library; the dialogs
// themselves come from the backend the widget library installs. Without a
// backend a dialog call fails loudly, while answered calls still work.
#include "DialogBackend.h"
#include "ScopedAnswerers.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace plat;

namespace {

// Takes the installed backend away for one test and puts it back.
class NoBackend {
public:
  NoBackend() : saved_(SetDialogBackend(nullptr)) {}
  ~NoBackend() { SetDialogBackend(saved_); }
  NoBackend(const NoBackend&) = delete;
  NoBackend& operator=(const NoBackend&) = delete;

private:
  TDialogBackend* saved_;
};

} // namespace

TEST(DialogBackend, TheTestProgramHasOneInstalled) {
  EXPECT_NE(DialogBackend(), nullptr) << "the widget library installs its dialogs when it is loaded";
}

TEST(DialogBackend, WithoutOneAnUnansweredDialogThrowsInsteadOfPassingAsAnswered) {
  NoBackend none;
  const MessageAnswerer keepMessages = SetMessageAnswerer(nullptr);
  const FileAnswerer keepFiles = SetFileAnswerer(nullptr);
  EXPECT_THROW(MessageBox("Save now?", "Warning", MB_YESNO), std::logic_error);
  EXPECT_THROW(ShowMessage("plain"), std::logic_error);
  EXPECT_THROW(GetOpenFileName("Open", "/tmp", "All files (*)"), std::logic_error);
  EXPECT_THROW(ChooseColor(TColor(0)), std::logic_error);
  SetMessageAnswerer(keepMessages);
  SetFileAnswerer(keepFiles);
}

TEST(DialogBackend, AnsweredCallsNeedNoBackend) {
  NoBackend none;
  MessageRequest seen;
  ScopedAnswerers answer(
      [&](const MessageRequest& r) {
        seen = r;
        return IDYES;
      },
      nullptr, [](const FileDialogRequest& r) { return r.folder + QStringLiteral("/chosen.sec"); });
  SetApplicationTitle("Cordwane");
  EXPECT_EQ(MessageBox("Save now?", QString(), MB_YESNO), IDYES);
  EXPECT_EQ(seen.caption, "Cordwane");
  EXPECT_EQ(GetOpenFileName("Open", "/data", "Sections (*.sec)"), "/data/chosen.sec");
}
