// length_word_test.cpp: the sequential reader on a record read by its count whose length word
// (word 1) is no count of words (negative, 0, from 2^31 on), in a formatted file. Where the
// caller names the reader's refusals (a model file's copy), the record is refused at its header
// (LENGTH_NOT_WHOLE, the word as read, nothing listed, no line read past it) and its first field
// is kept as the line holds it (header_field); a negative word of a short declaration's layout
// (-1) is so refused at the continuation after it. Where the caller does not, the reader keeps
// its own lines: the negative word is a declaration, refused for its layout as before.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/sequential.h"
#include "helvik_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "support/case_names.h"

namespace helvik_length_word_test {

namespace {

using test_support::PrintTo;

//! The lines of a set (GSETMEMB) of 12 words whose first field is FIELD, then IEND.
std::string set_with_length(std::string_view FIELD)
{
  std::string field(16 - FIELD.size(), ' ');
  field += FIELD;
  return "GSETMEMB" + field + "  1.00000000E+00  1.00000000E+00  2.00000000E+00\n" +
         "          0.00000000E+00  1.00000000E+00  7.00000000E+00  8.00000000E+00\n" +
         "          9.00000000E+00  1.00000000E+01  1.10000000E+01  1.20000000E+01\n" +
         "IEND                4.00            0.00            0.00            0.00\n";
}

struct Length {
  std::string name;
  std::string field; // word 1 as written
  float word;        // as read
  long long at;      // the line read last when it is refused: the header's, or the one after
};

const Length LENGTHS[] = {
  {"Negative", "-1.20000000E+01", -12.0f, 1},
  {"Zero", "0.00000000E+00", 0.0f, 1},
  {"Blank", "", 0.0f, 1},
  {"TwoToThe31", "2147483648.", 2147483648.0f, 1},
  {"AtTheBound", "2147483520.", 2147483520.0f, 1},
  {"MinusOne", "-1.", -1.0f, 2}, // a short declaration's layout: its continuation tells
};

class LengthWord
  : public helvik_test::DatabaseTest
  , public ::testing::WithParamInterface<Length> {
protected:
  //! The set's file, read on unit 21 with its refusals NAMED by the caller or not: the status of
  //! the first GREC73.
  int read_first(const std::string& FIELD, bool NAMED)
  {
    {
      std::ofstream f("L.FEM");
      f << set_with_length(FIELD);
    }
    platform::OpenSpec spec;
    spec.file = "L.FEM";
    spec.status = platform::OpenStatus::READ;
    EXPECT_EQ(platform::open(21, spec), 0);
    int in = 21, out = 0, ierr = 0;
    helvik::SRES73(in, "FORMATTED", out, "DEFAULT", 0, ierr);
    EXPECT_EQ(ierr, 0);
    helvik::RFTAB.in().refusals_named = NAMED;
    std::vector<float> buf(100);
    platform::FixedText<8> name;
    int nw = 0;
    int maxw = 100;
    helvik::GREC73(name, nw, buf, maxw, ierr);
    return ierr;
  }
};

TEST_P(LengthWord, IsRefusedAtItsHeaderWhereTheCallerNamesIt)
{
  const Length& c = GetParam();
  EXPECT_EQ(read_first(c.field, true), -7326);
  const helvik::ResultsFile& F = helvik::RFTAB.in();
  EXPECT_EQ(F.refusal.kind, helvik::ReadRefusal::LENGTH_NOT_WHOLE);
  EXPECT_EQ(F.refusal.word, c.word);
  EXPECT_EQ(F.refusal.record.line, 1);
  EXPECT_EQ(F.lines_read, c.at);
  std::string_view field;
  ASSERT_TRUE(helvik::header_field(1, field));
  EXPECT_EQ(std::string(field), std::string(16 - c.field.size(), ' ') + c.field); // as written
  for (const char* own : {"Not a pointer table declaration",
                          "Record length is no whole number",
                          "No record header where one is due",
                          "ERROR RETURN FROM GREC73"})
    EXPECT_FALSE(listed(own)) << own;
}

INSTANTIATE_TEST_SUITE_P(Counts,
                         LengthWord,
                         ::testing::ValuesIn(LENGTHS),
                         test_support::CaseName());

// Another caller keeps the reader's own words: a negative first number without a declaration's
// layout is refused as a declaration, with its lines; a count of 0 is read as one.
TEST_F(LengthWord, AnotherCallerTakesANegativeWordForADeclaration)
{
  EXPECT_EQ(read_first("-1.20000000E+01", false), -7326);
  EXPECT_EQ(helvik::RFTAB.in().refusal.kind, helvik::ReadRefusal::NONE);
  EXPECT_TRUE(listed("Not a pointer table declaration of its layout. IDGR: GSETMEMB"));
}

TEST_F(LengthWord, AnotherCallerReadsACountOfZero)
{
  EXPECT_GE(read_first("0.00000000E+00", false), 0);
  EXPECT_EQ(helvik::RFTAB.in().refusal.kind, helvik::ReadRefusal::NONE);
}

// A sound count keeps no field: nothing to quote.
TEST_F(LengthWord, ASoundCountKeepsNoField)
{
  EXPECT_GE(read_first("1.20000000E+01", true), 0);
  std::string_view field;
  EXPECT_FALSE(helvik::header_field(1, field));
}

} // namespace

} // namespace helvik_length_word_test
