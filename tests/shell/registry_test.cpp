// registry_test.cpp: the registry of routines by name, GETVRS, the initialisation count and
// flag pair, and the program identification PROGID.
#include "shell/registry.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "shell/driver/reset_process.h"
#include "shell/prgcon.h"

namespace shell_registry_test {

namespace {

using platform::Chars;
using platform::FixedText;

// Identification routines that tell apart which one ran.
void ident_a(Chars N, Chars, Chars, Chars, Chars, Chars)
{
  N = "A";
}
void ident_b(Chars N, Chars, Chars, Chars, Chars, Chars)
{
  N = "B";
}

std::string called_name(const char* name)
{
  const shell::RoutineEntry* e = shell::LookupRoutine(name);
  if (e == nullptr || e->routine == nullptr)
    return "none";
  FixedText<10> t[6];
  e->routine(t[0], t[1], t[2], t[3], t[4], t[5]);
  return std::string(t[0].trimmed());
}

class Registry : public ::testing::Test {
protected:
  void SetUp() override { shell::reset_process(); }
};

TEST_F(Registry, SecondRegistrationInOtherCaseReplacesTheRoutine)
{
  int status = -1;
  shell::RegisterRoutine(ident_a, "AppMain", status);
  EXPECT_EQ(status, 0);
  shell::RegisterRoutine(ident_b, "APPMAIN   ", status); // trailing blanks are not part of it
  EXPECT_EQ(status, 0);
  EXPECT_EQ(called_name("appmain"), "B");
  // Still one entry, under its first name.
  EXPECT_STREQ(shell::LookupRoutine("AppMain")->name, "AppMain");
  EXPECT_EQ(shell::LookupRoutine("APPMAIN"), shell::LookupRoutine("AppMain"));
}

TEST_F(Registry, NamesEqualInTheirFirst95CharactersCaseIgnoredAreOneName)
{
  const std::string base(95, 'x');
  const std::string a = base + "TAIL-ONE";
  const std::string b = std::string(95, 'X') + "other";
  EXPECT_EQ(shell::AddRoutine(a.c_str(), ident_a), 0);
  EXPECT_EQ(shell::AddRoutine(b.c_str(), ident_b), 0); // replaces
  EXPECT_EQ(called_name(a.c_str()), "B");
  // 94 equal characters then a difference: another name.
  const std::string c = std::string(94, 'x') + "y";
  EXPECT_EQ(shell::LookupRoutine(c.c_str()), nullptr);
}

TEST_F(Registry, EmptyOrAbsentNamesAddNothingAndFindNothing)
{
  int status = -1;
  shell::RegisterRoutine(ident_a, "        ", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(shell::AddRoutine(nullptr, ident_a), 1);
  EXPECT_EQ(shell::AddRoutine("", ident_a), 1);
  EXPECT_EQ(shell::LookupRoutine(""), nullptr);
  EXPECT_EQ(shell::LookupRoutine(nullptr), nullptr);
  shell::RegRoutine r = ident_a;
  int notfound = -1;
  shell::FindRoutine("ANYTHING", r, notfound);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(notfound, 1);
}

TEST_F(Registry, VersionRoutinesAreNumberedFromZero)
{
  for (int i = 0; i < 11; ++i)
    shell::RegisterVersionRoutine(i % 2 == 0 ? ident_a : ident_b);
  EXPECT_EQ(called_name("VERSION_0"), "A");
  EXPECT_EQ(called_name("VERSION_9"), "B");
  EXPECT_EQ(called_name("VERSION_10"), "A");
  EXPECT_EQ(called_name("VERSION_1"), "B");
  EXPECT_EQ(shell::LookupRoutine("VERSION_11"), nullptr);
  shell::RegRoutine r = nullptr;
  int notfound = -1;
  shell::FindRoutine("version_10", r, notfound);
  EXPECT_EQ(r, ident_a);
  EXPECT_EQ(notfound, 0);
}

TEST_F(Registry, GetvrsReturnsTheChosenTextOfProgid)
{
  shell::RegisterVersionRoutine(shell::PROGID);
  FixedText<20> text;
  shell::GETVRS("VERSION_0", 'D', text);
  EXPECT_TRUE(std::regex_match(text.str(), std::regex("[0-3][0-9]-[A-Z]{3}-[0-9]{4} {9}")))
    << text.str();
  shell::GETVRS("VERSION_0", 'P', text);
  EXPECT_EQ(text.view(), "KAVEL               ");
  shell::GETVRS("VERSION_0", 'V', text);
  EXPECT_EQ(text.view(), "6.3-02              ");
  shell::GETVRS("VERSION_0", 'X', text);
  EXPECT_EQ(text.view(), "Error in GETVRS     ");
  int status = -1;
  shell::LastCallStatus(1, status);
  EXPECT_EQ(status, 0);
}

TEST_F(Registry, UnregisteredNameGivesBlankTextsAndStatusOne)
{
  FixedText<8> t[6];
  for (auto& x : t)
    x = "OLD";
  shell::GetVersionTexts("VERSION_7", t[0], t[1], t[2], t[3], t[4], t[5]);
  for (const auto& x : t)
    EXPECT_EQ(x.view(), "        ");
  int status = -1;
  shell::LastCallStatus(1, status);
  EXPECT_EQ(status, 1);
  status = 5;
  shell::LastCallStatus(2, status);
  status = 0;
  shell::LastCallStatus(3, status); // other modes do nothing
  EXPECT_EQ(status, 0);
  shell::LastCallStatus(1, status);
  EXPECT_EQ(status, 5);
}

TEST_F(Registry, InitCountAndFlagPair)
{
  EXPECT_EQ(shell::GetInitCount(), 0u);
  shell::IncInitCount();
  shell::IncInitCount();
  EXPECT_EQ(shell::GetInitCount(), 2u);
  EXPECT_EQ(shell::GetFlagPair(), 0u);
  shell::SetFlagPair(1u, 0x80000000u);
  EXPECT_EQ(shell::GetFlagPair(), 0x8000000000000001u); // first word low
}

struct DateCase {
  const char* build; // the compiler's build date
  const char* reldat;
};
constexpr DateCase DATE_CASES[] = {
  {"Jan 22 2013", "22-JAN-2013"},
  {"Feb  3 2020", "03-FEB-2020"}, // a one-digit day is blank-padded by the compiler
  {"Dec 31 1999", "31-DEC-1999"},
};

TEST(Progid, ReleaseDateFromBuildDate)
{
  for (const DateCase& c : DATE_CASES) {
    FixedText<11> reldat;
    shell::release_date(c.build, reldat);
    EXPECT_EQ(reldat.view(), c.reldat) << c.build;
  }
}

TEST(Progid, FillsTheSixTextsToTheirLengths)
{
  FixedText<10> NAME("x");
  FixedText<100> TITLE("x");
  FixedText<3> VERSION; // shorter than the version: cut
  FixedText<10> UPDATE("x");
  FixedText<100> NOTES("x");
  FixedText<11> RELDAT;
  shell::PROGID(NAME, TITLE, VERSION, UPDATE, NOTES, RELDAT);
  EXPECT_EQ(NAME.view(), "KAVEL     ");
  EXPECT_EQ(TITLE.view(), std::string(100, ' '));
  EXPECT_EQ(VERSION.view(), "6.3");
  EXPECT_EQ(UPDATE.view(), std::string(10, ' '));
  EXPECT_EQ(NOTES.view(), std::string(100, ' '));
  EXPECT_TRUE(std::regex_match(RELDAT.str(), std::regex("[0-3][0-9]-[A-Z]{3}-[0-9]{4}")));
}

} // namespace

} // namespace shell_registry_test
