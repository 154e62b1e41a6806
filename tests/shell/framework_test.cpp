// framework_test.cpp: the framework start, the batch main window and the message boxes, which
// here write to standard error and never wait.
#include "shell/framework.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/window.h"
#include "shell/cmdline.h"
#include "shell/driver/reset_process.h"

namespace shell_framework_test {

namespace {

class Framework : public ::testing::Test {
protected:
  void SetUp() override { shell::reset_process(); }
  template<class Fn>
  static std::string errors(Fn f)
  {
    ::testing::internal::CaptureStderr();
    f();
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(Framework, StartReadsArgumentsThenCreatesMinimisedWindow)
{
  const platform::Handle inst = platform::module_instance();
  EXPECT_EQ(shell::StartFramework(inst, "KAVEL", "/NOHEADER /NAME=KAVEL/RUN-MODE=BATCH"), 0);
  EXPECT_EQ(shell::framework_program(), "KAVEL");
  EXPECT_TRUE(shell::ISBTCH());

  const platform::Handle wnd = shell::framework_window();
  ASSERT_NE(wnd, 0);
  const platform::WindowRecord* w = platform::find_window(wnd);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->title, "KAVEL: Batch mode");
  EXPECT_EQ(w->class_name, "KolMainClass");
  EXPECT_EQ(w->shown, platform::ShowMode::MINIMIZED_NOACTIVATE);
  EXPECT_FALSE(w->active);
  EXPECT_EQ(w->updates, 1);
  EXPECT_EQ(w->icon, platform::Icon::APPLICATION); // no icon resource of our own
  EXPECT_EQ(w->width, 500);
  EXPECT_EQ(w->height, 100);

  // The handles are integer arguments without text.
  const shell::ArgEntry* hwnd = shell::find_arg("HWND");
  const shell::ArgEntry* hinst = shell::find_arg("HINST");
  ASSERT_NE(hwnd, nullptr);
  ASSERT_NE(hinst, nullptr);
  EXPECT_EQ(hwnd->type, shell::ARG_INTEGER);
  EXPECT_EQ(hwnd->ival, static_cast<int>(wnd));
  EXPECT_FALSE(hwnd->text.has_value());
  EXPECT_EQ(hinst->ival, static_cast<int>(inst));
}

TEST_F(Framework, FailedRegistrationLeavesNoWindow)
{
  platform::fail_window_registration(true);
  int rc = -1;
  const std::string err =
    errors([&] { rc = shell::StartFramework(platform::module_instance(), "KAVEL", ""); });
  EXPECT_EQ(rc, 0); // the main program runs all the same
  EXPECT_EQ(err, " (none): Kolmain: Could not register main window\n");
  EXPECT_EQ(shell::framework_window(), 0);
  EXPECT_EQ(shell::find_arg("HWND"), nullptr);
  EXPECT_EQ(shell::find_arg("HINST"), nullptr);
  EXPECT_NE(shell::find_arg("EXECUTABLE"), nullptr); // the arguments were read first
}

TEST_F(Framework, FullStoreTakesNoHandles)
{
  std::string args;
  for (int k = 1; k <= 99; ++k)
    args += " /X" + std::to_string(k);
  ::testing::internal::CaptureStdout();
  shell::StartFramework(platform::module_instance(), "KAVEL", args); // EXECUTABLE + 99 = 100
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(shell::arg_count(), 100);
  EXPECT_NE(shell::framework_window(), 0);
  EXPECT_EQ(shell::find_arg("HWND"), nullptr);
}

TEST_F(Framework, LongProgramNameIsCutInTheTitle)
{
  const std::string name(30, 'P');
  shell::StartFramework(platform::module_instance(), name, "");
  const platform::WindowRecord* w = platform::find_window(shell::framework_window());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->title, std::string(30, 'P') + ": Batch m"); // 39 characters and the end mark
}

TEST_F(Framework, MessageBoxesBySeverity)
{
  struct BoxCase {
    int code;
    std::string_view text;
    std::string_view err;
  };
  const BoxCase cases[] = {
    {100, "Run started", "Information (information): Run started\n"},
    {101, "Look here   ", "Warning (exclamation): Look here\n"},
    {102, "Error opening KAVEL.LIS", "Error (stop): Error opening KAVEL.LIS\n"},
    {110, "Help text", "Help (question): Help text\n"},
    {105, "Odd code", " (stop): Odd code\n"}, // outside the table: no caption, stop icon
    {102, "        ", "Error (stop): \n"},    // a blank text shows one empty line
    {102, std::string_view("two\nlines\0\0", 11), "Error (stop): two\nError (stop): lines\n"},
  };
  for (const BoxCase& c : cases)
    EXPECT_EQ(errors([&] { shell::ShowMessageBox(c.code, c.text); }), c.err) << c.code;
}

TEST_F(Framework, NoTextWindowAndQuitOnDestroy)
{
  int flag = 7;
  EXPECT_EQ(shell::TextWindowOpen(flag), 0);
  EXPECT_EQ(flag, 0);
  shell::TextWindowOut("nowhere"); // nothing happens

  shell::StartFramework(platform::module_instance(), "KAVEL", "");
  const platform::Handle wnd = shell::framework_window();
  EXPECT_EQ(platform::send_message(wnd, 0x000F, 0, 0), 0); // any other message: default
  EXPECT_EQ(platform::posted_quit_code(), -1);
  EXPECT_EQ(platform::send_message(wnd, platform::WM_DESTROY, 0, 0), 0);
  EXPECT_EQ(platform::posted_quit_code(), 0);
}

} // namespace

} // namespace shell_framework_test
