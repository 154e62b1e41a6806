// catalogue_test.cpp: the classification of record names by the datatype table, and the
// look-ups of active data groups on the input and the output file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "platform/text.h"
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

// The datatype look-up as the table defines it: the first entry equal to NAME as blank-padded
// texts, else code 0 for a blank name (the unnamed entries), else -1.
int code_by_search(std::string_view NAME)
{
  for (const helvik::Datatype& d : helvik::datatype_table())
    if (platform::text_eq(d.name, NAME))
      return d.code;
  return platform::trim(NAME).empty() ? 0 : -1;
}

// NAME with its bytes that are not printable shown in hex, for the failure lines.
std::string shown(std::string_view NAME)
{
  std::string out = "\"";
  for (const char c : NAME) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      constexpr std::string_view HEX = "0123456789ABCDEF";
      out += "\\x";
      out += HEX[b >> 4];
      out += HEX[b & 15];
    }
  }
  return out + "\"";
}

TEST(DatatypeCode, AgreesWithASearchOfTheTableForEveryEntryAndItsNearMisses)
{
  using namespace std::string_literals;
  std::vector<std::string> names = {
    ""s,
    "        "s,
    "\0\0\0\0\0\0\0\0"s,
    " \0 \0"s,
    "\xFF\xFF\xFF\xFF"s,
    "GNODE\0X"s,
    "GN\0DE"s,
    "GNODE   X"s,
    "gnode"s,
    " GNODE"s,
    "GELMNT1 "s,
    "GELMNT10"s,
    "GELMNT1\0\0"s,
    "IEND"s,
    "TDSETNAM\0 \0"s,
  };
  for (const helvik::Datatype& d : helvik::datatype_table()) {
    const std::string n(d.name);
    // The entry itself, padded with blanks, NULs or both.
    names.push_back(n);
    names.push_back(n + std::string(8 - n.size(), ' '));
    names.push_back(n + std::string(8 - n.size(), '\0'));
    names.push_back(n + " \0 "s);
    // Near misses: lower case, a leading blank, the last letter changed or dropped, one more
    // letter, a NUL inside, text after a NUL, and past 8 characters.
    std::string lower = n;
    for (char& c : lower)
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    names.push_back(lower);
    names.push_back(" " + n);
    names.push_back(n.substr(0, n.size() - 1) + static_cast<char>(n.back() + 1));
    names.push_back(n.substr(0, n.size() - 1));
    names.push_back(n + "X");
    names.push_back(n.substr(0, 1) + '\0' + n.substr(2));
    names.push_back(n + "\0X"s);
    names.push_back(n + std::string(9 - n.size(), ' ') + "X");
  }
  int entries = 0, misses = 0;
  for (const std::string& name : names) {
    const int expected = code_by_search(name);
    EXPECT_EQ(helvik::datatype_code(name), expected) << shown(name);
    (expected < 0 ? misses : entries) += 1;
  }
  // Every entry found four ways, and most near misses missed (some, such as GELMNT1 with its
  // last letter dropped, name other entries).
  EXPECT_GE(entries, 4 * static_cast<int>(helvik::datatype_table().size()));
  EXPECT_GT(misses, 6 * static_cast<int>(helvik::datatype_table().size()));
  for (const helvik::Datatype& d : helvik::datatype_table())
    EXPECT_EQ(helvik::datatype_code(d.name), d.code) << d.name;
}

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
