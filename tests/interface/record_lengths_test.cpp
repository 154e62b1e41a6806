// record_lengths_test.cpp: model files whose record counts disagree with the lines (records)
// they hold, in both forms: each is refused as it loads, the record named with its place and
// the file, before the scratch database grows; records whose counts agree load as before.
#include "interface/record_lengths.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/blocks/exectl.h"
#include "interface/geometry.h"
#include "interface/queries.h"
#include "model_support.h"
#include "platform/recio.h"

namespace interface_record_lengths_test {

namespace {

namespace fs = std::filesystem;

constexpr int UNIT = 4;
constexpr int WRITE_UNIT = 41;

//! One line of a formatted model file, or one record of an unformatted one: a header or
//! continuation (name and four numbers), a text line, or (unformatted only) a record of reals.
struct Item {
  enum Kind { NUMBERS, TEXT, REALS } kind = NUMBERS;
  std::string name; // blank on a continuation
  std::array<float, 4> v{};
  std::string text;
  std::vector<float> reals;
};
using Items = std::vector<Item>;

//! A record of VALUES as the interface format lays it out: a header and continuations of four.
Items record(std::string_view NAME, const std::vector<float>& VALUES)
{
  Items out;
  for (std::size_t k = 0; k < VALUES.size() || k == 0; k += 4) {
    Item it;
    it.name = k == 0 ? std::string(NAME) : "";
    for (std::size_t j = k; j < k + 4 && j < VALUES.size(); ++j)
      it.v[j - k] = VALUES[j];
    out.push_back(it);
  }
  return out;
}

Item text(std::string_view LINE)
{
  return {Item::TEXT, "", {}, std::string(LINE), {}};
}

Item reals(std::size_t N)
{
  return {Item::REALS, "", {}, "", std::vector<float>(N, 1.0f)};
}

Items operator+(Items A, const Items& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

//! The one-pile model of the interface example (11 lines), before the records under test.
Items pile()
{
  return record("IDENT", {1, 1, 0, 0}) + record("GNODE", {101, 1, 6, 0}) +
         record("GNODE", {102, 2, 6, 0}) + record("GCOORD", {1, 0, 0, -100}) +
         record("GCOORD", {2, 0, 0, 10}) + record("GELMNT1", {501, 1, 15, 0, 1, 2}) +
         record("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}) +
         record("GPIPE", {7, 0.9f, 1.0f, 0.05f});
}

class RecordLengths : public model_test::ModelTest {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    input::EXECTL.IMODE = 1;
  }

  //! Writes the pile with ADDED and an IEND as T1.FEM in the given form.
  void write(bool FORMATTED, const Items& ADDED)
  {
    const Items all = pile() + ADDED + record("IEND", {4, 0, 0, 0});
    if (FORMATTED) {
      std::ofstream out(dir_ / "T1.FEM");
      for (const Item& it : all) {
        if (it.kind == Item::TEXT) {
          out << it.text << '\n';
          continue;
        }
        std::array<char, 72> line{};
        platform::edit_a8_1p4e16_8(platform::FixedText<8>(it.name).view(), it.v, line);
        out << std::string_view(line.data(), line.size()) << '\n';
      }
      ASSERT_TRUE(out.good());
      return;
    }
    platform::OpenSpec spec;
    spec.file = (dir_ / "T1.FEM").string();
    spec.status = platform::OpenStatus::REPLACE;
    spec.formatted = false;
    ASSERT_EQ(platform::open(WRITE_UNIT, spec), 0);
    for (const Item& it : all) {
      int ios = 0;
      if (it.kind == Item::TEXT) {
        const std::array<platform::Bytes, 1> rec{platform::Bytes{it.text.data(), it.text.size()}};
        ios = platform::write_unformatted(WRITE_UNIT, rec);
      } else if (it.kind == Item::REALS) {
        const std::array<platform::Bytes, 1> rec{
          platform::as_bytes_of(std::span<const float>(it.reals))};
        ios = platform::write_unformatted(WRITE_UNIT, rec);
      } else {
        const platform::FixedText<8> name(it.name);
        const std::array<platform::Bytes, 2> rec{
          platform::Bytes{name.data(), 8}, platform::as_bytes_of(std::span<const float>(it.v))};
        ios = platform::write_unformatted(WRITE_UNIT, rec);
      }
      ASSERT_EQ(ios, 0);
    }
    ASSERT_EQ(platform::close(WRITE_UNIT), 0);
  }

  //! Loads T1.FEM as the top of the hierarchy; GEOSIN's status.
  int load()
  {
    int ierr = 0;
    interface::GEOSIN("", 1, 1, UNIT, ierr);
    return ierr;
  }

  //! The bytes of the files in the test's folder.
  std::uintmax_t folder_bytes()
  {
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(dir_ / ""))
      bytes += e.is_regular_file() ? e.file_size() : 0;
    return bytes;
  }
};

struct Damage {
  std::string name;
  bool formatted;
  Items added;       // after the pile's 11 lines
  std::string first; // the message's two lines
  std::string second;
};
void PrintTo(const Damage& c, std::ostream* os)
{
  *os << c.name << (c.formatted ? "Formatted" : "Unformatted");
}

// The set record of the hostile file: 448 bytes unformatted, a length of 2e9 words that once
// filled 8 GB of scratch space, 1e8 words 0.4 GB.
Items set_claiming(float L)
{
  return record("GSETMEMB", {L, 1, 1, 2, 1});
}

std::vector<Damage> damages()
{
  std::vector<Damage> d;
  for (const bool F : {true, false}) {
    const std::string at = F ? "at line 12 of T1.FEM" : "at record 12 of T1.FEM";
    const auto first = [&](const char* NAME) {
      return std::string("Record ") + NAME + " " + at + " disagrees with its length:";
    };
    d.push_back({"SetOf2e9Words",
                 F,
                 set_claiming(2.0e9f),
                 first("GSETMEMB"),
                 "Its header gives 2000000000 values; the file holds 8."});
    d.push_back({"SetOf1e8Words",
                 F,
                 set_claiming(1.0e8f),
                 first("GSETMEMB"),
                 "Its header gives 100000000 values; the file holds 8."});
    // Shorter than its lines: the last line would be read as a record of its own.
    d.push_back({"SetShorterThanItsLines",
                 F,
                 record("GSETMEMB", {6, 1, 1, 2, 1, 2, 3, 4, 5, 6, 7, 8}),
                 first("GSETMEMB"),
                 "Its header gives 6 values; the file holds 12."});
    // A name outside the datatype table is read by its length word as well.
    d.push_back({"UnknownRecord",
                 F,
                 record("MYDATA", {2.0e9f, 1, 2, 3}),
                 first("MYDATA"),
                 "Its header gives 2000000000 values; the file holds 4."});
    d.push_back({"TextOf50Lines",
                 F,
                 record("TEXT", {1, 0, 50, 72}) + Items{text(std::string(72, 'A'))},
                 first("TEXT"),
                 "Its header gives 50 text lines; the file holds 2."});
    // Three name lines given, one there: formatted, the IEND header ends them; unformatted,
    // the IEND record is taken for the second and the file ends.
    d.push_back(
      {"NameOf3Lines",
       F,
       record("TDSETNAM", {4, 1, 308, 0}) + Items{text(F ? "        ALLPILES" : "ALLPILES")},
       first("TDSETNAM"),
       F ? "Its header gives 3 text lines; the file holds 1."
         : "Its header gives 3 text lines; the file holds 2."});
    // Words 3 and 4 of a wall-pressure record give (1e4 + 1) 1e5 + 4 values.
    d.push_back({"WallLoadOf1e9Values",
                 F,
                 record("BNWALO", {1, 0, 1.0e4f, 1.0e5f, 1, 2, 3, 4}),
                 first("BNWALO"),
                 F ? "Its header gives 1000100004 values; the file holds 8."
                   : "Its header gives 1000100004 values; the file holds 10."});
  }
  // Unformatted with a declared record size: the 2000 words of a concept record need records of
  // 1024 and 972 reals; the second is missing (the IEND header follows).
  d.push_back(
    {"ConceptShortOfItsRealRecords",
     false,
     record("IRECSIZE", {2, 1024, 0, 0}) + record("SCONCEPT", {2000, 1, 0, 0}) + Items{reals(1024)},
     "Record SCONCEPT at record 13 of T1.FEM disagrees with its length:",
     "Its header gives 2000 values; the file holds 1028."});
  return d;
}

class Damaged
  : public RecordLengths
  , public ::testing::WithParamInterface<Damage> {};

TEST_P(Damaged, IsRefusedWithTheRecordItsPlaceAndTheFileNamed)
{
  const Damage& c = GetParam();
  write(c.formatted, c.added);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(load(), -1);
  const double seconds =
    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0); // a load of the pile takes milliseconds
  EXPECT_TRUE(listed(c.first)) << c.first;
  EXPECT_TRUE(listed(c.second)) << c.second;
  EXPECT_TRUE(listed("ERROR FROM READING SUPERELEMENT 1"));
  // Nothing was stored for the record: the scratch database is as small as the model's.
  EXPECT_LT(folder_bytes(), 4U << 20);
}
INSTANTIATE_TEST_SUITE_P(Model,
                         Damaged,
                         ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<Damage>& i) {
                           return i.param.name + (i.param.formatted ? "Formatted" : "Unformatted");
                         });

