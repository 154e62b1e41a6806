// charutil_test.cpp: the character routines on fixed-length texts.
#include "shell/charutil.h"

#include <array>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace shell_charutil_test {

namespace {

using platform::FixedText;

TEST(CharutilLengths, TrimmedLengthAndFirstPositionIgnoreBlanksAndNuls)
{
  const std::string nul_blank("  \0 \0", 5);
  EXPECT_EQ(shell::LENTRM(nul_blank), 0);
  EXPECT_EQ(shell::LENSTR(""), 0);
  EXPECT_EQ(shell::LENTRM(std::string("AB \0", 4)), 2);
  EXPECT_EQ(shell::NBLPOS(nul_blank), -1);
  EXPECT_EQ(shell::FIRSTC(nul_blank), 6); // length + 1 when there is none
  EXPECT_EQ(shell::NBLPOS(std::string(" \0X ", 4)), 3);
  EXPECT_EQ(shell::FIRSTC(std::string(" \0X ", 4)), 3);
}

TEST(CharutilUpcase, OnlyTheFirstNCharactersAndOnlyAsciiLetters)
{
  FixedText<8> t("ab-cd{z}");
  shell::UPCASE(t, 4);
  EXPECT_EQ(t.view(), "AB-Cd{z}");
  shell::UPCASE(t, 99); // N past the end stops at the text's length
  EXPECT_EQ(t.view(), "AB-CD{Z}");
}

TEST(CharutilGettok, TokensBetweenRunsOfDelimiters)
{
  const std::string_view text = "  AB  CD EF"; // 11 characters
  FixedText<4> tok("XXXX");
  int ierr = 99;
  shell::GETTOK(text, 2, " ", tok, ierr);
  EXPECT_EQ(tok.view(), "CD  ");
  EXPECT_EQ(ierr, 0);
  shell::GETTOK(text, 3, " ", tok, ierr);
  EXPECT_EQ(tok.view(), "EF  "); // the last token runs to the end of the text
  shell::GETTOK(text, 4, " ", tok, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(tok.view(), "    ");
  shell::GETTOK(text, 0, " ", tok, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(tok.view(), "    ");

  // A longer delimiter; a token longer than TOKEN is cut.
  FixedText<3> t3;
  shell::GETTOK("ALPHA::BETA::::GAMMA", 3, "::", t3, ierr);
  EXPECT_EQ(t3.view(), "GAM");
  EXPECT_EQ(ierr, 0);
}

struct LstwrdCase {
  const char* op;
  const char* line; // 20 characters
  int k;
  const char* value_in;
  const char* line_out;
  const char* value_out;
};
const LstwrdCase LSTWRD_CASES[] = {
  {"GET", "KEY ALPHA  BETA     ", 1, "", "KEY ALPHA  BETA     ", "ALPHA"},
  {"GET", "KEY ALPHA  BETA     ", 2, "", "KEY ALPHA  BETA     ", "BETA"},
  {"GET", "KEY ALPHA  BETA     ", 3, "OLD", "KEY ALPHA  BETA     ", ""}, // past the last word
  {"PUT", "KEY ALPHA  BETA     ", 1, "NEW", "KEY NEW             ", "NEW"},
  {"PUT", "KEY ALPHA  BETA     ", 2, "X", "KEY ALPHA  X        ", "X"},
  {"PUT", "KEY ALPHA           ", 3, "V", "KEY ALPHA , V       ", "V"}, // one word missing
  {"PUT", "KEY ALPHA           ", 4, "V", "KEY ALPHA , , V     ", "V"},
  // A word without a blank after it inside the line stops the walk: nothing is done.
  {"GET", "KEY ABCDEFGHIJKLMNOP", 2, "OLD", "KEY ABCDEFGHIJKLMNOP", "OLD"},
  {"PUT", "KEY ABCDEFGHIJKLMNOP", 2, "V", "KEY ABCDEFGHIJKLMNOP", "V"},
};

TEST(CharutilLstwrd, GetAndPutWordKPlusOne)
{
  for (const LstwrdCase& c : LSTWRD_CASES) {
    FixedText<20> line(c.line);
    FixedText<8> value(c.value_in);
    shell::LSTWRD(c.op, line, c.k, value);
    EXPECT_EQ(line.view(), std::string_view(c.line_out)) << c.op << " K=" << c.k << " " << c.line;
    EXPECT_EQ(value, std::string_view(c.value_out)) << c.op << " K=" << c.k << " " << c.line;
  }
}

struct StredtCase {
  const char* text; // 10 characters
  const char* code;
  const char* result;
};
const StredtCase STREDT_CASES[] = {
  {"ab Cd-1 x ", "UPPER", "AB CD-1 X "},
  {"AB Cd-1 X ", "LOWER", "ab cd-1 x "},
  {"   ABC D  ", "LEFT", "ABC D     "},
  {"  ABC D   ", "RIGHT", "     ABC D"},
  {"ABC       ", "C", "   ABC    "},
  {"ABC       ", "CENTREL", "    ABC   "}, // odd slack: one more to the left with "L" seventh
  {"ABCD      ", "CENTREL", "   ABCD   "}, // even slack: no difference
  {"WAVE DATA ", "INITIAL", "Wave Data "},
  {"Wave DATA ", "INITIAL", "Wave DATA "}, // holds lower case: unchanged
  {" A B  C   ", "+H", " A-B--C   "},
  {"-A-B--C-  ", "-H", "-A B  C-  "},
  {"\tA\tB     ", "-T", " A B      "},
  {"A.B,C.D   ", "X:.,", "ABCD      "},
  {"A B C     ", "X: ", "ABC       "}, // the blank of CODE removes blanks
  {"ABC       ", "QQ", "ABC       "},
  {"          ", "C", "          "}, // blank text: nothing to move
};

TEST(CharutilStredt, EditCodes)
{
  for (const StredtCase& c : STREDT_CASES) {
    FixedText<10> t(c.text);
    shell::STREDT(t, c.code);
    EXPECT_EQ(t.view(), std::string_view(c.result))
      << "code " << c.code << " on [" << c.text << "]";
  }
}

TEST(CharutilAbbmat, AbbreviationsExactMatchesAndAmbiguity)
{
  const std::array<std::string_view, 2> put_punch = {"PUT", "PUNCH"};
  EXPECT_EQ(shell::ABBMAT("PU", put_punch, 2), -2);
  EXPECT_EQ(shell::ABBMAT("PUT", put_punch, 2), 1);
  EXPECT_EQ(shell::ABBMAT("pun", put_punch, 2), 2); // case ignored
  EXPECT_EQ(shell::ABBMAT("PX", put_punch, 2), 0);

  const std::array<std::string_view, 2> put_get = {"PUT     ", "GET     "};
  EXPECT_EQ(shell::ABBMAT("PUTS", put_get, 2), 1); // a longer word matches the shorter entry

  // An exact entry wins over earlier abbreviation matches.
  const std::array<std::string_view, 3> exact = {"ALLOW", "ALL", "ALLOT"};
  EXPECT_EQ(shell::ABBMAT("ALL", exact, 3), 2);
  // ALLO abbreviates ALLOW and ALLOT and, as the longer word, also matches ALL.
  EXPECT_EQ(shell::ABBMAT("ALLO", exact, 3), -3);

  // "-" in the word skips to the next "-" of the entry.
  const std::array<std::string_view, 3> hyph = {"RUN-MODE", "RUN-LENGTH", "READ-ONLY"};
  EXPECT_EQ(shell::ABBMAT("R-M", hyph, 3), 1);
  EXPECT_EQ(shell::ABBMAT("R-L", hyph, 3), 2);
  EXPECT_EQ(shell::ABBMAT("RU-O", hyph, 3), 0);

  // Only N entries count; a blank word matches only a blank entry.
  EXPECT_EQ(shell::ABBMAT("PUN", put_punch, 1), 0);
  const std::array<std::string_view, 2> with_blank = {"GET", "   "};
  EXPECT_EQ(shell::ABBMAT("  ", with_blank, 2), 2);
  EXPECT_EQ(shell::ABBMAT("  ", put_punch, 2), 0);
}

struct InttxtCase {
  int ival;
  const char* code;
  int width;
  const char* text; // 8 characters
  int nchar;
};
const InttxtCase INTTXT_CASES[] = {
  {.ival = 7, .code = "Z", .width = 3, .text = "007     ", .nchar = 3},
  {.ival = -42, .code = "Z", .width = 6, .text = "-00042  ", .nchar = 6},
  {.ival = 42, .code = "R", .width = 5, .text = "   42   ", .nchar = 5},
  {.ival = -42, .code = "C", .width = 7, .text = "  -42   ", .nchar = 7},
  {.ival = 123, .code = "Left", .width = 5, .text = "123     ", .nchar = 3},
  // The number is cut at the text's length.
  {.ival = -2147483647, .code = "L", .width = 0, .text = "-2147483", .nchar = 11},
  {.ival = 5, .code = "z", .width = 4, .text = "5       ", .nchar = 1}, // codes are upper case only
};

TEST(CharutilInttxt, PlacementCodes)
{
  for (const InttxtCase& c : INTTXT_CASES) {
    FixedText<8> t("????????");
    int nchar = -1;
    shell::INTTXT(c.ival, c.code, t, c.width, nchar);
    EXPECT_EQ(t.view(), std::string_view(c.text)) << c.ival << " " << c.code;
    EXPECT_EQ(nchar, c.nchar) << c.ival << " " << c.code;
  }
}

struct NumberCase {
  const char* text;
  double value;
  int ierr;
};
const NumberCase TXTREA_CASES[] = {
  {"12", 12.0, 0},
  {"12.5   ", 12.5, 0},
  {"1.5E3", 1500.0, 0},
  {"1.5D3", 1500.0, 0},
  {"-0.25", -0.25, 0},
  {"     ", 0.0, 0},
  {"ABC", 0.0, -3},
  {"", 0.0, 0},
};

TEST(CharutilTxtrea, AcceptedFormsAndErrors)
{
  for (const NumberCase& c : TXTREA_CASES) {
    int ierr = 99;
    EXPECT_EQ(shell::TXTREA(c.text, ierr), c.value) << c.text;
    EXPECT_EQ(ierr, c.ierr) << c.text;
  }
  // A text with a digit that is no number: the read's error number, value 0.
  int ierr = 0;
  EXPECT_EQ(shell::TXTREA("1X2", ierr), 0.0);
  EXPECT_GT(ierr, 0);
}

TEST(CharutilTxtint, TruncationRangeAndErrors)
{
  struct Case {
    const char* text;
    int value;
    int ierr;
  };
  const Case cases[] = {
    {"3.7", 3, -2},
    {"-3.7", -3, -2},
    {"42", 42, 0},
    {"1E10", 2147483647, -1},
    {"-1E10", -2147483647, -1},
    {"2147483647", 2147483647, 0},
    {"ABC", 0, -3},
  };
  for (const Case& c : cases) {
    int ierr = 99;
    EXPECT_EQ(shell::TXTINT(c.text, ierr), c.value) << c.text;
    EXPECT_EQ(ierr, c.ierr) << c.text;
  }
}

} // namespace

} // namespace shell_charutil_test
