// sysinfo_test.cpp: installation home from the ini files, host answers in their fixed-length
// forms, environment variables, machine number and the system identification.
#include "shell/sysinfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sysclock.h"
#include "platform/sysquery.h"
#include "shell/config.h"
#include "shell/driver/reset_process.h"
#include "shell/reset.h"
#include "support/scratch.h"

namespace shell_sysinfo_test {

namespace {

namespace fs = std::filesystem;

class Sysinfo : public ::testing::Test {
protected:
  void SetUp() override
  {
    shell::reset_process();
    setenv("KAVEL_INI_DIR", dir_.path().c_str(), 1);
    host_.computer_name = "HOST1";
    host_.user_name = "jdoe";
    host_.processor_type = "8664";
    host_.version = 5u | (15u << 8) | (12u << 16);
    platform::set_host_answers(&host_);
  }
  void TearDown() override
  {
    platform::set_host_answers(nullptr);
    platform::set_fixed_time(nullptr);
    unsetenv("KAVEL_INI_DIR");
    shell::reset();
  }
  void ini(const char* name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  static void config(std::initializer_list<std::string_view> lines)
  {
    for (std::string_view l : lines) {
      shell::CFGCOM.N += 1;
      shell::CFGCOM.LINE(shell::CFGCOM.N) = l;
    }
  }
  test_support::ScratchDir dir_{"sysinfo"};
  platform::HostAnswers host_;
};

struct HomeCase {
  const char* meridane; // nullptr: no such file
  const char* torva;
  const char* home;
};

TEST_F(Sysinfo, HomeDirectoryFromIniFiles)
{
  const HomeCase cases[] = {
    {nullptr, nullptr, ""},
    {"[General]\nMERIDANE_HOME=/opt/mer\n", "[Torva]\nTORVA_HOME=/opt/tor\n", "/opt/mer"},
    {nullptr, "[Torva]\nTORVA_HOME=/opt/tor\n", "/opt/tor"},
    // A key present with an empty value: the home is blank and torva.ini is not consulted.
    {"[General]\nMERIDANE_HOME=\n", "[Torva]\nTORVA_HOME=/opt/tor\n", ""},
    // Missing key or section in the first file: the second one answers.
    {"[General]\nOTHER=x\n[Else]\nMERIDANE_HOME=/wrong\n",
     "[Torva]\nTORVA_HOME=/opt/tor\n",
     "/opt/tor"},
    // The lookup's own default counts as nothing.
    {"[General]\nMERIDANE_HOME=notfound\n", "[Torva]\nTORVA_HOME=/opt/tor\n", "/opt/tor"},
    // Windows ini syntax: case-insensitive names, blanks, quotes, comments.
    {"; comment\n[ general ]\r\n  meridane_home = \"/opt/with blank\" \r\n",
     nullptr,
     "/opt/with blank"},
  };
  for (const HomeCase& c : cases) {
    fs::remove(dir_ / "meridane.ini");
    fs::remove(dir_ / "torva.ini");
    if (c.meridane)
      ini("meridane.ini", c.meridane);
    if (c.torva)
      ini("torva.ini", c.torva);
    platform::FixedText<40> home("junk");
    shell::HOMDIR(home.chars());
    EXPECT_EQ(home.trimmed(), c.home) << (c.meridane ? c.meridane : "(none)");
  }
  platform::FixedText<4> cut;
  ini("meridane.ini", "[General]\nMERIDANE_HOME=/opt/mer\n");
  shell::HOMDIR(cut.chars());
  EXPECT_EQ(cut.view(), "/opt");
}

TEST_F(Sysinfo, HostTextsAreKeptFromTheFirstCall)
{
  platform::FixedText<80> comp;
  platform::FixedText<20> user;
  platform::FixedText<10> cpu;
  platform::FixedText<30> os;
  shell::COMPNM(comp.chars());
  shell::USRNAM(user.chars());
  shell::CPUTXT(cpu.chars());
  shell::OSTXT(os.chars());
  EXPECT_EQ(comp.trimmed(), "HOST1");
  EXPECT_EQ(user.trimmed(), "jdoe");
  EXPECT_EQ(cpu.trimmed(), "8664");
  EXPECT_EQ(os.trimmed(), "Linux 5.15 [12]");

  platform::HostAnswers other;
  other.computer_name = "HOST2";
  platform::set_host_answers(&other);
  shell::COMPNM(comp.chars());
  EXPECT_EQ(comp.trimmed(), "HOST1");

  // Failed queries give a single blank; long answers are cut to the kept length.
  shell::reset();
  platform::HostAnswers failing;
  failing.user_name = std::string(30, 'u');
  platform::set_host_answers(&failing);
  shell::COMPNM(comp.chars());
  shell::USRNAM(user.chars());
  EXPECT_EQ(comp.len_trim(), 0);
  EXPECT_EQ(user.view(), std::string(20, 'u'));
  platform::FixedText<3> account("abc");
  shell::ACCTXT(account.chars());
  EXPECT_EQ(account.view(), "   ");
}

TEST(WindowsVersion, PackedNumbers)
{
  EXPECT_EQ(shell::windows_version_text(6u | (1u << 8) | (7601u << 16)), "Win NT 6.1 [7601]");
  EXPECT_EQ(shell::windows_version_text(0x80000000u | (950u << 16) | 4u), "Win 95 4.0 [950]");
  EXPECT_EQ(shell::windows_version_text(0x80000000u | (10u << 8) | 3u), "Win32s 3.10 [0]");
}

TEST_F(Sysinfo, WindowsHostFormsItsVersion)
{
  host_.windows = true;
  host_.version = 6u | (1u << 8) | (7601u << 16);
  platform::set_host_answers(&host_);
  platform::FixedText<80> os;
  shell::OSTXT(os.chars());
  EXPECT_EQ(os.trimmed(), "Win NT 6.1 [7601]");
}

TEST_F(Sysinfo, Envvar)
{
  setenv("KAVEL_TEST_VAR", "value of it", 1);
  platform::FixedText<20> v("junk");
  shell::ENVVAR("KAVEL_TEST_VAR   ", v.chars());
  EXPECT_EQ(v.trimmed(), "value of it");
  platform::FixedText<5> shortv;
  shell::ENVVAR("KAVEL_TEST_VAR", shortv.chars());
  EXPECT_EQ(shortv.view(), "value");
  unsetenv("KAVEL_TEST_VAR");
  shell::ENVVAR("KAVEL_TEST_VAR", v.chars());
  EXPECT_EQ(v.len_trim(), 0);

  // A name of 80 characters gives a blank value even when such a variable exists.
  const std::string long_name(80, 'K');
  setenv(long_name.c_str(), "set", 1);
  v = "junk";
  shell::ENVVAR(long_name, v.chars());
  EXPECT_EQ(v.len_trim(), 0);
  unsetenv(long_name.c_str());

  setenv("KAVEL_TEST_LONG", std::string(300, 'v').c_str(), 1);
  platform::FixedText<300> big;
  shell::ENVVAR("KAVEL_TEST_LONG", big.chars());
  EXPECT_EQ(big.len_trim(), 255); // cut at 255
  unsetenv("KAVEL_TEST_LONG");
}

TEST_F(Sysinfo, MachineNumberIsFixedForTheRun)
{
  platform::LocalTime t{2013, 1, 31, 23, 59, 59, 0};
  platform::set_fixed_time(&t);
  int n = 0;
  shell::MACHID(n);
  EXPECT_EQ(n, 2013 * 100 + 1);
  platform::LocalTime next{2013, 2, 1, 0, 0, 1, 0}; // after midnight at the end of the month
  platform::set_fixed_time(&next);
  shell::MACHID(n);
  EXPECT_EQ(n, 201301);
}

TEST_F(Sysinfo, IdentificationJoinsInstallationAndComputer)
{
  struct IdCase {
    std::string installation; // empty: no INSTALLATION line
    std::string inst;
  };
  const IdCase cases[] = {
    {"", " HOST1"},                                      // a leading blank, then the computer
    {"Site A", "Site HOST1"},                            // one value: the first word only
    {std::string(48, 's'), std::string(48, 's') + " H"}, // cut at 50
    {std::string(49, 's'), std::string(49, 's')},        // no room
    {std::string(50, 's'), std::string(50, 's')},
  };
  platform::LocalTime t{2013, 1, 22, 9, 5, 7, 0};
  platform::set_fixed_time(&t);
  for (const IdCase& c : cases) {
    shell::reset();
    if (!c.installation.empty())
      config({"INSTALLATION " + c.installation});
    platform::FixedText<50> inst, cpu, os;
    int machno = 0;
    bool lc = true;
    shell::SYSIDT(inst.chars(), cpu.chars(), os.chars(), machno, lc);
    EXPECT_EQ(inst.trimmed(), c.inst);
    EXPECT_EQ(cpu.trimmed(), "8664");
    EXPECT_EQ(os.trimmed(), "Linux 5.15 [12]");
    EXPECT_EQ(machno, 201301);
    EXPECT_FALSE(lc);
  }
  // Gathered once: a later configuration does not change it.
  config({"LETTER-CASE UPPER"});
  platform::FixedText<50> inst, cpu, os;
  int machno = 0;
  bool lc = false;
  shell::SYSIDT(inst.chars(), cpu.chars(), os.chars(), machno, lc);
  EXPECT_FALSE(lc);
}

TEST_F(Sysinfo, LetterCase)
{
  EXPECT_FALSE(shell::LCUPPR()); // no configuration: the "," filler is no value
  config({"LETTER-CASE Upper"});
  EXPECT_FALSE(shell::LCUPPR());
  shell::reset();
  config({"LETTER-CASE UPPER"});
  EXPECT_TRUE(shell::LCUPPR());
}

TEST(RealHost, AnswersSomething)
{
  // On the machine running the tests: a host name, a user and a kernel version exist.
  shell::reset_process(); // the real host's answers
  platform::FixedText<80> comp, cpu, os;
  platform::FixedText<20> user;
  shell::COMPNM(comp.chars());
  shell::USRNAM(user.chars());
  shell::CPUTXT(cpu.chars());
  shell::OSTXT(os.chars());
  EXPECT_GT(comp.len_trim(), 0);
  EXPECT_GT(user.len_trim(), 0);
  EXPECT_GT(cpu.len_trim(), 0);
  EXPECT_EQ(os.view().substr(0, 6), "Linux ");
  shell::reset();
}

} // namespace

} // namespace shell_sysinfo_test