// Records of every kind whose counts are checked, with the counts they should have (a set that
// fills its last line and one that does not, a set name, a text, a wall-pressure record, and
// unformatted a concept record in records of a declared size): the model loads in both forms,
// and the set's last member was read.
class Agreeing
  : public RecordLengths
  , public ::testing::WithParamInterface<bool> {};

TEST_P(Agreeing, RecordsThatAgreeWithTheirCountsLoad)
{
  const bool F = GetParam();
  Items added =
    record("TDSETNAM", {4, 1, 108, 0}) + Items{text(F ? "        ALLPILES" : "ALLPILES")} +
    record("GSETMEMB", {8, 1, 1, 2, 0, 7, 8, 1}) + record("GSETMEMB", {6, 2, 1, 2, 0, 1}) +
    record("TEXT", {1, 0, 2, 5}) + Items{text(std::string(72, 'A')), text("BBBBB")};
  // I3 = I4 = 1: 6 values, the last two on a line of their own, or unformatted in a record of
  // two reals.
  added = added + (F ? record("BNWALO", {1, 1, 1, 1, 1, 2})
                     : record("BNWALO", {1, 1, 1, 1}) + Items{reals(2)});
  if (!F)
    added = added + record("IRECSIZE", {2, 1024, 0, 0}) + record("SCONCEPT", {1030, 1, 0, 0}) +
            Items{reals(1024), reals(2)};
  write(F, added);
  ASSERT_EQ(load(), 0);
  int ierr = 0;
  interface::GEOSET("", 1, 1, ierr);
  ASSERT_EQ(ierr, 0);
  int ISTAT = -1;
  interface::GEOINS("ALLPILES", 1, 2, ISTAT);
  EXPECT_EQ(ISTAT, 1);
}
INSTANTIATE_TEST_SUITE_P(Model, Agreeing, ::testing::Values(true, false), [](const auto& i) {
  return std::string(i.param ? "Formatted" : "Unformatted");
});

} // namespace

} // namespace interface_record_lengths_test
