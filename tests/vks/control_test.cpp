// control_test.cpp: the control block SAFE word by word, the parameter routine IVKS00 with its
// lines and refusals, and the split-mode switch SPLM00.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/control.h"
#include "vks_support.h"

namespace vks_control_test {

namespace {

using Lines = std::vector<std::string>;

// Adds nothing to its base; it gives the tests here their suite name and is the common base of the
// parameterized Ivks00Set.
class Control : public vks_test::FileSystemTest {};

// ------------------------------------------------------------------------------------------
// SAFE

TEST_F(Control, NamedWordsSitAtTheirDocumentedNumbers)
{
  // The accessors return references into the global block, so the checks below compare addresses:
  // they pin where each word lies, whatever value it holds.
  shell::SAFE_Block& S = shell::SAFE;
  // Word numbers from 1 as the file system documents them, against the named accessors.
  const std::pair<int, int*> words[] = {
    {1, &S.IERR()},
    {2, &S.IW()},
    {3, &S.MAXSUB()},
    {4, &S.NWORK()},
    {5, &S.NCDA()},
    {6, &S.md_file_count()},
    {7, &S.save_file_count()},
    {8, &S.NIWORK()},
    {11, &S.IPSW01()},
    {18, &S.IPSW08()},
    {19, &S.IPSW09()},
    {20, &S.IPSWCD()},
    {21, &S.IPSWMD()},
    {22, &S.IPSWAL()},
    {23, &S.IPSWSA()},
    {57, &S.LENGT()},
    {58, &S.next_packet()},
    {59, &S.IXHASH()},
    {60, &S.NWR()},
    {61, &S.NBUF()},
    {62, &S.NMDF()},
    {63, &S.NSF()},
    {64, &S.NCDF()},
    {65, &S.LPACK()},
  };
  // word_no() counts from 1 and word() from 0, so IPSW08 must be both word_no(18) and word(17).
  for (const auto& [number, word] : words) {
    EXPECT_EQ(word, &S.word_no(number)) << "word number " << number;
    EXPECT_EQ(word, &S.word(number - 1)) << "word number " << number;
  }
  // IPACK index i is word number i + 65: index -10 gives 55 and index 1 gives 66. Indices below 1
  // therefore reach the words in front of the area.
  EXPECT_EQ(&S.IPACK(-10), &S.word_no(55));
  EXPECT_EQ(&S.IPACK(1), &S.word_no(66));
  // The area ends exactly with the block; an index above IPACK_WORDS would lie outside it.
  EXPECT_EQ(&S.IPACK(shell::SAFE_Block::IPACK_WORDS), &S.words.back());
  // The driver's print level is IPSW08: the names it has always used stay.
  EXPECT_EQ(&S.IPRSW(), &S.IPSW08());
  EXPECT_EQ(&S.error_flag(), &S.IERR());
  EXPECT_EQ(&S.listing_unit(), &S.IW());
}

TEST_F(Control, BlockStartsWithTheProgramImageValuesAndResetsInPlace)
{
  shell::SAFE_Block& S = shell::SAFE;
  // Two of the words dirtied here start at 0 and LENGT starts nonzero, so the reset has to clear
  // as well as restore.
  S.IPACK(500) = 9;
  S.IERR() = -3;
  S.LENGT() = 99991;
  // Assigns through the reference, so the global block itself is reset and S stays valid for the
  // checks below.
  S = {};
  // Start values: word numbers 2, 3, 4, 8, 30, 31, 33, 34, 57, 60 and 65; all others 0.
  const std::pair<int, int> start[] = {{2, 6},
                                       {3, 36},
                                       {4, 20000},
                                       {8, 7500},
                                       {30, 14},
                                       {31, 36},
                                       {33, 15},
                                       {34, 6},
                                       {57, 1000000},
                                       {60, 1024},
                                       {65, 19}};
  // The count and the value checks work together: if exactly 11 words are nonzero and the 11
  // listed ones hold their nonzero values, every other word must be 0.
  int nonzero = 0;
  for (int n = 1; n <= shell::SAFE_Block::NWORDS; ++n)
    nonzero += S.word_no(n) != 0;
  EXPECT_EQ(nonzero, static_cast<int>(std::size(start)));
  for (const auto& [number, value] : start)
    EXPECT_EQ(S.word_no(number), value) << "word number " << number;
}

// ------------------------------------------------------------------------------------------
// IVKS00

struct SetCase {
  const char* name;
  int value;
  const char* line; // written on the print unit, "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of SetCase;
// failures then show a case as, for example, NWR=2048.
void PrintTo(const SetCase& c, std::ostream* os)
{
  *os << c.name << "=" << c.value;
}

class Ivks00Set
  : public Control
  , public ::testing::WithParamInterface<SetCase> {};

TEST_P(Ivks00Set, StoresTheValueAndWritesItsLine)
{
  const SetCase c = GetParam();
  // IVKS00 takes its value through a modifiable int, so the constant case cannot be passed
  // directly. Option 1 sets the parameter and option 2 reads it back.
  int value = c.value;
  vks::IVKS00(c.name, value, 1);
  // A value that no case uses, so a read that stores nothing cannot pass.
  int back = -12345;
  vks::IVKS00(c.name, back, 2);
  EXPECT_EQ(back, c.value);
  // An empty text means no line at all, which differs from one blank line. The listing is compared
  // after both calls, so the read must not write anything either.
  const Lines expected = std::string(c.line).empty() ? Lines{} : Lines{c.line};
  EXPECT_EQ(listing(), expected);
}

// Lines are compared exactly, padding included. In the LENEXT case 134217728 numbers are shown as
// 1.00 GB, which is 8 bytes a number: 134217728 * 8 = 1073741824 = 2^30.
INSTANTIATE_TEST_SUITE_P(
  Names,
  Ivks00Set,
  ::testing::Values(
    SetCase{"IERR", -3, "     Error Flag:        IERR = -3"},
    SetCase{"MAXSUB", 40, "     Submatrix size:    MAXSUB =    40"},
    SetCase{"NWORK", 1201000, "     Real work area:    NWORK  = 1201000"},
    SetCase{"NIWORK", 500000, "     Integer work area: NIWORK =  500000"},
    SetCase{"LENGT", 99991, "     Buffer area:       LENGT  =       99991"},
    SetCase{"NWR", 2048, "     Buffer size:       NWR    =  2048"},
    SetCase{"LENEXT", 134217728, "     Extended buffer:   LENEXT =   134217728 Numbers    1.00 GB"},
    SetCase{"DIRTRA", 16000, "     Direct transfer:   IDRTRA = 16000"},
    SetCase{"IPSWMD", 2, ""},
    SetCase{"IPSW01", -1, ""},
    SetCase{"NSPI", 2, ""},
    SetCase{"MEMV", 77, ""},
    SetCase{"LASY", 1, ""}),
  test_support::CaseName());

TEST_F(Control, PrintUnitLineGoesToTheNewUnit)
{
  // The unit has to be open before IW names it, because the line reporting the change is already
  // expected on unit 16 and not on the old listing.
  ASSERT_EQ(test_support::open_replace(16, file("IW16.LIS")), 0);
  int unit = 16;
  vks::IVKS00("IW", unit, 1);
  EXPECT_EQ(shell::SAFE.IW(), 16);
  EXPECT_EQ(vks_test::trimmed(test_support::close_and_read(16, file("IW16.LIS"))),
            Lines{"     Print unit:        IW     =    16"});
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(Control, LogicalsReadAsOneOrZeroAndOnlyZeroOrOneSetThem)
{
  int v = -1;
  vks::IVKS00("LZERO", v, 2);
  EXPECT_EQ(v, 1); // clearing is on at start
  v = 2;
  vks::IVKS00("LMASY", v, 1); // neither 0 nor 1: nothing changes
  // Reading overwrites the 2 left in v, so the 0 expected next comes from the parameter and shows
  // that the refused set left it alone.
  vks::IVKS00("LMASY", v, 2);
  EXPECT_EQ(v, 0);
  v = 0;
  vks::IVKS00("LZERO", v, 1);
  EXPECT_FALSE(vks::parameters.LZERO);
  v = 5;
  vks::IVKS00("IZERO", v, 1);
  v = 1;
  // Setting LZERO back to 1 writes no line: of the four sets in this test only LZERO = 0 and IZERO
  // = 5 appear in the listing.
  vks::IVKS00("LZERO", v, 1);
  EXPECT_TRUE(vks::parameters.LZERO);
  EXPECT_EQ(
    listing(),
    (Lines{"     Files Not cleared: LZERO  = F", "     Zeroing of files:  IZERO  =     5"}));
}

TEST_F(Control, ReadOnlyAndUnknownNamesAreRefusedWithTheirLines)
{
  shell::SAFE.NCDA() = 99;
  int v = 5;
  // The trailing blanks are not part of the name: it is still recognized as NCDA and refused as
  // read-only, leaving the 99 in place.
  vks::IVKS00("NCDA    ", v, 1);
  EXPECT_EQ(shell::SAFE.NCDA(), 99);
  v = 0;
  vks::IVKS00("NCDA", v, 2);
  EXPECT_EQ(v, 99);
  v = 3;
  vks::IVKS00("NOSUCH", v, 2);
  EXPECT_EQ(v, 3);
  vks::IVKS00("IPSWXX", v, 1); // not one of the thirteen switches: ignored silently
  // The name is valid here and only option 3 is wrong, which separates this refusal from the
  // unknown name above.
  vks::IVKS00("NWR", v, 3);
  EXPECT_EQ(shell::SAFE.IERR(), 0); // the error flag is no business of IVKS00's failures
  EXPECT_EQ(listing(),
            (Lines{"",
                   "Not allowed to change parameter: NCDA",
                   "",
                   "",
                   "",
                   " *** ERROR return from IVKS00 ***",
                   "",
                   "Parameter name not recognized :NOSUCH",
                   "",
                   "",
                   "",
                   " *** ERROR return from IVKS00 ***",
                   "",
                   "Option value not recognized :         3"}));
}

TEST_F(Control, BufferAreaIsNeverSetBeyondItsWords)
{
  // A request that is too large is cut to IPACK_WORDS, not refused; IPACK has no words beyond that
  // index.
  int v = 2000000;
  vks::IVKS00("LENGT", v, 1);
  EXPECT_EQ(shell::SAFE.LENGT(), shell::SAFE_Block::IPACK_WORDS);
}

TEST_F(Control, TracedFromIpswal3)
{
  shell::SAFE.IPSWAL() = 3;
  // The 0 shows up in the entering line and the 1 that was read in the leaving line, so the trace
  // prints the argument both before and after the work.
  int v = 0;
  vks::IVKS00("NSPI", v, 2);
  EXPECT_EQ(listing(),
            (Lines{"",
                   "Entering IVKS00: CPAR=NSPI IPAR=         0 IOP=   2",
                   "Leaving IVKS00: CPAR=NSPI IPAR=         1 IOP=   2"}));
}

// ------------------------------------------------------------------------------------------
// SPLM00

TEST_F(Control, SplitModeTestsFeatureSets)
{
  int mode = 0;
  EXPECT_FALSE(vks::SPLM00("GET", "SPLIT", mode)); // nothing stored: every test is false
  EXPECT_EQ(mode, 0);
  struct Case {
    int stored;
    const char* text;
    bool result;
  };
  // A test is true when the stored mode has every feature named: 1 is split, 2 split and super, 3
  // matrix, 4 split and matrix, 5 all three. So 4 passes SPLIT+MATRIX but fails SPLIT+SUPER. The
  // last case shows that trailing blanks do not matter.
  const Case cases[] = {
    {3, "SPLIT", false},
    {3, "MATRIX", true},
    {1, "SPLIT", true},
    {2, "SPLIT+SUPER", true},
    {4, "SPLIT+SUPER", false},
    {4, "SPLIT+MATRIX", true},
    {5, "SPLIT+SUPER+MATRIX", true},
    {2, "MATRIX", false},
    {5, "SPLIT   ", true},
  };
  for (const Case& c : cases) {
    int put = c.stored;
    // PUT returns false even when it stores, so its result says nothing about success; the GET
    // below confirms the stored mode.
    EXPECT_FALSE(vks::SPLM00("PUT", "", put));
    mode = -1;
    EXPECT_EQ(vks::SPLM00("GET", c.text, mode), c.result) << c.stored << " " << c.text;
    EXPECT_EQ(mode, c.stored);
  }
  mode = -1;
  // Mode 5 is still stored from the last case, yet an unknown text returns 0 in mode instead of 5.
  EXPECT_FALSE(vks::SPLM00("GET", "SUPER", mode)); // not one of the five texts
  EXPECT_EQ(mode, 0);
  EXPECT_FALSE(vks::SPLM00("ASK", "SPLIT", mode));
}

} // namespace

} // namespace vks_control_test
