// cmdline_test.cpp: the argument parser and store: abbreviations, ambiguity, "NO" forms, typed
// values, quoting, positional words, the store's limit, the argument file and ISBTCH.
#include "shell/cmdline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/driver/reset_process.h"
#include "shell/reset.h"
#include "support/scratch.h"

namespace shell_cmdline_test {

namespace {

namespace fs = std::filesystem;
using shell::ArgEntry;

class Cmdline : public ::testing::Test {
protected:
  void SetUp() override { shell::reset_process(); }

  // Runs F with standard output captured; returns what was printed.
  template<class Fn>
  static std::string printed(Fn f)
  {
    ::testing::internal::CaptureStdout();
    f();
    return ::testing::internal::GetCapturedStdout();
  }
};

// What one entry of the store must hold after a parse.
struct Stored {
  const char* name;
  std::optional<std::string> text; // nullopt: stored without a text
  int ival = 0;
  double rval = 0.0;
};

struct ParseCase {
  const char* args;
  int errors;                    // ParseArgString's result
  std::vector<Stored> stored;    // entries that must be there
  std::vector<const char*> none; // names that must not be stored
  const char* out;               // the standard output, exactly
};

// Expected texts are the parser's own messages, each line as printed.
const ParseCase PARSE_CASES[] = {
  // Abbreviation of names and keywords part by part; only the second argument is echoed because
  // ARGINFO=ALL takes effect after its own storing.
  {"/ARGI=ALL /PLOT-F=H-2",
   0,
   {{"ARGINFO", "ALL", 2}, {"PLOT-FORMAT", "HPGL-2", 1}},
   {},
   "     /PLOT-FORMAT = HPGL-2\n"},
  {"/P-F=H-2",
   1,
   {},
   {"PLOT-FORMAT", "PRINT-FORMFEED"},
   "Cmd.Line: Ambiguous match: /P-F has been ignored.\n"},
  {"/R-S=3D0", 0, {{"READ-SUPERELEMENT", "3D0", 3}}, {}, ""},
  {"/d-d=vga", 0, {{"DISPLAY-DEVICE", "VGA", 16}}, {}, ""},
  // A keyword value that abbreviates several keywords is dropped in silence; one outside the
  // list is kept as typed with position -1.
  {"/PLOT-FORMAT=HPGL", 0, {}, {"PLOT-FORMAT"}, ""},
  {"/PLOT-FORMAT=XYZ", 0, {{"PLOT-FORMAT", "XYZ", -1}}, {}, ""},
  // Names that abbreviate several table names, and the "NO" forms.
  {"/N", 1, {}, {"N", "NAME"}, "Cmd.Line: Ambiguous match: /N has been ignored.\n"},
  {"/NOH", 1, {}, {"HEADER"}, "Cmd.Line: Ambiguous match: /NOH has been ignored.\n"},
  {"/NOHEA", 0, {{"HEADER", "NONE", 0}}, {}, ""},
  {"/NOSTATUS", 0, {{"NOSTATUS", std::nullopt, 0}}, {"STATUS"}, ""},
  {"/NOFORCED-EXIT /NONETDEBUG /NOARGFILE",
   0,
   {{"FORCED-EXIT", "OFF", 0}, {"NETDEBUG", "OFF", 0}, {"ARGFILE", std::nullopt, 0}},
   {},
   ""},
  {"/FORCED-EXIT=NO", 0, {{"FORCED-EXIT", "ON", 1}}, {}, ""},
  {"/NOREAD-SUPERELEMENT", 0, {{"READ-SUPERELEMENT", std::nullopt, 0}}, {}, ""},
  // Typed values.
  {"/READ-SUPERELEMENT=2.5",
   1,
   {},
   {"READ-SUPERELEMENT"},
   "Cmd.Line: /READ-SUPERELEMENT(=2.5) must have an integer value.\n"},
  {"/WINDOW-SIZE", 1, {}, {"WINDOW-SIZE"}, "Cmd.Line: /WINDOW-SIZE must have an integer value.\n"},
  {"/EYEDIR-X= 1 /EYEDIR-Z=-2.5d1",
   0,
   {{"EYEDIR-X", "1", 0, 1.0}, {"EYEDIR-Z", "-2.5d1", 0, -25.0}},
   {},
   ""},
  {"/EYEDIR-Y=abc",
   1,
   {},
   {"EYEDIR-Y"},
   "Cmd.Line: /EYEDIR-Y(=abc) must have a numerical value.\n"},
  {"/EYEDIR-Y", 1, {}, {"EYEDIR-Y"}, "Cmd.Line: /EYEDIR-Y must have a numerical value.\n"},
  {"/HEADER", 1, {}, {"HEADER"}, "Cmd.Line: /HEADER must have a value.\n"},
  {"/PREFIX", 0, {{"PREFIX", std::nullopt, 0}}, {}, ""},
  // Quoting keeps slashes and blanks; without quotes a slash starts the next argument.
  {"/PREFIX='C:/my work' /NAME=\"/home/me/args.txt\"",
   0,
   {{"PREFIX", "C:/my work", 0}, {"NAME", "/home/me/args.txt", 0}},
   {},
   ""},
  {"/PREFIX=C:/work", 0, {{"PREFIX", "C:", 0}, {"work", std::nullopt, 0}}, {}, ""},
  {"/PREFIX=\"open to the end", 0, {{"PREFIX", "open to the end", 0}}, {}, ""},
  {"/PREFIX='' /NAME = x", 0, {{"PREFIX", "", 0}, {"NAME", "x", 0}}, {}, ""},
  // A missing value ends the text.
  {"/NAME=", 1, {}, {"NAME"}, "Cmd.Line: Missing value after /NAME= \n"},
  {"/QA=1 /QB= /QC=3", 1, {{"QA", "1", 0}}, {"QB", "QC"}, "Cmd.Line: Missing value after /QB= \n"},
  {"/ /QD=4", 1, {{"QD", "4", 0}}, {}, "Cmd.Line: Missing command line argument after / \n"},
  // The line interface.
  {"-l", 0, {{"INTERFACE", "LINE", 0}}, {}, ""},
  {"-Line", 0, {{"INTERFACE", "LINE", 0}}, {}, ""},
  {"-LINEX -LX",
   2,
   {},
   {"INTERFACE"},
   "Cmd.Line: -LINE must stand by itself.\nCmd.Line: -L must stand by itself.\n"},
  // Positional words: three are kept, the fourth is dropped without a word.
  {"one two/three four",
   0,
   {{"ARG1", "one", 0}, {"ARG2", "two", 0}, {"ARG3", "four", 0}},
   {"ARG4"},
   ""},
  {"a b c d", 0, {{"ARG1", "a", 0}, {"ARG2", "b", 0}, {"ARG3", "c", 0}}, {"ARG4", "d"}, ""},
  // A later argument replaces an earlier one.
  {"/NAME=A /name=B", 0, {{"NAME", "B", 0}}, {}, ""},
  // A name outside the table keeps the spelling it was first typed with.
  {"/foo=1 /FOO=2", 0, {{"foo", "2", 0}}, {}, ""},
  // ARGINFO=NONE silences the errors, which still count.
  {"/ARGINFO=NONE /N /READ-S=x", 2, {{"ARGINFO", "NONE", 0}}, {}, ""},
  // An unknown name is a text argument under the name as typed.
  {"/Run-Mode=batch", 0, {{"Run-Mode", "batch", 0}}, {}, ""},
  // A value outside ARGINFO's list is no error: it is kept as typed and silences the errors
  // after it as NONE does; the error before it is still reported.
  {"/NOH /ARGINFO=WRONG /N /READ-S=x",
   3,
   {{"ARGINFO", "WRONG", -1}},
   {},
   "Cmd.Line: Ambiguous match: /NOH has been ignored.\n"},
};

// A case prints as its argument text, and is named by its number and the letters and digits
// of that text ("3_P_F_H_2" for "/P-F=H-2").
void PrintTo(const ParseCase& c, std::ostream* os)
{
  *os << '"' << c.args << '"';
}

std::string case_name(const ::testing::TestParamInfo<ParseCase>& info)
{
  std::string name = std::to_string(info.index);
  bool gap = true;
  for (const char* p = info.param.args; *p != '\0' && name.size() < 40; ++p) {
    const char ch = *p;
    const bool alnum =
      (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (alnum && gap)
      name += '_';
    if (alnum)
      name += ch;
    gap = !alnum;
  }
  return name;
}

class ParseTable
  : public Cmdline
  , public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseTable, StoresAndReports)
{
  const ParseCase& c = GetParam();
  int n = -99;
  const std::string out = printed([&] { n = shell::ParseArgString(c.args); });
  EXPECT_EQ(n, c.errors);
  EXPECT_EQ(out, c.out);
  for (const Stored& s : c.stored) {
    const ArgEntry* e = shell::find_arg(s.name);
    ASSERT_NE(e, nullptr) << s.name;
    EXPECT_EQ(e->name, s.name);
    EXPECT_EQ(e->text, s.text) << s.name;
    EXPECT_EQ(e->ival, s.ival) << s.name;
    EXPECT_DOUBLE_EQ(e->rval, s.rval) << s.name;
  }
  for (const char* name : c.none)
    EXPECT_EQ(shell::find_arg(name), nullptr) << name;
}

INSTANTIATE_TEST_SUITE_P(Arguments, ParseTable, ::testing::ValuesIn(PARSE_CASES), case_name);

TEST_F(Cmdline, BlankTextsAreNoArguments)
{
  EXPECT_EQ(shell::ParseArgString(""), -1);
  EXPECT_EQ(shell::ParseArgString(" \t "), -1);
  EXPECT_EQ(shell::ParseCommandLine(""), -1); // the padded text is still all blank
  EXPECT_EQ(shell::arg_count(), 0);
}

TEST_F(Cmdline, CommandLineSummarisesItsErrors)
{
  EXPECT_EQ(printed([] { shell::ParseCommandLine("/N"); }),
            "Cmd.Line: Ambiguous match: /N has been ignored.\n"
            "Cmd.Line: 1 error in parsing of command line arguments.\n");
  EXPECT_EQ(printed([] { shell::ParseCommandLine("/N /NOH"); }),
            "Cmd.Line: Ambiguous match: /N has been ignored.\n"
            "Cmd.Line: Ambiguous match: /NOH has been ignored.\n"
            "Cmd.Line: 2 errors in parsing of command line arguments.\n");
  // Nor is the summary written once ARGINFO holds a value outside its list.
  EXPECT_EQ(printed([] { shell::ParseCommandLine("/ARGI=wrong /N"); }), "");
  EXPECT_EQ(shell::arg_message_level(), -1);
}

TEST_F(Cmdline, ProcessStartStringKeepsItsParts)
{
  // The process start puts "/NOHEADER /NAME=" and the program name directly before the user's
  // command line; a command line starting with "/" ends the name.
  shell::ReadArguments("KAVEL", "/NOHEADER /NAME=KAVEL/PREFIX=\"/tmp/a b\" /NAME=RUN1");
  EXPECT_EQ(shell::find_arg("EXECUTABLE")->text, "KAVEL");
  EXPECT_EQ(shell::find_arg("HEADER")->text, "NONE");
  EXPECT_EQ(shell::find_arg("PREFIX")->text, "/tmp/a b");
  EXPECT_EQ(shell::find_arg("NAME")->text, "RUN1"); // the user's wins over the start's
}

TEST_F(Cmdline, StoreHoldsOneHundredNames)
{
  std::string args;
  for (int k = 1; k <= 100; ++k)
    args += " /X" + std::to_string(k) + "=" + std::to_string(k);
  EXPECT_EQ(shell::ParseArgString(args), 0);
  EXPECT_EQ(shell::arg_count(), 100);
  int n = 0;
  const std::string out = printed([&] { n = shell::ParseArgString("/X101=1 /X7=seven"); });
  EXPECT_EQ(n, 1);
  EXPECT_EQ(out, "Cmd.Line: Too many command line arguments. Max 100 allowed.\n");
  EXPECT_EQ(shell::find_arg("X101"), nullptr);
  EXPECT_EQ(shell::find_arg("X7")->text, "seven"); // replacing needs no room
  EXPECT_EQ(shell::arg_count(), 100);
}

TEST_F(Cmdline, SetKnownArgGuards)
{
  EXPECT_EQ(shell::SetKnownArg(34, false, "x"), -1);
  EXPECT_EQ(shell::SetKnownArg(-1, false, "x"), -1);
  EXPECT_EQ(shell::SetKnownArg(22, true, std::nullopt), -1); // EYEDIR-X has no "NO" form
  EXPECT_EQ(shell::arg_count(), 0);
  EXPECT_EQ(printed([] { shell::ParseArgString("/X=1"); }), ""); // the pending text was cleared
  EXPECT_EQ(shell::SetArg("", "x"), 0);
}

TEST_F(Cmdline, EchoAtLevelAll)
{
  shell::ParseArgString("/ARGINFO=ALL");
  EXPECT_EQ(printed([] { shell::ParseArgString("/PREFIX /NAME=X /ab=1 /AB=2"); }),
            "     /PREFIX = (Not specified)\n     /NAME = X\n     /ab = 1\n     /ab = 2\n");
  EXPECT_EQ(shell::arg_message_level(), 2);
}

struct MatchCase {
  std::vector<std::string_view> list;
  std::string_view name;
  int result;
};

TEST(MatchName, Table)
{
  const MatchCase cases[] = {
    {{"READ-SUPERELEMENT", "WRITE-SUPERELEMENT"}, "r-s", 0},
    {{"PLOT-FORMAT", "PRINT-FORMFEED"}, "P-F", -1},
    {{"PLOT-FORMAT", "PRINT-FORMFEED"}, "PR-F", 1},
    {{"AB", "ABC"}, "ab", 0},      // an exact match beats an abbreviation
    {{"AB", "Ab"}, "AB", -1},      // two exact matches
    {{"ABC", "ABD"}, "AB", -1},    // two abbreviations
    {{"ABC"}, "ABCD", -2},         // the entry ends first
    {{"EXIT", "EXPORT"}, "EX", 1}, // EXIT only matches in full
    {{"EXIT", "EXPORT"}, "exit", 0},
    {{"EXIT"}, "EXI", -2},
    {{"A-B"}, "-B", -2},         // a hyphen needs a matched character before it
    {{"AB"}, "A-", -2},          // the entry has no further part
    {{"PLAIN LIST"}, "P-L", -2}, // entries holding a blank take no part-matching
    {{"ABC"}, "", -2},
    {{}, "ABC", -2},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(shell::MatchName(c.list, c.name), c.result) << c.name;
}

TEST(TextConversion, Table)
{
  struct IntCase {
    std::string_view text;
    int ok;
    int value;
  };
  const IntCase ints[] = {
    {"3", 1, 3},
    {"3.0", 1, 3},
    {"3D0", 1, 3},
    {"+4  ", 1, 4},
    {"-7", 1, -7},
    {"2.5", 0, 0},
    {" 3", 0, 0},
    {"", 0, 0},
    {"abc", 0, 0},
    {"3x", 0, 0},
    {"0x10", 0, 0},
    {"2147483646", 1, 2147483646},
    {"2147483647", 0, 0},
    {"-2147483647", 0, 0},
    {"++1", 0, 0},
    {".", 0, 0},
  };
  for (const IntCase& c : ints) {
    int v = -99;
    EXPECT_EQ(shell::TextToInt(c.text, v), c.ok) << c.text;
    if (c.ok == 1) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  double r = 0.0;
  EXPECT_EQ(shell::TextToReal("1.5d3", r), 1);
  EXPECT_DOUBLE_EQ(r, 1500.0);
  EXPECT_EQ(shell::TextToReal(".5", r), 1);
  EXPECT_DOUBLE_EQ(r, 0.5);
  EXPECT_EQ(shell::TextToReal("1e400", r), 0); // outside the range of a double
  EXPECT_EQ(shell::TextToReal("-1.7976931348623159e308", r), 0);
  EXPECT_EQ(shell::TextToReal("1e-400", r), 1); // too small for a double: a valid zero
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(shell::TextToReal("-inf", r), 0);
  EXPECT_EQ(shell::TextToReal("nan", r), 0);
}

TEST(NoCase, Comparisons)
{
  EXPECT_EQ(shell::EqualNoCase("Kavel", "KAVEL"), 1);
  EXPECT_EQ(shell::EqualNoCase("KAVEL", "KAVE"), 0);
  EXPECT_EQ(shell::PrefixEqualNoCase("-line", "-LINEX", 5), 1);
  EXPECT_EQ(shell::PrefixEqualNoCase("-LI", "-LINE", 5), 0); // one ends before n, the other not
  EXPECT_EQ(shell::PrefixEqualNoCase("-LI", "-li", 5), 1);
}

TEST_F(Cmdline, ArgvalStatuses)
{
  shell::ParseArgString("/PREFIX=abcdefghijkl /NAME /ARG1=x /ARG2=y");
  platform::FixedText<8> v;
  int ierr = 99;
  shell::ARGVAL("PREFIX   ", v.chars(), ierr);
  EXPECT_EQ(ierr, -4);
  EXPECT_EQ(v.view(), "abcdefgh");
  shell::ARGVAL("NAME", v.chars(), ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(v.view(), "        ");
  shell::ARGVAL("MISSING", v.chars(), ierr);
  EXPECT_EQ(ierr, 1);
  shell::ARGVAL("ARG", v.chars(), ierr);
  EXPECT_EQ(ierr, 2);
  shell::ARGVAL("ARG2", v.chars(), ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(v.view(), "y       ");
  shell::ARGVAL("PRE", v.chars(), ierr); // stored names may be abbreviated too
  EXPECT_EQ(ierr, -4);
}

TEST_F(Cmdline, IsbtchTable)
{
  const std::pair<const char*, bool> cases[] = {
    {"/RUN-MODE=batch", true},
    {"/RUN-MODE=BATCH", true},
    {"/RUN-MODE=BATCHES", false},
    {"/RUN-MODE=BAT", false},
    {"/OTHER=BATCH", false},
    {"/RUN=BATCH", false},
  };
  for (const auto& [args, batch] : cases) {
    shell::reset();
    shell::ParseArgString(args);
    EXPECT_EQ(shell::ISBTCH(), batch) << args;
  }
  shell::reset();
  EXPECT_FALSE(shell::ISBTCH());
  shell::ParseArgString("/RUN-MODE=BATCH");
  EXPECT_FALSE(shell::ISBTCH()); // the first answer holds for the run
}

// The argument file in a fresh folder.
class ArgFile : public Cmdline {
protected:
  void SetUp() override
  {
    Cmdline::SetUp();
    file_ = (dir_ / "my args.txt").string();
  }
  void write(const std::string& text) { std::ofstream(file_) << text; }
  test_support::ScratchDir dir_{"cmdline"};
  std::string file_;
};

TEST_F(ArgFile, SectionsAndPrecedence)
{
  write("/PREFIX=before-any-section\n"
        "[OTHER]\n"
        "PREFIX=other-program\n"
        "   [kavel] trailing text\n"
        "\n"
        "PREFIX=from-file /INPUT-FILE='in put.inp'\n"
        "NAME=from-file\n"
        "  /COMPANY-NAME=\"A B\"\n"
        "[NOSECTION\n"
        "STATUS=OLD\n"
        "[Torva]\n"
        "ARGINFO=NONE\n"
        "N\n");
  std::string out = printed(
    [&] { shell::ReadArguments("KAVEL", "/NAME=cmd /ARGI=ERROR /ARGFILE=\"" + file_ + "\""); });
  EXPECT_EQ(shell::find_arg("PREFIX")->text, "from-file");
  EXPECT_EQ(shell::find_arg("INPUT-FILE")->text, "in put.inp");
  EXPECT_EQ(shell::find_arg("COMPANY-NAME")->text, "A B");
  EXPECT_EQ(shell::find_arg("NAME")->text, "cmd"); // the command line wins
  EXPECT_EQ(shell::find_arg("STATUS"), nullptr);   // "[NOSECTION" names no section of ours
  // ARGINFO from the file is not stored over the command line's, but sets the level.
  EXPECT_EQ(shell::find_arg("ARGINFO")->text, "ERROR");
  EXPECT_EQ(shell::arg_message_level(), 0);
  EXPECT_EQ(out, ""); // the bad line came after ARGINFO=NONE
  // After the file the command line's rule holds again: later arguments replace.
  shell::ParseArgString("/PREFIX=again");
  EXPECT_EQ(shell::find_arg("PREFIX")->text, "again");
}

TEST_F(ArgFile, BadLinesAreReported)
{
  write("[KAVEL]\nN\nREAD-SUPERELEMENT=x\n");
  shell::ParseArgString("/ARGFILE='" + file_ + "'");
  int n = 0;
  const std::string out = printed([&] { n = shell::ReadArgFile("KAVEL"); });
  EXPECT_EQ(n, 2);
  EXPECT_EQ(out,
            "Cmd.Line: Ambiguous match: /N has been ignored.\n"
            "Cmd.Line: Cannot interpret: N\n"
            "Cmd.Line: /READ-SUPERELEMENT(=x) must have an integer value.\n"
            "Cmd.Line: Cannot interpret: READ-SUPERELEMENT=x\n");
}

TEST_F(ArgFile, MissingFileIsReportedOnlyAtLevelAll)
{
  const std::string missing = (dir_ / "none.txt").string();
  shell::ParseArgString("/ARGFILE=\"" + missing + "\"");
  EXPECT_EQ(printed([] { EXPECT_EQ(shell::ReadArgFile("KAVEL"), -1); }), "");
  shell::ParseArgString("/ARGINFO=ALL");
  EXPECT_EQ(printed([] { EXPECT_EQ(shell::ReadArgFile("KAVEL"), -1); }),
            "Arg. file :  " + missing + " not found\n");
  shell::reset();
  EXPECT_EQ(shell::ReadArgFile("KAVEL"), -1); // no ARGFILE at all
}

// An argument file is read to 10000 pieces at most: an endless source (/dev/zero has no line
// ends, and its pieces of NULs are empty lines) must not hold the run before it has begun.
TEST_F(ArgFile, ReadingStopsAfterTenThousandLines)
{
  std::string text = "[KAVEL]\n";
  for (int k = 2; k < 10000; ++k)
    text += "\n";
  text += "QA=1\n"; // line 10000: read
  text += "QB=2\n"; // line 10001: not read
  write(text);
  shell::ParseArgString("/ARGFILE='" + file_ + "'");
  int n = 0;
  std::string out = printed([&] { n = shell::ReadArgFile("KAVEL"); });
  ASSERT_EQ(n, 1); // else /dev/zero below would be read for ever
  EXPECT_EQ(
    out, "Cmd.Line: Arg. file :  " + file_ + " has more than 10000 lines; the rest is not read.\n");
  EXPECT_EQ(shell::find_arg("QA")->text, "1");
  EXPECT_EQ(shell::find_arg("QB"), nullptr);

  shell::reset();
  shell::ParseArgString("/ARGFILE='/dev/zero'");
  out = printed([&] { n = shell::ReadArgFile("KAVEL"); });
  EXPECT_EQ(n, 1);
  EXPECT_EQ(out,
            "Cmd.Line: Arg. file :  /dev/zero has more than 10000 lines; the rest is not read.\n");
}

TEST_F(ArgFile, LongLinesAreSplit)
{
  // A line of more than 255 characters is read as several lines.
  write("[KAVEL]\nPREFIX=" + std::string(248, 'p') + "NAME=tail\n");
  shell::ParseArgString("/ARGINFO=NONE /ARGFILE='" + file_ + "'");
  shell::ReadArgFile("KAVEL");
  EXPECT_EQ(shell::find_arg("PREFIX")->text, std::string(248, 'p'));
  EXPECT_EQ(shell::find_arg("NAME")->text, "tail");
}

} // namespace

} // namespace shell_cmdline_test
