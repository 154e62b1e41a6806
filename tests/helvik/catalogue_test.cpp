// catalogue_test.cpp: the classification of record names by the datatype table, and the
// look-ups of active data groups on the input and the output file.
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"

namespace helvik_catalogue_test {

namespace {

using helvik::PTHEAD;
using helvik::RFTAB;

struct NameCase {
  std::string_view name;
  int status, nref, type;
};
void PrintTo(const NameCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// Codes of the datatype table: GNODE 31, BELOAD1 52, DATE 40, HIERARCH 1, TDSETNAM 41, IDENT 20.
constexpr NameCase NAMES[] = {
  {"GNODE", 7309, 1, 3},
  {"BELOAD1", 7309, 2, 5},
  {"DATE", 7309, 0, 4},
  {"HIERARCH", 7309, 1, 0},
  {"TDSETNAM", 7309, 1, 4},
  {"IDENT", 7309, 0, 2},
  {"BNLOAX  ", 7309, 2, 5},
  {"XYZ", 7331, 0, 0},
  {"        ", 7309, 0, 0},
};

class Classification : public ::testing::TestWithParam<NameCase> {
protected:
  void SetUp() override { shell::reset_process(); }
};

TEST_P(Classification, ByTheDatatypeTableWhenNothingIsActive)
{
  const NameCase c = GetParam();
  for (auto* locate : {&helvik::LOCI73, &helvik::LOCO73}) {
    int ind = -1, nref = -1, type = -1, status = -1;
    locate(c.name, ind, nref, type, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(ind, 0);
    EXPECT_EQ(nref, c.nref);
    EXPECT_EQ(type, c.type);
  }
}
INSTANTIATE_TEST_SUITE_P(Names,
                         Classification,
                         ::testing::ValuesIn(NAMES),
                         test_support::CaseName());

// Input database on MD-file 3 (slot 1), output on MD-file 4 (slot 2); active entries set by
// hand as the header loading would leave them.
class ActiveGroups : public ::testing::Test {
protected:
  void SetUp() override
  {
    shell::reset_process();
    RFTAB.slot[1].kind = "HELVIK";
    RFTAB.slot[1].unit = 3;
    RFTAB.slot[2].kind = "HELVIK";
    RFTAB.slot[2].unit = 4;
    RFTAB.input = 1;
    RFTAB.output = 2;
  }
  void activate(int I, std::string_view NAME, int FILE, int CODE)
  {
    PTHEAD.name[static_cast<std::size_t>(I)] = NAME;
    PTHEAD.hw(helvik::PTHEAD_Block::index(I), 6) = FILE;
    PTHEAD.hw(helvik::PTHEAD_Block::index(I), 7) = CODE;
    PTHEAD.NACT = std::max(PTHEAD.NACT, I);
  }
};

TEST_F(ActiveGroups, InputAndOutputFindTheirOwnFilesEntry)
{
  activate(1, "GNODE", 4, 31); // on the output
  activate(2, "GNODE", 3, 31); // on the input
  int ind = 0, nref = 0, type = 0, status = 0;
  helvik::LOCI73("GNODE", ind, nref, type, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ind, 19); // entry 2
  EXPECT_EQ(nref, 1);
  EXPECT_EQ(type, 3);
  helvik::LOCO73("GNODE", ind, nref, type, status);
  EXPECT_EQ(ind, 1); // entry 1
  // The caches answer again, and a group of the output alone is read from there too.
  helvik::LOCI73("GNODE", ind, nref, type, status);
  EXPECT_EQ(ind, 19);
  activate(3, "GCOORD", 4, 21);
  helvik::LOCI73("GCOORD", ind, nref, type, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ind, 37);
}

TEST_F(ActiveGroups, AnUnknownNameActiveElsewhereLendsItsCodeToTheOutput)
{
  activate(1, "MYREC", 3, 22);
  int ind = -1, nref = 0, type = 0, status = 0;
  helvik::LOCO73("MYREC", ind, nref, type, status);
  EXPECT_EQ(status, 7309);
  EXPECT_EQ(ind, 0);
  EXPECT_EQ(nref, 2);
  EXPECT_EQ(type, 2);
  helvik::LOCI73("MYREC", ind, nref, type, status);
  EXPECT_EQ(status, 0);
  // An empty entry is never found, not even for a blank name.
  PTHEAD.NACT = 5;
  helvik::LOCI73("        ", ind, nref, type, status);
  EXPECT_EQ(status, 7309);
  EXPECT_EQ(ind, 0);
}

} // namespace

} // namespace helvik_catalogue_test
