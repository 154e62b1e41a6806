// format_input_test.cpp: input editing of the format engine: implied decimals, blanks, exponent
// forms, what is no number, integer and logical fields, texts, and records taken from a source
// at '/' and reversion.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recio.h"

namespace platform_format_input_test {

namespace {

namespace ios = platform::ios;
using platform::in_items;

// Reads ITEMS by FMT from RECORDS in turn; END_OF_FILE after the last.
int scan(const char* fmt,
         const std::vector<std::string>& records,
         const std::vector<platform::InItem>& items)
{
  std::size_t next = 0;
  return platform::scan_records(fmt, items, [&](std::string& REC) {
    if (next >= records.size())
      return ios::END_OF_FILE;
    REC = records[next++];
    return 0;
  });
}

struct RealCase {
  const char* fmt;
  const char* field;
  double value;
  const char* why;
};

TEST(FormatInput, Reals)
{
  const RealCase cases[] = {
    {"(F5.2)", "   12", 0.12, "no point: scaled by 10^-d"},
    {"(E10.2)", "        12", 0.12, "the same for E"},
    {"(F5.2)", "  1.5", 1.5, "a point overrides d"},
    {"(F6.0)", "1.5+3", 1500.0, "exponent as a bare sign"},
    {"(F6.0)", "1.5-3", 0.0015, "negative bare-sign exponent"},
    {"(F6.0)", "1.5E3", 1500.0, "E"},
    {"(F6.0)", "1.5d3", 1500.0, "lower-case D"},
    {"(F8.0)", "-1.5e-03", -0.0015, "signed mantissa and exponent"},
    {"(F8.3)", "15E2", 1.5, "implied decimals with an exponent: 0.015E2"},
    {"(F6.0)", " 1 2 3", 123.0, "blanks inside ignored (BN)"},
    {"(F5.1)", "     ", 0.0, "an all-blank field is zero"},
    {"(F10.2)", "  12", 0.12, "columns beyond the record read as blanks"},
    {"(BZ,F6.2)", "  12  ", 12.0, "BZ: trailing blanks are zeros, 1200 scaled by 10^-2"},
    {"(BZ,F5.0)", " 1 2 ", 1020.0, "BZ: inner blanks too"},
    {"(BZ,BN,F5.0)", " 1 2 ", 12.0, "BN restores the default"},
    {"(2P,F6.0)", "   150", 1.5, "kP scales input without exponent by 10^-k"},
    {"(2P,F8.0)", "   1.5E2", 150.0, "not input with one"},
    {"(F4.0)", "+5", 5.0, "plus sign"},
    {"(F3.0)", " .5", 0.5, "no digit before the point"},
    {"(F3.0)", " 5.", 5.0, "no digit after it"},
    {"(F3.1)", "-0", 0.0, "minus zero"},
    {"(G10.3)", "  2.5", 2.5, "G reads a real as F"},
    {"(D10.3)", "  2.5D1", 25.0, "D"},
    {"(F40.0)", "0.1000000000000000055511151231257827021", 0.1, "long mantissa"},
    {"(F8.0)", "1E-999", 0.0, "underflow reads as zero"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(std::string(c.fmt) + " '" + c.field + "': " + c.why);
    double v = -99.0;
    EXPECT_EQ(scan(c.fmt, {c.field}, in_items(v)), 0);
    EXPECT_EQ(v, c.value);
  }
  // A REAL4 is rounded once, from the decimal text, to single precision.
  float f = 0.0f;
  EXPECT_EQ(scan("(F20.0)", {"0.100000001490116119"}, in_items(f)), 0);
  EXPECT_EQ(f, 0.1f);
}

// Card handlers tell a name from a number by the status of reading it as a number.
TEST(FormatInput, WhatIsNoNumberIsAConversionError)
{
  const char* fields[] = {"SET",
                          "1.5X",
                          "1,5",
                          "INF",
                          "NAN",
                          "-inf",
                          "0x1A",
                          "+",
                          "-",
                          ".",
                          "+.",
                          "1.5E",
                          "1.5E+",
                          "1.2.3",
                          "1-",
                          "E5",
                          "1e5e",
                          "--1",
                          "1 .5 ,"};
  for (const char* fld : fields) {
    SCOPED_TRACE(fld);
    double v = 42.0;
    EXPECT_EQ(scan("(F10.0)", {fld}, in_items(v)), ios::INPUT_CONVERSION);
    EXPECT_EQ(v, 42.0); // left as it was
  }
  double d = 0.0;
  EXPECT_EQ(scan("(F8.0)", {"1E999"}, in_items(d)), ios::INPUT_CONVERSION); // overflow
  float f = 0.0f;
  EXPECT_EQ(scan("(F8.0)", {"1E39"}, in_items(f)), ios::INPUT_CONVERSION); // beyond REAL4
}

TEST(FormatInput, Integers)
{
  struct Case {
    const char* fmt;
    const char* field;
    int status;
    int value;
  };
  const Case cases[] = {
    {"(I5)", " 1234", 0, 1234},
    {"(I5)", "  -12", 0, -12},
    {"(I5)", "     ", 0, 0},
    {"(I5)", "1 2  ", 0, 12},
    {"(BZ,I5)", "1 2  ", 0, 10200},
    {"(I11)", "-2147483648", 0, std::numeric_limits<int>::min()},
    {"(G5.1)", "   42", 0, 42},
    {"(I5)", "  1.5", ios::INPUT_CONVERSION, -1},
    {"(I5)", "  12X", ios::INPUT_CONVERSION, -1},
    {"(I5)", "1E2", ios::INPUT_CONVERSION, -1},
    {"(I5)", "   -", ios::INPUT_CONVERSION, -1},
    {"(I10)", "2147483648", ios::INPUT_CONVERSION, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fmt) + " '" + c.field + "'");
    int v = -1;
    EXPECT_EQ(scan(c.fmt, {c.field}, in_items(v)), c.status);
    EXPECT_EQ(v, c.value);
  }
  std::int64_t big = 0;
  EXPECT_EQ(scan("(I20)", {" 9223372036854775807"}, in_items(big)), 0);
  EXPECT_EQ(big, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(scan("(I20)", {" 9223372036854775808"}, in_items(big)), ios::INPUT_CONVERSION);
}

TEST(FormatInput, LogicalsAndTexts)
{
  bool a = false;
  bool b = true;
  bool c = false;
  EXPECT_EQ(scan("(L2,L8,L3)", {" T .FALSE. tx"}, in_items(a, b, c)), 0);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(c);
  EXPECT_EQ(scan("(L3)", {"  X"}, in_items(a)), ios::INPUT_CONVERSION);
  EXPECT_EQ(scan("(L3)", {""}, in_items(a)), ios::INPUT_CONVERSION);

  platform::FixedText<4> t;
  EXPECT_EQ(scan("(A6)", {"ABCDEF"}, in_items(t)), 0);
  EXPECT_EQ(t.view(), "CDEF"); // w >= len: the rightmost len characters
  EXPECT_EQ(scan("(A2)", {"XYZ"}, in_items(t)), 0);
  EXPECT_EQ(t.view(), "XY  "); // w < len: left-justified, blank-filled
  EXPECT_EQ(scan("(A)", {"KEY1 REST"}, in_items(t)), 0);
  EXPECT_EQ(t.view(), "KEY1"); // A alone: the variable's length
  EXPECT_EQ(scan("(A)", {"K"}, in_items(t)), 0);
  EXPECT_EQ(t.view(), "K   "); // beyond the record: blanks
  EXPECT_EQ(scan("(G5.1)", {"ABCDE"}, in_items(t)), 0);
  EXPECT_EQ(t.view(), "BCDE"); // G reads a text as A5
}

TEST(FormatInput, TypeMismatch)
{
  int i = 0;
  float f = 0.0f;
  bool l = false;
  platform::FixedText<2> t;
  EXPECT_EQ(scan("(F5.0)", {"1"}, in_items(i)), ios::FORMAT_TYPE_MISMATCH);
  EXPECT_EQ(scan("(I5)", {"1"}, in_items(f)), ios::FORMAT_TYPE_MISMATCH);
  EXPECT_EQ(scan("(A2)", {"1"}, in_items(i)), ios::FORMAT_TYPE_MISMATCH);
  EXPECT_EQ(scan("(L1)", {"T"}, in_items(t)), ios::FORMAT_TYPE_MISMATCH);
  EXPECT_EQ(scan("(E5.0)", {"T"}, in_items(l)), ios::FORMAT_TYPE_MISMATCH);
}

// A card: key and six values, then reversion and '/' take further records from the source.
TEST(FormatInput, RecordsAndPositions)
{
  platform::FixedText<4> key;
  float v[6] = {};
  const std::string card =
    std::string("WAVE  skip") + "       1.0" + "       2.5" + "        -3" + "   12.5E-1";
  ASSERT_EQ(scan("(A4,6X,6F10.0)", {card}, in_items(key, std::span<float>(v, 6))), 0);
  EXPECT_EQ(key.view(), "WAVE");
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[1], 2.5f);
  EXPECT_EQ(v[2], -3.0f);
  EXPECT_EQ(v[3], 1.25f);
  EXPECT_EQ(v[4], 0.0f); // beyond the record: blank, zero
  EXPECT_EQ(v[5], 0.0f);

  int a = 0;
  int b = 0;
  int c = 0;
  int d = 0;
  EXPECT_EQ(scan("(I3,/,I3)", {"  1 99", "  2"}, in_items(a, b)), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(scan("(2I3)", {"  1  2", "  3  4"}, in_items(a, b, c, d)), 0); // reversion
  EXPECT_EQ(c, 3);
  EXPECT_EQ(d, 4);
  EXPECT_EQ(scan("(/,I3)", {"999", "  5"}, in_items(a)), 0);
  EXPECT_EQ(a, 5);
  a = b = 0;
  EXPECT_EQ(scan("(I3,/,I3)", {"  7"}, in_items(a, b)), ios::END_OF_FILE);
  EXPECT_EQ(a, 7); // stored before the end of file
  EXPECT_EQ(scan("(I3)", {}, in_items(a)), ios::END_OF_FILE);

  // T, TL, X and a literal move the position only.
  platform::FixedText<1> t;
  EXPECT_EQ(scan("(T5,I2,TL4,I2,X,A1,'xx',I1)", {"123456789"}, in_items(a, b, t, c)), 0);
  EXPECT_EQ(a, 56);
  EXPECT_EQ(b, 34);
  EXPECT_EQ(t.view(), "6");
  EXPECT_EQ(c, 9);

  // Items before a failing field keep their values; the failing one and later ones theirs.
  float x = 0.0f;
  float y = -1.0f;
  float z = -1.0f;
  EXPECT_EQ(scan("(3F5.0)", {"  1.0    X  3.0"}, in_items(x, y, z)), ios::INPUT_CONVERSION);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, -1.0f);
  EXPECT_EQ(z, -1.0f);
}

} // namespace

} // namespace platform_format_input_test
