// record_article_test.cpp: the article a record's name takes in a refusal (interface::article),
// by how the name is read aloud: spelt letter by letter where its first letter stands before a
// consonant and is one whose name begins with a vowel sound ("an HSUPTRAN", "an RSUPTRAN"), else
// read as a word ("a HIERARCH", "a MISOSEL") or spelt from a letter of a consonant's sound ("a
// GNODE").
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "interface/model_refusals.h"
#include "support/case_names.h"

namespace interface_record_article_test {

namespace {

using test_support::PrintTo;

struct Named {
  std::string name;
  std::string_view article;
};

const Named NAMES[] = {
  {"IDENT", "an"},    {"AMATRIX", "an"},  {"ELEMENT", "an"}, {"OFFSET", "an"}, {"HSUPTRAN", "an"},
  {"RSUPTRAN", "an"}, {"MGSPRNG", "an"},  {"LLOAD", "an"},   {"NNODE", "an"},  {"XYZ", "an"},
  {"HIERARCH", "a"},  {"HSUPSTAT", "an"}, {"MISOSEL", "a"},  {"LEVEL", "a"},   {"NAME", "a"},
  {"RECORD", "a"},    {"XUSER", "a"},     {"GNODE", "a"},    {"GELMNT1", "a"}, {"GSETMEMB", "a"},
  {"SCONCEPT", "a"},  {"FORMAT24", "a"},  {"TDSETNAM", "a"}, {"USERREC", "a"}, {"BEUSLO", "a"},
  {"TEXT", "a"},      {"DATE", "a"},
};

class RecordArticle : public ::testing::TestWithParam<Named> {};

TEST_P(RecordArticle, FollowsHowTheNameIsRead)
{
  EXPECT_EQ(interface::article(GetParam().name), GetParam().article);
}

INSTANTIATE_TEST_SUITE_P(Names,
                         RecordArticle,
                         ::testing::ValuesIn(NAMES),
                         test_support::CaseName());

} // namespace

} // namespace interface_record_article_test
