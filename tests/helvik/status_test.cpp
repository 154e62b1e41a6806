// status_test.cpp: the status texts of the results database, by probes, and the
// undefined-message text with the status written into its nine dollars.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "helvik/status.h"
#include "platform/text.h"
#include "support/case_names.h"

namespace helvik_status_test {

namespace {

struct StatusCase {
  int status;
  std::string_view text; // without its trailing blanks
};
void PrintTo(const StatusCase& c, std::ostream* os)
{
  const long long s = c.status; // the most negative status has no negation in int
  *os << (s < 0 ? "minus" : "") << (s < 0 ? -s : s);
}

constexpr std::string_view U = "ERROR MESSAGE NOT DEFINED,";

// Probes of the database's status texts: the first and the last of the table, an undefined one
// inside it (the number in 28..36), and a negative status, which has the text of its magnitude.
const StatusCase CASES[] = {
  {7301, "End of result file."},
  {7356, "Record is empty or destroyed."},
  {7320, "ERROR MESSAGE NOT DEFINED,      7320"},
  {-7306, "Record is empty or not established."},
  {-7335, "Maximum reference value exceeded."},
  // Outside the table: the undefined text with the number, sign kept.
  {-7399, "ERROR MESSAGE NOT DEFINED,     -7399"},
  {7300, "ERROR MESSAGE NOT DEFINED,      7300"},
  {7357, "ERROR MESSAGE NOT DEFINED,      7357"},
  {0, "ERROR MESSAGE NOT DEFINED,         0"},
  {17345, "ERROR MESSAGE NOT DEFINED,     17345"},
  {-2147483647 - 1, "ERROR MESSAGE NOT DEFINED, *********"},
};

class EMSG73Text : public ::testing::TestWithParam<StatusCase> {};

TEST_P(EMSG73Text, SeventyTwoCharactersHoldTheTextAndBlanks)
{
  const StatusCase c = GetParam();
  platform::FixedText<72> text("junk");
  helvik::EMSG73(c.status, text);
  EXPECT_EQ(text.trimmed(), c.text);
  EXPECT_EQ(text.view().substr(60), std::string(12, ' ')); // 60 characters and 12 blanks
}
INSTANTIATE_TEST_SUITE_P(Statuses, EMSG73Text, ::testing::ValuesIn(CASES), [](const auto& info) {
  const int s = info.param.status;
  return (s < 0 ? std::string("minus") : std::string()) +
         test_support::case_name(std::to_string(s).substr(s < 0));
});

TEST(EMSG73, AShortTextIsCutAndGetsNoNumber)
{
  platform::FixedText<20> text;
  helvik::EMSG73(7320, text);
  EXPECT_EQ(text.view(), std::string(U.substr(0, 20)));
  platform::FixedText<36> exact;
  helvik::EMSG73(-7323, exact);
  EXPECT_EQ(exact.view(), "ERROR MESSAGE NOT DEFINED,     -7323");
}

} // namespace

} // namespace helvik_status_test
