// format_control_test.cpp: the control side of the format engine: records made by '/', groups
// and reversion, exhausted item lists and ':', positioning by X and T, literals, malformed
// format strings, type mismatches and formats that would loop for ever.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recio.h"

namespace platform_format_control_test {

namespace {

using platform::out_items;
using platform::OutItem;
namespace ios = platform::ios;

struct RecordsCase {
  const char* fmt;
  std::vector<OutItem> items;
  std::vector<std::string> expected;
  const char* why;
};

void run_table(const std::vector<RecordsCase>& table)
{
  for (const RecordsCase& c : table) {
    SCOPED_TRACE(std::string(c.fmt) + ": " + c.why);
    std::vector<std::string> recs;
    EXPECT_EQ(platform::format_records(c.fmt, c.items, recs), 0);
    EXPECT_EQ(recs, c.expected);
  }
}

TEST(FormatControl, RecordsGroupsAndReversion)
{
  run_table({
    {"(2(I5,2X),/,A)", out_items(1, 2, "abc"), {"    1      2", "abc"}, "'/' ends a record"},
    {"(I5,/)", out_items(5), {"    5", ""}, "a trailing '/' gives an empty record"},
    {"(I5,//)", out_items(5), {"    5", "", ""}, "two trailing slashes"},
    {"(/,I5)", out_items(5), {"", "    5"}, "a leading slash"},
    {"(I2,3/I2)", out_items(1, 2), {" 1", "", "", " 2"}, "repeated slash"},
    {"()", {}, {""}, "an empty format makes one empty record"},
    {"(' TITLE')", {}, {" TITLE"}, "no items: up to the end"},
    {"(I2,' X',I2,' Y')", out_items(1), {" 1 X"}, "items run out at the next data descriptor"},
    {"(I2,:,' X',I2)", out_items(1), {" 1"}, "':' stops when no items remain"},
    {"(I2,:,' X',I2)", out_items(1, 2), {" 1 X 2"}, "':' with items left goes on"},
    {"(I2,I2)", out_items(1, 2, 3), {" 1 2", " 3"}, "reversion to the start without groups"},
    {"(I3,(1X,I2))", out_items(1, 2, 3, 4), {"  1  2", "  3", "  4"}, "to the last group"},
    {"('A',2(I2),'B')",
     out_items(1, 2, 3, 4, 5),
     {"A 1 2B", " 3 4B", " 5"},
     "reversion keeps the group's repeat count"},
    {"(I1,(I1),(2(I1),'|'))",
     out_items(1, 2, 3, 4, 5, 6, 7),
     {"1234|", "56|", "7"},
     "the last top-level group, not a nested one"},
    {"(F6.1,1P)", out_items(2.0, 3.0), {"   2.0", "  30.0"}, "kP lasts across reversion"},
    {"(I3,SP)", out_items(1, 2), {"  1", " +2"}, "so does the sign mode"},
    {"(3('-'))", {}, {"---"}, "a repeated group of a literal"},
    {"(2'=')", {}, {"=="}, "a repeated literal"},
    {"('IT''S',\"A\"\"B\")", {}, {"IT'SA\"B"}, "doubled quotes"},
    {"( 1x , i 3 ,f6 . 2 , a )", out_items(7, 1.5, "z"), {"   7  1.50z"}, "blanks and case"},
  });
}

TEST(FormatControl, Positioning)
{
  run_table({
    {"('A',5X)", {}, {"A"}, "X at the end adds no trailing blanks"},
    {"('A',T20)", {}, {"A"}, "nor does T"},
    {"(5X,'A')", {}, {"     A"}, "a later item fills the gap with blanks"},
    {"('A',TR3,'B')", {}, {"A   B"}, "TR"},
    {"(I5,T2,'ab')", out_items(12345), {"1ab45"}, "T backwards lets later output overwrite"},
    {"('ABC',TL2,'x')", {}, {"AxC"}, "TL"},
    {"('AB',TL9,'x')", {}, {"xB"}, "TL stops at the first column"},
    {"(T10,'X',T1,'Y')", {}, {"Y        X"}, "T in any order"},
    {"(300X,A)", out_items("Z"), {std::string(300, ' ') + "Z"}, "records longer than 255"},
  });
}

TEST(FormatControl, MalformedFormatsAreSyntaxErrors)
{
  const char* bad[] = {
    "",
    "I5",
    "(I5",
    "I5)",
    "(I5))",
    "(I5)X",
    "(I5,)",
    "(,I5)",
    "(I5,,I5)",
    "(I)",
    "(I0)",
    "(F5)",
    "(F5.)",
    "(F.2)",
    "(E10.4E)",
    "(E10.4E0)",
    "(D10.4E2)",
    "(G10)",
    "(L)",
    "(A0)",
    "(0I5)",
    "(0(I5))",
    "(Q5)",
    "(3HABC)",
    "('abc)",
    "(\"abc')",
    "(P)",
    "(-5X)",
    "(+I5)",
    "(T)",
    "(T0)",
    "(TL)",
    "(2T5)",
    "(B)",
    "(BX)",
    "(2BN)",
    "(2SP)",
    "(I5 2X)",
    "(I99999999)",
    "(F10.3F5.1)",
    "(2(I5)",
    "(I5))(",
    "(1X,(I2)))",
    "(\x01)",
    "(\xff)",
    "(I5\0)",
    "((((((((((((((((((((((((((((((((("
    "(((((((((((((((((((((((((((((((((((((((I1)))))))))))))))))))))))))))))))))))))))))"
    "))))))))))))))))))))))))))",
    "(1000000(1000000(1000000SP)))",
  };
  for (const char* f : bad) {
    SCOPED_TRACE(f);
    EXPECT_EQ(platform::check_format(f), ios::FORMAT_SYNTAX);
    std::vector<std::string> recs;
    EXPECT_EQ(platform::format_records(f, out_items(1), recs), ios::FORMAT_SYNTAX);
    EXPECT_TRUE(recs.empty());
    int i = 0;
    EXPECT_EQ(platform::read_internal("    1", f, i), ios::FORMAT_SYNTAX);
  }
  // An embedded NUL is a character like any other.
  EXPECT_EQ(platform::check_format(std::string_view("(I5\0)", 5)), ios::FORMAT_SYNTAX);
  for (const char* f : {"(1P3E12.4)",
                        "(-1PE12.4)",
                        "(+2P,F5.1)",
                        "(1X'A'/'B':I2)",
                        "(A,2/)",
                        "(BN,BZ,SP,SS,S,T1,TL1,TR1,X)",
                        "(E10.4E2,G10.3E3,I5.2,L1,A,A5,D9.2)"}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(platform::check_format(f), 0);
  }
}

// Random strings over the format alphabet: whatever the bytes, each call returns a status and
// neither crashes nor hangs (run under the sanitizers too).
TEST(FormatControl, RandomFormatStringsNeverCrash)
{
  const std::string alphabet = "()((IFEDGLAXTPBNZS:/,,..''\"0123456789999 +-H";
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 24);
  const auto items = out_items(1, 2.5, 3.5f, true, "text", -4);
  int valid = 0;
  for (int n = 0; n < 4000; ++n) {
    std::string f = "(";
    for (int k = length(rng); k > 0; --k)
      f.push_back(alphabet[pick(rng)]);
    if (n % 2 == 0)
      f.push_back(')');
    const int st = platform::check_format(f);
    ASSERT_TRUE(st == 0 || st == ios::FORMAT_SYNTAX) << f;
    if (st != 0)
      continue;
    ++valid;
    std::vector<std::string> recs;
    platform::format_records(f, items, recs);
    int i = 0;
    double d = 0.0;
    platform::FixedText<8> t;
    bool l = false;
    platform::read_internal("  12 3.5 T ABC     7 ", f, i, d, t, l);
  }
  EXPECT_GT(valid, 100); // the test exercised the engine, not only the parser
}

TEST(FormatControl, TypeMismatch)
{
  struct Case {
    const char* fmt;
    std::vector<OutItem> items;
  };
  const Case cases[] = {
    {"(I5)", out_items(1.5)},
    {"(I5)", out_items("12")},
    {"(F5.1)", out_items(1)},
    {"(E9.2)", out_items(true)},
    {"(D9.2)", out_items("x")},
    {"(A)", out_items(1)},
    {"(A3)", out_items(1.0f)},
    {"(L1)", out_items(1)},
    {"(L1)", out_items("T")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmt);
    std::vector<std::string> recs;
    EXPECT_EQ(platform::format_records(c.fmt, c.items, recs), ios::FORMAT_TYPE_MISMATCH);
  }
  // The records made before the mismatch are kept.
  std::vector<std::string> recs;
  EXPECT_EQ(platform::format_records("(I2,/,'X',I2)", out_items(1, 2.0), recs),
            ios::FORMAT_TYPE_MISMATCH);
  EXPECT_EQ(recs, (std::vector<std::string>{" 1", "X"}));
}

TEST(FormatControl, FormatWithoutDataDescriptorForItemsIsAnInfiniteLoop)
{
  for (const char* f : {"('X')", "()", "(I2,(1X))", "(I1,(:))"}) {
    SCOPED_TRACE(f);
    std::vector<std::string> recs;
    EXPECT_EQ(platform::format_records(f, out_items(1, 2), recs), ios::INFINITE_FORMAT_LOOP);
  }
  // On input the pass that edits nothing is found before any further record is read.
  const std::string three = "  1  2  3";
  for (const char* f : {"('X')", "(I3,(1X))"}) {
    SCOPED_TRACE(f);
    int i = 0;
    int j = 0;
    EXPECT_EQ(platform::read_internal_items(three, 3, f, platform::in_items(i, j)),
              ios::INFINITE_FORMAT_LOOP);
  }
}

// Positions far beyond any record stop the transfer with a status instead of exhausting memory.
TEST(FormatControl, HugeLayoutsStopWithAStatus)
{
  std::vector<std::string> recs;
  EXPECT_EQ(platform::format_records("(100(1000000X),'A')", {}, recs), ios::RECORD_OVERFLOW);
  int i = 0;
  EXPECT_EQ(platform::read_internal("1", "(100(1000000X),I1)", i), ios::TOO_MUCH_DATA);

  // Literals count as much as X: 200000 copies of 100 characters pass the record limit, and the
  // transfer stops there instead of leaving the text out and editing on as if all were well.
  const std::string lit = "(200000('" + std::string(100, 'x') + "'),I2)";
  recs.clear();
  EXPECT_EQ(platform::format_records(lit, out_items(7), recs), ios::RECORD_OVERFLOW);
  ASSERT_EQ(recs.size(), 1U);
  EXPECT_EQ(recs[0].find('7'), std::string::npos); // the item after the literals is not edited
  i = -1;
  EXPECT_EQ(platform::read_internal(" 5", lit, i), ios::TOO_MUCH_DATA);
  EXPECT_EQ(i, -1);
}

} // namespace

} // namespace platform_format_control_test
