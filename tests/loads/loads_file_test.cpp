// loads_file_test.cpp: the loads interface file of a superelement type written the way a load
// pass writes it (NEWTYP, BELOAD1 records by BELO84, node loads by NODELO, ENDTYP) and read back
// by the program's interface reader in both forms; FILNAM; the segment records of BELO84; and
// every failure of the file's open, writes and close.
#include "interface/loads_file.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "interface/records/records.h"
#include "loads/node_loads.h"
#include "loads_support.h"
#include "platform/recio.h"
#include "support/case_names.h"
#include "vks/mdword.h"

namespace loads_loads_file_test {

namespace {

using loads_test::IFLOAD;
using loads_test::named;
using loads_test::read_interface_file;
using loads_test::Record;

class LoadsFile : public loads_test::LoadsTest {};

//! The values 1 .. N of a record (the formatted reader also returns the zeros of a last line).
std::vector<float> first(const Record& R, std::size_t N)
{
  EXPECT_GE(R.values.size(), N) << R.name;
  return std::vector<float>(R.values.begin(), R.values.begin() + std::min(N, R.values.size()));
}

//! A real segment-load buffer of element ELEM, load case LC, with points S and intensities Q
//! (three per point).
std::vector<float> buffer(int LC,
                          int ELEM,
                          float L,
                          const std::vector<float>& S,
                          const std::vector<float>& Q,
                          const std::vector<float>& QIM = {})
{
  std::vector<float> b{static_cast<float>(LC),
                       static_cast<float>(ELEM),
                       QIM.empty() ? 0.0f : 1.0f,
                       static_cast<float>(S.size()),
                       L};
  b.insert(b.end(), S.begin(), S.end());
  b.insert(b.end(), Q.begin(), Q.end());
  b.insert(b.end(), QIM.begin(), QIM.end());
  return b;
}

// ---------------------------------------------------------------------------------------------
// FILNAM

struct FilnamCase {
  const char* name;
  char LETTER;
  int INUM;
  const char* FNAME; // expected, 8 characters
  int IERR;          // expected; 7 on entry stays on success
};
void PrintTo(const FilnamCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

constexpr FilnamCase FILNAM_CASES[] = {
  {"type 3", 'L', 3, "L3      ", 7},
  {"summary file 12", 'S', 12, "S12     ", 7},
  {"seven digits fit", 'L', 9999999, "L9999999", 7},
  // Eight digits would lose the last one in the 8-character name: L1234567 for 12345678 and
  // 12345679 alike, two types on one file.
  {"eight digits refused", 'L', 10000000, "        ", -1},
  {"nine digits refused", 'L', 100000000, "        ", -1},
};

class Filnam
  : public loads_test::LoadsTest
  , public ::testing::WithParamInterface<FilnamCase> {};

TEST_P(Filnam, FormsTheNameOrRefusesANumberThatDoesNotFit)
{
  const FilnamCase c = GetParam();
  platform::FixedText<8> FNAME("XXXXXXXX");
  int IERR = 7;
  interface::FILNAM(c.LETTER, c.INUM, FNAME, IERR);
  EXPECT_EQ(FNAME.view(), std::string_view(c.FNAME));
  EXPECT_EQ(IERR, c.IERR);
  const auto L = listing();
  if (c.IERR == -1) {
    char number[13];
    std::snprintf(number, sizeof number, "%12d", c.INUM);
    EXPECT_EQ(
      L,
      (std::vector<std::string>{"",
                                std::string(" *** ERROR *** INTEGER PART OF FILENAME =") + number,
                                "               MUST BE SMALLER THAN          10000000"}));
  } else {
    EXPECT_TRUE(L.empty());
  }
}
INSTANTIATE_TEST_SUITE_P(Names,
                         Filnam,
                         ::testing::ValuesIn(FILNAM_CASES),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// A type's file over two water depths, both forms.

class TwoDepths
  : public loads_test::LoadsTest
  , public ::testing::WithParamInterface<int> {};

TEST_P(TwoDepths, FileHoldsEachDepthsRecordsBetweenOneHeadAndOneEnd)
{
  const int IFORM = GetParam();
  input::EXECTL.FWAV = "JACKET";
  input::EXECTL.LFORMT = IFORM == 1;
  input::INPCNT.NDEPTH = 2;
  constexpr int ISETYP = 3, NLC = 4, NNOD = 3, NDOF = 6, LONO = 101;
  const std::array<float, 6> F{1.0f, -2.0f, 3.0f, 0.5f, 0.0f, -0.25f};
  int IERR = 0;

  // Depth 1: two segments of element 2, node 2 loaded twice in load case 2, node 3 in case 1.
  input::SEATAB.IDEPTH = 1;
  interface::NEWTYP(ISETYP, NLC, NNOD, NDOF, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  int IOSTAT = 0;
  const auto b1 = buffer(101, 2, 10.0f, {0.0f, 4.0f, 10.0f}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  loads::BELO84(0, interface::loads_unit(), interface::loads_form(), b1, IOSTAT);
  ASSERT_EQ(IOSTAT, 0);
  loads::NODELO(2, 2, NLC, NNOD, 0, NDOF, F, IFLOAD, IERR);
  loads::NODELO(2, 2, NLC, NNOD, 0, NDOF, F, IFLOAD, IERR);
  loads::NODELO(1, 3, NLC, NNOD, 0, NDOF, F, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  interface::ENDTYP(ISETYP, LONO, NLC, NNOD, NDOF, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);

  // Depth 2: the accumulator starts from zero again; node 1 in load case 3.
  input::SEATAB.IDEPTH = 2;
  interface::NEWTYP(ISETYP, NLC, NNOD, NDOF, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  const auto b2 = buffer(103, 1, 5.0f, {0.0f, 5.0f}, {0, 0, 1, 0, 0, 2});
  loads::BELO84(0, interface::loads_unit(), interface::loads_form(), b2, IOSTAT);
  loads::NODELO(3, 1, NLC, NNOD, 0, NDOF, F, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  interface::ENDTYP(ISETYP, LONO, NLC, NNOD, NDOF, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_TRUE(listing().empty());

  const auto recs = read_interface_file(file("JACKETL3.FEM"), IFORM);
  std::vector<std::string> names;
  for (const auto& r : recs)
    names.push_back(r.name);
  EXPECT_EQ(
    names,
    (std::vector<std::string>{
      "IDENT", "DATE", "BELOAD1", "BELOAD1", "BNLOAD", "BNLOAD", "BELOAD1", "BNLOAD", "IEND"}));
  ASSERT_EQ(recs.size(), 9u);
  EXPECT_EQ(first(recs[0], 4), (std::vector<float>{1, 3, 0, 0}));
  EXPECT_EQ(first(recs[1], 4), (std::vector<float>{1, 0, 4, 72}));
  // Node 2, load case 2 (number LONO + 1), the force added twice.
  EXPECT_EQ(first(recs[4], 12), (std::vector<float>{102, 1, 0, 0, 2, 6, 2, -4, 6, 1, 0, -0.5f}));
  EXPECT_EQ(first(recs[5], 12),
            (std::vector<float>{101, 1, 0, 0, 3, 6, 1, -2, 3, 0.5f, 0, -0.25f}));
  EXPECT_EQ(first(recs[7], 12),
            (std::vector<float>{103, 1, 0, 0, 1, 6, 1, -2, 3, 0.5f, 0, -0.25f}));
  EXPECT_EQ(first(recs[8], 1), (std::vector<float>{0}));
  // The second segment of depth 1: from s2 = 4 to the end, its end intensities at points 2, 3.
  EXPECT_EQ(first(recs[3], 15),
            (std::vector<float>{101, 1, 0, 0, 2, 4, 0, 6, 0, 4, 5, 6, 7, 8, 9}));
}
INSTANTIATE_TEST_SUITE_P(Forms,
                         TwoDepths,
                         ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(i.param == 1 ? "formatted" : "unformatted");
                         });

TEST_F(LoadsFile, NoNodeLoadsInTheFrequencyDomainOrWithOptionFive)
{
  input::EXECTL.LFORMT = true;
  input::INPCNT.NDEPTH = 1;
  input::SEATAB.IDEPTH = 1;
  const std::array<float, 6> F{1, 1, 1, 1, 1, 1};
  int IERR = 0;

  // Complex loads: no accumulator, no node loads.
  interface::NEWTYP(5, 2, 2, 6, 1, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  interface::ENDTYP(5, 1, 2, 2, 6, 1, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_TRUE(named(read_interface_file(file("L5.FEM"), 1), "BNLOAD").empty());

  // Special option 5: the node loads are accumulated but not written.
  input::INPCNT.IOPT(5) = 1;
  interface::NEWTYP(6, 2, 2, 6, 0, IFLOAD, IERR);
  loads::NODELO(1, 1, 2, 2, 0, 6, F, IFLOAD, IERR);
  interface::ENDTYP(6, 1, 2, 2, 6, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  const auto recs = read_interface_file(file("L6.FEM"), 1);
  EXPECT_TRUE(named(recs, "BNLOAD").empty());
  EXPECT_EQ(named(recs, "IEND").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// BELO84 alone

class Belo84 : public loads_test::LoadsTest {
protected:
  static constexpr int UNIT = 31;
  std::vector<Record> write_and_read(const std::vector<float>& BUF, int IOPT8 = 0)
  {
    int IOS = -1;
    interface::records::IFOPEN(UNIT, "", "SEG", ".DAT", "NEW", "FORMATTED", IOS);
    EXPECT_EQ(IOS, 0);
    IOSTAT = 0;
    loads::BELO84(IOPT8, UNIT, 1, BUF, IOSTAT);
    interface::records::IFCLOS(UNIT, IOS);
    EXPECT_EQ(IOS, 0);
    return read_interface_file(file("SEG.DAT"), 1);
  }
  int IOSTAT = 0;
};

TEST_F(Belo84, SkipsASegmentShorterThanAMillionthOfTheLength)
{
  // Points 2 and 3 lie 5e-7 L apart: that segment gives no record.
  const auto recs = write_and_read(
    buffer(7, 12, 20.0f, {0.0f, 10.0f, 10.00001f, 20.0f}, {1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0}), 1);
  EXPECT_EQ(IOSTAT, 0);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(first(recs[0], 15),
            (std::vector<float>{7, 1, 0, 1, 12, 0, 10, 6, 0, 1, 0, 0, 2, 0, 0}));
  EXPECT_EQ(first(recs[1], 9), (std::vector<float>{7, 1, 0, 1, 12, 10.00001f, 0, 6, 0}));
  EXPECT_EQ(first(recs[1], 15)[9], 3.0f);
}

TEST_F(Belo84, ComplexLoadsCarryTheirImaginaryPartsInWordsSixteenToTwentyOne)
{
  const auto recs =
    write_and_read(buffer(2, 3, 8.0f, {1.0f, 7.0f}, {1, 2, 3, 4, 5, 6}, {-1, -2, -3, -4, -5, -6}));
  EXPECT_EQ(IOSTAT, 0);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(first(recs[0], 21), (std::vector<float>{2, 1, 1, 0, 3,  1,  1,  6,  0,  1, 2,
                                                    3, 4, 5, 6, -1, -2, -3, -4, -5, -6}));
}

TEST_F(Belo84, ABufferShorterThanItsHeaderSaysWritesNothing)
{
  auto b = buffer(1, 1, 10.0f, {0.0f, 10.0f}, {1, 2, 3, 4, 5, 6});
  b[3] = 50.0f; // NP 50: the intensities would lie far beyond the buffer
  const auto recs = write_and_read(b);
  EXPECT_EQ(IOSTAT, -1);
  EXPECT_TRUE(recs.empty());
}

// ---------------------------------------------------------------------------------------------
// The window of a member's end-node slots held in memory over its steps

//! The slot of (INOD, ILC) of the accumulator as reals.
std::array<float, 6> slot(int INOD, int ILC, int NLC)
{
  std::array<int, 6> w{};
  int IPT = ((INOD - 1) * NLC + ILC - 1) * 6 + 1;
  vks::MARD02(IFLOAD, IPT, 6, w);
  std::array<float, 6> f{};
  for (std::size_t k = 0; k < 6; ++k)
    f[k] = std::bit_cast<float>(w[k]);
  return f;
}

// Node loads added through a held window (one member's steps: its end nodes, load cases 2 .. 4)
// leave every slot as NODELO adds them one by one on the file: the same additions in the same
// order, for an end node loaded at both ends (a member whose ends share a node), a node outside
// the window and load cases outside it among them. The values are chosen so that another order
// of the additions would round differently.
TEST_F(LoadsFile, HeldWindowLeavesTheSlotsAsAdditionsOnTheFile)
{
  input::INPCNT.NDEPTH = 1;
  input::SEATAB.IDEPTH = 1;
  constexpr int NLC = 6, NNOD = 4, NDOF = 6;
  int IERR = 0;
  interface::NEWTYP(1, NLC, NNOD, NDOF, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  struct Add {
    int ILC, INOD;
    float f;
  };
  // Members in turn: ends (2, 3) and ends (3, 3); the sums start from 1e8 so that small terms
  // round in the order they come.
  const std::vector<Add> first = {{2, 2, 1.0e8f},
                                  {2, 3, 3.0f},
                                  {3, 2, 0.75f},
                                  {4, 3, -2.5f},
                                  {5, 2, 7.0f},
                                  {1, 3, 1.5f},
                                  {2, 4, 4.0f}};
  const std::vector<Add> second = {{2, 3, 1.0e8f}, {2, 3, 3.0f}, {2, 3, 3.0f}, {4, 3, 0.3f}};
  std::map<std::pair<int, int>, std::array<float, 6>> expected;
  const auto add = [&](const Add& a) {
    const std::array<float, 6> F{a.f, -a.f, 0.5f * a.f, 1.0f, 0.0f, -0.1f};
    loads::NODELO(a.ILC, a.INOD, NLC, NNOD, 0, NDOF, F, IFLOAD, IERR);
    auto& e = expected[{a.INOD, a.ILC}];
    for (std::size_t k = 0; k < 6; ++k)
      e[k] += F[k];
  };
  loads::hold_node_loads(IFLOAD, NLC, 2, 3, 2, 3);
  for (const Add& a : first)
    add(a);
  loads::release_node_loads(IERR);
  loads::hold_node_loads(IFLOAD, NLC, 2, 3, 3, 3);
  for (const Add& a : second)
    add(a);
  loads::release_node_loads(IERR);
  ASSERT_EQ(IERR, 0);
  for (int n = 1; n <= NNOD; ++n)
    for (int lc = 1; lc <= NLC; ++lc) {
      const auto it = expected.find({n, lc});
      const std::array<float, 6> want = it == expected.end() ? std::array<float, 6>{} : it->second;
      EXPECT_EQ(slot(n, lc, NLC), want) << "node " << n << ", load case " << lc;
    }
  EXPECT_TRUE(listing().empty());
}

// ---------------------------------------------------------------------------------------------
// Failures

TEST_F(LoadsFile, NodeLoadOnAnAccumulatorThatIsNotThereFails)
{
  const std::array<float, 6> F{};
  int IERR = 0;
  loads::NODELO(1, 1, 1, 1, 0, 6, F, 5, IERR); // MD-file 5 is not open
  EXPECT_EQ(IERR, -1);
  const auto L = listing();
  ASSERT_GE(L.size(), 3u);
  EXPECT_EQ(
    std::vector<std::string>(L.end() - 3, L.end()),
    (std::vector<std::string>{"", " *** ERROR RETURN FROM NODELO", "     ERROR FLAG =    -1"}));
}

TEST_F(LoadsFile, OpenFailureAndNodeLoadThatCannotBeWritten)
{
  input::INPCNT.NDEPTH = 1;
  input::SEATAB.IDEPTH = 1;
  int IERR = 0;
  input::EXECTL.FWAV = "NOSUCHDIR/J";
  interface::NEWTYP(1, 1, 1, 6, 0, IFLOAD, IERR);
  EXPECT_EQ(IERR, -2);
  auto L = listing();
  ASSERT_EQ(L.size(), 8u);
  EXPECT_EQ(L[1], " *** ERROR OPENING LOADS INTERFACE FILE :");
  EXPECT_EQ(L[2].substr(0, 31), "     I/O LIB STATUS : IOSTAT = ");
  // The file by its path, with the system's reason, and the prefix its name took from FWAV.
  EXPECT_EQ(L[3],
            "     FILE : " + (std::filesystem::current_path() / "NOSUCHDIR/JL1.FEM").string() +
              ": No such file or directory");
  EXPECT_EQ(L[4], "     ITS NAME BEGINS WITH THE PREFIX OF THE FWAV CARD: NOSUCHDIR/J");
  EXPECT_EQ(L[6], " *** ERROR RETURN FROM NEWTYP");
  EXPECT_EQ(L[7], "     ERROR FLAG =    -2");

  // A NaN among the node loads never reaches the file: the write fails, and says which record
  // held it and where it would have begun.
  ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
  input::EXECTL.FWAV = "";
  interface::NEWTYP(1, 1, 1, 6, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  const std::array<float, 6> F{0, std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0};
  loads::NODELO(1, 1, 1, 1, 0, 6, F, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  interface::ENDTYP(1, 1, 1, 1, 6, 0, IFLOAD, IERR);
  EXPECT_EQ(IERR, -2);
  L = listing();
  ASSERT_EQ(L.size(), 6u);
  EXPECT_EQ(L[1], " *** ERROR WRITING TO LOADS INTERFACE FILE :");
  EXPECT_EQ(L[2],
            "     A VALUE OF RECORD BNLOAD AT LINE          7 OF THE FILE IS NOT FINITE: THE "
            "RECORD IS NOT WRITTEN");
  EXPECT_EQ(L[4], " *** ERROR RETURN FROM ENDTYP");
  platform::close(interface::loads_unit());
}

// Every record transfer of a type's file, the close included, failing in turn (a full disk):
// each is reported by the routine that made it, and only when none fails does the pass succeed.
TEST_F(LoadsFile, EveryFailingWriteOfTheFileIsReported)
{
  input::INPCNT.NDEPTH = 1;
  input::SEATAB.IDEPTH = 1;
  input::EXECTL.LFORMT = false;
  const std::array<float, 6> F{1, 0, 0, 0, 0, 0};
  const auto b = buffer(1, 1, 10.0f, {0.0f, 5.0f, 10.0f}, {1, 1, 1, 2, 2, 2, 3, 3, 3});
  bool succeeded = false;
  std::vector<std::string> seen; // the routine and status of each failure, in turn
  for (int nth = 1; nth <= 40 && !succeeded; ++nth) {
    SCOPED_TRACE("failing transfer " + std::to_string(nth));
    ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
    int IERR = 0;
    int IOSTAT = 0;
    std::string failed;
    // The failing transfer counts from the open on: the unit exists only from NEWTYP's open.
    input::EXECTL.FWAV = "T" + std::to_string(nth);
    interface::NEWTYP(1, 1, 2, 6, 0, IFLOAD, IERR);
    ASSERT_EQ(IERR, 0); // the first transfers are buffered: NEWTYP's records reach no disk yet
    platform::fail_unit_write(interface::loads_unit(), nth, ENOSPC);
    loads::BELO84(0, interface::loads_unit(), interface::loads_form(), b, IOSTAT);
    loads::NODELO(1, 2, 1, 2, 0, 6, F, IFLOAD, IERR);
    ASSERT_EQ(IERR, 0);
    if (IOSTAT != 0)
      failed = "BELO84";
    else {
      interface::ENDTYP(1, 1, 1, 2, 6, 0, IFLOAD, IERR);
      if (IERR != 0)
        failed = "ENDTYP";
    }
    const auto L = listing();
    if (!failed.empty())
      seen.push_back(failed + std::to_string(failed == "ENDTYP" ? IERR : IOSTAT));
    if (failed.empty()) {
      succeeded = true;
      EXPECT_GT(nth, 4) << "four records and a close were written";
      const auto recs =
        read_interface_file(file(std::string(input::EXECTL.FWAV.trimmed()) + "L1.FEM"), 0);
      EXPECT_EQ(recs.size(), 6u); // IDENT, DATE, two BELOAD1, one BNLOAD, IEND
    } else if (failed == "ENDTYP") {
      EXPECT_TRUE(IERR == -2 || IERR == -3) << IERR;
      ASSERT_GE(L.size(), 3u);
      EXPECT_EQ(L.back(), IERR == -2 ? "     ERROR FLAG =    -2" : "     ERROR FLAG =    -3");
    }
    platform::fail_unit_write(interface::loads_unit(), 0, 0);
    platform::close(interface::loads_unit());
  }
  EXPECT_TRUE(succeeded);
  // Unformatted, a BELOAD1 record is 4 transfers and a BNLOAD 3: eight failing transfers in
  // BELO84, then BNLOAD's three and IEND's one in ENDTYP's writes, then its close.
  std::vector<std::string> expected(8, "BELO84-1");
  expected.insert(expected.end(), 4, "ENDTYP-2");
  expected.push_back("ENDTYP-3");
  EXPECT_EQ(seen, expected);
}

} // namespace

} // namespace loads_loads_file_test
